// Empty leaves, levels and positions of a parsed syntax tree.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "panes/syntaxtree/syntax_tree_data.h"

namespace {

bool IsWordLeaf(const TSyntaxNode* node) { return node->fWordNumber > 0 && node->IsLeaf(); }

int32_t TreeHeight(TSyntaxNode* node, int32_t depth) {
  if (node->IsLeaf() || depth >= kMaxSyntaxDepth) return 0;
  int32_t highest = 0;
  for (int32_t n = 1; n <= node->ChildCount(); ++n) highest = std::max(highest, TreeHeight(node->Child(n), depth + 1));
  return highest + 1;
}

struct TLeafRange {
  float first = 0;
  float last = 0;
};

class TTreeLayout {
 public:
  explicit TTreeLayout(TSyntaxTreeData& tree) : fTree(tree) {}

  void Run() {
    const int32_t count = fTree.fWordNodes.Count();
    // Word leaves stand in their own columns, attached or not.
    for (int32_t n = 1; n <= count; ++n) {
      TSyntaxNode* leaf = fTree.fWordNodes.Get(n);
      leaf->fPosition = static_cast<float>(n);
      leaf->fLevel = 0;
    }
    fTree.fTreeHeight = 0;
    for (int32_t n = 1; n <= fTree.fNodes.Count(); ++n) {
      TSyntaxNode* root = fTree.fNodes.Get(n);
      if (root->fParent != nullptr) continue;
      const int32_t height = TreeHeight(root, 0);
      fTree.fTreeHeight = std::max(fTree.fTreeHeight, height);
      Place(root, static_cast<int16_t>(height), 0);
    }
  }

 private:
  TLeafRange Place(TSyntaxNode* node, int16_t level, int32_t depth) {
    node->fLevel = level;
    if (node->fWordNumber > 0 || node->fImplied) {
      fLastColumn = node->fPosition;
      return {node->fPosition, node->fPosition};
    }
    TLeafRange range;
    if (node->IsLeaf() || depth + 1 >= kMaxSyntaxDepth) {
      // A constituent without words stands at the next column.
      const float column = std::clamp(fLastColumn + 1.0f, 1.0f, std::max(1.0f, static_cast<float>(fTree.fWordNodes.Count())));
      range = {column, column};
    } else {
      for (int32_t n = 1; n <= node->ChildCount(); ++n) {
        const TLeafRange child = Place(node->Child(n), static_cast<int16_t>(level - 1), depth + 1);
        if (n == 1) range.first = child.first;
        range.last = child.last;
      }
    }
    float position = range.first;
    if (fTree.fCenteredNodes) {
      position = (range.first + range.last) / 2.0f;
    } else if (fTree.fStraightLines && node->ChildCount() != 1 && node->fParent != nullptr &&
               node->fParent->ChildCount() == 1 && !node->fLinkCode.empty()) {
      position += 1.0f;
    }
    if (position - std::floor(position) == 0.5f) {
      const TSyntaxNode* right = fTree.fWordNodes.Get(static_cast<int32_t>(std::floor(position)) + 1);
      if (right != nullptr && right->fVerse != 0) position += 0.5f;
    }
    node->fPosition = position;
    return range;
  }

  TSyntaxTreeData& fTree;
  float fLastColumn = 0;
};

}  // namespace

void RemoveEmptyLeaves(TSyntaxTreeData& tree) {
  std::unordered_set<TSyntaxNode*> gone;
  for (int32_t n = 1; n <= tree.fNodes.Count(); ++n) {
    TSyntaxNode* node = tree.fNodes.Get(n);
    for (int32_t c = node->ChildCount(); c >= 1; --c) {
      TSyntaxNode* child = node->Child(c);
      if (IsWordLeaf(child) && child->fLabel.empty() && child->fParent == node) {
        node->fChildren->Delete(c);
        gone.insert(child);
      }
    }
  }
  if (gone.empty()) return;
  int32_t pendingVerse = 0;
  int32_t kept = 0;
  const int32_t count = tree.fWordNodes.Count();
  for (int32_t n = 1; n <= count; ++n) {
    TSyntaxNode* node = tree.fWordNodes.Get(n);
    if (gone.count(node) != 0) {
      if (pendingVerse == 0) pendingVerse = node->fVerse;
      TObj::Free(node);
      continue;
    }
    if (pendingVerse != 0 && !node->fLabel.empty()) {
      if (node->fVerse == 0) node->fVerse = pendingVerse;
      pendingVerse = 0;
    }
    tree.fWordNodes.Put(node, ++kept);
  }
  tree.fWordNodes.DeleteRange(kept + 1, count - kept);
}

void LayoutSyntaxTree(TSyntaxTreeData& tree) { TTreeLayout(tree).Run(); }

void BuildSyntaxTreeData(TSyntaxTreeData& tree, TSyntaxTreeSource& source, int32_t currentVerse, int32_t endVerse,
                         int32_t wantedWords) {
  LoadSyntaxWords(tree, source, currentVerse, endVerse, wantedWords);
  ParseSyntaxStream(tree, source);
  RemoveEmptyLeaves(tree);
  LayoutSyntaxTree(tree);
  CleanUpSyntaxTree(tree);
}

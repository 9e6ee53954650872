// The passes that reshape a laid-out tree: verse marks, open marks and
// phrase hoisting for the ordinary databases, cross links and "T" nodes for
// the second Hebrew database.

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "panes/syntaxtree/syntax_tree_data.h"

namespace {

bool Near(float a, float b) { return std::fabs(a - b) <= 0.01f; }

void ShiftLevels(TSyntaxNode* node, int32_t delta) {
  WalkSyntaxTree(node, [delta](TSyntaxNode* n, int32_t) {
    n->fLevel = static_cast<int16_t>(n->fLevel + delta);
    return true;
  });
}

// Takes the dropped nodes out of the list and frees them, in one pass.
void FreeDropped(TSyntaxNodeArray& list, const std::unordered_set<TSyntaxNode*>& dropped) {
  if (dropped.empty()) return;
  const int32_t count = list.Count();
  int32_t kept = 0;
  for (int32_t n = 1; n <= count; ++n) {
    TSyntaxNode* node = list.Get(n);
    if (dropped.count(node) != 0) {
      TObj::Free(node);
      continue;
    }
    list.Put(node, ++kept);
  }
  list.DeleteRange(kept + 1, count - kept);
}

// ---- ordinary databases ----

// An implied element just before a verse's first word takes the verse mark
// when it stands left of the constituent it belongs to.
void MoveVerseMarks(TSyntaxTreeData& tree) {
  for (int32_t n = tree.fWordNodes.Count() - 1; n >= 1; --n) {
    TSyntaxNode* node = tree.fWordNodes.Get(n);
    TSyntaxNode* next = tree.fWordNodes.Get(n + 1);
    if (!node->fImplied || next->fVerse == 0) continue;
    const TSyntaxNode* ancestor = node->fParent;
    for (int32_t depth = 0; ancestor != nullptr && depth < kMaxSyntaxDepth && Near(ancestor->fPosition, node->fPosition);
         ++depth)
      ancestor = ancestor->fParent;
    if (ancestor == nullptr || node->fPosition >= ancestor->fPosition) continue;
    node->fVerse = next->fVerse;
    next->fVerse = 0;
  }
}

void WorkOutOverChild(TSyntaxNode* node) {
  node->fOverChild = false;
  for (int32_t n = 1; n <= node->ChildCount(); ++n) {
    const TSyntaxNode* child = node->Child(n);
    if (child->fPosition >= node->fPosition - 0.01f) {
      node->fOverChild = Near(child->fPosition, node->fPosition);
      return;
    }
  }
}

void ResolveOpenMarks(TSyntaxTreeData& tree) {
  std::unordered_set<TSyntaxNode*> checked;
  const int32_t count = tree.fNodes.Count();  // "&" nodes added below are not visited
  for (int32_t i = 1; i <= count; ++i) {
    TSyntaxNode* node = tree.fNodes.Get(i);
    if (!node->fOpenMark) continue;
    TSyntaxNode* parent = node->fParent;
    if (parent == nullptr) {
      node->fOpenMark = false;
      continue;
    }
    const auto at = static_cast<float>(RoundSyntax(parent->fPosition));
    bool pass = true;
    for (int32_t n = 1; n <= parent->ChildCount() && pass; ++n) {
      const TSyntaxNode* child = parent->Child(n);
      pass = Near(child->fPosition, at) || child->fLevel == parent->fLevel - 1;
    }
    if (!pass) {
      for (int32_t n = 1; n <= parent->ChildCount(); ++n) {
        TSyntaxNode* child = parent->Child(n);
        child->fLabel = parent->fLabel;
        child->fFunction = parent->fFunction;
        child->fOpenMark = false;
      }
      continue;
    }
    if (checked.insert(parent).second) {
      parent->fFunction = "+";
      int32_t standing = 0;
      for (int32_t n = 1; n <= parent->ChildCount(); ++n)
        if (Near(parent->Child(n)->fPosition, at)) ++standing;
      if (parent->ChildCount() == 3 && standing == 1) {
        for (int32_t n = 2; n <= parent->ChildCount(); ++n) {
          TSyntaxNode* leaf = parent->Child(n);
          if (!leaf->IsLeaf()) continue;
          auto* wrap = new TSyntaxNode();
          wrap->fLabel = "&";
          wrap->fPosition = parent->fPosition;
          wrap->fLevel = static_cast<int16_t>(parent->fLevel - 1);
          tree.fNodes.Add(wrap);
          parent->fChildren->Put(wrap, n);
          wrap->fParent = parent;
          wrap->AddChild(leaf);
          if (leaf->fLevel > 1) leaf->fLevel = static_cast<int16_t>(wrap->fLevel - 1);
          break;
        }
      }
    }
    WorkOutOverChild(node);
  }
}

void ReplaceChild(TSyntaxNode* parent, TSyntaxNode* old, const std::vector<TSyntaxNode*>& with) {
  TSyntaxNodeArray* children = parent->fChildren;
  int32_t at = 0;
  if (children == nullptr || !children->Find(old, 0, at)) return;
  children->Delete(at);
  for (TSyntaxNode* node : with) {
    children->Insert(node, at++);
    node->fParent = parent;
  }
}

// A phrase that is the only child of another node takes that node's place.
void HoistPhrases(TSyntaxTreeData& tree) {
  std::unordered_set<TSyntaxNode*> dropped;
  for (int32_t i = 1; i <= tree.fNodes.Count(); ++i) {
    TSyntaxNode* node = tree.fNodes.Get(i);
    if (dropped.count(node) != 0 || node->fLabel.empty() || (node->fLabel[0] != 'L' && node->fLabel[0] != 'N'))
      continue;
    TSyntaxNode* parent = node->fParent;
    if (parent == nullptr || parent->ChildCount() != 1 || parent->Child(1) != node) continue;
    TSyntaxNode* grand = parent->fParent;
    if (grand == nullptr) continue;
    if (!parent->fOpenMark) {
      node->fFunction = parent->fLabel;
      ReplaceChild(grand, parent, {node});
      ShiftLevels(node, 1);
      parent->fChildren->Clear();
      dropped.insert(parent);
      continue;
    }
    TSyntaxNode* great = grand->fParent;
    if (great == nullptr) continue;
    std::vector<TSyntaxNode*> moved;
    for (int32_t n = 1; n <= grand->ChildCount(); ++n) {
      TSyntaxNode* child = grand->Child(n);
      if (child->fOpenMark) {
        for (int32_t k = 1; k <= child->ChildCount(); ++k) {
          TSyntaxNode* inner = child->Child(k);
          inner->fFunction = grand->fLabel + inner->fFunction;
          ShiftLevels(inner, 2);
          moved.push_back(inner);
        }
        if (child->fChildren != nullptr) child->fChildren->Clear();
        dropped.insert(child);
      } else {
        ShiftLevels(child, 1);
        moved.push_back(child);
      }
    }
    grand->fChildren->Clear();
    ReplaceChild(great, grand, moved);
    dropped.insert(grand);
  }
  FreeDropped(tree.fNodes, dropped);
}

// ---- second Hebrew database ----

int32_t Base36(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

class TCrossLinker {
 public:
  explicit TCrossLinker(TSyntaxTreeData& tree) : fTree(tree) {}

  void Run() {
    const int32_t count = fTree.fNodes.Count();
    for (int32_t i = 1; i <= count; ++i) {
      TSyntaxNode* node = fTree.fNodes.Get(i);
      if (node->fLinkCode.empty()) continue;
      const int32_t first = Base36(node->fLinkCode[0]);
      const int32_t second = node->fLinkCode.size() > 1 ? Base36(node->fLinkCode[1]) : -1;
      if (first < 0 && second < 0) continue;
      for (int32_t k = i + 1; k <= count && !fTree.fNodes.Get(k)->fPrefixed; ++k) Try(node, fTree.fNodes.Get(k), first, second);
      for (int32_t k = i; k >= 1 && !fTree.fNodes.Get(k)->fPrefixed; --k) Try(node, fTree.fNodes.Get(k), first, second);
    }
  }

 private:
  static bool Matches(const TSyntaxNode* node, int32_t first, int32_t second) {
    const std::string& code = node->fLinkCode;
    if (code.empty()) return false;
    return static_cast<unsigned char>(code[0]) == 97 + first ||
           (code.size() > 2 && static_cast<unsigned char>(code[2]) == 97 + second);
  }

  // Whether the candidate lies above the node through parents or earlier
  // links: linking it under the node would close a cycle.
  bool IsAncestor(const TSyntaxNode* candidate, const TSyntaxNode* node) const {
    std::vector<const TSyntaxNode*> open{node};
    std::unordered_set<const TSyntaxNode*> seen;
    while (!open.empty()) {
      const TSyntaxNode* at = open.back();
      open.pop_back();
      if (at == nullptr || !seen.insert(at).second) continue;
      if (at == candidate) return true;
      open.push_back(at->fParent);
      const auto link = fLinkParents.find(at);
      if (link != fLinkParents.end()) open.push_back(link->second);
    }
    return false;
  }

  void Try(TSyntaxNode* node, TSyntaxNode* match, int32_t first, int32_t second) {
    if (!Matches(match, first, second)) return;
    if (match->fLabel == "T") {
      node->AddLinkedPosition(RoundSyntax(match->fPosition));
    } else {
      // A node links under one other node at most, never under itself or
      // under what it already holds.
      if (match == node || fLinkParents.count(match) != 0 || node->HasChild(match) || IsAncestor(match, node)) return;
      node->LinkChild(match);
      fLinkParents[match] = node;
    }
    if (match->fLinkCode.size() > 2) Detach(match);
  }

  static void Detach(TSyntaxNode* match) {
    TSyntaxNode* parent = match->fParent;
    match->fParent = nullptr;
    if (parent == nullptr || parent->fChildren == nullptr) return;
    TSyntaxNodeArray* children = parent->fChildren;
    for (int32_t n = children->Count(); n >= 1; --n) {
      TSyntaxNode* child = children->Get(n);
      if (child != match && !child->fLabel.empty()) continue;
      children->Delete(n);
      if (child->fParent == parent) child->fParent = nullptr;
    }
  }

  TSyntaxTreeData& fTree;
  std::unordered_map<const TSyntaxNode*, TSyntaxNode*> fLinkParents;
};

void DissolveTNodes(TSyntaxTreeData& tree) {
  std::unordered_set<TSyntaxNode*> dropped;
  for (int32_t i = tree.fNodes.Count(); i >= 1; --i) {
    TSyntaxNode* node = tree.fNodes.Get(i);
    if (node->fLabel != "T" || node->IsLeaf()) continue;
    std::vector<TSyntaxNode*> children;
    for (int32_t n = 1; n <= node->ChildCount(); ++n) children.push_back(node->Child(n));
    TSyntaxNode* parent = node->fParent;
    if (parent != nullptr) {
      if (!parent->HasChild(node)) continue;
      ReplaceChild(parent, node, children);
    } else {
      for (TSyntaxNode* child : children) child->fParent = nullptr;
    }
    node->fChildren->Clear();
    dropped.insert(node);
  }
  if (dropped.empty()) return;
  // Nothing may keep pointing at a freed node.
  for (TSyntaxNodeArray* list : {&tree.fNodes, &tree.fWordNodes}) {
    for (int32_t i = 1; i <= list->Count(); ++i) {
      TSyntaxNode* node = list->Get(i);
      if (dropped.count(node) != 0) continue;
      if (node->fParent != nullptr && dropped.count(node->fParent) != 0) node->fParent = nullptr;
      for (int32_t n = node->ChildCount(); n >= 1; --n)
        if (dropped.count(node->Child(n)) != 0) node->fChildren->Delete(n);
    }
  }
  FreeDropped(tree.fNodes, dropped);
}

}  // namespace

void CleanUpSyntaxTree(TSyntaxTreeData& tree) {
  if (tree.fKind == kSyntaxKindPlain) {
    MoveVerseMarks(tree);
    ResolveOpenMarks(tree);
    HoistPhrases(tree);
  } else if (tree.fKind == kSyntaxKindSecondHebrew) {
    TCrossLinker(tree).Run();
    DissolveTNodes(tree);
  }
}

#include "panes/syntaxtree/syntax_node.h"

#include <unordered_set>
#include <vector>

#include "foundation/typed_arrays.h"

TSyntaxNode::~TSyntaxNode() {
  delete fChildren;
  delete fLinkedPositions;
}

int32_t TSyntaxNode::ChildCount() const { return fChildren != nullptr ? fChildren->Count() : 0; }

TSyntaxNode* TSyntaxNode::Child(int32_t n) const { return fChildren != nullptr ? fChildren->Get(n) : nullptr; }

void TSyntaxNode::AddChild(TSyntaxNode* child) {
  LinkChild(child);
  child->fParent = this;
}

void TSyntaxNode::LinkChild(TSyntaxNode* child) {
  if (fChildren == nullptr) fChildren = new TSyntaxNodeArray();
  fChildren->Add(child);
}

bool TSyntaxNode::HasChild(const TSyntaxNode* child) const {
  for (int32_t n = 1; n <= ChildCount(); ++n)
    if (Child(n) == child) return true;
  return false;
}

void TSyntaxNode::AddLinkedPosition(int32_t position) {
  if (fLinkedPositions == nullptr) fLinkedPositions = new TLongIntArray();
  fLinkedPositions->AddItem(position);
}

void WalkSyntaxTree(TSyntaxNode* root, const std::function<bool(TSyntaxNode* node, int32_t depth)>& visit) {
  if (root == nullptr) return;
  struct Step {
    TSyntaxNode* node;
    int32_t depth;
  };
  std::unordered_set<const TSyntaxNode*> seen;
  std::vector<Step> stack{{root, 0}};
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    if (!seen.insert(step.node).second) continue;
    if (!visit(step.node, step.depth) || step.depth + 1 >= kMaxSyntaxDepth) continue;
    for (int32_t n = step.node->ChildCount(); n >= 1; --n) {
      TSyntaxNode* child = step.node->Child(n);
      if (child != nullptr) stack.push_back({child, step.depth + 1});
    }
  }
}

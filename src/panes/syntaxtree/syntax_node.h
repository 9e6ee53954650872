#pragma once
// TSyntaxNode: one node of a syntax tree: a word leaf, an implied element or
// a constituent. Nodes are owned by the tree's two node lists, never by their
// parent; a parent's children array only borrows them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/proto_array.h"
#include "foundation/record.h"

class TLongIntArray;
class TSyntaxNode;

using TSyntaxNodeArray = TProtoObjectArray<TSyntaxNode>;

// Deepest nesting the parser builds and the walks over a tree follow; damaged
// streams and cross links can go no further.
inline constexpr int32_t kMaxSyntaxDepth = 256;

class TSyntaxNode : public TRecord {
 public:
  TSyntaxNode() = default;
  ~TSyntaxNode() override;
  std::string ClassName() const override { return "TSyntaxNode"; }

  int32_t ChildCount() const;
  // 1-based; nil outside.
  TSyntaxNode* Child(int32_t n) const;
  // Appends a child (creating the array) and makes this node its parent.
  void AddChild(TSyntaxNode* child);
  // Appends without touching the child's parent (a cross link).
  void LinkChild(TSyntaxNode* child);
  bool HasChild(const TSyntaxNode* child) const;
  void AddLinkedPosition(int32_t position);
  bool IsLeaf() const { return ChildCount() == 0; }

  TSyntaxNode* fParent = nullptr;
  TSyntaxNodeArray* fChildren = nullptr;
  TLongIntArray* fLinkedPositions = nullptr;
  std::string fLabel;
  std::string fFunction;
  std::string fDetail;
  std::string fLinkCode;
  std::array<std::u16string, 3> fGloss;
  std::array<std::string, 3> fDetailLines;
  int16_t fSubLetter = 0;
  int16_t fNumber = 0;
  int16_t fIndex = 0;
  int16_t fSubDigit = 0;
  int16_t fLevel = 0;
  int16_t fDetailWidth = 0;
  int16_t fDetailLineCount = 0;
  int16_t fGlossLineCount = 0;
  float fPosition = 0.0f;
  int32_t fVerse = 0;
  int32_t fWordNumber = 0;
  bool fOpenMark = false;
  bool fImplied = false;
  bool fOverChild = false;
  bool fPrefixed = false;
  bool fDetailCached = false;
};

// Visits the node and everything below it depth first, parents before their
// children, at most kMaxSyntaxDepth deep and each node once, so a tree bent
// into a cycle by cross links still ends. visit answers false to skip a
// node's children.
void WalkSyntaxTree(TSyntaxNode* root, const std::function<bool(TSyntaxNode* node, int32_t depth)>& visit);

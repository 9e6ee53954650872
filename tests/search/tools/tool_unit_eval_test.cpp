#include "search/tools/tool_unit_eval.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/word_group.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"

namespace {

using UnitPositions = std::vector<int64_t>;

// A window whose "look-ups" answer from a table by the group's first word,
// and which records what the tree asked of it.
class TFakeTreeWindow : public TToolTreeWindow {
 public:
  THelpsVersion* Tool() override { return nullptr; }
  int32_t CurrentSearchField() const override { return 2; }
  const TToolsRange* SearchRange() const override { return nullptr; }
  bool FindToolHighlights(const TToolSlotItem&, TToolSlotList& list) override {
    list.fPositions = {3004};
    return true;
  }
  int32_t EntryCount() const override { return 0; }
  int32_t EntryFirstUnit(int32_t) const override { return 1; }
  bool ReadScanUnit(int32_t, TToolScanUnit&) override { return false; }

  bool CombineToolRefLists(THelpsParseUnit&, TToolSlotList& left, const TToolSlotList& right, bool filter,
                           int16_t leftKind, int16_t rightKind) override {
    fLog.push_back(filter ? "filter " + std::to_string(leftKind) + "," + std::to_string(rightKind) : "combine");
    left.fPositions.insert(left.fPositions.end(), right.fPositions.begin(), right.fPositions.end());
    return true;
  }
  bool MapOtherDocToToolEntries(THelpsParseUnit&, TToolSlotList& list) override {
    fLog.push_back("other");
    list.fPositions = {5000};
    return fOtherOK;
  }
  bool ExpandByLanguageFields(THelpsParseUnit&, TToolSlotList& list) override {
    fLog.push_back("expand");
    list.fPositions.push_back(5001);
    return true;
  }
  void ConvertToolHits2(TToolSlotList&) override { fLog.push_back("hits2"); }
  bool ConvertToolHits3(TToolSlotList&) override {
    fLog.push_back("hits3");
    return true;
  }
  void ReportToolSearchFailure() override { fLog.push_back("failure"); }
  void ClearToolPaneMark() override { fLog.push_back("clear mark"); }

  std::vector<std::string> fLog;
  bool fOtherOK = true;
};

// A leaf whose single slot holds the highlight criterion (answered by the
// window) or an unknown field's look-up (which fails: the window has no tool).
std::unique_ptr<THelpsParseUnit> Leaf(bool highlight) {
  auto unit = std::make_unique<THelpsParseUnit>(nullptr, nullptr);
  auto* slot = new TTagSet;
  int16_t error = 0;
  auto* group = new TWdGroup;
  if (highlight) group->SetMatchesAll();
  slot->AddGroup(kCondInflected, group, error, false, false);
  slot->Condition(1)->special = highlight;
  unit->fTerm->AddTagSet(slot);
  return unit;
}

std::unique_ptr<THelpsParseUnit> Node(std::unique_ptr<THelpsParseUnit> left, std::unique_ptr<THelpsParseUnit> right) {
  auto node = std::make_unique<THelpsParseUnit>(nullptr, nullptr);
  node->fFunction = std::make_unique<TORFunction>(0, nullptr, 0);
  node->fLeft = std::move(left);
  node->fRight = std::move(right);
  return node;
}

TEST(ToolUnitTree, OperatorsOtherWindowsMarksAndHitKinds) {
  TObj otherTab;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<THelpsParseUnit>()> tree;
    bool ok;
    UnitPositions hits;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"a term", [] { return Leaf(true); }, true, {3004}, {}},
      {"operands combined",
       [] { return Node(Leaf(true), Leaf(true)); },
       true,
       {3004, 3004},
       {"combine"}},
      {"a position marker filters",
       [] {
         auto right = Leaf(true);
         right->fMarkerKind = kToolPositionMarker;
         return Node(Leaf(true), std::move(right));
       },
       true,
       {3004, 3004},
       {"filter 0,21"}},
      {"a failed operand fails the node", [] { return Node(Leaf(false), Leaf(true)); }, false, {}, {}},
      {"another tab's verses, refined by language",
       [&otherTab] {
         auto unit = Leaf(false);
         unit->fOtherDoc = &otherTab;
         unit->fOtherIsTab = true;
         unit->fHitKind = 2;
         return unit;
       },
       true,
       {5000, 5001},
       {"other", "expand", "hits2"}},
      {"a marked unit that found clears the pane's mark",
       [] {
         auto unit = Leaf(true);
         unit->fMarked = true;
         unit->fHitKind = 3;
         return unit;
       },
       true,
       {3004},
       {"clear mark", "hits3"}},
      {"a marked unit that failed is reported",
       [] {
         auto unit = Leaf(false);
         unit->fMarked = true;
         return unit;
       },
       false,
       {},
       {"failure"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeTreeWindow window;
    std::unique_ptr<THelpsParseUnit> tree = c.tree();
    TToolSlotList list;
    EXPECT_EQ(EvaluateToolUnit(tree.get(), window, list), c.ok);
    if (c.ok) EXPECT_EQ(list.fPositions, c.hits);
    EXPECT_EQ(window.fLog, c.log);
  }
}

TEST(ToolUnitTree, SetToolFieldReachesEveryUnit) {
  auto tree = Node(Leaf(true), Node(Leaf(true), Leaf(true)));
  SetToolField(tree.get(), 4);
  EXPECT_EQ(tree->fField, 4);
  EXPECT_EQ(tree->Left()->fField, 4);
  EXPECT_EQ(tree->Right()->Left()->fField, 4);
  EXPECT_EQ(tree->Right()->Right()->fField, 4);
}

}  // namespace

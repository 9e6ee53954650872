// The side browser: limited groups and their show-more rows, layout and row
// counts, stepping and selecting entries, clicks and the heading.

#include <gtest/gtest.h>

#include "framework/documents/item_operations.h"
#include "panes/browse/browse_test_support.h"

namespace browsetest {
namespace {

using SideBrowser = BrowseTest;

TEST_F(SideBrowser, ALimitedGroupShowsFiveOfMoreThanSixAndEachShowMoreAddsTen) {
  struct Case {
    int32_t children;
    int32_t shown;
    int32_t afterOneClick;
    int32_t afterTwoClicks;
  };
  const Case cases[] = {{6, 6, 6, 6}, {7, 5, 7, 7}, {20, 5, 15, 20}, {26, 5, 15, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    MakeDoc();
    Fill({c.children, 2});
    View()->ArrangeControls();
    TBrowserNode* group = fBrowser->GetGroup(1);
    EXPECT_EQ(group->fShown, c.shown);
    const bool hasRow = c.children > 6;
    EXPECT_EQ(group->fShowMoreIndex, hasRow ? 1 : 0);
    EXPECT_EQ(HasItem(View(), MoreButtonItem(1)), hasRow);
    EXPECT_EQ(HasItem(View(), MoreTextItem(1)), hasRow);
    // Group, its shown rows, a show-more row, the blank row, the second group.
    EXPECT_EQ(fBrowser->CountRows(), 1 + c.shown + (hasRow ? 1 : 0) + 1 + 1 + 2);
    if (!hasRow) continue;
    QuorvaEvent click;
    fBrowser->DoItemHit(MoreButtonItem(1), click);
    EXPECT_EQ(group->fShown, c.afterOneClick);
    fBrowser->DoItemHit(MoreTextItem(1), click);
    EXPECT_EQ(group->fShown, c.afterTwoClicks);
    EXPECT_EQ(fDoc->fRefreshes, (std::vector<std::string>{"TT", "TT"}));
    EXPECT_EQ(fBrowser->CountRows(),
              1 + c.afterTwoClicks + (c.afterTwoClicks < c.children ? 1 : 0) + 1 + 1 + 2);
  }
}

TEST_F(SideBrowser, ExpandingALimitedGroupLimitsItOnlyBesideOtherGroups) {
  MakeDoc();
  Fill({9});
  TBrowserNode* only = fBrowser->GetGroup(1);
  EXPECT_EQ(only->fShown, 5);  // the filler's first limit
  View()->ToggleNode(only, false, false);
  EXPECT_EQ(only->fShown, 0);
  View()->ToggleNode(only, true, false);
  EXPECT_EQ(only->fShown, 9);

  fBrowser->ClearNodes();
  Fill({9, 1});
  TBrowserNode* first = fBrowser->GetGroup(1);
  View()->ToggleNode(first, false, false);
  View()->ToggleNode(first, true, false);
  EXPECT_EQ(first->fShown, 5);
  // Unlimited groups and the search-all window's refresh on toggling.
  EXPECT_EQ(fDoc->fRefreshes, (std::vector<std::string>{"TT", "TT", "TT", "TT"}));
}

TEST_F(SideBrowser, LayoutPlacesRowsAndHiddenChildrenShareTheNextRow) {
  MakeDoc();
  Fill({7, 1});
  fBrowser->LayoutNodes(20);
  TBrowserNode* a = fBrowser->GetGroup(1);
  TBrowserNode* b = fBrowser->GetGroup(2);
  EXPECT_EQ(a->fPosition.v, 0);
  EXPECT_EQ(a->fPosition.h, 24);
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(a->GetChild(n)->fPosition.v, 20 * n) << n;
  EXPECT_EQ(a->GetChild(6)->fPosition.v, 120);
  EXPECT_EQ(a->GetChild(7)->fPosition.v, 120);
  // Show-more row at 120, blank row at 140.
  EXPECT_EQ(b->fPosition.v, 160);
  EXPECT_EQ(b->GetChild(1)->fPosition.v, 180);

  // A leaf that became expandable moves right by a row height.
  TBrowserNode* leaf = b->GetChild(1);
  leaf->MakeExpandable();
  fBrowser->LayoutNodes(20);
  EXPECT_EQ(leaf->fPosition.h, 44);
}

TEST_F(SideBrowser, StepEntrySkipsHiddenLeavesAndStopsAtBothEnds) {
  MakeDoc();
  Fill({7, 2});  // entries 1-5 shown, 6-7 behind the row, 8-9
  fBrowser->SelectEntry(4);
  ASSERT_EQ(fBrowser->GetCurrentEntry(), 4);
  const struct {
    bool backwards;
    int32_t want;
  } steps[] = {{false, 5}, {false, 8}, {false, 9}, {false, 9}, {true, 8}, {true, 5}};
  for (const auto& s : steps) {
    fBrowser->StepEntry(s.backwards);
    EXPECT_EQ(fBrowser->GetCurrentEntry(), s.want);
  }
  fBrowser->SelectEntry(1);
  fBrowser->StepEntry(true);
  EXPECT_EQ(fBrowser->GetCurrentEntry(), 1);
  // Nothing is selected: no step.
  fBrowser->fCurrentEntry = 0;
  fBrowser->StepEntry(false);
  EXPECT_EQ(fBrowser->GetCurrentEntry(), 0);
}

TEST_F(SideBrowser, EntriesPast32767SelectAndStepWithoutWrapping) {
  MakeDoc();
  TBrowserNode* group = fBrowser->AddGroup(u"G", false);
  for (int32_t entry : {32767, 32768, 40000})
    fBrowser->AddLeaf(group, u"G", u"x", entry, true);
  fBrowser->SelectEntry(40000);
  EXPECT_EQ(fBrowser->GetCurrentEntry(), 40000);
  EXPECT_TRUE(group->GetChild(3)->fSelected);
  fBrowser->StepEntry(true);  // 39999 down to 32769 have no leaf
  EXPECT_EQ(fBrowser->GetCurrentEntry(), 32768);
}

TEST_F(SideBrowser, FindEntryNodeAnswersTheLeafOrTheLastOneBefore) {
  MakeDoc();
  TBrowserNode* group = fBrowser->AddGroup(u"G", false);
  for (int32_t entry : {2, 5, 9}) fBrowser->AddLeaf(group, u"G", u"x", entry, true);
  const struct {
    int32_t entry;
    bool found;
    int32_t node;
  } cases[] = {{5, true, 5}, {7, true, 5}, {1, false, 0}, {12, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    TBrowserNode* node = nullptr;
    bool shown = false;
    EXPECT_EQ(fBrowser->FindEntryNode(c.entry, node, shown), c.found);
    if (c.found) {
      EXPECT_EQ(node->fEntry, c.node);
    }
  }
}

TEST_F(SideBrowser, CollapsingMovesTheSelectionBandToTheGroup) {
  MakeDoc();
  Fill({3, 2}, false);
  fBrowser->SelectEntry(2);
  TBrowserNode* group = fBrowser->GetGroup(1);
  EXPECT_TRUE(group->GetChild(2)->HoldsSelection());
  EXPECT_FALSE(group->HoldsSelection());
  View()->ToggleNode(group, false, false);
  EXPECT_TRUE(group->HoldsSelection());
  EXPECT_FALSE(fBrowser->GetGroup(2)->HoldsSelection());
  View()->ToggleNode(group, true, false);
  EXPECT_FALSE(group->HoldsSelection());
}

TEST_F(SideBrowser, ClicksSelectRightOfTheLabelAndToggleLeftOfIt) {
  MakeDoc();
  Fill({3, 2});
  View()->ArrangeControls();
  TBrowserNode* group = fBrowser->GetGroup(2);
  Rect row;
  View()->GetRowRect(group, row);
  const auto mid = static_cast<int16_t>((row.top + row.bottom) / 2);
  QuorvaEvent event;
  bool handled = false;
  // On the label: the group's first leaf (entry 4) is selected and shown.
  View()->Click(event, handled, Point{mid, 60});
  EXPECT_TRUE(handled);
  EXPECT_EQ(fBrowser->GetCurrentEntry(), 4);
  EXPECT_EQ(fDoc->fRefreshes.back(), "FT");
  // On the triangle: the group collapses, then opens again.
  View()->Click(event, handled, Point{mid, 18});
  EXPECT_FALSE(group->fExpanded);
  View()->Click(event, handled, Point{mid, 18});
  EXPECT_TRUE(group->fExpanded);
  // The leftmost strip of a child row collapses its parent.
  View()->GetRowRect(group->GetChild(2), row);
  View()->Click(event, handled, Point{static_cast<int16_t>(row.top + 2), 5});
  EXPECT_FALSE(group->fExpanded);
  // A double-click on a leaf opens its entry.
  View()->GetRowRect(fBrowser->GetGroup(1)->GetChild(3), row);
  View()->DoubleClick(event, Point{static_cast<int16_t>(row.top + 2), 80});
  EXPECT_EQ(fBrowser->fOpened, (std::vector<int32_t>{3}));
}

TEST_F(SideBrowser, TheHeadingCountsTitleEntriesOnlyAboveOne) {
  SetText(400, 184, "%@ notes");
  MakeDoc();
  Fill({2});
  for (int32_t count : {0, 1, 3}) {
    SCOPED_TRACE(count);
    fDoc->fTitleCount = count;
    fBrowser->SelectEntry(count == 3 ? 2 : 1);
    const std::u16string& heading = fDoc->Heading();
    const bool counted = heading.size() >= 10 && heading.substr(heading.size() - 10) == u" (3 notes)";
    EXPECT_EQ(counted, count == 3);
    EXPECT_EQ(heading.find(u'('), count == 3 ? heading.size() - 9 : std::u16string::npos);
  }
}

TEST_F(SideBrowser, TheScrollBarHidesBelowTheVisibleRowsAndKeepsTheOffsetInRange) {
  MakeDoc();
  Fill({2});
  View()->ArrangeControls();
  EXPECT_EQ(View()->ScrollMaximum(), 0);
  fBrowser->ClearNodes();
  Fill({40, 40}, false);
  View()->ArrangeControls();
  const int32_t visible = View()->VisibleRows();
  EXPECT_EQ(View()->ScrollMaximum(), fBrowser->CountRows() - visible + 1);
  View()->ScrollBy(100000);
  EXPECT_EQ(View()->fScrollOffset, View()->ScrollMaximum() * View()->fRowHeight);
  View()->ScrollBy(-100000);
  EXPECT_EQ(View()->fScrollOffset, 0);
  // Selecting a leaf far down scrolls it into view.
  fBrowser->SelectEntry(70);
  Rect row, content;
  View()->GetRowRect(fBrowser->GetGroup(2)->GetChild(30), row);
  View()->GetArea(kBrowserAreaContent, content);
  EXPECT_GE(row.top, content.top);
  EXPECT_LE(row.bottom, content.bottom);
}

}  // namespace
}  // namespace browsetest

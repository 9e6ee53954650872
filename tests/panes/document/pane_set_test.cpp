#include <gtest/gtest.h>

#include "panes/core/pane_procedures.h"
#include "panes/document/pane_doc_test_support.h"

using namespace panetest;

namespace {

TProtoPane* AddOne(TSetDoc& doc, bool& ok, int32_t kind = kTextPane, bool scroll = true) {
  TProtoPane* pane = nullptr;
  doc.AddPaneByIndex(1, kind, pane, scroll, true, ok);
  return pane;
}

}  // namespace

TEST_F(PaneSetTest, FullFirstGroupOpensSecondGroupAndFullSecondGroupIsRefused) {
  // 800 usable units: a group takes panes while each keeps 200.
  fDoc->AddPanes(4);
  EXPECT_EQ(fDoc->GetPaneCount(), 4);
  EXPECT_EQ(fDoc->fSplitIndex, 0);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));

  bool ok = false;
  TProtoPane* fifth = AddOne(*fDoc, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fDoc->fSplitIndex, 5);
  EXPECT_DOUBLE_EQ(fDoc->fSplitRatio, 0.45);
  EXPECT_TRUE(fifth->fInSecondGroup);
  EXPECT_DOUBLE_EQ(fifth->fWidthShare, 1.0);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_NEAR(fDoc->GetPane(n)->fWidthShare, 0.25, 1e-9) << n;
  EXPECT_TRUE(AlertsShown().empty());

  fDoc->AddPanes(3);
  ASSERT_EQ(fDoc->GetPaneCount(), 8);
  auto before = Order();
  TProtoPane* ninth = AddOne(*fDoc, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ninth, nullptr);
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(fDoc->fSplitIndex, 5);
  EXPECT_EQ(AlertsShown(), std::vector<int>{1});
}

TEST_F(PaneSetTest, NewPaneOfTheFirstGroupGoesBeforeTheSplitAndBeforeAnEndingInfoPane) {
  fDoc->AddPanes(1);
  bool ok = false;
  TProtoPane* info = AddOne(*fDoc, ok, kInfoPane);
  TProtoPane* text = AddOne(*fDoc, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fDoc->GetPaneIndex(text), 2);
  EXPECT_EQ(fDoc->GetPaneIndex(info), 3);

  // With two groups the first group grows at its end and the split moves on.
  fDoc->fSplitIndex = 3;
  info->fInSecondGroup = true;
  info->fWidthShare = 1.0;
  fDoc->GetPane(1)->fWidthShare = text->fWidthShare = 0.5;
  TProtoPane* more = AddOne(*fDoc, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fDoc->GetPaneIndex(more), 3);
  EXPECT_EQ(fDoc->fSplitIndex, 4);
  EXPECT_FALSE(more->fInSecondGroup);
}

TEST_F(PaneSetTest, RoomLimits) {
  struct Case {
    const char* what;
    bool stacked;
    int32_t panes;
    int16_t height;
    bool secondGroup;
    bool full;
  };
  const Case cases[] = {
      {"4 side by side keep 200 each", false, 3, 600, false, false},
      {"a fifth would be 160 wide", false, 4, 600, false, true},
      {"a new group needs (h-16)/2 >= 170", false, 4, 356, true, false},
      {"169 is too low for a new group", false, 4, 354, true, true},
      {"15 stacked panes keep 32 high", true, 15, 600, false, false},
      {"a 17th would be below 32", true, 16, 600, false, true},
  };
  for (const Case& c : cases) {
    auto doc = std::make_unique<TSetDoc>();
    doc->SetViewSize(c.height, 816);
    doc->fStackedPanes = c.stacked;
    for (int32_t n = 0; n < c.panes; ++n) {
      TProtoPane* pane = doc->Add(kTextPane, 1.0 / c.panes);
      pane->fHeightShare = 1.0 / c.panes;
    }
    EXPECT_EQ(NoRoomForPane(doc.get(), c.secondGroup, c.stacked, false), c.full) << c.what;
  }
  EXPECT_TRUE(AlertsShown().empty());
}

TEST_F(PaneSetTest, NewPaneThatCannotShowTheUnitIsNotKept) {
  fDoc->AddPanes(1);
  TProtoPane* first = fDoc->GetPane(1);
  fDoc->fNewPaneFails = true;
  bool ok = true;
  TProtoPane* pane = AddOne(*fDoc, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(pane, nullptr);
  EXPECT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_EQ(fDoc->fCurrentPane, first);

  // Nor the first pane of an empty document.
  auto empty = std::make_unique<TSetDoc>();
  empty->fNewPaneFails = true;
  pane = AddOne(*empty, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(pane, nullptr);
  EXPECT_EQ(empty->GetPaneCount(), 0);
  EXPECT_EQ(empty->fCurrentPane, nullptr);
}

TEST_F(PaneSetTest, NewPaneIsScrolledToTheUnitTheCurrentPaneShows) {
  fDoc->AddPanes(1);
  fDoc->fCurrentVerse = 77;
  bool ok = false;
  auto* tool = dynamic_cast<TUnitPane*>(AddOne(*fDoc, ok, kHorizToolPane));
  ASSERT_NE(tool, nullptr);
  // The current text pane has no text yet: the document position counts.
  EXPECT_EQ(tool->fScrolledTo, std::vector<int32_t>{77});
  EXPECT_GE(fDoc->fRefreshes, 1);
  EXPECT_GE(fDoc->fWindowChanges, 1);
}

TEST_F(PaneSetTest, ModuleThatCannotBeOpenedMakesNoPane) {
  fDoc->AddPanes(1);
  fDoc->fModuleFails = true;
  bool ok = true;
  EXPECT_EQ(AddOne(*fDoc, ok), nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(fDoc->GetPaneCount(), 1);
}

TEST_F(PaneSetTest, AddingByNameFollowsTheVerticalParallelSetting) {
  // "verticalparallelpanes" is on by default: the group flag is turned round.
  fDoc->AddPanes(2);
  TProtoPane* pane = nullptr;
  bool ok = false;
  fDoc->AddPaneByName("Notes", kHorizNotesPane, pane, false, true, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(pane->fInSecondGroup);
  EXPECT_EQ(fDoc->fSplitIndex, 3);
  EXPECT_EQ(fDoc->fOpenedNames, std::vector<std::string>{"Notes"});
}

TEST_F(PaneSetTest, ClosingMakesTheNeighbourCurrent) {
  struct Case {
    int32_t closed;
    int32_t current;  // index, before the close, of the pane that becomes current
  };
  for (Case c : {Case{1, 2}, Case{2, 1}, Case{3, 2}}) {
    auto doc = std::make_unique<TSetDoc>();
    doc->SetViewSize(600, 816);
    doc->AddPanes(3);
    TProtoPane* expected = doc->GetPane(c.current);
    doc->SetCurrentPane(doc->GetPane(c.closed));
    doc->CloseCurrentPane();
    EXPECT_EQ(doc->GetPaneCount(), 2) << c.closed;
    EXPECT_EQ(doc->fCurrentPane, expected) << c.closed;
    EXPECT_NEAR(doc->GetPane(1)->fWidthShare + doc->GetPane(2)->fWidthShare, 1.0, 1e-9);
  }
}

TEST_F(PaneSetTest, LastPaneAndOnlyFirstGroupPaneAreNeverClosed) {
  fDoc->AddPanes(1);
  fDoc->CloseCurrentPane();
  EXPECT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_NE(fDoc->fCurrentPane, nullptr);

  // One pane above, two below: closing the top one would leave an empty group.
  fDoc->AddPanes(2);
  fDoc->fSplitIndex = 2;
  fDoc->GetPane(2)->fInSecondGroup = fDoc->GetPane(3)->fInSecondGroup = true;
  fDoc->SetCurrentPane(fDoc->GetPane(1));
  auto before = Order();
  fDoc->CloseCurrentPane();
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(fDoc->fSplitIndex, 2);
  EXPECT_EQ(AlertsShown(), std::vector<int>{128});

  // Closing the second group's last pane of two leaves one group.
  fDoc->SetCurrentPane(fDoc->GetPane(3));
  fDoc->CloseCurrentPane();
  EXPECT_EQ(fDoc->fSplitIndex, 2);
  fDoc->SetCurrentPane(fDoc->GetPane(2));
  fDoc->CloseCurrentPane();
  EXPECT_EQ(fDoc->fSplitIndex, 0);
  EXPECT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_FALSE(fDoc->GetPane(1)->fInSecondGroup);
}

TEST_F(PaneSetTest, CloseRequests) {
  fDoc->AddPanes(5);
  ASSERT_EQ(fDoc->fSplitIndex, 5);
  TProtoPane* kept = fDoc->GetPane(5);

  // A named pane is closed and the current pane stays current.
  TProtoPane* current = fDoc->GetPane(2);
  fDoc->SetCurrentPane(current);
  fDoc->RequestPaneClose(fDoc->GetPane(3), false);
  EXPECT_EQ(fDoc->GetPaneCount(), 4);
  EXPECT_EQ(fDoc->fCurrentPane, current);
  EXPECT_EQ(fDoc->fSplitIndex, 4);
  EXPECT_EQ(fDoc->fPaneToClose, nullptr);

  // Close-others keeps one pane, in the first group, without a split.
  fDoc->RequestPaneClose(kept, true);
  ASSERT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_EQ(fDoc->GetPane(1), kept);
  EXPECT_EQ(fDoc->fCurrentPane, kept);
  EXPECT_EQ(fDoc->fSplitIndex, 0);
  EXPECT_FALSE(kept->fInSecondGroup);
  EXPECT_FALSE(fDoc->fCloseOtherPanes);
  EXPECT_TRUE(AlertsShown().empty());
}

TEST_F(PaneSetTest, PendingCloseIsCarriedOutAtIdle) {
  fDoc->AddPanes(2);
  fDoc->fPaneToClose = fDoc->GetPane(2);
  fDoc->DoIdle();
  EXPECT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_EQ(fDoc->fPaneToClose, nullptr);

  // A request for a pane that is gone closes nothing else.
  fDoc->AddPanes(1);
  TUnitPane gone(fDoc.get(), kTextPane, false);
  fDoc->fPaneToClose = &gone;
  fDoc->DoIdle();
  EXPECT_EQ(fDoc->GetPaneCount(), 2);
  EXPECT_EQ(fDoc->fPaneToClose, nullptr);
}

TEST_F(PaneSetTest, CurrentPaneMovesWithSelectNextPaneBothWays) {
  fDoc->AddPanes(3);
  struct Step {
    bool backward;
    int32_t current;
  };
  for (Step s : {Step{false, 2}, Step{false, 3}, Step{false, 1}, Step{true, 3}, Step{true, 2}}) {
    fDoc->SelectNextPane(s.backward, false);
    EXPECT_EQ(fDoc->GetPaneIndex(fDoc->fCurrentPane), s.current);
  }
}

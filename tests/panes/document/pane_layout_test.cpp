#include <gtest/gtest.h>

#include "panes/core/pane_procedures.h"
#include "panes/document/pane_doc_test_support.h"
#include "settings/records/pane_display_rec.h"

using namespace panetest;

TEST_F(PaneSetTest, NewPaneShareByGroupCount) {
  struct Case {
    int32_t first, second;
    bool inSecond;
    double share;
  };
  const Case cases[] = {{3, 0, false, 0.5}, {1, 0, false, 1.0}, {2, 5, true, 0.25}, {4, 1, true, 1.0}};
  TProtoPane* pane = fDoc->Add();
  for (const Case& c : cases) {
    SetNewPaneShare(pane, c.first, c.second, c.inSecond);
    EXPECT_DOUBLE_EQ(pane->fWidthShare, c.share) << c.first << "/" << c.second;
  }
}

TEST_F(PaneSetTest, SideBySideAndStackedPanesShareTheirEdges) {
  TProtoPane* a = fDoc->Add(kTextPane, 1.0);
  TProtoPane* b = fDoc->Add(kTextPane, 1.0);
  LayOutPanes(fDoc.get(), 2, 2, false, false, true);
  EXPECT_DOUBLE_EQ(a->fWidthShare, 0.5);
  EXPECT_EQ(a->fFrame.right - a->fFrame.left, 400);
  EXPECT_EQ(b->fFrame.left, a->fFrame.right);
  EXPECT_EQ(b->fFrame.right, 816 - 16);

  TProtoPane* c = fDoc->Add(kTextPane, 1.0);
  a->fHeightShare = 1;
  b->fHeightShare = 1;
  c->fHeightShare = 2;
  fDoc->fStackedPanes = true;
  // The group pass only normalises when stacked; the stacked pass places.
  LayOutPanes(fDoc.get(), 3, 3, false, false, true);
  EXPECT_DOUBLE_EQ(c->fHeightShare, 0.5);
  EXPECT_EQ(a->fFrame.bottom, b->fFrame.top);
  EXPECT_EQ(b->fFrame.bottom, c->fFrame.top);
  EXPECT_EQ(c->fFrame.bottom - c->fFrame.top, (b->fFrame.bottom - a->fFrame.top));
}

TEST_F(PaneSetTest, ContentRectAndHeaderInset) {
  TProtoPane* text = fDoc->Add(kTextPane);
  TProtoPane* parallel = fDoc->Add(kHorizParallelPane);
  EXPECT_EQ(GetPaneHeaderInset(nullptr), 0);
  EXPECT_EQ(GetPaneHeaderInset(text), 22);
  EXPECT_EQ(GetPaneHeaderInset(parallel), 2);
  Rect r{0, 0, 300, 400};
  GetPaneContentRect(text, r);
  // Margin 6, inset 22, 8 more; 16 left, 19 right for the notes margin.
  EXPECT_EQ(r.top, 36);
  EXPECT_EQ(r.left, 16);
  EXPECT_EQ(r.right, 381);
  fDoc->fStackedPanes = true;
  r = Rect{0, 0, 300, 400};
  GetPaneContentRect(text, r);
  EXPECT_EQ(r.top, 16);
  EXPECT_EQ(r.left, 151);
}

TEST_F(PaneSetTest, ZoomedPaneHidesTheOthers) {
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  EXPECT_TRUE(IsPaneShown(a));
  fDoc->fZoomed = b;
  EXPECT_FALSE(IsPaneShown(a));
  EXPECT_TRUE(IsPaneShown(b));
}

TEST(ReadingTextSize, StepByLanguage) {
  struct Case {
    int16_t setting, language, step;
  };
  const Case cases[] = {{8, 3, 12}, {16, 7, 19}, {8, 2, 9}, {8, 6, 12}, {8, 1, 8}, {0, 1, 8}, {19, 2, 19}};
  for (const Case& c : cases) EXPECT_EQ(ReadingTextStep(c.setting, c.language), c.step) << c.setting << "/" << c.language;
}

TEST_F(PaneSetTest, CompareNeedsTwoTextPanes) {
  fDoc->Add(kTextPane);
  fDoc->Add(kHorizToolPane);
  fDoc->Add(kSyntaxTreePane);
  fDoc->Add(kDiagramPane);
  bool tooFew = false;
  UpdateCompareItems(fDoc.get(), tooFew);
  EXPECT_TRUE(tooFew);
  fDoc->Add(kToolPane);
  UpdateCompareItems(fDoc.get(), tooFew);
  EXPECT_FALSE(tooFew);
}

TEST_F(PaneSetTest, NewPositionMovesFollowingPanesOrOnlyTheZoomedCurrentOne) {
  fDoc->AddPanes(3);
  for (int32_t n = 1; n <= 3; ++n) fDoc->GetPane(n)->fFollowsPosition = true;
  fDoc->GetPane(3)->fFollowsPosition = false;
  fDoc->ScrollToPosition(12, true, false, false, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 12);
  EXPECT_EQ(fDoc->Unit(1)->fScrolledTo, std::vector<int32_t>{12});
  EXPECT_EQ(fDoc->Unit(2)->fScrolledTo, std::vector<int32_t>{12});
  EXPECT_TRUE(fDoc->Unit(3)->fScrolledTo.empty());

  // Without the scroll flag the current pane stays where it is.
  fDoc->ScrollToPosition(13, false, false, false, false);
  EXPECT_EQ(fDoc->Unit(1)->fScrolledTo.size(), 1u);
  EXPECT_EQ(fDoc->Unit(2)->fScrolledTo.back(), 13);

  fDoc->SetCurrentPane(fDoc->GetPane(2));
  fDoc->fZoomed = fDoc->GetPane(2);
  fDoc->ScrollToPosition(20, true, false, false, false);
  EXPECT_EQ(fDoc->Unit(2)->fScrolledTo.back(), 20);
  EXPECT_EQ(fDoc->Unit(1)->fScrolledTo.back(), 12);

  // A modified scroll click with the scroll flag moves them all again.
  fDoc->SetClickModifiers(0x08);
  fDoc->ScrollToPosition(30, true, false, false, false);
  EXPECT_EQ(fDoc->Unit(1)->fScrolledTo.back(), 30);
  fDoc->ClearClickModifiers();
  EXPECT_FALSE(fDoc->fScrollClickModified);
}

TEST_F(PaneSetTest, ZoomStepsTheCurrentPaneOrEveryPane) {
  fDoc->AddPanes(2);
  fDoc->DoZoom(false, false);
  EXPECT_EQ(fDoc->Unit(1)->fSteps, 1);
  EXPECT_EQ(fDoc->Unit(2)->fSteps, 0);
  fDoc->DoZoom(true, true);
  EXPECT_EQ(fDoc->Unit(1)->fSteps, 0);
  EXPECT_EQ(fDoc->Unit(2)->fSteps, -1);
}

TEST_F(PaneSetTest, ReadingTextSizeIsGivenAndTakenBack) {
  fDoc->AddPanes(1);
  TUnitPane* pane = fDoc->Unit(1);
  TPaneDisplayRec* record = pane->GetDisplayRec();
  ASSERT_NE(record, nullptr);
  record->size = 11;
  record->refsize = 9;
  record->versedisplay = 0;
  record->leading = 0;
  fDoc->fCurrentVerse = 5;
  TPaneZoomRecord zoom;
  ApplyReadingTextSize(pane, true, zoom);
  EXPECT_EQ(record->size, 8);
  EXPECT_EQ(record->refsize, 6) << "the reference size keeps its distance";
  EXPECT_EQ(record->versedisplay, 2);
  EXPECT_EQ(record->leading, 40);
  EXPECT_EQ(pane->fScrolledTo.back(), 5);

  ApplyReadingTextSize(pane, false, zoom);
  EXPECT_EQ(record->size, 11);
  EXPECT_EQ(record->refsize, 9);
  EXPECT_EQ(record->versedisplay, 0);
  EXPECT_EQ(record->leading, 0);
  EXPECT_EQ(zoom.savedSize, 0);
  EXPECT_EQ(zoom.savedDisplay, nullptr);

  // Graphic panes keep their size.
  TProtoPane* tree = fDoc->Add(kSyntaxTreePane);
  ApplyReadingTextSize(tree, true, zoom);
  EXPECT_EQ(zoom.savedSize, 0);
}

TEST_F(PaneSetTest, PageKeyMovesThePositionOnlyWhenThePaneUnitChanged) {
  fDoc->AddPanes(2);
  fDoc->fCurrentVerse = 3;
  QuorvaEvent event;
  fDoc->Unit(1)->fIndexes = {3, 3};
  fDoc->DoPageKey(kPageDownKey, event);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 3);
  EXPECT_TRUE(fDoc->Unit(1)->fScrolledTo.empty());

  fDoc->Unit(1)->fIndexes = {3, 40};
  fDoc->DoPageKey(kEndKey, event);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 40);
  // End scrolls the current pane itself as well.
  EXPECT_EQ(fDoc->Unit(1)->fScrolledTo.back(), 40);
}

TEST_F(PaneSetTest, PaneTextItemIsTheCurrentPanesText) {
  bool find = true, replace = true;
  fDoc->GetFindReplaceSupport(find, replace);
  EXPECT_FALSE(find);
  EXPECT_FALSE(replace);
  fDoc->AddPanes(2);
  // A current pane without a text has none to give, whatever else is active.
  EXPECT_EQ(fDoc->GetUserTextForItem(kPaneTextItem), nullptr);
  fDoc->fFocusItem = kPaneTextItem;
  TControl* control = nullptr;
  EXPECT_FALSE(fDoc->GetFocusControl(control));
  fDoc->fFocusItem = 0;
  EXPECT_FALSE(fDoc->GetFocusControl(control));
}

#include <gtest/gtest.h>

#include "framework/documents/control.h"
#include "pane_test_support.h"
#include "panes/core/pane_header.h"
#include "panes/core/pane_procedures.h"

using namespace panetest;

TEST(PaneHeaderTest, ButtonsWithoutRoomBesideTheModulePopupAreHidden) {
  struct Case {
    const char* what;
    int16_t width, height;
    bool stacked;
    int32_t kind;
    bool hasPopup;
    bool sizeButtons, action, interlinear, dualText;
  };
  // Side by side the chain runs 501 502 | 504 (32) | 505 (30) | 506 (30) from
  // the left; the 100-wide popup is centred over the pane.
  const Case cases[] = {
      {"wide pane", 400, 300, false, kTextPane, true, true, true, true, true},
      {"narrow pane", 280, 300, false, kTextPane, true, true, false, false, true},
      {"very narrow pane", 120, 300, false, kTextPane, true, false, false, false, false},
      {"tool pane", 120, 300, false, kToolPane, true, true, true, true, true},
      {"popup without area", 120, 300, false, kTextPane, false, true, true, true, true},
      {"stacked, tall", 400, 200, true, kTextPane, true, true, true, true, true},
      {"stacked, below the action row", 400, 60, true, kTextPane, true, true, false, false, false},
      {"stacked, below the size buttons", 400, 40, true, kTextPane, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPaneHeaderInput in;
    in.width = c.width;
    in.height = c.height;
    in.stacked = c.stacked;
    in.kind = c.kind;
    in.hasPopup = c.hasPopup;
    in.offersDual = in.offersInterlinear = true;
    in.popupWidth = c.hasPopup ? 100 : 0;
    TPaneHeaderRects r;
    ComputePaneHeaderRects(in, r);
    TPaneHeaderShown shown;
    ApplyPaneHeaderHiding(in, r, shown);
    EXPECT_EQ(shown.sizeButtons, c.sizeButtons);
    EXPECT_EQ(shown.action, c.action);
    EXPECT_EQ(shown.interlinear, c.interlinear);
    EXPECT_EQ(shown.dualText, c.dualText);
    // Close at the pane's right (the band's right when stacked), add-parallel beside it.
    int16_t right = c.stacked ? 135 : c.width;
    EXPECT_EQ(r.close.right, right - 4);
    EXPECT_EQ(r.addParallel.right, r.close.left - 2);
  }
}

TEST(PaneHeaderTest, TheChainSkipsButtonsThePaneDoesNotOffer) {
  TPaneHeaderInput in;
  in.width = 400;
  TPaneHeaderRects all, none;
  in.offersDual = in.offersInterlinear = true;
  ComputePaneHeaderRects(in, all);
  EXPECT_EQ(all.interlinear.left, all.dualText.right + 2);
  EXPECT_EQ(all.action.left, all.interlinear.right + 2);
  in.offersDual = in.offersInterlinear = false;
  ComputePaneHeaderRects(in, none);
  EXPECT_EQ(none.action.left, none.larger.right + 2);  // beside the size buttons
  in.stacked = true;
  in.offersInterlinear = true;
  ComputePaneHeaderRects(in, all);
  EXPECT_EQ(all.interlinear.left, all.action.right + 2);
  EXPECT_EQ(all.dualText.left, all.interlinear.right + 2);
}

TEST(PaneHeaderTest, TheAlignmentVersionsButtonStandsBesideTheSizeButtonsNotOverThem) {
  for (bool stacked : {false, true}) {
    SCOPED_TRACE(stacked ? "stacked" : "side by side");
    TPaneHeaderInput in;
    in.width = 400;
    in.height = 200;
    in.stacked = stacked;
    in.kind = kAlignmentPane;
    TPaneHeaderRects r;
    ComputePaneHeaderRects(in, r);
    EXPECT_EQ(r.versions.top, r.larger.top);
    EXPECT_EQ(r.versions.left, r.larger.right + 2);
    EXPECT_EQ(r.versions.right - r.versions.left, 30);
    if (!stacked) EXPECT_EQ(r.action.left, r.versions.right + 2) << "the action button follows it";
  }
  TPaneHeaderInput text;
  text.width = 400;
  TPaneHeaderRects r;
  ComputePaneHeaderRects(text, r);
  EXPECT_EQ(r.versions.right, r.versions.left) << "only alignment panes have it";
}

TEST(PaneHeaderTest, TheModulePopupShowsTheLongestTitleThatStaysLeftOfTheMiddle) {
  auto measure = [](const std::string& text) { return static_cast<int32_t>(text.size()) * 6; };
  struct Case {
    const char* detail;
    const char* full;
    int32_t frameMiddle;
    int32_t popupWidth;
    const char* want;
    bool force;
  };
  // action right 100: a text fits when (6n + 20) / 2 + 103 < middle.
  const Case cases[] = {
      {"Detail", "Full title", 200, 100, "Detail", false},           // 28 + 103 < 200
      {"", "Full title", 200, 100, "Full title", false},             // 40 + 103
      {"A rather long detail text", "Full", 150, 100, "Full", false}, // 85 + 103 too far; 22 + 103
      {"A rather long detail", "A long full title", 140, 100, "NAME", false},
      {"A rather long detail", "A long full title", 140, 200, "NAME", true},  // room 150 < popup 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TPaneTitleChoice in;
    in.name = "NAME";
    in.detail = c.detail;
    in.fullTitle = c.full;
    in.actionRight = 100;
    in.closeLeft = 250;
    in.popupWidth = c.popupWidth;
    in.frameMiddle = c.frameMiddle;
    std::string title;
    EXPECT_EQ(ChoosePaneModuleTitle(in, measure, title), c.force);
    EXPECT_EQ(title, c.want);
  }
}

namespace {

class PaneHeaderViewTest : public PaneDocTest {
 protected:
  // The header controls of a pane, as the framework makes them from the
  // pane's item descriptions.
  void MakeHeaderItems(TProtoPane* pane) {
    for (int16_t item : {kPaneModulePopupItem, kPaneSmallerItem, kPaneLargerItem, kPaneCloseItem,
                         kPaneDualTextItem, kPaneInterlinearItem, kPaneActionItem, kPaneAddParallelItem})
      new TControl(pane->GetView(), item, item, Rect{0, 0, 20, item == kPaneModulePopupItem ? 100 : 20});
  }
  static Rect Item(TProtoPane* pane, int16_t item) {
    Rect r{};
    FindItemControl(pane->GetView(), item)->GetBounds(r);
    return r;
  }
  static bool Hidden(TProtoPane* pane, int16_t item) { return FindItemControl(pane->GetView(), item)->IsHidden(); }
};

}  // namespace

TEST_F(PaneHeaderViewTest, ArrangingAPaneViewPlacesAndHidesItsHeaderItems) {
  fDoc->GetView()->Show(true);
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  MakeHeaderItems(a);
  MakeHeaderItems(b);
  fDoc->ArrangePanes();
  int16_t width = a->fFrame.right - a->fFrame.left;
  ASSERT_EQ(width, 400);
  EXPECT_EQ(Item(a, kPaneCloseItem).right, width - 4);
  EXPECT_EQ(Item(a, kPaneLargerItem).left, Item(a, kPaneSmallerItem).right);
  EXPECT_FALSE(Hidden(a, kPaneActionItem));
  Rect popup = Item(a, kPaneModulePopupItem);
  EXPECT_GT(popup.left, Item(a, kPaneActionItem).right);
  EXPECT_LT(popup.right, Item(a, kPaneCloseItem).left);

  // Narrowed until the action button reaches under the popup.
  a->fWidthShare = 0.25;
  b->fWidthShare = 0.75;
  fDoc->ArrangePanes();
  EXPECT_TRUE(Hidden(a, kPaneActionItem));
  EXPECT_FALSE(Hidden(b, kPaneActionItem));
  // Widened again, the header's own button returns.
  a->fWidthShare = b->fWidthShare = 0.5;
  fDoc->ArrangePanes();
  EXPECT_FALSE(Hidden(a, kPaneActionItem));
}

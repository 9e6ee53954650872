// The analysis window's geometry and the placement of its three buttons.

#include "search/analytics/link_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "search/analytics/link_band.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/stat_doc.h"
#include "report_test_doc.h"

using namespace panetest;

namespace {

std::vector<int16_t> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

TEST(LinkDocGeometry, BandTextAndScrollBar) {
  const Rect window{0, 0, 400, 300};
  EXPECT_EQ(Sides(LinkHeaderRect(window)), (std::vector<int16_t>{0, 0, 22, 300}));
  EXPECT_EQ(Sides(LinkTextRect(window)), (std::vector<int16_t>{26, 16, 400, 276}));
  EXPECT_EQ(Sides(LinkScrollBarRect(window, 22)), (std::vector<int16_t>{23, 285, 386, 301}));
  EXPECT_EQ(Sides(LinkScrollBarRect(window, -1)), (std::vector<int16_t>{-1, 285, 386, 301}));
}

class TRecyclingReportDoc : public TTestReportDoc {
 public:
  using TTestReportDoc::TTestReportDoc;
  bool HasRecycleButton() override { return true; }
};

class LinkDocItems : public PaneTest {};

TEST_F(LinkDocItems, ButtonsChainLeftwardsAndADifferenceWindowHasNoActionButton) {
  struct Case {
    int16_t subKind;
    bool recycling;
    int16_t item, placeItem;
    int32_t side, align;
    int16_t offsetH, offsetV;
  };
  const Case cases[] = {
      {kStatSubKind, false, kLinkSmallSizingItem, kLinkLargeSizingItem, 4, 3, 0, 0},
      {kStatSubKind, false, kLinkLargeSizingItem, kLinkActionItem, 4, 0, 0, 0},
      {kStatSubKind, false, kLinkActionItem, 0, 1, 2, 6, 0},
      {kStatSubKind, true, kLinkActionItem, kLinkRecycleItem, 4, 0, 6, 0},
      {kDifferenceLinkSubKind, false, kLinkLargeSizingItem, 0, 2, kPlaceLeft, 22, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind * 1000 + c.item * 10 + c.recycling);
    std::unique_ptr<TTestReportDoc> doc = c.recycling ? std::make_unique<TRecyclingReportDoc>(c.subKind, nullptr)
                                                      : std::make_unique<TTestReportDoc>(c.subKind, nullptr);
    std::unique_ptr<TControlItemInfo> info(doc->GetItemInfo(c.item));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fPlaceItem, c.placeItem);
    EXPECT_EQ(info->fSide, c.side);
    EXPECT_EQ(info->fAlign, c.align);
    EXPECT_EQ(info->fOffsetH, c.offsetH);
    EXPECT_EQ(info->fOffsetV, c.offsetV);
  }
  TTestReportDoc stats(kStatSubKind, nullptr);
  std::unique_ptr<TControlItemInfo> action(stats.GetItemInfo(kLinkActionItem));
  auto* popup = dynamic_cast<TIconPopupInfo*>(action.get());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->fName, "actionBtn");
  EXPECT_EQ(popup->fIconNum, 321);
  EXPECT_EQ(popup->fWidth, 30);
  EXPECT_EQ(popup->fHeight, 20);
  std::unique_ptr<TControlItemInfo> text(stats.GetItemInfo(kLinkTextItem));
  EXPECT_EQ(text->fName, "longText");
}

// The window's view is made with its first base: a statistics window asks for
// the statistics view (sort popup, hover label), the others for the band view.
class TViewKindApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    fAsked.push_back(viewKind);
    return TRecordingPaneApp::GetViewClass(viewKind);
  }
  std::vector<int16_t> fAsked;
};

TEST_F(LinkDocItems, AStatisticsWindowIsMadeWithTheStatisticsView) {
  TViewKindApp app;
  gApplication = &app;
  for (int16_t subKind : {kStatSubKind, kConcordSubKind}) {
    SCOPED_TRACE(subKind);
    app.fAsked.clear();
    TTestReportDoc doc(subKind, nullptr);
    ASSERT_FALSE(app.fAsked.empty());
    // The concordance has a view of its own, whose references are links.
    EXPECT_EQ(app.fAsked.front(), subKind == kStatSubKind ? kStatViewKind : kConcordViewKind);
    EXPECT_TRUE(app.fAsked.front() < 1000 || app.fAsked.front() > 1101) << "a view kind the link zones take for theirs";
  }
  gApplication = &fApp;
}

// A view is made hidden but its controls are made shown, and they are
// widgets of the program window. A restored report whose tab never came to
// the front kept them on screen where they were first placed, over the
// window's corner, after its zone was laid out.
TEST_F(LinkDocItems, TheControlsGoToTheBackWithTheViewAndComeBackInItsNewPlace) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  TLinkDocView view(nullptr, &doc, Rect{0, 0, 600, 600});
  view.SetupControls();
  ASSERT_TRUE(HasItem(&view, kLinkBandItem));
  // A control on a control, shown; and one the report hid itself, which
  // stays hidden when the tab comes back.
  TControl* band = GetItemControl(&view, kLinkBandItem);
  auto* inner = new TControl(band, 4001, 0, Rect{2, 2, 20, 40});
  inner->Show();
  auto* ownHidden = new TControl(&view, 4002, 0, Rect{30, 30, 50, 90});
  ownHidden->Hide();
  const std::vector<TControl*> shown = {band, inner};
  for (TControl* c : shown) EXPECT_FALSE(c->IsNotShown()) << c->GetItemNumber();

  // Another tab comes in front of the one that was never shown, twice.
  for (int turn = 1; turn <= 2; ++turn) {
    view.Show(false);
    for (TControl* c : shown) EXPECT_TRUE(c->IsNotShown()) << "turn " << turn << ", item " << c->GetItemNumber();
  }

  // The zone is laid out beside the search while the tab is at the back.
  const Rect zone{87, 374, 722, 1000};
  view.SetBounds(zone);
  view.Show(true);
  for (TControl* c : shown) EXPECT_FALSE(c->IsNotShown()) << c->GetItemNumber();
  EXPECT_TRUE(ownHidden->IsNotShown());
  Rect r;
  GetItemBounds(&view, kLinkBandItem, r);
  EXPECT_EQ(r.top, zone.top);
  EXPECT_EQ(r.left, zone.left);
  EXPECT_EQ(r.right, zone.right);
}

}  // namespace

#include <gtest/gtest.h>

#include "panes/document/highlight_buttons.h"

#include <cmath>
#include <memory>

#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_test_support.h"
#include "../text/unit_group_fixture.h"

namespace {

struct Case {
  const char* what;
  Rect selection;
  Rect lead;
  bool hasHilite;
  bool recent[3];
  Point main;
  int16_t removeH;   // -1: not shown
  int16_t recentH[3];  // -1: not shown
};

}  // namespace

TEST(HighlightButtons, RowAboveTheSelection) {
  const Case cases[] = {
      {"first recent style only", {100, 50, 120, 250}, {100, 50, 120, 250}, false, {true, false, false},
       {80, 150}, -1, {130, -1, -1}},
      {"a highlight and three styles widen the row", {100, 50, 120, 250}, {100, 50, 120, 250}, true,
       {true, true, true}, {80, 180}, 160, {100, 120, 140}},
      {"a narrow first rectangle leads", {100, 50, 140, 400}, {100, 300, 118, 330}, false, {false, false, false},
       {80, 315}, -1, {-1, -1, -1}},
      {"the row stays over the first rectangle", {100, 0, 200, 800}, {100, 600, 120, 700}, false,
       {true, false, false}, {80, 620}, -1, {600, -1, -1}},
  };
  for (const Case& c : cases) {
    THighlightButtonPlaces places;
    PlaceHighlightButtons(c.selection, c.lead, c.hasHilite, c.recent, places);
    EXPECT_EQ(places.main.v, c.main.v) << c.what;
    EXPECT_EQ(places.main.h, c.main.h) << c.what;
    EXPECT_EQ(places.removeShown, c.removeH >= 0) << c.what;
    if (places.removeShown) EXPECT_EQ(places.remove.h, c.removeH) << c.what;
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(places.recentShown[n], c.recentH[n] >= 0) << c.what << " " << n;
      if (places.recentShown[n]) {
        EXPECT_EQ(places.recent[n].h, c.recentH[n]) << c.what << " " << n;
        EXPECT_EQ(places.recent[n].v, c.main.v) << c.what << " " << n;
      }
    }
  }
}

namespace {

class TPlainModule : public TProtoVersion {
 public:
  TPlainModule() : TProtoVersion(nullptr) {}
};

using HighlightButtonsPaneTest = panetest::PaneDocTest;

}  // namespace

TEST_F(HighlightButtonsPaneTest, TheRowStandsOverTheSelectionWhereverThePanesTextItemSits) {
  panetexttest::UnitTextFixture f(5, 300, 1);
  f.group.fSelStartVerse = f.group.fSelEndVerse = f.group.fFixedVerse = 2;
  f.group.fSelStartOffset = f.group.fFixedOffset = 0;
  f.group.fSelEndOffset = 5;
  f.group.fHasSelection = true;
  f.group.MirrorSelection();
  std::unique_ptr<TBWRectArray> rects(f.group.GetSelectionRects());
  ASSERT_GE(rects->Count(), 1);
  const BWRect first = rects->Get(1);

  TPlainModule module;
  TProtoPane* pane = fDoc->Add(kTextPane);
  pane->fModule = &module;
  pane->fPaneText = &f.group;  // borrowed for the test
  fDoc->fMainText = &f.group;
  fDoc->ArrangePanes();
  TQuorvaView* view = pane->GetView();
  new TControl(view, kPaneTextItem, kPaneTextItem, Rect{36, 16, 336, 216});
  for (int16_t item = kPaneRecentHighlightItem1; item <= kPaneMoreHighlightsItem; ++item)
    new TControl(view, item, item, Rect{0, 0, 20, 20});
  fDoc->TextSelectionChanged();

  // The selection's rectangle moved by the text item's corner.
  const Rect inPane{static_cast<int16_t>(std::lround(first.top) + 36), static_cast<int16_t>(std::lround(first.left) + 16),
                    static_cast<int16_t>(std::lround(first.bottom) + 36),
                    static_cast<int16_t>(std::lround(first.right) + 16)};
  const bool none[3] = {false, false, false};
  THighlightButtonPlaces want;
  PlaceHighlightButtons(inPane, inPane, false, none, want);
  TControl* more = FindItemControl(view, kPaneMoreHighlightsItem);
  Rect at{};
  more->GetBounds(at);
  EXPECT_FALSE(more->IsHidden());
  EXPECT_EQ(at.top, want.main.v);
  EXPECT_EQ(at.left, want.main.h);
  pane->fPaneText = nullptr;
  pane->fModule = nullptr;
  fDoc->fMainText = nullptr;
}

// Which pane lies under a point of a pane document.

#include <gtest/gtest.h>

#include "../core/pane_test_support.h"
#include "panes/text/pane_hit_test.h"
#include "text/user/text_group.h"

using panetest::PaneDocTest;

namespace {

TProtoPane* PaneAt(TProtoPaneDoc* doc, int16_t h, int16_t v, bool widen) {
  TProtoPane* pane = nullptr;
  TUserTextGrp* text = nullptr;
  PointF local;
  const bool found = FindPaneAtPoint(doc, widen, pane, Point{v, h}, text, local);
  EXPECT_EQ(found, pane != nullptr);
  return pane;
}

}  // namespace

TEST_F(PaneDocTest, FindsThePaneUnderAPointBelowTheHeaderBand) {
  // Two panes side by side in 816 x 600, the content from 40 down: the first
  // 0..400, the second 400..800.
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  ASSERT_EQ(b->fFrame.right, 800);

  struct Case {
    const char* name;
    int16_t h, v;
    bool widen;
    TProtoPane* want;
  };
  const Case cases[] = {
      {"header band", 100, 30, false, nullptr},
      {"content top", 100, 40, false, nullptr},
      {"first pane", 100, 300, false, a},
      {"second pane", 500, 300, false, b},
      {"right of the panes", 805, 300, false, nullptr},
      {"right of the panes, widened", 805, 300, true, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PaneAt(fDoc.get(), c.h, c.v, c.widen), c.want);
  }

  // With a zoomed pane only it can be hit.
  fDoc->fZoomed = b;
  EXPECT_EQ(PaneAt(fDoc.get(), 100, 300, false), nullptr);
  EXPECT_EQ(PaneAt(fDoc.get(), 500, 300, false), b);
}

TEST_F(PaneDocTest, OnlySearchTabsAndVerseListingToolWindowsShowScriptureVerses) {
  class TToolDoc : public panetest::TTestPaneDoc {
   public:
    int16_t GetDocKind() override { return kEntryTool; }
    bool ShowsVerseReference() override { return fShows; }
    bool fShows = false;
  };
  class TSearchDoc : public panetest::TTestPaneDoc {
   public:
    int16_t GetDocKind() override { return kEntrySearchTab; }
  };
  TToolDoc tool;
  TSearchDoc search;
  EXPECT_FALSE(ShowsScriptureVerses(nullptr));
  EXPECT_FALSE(ShowsScriptureVerses(fDoc.get()));  // a reference window
  EXPECT_TRUE(ShowsScriptureVerses(&search));
  EXPECT_FALSE(ShowsScriptureVerses(&tool));
  tool.fShows = true;
  EXPECT_TRUE(ShowsScriptureVerses(&tool));
}

TEST_F(PaneDocTest, APaneTextWithoutRowsIsNeverHit) {
  TProtoPane* a = fDoc->Add(kTextPane, 1.0);
  fDoc->ArrangePanes();
  auto* text = new TUserTextGrp();  // the pane's own, freed with it
  text->Init(nullptr, nullptr, BWRect{0, 300, 0, 300}, "Test", 10, RGBColor{}, false);
  a->fPaneText = text;
  EXPECT_EQ(text->RowCount(), 1);
  TProtoPane* pane = nullptr;
  TUserTextGrp* found = nullptr;
  PointF local;
  EXPECT_TRUE(FindPaneAtPoint(fDoc.get(), false, pane, Point{300, 100}, found, local));
  EXPECT_EQ(pane, a);
  EXPECT_EQ(found, text);
  text->RemoveRows(1, true);
  EXPECT_FALSE(FindPaneAtPoint(fDoc.get(), false, pane, Point{300, 100}, found, local));
  EXPECT_EQ(pane, nullptr);
}

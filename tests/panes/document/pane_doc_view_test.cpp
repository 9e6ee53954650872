#include <gtest/gtest.h>

#include "panes/document/pane_doc_test_support.h"
#include "panes/document/pane_doc_view.h"
#include "platform/windows/dragging.h"

using namespace panetest;

namespace {

class PaneDocViewTest : public PaneSetTest {
 protected:
  void Make(int32_t count, int16_t split, bool stacked = false) {
    fDoc->fStackedPanes = stacked;
    for (int32_t n = 1; n <= count; ++n) {
      TProtoPane* pane = fDoc->Add(kTextPane, 1.0);
      pane->fHeightShare = 1.0;
      pane->fInSecondGroup = split > 0 && n >= split;
    }
    fDoc->fSplitIndex = split;
    int32_t first = split > 0 ? split - 1 : count;
    NormaliseStackedShares(fDoc.get());
    for (int32_t n = 1; n <= count; ++n) {
      TProtoPane* pane = fDoc->GetPane(n);
      int32_t inGroup = pane->fInSecondGroup ? count - first : first;
      pane->fWidthShare = 1.0 / inGroup;
    }
    fView = std::make_unique<TProtoPaneDocView>(nullptr, Rect{0, 0, 600, 816}, fDoc.get());
    fView->ArrangePanes(true, true);
  }
  int16_t Divider(Point p) {
    int16_t kind = -1;
    return fView->HitTestPaneDividers(kind, p) ? kind : -1;
  }
  void TearDown() override {
    fView.reset();
    PaneSetTest::TearDown();
  }
  std::unique_ptr<TProtoPaneDocView> fView;
};

}  // namespace

TEST_F(PaneDocViewTest, PanesArePlacedByGroup) {
  Make(4, 3);
  // Two over two, the group edge at the split ratio's place.
  TProtoPane* a = fDoc->GetPane(1);
  TProtoPane* c = fDoc->GetPane(3);
  TProtoPane* d = fDoc->GetPane(4);
  EXPECT_EQ(a->fFrame.bottom, fDoc->fSecondGroupTop);
  EXPECT_EQ(c->fFrame.top, fDoc->fSecondGroupTop);
  EXPECT_EQ(a->fFrame.right - a->fFrame.left, 400);
  EXPECT_EQ(d->fFrame.left, 400);
  EXPECT_EQ(d->fFrame.right, 800);
}

TEST_F(PaneDocViewTest, DividersSideBySideAndBetweenGroups) {
  Make(4, 3);
  const int16_t top = fDoc->fSecondGroupTop;
  struct Case {
    Point p;
    int16_t kind;
  };
  const Case cases[] = {
      {{200, 400}, kSideBySideDivider},   // between A and B
      {{200, 396}, kSideBySideDivider},
      {{200, 395}, -1},
      {{200, 403}, kSideBySideDivider},
      {{200, 404}, -1},
      {{500, 400}, kSideBySideDivider},   // between C and D
      {{static_cast<int16_t>(top - 2), 100}, kGroupOrStackedDivider},
      {{static_cast<int16_t>(top + 5), 100}, kGroupOrStackedDivider},
      {{static_cast<int16_t>(top + 6), 100}, -1},
      {{static_cast<int16_t>(top), 805}, -1},  // the scroll bar's strip
  };
  for (const Case& c : cases) EXPECT_EQ(Divider(c.p), c.kind) << c.p.v << "," << c.p.h;

  // A zoomed pane hides every divider.
  fDoc->fZoomed = fDoc->GetPane(1);
  EXPECT_EQ(Divider(Point{200, 400}), -1);
}

TEST_F(PaneDocViewTest, StackedPanesHaveOnlyHorizontalDividers) {
  Make(3, 0, true);
  const Rect& first = fDoc->GetPane(1)->fFrame;
  const Rect& last = fDoc->GetPane(3)->fFrame;
  EXPECT_EQ(Divider(Point{first.bottom, 300}), kGroupOrStackedDivider);
  EXPECT_EQ(Divider(Point{static_cast<int16_t>(first.bottom - 5), 300}), -1);
  EXPECT_EQ(Divider(Point{static_cast<int16_t>(last.bottom - 1), 300}), -1);
  EXPECT_EQ(Divider(Point{200, static_cast<int16_t>(first.left)}), -1);
}

TEST_F(PaneDocViewTest, WheelMakesThePaneUnderTheMouseCurrent) {
  Make(2, 0);
  ASSERT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  QuorvaEvent event;
  event.where = Point{10, 600};  // the entry strip: no pane changes
  fView->MouseWheel(event, 0, -3);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  event.where = Point{200, 600};
  fView->MouseWheel(event, -3, 0);  // sideways over a text pane
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  fView->MouseWheel(event, 0, -3);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(2));
}

TEST_F(PaneDocViewTest, PaneDragThroughTheDocumentsDragProtocol) {
  Make(3, 0);
  TProtoPane* a = fDoc->GetPane(1);
  int16_t savedKind = gCurrentDragKind;
  gCurrentDragKind = 15;
  fDoc->fDragPaneIndex = 1;
  fDoc->fDropIndex = 1;
  fDoc->fDragPaneGroup = false;
  fDoc->DragOver(0, kDropItem, Point{200, 100});
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
  fDoc->DragOver(0, kDropItem, Point{200, 700});
  EXPECT_EQ(fDoc->fDropMarkPane, 3);
  fDoc->Drop(0, kDropItem, Point{200, 700});
  gCurrentDragKind = savedKind;
  EXPECT_EQ(fDoc->GetPaneIndex(a), 3);
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
}

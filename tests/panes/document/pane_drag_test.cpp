#include <gtest/gtest.h>

#include "panes/document/pane_doc_test_support.h"

using namespace panetest;

namespace {

class PaneDragTest : public PaneSetTest {
 protected:
  // count panes, the second group from split on (0: one group).
  void Make(int32_t count, int16_t split, int16_t width = 816) {
    fDoc->SetViewSize(600, width);
    for (int32_t n = 1; n <= count; ++n) fDoc->Add();
    fDoc->fSplitIndex = split;
    for (int32_t n = 1; n <= count; ++n) fDoc->GetPane(n)->fInSecondGroup = split > 0 && n >= split;
    fDoc->UpdateSecondGroupTop();
    LayOut();
    fPanes = Order();
  }
  void StartDrag(int32_t index) {
    fDoc->fDragPaneIndex = index;
    fDoc->fDragPaneGroup = fDoc->GetPane(index)->fInSecondGroup;
    fDoc->fDropIndex = 0;
    fDoc->fDropMarkPane = 0;
    fDoc->fDropAtGroupEnd = false;
  }
  std::vector<TProtoPane*> Panes(std::initializer_list<int> made) const {
    std::vector<TProtoPane*> panes;
    for (int n : made) panes.push_back(fPanes[n - 1]);
    return panes;
  }
  std::vector<TProtoPane*> fPanes;
};

}  // namespace

TEST_F(PaneDragTest, DropInOneGroupReordersAndOwnSlotChangesNothing) {
  struct Case {
    int16_t h;
    std::vector<int> order;
  };
  // Frames 0-267, 267-534, 534-800; panes past the dragged one take the
  // point up to half a pane beyond their right edge.
  const Case cases[] = {{100, {1, 2, 3}}, {390, {1, 2, 3}}, {450, {2, 1, 3}}, {700, {2, 3, 1}}};
  for (const Case& c : cases) {
    fDoc = std::make_unique<TSetDoc>();
    Make(3, 0);
    StartDrag(1);
    bool moved = fDoc->DropPane(Point{200, c.h});
    EXPECT_EQ(moved, c.order != std::vector<int>({1, 2, 3})) << c.h;
    std::vector<TProtoPane*> expected;
    for (int n : c.order) expected.push_back(fPanes[n - 1]);
    EXPECT_EQ(Order(), expected) << c.h;
  }
  EXPECT_TRUE(AlertsShown().empty());
}

TEST_F(PaneDragTest, DragOverDrawsAndErasesTheDropMark) {
  Make(3, 0);
  StartDrag(1);
  Rect erase, draw;
  fDoc->TrackPaneDrag(Point{200, 100}, false, erase, draw);
  EXPECT_EQ(draw.right - draw.left, 0) << "no mark on the pane's own place";
  EXPECT_EQ(fDoc->fDropMarkPane, 0);

  fDoc->TrackPaneDrag(Point{200, 450}, false, erase, draw);
  EXPECT_EQ(fDoc->fDropMarkPane, 2);
  // Past the dragged pane the bar stands on the slot pane's right edge.
  const Rect& f = fDoc->GetPane(2)->fFrame;
  EXPECT_EQ(draw.left, f.right - 4);
  EXPECT_EQ(draw.right, f.right + 4);
  EXPECT_EQ(draw.top, f.top);
  EXPECT_EQ(draw.bottom, f.bottom);

  // The same slot again changes nothing; leaving erases the mark.
  Rect again, none;
  fDoc->TrackPaneDrag(Point{200, 460}, false, again, none);
  EXPECT_EQ(again.right, 0);
  EXPECT_EQ(none.right, 0);
  fDoc->TrackPaneDrag(Point{200, 460}, true, erase, none);
  EXPECT_EQ(erase.left, draw.left);
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
}

TEST_F(PaneDragTest, DropBetweenGroupsMovesTheSplit) {
  struct Case {
    const char* what;
    int32_t dragged;
    Point at;
    std::vector<int> order;
    int16_t split;
  };
  // Two over two: A B / C D, the group edge at 377.
  const Case cases[] = {
      {"D to the front of the first group", 4, Point{100, 100}, {4, 1, 2, 3}, 4},
      {"D behind the end of the first group", 4, Point{100, 700}, {1, 2, 4, 3}, 4},
      {"A before C in the second group", 1, Point{500, 100}, {2, 1, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    fDoc = std::make_unique<TSetDoc>();
    Make(4, 3);
    StartDrag(c.dragged);
    EXPECT_TRUE(fDoc->DropPane(c.at)) << c.what;
    std::vector<TProtoPane*> expected;
    for (int n : c.order) expected.push_back(fPanes[n - 1]);
    EXPECT_EQ(Order(), expected) << c.what;
    EXPECT_EQ(fDoc->fSplitIndex, c.split) << c.what;
    double first = 0, second = 0;
    for (int32_t n = 1; n <= 4; ++n) {
      TProtoPane* pane = fDoc->GetPane(n);
      EXPECT_EQ(pane->fInSecondGroup, n >= c.split) << c.what << " pane " << n;
      (pane->fInSecondGroup ? second : first) += pane->fWidthShare;
    }
    EXPECT_NEAR(first, 1.0, 1e-9) << c.what;
    EXPECT_NEAR(second, 1.0, 1e-9) << c.what;
  }
  EXPECT_TRUE(AlertsShown().empty());
}

TEST_F(PaneDragTest, RefusedDropsChangeNothing) {
  // The only pane of the first group stays.
  Make(3, 2);
  StartDrag(1);
  EXPECT_FALSE(fDoc->DropPane(Point{500, 500}));
  EXPECT_EQ(Order(), fPanes);
  EXPECT_EQ(AlertsShown(), std::vector<int>{128});

  // A group of four quarters in an 800-wide view takes no fifth pane.
  fDoc = std::make_unique<TSetDoc>();
  Make(6, 3, 800);
  StartDrag(1);
  EXPECT_FALSE(fDoc->DropPane(Point{500, 50}));
  EXPECT_EQ(Order(), fPanes);
  EXPECT_EQ(fDoc->fSplitIndex, 3);
  EXPECT_EQ(AlertsShown(), (std::vector<int>{128, 127}));
}

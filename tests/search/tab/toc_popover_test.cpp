// The table-of-contents popover's size and place, its press tracking and
// where a chosen verse leads in the result.

#include "search/tab/toc_popover.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TTocPlaceInput Input(bool grid, int32_t buttonV) {
  TTocPlaceInput in;
  in.gridStyle = grid;
  in.widestButton = 40;
  in.titleWidth = 60;
  in.gridHeight = 300;
  in.cellSize = 45;
  in.buttonH = 100;
  in.buttonV = buttonV;
  in.window = {50, 0, 1000, 800};
  return in;
}

TEST(TocPopoverTest, TheListStyleIsNarrowAndTheGridSpreadsItsCells) {
  const TTocPlacement list = PlaceTocPopover(Input(false, 100));
  EXPECT_EQ(list.frame.right - list.frame.left, 200);
  EXPECT_EQ(list.cellSpacing, 0);
  TSearchGotoDelegate delegate;
  EXPECT_EQ(delegate.GetCellHeight(), 26);
  EXPECT_EQ(delegate.GetHeaderHeight(), 44);
  EXPECT_EQ(delegate.GetMaxHeight(), 250);

  TTocPlaceInput in = Input(true, 100);
  in.gridHeight = 100;
  const TTocPlacement grid = PlaceTocPopover(in);
  EXPECT_EQ(grid.frame.right - grid.frame.left, 500) << "no scroll bar when everything fits";
  EXPECT_EQ(grid.scrollMax, 0);
  // 11 cells of 45 in 500 leave 5 to share out.
  EXPECT_FLOAT_EQ(grid.cellSpacing, 5.0f / 11);
  EXPECT_EQ(grid.frame.bottom - grid.frame.top, 100 + kTocHeaderHeight);

  in.titleWidth = 600;
  EXPECT_EQ(PlaceTocPopover(in).frame.right - PlaceTocPopover(in).frame.left, 2 * 40 + 600 + 15)
      << "a long title widens it";
}

TEST(TocPopoverTest, NearTheBottomItOpensAboveAndKeepsToTheRoomThere) {
  const TTocPlacement below = PlaceTocPopover(Input(true, 100));
  EXPECT_FALSE(below.above);
  EXPECT_EQ(below.frame.top, 115);
  EXPECT_EQ(below.frame.bottom - below.frame.top, 300 + kTocHeaderHeight);

  TTocPlaceInput in = Input(true, 700);
  in.window = {50, 400, 1000, 800};
  in.gridHeight = 1000;
  const TTocPlacement above = PlaceTocPopover(in);
  EXPECT_TRUE(above.above);
  const int32_t height = above.frame.bottom - above.frame.top;
  EXPECT_EQ(height, 700 - 400 - 40) << "no higher than the room above the button";
  EXPECT_EQ(above.frame.top, 700 + 15 - height - 40);
  EXPECT_EQ(above.scrollMax, 1000 - height + kTocHeaderHeight);
}

TEST(TocPopoverTest, ItStaysInsideTheTabAndThePointerFollowsTheButton) {
  TTocPlaceInput in = Input(true, 100);
  in.gridHeight = 100;
  in.buttonH = 40;  // left of the window's edge less the pointer's inset
  TTocPlacement p = PlaceTocPopover(in);
  EXPECT_EQ(p.frame.left, 50);
  EXPECT_EQ(p.pointerOffset, 1);
  in.buttonH = 900;
  p = PlaceTocPopover(in);
  EXPECT_EQ(p.frame.right, 1000);
  EXPECT_EQ(p.frame.left + p.pointerOffset, 900 - 15 + 15) << "the pointer stays over the button";
}

TEST(TocPopoverTest, APressMovedMoreThanThreeUnitsChoosesNothing) {
  struct Case {
    int32_t dh, dv, chosen;
  } cases[] = {{0, 0, 7}, {3, -3, 7}, {4, 0, 0}, {0, -4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dh) + "," + std::to_string(c.dv));
    TTocPress press;
    press.Down(7, 10, 10);
    press.Track(10 + c.dh, 10 + c.dv);
    press.Track(10, 10);  // coming back does not revive it
    EXPECT_EQ(press.Up(), c.chosen);
    EXPECT_EQ(press.Up(), 0) << "one release, one choice";
  }
}

TEST(TocPopoverTest, AVerseWithoutHitsLeadsToTheNearestListedOne) {
  const std::vector<int64_t> refs{10, 20, 30};
  auto refAt = [&refs](int32_t n) { return refs[static_cast<size_t>(n - 1)]; };
  EXPECT_EQ(TocTargetPosition(0, refAt, 5), 0);
  struct Case {
    int64_t ref;
    int32_t position;
  } cases[] = {{20, 2}, {25, 2}, {5, 1}, {10, 1}, {99, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    EXPECT_EQ(TocTargetPosition(3, refAt, c.ref), c.position);
  }
}

}  // namespace

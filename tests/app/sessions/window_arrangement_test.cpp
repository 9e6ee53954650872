// The tile layout of windows on a work area.

#include "app/sessions/window_arrangement.h"

#include <gtest/gtest.h>

namespace {

const Rect kArea{0, 0, 800, 1200};  // top, left, bottom, right

TEST(TileLayout, EqualWindowsShareARowUpToOnePixelBeforeTheEdge) {
  std::vector<TTilePlace> places;
  ASSERT_TRUE(LayOutTiles({{1, 300, 200}, {1, 300, 200}, {1, 300, 200}}, kArea, places));
  ASSERT_EQ(places.size(), 3u);
  const int32_t lefts[] = {1, 401, 801};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(places[i].fWindow, static_cast<int32_t>(i));
    EXPECT_EQ(places[i].fLeft, lefts[i]);
    EXPECT_EQ(places[i].fWidth, 398);
    EXPECT_EQ(places[i].fTop, 5);
    EXPECT_EQ(places[i].fHeight, 795);
  }
  EXPECT_EQ(places[2].fLeft + places[2].fWidth, 1199);
}

TEST(TileLayout, HeavierWindowsComeFirstWithALargerShare) {
  std::vector<TTilePlace> places;
  ASSERT_TRUE(LayOutTiles({{1, 200, 200}, {2, 200, 200}}, kArea, places));
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].fWindow, 1);
  EXPECT_EQ(places[0].fWidth, 798);
  EXPECT_EQ(places[1].fLeft, 801);
  EXPECT_EQ(places[1].fLeft + places[1].fWidth, 1199);
}

TEST(TileLayout, RowsAndRefusals) {
  std::vector<TTilePlace> places;
  // Two rows: the third window does not fit beside the first two.
  ASSERT_TRUE(LayOutTiles({{1, 500, 200}, {1, 500, 200}, {1, 500, 200}}, kArea, places));
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].fTop, places[1].fTop);
  EXPECT_EQ(places[2].fTop, places[0].fTop + places[0].fHeight + 2);
  EXPECT_EQ(places[0].fHeight, (800 - 4) / 2 - 1);

  // Ten rows of 131 pixels do not fit 800: nothing is placed.
  EXPECT_FALSE(LayOutTiles(std::vector<TTileWindow>(10, {1, 700, 130}), kArea, places));
  EXPECT_TRUE(places.empty());
  // No windows: nothing to do, no refusal.
  EXPECT_TRUE(LayOutTiles({}, kArea, places));
  // A window wider than the area still gets a row of its own.
  ASSERT_TRUE(LayOutTiles({{1, 1300, 200}, {1, 200, 200}}, kArea, places));
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].fWidth, 1300);
  EXPECT_GT(places[1].fTop, places[0].fTop);
}

}  // namespace

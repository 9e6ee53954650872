// Scrolling the browser's rows: small amounts move rows and make or drop
// them, the first and last texts snap to the top, thumb drags over more
// than two texts jump, and a text's row is measured once.

#include <gtest/gtest.h>

#include <vector>

#include "windows/browser/text_browser_rows.h"

namespace {

struct Fixture {
  explicit Fixture(std::vector<int32_t> h, int32_t clip)
      : heights(std::move(h)),
        cache([this](int32_t text, int32_t) { return heights[static_cast<size_t>(text - 1)]; }),
        rows(cache, static_cast<int32_t>(heights.size()), clip) {}
  std::vector<int32_t> heights;
  TRowHeightCache cache;
  TBrowserRowList rows;
};

void ExpectStacked(const TBrowserRowList& list) {
  const auto& rows = list.Rows();
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].top, rows[i - 1].Bottom());
    EXPECT_EQ(rows[i].text, rows[i - 1].text + 1);
  }
  if (!rows.empty()) EXPECT_EQ(rows.front().text, list.fTopIndex);
}

}  // namespace

TEST(TextBrowserRows, ThumbFromZeroToSevenOverA65PixelRowScrolls45) {
  Fixture f({65, 18, 100, 80}, 200);
  f.rows.Fill();
  ASSERT_EQ(f.rows.Rows().size(), 4u);
  f.rows.DragThumb(7);
  EXPECT_EQ(f.rows.Rows().front().top, -45);
  EXPECT_EQ(f.rows.fTopOffset, 45);
  EXPECT_EQ(f.rows.ScrollValue(), 7);
  ExpectStacked(f.rows);
  f.rows.DragThumb(0);
  EXPECT_EQ(f.rows.Rows().front().top, 0);
  EXPECT_EQ(f.rows.fTopOffset, 0);
}

TEST(TextBrowserRows, DragOverMoreThanTwoTextsJumps) {
  Fixture f(std::vector<int32_t>(10, 63), 200);
  f.rows.Fill();
  f.rows.DragThumb(35);  // from text 1 to text 4
  EXPECT_EQ(f.rows.fTopIndex, 4);
  EXPECT_EQ(f.rows.fTopOffset, 0);
  EXPECT_EQ(f.rows.Rows().front().top, 0);
  ExpectStacked(f.rows);
}

TEST(TextBrowserRows, ScrollingToTheEndsSnapsTheFirstAndLastTextsToTheTop) {
  Fixture f({65, 18, 100, 80, 63, 120, 90}, 200);
  f.rows.Fill();
  for (int i = 0; i < 100; ++i) f.rows.ScrollBy(30);
  EXPECT_EQ(f.rows.fTopIndex, 7);
  EXPECT_EQ(f.rows.Rows().front().top, 0);
  EXPECT_EQ(f.rows.fTopOffset, 0);
  ExpectStacked(f.rows);

  for (int i = 0; i < 100; ++i) {
    f.rows.ScrollBy(-30);
    ExpectStacked(f.rows);
    // Rows cover the clip area's top and none lies wholly below it.
    ASSERT_FALSE(f.rows.Rows().empty());
    EXPECT_LE(f.rows.Rows().front().top, 0);
    EXPECT_LE(f.rows.Rows().back().top, 200);
  }
  EXPECT_EQ(f.rows.fTopIndex, 1);
  EXPECT_EQ(f.rows.Rows().front().top, 0);
  EXPECT_EQ(f.rows.fTopOffset, 0);
}

TEST(TextBrowserRows, PartialScrollsKeepTheTopOffsetOfTheTopText) {
  Fixture f(std::vector<int32_t>(8, 100), 300);
  f.rows.Fill();
  f.rows.ScrollBy(130);  // text 1 leaves, 30 of text 2 hidden
  EXPECT_EQ(f.rows.fTopIndex, 2);
  EXPECT_EQ(f.rows.fTopOffset, 30);
  EXPECT_EQ(f.rows.Rows().front().top, -30);
  f.rows.ScrollBy(-50);  // text 1 comes back with 80 hidden
  EXPECT_EQ(f.rows.fTopIndex, 1);
  EXPECT_EQ(f.rows.fTopOffset, 80);
  EXPECT_EQ(f.rows.Rows().front().top, -80);
  ExpectStacked(f.rows);
}

TEST(TextBrowserRows, ScrollingOverSixtyTextsMeasuresEachRowOnce) {
  std::vector<int32_t> heights;
  for (int i = 0; i < 60; ++i) heights.push_back(63 + (i * 37) % 90);
  Fixture f(heights, 400);
  f.rows.Fill();
  for (int32_t v = 1; v <= 590; ++v) f.rows.DragThumb(v);
  EXPECT_EQ(f.rows.ScrollValue(), 590);
  for (int32_t v = 589; v >= 0; --v) f.rows.DragThumb(v);
  EXPECT_EQ(f.rows.fTopIndex, 1);
  EXPECT_EQ(f.cache.Measurements(), 60);
}

// Bars and markers of the hits in a text pane, as numbers.

#include "panes/panetext/hit_bars.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>

namespace {

TEST(HitBarLevels, OverlappingBarsStackAndSeventeenShareTheTopLevel) {
  THitBarLevels levels;
  // Seventeen hits over the same words.
  for (int32_t n = 1; n <= 16; ++n) EXPECT_EQ(levels.Take(3, 9), n);
  EXPECT_EQ(levels.Take(3, 9), 16);
  // A bar after all of them ended goes back to the bottom.
  EXPECT_EQ(levels.Take(12, 12), 1);

  THitBarLevels pairs;
  EXPECT_EQ(pairs.Take(1, 2), 1);
  EXPECT_EQ(pairs.Take(2, 4), 2) << "overlaps the first";
  EXPECT_EQ(pairs.Take(5, 5), 1) << "both ended: the bottom level again";
  EXPECT_EQ(pairs.Take(5, 6), 2);
}

TEST(HitBarGeometry, ThicknessRaiseAndMarkerBoxesFollowTheFontHeight) {
  struct Case {
    double height;
    int32_t level;
    bool rtl;
    int32_t thickness, raise;
  };
  const Case cases[] = {
      {12, 1, false, 2, 2},   // round(12 * 0.19) = 2, round(0.81 * 0.2 * 12) = 2
      {12, 3, false, 2, 8},   // two levels up: 2 * (2 + 1) more
      {12, 1, true, 1, 2},    // right to left: round(1.2) = 1, round(0.9 * 2.4) = 2
      {2, 1, false, 1, 0},    // never thinner than 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const TBarGeometry g = BarGeometry(c.height, c.level, c.rtl);
    EXPECT_EQ(g.thickness, c.thickness);
    EXPECT_EQ(g.raise, c.raise);
  }
  EXPECT_EQ(MarkerBox(12, 16, 'A').width, 3);
  EXPECT_EQ(MarkerBox(12, 16, 'B').width, 6);
  EXPECT_EQ(MarkerBox(12, 16, 'A').stroke, 1) << "a third of the 3-pixel box, not a quarter of the line";
  EXPECT_EQ(MarkerBox(12, 16, 'B').stroke, 2);
  EXPECT_EQ(MarkerBox(12, 2, 'B').stroke, 1);
}

// A bracket's upright must stay narrower than its box, or the bracket reads
// as a block; a block's three strokes fit in its own box. Font sizes from
// small to large, line heights about a quarter above the ascent.
TEST(HitBarGeometry, MarkerStrokesStayInsideTheirBoxAtEveryFontSize) {
  const std::pair<double, int32_t> sizes[] = {{9, 12}, {12, 16}, {16, 20}, {24, 30}, {40, 50}, {72, 90}};
  for (const auto& [ascent, line] : sizes) {
    SCOPED_TRACE(ascent);
    for (char marker : {'A', 'C', '['}) {
      const TMarkerBox box = MarkerBox(ascent, line, marker);
      EXPECT_GE(box.stroke, 1);
      if (box.width >= 2) EXPECT_LT(box.stroke, box.width);
      // The arms (0.15 of the line) reach past the upright.
      if (line >= 20) EXPECT_GT(std::round(0.15 * line), box.stroke);
    }
    const TMarkerBox block = MarkerBox(ascent, line, 'B');
    EXPECT_GE(block.stroke, 1);
    if (block.width >= 3) EXPECT_LE(3 * block.stroke, block.width);
  }
  // Large fonts keep a visible stroke: a third of a 18-pixel box.
  EXPECT_EQ(MarkerBox(72, 90, 'C').stroke, 6);
}

// The verses a run-in hit may come from: only those the pane shows right
// before the unit, in turn.
TEST(HitBarGeometry, HitsRunInOnlyFromTheVersesShownJustBefore) {
  struct Case {
    int32_t verse, previous, beforePrevious, want;
  };
  const Case cases[] = {
      {10, 9, 8, 2},          // two consecutive verses before
      {10, 9, 5, 1},          // a gap two units back
      {10, 7, 6, 0},          // the verse before is not shown
      {10, 11, 10, 0},        // shown in another order
      {10, INT32_MIN, INT32_MIN, 0},  // the first unit
      {10, 9, INT32_MIN, 1},  // the second unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous);
    EXPECT_EQ(ConsecutiveVersesBefore(c.verse, c.previous, c.beforePrevious), c.want);
  }
}

TEST(HitBarGeometry, AHitRunningOnFromAnEarlierVerseCoversTheFirstWordsOfTheNext) {
  // The hit starts at the second-last word of verse 3 and spans four words:
  // two fall into verse 4, drawn from its first character.
  EXPECT_EQ(RunInWords(1, 4, 2), 2);
  EXPECT_EQ(RunInWords(1, 2, 2), 0) << "ends with verse 3";
  EXPECT_EQ(RunInWords(2, 1, 3), 0);
}

}  // namespace

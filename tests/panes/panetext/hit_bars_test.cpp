// Bars and markers of the hits in a text pane, as numbers.

#include "panes/panetext/hit_bars.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(MarkerBox(12, 16, 'A').stroke, 4);
  EXPECT_EQ(MarkerBox(12, 16, 'B').stroke, 2);
  EXPECT_EQ(MarkerBox(12, 2, 'B').stroke, 1);
}

TEST(HitBarGeometry, AHitRunningOnFromAnEarlierVerseCoversTheFirstWordsOfTheNext) {
  // The hit starts at the second-last word of verse 3 and spans four words:
  // two fall into verse 4, drawn from its first character.
  EXPECT_EQ(RunInWords(1, 4, 2), 2);
  EXPECT_EQ(RunInWords(1, 2, 2), 0) << "ends with verse 3";
  EXPECT_EQ(RunInWords(2, 1, 3), 0);
}

}  // namespace

// The arithmetic of picture windows: base scales, hand-scroll limits,
// aspect fitting and window names made from tool captions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "windows/picture/picture_geometry.h"

TEST(PictureGeometry, BaseScaleBringsTheLargerSideNearFiftyPixelsButNotBelowHalf) {
  const float q = kZoomStep;
  struct Case {
    int32_t side;
    float want;
  };
  const Case cases[] = {{20, q * q * q * q * q}, {50, 1.0f}, {101, 0.5f},
                        {6000, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    EXPECT_NEAR(BaseScaleForPicture(c.side), c.want, 1e-4);
  }
  EXPECT_NEAR(BaseScaleForPicture(20), 2.378, 1e-3);
}

TEST(PictureGeometry, HandScrollIsCutAtZeroAndAtTheEndOfTheRange) {
  struct Case {
    int32_t offset, d, maximum, want;
  };
  const Case cases[] = {
      {0, 10, 5, 0},      // dragging right at the left edge: stays at 0
      {8, 10, 5, 8},      // stops exactly at 0
      {40, -100, 5, -40}, // stops at 16 x 5 = 80
      {80, -1, 5, 0},     // already at the end
      {40, 5, 5, 5},      // inside: whole move
      {0, -5, 0, 0},      // no range at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.d << " " << c.maximum);
    const int32_t cut = CutHandScrollDelta(c.offset, c.d, c.maximum);
    EXPECT_EQ(cut, c.want);
    EXPECT_GE(c.offset - cut, 0);
    EXPECT_LE(c.offset - cut, 16 * c.maximum);
  }
  EXPECT_EQ(ClampOffsetToBar(-3, 4), 0);
  EXPECT_EQ(ClampOffsetToBar(999, 4), 64);
}

TEST(PictureGeometry, AspectFitGrowsAboutTheCentre) {
  Rect wide{0, 0, 100, 200};  // 2:1
  Rect r{40, 40, 60, 60};     // 20 x 20
  FitRectToAspect(wide, r);
  EXPECT_EQ(r.right - r.left, 40);
  EXPECT_EQ(r.bottom - r.top, 20);
  EXPECT_EQ((r.left + r.right) / 2, 50);
  Rect tall{0, 0, 200, 100};
  Rect s{0, 0, 10, 40};
  FitRectToAspect(tall, s);
  EXPECT_EQ(s.bottom - s.top, 80);
  EXPECT_EQ(s.right - s.left, 40);
}

TEST(PictureGeometry, PinchKeepsThePointUnderTheFingers) {
  const int32_t offset = 120, p = 200;
  const float before = 2.0f, after = 3.0f;
  const double contentPoint = (offset + p) / double(before);
  const int32_t moved = PinchOffset(offset, p, after, before);
  EXPECT_NEAR((moved + p) / double(after), contentPoint, 0.5 / after);
}

TEST(PictureGeometry, WindowNamesFromToolCaptions) {
  const std::string ellipsis(1, static_cast<char>(201));
  struct Case {
    const char* caption;
    const char* title;
    std::string want;
  };
  const Case cases[] = {
      {"Fig. 3. The temple", "", "The temple"},
      {"FIGURE 12 Jerusalem", "", "Jerusalem"},
      {"Fig trees", "", "Fig trees"},
      {"Plate 4: Ur", "", "Ur"},
      {"Plate 12", "", "Plate 12"},  // the label rule would leave nothing
      {"Map", "The Kings of Judah", "Kings of J" + ellipsis + ": Map"},
      {"Map", "Exodus (route)", "Exodus: Map"},
      {"A caption that is a good deal longer than the limit", "",
       "A caption that is a good deal" + ellipsis},
      {"Abcdefghijklmnopqrstuvwxyzabcdefghij", "", "Abcdefghijklmnopqrstuvwxyzabcde" + ellipsis},
      {"  Tabbed\tcaption  ", "", "Tabbed caption"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(PictureNameFromCaption(c.caption, c.title), c.want);
  }
}

#include "foundation/rect_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RectRecordTest, SidesRoundHalfAwayFromZero) {
  struct Case {
    float value;
    int32_t want;
  };
  const Case cases[] = {{2.5f, 3},  {-2.5f, -3}, {0.49f, 0}, {-0.5f, -1}, {0.0f, 0},
                        {1.4f, 1},  {-1.4f, -1}, {0.5f, 1},  {1e10f, INT32_MAX}, {-1e10f, INT32_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BWRect r{c.value, c.value, c.value, c.value};
    EXPECT_EQ(BWRectLeft(r), c.want);
    EXPECT_EQ(BWRectRight(r), c.want);
    EXPECT_EQ(BWRectTop(r), c.want);
    EXPECT_EQ(BWRectBottom(r), c.want);
  }
  BWRect nan{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
  EXPECT_EQ(BWRectLeft(nan), 0);
}

TEST(RectRecordTest, WidthAndHeightSubtractBeforeRounding) {
  BWRect r{0.5f, 1.4f, 0.5f, 1.4f};  // left, right, top, bottom
  EXPECT_EQ(BWRectLeft(r), 1);
  EXPECT_EQ(BWRectRight(r), 1);
  EXPECT_EQ(BWRectWidth(r), 1);
  EXPECT_EQ(BWRectHeight(r), 1);
  BWRect negative{10.0f, 9.5f, 3.0f, 2.5f};
  EXPECT_EQ(BWRectWidth(negative), -1);
  EXPECT_EQ(BWRectHeight(negative), -1);
}

TEST(RectRecordTest, CornersAndCentreAreUnrounded) {
  BWRect r{1.25f, 4.75f, 2.5f, 8.5f};
  PointF p;
  BWRectTopLeft(r, p);
  EXPECT_FLOAT_EQ(p.h, 1.25f);
  EXPECT_FLOAT_EQ(p.v, 2.5f);
  BWRectBottomRight(r, p);
  EXPECT_FLOAT_EQ(p.h, 4.75f);
  EXPECT_FLOAT_EQ(p.v, 8.5f);
  BWRectCenter(r, p);
  EXPECT_FLOAT_EQ(p.h, 3.0f);
  EXPECT_FLOAT_EQ(p.v, 5.5f);
}

TEST(RectRecordTest, PointInRectIncludesAllFourEdges) {
  BWRect r{0, 10, 0, 20};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    PointF p;
    bool in;
  };
  const Case cases[] = {{{10, 20}, true}, {{0, 0}, true},    {{5, 5}, true},     {{10.01f, 5}, false},
                        {{5, -0.1f}, false}, {{nan, 5}, false}, {{5, nan}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.h << "," << c.p.v);
    EXPECT_EQ(PtInBWRect(c.p, r), c.in);
  }
}

TEST(RectRecordTest, EqualityOfTheThreeRecords) {
  BWRect a{1.0f, 5.0f, 2.0f, 6.0f};
  BWRect b{1.3f, 5.0f, 2.0f, 6.0f};
  BWRect c{1.6f, 5.0f, 2.0f, 6.0f};
  EXPECT_TRUE(EqualBWRect(a, b));
  EXPECT_TRUE(SameBWRect(a, b));
  EXPECT_FALSE(EqualBWRect(a, c));
  EXPECT_FALSE(EqualBWRect(a, BWRect{1.0f, 5.0f, 2.0f, 6.6f}));

  EXPECT_TRUE(EqualRect(Rect{1, 2, 3, 4}, Rect{1, 2, 3, 4}));
  EXPECT_FALSE(EqualRect(Rect{1, 2, 3, 4}, Rect{1, 2, 3, 5}));
  EXPECT_TRUE(EqualPoint(Point{1, 2}, Point{1, 2}));
  EXPECT_FALSE(EqualPoint(Point{1, 2}, Point{2, 1}));
}

}  // namespace

#include "platform/drawing/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GeometryTest, RoundingIsHalfAwayFromZero) {
  struct Case { float h, v; int16_t wantH, wantV; };
  const Case cases[] = {{2.5f, -2.5f, 3, -3}, {0.49f, -0.5f, 0, -1}, {-0.5f, 0.5f, -1, 1},
                        {70000.0f, 0.0f, int16_t(70000 & 0xFFFF), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    Point p = PointFToPoint(PointF{c.h, c.v});
    EXPECT_EQ(p.h, c.wantH);
    EXPECT_EQ(p.v, c.wantV);
  }
  EXPECT_TRUE(EqualPointF(PointF{1.4f, 2.6f}, PointF{0.6f, 3.4f}));
  EXPECT_FALSE(EqualPointF(PointF{1.5f, 2.0f}, PointF{1.4f, 2.0f}));
}

TEST(GeometryTest, RectFToRectRoundsAndClamps) {
  BWRect r;
  SetRectF(r, -50000.0f, 1.5f, 40000.2f, -2.5f);
  Rect out;
  RectFToRect(r, out);
  EXPECT_EQ(out.left, -32767);
  EXPECT_EQ(out.right, 32766);
  EXPECT_EQ(out.top, 2);
  EXPECT_EQ(out.bottom, -3);
}

TEST(GeometryTest, SectRectFTouchingEdgesOverlapButSectRectDoesNot) {
  BWRect a, b, r;
  SetRectF(a, 0, 0, 10, 10);
  SetRectF(b, 10, 0, 20, 10);
  EXPECT_TRUE(SectRectF(a, b, r));
  EXPECT_FLOAT_EQ(r.left, 10);
  EXPECT_FLOAT_EQ(r.right, 10);

  Rect ia = MakeRect(0, 0, 10, 10), ib = MakeRect(10, 0, 20, 10), ir = MakeRect(1, 2, 3, 4);
  EXPECT_FALSE(SectRect(ia, ib, ir));
  EXPECT_TRUE(EqualRect(ir, Rect{}));

  Rect ic = MakeRect(5, 5, 15, 15);
  EXPECT_TRUE(SectRect(ia, ic, ir));
  EXPECT_TRUE(EqualRect(ir, MakeRect(5, 5, 10, 10)));

  SetRectF(b, 11, 0, 20, 10);
  r.left = 99;
  EXPECT_FALSE(SectRectF(a, b, r));
  EXPECT_FLOAT_EQ(r.left, 0);
  SetRectF(b, NAN, 0, 20, 10);
  EXPECT_FALSE(SectRectF(a, b, r));
}

TEST(GeometryTest, PtInRectExcludesRightAndBottomEdges) {
  Rect r = MakeRect(10, 20, 30, 40);
  struct Case { int16_t h, v; bool in; };
  const Case cases[] = {{10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false},
                        {9, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    EXPECT_EQ(PtInRect(r, Pt(c.h, c.v)), c.in);
  }
}

TEST(GeometryTest, UnionAndEmptiness) {
  Rect r;
  UnionRect(MakeRect(0, 0, 0, 0), MakeRect(5, 5, 10, 10), r);
  EXPECT_TRUE(EqualRect(r, MakeRect(5, 5, 10, 10)));
  UnionRect(MakeRect(0, 0, 0, 5), MakeRect(3, 3, 3, 3), r);
  EXPECT_TRUE(EqualRect(r, Rect{}));
  UnionRect(MakeRect(0, 0, 4, 4), MakeRect(2, 2, 10, 8), r);
  EXPECT_TRUE(EqualRect(r, MakeRect(0, 0, 10, 8)));

  BWRect f, g, u;
  SetRectF(f, 0.4f, 10.6f, 0, 5);
  SetRectF(g, 3.2f, 4.7f, 8.6f, 20.2f);
  UnionRectF(f, g, u);
  EXPECT_FLOAT_EQ(u.left, 0);
  EXPECT_FLOAT_EQ(u.top, 5);
  EXPECT_FLOAT_EQ(u.right, 9);
  EXPECT_FLOAT_EQ(u.bottom, 20);

  SetRectF(f, 10.05f, 0, 10.45f, 5);  // 0.4 wide, both sides round to 10
  EXPECT_TRUE(EmptyRectF(f));
  EXPECT_TRUE(EmptyRect(MakeRect(5, 0, 5, 10)));
}

TEST(GeometryTest, InsetOffsetAndConversions) {
  Rect r = MakeRect(10, 10, 20, 20);
  InsetRect(r, -2, -3);
  EXPECT_TRUE(EqualRect(r, MakeRect(8, 7, 22, 23)));
  OffsetRect(r, 5, -7);
  EXPECT_TRUE(EqualRect(r, MakeRect(13, 0, 27, 16)));

  Point a = Pt(32767, 1);
  AddPt(a, Pt(1, 1));
  EXPECT_EQ(a.h, -32768);
  EXPECT_EQ(a.v, 2);

  Rect p2;
  Pt2Rect(p2, Pt(10, 2), Pt(3, 8));
  EXPECT_TRUE(EqualRect(p2, MakeRect(3, 2, 10, 8)));

  TRect t{0, 0, 70000, 5};
  Rect back;
  WinRectToRect(t, back);
  EXPECT_EQ(back.right, int16_t(70000 & 0xFFFF));

  BWRect bw;
  RectToRectF(MakeRect(1, 2, 3, 4), bw);
  TD2DRect d;
  BWRectToD2DRect(bw, d);
  EXPECT_FLOAT_EQ(d.left, 1);
  EXPECT_FLOAT_EQ(d.top, 2);
  EXPECT_FLOAT_EQ(d.right, 3);
  EXPECT_FLOAT_EQ(d.bottom, 4);
}

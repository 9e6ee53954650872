#include "platform/drawing/path.h"

#include <gtest/gtest.h>

#include "platform/drawing/view_units.h"

TEST(PathTest, FiguresBoundsAndCombination) {
  TPath path;
  path.MoveTo(10, 10);
  path.LineTo(20, 10);
  path.LineTo(20, 20);
  EXPECT_EQ(path.FigureCount(), 1);
  path.MoveTo(20, 20);  // the current point: no new figure
  EXPECT_EQ(path.FigureCount(), 1);
  BWRect b;
  path.GetBounds(b);
  EXPECT_FLOAT_EQ(b.left, 10);
  EXPECT_FLOAT_EQ(b.bottom, 20);
  path.LineTo(10, 30);  // after reading, earlier figures stay
  path.GetBounds(b);
  EXPECT_FLOAT_EQ(b.top, 10);
  EXPECT_FLOAT_EQ(b.bottom, 30);

  TPath a, cut;
  a.SetToRect(BWRect{0, 100, 0, 100});
  cut.SetToRect(BWRect{50, 150, 0, 100});
  a.SubtractPath(&cut);
  EXPECT_TRUE(a.ContainsPoint(PointF{25, 50}));
  EXPECT_FALSE(a.ContainsPoint(PointF{75, 50}));
  TPath empty;
  EXPECT_FALSE(empty.ContainsPoint(PointF{1, 1}));
  empty.SubtractPath(&cut);
  EXPECT_FALSE(empty.HasGeometry());
  empty.AddPath(&cut);
  EXPECT_TRUE(empty.ContainsPoint(PointF{75, 50}));

  TPath pill;
  pill.AddRoundRect(MakeRect(0, 0, 20, 10), 12, kCornerAll, true, false);  // radius 5
  EXPECT_FALSE(pill.ContainsPoint(PointF{0.5f, 0.5f}));
  EXPECT_TRUE(pill.ContainsPoint(PointF{5, 5}));
  TPath top;
  top.AddRoundRect(MakeRect(0, 0, 40, 40), 20, kCornerTopLeft | kCornerTopRight, true, false);
  EXPECT_FALSE(top.ContainsPoint(PointF{1, 1}));
  EXPECT_TRUE(top.ContainsPoint(PointF{1, 39}));

  TPath arc;
  arc.AddArc(MakeRect(0, 0, 100, 100), true, 0, 359);
  EXPECT_TRUE(arc.ContainsPoint(PointF{20, 50}));
  arc.Offset(100, 0);
  EXPECT_TRUE(arc.ContainsPoint(PointF{120, 50}));

  TPath region;
  region.EnableRegion();
  region.AddRect(BWRect{0, 10, 0, 10});
  EXPECT_TRUE(region.RegionContains(5, 5));
  EXPECT_FALSE(region.RegionContains(15, 5));
}

TEST(PathTest, PrintPathPoints) {
  TPrintPath p;
  p.CloseFigure();
  EXPECT_TRUE(p.fTypes.empty());
  p.ResetTo(0.5f, 1.5f);  // halves to even
  EXPECT_EQ(p.fPoints[0].x, 0);
  EXPECT_EQ(p.fPoints[0].y, 2);
  p.LineTo(10, 2);
  p.AddRect(BWRect{20, 30, 20, 30});
  ASSERT_EQ(p.fPoints.size(), 7u);
  EXPECT_EQ(p.fTypes[1], TPrintPath::kPointLineTo | TPrintPath::kPointCloseFigure);
  EXPECT_EQ(p.fTypes[2], TPrintPath::kPointMoveTo);
  BWRect b;
  p.GetBounds(b);
  EXPECT_FLOAT_EQ(b.right, 30);
  EXPECT_FLOAT_EQ(b.top, 2);
  EXPECT_FALSE(p.ContainsPoint(PointF{25, 25}));
  p.Offset(1.4f, -1);
  EXPECT_EQ(p.fPoints[2].x, 21);
}

TEST(PathTest, RegionsInDevicePixels) {
  int32_t saved = gLastScaleFactor;
  gLastScaleFactor = 192;
  TPath path;
  path.EnableRegion();
  path.AddRoundRect(MakeRect(0, 0, 50, 50), 20, kCornerAll, true, false);
  EXPECT_TRUE(path.RegionContains(50, 50));   // pixels: the shape is 100 wide
  EXPECT_TRUE(path.RegionContains(95, 50));
  EXPECT_FALSE(path.RegionContains(1, 1));    // rounded corner
  path.AddRoundRect(MakeRect(10, 10, 40, 40), 4, kCornerAll, true, true);  // cut out
  EXPECT_FALSE(path.RegionContains(50, 50));
  EXPECT_TRUE(path.RegionContains(10, 50));
  gLastScaleFactor = saved;

  TPath lines;
  lines.EnableRegion();
  lines.MoveTo(0, 0);
  lines.LineTo(10, 0);
  lines.LineTo(10, 10);
  lines.LineTo(0, 10);
  EXPECT_TRUE(lines.HasRegion());
  EXPECT_TRUE(lines.RegionContains(5, 5));
}

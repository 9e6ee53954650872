#include "platform/drawing/print_render.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PrintTransform, PointsBecomePrinterDots) {
  // 600 dots per inch at zoom 1: 72 points are 600 dots.
  TWorldTransform base = ScaleTransform(600.0f / 72.0f);
  float x = 0, y = 0;
  ApplyTransform(base, 72, 36, x, y);
  EXPECT_NEAR(x, 600, 1e-3);
  EXPECT_NEAR(y, 300, 1e-3);
}

TEST(PrintTransform, RotationTurnsAroundTheScaledCentre) {
  const float s = 2;
  TWorldTransform base = ScaleTransform(s);
  // A quarter turn around (10,10): (20,10) goes to (10,20), then scaled.
  TWorldTransform turned = RotateAfter(base, PointF{10 * s, 10 * s}, 90);
  struct Case {
    float x, y, wantX, wantY;
  };
  const Case cases[] = {{20, 10, 20, 40}, {10, 10, 20, 20}, {10, 0, 40, 20}};
  for (const Case& c : cases) {
    float x = 0, y = 0;
    ApplyTransform(turned, c.x, c.y, x, y);
    EXPECT_NEAR(x, c.wantX, 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(y, c.wantY, 1e-3) << c.x << "," << c.y;
  }
}

TEST(PrintTransform, CombiningAppliesFirstThenSecond) {
  TWorldTransform move;
  move.dx = 5;
  TWorldTransform both = CombineTransforms(move, ScaleTransform(3));
  float x = 0, y = 0;
  ApplyTransform(both, 1, 1, x, y);
  EXPECT_FLOAT_EQ(x, 18);
  EXPECT_FLOAT_EQ(y, 3);
}

TEST(PrintRender, WithoutAPrinterItDrawsNothingAndMeasuresInPoints) {
  TPrintRender render;
  EXPECT_EQ(render.GetScaleFactor(), 72);
  EXPECT_EQ(render.GetRenderTarget(), nullptr);
  EXPECT_FALSE(render.NewPage());
  EXPECT_FALSE(render.EndDocument());
  render.BeginDrawing();
  render.DoPaintArc(MakeRect(0, 0, 10, 10), 0, 90);
  render.EndDrawing();
  EXPECT_FALSE(render.HasDC());
}

}  // namespace

#include "highlights/pen/pen_overlay_control.h"

#include <gtest/gtest.h>

namespace {

TEST(PenOverlayControl, OwnerDrawnAndClickThrough) {
  TPenHiliteOverlayControl control(nullptr, kPenOverlayItem);
  std::u16string title;
  uint32_t exStyle = 0, style = 0;
  std::string className;
  control.GetCreateParams(title, exStyle, style, className);
  EXPECT_EQ(className, "QuorvaOwnerControl");
  EXPECT_EQ(style, 0x40020000u);
  EXPECT_EQ(exStyle & 0x20u, 0x20u);
  EXPECT_FALSE(control.AcceptsClicks());

  // Without a window there is nothing to draw on, and that is not an error.
  control.AddStrokePoint({1, 1}, false);
  control.AddStrokePoint({5, 1}, false);
  bool drawn = false;
  control.Draw(drawn);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(control.fStrokes.GetStroke(1)->fPoints.GetPointCount(), 3);
}

}  // namespace

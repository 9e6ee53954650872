#include "platform/drawing/view_units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/windows/native_window.h"

TEST(ViewUnitsTest, NumberConversionsRoundAndLeave96Alone) {
  struct Case { int32_t n, s, toDevice, toView; };
  const Case cases[] = {{10, 144, 15, 7}, {15, 144, 23, 10}, {10, 192, 20, 5}, {7, 96, 7, 7},
                        {-10, 144, -15, -7}, {1, 144, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "@" << c.s);
    EXPECT_EQ(ViewToDevice(c.n, c.s), c.toDevice);
    EXPECT_EQ(DeviceToView(c.n, c.s), c.toView);
  }
  EXPECT_FLOAT_EQ(ViewToDeviceF(144, 10.5f), 15.75f);
  EXPECT_FLOAT_EQ(DeviceToViewF(192, 3.0f), 1.5f);
}

TEST(ViewUnitsTest, RectanglesAndPoints) {
  Rect out;
  ViewRectToDeviceClamped(MakeRect(-30000, 10, 30000, 20), 192, out);
  EXPECT_EQ(out.right, 32766);
  EXPECT_EQ(out.left, -32767);
  EXPECT_EQ(out.top, 20);
  EXPECT_EQ(out.bottom, 40);

  DeviceRectToView(MakeRect(0, 0, 300, 150), 144, out);
  EXPECT_TRUE(EqualRect(out, MakeRect(0, 0, 200, 100)));

  Point p = ViewPointToDevice(144, Pt(10, 20));
  EXPECT_EQ(p.h, 15);
  EXPECT_EQ(p.v, 30);
  p = DevicePointToView(192, Pt(10, 21));
  EXPECT_EQ(p.h, 5);
  EXPECT_EQ(p.v, 11);

  TRect big;
  ViewRectToDevice32(TRect{0, 0, 40000, 100}, 192, big);
  EXPECT_EQ(big.Right, 80000);
  int32_t x, y;
  DevicePointToView32(TPoint{300, 151}, 144, x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 101);
}

TEST(ViewUnitsTest, WithoutWindowsEverythingIs96) {
  EXPECT_EQ(GetDpiForWindow(nullptr), 96);
  Point p = Pt(5, 6);
  ScreenToViewPoint(nullptr, 144, p);
  EXPECT_EQ(p.h, 5);
  EXPECT_FLOAT_EQ(GestureRotationAngle(0), float(-2 * M_PI));
  EXPECT_NEAR(GestureRotationAngle(65535), 2 * M_PI, 1e-5);
  EXPECT_EQ(GestureArgumentLow(0x1234567890ull), 0x34567890u);
}

namespace {

// A desktop with one 1920 x 1080 pixel monitor at 144 dots per inch whose
// work area leaves 40 pixels for a task bar.
class OneMonitor : public TNativeWindowSystem {
 public:
  TNativeWindow* CreateWindow(const TNativeWindowSpec&) override { return nullptr; }
  TNativeWindow* ActiveWindow() const override { return nullptr; }
  TNativeWindow* FocusWindow() const override { return nullptr; }
  TNativeWindow* WindowFromPoint(TNativePoint) const override { return nullptr; }
  TNativeWindow* ChildWindowFromPoint(TNativeWindow*, TNativePoint) const override { return nullptr; }
  TNativeWindow* WindowBelow(TNativeWindow*) const override { return nullptr; }
  TNativeWindow* TopWindow() const override { return nullptr; }
  TNativePoint CursorPos() const override { return {}; }
  TNativeRect MonitorRect(const TNativeRect&, bool workArea) const override {
    return TNativeRect{0, 0, 1920, workArea ? 1040 : 1080};
  }
  int32_t MonitorDpi(const TNativeRect&) const override { return 144; }
  bool IsMainThread() const override { return true; }
};

}  // namespace

TEST(ViewUnitsTest, MonitorAreasInViewUnits) {
  OneMonitor monitor;
  TNativeWindowSystem* previous = NativeWindowSystem();
  SetNativeWindowSystem(&monitor);
  Rect r;
  GetScreenWorkArea(nullptr, r);
  EXPECT_TRUE(EqualRect(r, MakeRect(0, 0, 1280, 693)));
  GetMonitorArea(nullptr, false, r);
  EXPECT_EQ(r.bottom, 720);

  std::vector<Rect> rects;
  GetMonitorRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].bottom, 693);
  gZoomedToFullScreen = true;
  GetMonitorRects(rects);
  EXPECT_EQ(rects[0].bottom, 720);
  gZoomedToFullScreen = false;

  int32_t dpi = 0;
  GetScreenLogPixels(dpi);
  EXPECT_EQ(dpi, 144);
  SetNativeWindowSystem(previous);
}

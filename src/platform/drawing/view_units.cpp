#include "platform/drawing/view_units.h"

#include <cmath>
#include <numbers>

#include "foundation/rgb_color.h"
#include "platform/windows/native_window.h"

int32_t gLastScaleFactor = kViewUnitsPerInch;
bool gZoomedToFullScreen = false;

int32_t ViewToDevice(int32_t n, int32_t s) {
  if (s == kViewUnitsPerInch) return n;
  return MulDiv(n, s, kViewUnitsPerInch);
}

int32_t DeviceToView(int32_t n, int32_t s) {
  if (s == kViewUnitsPerInch || s <= 0) return n;
  return MulDiv(n, kViewUnitsPerInch, s);
}

float ViewToDeviceF(int32_t s, float x) { return x * float(s) / float(kViewUnitsPerInch); }

float DeviceToViewF(int32_t s, float x) {
  if (s <= 0) return x;
  return x * float(kViewUnitsPerInch) / float(s);
}

Point ViewPointToDevice(int32_t s, const Point& p) {
  Point out;
  out.h = int16_t(ViewToDevice(p.h, s));
  out.v = int16_t(ViewToDevice(p.v, s));
  return out;
}

Point DevicePointToView(int32_t s, const Point& p) {
  Point out;
  out.h = int16_t(DeviceToView(p.h, s));
  out.v = int16_t(DeviceToView(p.v, s));
  return out;
}

void DevicePointToView32(const TPoint& p, int32_t s, int32_t& x, int32_t& y) {
  x = DeviceToView(p.x, s);
  y = DeviceToView(p.y, s);
}

static int16_t ClampDevice16(int32_t v) {
  if (v >= 32768) return 32766;
  if (v < -32768) return -32767;
  return int16_t(v);
}

void ViewRectToDeviceClamped(const Rect& r, int32_t s, Rect& out) {
  Rect o;
  o.top = ClampDevice16(ViewToDevice(r.top, s));
  o.left = ClampDevice16(ViewToDevice(r.left, s));
  o.bottom = ClampDevice16(ViewToDevice(r.bottom, s));
  o.right = ClampDevice16(ViewToDevice(r.right, s));
  out = o;
}

void DeviceRectToView(const Rect& r, int32_t s, Rect& out) {
  Rect o;
  o.top = int16_t(DeviceToView(r.top, s));
  o.left = int16_t(DeviceToView(r.left, s));
  o.bottom = int16_t(DeviceToView(r.bottom, s));
  o.right = int16_t(DeviceToView(r.right, s));
  out = o;
}

void ViewRectToDevice32(const TRect& r, int32_t s, TRect& out) {
  out = TRect{ViewToDevice(r.Left, s), ViewToDevice(r.Top, s), ViewToDevice(r.Right, s),
              ViewToDevice(r.Bottom, s)};
}

void DeviceRectToView32(const TRect& r, int32_t s, TRect& out) {
  out = TRect{DeviceToView(r.Left, s), DeviceToView(r.Top, s), DeviceToView(r.Right, s),
              DeviceToView(r.Bottom, s)};
}

void ScreenToViewPoint(const TNativeWindow* window, int32_t s, Point& p) {
  if (window == nullptr || !IsNativeWindow(window)) return;
  TNativePoint device{ViewToDevice(p.h, s), ViewToDevice(p.v, s)};
  TNativePoint client = window->ScreenToClient(device);
  p.h = int16_t(DeviceToView(client.x, s));
  p.v = int16_t(DeviceToView(client.y, s));
}

void ViewToScreenPoint(const TNativeWindow* window, int32_t s, Point& p) {
  if (window == nullptr || !IsNativeWindow(window)) return;
  TNativePoint device{ViewToDevice(p.h, s), ViewToDevice(p.v, s)};
  TNativePoint screen = window->ClientToScreen(device);
  p.h = int16_t(DeviceToView(screen.x, s));
  p.v = int16_t(DeviceToView(screen.y, s));
}

int32_t GetDpiForWindow(const TNativeWindow* window) {
  if (window == nullptr || !IsNativeWindow(window)) return kViewUnitsPerInch;
  int32_t dpi = window->GetDpi();
  return dpi > 0 ? dpi : kViewUnitsPerInch;
}

void GetScreenLogPixels(int32_t& dpi) {
  TNativeWindowSystem* system = NativeWindowSystem();
  dpi = system != nullptr ? system->MonitorDpi(TNativeRect{}) : kViewUnitsPerInch;
  if (dpi < 48) dpi = 90;
}

void GetMonitorArea(const TNativeWindow* window, bool workArea, Rect& r) {
  r = Rect{};
  TNativeWindowSystem* system = NativeWindowSystem();
  if (system == nullptr) return;
  TNativeRect near{};
  int32_t s = kViewUnitsPerInch;
  if (window != nullptr && IsNativeWindow(window)) {
    near = window->GetFrameRect();
    s = GetDpiForWindow(window);
  } else {
    s = system->MonitorDpi(near);
  }
  TNativeRect m = system->MonitorRect(near, workArea);
  TRect view;
  DeviceRectToView32(TRect{m.Left, m.Top, m.Right, m.Bottom}, s, view);
  WinRectToRect(view, r);
}

void GetScreenWorkArea(const TNativeWindow* window, Rect& r) { GetMonitorArea(window, true, r); }

void GetMonitorRects(std::vector<Rect>& rects) {
  rects.clear();
  TNativeWindowSystem* system = NativeWindowSystem();
  if (system == nullptr) return;
  // The toolkit answers for the monitor nearest a rectangle; without a list of
  // monitors the primary one stands for all.
  TNativeRect near{};
  TNativeRect m = system->MonitorRect(near, !gZoomedToFullScreen);
  int32_t s = system->MonitorDpi(near);
  TRect view;
  DeviceRectToView32(TRect{m.Left, m.Top, m.Right, m.Bottom}, s, view);
  Rect r;
  WinRectToRect(view, r);
  rects.push_back(r);
}

float GestureRotationAngle(uint64_t arg) {
  double pi = std::numbers::pi;
  return float(double(arg) / 65535.0 * 4.0 * pi - 2.0 * pi);
}

uint32_t GestureArgumentLow(uint64_t arg) { return uint32_t(arg & 0xFFFFFFFFu); }

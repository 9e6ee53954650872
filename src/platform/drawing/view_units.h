#pragma once
// View units (1/96 inch) against device pixels. A scale factor is the DPI of a
// window's monitor; 96 leaves every value unchanged.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "platform/drawing/geometry.h"

class TNativeWindow;

constexpr int32_t kViewUnitsPerInch = 96;

// The factor computed last by a render or window; conversions without a window
// read it.
extern int32_t gLastScaleFactor;
// Set while a pane is zoomed to the full screen: monitor rectangles are then
// whole monitors instead of work areas.
extern bool gZoomedToFullScreen;

int32_t ViewToDevice(int32_t n, int32_t s);
int32_t DeviceToView(int32_t n, int32_t s);
float ViewToDeviceF(int32_t s, float x);
float DeviceToViewF(int32_t s, float x);
Point ViewPointToDevice(int32_t s, const Point& p);
Point DevicePointToView(int32_t s, const Point& p);
void DevicePointToView32(const TPoint& p, int32_t s, int32_t& x, int32_t& y);
// Results of 32768 or more become 32766, below -32768 -32767.
void ViewRectToDeviceClamped(const Rect& r, int32_t s, Rect& out);
void DeviceRectToView(const Rect& r, int32_t s, Rect& out);
void ViewRectToDevice32(const TRect& r, int32_t s, TRect& out);
void DeviceRectToView32(const TRect& r, int32_t s, TRect& out);

// Screen point (view units) to the window's client point (view units), and back.
void ScreenToViewPoint(const TNativeWindow* window, int32_t s, Point& p);
void ViewToScreenPoint(const TNativeWindow* window, int32_t s, Point& p);

// Work area (or whole monitor) of the window's monitor in view units; the
// primary monitor without a window. Empty when no monitor is known.
void GetMonitorArea(const TNativeWindow* window, bool workArea, Rect& r);
void GetScreenWorkArea(const TNativeWindow* window, Rect& r);
// One rectangle per monitor in view units; work areas unless zoomed.
void GetMonitorRects(std::vector<Rect>& rects);

// The screen's logical DPI (a value below 48 becomes 90); 96 without a screen.
void GetScreenLogPixels(int32_t& dpi);

// The DPI of a window; 96 without one.
int32_t GetDpiForWindow(const TNativeWindow* window);

// (arg / 65535) * 4 pi - 2 pi.
float GestureRotationAngle(uint64_t arg);
uint32_t GestureArgumentLow(uint64_t arg);

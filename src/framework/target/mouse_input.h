#pragma once
// Mouse, wheel, scroll and drop input of the program's windows: one gesture at
// a time turned into the content view's MouseDown, MouseTrack, MouseUp,
// BeginDrag, MouseMoved and MouseWheel, clicks counted per window. Points come
// in screen view units (the toolkit side converts) and go to the views in the
// window's local coordinates.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/rect_record.h"
#include "platform/drawing/geometry.h"

struct QuorvaEvent;
class TNativeWindow;
class TQuorvaWindow;
class TWindow;

// The gesture in progress (process-wide: one at a time).
struct TMouseTracking {
  bool captured = false;
  bool buttonDown = false;
  bool moved = false;
  bool timerFree = true;  // false while the view wants the auto-scroll step
  int16_t trackingKind = 0;
  int32_t dragWidth = 4;
  int32_t dragHeight = 4;
  PointF downPoint;
  PointF lastPoint;
  TWindow* window = nullptr;
};
extern TMouseTracking gMouseTracking;

// What the toolkit side lends the mouse handlers; nil members do nothing.
struct TMouseInputHooks {
  // Starts (on) or stops the 10 ms auto-scroll step of a tracking gesture.
  void (*autoScroll)(TQuorvaWindow* window, bool on) = nullptr;
  // Lets a few pending events of the window run during tracking.
  void (*pumpMessages)(TQuorvaWindow* window) = nullptr;
  // The system's drag distance in view units.
  void (*dragDistance)(int32_t& width, int32_t& height) = nullptr;
  // Gives the window the keyboard focus.
  void (*takeFocus)(TQuorvaWindow* window) = nullptr;
};
extern TMouseInputHooks gMouseInputHooks;

// Timer of the auto-scroll step.
inline constexpr int16_t kAutoScrollTimer = 105;

// Counts a press on the window (1, 2, 3 ... for presses close in time and
// place); point in device pixels, time in milliseconds.
int16_t CountWindowClick(const TQuorvaWindow* window, uint32_t keyFlags, TPoint point, uint32_t time);
// Forgets the click counter of a window that goes away.
void ForgetWindowClicks(const TQuorvaWindow* window);

// A screen point (view units) in the window's local coordinates.
PointF WindowLocalPoint(TQuorvaWindow* window, Point screen);

// The left button went down on the window (event point on screen).
void WindowMouseDown(TWindow* window, const QuorvaEvent& event);
// The mouse moved over the window; false: the toolkit may pass it on.
bool WindowMouseMove(TWindow* window, const QuorvaEvent& event, bool leftButton);
void WindowMouseUp(TWindow* window, const QuorvaEvent& event);
// False when the application has no windows (nothing done).
bool WindowRightButtonUp(TWindow* window);
// One auto-scroll step at the cursor (screen view units).
void AutoScrollStep(TWindow* window, Point cursor);

// Wheel amount in view units of a wheel delta (120 a notch) with the
// application's wheel delta per line (0 counts as 1), rounded half away from
// zero.
int32_t WheelStepAmount(int32_t delta, int16_t deltaPerLine);
// A scroll outside its scroll bar as a notch: line up (code 0) scrolls back.
int32_t ScrollNotchAmount(int32_t scrollCode, int16_t deltaPerLine);
// A wheel turn over the window (event point on screen): the model under the
// point's view gets MouseWheel, vertical or horizontal alone.
void WindowMouseWheel(TWindow* window, const QuorvaEvent& event, int32_t delta, bool horizontal);
// A scroll-bar scroll away from its bar, on the given axis only.
void WindowScrollNotch(TWindow* window, const QuorvaEvent& event, int32_t scrollCode, bool horizontal);

// Hands a scroll or wheel event to the handler unless the window is blocked
// by a modal window or an earlier event is being passed on; when the handler
// answers non-zero the event is passed on (passOn) with the pass-on flag set,
// and the flag is cleared once that is done. Answers the handler's answer, 0
// when it was not asked.
int32_t RouteScrollMessage(TNativeWindow* window, const std::function<int32_t()>& handler,
                           const std::function<void()>& passOn);

// The tag that opens the drop records of the program's utility library.
extern const uint8_t kDropRecordTag[16];
// The drop point of a drop record (type 3: tag, two unread values, screen x
// and y, 32 bytes at least); false for a short record or a foreign tag.
bool DropPointFromRecord(uint32_t type, const uint8_t* data, size_t size, TPoint& screen);
// A drop on the window: the record's own point when it has one, else the
// cursor (device pixels); then the window relays out.
void WindowDrop(TWindow* window, uint32_t type, const uint8_t* data, size_t size, TPoint cursor);

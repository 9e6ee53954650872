#include "platform/windows/cursors.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/rgb_color.h"
#include "platform/images/icon_cache.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"

uint8_t gModifierState = 0;
bool gShiftKeyDown = false;
bool gOptionKeyDown = false;
bool gControlKeyDown = false;
bool gCommandKeyDown = false;
bool gMouseCaptured = false;

namespace {

TInputSystem* gInputSystem = nullptr;
int32_t gTrackingTimerMs = 0;
int16_t gCurrentCursorID = kArrowCursor;
TCursorHandle gArrowOverride = 0;

// Own cursors 129-141 and 200-212.
constexpr int kOwnCursorCount = 26;
TCursorHandle gOwnCursors[kOwnCursorCount] = {};
TCursorHandle gAlternativeCursors[kOwnCursorCount] = {};

int OwnCursorSlot(int16_t number) {
  if (number >= 129 && number <= 141) return number - 129;
  if (number >= 200 && number <= 212) return 13 + (number - 200);
  return -1;
}

bool HasAlternative(int16_t number) {
  return number == 134 || number == 138 || number == 139 || number == 201 || number == 209;
}

bool QueryKey(TInputSystem::EKey key, bool& stored, uint8_t bit) {
  bool down = gInputSystem != nullptr && gInputSystem->KeyDown(key);
  stored = down;
  if (bit != 0) gModifierState = down ? (gModifierState | bit) : (gModifierState & ~bit);
  return down;
}

int32_t RoundCursorCoord(double x) {
  return static_cast<int32_t>(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

// The mouse in the client area of a native window, in view units at dpi.
Point MouseInWindow(const TNativeWindow* window, int32_t dpi, bool screen) {
  int32_t x = 0, y = 0;
  if (gInputSystem != nullptr) gInputSystem->CursorScreenPos(x, y);
  TNativePoint p{x, y};
  if (!screen && IsNativeWindow(window)) p = window->ScreenToClient(p);
  return Pt(static_cast<int16_t>(DeviceToView(p.x, dpi)), static_cast<int16_t>(DeviceToView(p.y, dpi)));
}

TNativeWindow* RenderWindowHandle(TRender* render) {
  return render != nullptr ? render->fTheWindow : nullptr;
}

// One look at the mouse: whether the button is still down (the capture flag
// must be set too), and where the mouse is.
bool PollMouseStillDown(TRender* render, Point& p, bool screen) {
  if (gInputSystem != nullptr) gInputSystem->ProcessPendingInput(0);
  bool down = IsMouseButtonDown();
  p = Point{};
  int32_t scale = render != nullptr ? render->GetScaleFactor() : gLastScaleFactor;
  gLastScaleFactor = scale;
  TNativeWindow* window = RenderWindowHandle(render);
  // Screen coordinates need no window.
  if (down && (window != nullptr || screen)) p = MouseInWindow(window, scale, screen);
  if (!gMouseCaptured) down = false;
  return down;
}

}  // namespace

TInputSystem* InputSystem() { return gInputSystem; }
void SetInputSystem(TInputSystem* system) { gInputSystem = system; }

bool IsShiftKeyDown() { return QueryKey(TInputSystem::kShiftKey, gShiftKeyDown, kModShift); }
bool IsAltKeyDown() { return QueryKey(TInputSystem::kAltKey, gOptionKeyDown, kModAlt); }
bool IsControlKeyDown() { return QueryKey(TInputSystem::kControlKey, gControlKeyDown, kModControl); }
bool IsWindowsKeyDown() { return QueryKey(TInputSystem::kWindowsKey, gCommandKeyDown, 0); }

int32_t IsCapsLockOn() { return gInputSystem != nullptr && gInputSystem->CapsLockOn() ? 1 : 0; }

bool IsGreekKeyboard() { return gInputSystem != nullptr && gInputSystem->KeyboardLanguage() == 8; }

bool IsMouseButtonDown() { return gInputSystem != nullptr && gInputSystem->MouseButtonDown(); }

bool GetMouseAndButton(TRender* render, Point& p) {
  bool down = IsMouseButtonDown();
  int32_t scale = render != nullptr ? render->GetScaleFactor() : gLastScaleFactor;
  p = MouseInWindow(RenderWindowHandle(render), scale, false);
  return down;
}

bool WaitMouseMovedOrUp(TRender* render, Point start) {
  int32_t dx = 4, dy = 4;
  if (gInputSystem != nullptr) gInputSystem->DoubleClickDistance(dx, dy);
  for (;;) {
    Point p;
    if (!PollMouseStillDown(render, p, true)) return false;
    int32_t deltaH = std::abs(p.h - start.h);
    int32_t deltaV = std::abs(p.v - start.v);
    if (deltaH > dx || deltaV > dy) return true;
    if (gInputSystem != nullptr) gInputSystem->ProcessPendingInput(10);
  }
}

int32_t TrackingTimerInterval() { return gTrackingTimerMs; }

bool TrackMouseWithTimer(TQuorvaView* view, Point& p, double seconds) {
  if (seconds != 0) {
    gTrackingTimerMs = std::max<int32_t>(1, static_cast<int32_t>(std::lround(seconds * 1000)));
  } else {
    gTrackingTimerMs = 0;
  }
  if (gInputSystem != nullptr) gInputSystem->ProcessPendingInput(gTrackingTimerMs);
  bool tracking = gMouseCaptured;
  TNativeWindow* window = nullptr;
  TQuorvaWindow* owner = view != nullptr ? view->GetWindow() : nullptr;
  if (view != nullptr) window = view->GetWindowHandle();
  if (window == nullptr && owner != nullptr) window = owner->GetNativeWindow();
  int32_t scale = owner != nullptr ? owner->GetScaleFactor() : gLastScaleFactor;
  p = MouseInWindow(window, scale, false);
  return tracking;
}

void GetCursorHotSpot(int16_t number, int32_t width, int32_t height, int32_t& x, int32_t& y) {
  double fx = 0.03, fy = 0.03;
  switch (number) {
    case 129: case 130: case 133: case 134: case 140: case 200: case 201: case 203: case 204:
    case 205: case 206: case 207: case 208: case 209: case 211:
      fx = fy = 0.5;
      break;
    case 131: case 135:
      fx = fy = 0.4;
      break;
    case 132:
      fx = 0.15;
      fy = 0.25;
      break;
    case 136: case 137:
      fx = 0.03;
      fy = 0.2;
      break;
    case 141:
      fx = 0.03;
      fy = 0.3;
      break;
    case 210: case 212:
      fx = 1.0;
      fy = 0.03;
      break;
    default:
      break;
  }
  x = RoundCursorCoord((width - 1) * fx);
  y = RoundCursorCoord((height - 1) * fy);
}

int32_t CursorHeightForScale(int32_t scale) { return 10 * ((2 * scale) / 96); }

TCursorHandle BWLoadCursor(int16_t number) {
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  GetIconImage(gIconCache, number, kCursorImageKind, gLastScaleFactor, false, false, image, icon);
  TCursorHandle cursor = 0;
  if (image != nullptr && image->Height() > 0 && gInputSystem != nullptr) {
    int32_t height = CursorHeightForScale(gLastScaleFactor);
    int32_t width = MulDiv(image->Width(), height, image->Height());
    int32_t hx = 0, hy = 0;
    GetCursorHotSpot(number, width, height, hx, hy);
    if (height > 0 && width > 0) cursor = gInputSystem->MakeCursor(image, width, height, hx, hy);
  }
  if (cursor == 0) {
    TraceCallFailure("BWLoadCursor", "Create or LoadFromFile, etc...", "resourceNum", number);
  }
  return cursor;
}

void LoadProgramCursors() {
  FreeProgramCursors();
  for (int16_t n = 129; n <= 141; ++n) gOwnCursors[OwnCursorSlot(n)] = BWLoadCursor(n);
  for (int16_t n = 200; n <= 212; ++n) gOwnCursors[OwnCursorSlot(n)] = BWLoadCursor(n);
}

void FreeProgramCursors() {
  for (TCursorHandle& c : gOwnCursors) {
    if (c != 0 && gInputSystem != nullptr) gInputSystem->FreeCursor(c);
    c = 0;
  }
}

TCursorHandle GetLoadedCursor(int16_t number) {
  int slot = OwnCursorSlot(number);
  return slot < 0 ? 0 : gOwnCursors[slot];
}

void SetAlternativeCursor(int16_t number, TCursorHandle cursor) {
  int slot = OwnCursorSlot(number);
  if (slot >= 0 && HasAlternative(number)) gAlternativeCursors[slot] = cursor;
}

void SetArrowOverride(TCursorHandle cursor) { gArrowOverride = cursor; }

void SetCursorByID(int16_t number) {
  gCurrentCursorID = number;
  if (gInputSystem == nullptr) return;
  TInputSystem::EStandardCursor standard = TInputSystem::kCross;
  TCursorHandle own = 0;
  if (number == kArrowCursor) {
    standard = gArrowOverride != 0 ? TInputSystem::kOwn : TInputSystem::kArrow;
    own = gArrowOverride;
  } else if (number == kIBeamCursor) {
    standard = TInputSystem::kIBeam;
  } else if (number == kWaitCursor) {
    standard = TInputSystem::kWait;
  } else if (int slot = OwnCursorSlot(number); slot >= 0) {
    own = HasAlternative(number) && gAlternativeCursors[slot] != 0 ? gAlternativeCursors[slot]
                                                                    : gOwnCursors[slot];
    // A cursor that failed to load stands in as the arrow.
    standard = own != 0 ? TInputSystem::kOwn : TInputSystem::kArrow;
  }
  gInputSystem->SetCursor(standard, own);
}

int16_t CurrentCursorID() { return gCurrentCursorID; }

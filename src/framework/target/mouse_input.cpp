#include "framework/target/mouse_input.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/modal_gate.h"
#include "framework/target/target_application.h"
#include "framework/target/view_procedure.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/click_count.h"
#include "platform/windows/cursors.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"

TMouseTracking gMouseTracking;
TMouseInputHooks gMouseInputHooks;

// The program's drop-record tag, the same in the utility library.
const uint8_t kDropRecordTag[16] = {0x5B, 0x31, 0xC2, 0x8E, 0x47, 0x0D, 0x4A, 0x19,
                                    0x9E, 0x62, 0xB3, 0x07, 0xD5, 0x7C, 0x21, 0xF4};

namespace {

std::map<const TQuorvaWindow*, std::unique_ptr<TClickManager>>& ClickCounters() {
  static std::map<const TQuorvaWindow*, std::unique_ptr<TClickManager>> counters;
  return counters;
}

PointF ToPointF(Point p) {
  PointF f;
  PointToPointF(f, p);
  return f;
}

Point ToPoint(PointF p) { return PointFToPoint(p); }

TQuorvaView* ContentViewOf(TWindow* window) {
  return window != nullptr ? window->GetContentView() : nullptr;
}

void SetAutoScroll(TWindow* window, bool on) {
  if (gMouseInputHooks.autoScroll != nullptr) gMouseInputHooks.autoScroll(window, on);
}

void ReadDragDistance() {
  int32_t w = 4, h = 4;
  if (gMouseInputHooks.dragDistance != nullptr) gMouseInputHooks.dragDistance(w, h);
  gMouseTracking.dragWidth = w;
  gMouseTracking.dragHeight = h;
}

int32_t ReadLE32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

int16_t DeltaPerLine() {
  TTargetApplication* app = TheTargetApplication();
  return app != nullptr ? app->fWheelDeltaPerLine : 40;
}

void NoteMousePosition(Point screen) {
  if (TApplication* app = TheApplication()) app->fMousePosition = screen;
}

void AdjustCursorNow() {
  if (TApplication* app = TheApplication()) app->AdjustCursor();
}

}  // namespace

int16_t CountWindowClick(const TQuorvaWindow* window, uint32_t keyFlags, TPoint point, uint32_t time) {
  auto& counters = ClickCounters();
  // Counters of windows that have gone are dropped as presses come.
  for (auto it = counters.begin(); it != counters.end();) {
    it = IsLiveWindowObject(it->first) ? std::next(it) : counters.erase(it);
  }
  auto& counter = counters[window];
  // A new window may take the place of one that has gone.
  if (counter != nullptr && counter->GetWindow() != window->GetNativeWindow()) counter.reset();
  if (counter == nullptr) counter = std::make_unique<TClickManager>(window->GetNativeWindow());
  counter->ClickAt(keyFlags, PackPoint(point.x, point.y), time);
  return counter->GetClickCount();
}

void ForgetWindowClicks(const TQuorvaWindow* window) { ClickCounters().erase(window); }

PointF WindowLocalPoint(TQuorvaWindow* window, Point screen) {
  if (window == nullptr) return ToPointF(screen);
  if (TRender* render = window->GetRender()) {
    render->GlobalToLocal(screen);
  } else if (TNativeWindow* native = window->GetNativeWindow()) {
    ScreenToViewPoint(native, GetDpiForWindow(native), screen);
  }
  return ToPointF(screen);
}

void WindowMouseDown(TWindow* window, const QuorvaEvent& event) {
  if (window == nullptr) return;
  const int16_t kind = window->GetKind();
  if ((kind == kWorkspaceWindowKind || kind == kDocumentWindowKind) && gMouseInputHooks.takeFocus != nullptr) {
    gMouseInputHooks.takeFocus(window);
  }
  gMouseTracking.captured = true;
  gMouseCaptured = true;
  if (window->IsWorkspace()) ActivateZoneAtPoint(window, event.where);
  const PointF local = WindowLocalPoint(window, event.where);
  gMouseTracking.window = window;
  gMouseTracking.downPoint = local;
  gMouseTracking.lastPoint = local;
  gMouseTracking.buttonDown = true;
  gMouseTracking.moved = false;
  gMouseTracking.trackingKind = 0;
  ReadDragDistance();
  if (TQuorvaView* content = ContentViewOf(window)) {
    QuorvaEvent localEvent = event;
    localEvent.where = ToPoint(local);
    bool timerFree = true;
    int16_t trackingKind = 0;
    content->MouseDown(local, localEvent, trackingKind, timerFree);
    gMouseTracking.trackingKind = trackingKind;
    gMouseTracking.timerFree = timerFree;
  }
}

bool WindowMouseMove(TWindow* window, const QuorvaEvent& event, bool leftButton) {
  if (window == nullptr) return false;
  TQuorvaView* content = ContentViewOf(window);
  if (!leftButton && gMouseTracking.trackingKind == 0) {
    NoteMousePosition(event.where);
    if (content != nullptr && !window->fClosing) {
      const Point p = PointFToPoint(WindowLocalPoint(window, event.where));
      QuorvaEvent localEvent = event;
      localEvent.where = p;
      content->MouseMoved(localEvent, p);
    }
    return true;
  }
  if (gMouseTracking.window != window || !gMouseTracking.buttonDown) return true;
  PointF now = WindowLocalPoint(window, event.where);
  if (gMouseTracking.trackingKind != 0) {
    if (content != nullptr) {
      bool handled = false;
      PointF previous = gMouseTracking.lastPoint;
      content->MouseTrack(gMouseTracking.trackingKind, previous, now, handled);
    }
    gMouseTracking.lastPoint = now;
    gMouseTracking.moved = true;
    if (!gMouseTracking.timerFree) SetAutoScroll(window, true);
    if (gMouseInputHooks.pumpMessages != nullptr) gMouseInputHooks.pumpMessages(window);
  } else if (!gMouseTracking.moved) {
    const float dh = std::fabs(now.h - gMouseTracking.downPoint.h);
    const float dv = std::fabs(now.v - gMouseTracking.downPoint.v);
    if (dh > gMouseTracking.dragWidth || dv > gMouseTracking.dragHeight) {
      bool moved = false;
      QuorvaEvent localEvent = event;
      localEvent.where = ToPoint(now);
      if (content != nullptr) content->BeginDrag(gMouseTracking.downPoint, localEvent, moved);
      gMouseTracking.moved = true;
    }
  }
  return true;
}

void WindowMouseUp(TWindow* window, const QuorvaEvent& event) {
  if (window == nullptr) return;
  TApplication* app = TheApplication();
  if (app != nullptr && app->fClosingWindows.GetCount() > 0 && app->fClosingWindows.GetWindow(1) == window) {
    return;
  }
  gMouseTracking.captured = false;
  gMouseCaptured = false;
  const bool handled = IsClickInTitleArea(window, event);
  const bool mine = gMouseTracking.window == window && gMouseTracking.buttonDown;
  const bool moved = mine && gMouseTracking.moved;
  TQuorvaView* content = ContentViewOf(window);
  if (moved && content != nullptr) content->MouseUp(gMouseTracking.lastPoint, gMouseTracking.trackingKind);
  if (!handled) {
    if (!moved) {
      QuorvaEvent localEvent = event;
      localEvent.where = ToPoint(WindowLocalPoint(window, event.where));
      window->DoContentClick(localEvent);
    } else {
      SetAutoScroll(window, false);
    }
  }
  gMouseTracking.trackingKind = 0;
  gMouseTracking.buttonDown = false;
  gMouseTracking.window = nullptr;
}

bool WindowRightButtonUp(TWindow* window) {
  TApplication* app = TheApplication();
  if (app == nullptr || app->fWindows.GetCount() == 0) return false;
  gMouseTracking.captured = false;
  gMouseCaptured = false;
  const int16_t kind = window != nullptr ? window->GetKind() : 0;
  if (window != nullptr && (kind < kFirstFloatingKind || kind > 305) && gMouseInputHooks.takeFocus != nullptr) {
    gMouseInputHooks.takeFocus(window);
  }
  return true;
}

void AutoScrollStep(TWindow* window, Point cursor) {
  if (window == nullptr || gMouseTracking.window != window || gMouseTracking.trackingKind == 0) return;
  PointF now = WindowLocalPoint(window, cursor);
  gMouseTracking.lastPoint = gMouseTracking.downPoint;
  if (now.h != gMouseTracking.lastPoint.h || now.v != gMouseTracking.lastPoint.v) {
    if (TQuorvaView* content = ContentViewOf(window)) {
      bool handled = false;
      PointF previous = gMouseTracking.lastPoint;
      content->MouseTrack(gMouseTracking.trackingKind, previous, now, handled);
    }
  }
  gMouseTracking.moved = true;
}

int32_t WheelStepAmount(int32_t delta, int16_t deltaPerLine) {
  const int32_t step = deltaPerLine > 0 ? deltaPerLine : 1;
  const double amount = static_cast<double>(delta) / step * 15.0;
  return static_cast<int32_t>(amount > 0 ? amount + 0.5 : amount - 0.5);
}

int32_t ScrollNotchAmount(int32_t scrollCode, int16_t deltaPerLine) {
  const int32_t step = deltaPerLine > 0 ? deltaPerLine : 1;
  return (scrollCode == 0 ? 120 : -120) / step * 15;
}

namespace {

// The view of the model under a screen point, nil when there is none.
TQuorvaView* WheelTarget(TWindow* window, Point screen) {
  TQuorvaModel* model = window->ModelAtPoint(screen);
  return model != nullptr ? model->GetView() : nullptr;
}

}  // namespace

void WindowMouseWheel(TWindow* window, const QuorvaEvent& event, int32_t delta, bool horizontal) {
  if (window == nullptr) return;
  NoteMousePosition(event.where);
  TQuorvaView* view = WheelTarget(window, event.where);
  if (view == nullptr) view = ContentViewOf(window);
  if (view != nullptr) {
    const int32_t amount = WheelStepAmount(delta, DeltaPerLine());
    if (horizontal) {
      view->MouseWheel(event, -amount, 0);
    } else {
      view->MouseWheel(event, 0, amount);
    }
  }
  AdjustCursorNow();
}

void WindowScrollNotch(TWindow* window, const QuorvaEvent& event, int32_t scrollCode, bool horizontal) {
  if (window == nullptr) return;
  TQuorvaView* view = WheelTarget(window, event.where);
  if (view == nullptr) view = ContentViewOf(window);
  if (view != nullptr) {
    // Only the bar's own axis moves.
    const int32_t amount = ScrollNotchAmount(scrollCode, DeltaPerLine());
    view->MouseWheel(event, horizontal ? amount : 0, horizontal ? 0 : amount);
  }
  AdjustCursorNow();
}

int32_t RouteScrollMessage(TNativeWindow* window, const std::function<int32_t()>& handler,
                           const std::function<void()>& passOn) {
  TTargetApplication* app = TheTargetApplication();
  if (IsWindowBlockedByModal(window)) return 0;
  if (app != nullptr && app->fScrollPassOn) return 0;
  const int32_t answer = handler();
  if (answer != 0) {
    if (app != nullptr) app->fScrollPassOn = true;
    if (passOn) passOn();
    // The event has been passed on: later ones reach the handler again.
    if (app != nullptr) app->fScrollPassOn = false;
  }
  return answer;
}

bool DropPointFromRecord(uint32_t type, const uint8_t* data, size_t size, TPoint& screen) {
  if (type != 3 || data == nullptr || size < 32) return false;
  if (std::memcmp(data, kDropRecordTag, sizeof kDropRecordTag) != 0) return false;
  screen = TPoint{ReadLE32(data + 24), ReadLE32(data + 28)};
  return true;
}

void WindowDrop(TWindow* window, uint32_t type, const uint8_t* data, size_t size, TPoint cursor) {
  gMouseTracking.captured = false;
  gMouseCaptured = false;
  if (window == nullptr) return;
  TPoint screen = cursor;
  const bool ownPoint = DropPointFromRecord(type, data, size, screen);
  // A type-3 record that fails its check gives no point and drops nothing.
  if (type != 3 || ownPoint) {
    Point p{};
    if (TNativeWindow* native = window->GetNativeWindow()) {
      TNativePoint local = native->ScreenToClient(TNativePoint{screen.x, screen.y});
      const int32_t dpi = GetDpiForWindow(native);
      p.h = static_cast<int16_t>(local.x * 96 / (dpi > 0 ? dpi : 96));
      p.v = static_cast<int16_t>(local.y * 96 / (dpi > 0 ? dpi : 96));
    }
    window->Drop(0, 1, p);
  }
  window->AdjustLayout(true);
}

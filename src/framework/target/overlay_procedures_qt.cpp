#include "framework/target/overlay_procedures_qt.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/frame_procedures_qt.h"
#include "framework/target/window_procedure_qt.h"
#include "platform/windows/window_qt.h"

namespace {

constexpr int32_t kOverlayNoActivateAndEat = 4;

bool IsPress(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

// A press on an overlay's edge (or outside it) is eaten: overlays are neither
// activated nor resized with the mouse.
bool PressOnEdge(TQtNativeWindow* window, QEvent* event) {
  QWidget* widget = window->Widget();
  if (widget == nullptr) return true;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int16_t hit = FramelessHitTest(static_cast<int32_t>(mouse->position().x()),
                                       static_cast<int32_t>(mouse->position().y()), widget->width(),
                                       widget->height(), false);
  return FloatingMouseActivateAnswer(hit, false) == kOverlayNoActivateAndEat;
}

class TKeyOverlayProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    if (IsPress(event) && PressOnEdge(window, event)) return true;
    return RouteEvent(window, event);
  }
};

// Whether the window stands for one of the application's windows.
bool IsApplicationWindow(TQtNativeWindow* window) {
  auto* object = dynamic_cast<TWindow*>(window->WindowObject());
  TApplication* app = TheApplication();
  return object != nullptr && app != nullptr &&
         (app->fWindows.IndexOf(object) > 0 || app->fFloatingWindows.IndexOf(object) > 0);
}

class TOverlayProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    switch (EventGroupOf(event)) {
      case EEventGroup::kMouse:
        // Mouse moves reach the widget only for an overlay of the application's windows.
        if (event->type() == QEvent::MouseMove && IsApplicationWindow(window)) return false;
        return true;
      case EEventGroup::kKey:
      case EEventGroup::kScroll:
      case EEventGroup::kDrop:
        return true;
      default:
        return false;
    }
  }
};

TKeyOverlayProcedure gKeyOverlayProcedure;
TOverlayProcedure gOverlayProcedure;

}  // namespace

void InstallOverlayProcedures(bool install) {
  SetWindowProcedure("QuorvaOverlayWnd", install ? &gKeyOverlayProcedure : nullptr);
  SetWindowProcedure("QuorvaOverlayNoKeyboard", install ? &gOverlayProcedure : nullptr);
}

#include "framework/target/frame_procedures_qt.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/target/application_timers.h"
#include "framework/target/modal_gate.h"
#include "framework/target/target_application.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "framework/target/toolbar_qt.h"
#include "framework/target/window_procedure_qt.h"
#include "framework/target/menu_bar_qt.h"
#include "framework/target/window_routing_qt.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"

namespace {

constexpr int16_t kHitNowhere = 0;
constexpr int16_t kHitClient = 1;
constexpr int16_t kHitSizeBox = 4;
constexpr int16_t kHitLeft = 10;
constexpr int16_t kHitBottomRight = 17;
constexpr int16_t kHitBorder = 18;
constexpr int32_t kMouseNoActivate = 3;
constexpr int32_t kMouseNoActivateAndEat = 4;
// The frameless border that counts as the window's edge, logical pixels.
constexpr int32_t kBorderWidth = 4;
constexpr int32_t kCloseMenu = 129;
constexpr int32_t kCloseItem = 27;

TTargetWindow* TargetWindowOf(TQtNativeWindow* window) {
  return window != nullptr ? dynamic_cast<TTargetWindow*>(window->WindowObject()) : nullptr;
}

// The front window of the application's list moves to the front when its
// window gets the focus.
void MoveToFrontOfList(TWindow* window) {
  TApplication* app = TheApplication();
  if (app == nullptr || window == nullptr || window->fClosing) return;
  TWindowList& list = window->fFloating ? app->fFloatingWindows : app->fWindows;
  if (list.IndexOf(window) > 0) list.MoveToFront(window);
}

// The instant-details window comes up, without activation, with its workspace.
void ShowInstantDetailsWindow() {
  TDocument* details = FindFloatingInstantDetails();
  TWindow* window = details != nullptr ? details->fWindow : nullptr;
  if (window != nullptr && window->GetNativeWindow() != nullptr) window->GetNativeWindow()->Show(true, false);
}

// A window made with a menu bar shows the program's bar across its top; the
// content starts below it.
void PlaceMenuBar(TQtNativeWindow* window) {
  QWidget* widget = window->Widget();
  if (widget == nullptr || !window->HasMenuBar()) return;
  QMenuBar* bar = BuildWindowMenuBar(widget);
  if (bar == nullptr) return;
  const int height = bar->sizeHint().height();
  bar->setGeometry(0, 0, widget->width(), height);
  bar->show();
  bar->raise();
  // A workspace's toolbar strip runs below the menu bar.
  if (auto* strip = widget->findChild<TQtToolbarWidget*>(QString(), Qt::FindDirectChildrenOnly)) strip->move(0, height);
  if (TTargetWindow* object = TargetWindowOf(window)) object->fMenuBarHeight = static_cast<int16_t>(height);
}

// Events every document window's class looks at before its own handling.
void PrepareFrameEvent(TQtNativeWindow* window, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Resize) PlaceMenuBar(window);
}

// ---- the four classes ----

class TWorkspaceProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    PrepareFrameEvent(window, event);
    const EEventGroup group = EventGroupOf(event);
    if (group == EEventGroup::kActivate) {
      if (GateEvent(window, event)) return true;
      TTargetApplication* app = TheTargetApplication();
      BringWorkspaceWindowToFront(window, app != nullptr && app->fTimedDocument);
      gCurrentFrameWindow = window;
      ShowInstantDetailsWindow();
      return RouteEvent(window, event);
    }
    if (group == EEventGroup::kFocusIn) {
      if (GateEvent(window, event)) return true;
      FocusActiveZone(window);
      return false;
    }
    if (group == EEventGroup::kClose) {
      if (GateEvent(window, event)) return true;
      // The last visible workspace is not closed by its close box: the
      // application decides (it may quit or ask about open work).
      if (gWorkspaceWindows.size() <= 1 || CountVisibleWorkspaces() <= 1) {
        event->ignore();
        if (TApplication* app = TheApplication()) app->DoMenuCommand(kCloseMenu, kCloseItem);
        return true;
      }
      return RouteEvent(window, event);
    }
    if (GateEvent(window, event)) return true;
    return RouteEvent(window, event);
  }

 private:
  static void FocusActiveZone(TQtNativeWindow* window) {
    TTargetWindow* object = TargetWindowOf(window);
    if (object == nullptr || object->fClosing || !window->IsVisible()) return;
    MoveToFrontOfList(object);
    TQuorvaHybrid* zone = object->GetActiveZone();
    TControl* control = nullptr;
    if (zone == nullptr || (zone->GetView() != nullptr && zone->GetView()->IsDestroying()) ||
        !zone->GetFocusControl(control) || control == nullptr) {
      return;
    }
    if (TNativeWindow* native = control->GetWindowHandle()) native->SetFocus();
    control->fFocusState = -1;
    control->SetKeyFocus(5, true);
  }
};

class TChildProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    PrepareFrameEvent(window, event);
    const EEventGroup group = EventGroupOf(event);
    if (group == EEventGroup::kActivate) {
      // The floating windows come up with the program's document window.
      if (TApplication* app = TheApplication()) {
        app->fInactive = false;
        for (int32_t i = 1; i <= app->fFloatingWindows.GetCount(); ++i) {
          TWindow* floating = app->fFloatingWindows.GetWindow(i);
          if (floating != nullptr && floating->GetNativeWindow() != nullptr && floating->IsVisible()) {
            floating->RaiseWithoutActivating();
          }
        }
      }
      return RouteEvent(window, event);
    }
    if (group == EEventGroup::kFocusIn) {
      if (GateEvent(window, event)) return true;
      if (window->IsVisible()) MoveToFrontOfList(TargetWindowOf(window));
      return false;
    }
    if (GateEvent(window, event)) return true;
    return RouteEvent(window, event);
  }
};

class TDetachedProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    PrepareFrameEvent(window, event);
    const EEventGroup group = EventGroupOf(event);
    if (group == EEventGroup::kActivate && GateEvent(window, event)) return true;
    if (group == EEventGroup::kFocusIn) {
      if (GateEvent(window, event)) return true;
      MoveToFrontOfList(TargetWindowOf(window));
      return false;
    }
    if (GateEvent(window, event)) return true;
    return RouteEvent(window, event);
  }
};

class TFloatProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override {
    const EEventGroup group = EventGroupOf(event);
    TTargetWindow* object = TargetWindowOf(window);
    if (group == EEventGroup::kActivate || group == EEventGroup::kDeactivate) {
      TDocument* front = object != nullptr ? GetWindowDocument(object) : nullptr;
      if (front != nullptr && front->GetView() != nullptr) {
        front->GetView()->Activate(group == EEventGroup::kActivate);
      }
      return RouteEvent(window, event);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      // A floating window is never activated by a click; its border eats it.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QWidget* widget = window->Widget();
      const bool frameless = widget != nullptr && (widget->windowFlags() & Qt::FramelessWindowHint);
      const int16_t hit =
          frameless ? FramelessHitTest(static_cast<int32_t>(mouse->position().x()),
                                       static_cast<int32_t>(mouse->position().y()), widget->width(),
                                       widget->height(), object != nullptr && object->IsResizable())
                    : kHitClient;
      if (FloatingMouseActivateAnswer(hit, false) == kMouseNoActivateAndEat) return true;
    }
    if (group == EEventGroup::kKey && gSlideShowRunning && event->type() == QEvent::KeyPress) {
      // During the slide show the keys drive the front window.
      TApplication* app = TheApplication();
      TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
      if (front != nullptr && front->GetNativeWindow() != nullptr) {
        auto* target = static_cast<TQtNativeWindow*>(front->GetNativeWindow());
        return RouteEvent(target, event);
      }
    }
    if (GateEvent(window, event)) return true;
    return RouteEvent(window, event);
  }
};

TWorkspaceProcedure gWorkspaceProcedure;
TChildProcedure gChildProcedure;
TDetachedProcedure gDetachedProcedure;
TFloatProcedure gFloatProcedure;

// After a toolbar was shown or hidden.
void RelayoutAllWorkspaces() {
  TApplication* app = TheApplication();
  for (int32_t i = 1; app != nullptr && i <= app->fWindows.GetCount(); ++i) {
    if (auto* window = dynamic_cast<TTargetWindow*>(app->fWindows.GetWindow(i)); window != nullptr && window->IsWorkspace()) {
      RelayoutWorkspace(window);
    }
  }
}

// A new workspace is finished in a later turn of the event loop.
void QueueWorkspaceFinish(TTargetWindow* window) {
  auto* native = dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow());
  if (native == nullptr || native->Widget() == nullptr) return;
  QTimer::singleShot(0, native->Widget(), [] {
    UpdateLibraryButtons();
    UpdateInstantDetailsButtons();
  });
}

}  // namespace

EEventGroup EventGroupOf(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
      return EEventGroup::kKey;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
      return EEventGroup::kMouse;
    case QEvent::Wheel:
      return EEventGroup::kScroll;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return EEventGroup::kDrop;
    case QEvent::Close:
      return EEventGroup::kClose;
    case QEvent::WindowActivate:
      return EEventGroup::kActivate;
    case QEvent::WindowDeactivate:
      return EEventGroup::kDeactivate;
    case QEvent::FocusIn:
      return EEventGroup::kFocusIn;
    default:
      return EEventGroup::kOther;
  }
}

bool IsGatedGroup(EEventGroup group) {
  switch (group) {
    case EEventGroup::kKey:
    case EEventGroup::kMouse:
    case EEventGroup::kScroll:
    case EEventGroup::kDrop:
    case EEventGroup::kClose:
    case EEventGroup::kActivate:
    case EEventGroup::kFocusIn:
      return true;
    default:
      return false;
  }
}

void RedirectFocusToModal(TNativeWindow* window) {
  const auto& input = gModalWindowStacks.input;
  TNativeWindow* target = input.empty() ? nullptr : input.back();
  if (target == nullptr || target == window || !IsNativeWindow(target)) return;
  // Later, so that the toolkit's own activation of this window is over.
  auto* qt = dynamic_cast<TQtNativeWindow*>(target);
  if (qt == nullptr || qt->Widget() == nullptr) return;
  QTimer::singleShot(0, qt->Widget(), [qt] {
    if (!IsNativeWindow(qt)) return;
    qt->Activate();
    qt->SetFocus();
  });
}

bool GateEvent(TQtNativeWindow* window, QEvent* event) {
  const EEventGroup group = EventGroupOf(event);
  if (!IsGatedGroup(group) || !IsWindowBlockedByModal(window)) return false;
  if (group == EEventGroup::kActivate || group == EEventGroup::kFocusIn) RedirectFocusToModal(window);
  event->ignore();
  return true;
}

bool RouteEvent(TQtNativeWindow* window, QEvent* event) {
  switch (EventGroupOf(event)) {
    case EEventGroup::kKey:
      return HandleKeyEvent(window, event);
    case EEventGroup::kMouse:
      return HandleMouseEvent(window, event);
    case EEventGroup::kScroll:
      return HandleScrollEvent(window, event);
    case EEventGroup::kDrop:
      return HandleDropEvent(window, event);
    default:
      return HandleWindowEvent(window, event);
  }
}

int32_t FloatingMouseActivateAnswer(int16_t hitTest, bool noActivation) {
  if (noActivation) return hitTest == kHitNowhere ? kMouseNoActivateAndEat : kMouseNoActivate;
  const bool edge = hitTest == kHitNowhere || hitTest == kHitSizeBox || (hitTest >= kHitLeft && hitTest <= kHitBorder);
  return edge ? kMouseNoActivateAndEat : kMouseNoActivate;
}

int16_t FramelessHitTest(int32_t x, int32_t y, int32_t width, int32_t height, bool resizable) {
  if (x < 0 || y < 0 || x >= width || y >= height) return kHitNowhere;
  const bool left = x < kBorderWidth;
  const bool right = x >= width - kBorderWidth;
  const bool top = y < kBorderWidth;
  const bool bottom = y >= height - kBorderWidth;
  if (!(left || right || top || bottom)) return kHitClient;
  if (!resizable) return kHitBorder;
  if (top) return left ? 13 : right ? 14 : 12;
  if (bottom) return left ? 16 : right ? kHitBottomRight : 15;
  return left ? kHitLeft : 11;
}

void RelayoutWorkspace(TTargetWindow* window) {
  if (window == nullptr || window->fClosing) return;
  window->ResizeContent(true);
  window->ArrangeControls();
  PlaceToolbarSearch(window);
  if (TNativeWindow* native = window->GetNativeWindow()) native->Invalidate(nullptr, false);
}

void InstallFrameProcedures(bool install) {
  SetWindowProcedure("QuorvaChildWorkspace", install ? &gWorkspaceProcedure : nullptr);
  SetWindowProcedure("QuorvaChild", install ? &gChildProcedure : nullptr);
  SetWindowProcedure("QuorvaDetachedDoc", install ? &gDetachedProcedure : nullptr);
  SetWindowProcedure("QuorvaFloatChild", install ? &gFloatProcedure : nullptr);
  gTargetWindowHooks.workspaceCreated = install ? &QueueWorkspaceFinish : nullptr;
  gToolbarStateProcs.relayoutWorkspaces = install ? &RelayoutAllWorkspaces : nullptr;
}

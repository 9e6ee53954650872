#include "framework/target/window_routing_qt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/key_translation.h"
#include "framework/target/key_translation_qt.h"
#include "framework/target/keyboard_input.h"
#include "framework/target/mouse_input.h"
#include "framework/target/owner_control.h"
#include "framework/target/target_application.h"
#include "framework/target/view_procedure.h"
#include "framework/target/window_procedure_qt.h"
#include "framework/target/window_routing.h"
#include "foundation/single_instance.h"
#include "platform/windows/cursors.h"
#include "platform/windows/cursors_qt.h"
#include "platform/windows/view.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"

uint32_t (*gRoutingEventTime)(const QEvent* event) = nullptr;

namespace {

// The program's own event types lie above the toolkit's; events of those
// numbers never stand for the program's private calls.
bool IsPrivateEventType(QEvent::Type type) { return type >= QEvent::User; }

TWindow* WindowOf(TQtNativeWindow* native) {
  if (native == nullptr) return nullptr;
  if (TQuorvaWindow* w = native->WindowObject()) return dynamic_cast<TWindow*>(w);
  if (TQuorvaView* view = native->View()) return dynamic_cast<TWindow*>(view->GetWindow());
  return nullptr;
}

Point ScreenPoint(const QPointF& global) {
  return Point{static_cast<int16_t>(std::lround(global.y())), static_cast<int16_t>(std::lround(global.x()))};
}

TModifierKeys KeysOf(Qt::KeyboardModifiers m) {
  TModifierKeys keys;
  keys.control = (m & Qt::ControlModifier) != 0;
  keys.shift = (m & Qt::ShiftModifier) != 0;
  keys.alt = (m & Qt::AltModifier) != 0;
  keys.windowsKey = (m & Qt::MetaModifier) != 0;
  keys.rightAlt = (m & Qt::GroupSwitchModifier) != 0;
  return keys;
}

uint32_t EventTime(const QInputEvent* event) {
  if (gRoutingEventTime != nullptr) return gRoutingEventTime(event);
  return static_cast<uint32_t>(event->timestamp());
}

uint32_t KeyFlags(const QMouseEvent* event) {
  uint32_t flags = 0;
  if (event->buttons() & Qt::LeftButton) flags |= 1;
  if (event->buttons() & Qt::RightButton) flags |= 2;
  if (event->modifiers() & Qt::ShiftModifier) flags |= 4;
  if (event->modifiers() & Qt::ControlModifier) flags |= 8;
  return flags;
}

// A mouse event as the program's record: screen point in view units.
QuorvaEvent MouseRecord(const QMouseEvent* event, int16_t clickCount) {
  QuorvaEvent e;
  InitEventRecord(e);
  e.where = ScreenPoint(event->globalPosition());
  SetEventModifiers(EModifierSource::kMouse, KeysOf(event->modifiers()), 0, e);
  e.windowsKey = (event->modifiers() & Qt::MetaModifier) != 0;
  e.clickCount = clickCount;
  return e;
}

int16_t CountClick(TQtNativeWindow* native, TQuorvaWindow* counterOwner, const QMouseEvent* event) {
  const TNativePoint device{native->ToDevice(event->globalPosition().x()),
                            native->ToDevice(event->globalPosition().y())};
  return CountWindowClick(counterOwner, KeyFlags(event), TPoint{device.x, device.y}, EventTime(event));
}

// The last click count, for the release that follows a press.
int16_t gLastClickCount = 1;

// ---- the auto-scroll step ----

QPointer<QTimer> gAutoScrollTimer;
TQuorvaWindow* gAutoScrollWindow = nullptr;

void AutoScrollTick() {
  const Point cursor = ScreenPoint(QPointF(QCursor::pos()));
  if (gViewTracking.view != nullptr) {
    ViewAutoScrollStep(gViewTracking.view, cursor);
  } else if (auto* window = dynamic_cast<TWindow*>(gAutoScrollWindow);
             window != nullptr && IsLiveWindowObject(window)) {
    AutoScrollStep(window, cursor);
  }
}

void QtAutoScroll(TQuorvaWindow* window, bool on) {
  if (gAutoScrollTimer == nullptr) {
    gAutoScrollTimer = new QTimer(QCoreApplication::instance());
    gAutoScrollTimer->setInterval(10);
    QObject::connect(gAutoScrollTimer, &QTimer::timeout, &AutoScrollTick);
  }
  gAutoScrollWindow = on ? window : nullptr;
  if (on && !gAutoScrollTimer->isActive()) gAutoScrollTimer->start();
  if (!on) gAutoScrollTimer->stop();
}

void QtDragDistance(int32_t& width, int32_t& height) {
  width = height = QGuiApplication::styleHints()->startDragDistance();
}

void QtTakeFocus(TQuorvaWindow* window) {
  if (TNativeWindow* native = window != nullptr ? window->GetNativeWindow() : nullptr) native->SetFocus();
}

void QtDeferCall(std::function<void()> call) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(call));
}

void QtBringToFront(TNativeWindow* window) {
  if (window != nullptr) window->Activate();
}

// A second start hands its links over: the running program's window comes
// up, out of the task bar when it was minimised.
void RaiseFrontWorkspace() {
  TNativeWindow* window = gFrontWorkspaceWindow;
  if (window == nullptr) return;
  if (window->IsMinimized()) window->ShowNormal();
  QtBringToFront(window);
}

int32_t QtWheelScrollLines() { return QGuiApplication::styleHints()->wheelScrollLines(); }

int32_t KeyboardLanguage();

// Characters typed into the self-drawn text controls.
int32_t TypeControlCharacter(TControl* control, char16_t ch) {
  int32_t handled = 0, count = 0;
  return HandleControlCharMessage(control, ch, KeysOf(QGuiApplication::keyboardModifiers()), KeyboardLanguage(),
                                  handled, count);
}

int32_t KeyboardLanguage() {
  TInputSystem* input = InputSystem();
  return input != nullptr ? input->KeyboardLanguage() : 0;
}

// The character a shortcut key types on a US keyboard.
char16_t ShortcutCharacter(uint16_t key) {
  if (key >= kVkNumpad0 && key <= kVkNumpad9) return static_cast<char16_t>('0' + key - kVkNumpad0);
  switch (key) {
    case 187: return '=';
    case 188: return ',';
    case 189: return '-';
    case 190: return '.';
    default: break;
  }
  QuorvaEvent event;
  event.character = static_cast<uint8_t>(key & 0xFF);
  MapOemKey(event);
  return event.character < 0x80 ? event.character : 0;
}

// A key pressed with Control goes out as its character to the control or
// window it was pressed in, where the menu shortcut it stands for runs.
void DeliverShortcutCharacter(TNativeWindow* native, uint16_t key) {
  auto* qt = dynamic_cast<TQtNativeWindow*>(native);
  const char16_t ch = ShortcutCharacter(key);
  if (qt == nullptr || ch == 0) return;
  auto* control = dynamic_cast<TControl*>(qt->View());
  if (control != nullptr && control->GetWindowHandle() == qt) {
    TypeControlCharacter(control, ch);
    return;
  }
  HandleCharMessage(WindowOf(qt), ch, KeysOf(QGuiApplication::keyboardModifiers()), KeyboardLanguage());
}

// Typed text: each character through the character handling; Alt makes them
// system characters.
void TypeCharacters(TWindow* window, const QString& text, Qt::KeyboardModifiers modifiers) {
  const TModifierKeys keys = KeysOf(modifiers);
  for (QChar c : text) {
    const char16_t ch = c.unicode();
    // Control letters come as control codes: their shortcut was posted at the key-down.
    if (ch < 32 && ch != 13 && ch != 9 && ch != 27 && ch != 8) continue;
    if (keys.alt && !keys.rightAlt && !keys.control) {
      HandleSysChar(window, ch, keys, KeyboardLanguage());
    } else {
      HandleCharMessage(window, ch, keys, KeyboardLanguage());
    }
  }
}

// Passes a wheel event on to the parent widget (the default handling).
void PassWheelToParent(TQtNativeWindow* native, QWheelEvent* wheel) {
  QWidget* widget = native->Widget();
  QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
  if (parent == nullptr) return;
  const QPointF at = parent->mapFromGlobal(wheel->globalPosition());
  QWheelEvent copy(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                   wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
  QCoreApplication::sendEvent(parent, &copy);
}

bool RoutedScroll(TQtNativeWindow* native, QEvent* event) {
  auto* wheel = static_cast<QWheelEvent*>(event);
  RouteScrollMessage(
      native, [&] { return HandleScrollEvent(native, event) ? 0 : 1; },
      [&] { PassWheelToParent(native, wheel); });
  event->accept();
  return true;
}

// ---- the procedures ----

// The hidden main window ("Qvn14Window").
class TMainWindowProcedure final : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ThemeChange:
      case QEvent::StyleChange:
        RefreshWheelSettings();
        return false;
      default:
        // Private calls reach the main window's routines directly, never as events.
        return IsPrivateEventType(event->type());
    }
  }
};

// The view windows ("QuorvaViewWindow").
class TViewWindowProcedure final : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* native, QEvent* event) override {
    TQuorvaView* view = native->View();
    if (view == nullptr) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        NoteCursorWidget(native->Widget());
        TQuorvaWindow* owner = view->GetWindow();
        gLastClickCount = owner != nullptr ? CountClick(native, owner, mouse) : 1;
        if (TDocument* document = ViewDocument(view); document != nullptr && owner != nullptr) {
          owner->SetTarget(document);
        }
        ViewMouseDown(view, MouseRecord(mouse, gLastClickCount));
        return true;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        NoteCursorWidget(native->Widget());
        ViewMouseMove(view, MouseRecord(mouse, 1), (mouse->buttons() & Qt::LeftButton) != 0);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QuorvaEvent e = MouseRecord(mouse, gLastClickCount);
        if (mouse->button() == Qt::LeftButton) {
          ViewMouseUp(view, e);
        } else if (mouse->button() == Qt::RightButton) {
          ViewRightButtonUp(view, e);
        }
        return true;
      }
      case QEvent::ContextMenu:
        // The right-button release showed it.
        return true;
      case QEvent::Wheel:
        return RoutedScroll(native, event);
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::InputMethod:
        return HandleKeyEvent(native, event);
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        ResetKeyboardState();
        return false;
      case QEvent::Leave:
        return false;
      default:
        return IsPrivateEventType(event->type());
    }
  }
};

TMainWindowProcedure gMainWindowProcedure;
TViewWindowProcedure gViewWindowProcedure;
QPointer<QObject> gStateWatcher;

}  // namespace

bool HandleWindowEvent(TQtNativeWindow* window, QEvent* event) {
  if (window == nullptr || event == nullptr) return false;
  // The program's private calls are never taken from events: whoever can
  // post an event could otherwise hand the window a pointer of its choosing.
  if (IsPrivateEventType(event->type())) return true;
  TWindow* object = WindowOf(window);
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (object != nullptr) WindowActivated(object, event->type() == QEvent::WindowActivate);
      return false;
    case QEvent::Close:
      if (object == nullptr) return false;
      event->ignore();
      WindowCloseRequested(object);
      return true;
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
      RefreshWheelSettings();
      return false;
    case QEvent::WindowStateChange:
      // Maximised or restored: the contents are drawn for the new size.
      if (object != nullptr && !window->IsMinimized()) object->DrawContents();
      return false;
    case QEvent::ScreenChangeInternal:
      window->Invalidate(nullptr, false);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return HandleMouseEvent(window, event);
    case QEvent::Wheel:
      return RoutedScroll(window, event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return HandleDropEvent(window, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
      return HandleKeyEvent(window, event);
    default:
      return false;
  }
}

bool HandleMouseEvent(TQtNativeWindow* window, QEvent* event) {
  TWindow* object = WindowOf(window);
  // A control's or view's own window is handled for the window that owns it.
  if (object == nullptr) return false;
  // Context-menu events come this way too and are no mouse events.
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (mouse->button() != Qt::LeftButton) return false;
      NoteCursorWidget(window->Widget());
      gLastClickCount = CountClick(window, object, mouse);
      WindowMouseDown(object, MouseRecord(mouse, gLastClickCount));
      return true;
    case QEvent::MouseMove:
      NoteCursorWidget(window->Widget());
      return WindowMouseMove(object, MouseRecord(mouse, 1), (mouse->buttons() & Qt::LeftButton) != 0);
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton) {
        WindowMouseUp(object, MouseRecord(mouse, gLastClickCount));
        return true;
      }
      // The context menu comes by its own event.
      if (mouse->button() == Qt::RightButton) WindowRightButtonUp(object);
      return false;
    default:
      return false;
  }
}

bool HandleScrollEvent(TQtNativeWindow* window, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  TWindow* object = WindowOf(window);
  if (object == nullptr) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  QuorvaEvent e;
  InitEventRecord(e);
  e.where = ScreenPoint(wheel->globalPosition());
  SetEventModifiers(EModifierSource::kWheel, KeysOf(wheel->modifiers()), 0, e);
  // A tilt to the right is positive for the program, to the left for the toolkit.
  const QPoint delta = wheel->angleDelta();
  if (delta.y() != 0) WindowMouseWheel(object, e, delta.y(), false);
  if (delta.x() != 0) WindowMouseWheel(object, e, -delta.x(), true);
  wheel->accept();
  return true;
}

bool HandleDropEvent(TQtNativeWindow* window, QEvent* event) {
  TWindow* object = WindowOf(window);
  if (object == nullptr) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (WindowAcceptsDrop(object)) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::DragLeave:
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QPoint global = window->Widget()->mapToGlobal(drop->position().toPoint());
      WindowDrop(object, 0, nullptr, 0, TPoint{window->ToDevice(global.x()), window->ToDevice(global.y())});
      drop->acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

bool HandleKeyEvent(TQtNativeWindow* window, QEvent* event) {
  TWindow* object = WindowOf(window);
  if (object == nullptr) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Help || (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier)) {
        ShowHelpCommand();
        return true;
      }
      // A key without a virtual key (a letter of another script) leaves its
      // character to the character handling.
      if (QtVirtualKey(key->key(), false) == 0) gKeyboardState.keyDownPending = true;
      const int32_t answer = TranslateQtKeyPress(object, window, key);
      // -1: the character that comes with the key does the work.
      if (answer == -1 && !gKeyboardState.shortcutPosted) TypeCharacters(object, key->text(), key->modifiers());
      return true;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat()) return true;
      uint16_t vk = QtVirtualKey(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
      if (key->key() == Qt::Key_Meta) vk = 91;
      HandleKeyUp(vk);
      return true;
    }
    case QEvent::InputMethod: {
      auto* input = static_cast<QInputMethodEvent*>(event);
      if (!input->preeditString().isEmpty()) BeginComposition();
      const QString commit = input->commitString();
      if (!commit.isEmpty()) {
        for (QChar c : commit) CompositionChar(c.unicode());
        EndComposition(object);
      }
      return true;
    }
    default:
      return false;
  }
}

void InstallWindowRoutingProcedures(bool install) {
  if (!install) {
    if (WindowProcedureFor("Qvn14Window") == &gMainWindowProcedure) SetWindowProcedure("Qvn14Window", nullptr);
    if (WindowProcedureFor("QuorvaViewWindow") == &gViewWindowProcedure) {
      SetWindowProcedure("QuorvaViewWindow", nullptr);
    }
    delete gStateWatcher.data();
    if (gTargetHooks.wheelScrollLines == &QtWheelScrollLines) gTargetHooks.wheelScrollLines = nullptr;
    if (gOwnerControlHooks.typeCharacter == &TypeControlCharacter) gOwnerControlHooks.typeCharacter = nullptr;
    if (gKeyTranslationHooks.postCharacter == &DeliverShortcutCharacter) gKeyTranslationHooks.postCharacter = nullptr;
    gMouseInputHooks = TMouseInputHooks{};
    gWindowRoutingHooks = TWindowRoutingHooks{};
    THandOverHook raise = &RaiseFrontWorkspace;
    gBringToFrontHook.compare_exchange_strong(raise, nullptr);
    return;
  }
  SetWindowProcedure("Qvn14Window", &gMainWindowProcedure);
  SetWindowProcedure("QuorvaViewWindow", &gViewWindowProcedure);
  gMouseInputHooks.autoScroll = &QtAutoScroll;
  gMouseInputHooks.dragDistance = &QtDragDistance;
  gMouseInputHooks.takeFocus = &QtTakeFocus;
  gWindowRoutingHooks.deferCall = &QtDeferCall;
  if (gOwnerControlHooks.typeCharacter == nullptr) gOwnerControlHooks.typeCharacter = &TypeControlCharacter;
  gKeyTranslationHooks.postCharacter = &DeliverShortcutCharacter;
  gWindowRoutingHooks.bringToFront = &QtBringToFront;
  gBringToFrontHook.store(&RaiseFrontWorkspace);
  if (gTargetHooks.wheelScrollLines == nullptr) gTargetHooks.wheelScrollLines = &QtWheelScrollLines;
  RefreshWheelSettings();
  if (gStateWatcher == nullptr && QCoreApplication::instance() != nullptr) {
    // The program's activation is the application's state, not a window's.
    gStateWatcher = new QObject(QCoreApplication::instance());
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, gStateWatcher,
                     [](Qt::ApplicationState state) { MainWindowActivateApp(state == Qt::ApplicationActive); });
  }
}

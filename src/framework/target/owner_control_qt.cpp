#include "framework/target/owner_control_qt.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/control_notifications.h"
#include "framework/target/key_translation.h"
#include "framework/target/key_translation_qt.h"
#include "framework/target/owner_control.h"
#include "framework/target/view_procedure.h"
#include "framework/target/window_routing_qt.h"
#include "platform/windows/view.h"
#include "platform/windows/window_qt.h"

namespace {

constexpr const char* kOwnerControlClass = "QuorvaOwnerControl";
constexpr const char* kQuickEntryClass = "QuorvaQuickEntryCtrl";

// The control a child window stands for; nil when the window is not the
// control's own.
TControl* ControlOf(TQtNativeWindow* window) {
  if (window == nullptr || window->fDestroying) return nullptr;
  auto* control = dynamic_cast<TControl*>(window->View());
  if (control == nullptr || control->GetWindowHandle() != window) return nullptr;
  return control;
}

TWindow* OwnerWindow(TControl* control) { return dynamic_cast<TWindow*>(control->GetWindow()); }

// The text fields are known by their kind (-108 the group, -107 the entry):
// their dialog item numbers are positive and never matched those codes, so
// their keys, characters and clicks fell to the plain handling.
int16_t HandlingCode(TControl* control) {
  const auto kind = static_cast<int16_t>(control->fControlID);
  return kind == kItemPlainTextField || kind == kItemEntryTextField ? kind : control->GetItemNumber();
}

// Hands an event on to the control window's parent widget.
bool SendToParent(TQtNativeWindow* window, QEvent* event) {
  QWidget* widget = window->Widget();
  QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
  if (parent != nullptr) QCoreApplication::sendEvent(parent, event);
  return true;
}

QuorvaEvent KeyEventRecord(const QKeyEvent* key) {
  QuorvaEvent event;
  InitEventRecord(event);
  Qt::KeyboardModifiers m = key->modifiers();
  event.shift = (m & Qt::ShiftModifier) != 0;
  event.control = event.command = (m & Qt::ControlModifier) != 0;
  event.alt = (m & Qt::AltModifier) != 0;
  event.windowsKey = (m & Qt::MetaModifier) != 0;
  return event;
}

struct TOwnerState {
  bool composing = false;
  std::u16string composed;
};
TOwnerState gOwnerState;

// A key press carries the key and its character at once: the key's own
// handling comes first; a key that is not handled by then types, or hands on,
// its character (a key without one goes to the parent as a key).
bool KeyPress(TQtNativeWindow* window, TControl* control, QKeyEvent* key) {
  const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
  const uint16_t vk = QtVirtualKey(key->key(), keypad);
  const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
  const int16_t item = HandlingCode(control);
  const EOwnerKeyRoute route = OwnerControlKeyRoute(item, vk, shift, ctrl);
  switch (route) {
    case kOwnerKeyComposing: gOwnerState.composing = true; return true;
    case kOwnerKeyCut: RunCutShortcut(KeyEventRecord(key)); return true;
    case kOwnerKeyDelete: TypeForwardDelete(control); return true;
    case kOwnerKeyWordLeft:
    case kOwnerKeyWordRight:
      if (gOwnerControlHooks.moveByWord != nullptr) {
        gOwnerControlHooks.moveByWord(control, vk == kVkRight, shift);
      }
      return true;
    case kOwnerKeyTranslate:
      // The key translation answers -1 when the character does the work,
      // unless the key already went out as a shortcut character.
      if (TranslateQtKeyPress(OwnerWindow(control), window, key) >= 0 || gKeyboardState.shortcutPosted) return true;
      break;
    case kOwnerKeyIgnore:
    case kOwnerKeyToParent:
      break;
  }
  const QString text = key->text();
  if (text.isEmpty()) return route == kOwnerKeyToParent ? SendToParent(window, key) : true;
  const char16_t c = text.at(0).unicode();
  const bool controlFlag = ctrl && (key->modifiers() & Qt::AltModifier) == 0;
  switch (OwnerControlCharRoute(item, c, controlFlag, gKeyboardState.lastKey)) {
    case kOwnerCharToParent: return SendToParent(window, key);
    case kOwnerCharRefused: return true;
    case kOwnerCharType: TypeIntoControl(control, c); return true;
  }
  return true;
}

bool InputMethod(TControl* control, QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    gOwnerState.composing = !event->preeditString().isEmpty();
    return true;
  }
  gOwnerState.composed = event->commitString().toStdU16String();
  gOwnerState.composing = false;
  TypeComposedText(control, gOwnerState.composed);
  gOwnerState.composed.clear();
  return true;
}

bool FocusChange(TControl* control, bool in) {
  TWindow* owner = OwnerWindow(control);
  if (in) {
    if (owner == nullptr || !owner->fClosing) control->SetKeyFocus(5, true);
  } else if (!control->IsHidden() && control->fFocusState >= -1 && control->fFocusState <= 0) {
    control->SetKeyFocus(5, false);
    control->fFocusState = 0;
  }
  return true;
}

bool MousePress(TQtNativeWindow* window, TControl* control, QMouseEvent* mouse) {
  if (mouse->button() != Qt::LeftButton) return false;
  const int16_t item = HandlingCode(control);
  if (QWidget* widget = window->Widget()) widget->setFocus(Qt::MouseFocusReason);
  const bool fieldLike = item == kItemPlainTextField || item == kItemEntryTextField ||
                         item == kItemClickToWindowA || item == kItemClickToWindowB;
  if (fieldLike && gOwnerControlHooks.activateControlZone != nullptr) {
    gOwnerControlHooks.activateControlZone(control);
  }
  if ((item == kItemPlainTextField || item == kItemEntryTextField) && control->fOwnerDoc != nullptr) {
    control->fOwnerDoc->FocusControl(control, 0);
  }
  const int16_t count = QtCountClick(mouse->globalPosition(), mouse->timestamp());
  QuorvaEvent event = QtMouseEventRecord(window->Widget(), mouse->position(), mouse->modifiers(), count);
  if (item == kItemClickToWindowA || item == kItemClickToWindowB) {
    // The window's shared mouse handling may take the press.
    const bool taken = gOwnerControlHooks.windowMousePress != nullptr
                           ? gOwnerControlHooks.windowMousePress(OwnerWindow(control), event)
                           : HandleMouseEvent(window, mouse);
    if (taken) return true;
  }
  if (control->fOwnerDoc != nullptr) control->fOwnerDoc->StopTimer(19);
  // The parent view sees the press first; the control tracks it unless the
  // parent took it over.
  TViewInputRouter* router = ViewInputRouter();
  int16_t kind = 1;
  bool buttonDown = true;
  if (TQuorvaView* parent = control->GetParent()) {
    parent->ChildMouseDown(event.where, control, event, kind, buttonDown);
  }
  if (buttonDown && kind == 1) {
    router->ButtonDown(control, event, false);
    control->Invalidate();
  }
  return true;
}

bool MouseRelease(TQtNativeWindow* window, TControl* control, QMouseEvent* mouse) {
  const int16_t item = HandlingCode(control);
  QuorvaEvent event =
      QtMouseEventRecord(window->Widget(), mouse->position(), mouse->modifiers(), QtLastClickCount());
  TWindow* owner = OwnerWindow(control);
  if (mouse->button() == Qt::RightButton) {
    TApplication* app = TheApplication();
    if (app == nullptr || app->fWindows.GetCount() == 0) return true;
    const bool fieldLike = item == kItemPlainTextField || item == kItemEntryTextField ||
                           item == kItemClickToWindowA || item == kItemClickToWindowB;
    if (!fieldLike) return false;
    if (gOwnerControlHooks.activateControlZone != nullptr) gOwnerControlHooks.activateControlZone(control);
    if (control->ShowContextMenu(event, control->GetItemNumber())) {
      if (TApplication* app = TheApplication()) app->DoCommandEvent(event);
    }
    return false;
  }
  if (mouse->button() != Qt::LeftButton) return false;
  if (control->fOwnerDoc != nullptr) control->fOwnerDoc->StopTimer(kPressTimer);
  if ((item == kItemClickToWindowA || item == kItemClickToWindowB) && owner != nullptr) {
    owner->DoContentClick(event);
  }
  if (owner != nullptr) {
    // The title-area test reads the screen point; it also ends a suppression.
    QuorvaEvent screen = event;
    const QPointF global = mouse->globalPosition();
    screen.where = Point{static_cast<int16_t>(global.y()), static_cast<int16_t>(global.x())};
    IsClickInTitleArea(owner, screen);
  }
  TViewInputRouter* router = ViewInputRouter();
  const bool tracked = router->fView == control && router->fButtonDown;
  const bool moved = tracked && router->fMoved;
  if (tracked) {
    if (moved) control->MouseUp(router->fLastPoint, router->fTrackingKind);
    router->ForgetView(control);
  }
  if (moved) {
    if (item == kItemClickAfterDrag) control->DoClick(event);
  } else if (control->AcceptsClicks()) {
    if (item == kItemContentClick && owner != nullptr) {
      owner->DoContentClick(event);
    } else {
      control->DoClick(event);
    }
  }
  return true;
}

// Moves without a button are the owner window's: its content view hears of
// them (and of the mouse leaving the control); with a button the control's
// gesture goes on.
bool MouseMoveOrLeave(TQtNativeWindow* window, TControl* control, QEvent* event) {
  QPoint global;
  Qt::KeyboardModifiers modifiers;
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->buttons() != Qt::NoButton) return false;
    global = mouse->globalPosition().toPoint();
    modifiers = mouse->modifiers();
  } else {
    global = QCursor::pos();
    modifiers = QGuiApplication::keyboardModifiers();
  }
  TWindow* owner = OwnerWindow(control);
  TQuorvaView* content = owner != nullptr ? owner->GetContentView() : nullptr;
  if (content == nullptr) return false;
  QWidget* widget = window->Widget();
  QuorvaEvent record = QtMouseEventRecord(widget, widget->mapFromGlobal(QPointF(global)), modifiers, 1);
  Point p{static_cast<int16_t>(global.y()), static_cast<int16_t>(global.x())};
  if (TApplication* app = TheApplication()) app->fMousePosition = p;
  content->GlobalToLocal(p);
  const bool handled = content->MouseMoved(record, p);
  return event->type() == QEvent::MouseMove || handled;
}

// A tooltip shows the help text of the control's item.
bool ShowTooltip(TQtNativeWindow* window, TControl* control, QHelpEvent* help) {
  TControlNotification notification;
  notification.fCode = kNotifyTooltipText;
  notification.fControl = control;
  HandleNotify(OwnerWindow(control), notification);
  if (notification.fText.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), QString::fromStdU16String(notification.fText), window->Widget());
  }
  return true;
}

bool SysCharacter(TControl* control, QKeyEvent* key) {
  // Alt with a letter is the owner window's (its menus' keys).
  TWindow* owner = OwnerWindow(control);
  auto* native = owner != nullptr ? dynamic_cast<TQtNativeWindow*>(owner->GetNativeWindow()) : nullptr;
  if (native != nullptr && native->Widget() != nullptr) QCoreApplication::sendEvent(native->Widget(), key);
  return true;
}

}  // namespace

bool TOwnerControlProcedure::Event(TQtNativeWindow* window, QEvent* event) {
  TControl* control = ControlOf(window);
  if (control == nullptr) return false;
  switch (event->type()) {
    case QEvent::FocusIn: return FocusChange(control, true);
    case QEvent::FocusOut: return FocusChange(control, false);
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers m = key->modifiers();
      if ((m & Qt::AltModifier) != 0 && (m & Qt::ControlModifier) == 0 && !key->text().isEmpty()) {
        return SysCharacter(control, key);
      }
      return KeyPress(window, control, key);
    }
    case QEvent::MouseMove:
    case QEvent::Leave:
      return MouseMoveOrLeave(window, control, event);
    case QEvent::ToolTip: return ShowTooltip(window, control, static_cast<QHelpEvent*>(event));
    case QEvent::InputMethod: return InputMethod(control, static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return MousePress(window, control, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return MouseRelease(window, control, static_cast<QMouseEvent*>(event));
    default: return false;
  }
}

bool TQuickEntryProcedure::Event(TQtNativeWindow* window, QEvent* event) {
  TControl* control = ControlOf(window);
  if (control == nullptr) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Characters go to the parent; Tab, Return and the arrows stay with the box.
      if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return) return false;
      return SendToParent(window, event);
    }
    case QEvent::MouseMove: return SendToParent(window, event);
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) return SendToParent(window, event);
      QuorvaEvent record = QtMouseEventRecord(window->Widget(), mouse->position(), mouse->modifiers(), 1);
      if (control->AcceptsClicks()) control->DoClick(record);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      return mouse->button() == Qt::RightButton ? SendToParent(window, event) : true;
    }
    default: return false;
  }
}

namespace {
TOwnerControlProcedure gOwnerControlProcedure;
TQuickEntryProcedure gQuickEntryProcedure;
}  // namespace

void InstallOwnerControlProcedures() {
  SetWindowProcedure(kOwnerControlClass, &gOwnerControlProcedure);
  SetWindowProcedure(kQuickEntryClass, &gQuickEntryProcedure);
}

void RemoveOwnerControlProcedures() {
  SetWindowProcedure(kOwnerControlClass, nullptr);
  SetWindowProcedure(kQuickEntryClass, nullptr);
}

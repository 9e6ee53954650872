#include "controls/control_windows_qt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <map>

#include "controls/button_controls.h"
#include "controls/icon_controls.h"
#include "controls/icon_popup.h"
#include "controls/list_control.h"
#include "controls/list_control_qt.h"
#include "controls/own_drawn_widgets_qt.h"
#include "controls/tab_strip_view_qt.h"
#include "controls/popup_menu.h"
#include "controls/popup_menu_qt.h"
#include "controls/scroll_control.h"
#include "controls/segment_controls.h"
#include "controls/target_control.h"
#include "controls/text_controls.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/target/command_messages.h"
#include "framework/target/control_notifications.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

std::map<TTargetControl*, QTimer*>& RepeatTimers() {
  static std::map<TTargetControl*, QTimer*> timers;
  return timers;
}

TWindow* WindowOf(TTargetControl* c) { return dynamic_cast<TWindow*>(c->GetWindow()); }

int16_t WindowKindOf(TTargetControl* c) {
  TQuorvaWindow* w = c->GetWindow();
  return w != nullptr ? w->GetKind() : 0;
}

QuorvaEvent ModifierEvent(Qt::KeyboardModifiers m) {
  QuorvaEvent event = BlankEvent();
  event.shift = (m & Qt::ShiftModifier) != 0;
  event.control = event.command = (m & Qt::ControlModifier) != 0;
  event.alt = (m & Qt::AltModifier) != 0;
  event.windowsKey = (m & Qt::MetaModifier) != 0;
  return event;
}

// A click event one unit inside the control's lower left corner, on the
// screen as a mouse event's point is: a pop-up opens there, under the control.
QuorvaEvent ClickEvent(TTargetControl* c) {
  QuorvaEvent event = ModifierEvent(QGuiApplication::keyboardModifiers());
  const Rect& b = c->Bounds();
  Point p{static_cast<int16_t>(b.bottom - b.top - 2), 1};
  if (c->HasWindow()) {
    c->LocalToGlobal(p);
  } else {
    p = Point{static_cast<int16_t>(b.bottom - 2), static_cast<int16_t>(b.left + 1)};
  }
  event.where = p;
  return event;
}

bool IsDialogKind(int16_t windowKind) {
  return windowKind == kSheetWindowKind || (windowKind >= kModelessDialogKind && windowKind <= 204) ||
         windowKind == kResizableModelessDialogKind;
}

// The program's arrow codes (28 left, 29 right, 30 up, 31 down); 0 for other keys.
int16_t ArrowCode(int key) {
  switch (key) {
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    default: return 0;
  }
}

bool IsScrollKind(int16_t kind) {
  return kind == kKindScrollBar || kind == kKindSlider || (kind <= kKindLabelledSlider && kind >= kKindTallSlider) ||
         kind == -151;
}

// The scroll request a toolkit slider action stands for; -1 none.
int32_t RequestFor(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return kScrollLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return kScrollLineDown;
    case QAbstractSlider::SliderPageStepSub: return kScrollPageUp;
    case QAbstractSlider::SliderPageStepAdd: return kScrollPageDown;
    case QAbstractSlider::SliderMove: return kScrollThumbTrack;
    case QAbstractSlider::SliderToMinimum: return kScrollTop;
    case QAbstractSlider::SliderToMaximum: return kScrollBottom;
    default: return -1;
  }
}

void FocusNext(TTargetControl* control, bool previous) {
  QWidget* w = ControlWidget(control);
  if (w == nullptr) return;
  for (QWidget* next = previous ? w->previousInFocusChain() : w->nextInFocusChain(); next != nullptr && next != w;
       next = previous ? next->previousInFocusChain() : next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && next->isVisibleTo(w->window()) &&
        next->window() == w->window()) {
      next->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return;
    }
  }
}

// A press on the window's menu bar gives the keys to the window widget (the
// bar takes none), which would leave a styled text field inactive and the
// menu's entry commands off. The field keeps them.
bool KeepFocusFromMenuBar(TTargetControl* c, QWidget* field, const QFocusEvent* event) {
  const int16_t kind = c->Kind();
  if (kind != kKindEditUserText && kind != kKindUserTextGroup) return false;
  if (field == nullptr || event->reason() != Qt::MouseFocusReason) return false;
  QWidget* pressed = QApplication::widgetAt(QCursor::pos());
  if (qobject_cast<QMenuBar*>(pressed) == nullptr || pressed->window() != field->window()) return false;
  QPointer<QWidget> keep(field);
  QTimer::singleShot(0, field, [keep] {
    if (keep != nullptr) keep->setFocus(Qt::OtherFocusReason);
  });
  return true;
}

// The controls' shared procedure.
class TControlProcedure final : public QObject {
 public:
  TControlProcedure(TTargetControl* control, QObject* parent) : QObject(parent), fControl(control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    TTargetControl* c = fControl;
    if (c == nullptr || c->IsDestroying()) return false;
    const int16_t kind = c->Kind();
    switch (event->type()) {
      case QEvent::KeyPress: return KeyPress(c, static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn: ControlFocusIn(c); return false;
      case QEvent::FocusOut:
        if (KeepFocusFromMenuBar(c, qobject_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event))) return false;
        ControlFocusOut(c);
        return false;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (kind == kKindButton) c->BeginRepeat();
        if (auto* w = qobject_cast<QWidget*>(watched)) ControlPressed(c, w->hasFocus());
        return false;
      case QEvent::MouseButtonRelease:
        if (kind == kKindButton) c->EndRepeat();
        return false;
      case QEvent::Wheel: {
        if (kind == kKindStaticUserText || kind == kKindUserTextGroup) {
          // A read-only text has no bar of its own: the view it lies on
          // scrolls it (a report under its window's bar).
          auto* wheel = static_cast<QWheelEvent*>(event);
          auto* w = qobject_cast<QWidget*>(watched);
          TQuorvaView* view = c->GetParent();
          if (view == nullptr || w == nullptr) return false;
          const QuorvaEvent e = QtMouseEventRecord(w, wheel->position(), wheel->modifiers(), 1);
          ViewInputRouter()->Wheel(view, e, -wheel->angleDelta().x(), wheel->angleDelta().y());
          return true;
        }
        if (!IsScrollKind(kind)) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (QWidget* w = qobject_cast<QWidget*>(watched)) w->setFocus(Qt::MouseFocusReason);
        const QPoint steps = wheel->angleDelta() / 120;
        if (steps.isNull()) return true;
        // Taken here: the turn reaches the control once and goes no further.
        c->DoMouseWheel(ModifierEvent(wheel->modifiers()), steps.x(), steps.y());
        return true;
      }
      default: return false;
    }
  }

  TTargetControl* fControl;

 private:
  static bool KeyPress(TTargetControl* c, QKeyEvent* key) {
    const int16_t kind = c->Kind();
    if (kind == kKindScrollBar && IsDialogKind(WindowKindOf(c))) {
      // The dialog's document hears the arrow too; the bar still moves.
      const int16_t code = ArrowCode(key->key());
      TDocument* doc = code != 0 ? GetWindowDocument(WindowOf(c)) : nullptr;
      if (doc != nullptr) doc->DoCursorKey(code, false, false);
      return false;
    }
    if (kind == kKindUserTextGroup && key->key() == Qt::Key_Delete) {
      // A group's Delete key is the window's.
      TWindow* w = WindowOf(c);
      auto* native = w != nullptr ? dynamic_cast<TQtNativeWindow*>(w->GetNativeWindow()) : nullptr;
      if (native != nullptr && native->Widget() != nullptr) QCoreApplication::sendEvent(native->Widget(), key);
      return true;
    }
    if (kind == kKindCheckBox && key->key() != Qt::Key_Space && key->key() != Qt::Key_Tab &&
        key->key() != Qt::Key_Backtab) {
      // The check box keeps Space (its toggle) and Tab; the window's key
      // handling takes every other key, so a dialog's shortcuts work from it.
      QuorvaEvent event = ModifierEvent(key->modifiers());
      const int16_t arrow = ArrowCode(key->key());
      const char16_t typed = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
      event.character = static_cast<uint8_t>(arrow != 0 ? arrow : typed <= 254 ? typed : 0);
      TWindow* w = WindowOf(c);
      if (w == nullptr || event.character == 0) return false;
      w->DoKeyDown(event);
      return true;
    }
    char16_t ch = 0;
    bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      ch = kCharTab;
      shift = shift || key->key() == Qt::Key_Backtab;
    } else if (key->key() == Qt::Key_Escape) {
      ch = kCharEscape;
    } else if (key->key() == Qt::Key_Return) {
      ch = kCharReturn;
    } else if (key->key() == Qt::Key_Enter) {
      ch = kCharEnter;
    } else if (!key->text().isEmpty()) {
      ch = key->text().at(0).unicode();
    }
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    if (ctrl && key->key() == Qt::Key_A) ch = kCharSelectAll;
    if (ch == 0) return false;
    // The key focus may have stayed in a field of a zone that is no longer
    // in front: its keys are its own document's again.
    MakeFieldDocumentCurrent(c);
    const bool taken = RouteCharacter(c, key, ch, ctrl, shift);
    QueueTutorialTypingCheck(c);
    return taken;
  }

  // True when the character is consumed.
  static bool RouteCharacter(TTargetControl* c, QKeyEvent* key, char16_t ch, bool ctrl, bool shift) {
    switch (ControlCharRoute(c->Kind(), ch, ctrl, shift, WindowKindOf(c), gGetVersesDialogOpen)) {
      case kControlCharDefault: return false;
      case kControlCharSwallow: return true;
      case kControlCharSelectAll: c->SelectAll(); return true;
      case kControlCharFocusNext: FocusNext(c, false); return true;
      case kControlCharFocusPrev: FocusNext(c, true); return true;
      case kControlCharToWindow: {
        QuorvaEvent event = ModifierEvent(key->modifiers());
        event.character = ch <= 254 ? static_cast<uint8_t>(ch) : 0;
        if (TWindow* w = WindowOf(c)) w->DoKeyDown(event);
        // Escape, Return and Enter belong to the window; other characters
        // also type into the field.
        return ch == kCharEscape || ch == kCharReturn || ch == kCharEnter;
      }
    }
    return false;
  }
};

QWidget* MakeWidget(TTargetControl* c, const TControlCreateParams& p, QWidget* host) {
  const int16_t kind = c->Kind();
  const QString title = QString::fromStdU16String(p.title);
  if (QWidget* own = MakeOwnDrawnControlWidget(c, p.className, host)) return own;
  if (p.className == "SCROLLBAR") {
    auto* s = dynamic_cast<TScrollControl*>(c);
    const bool vertical = (p.style & 1u) != 0;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, host);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [s, bar](int action) {
      const int32_t request = RequestFor(action);
      if (s == nullptr || request < 0) return;
      s->NativeScroll(request, bar->sliderPosition(), (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0);
      if (request != kScrollThumbTrack) s->NativeScroll(kScrollEnd, s->GetValue(), false);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [s, bar]() {
      if (s == nullptr) return;
      s->NativeScroll(kScrollThumbPosition, bar->sliderPosition(), false);
      s->NativeScroll(kScrollEnd, s->GetValue(), false);
    });
    return bar;
  }
  if (auto* joystick = dynamic_cast<TJoystickSlider*>(c); joystick != nullptr && p.className == "msctls_trackbar32") {
    // Positions grow downwards, as the model counts them (up is negative).
    auto* slider = new QSlider(Qt::Vertical, host);
    slider->setInvertedAppearance(true);
    slider->setRange(joystick->GetMinimum(), std::max(joystick->GetMinimum(), joystick->GetMaximum()));
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [joystick](int v) {
      joystick->NativeMoved(v);
      joystick->DoClick(BlankEvent());
    });
    return slider;
  }
  if (p.className == "msctls_trackbar32") {
    auto* s = dynamic_cast<TScrollControl*>(c);
    auto* slider = new QSlider(s != nullptr && s->IsHorizontal() ? Qt::Horizontal : Qt::Vertical, host);
    slider->setOrientation(Qt::Horizontal);
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [s, slider](int v) {
      if (s != nullptr) s->NativeSliderMoved(v, !slider->isSliderDown());
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [s, slider]() {
      if (s != nullptr) s->NativeSliderMoved(slider->value(), true);
    });
    return slider;
  }
  if (kind == kKindFrame || kind == kKindBevelFrame) {
    // Frames are drawn around their control and take no clicks.
    auto* w = new QFrame(host);
    w->setFrameShape(kind == kKindBevelFrame ? QFrame::Panel : QFrame::Box);
    w->setFrameShadow(kind == kKindBevelFrame ? QFrame::Raised : QFrame::Plain);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
  }
  if (p.className == "SysTabControl32") {
    auto* segments = dynamic_cast<TSegmentViewControl*>(c);
    auto* w = new QTabBar(host);
    w->setExpanding(false);
    w->setDrawBase(false);
    QObject::connect(w, &QTabBar::currentChanged, w, [segments, w](int index) {
      if (segments == nullptr || segments->NativeSelected(index)) return;
      // Refused: the bar goes back to the control's segment.
      const QSignalBlocker block(w);
      w->setCurrentIndex(segments->GetValue() - 1);
    });
    return w;
  }
  if (p.className == "BUTTON") {
    if (auto* box = dynamic_cast<TCheckBoxControl*>(c)) {
      auto* w = new QCheckBox(title, host);
      QObject::connect(w, &QCheckBox::toggled, w, [box](bool on) { box->NativeToggled(on); });
      return w;
    }
    if (kind == kKindRadio) {
      auto* w = new QRadioButton(title, host);
      // The group control keeps the members exclusive.
      w->setAutoExclusive(false);
      if ((p.style & 0x10000u) == 0) w->setFocusPolicy(Qt::ClickFocus);
      QObject::connect(w, &QRadioButton::clicked, w, [c]() { c->DoClick(ClickEvent(c)); });
      return w;
    }
    if (kind == kKindIcon || kind == -12 || kind == -55 || dynamic_cast<TBevelButtonControl*>(c) != nullptr) {
      auto* w = new QToolButton(host);
      w->setCheckable(kind != kKindIcon && kind != -12 && kind != -55);
      if (kind == -55) w->setText(title);
      w->setAutoRaise(kind == kKindIcon || kind == -12);
      QObject::connect(w, &QToolButton::clicked, w, [c]() {
        if (c->AcceptsClicks()) c->DoClick(ClickEvent(c));
      });
      return w;
    }
    if (kind == kKindDisclosure) {
      auto* w = new QToolButton(host);
      w->setArrowType(Qt::RightArrow);
      QObject::connect(w, &QToolButton::clicked, w, [c]() { c->DoClick(ClickEvent(c)); });
      return w;
    }
    auto* w = new QPushButton(title, host);
    w->setDefault((p.style & 1u) != 0);
    QObject::connect(w, &QPushButton::clicked, w, [c]() {
      if (c->AcceptsClicks() && c->BeforeClick()) c->DoClick(ClickEvent(c));
    });
    return w;
  }
  if (p.className == "EDIT") {
    auto* field = dynamic_cast<TEditTextControl*>(c);
    if ((p.style & 0x4u) != 0) {
      auto* w = new QPlainTextEdit(title, host);
      w->setReadOnly((p.style & 0x800u) != 0);
      if (field != nullptr) {
        QObject::connect(w, &QPlainTextEdit::textChanged, w, [field, w]() {
          const std::u16string text = w->toPlainText().toStdU16String();
          field->NativeTextChanged(text, TypedCharacter(field->Text(), text, w->textCursor().position()));
        });
      }
      return w;
    }
    auto* w = new QLineEdit(title, host);
    if ((p.style & 0x20u) != 0) w->setEchoMode(QLineEdit::Password);
    if ((p.style & 0x800u) != 0) w->setReadOnly(true);
    QObject::connect(w, &QLineEdit::textEdited, w, [c, field, w](const QString& edited) {
      const std::u16string text = edited.toStdU16String();
      if (field != nullptr) {
        field->NativeTextChanged(text, TypedCharacter(field->Text(), text, w->cursorPosition()));
      } else if (c->fOwnerDoc != nullptr) {
        c->fOwnerDoc->TextChanged(true);
      }
    });
    QObject::connect(w, &QLineEdit::selectionChanged, w, [field, w]() {
      if (field == nullptr) return;
      field->fSelStart = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
      field->fSelEnd = w->hasSelectedText() ? w->selectionEnd() : w->cursorPosition();
    });
    QObject::connect(w, &QLineEdit::cursorPositionChanged, w, [field, w](int, int now) {
      if (field != nullptr && !w->hasSelectedText()) field->fSelStart = field->fSelEnd = now;
    });
    return w;
  }
  if (p.className == "STATIC") {
    if (kind == kKindSeparator) {
      auto* w = new QFrame(host);
      w->setFrameShape(QFrame::HLine);
      w->setFrameShadow(QFrame::Sunken);
      return w;
    }
    return new QLabel(title, host);
  }
  if (p.className == "ComboBox") {
    auto* popup = dynamic_cast<TPopupMenu*>(c);
    return popup != nullptr ? MakePopupComboWidget(popup, host) : nullptr;
  }
  if (p.className == "LISTBOX" || p.className == "SysListView32") {
    auto* list = dynamic_cast<TListControl*>(c);
    return list != nullptr ? MakeListWidget(list, p.className == "SysListView32", host) : nullptr;
  }
  if (p.className == "msctls_progress32") return new QProgressBar(host);
  return nullptr;
}

// A control's bounds are in its parent view's coordinates, so its widget goes
// inside the nearest view that has a window of its own (a pane's view, say);
// only a control with no such view sits straight in the window. Container
// controls share their own parent's coordinates and are passed over.
TQtNativeWindow* HostWindow(TTargetControl* c) {
  for (TQuorvaView* v = c->GetParent(); v != nullptr; v = v->GetParent()) {
    if (dynamic_cast<TControl*>(v) != nullptr) continue;
    if (auto* native = dynamic_cast<TQtNativeWindow*>(v->GetWindowHandle()); native != nullptr && native->Widget())
      return native;
  }
  TQuorvaWindow* window = c->GetWindow();
  return window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
}

QWidget* HostWidget(TTargetControl* c) {
  TQtNativeWindow* native = HostWindow(c);
  return native != nullptr ? native->Widget() : nullptr;
}

TNativeWindow* CreateControlWindow(TTargetControl* c, const TControlCreateParams& params) {
  QWidget* host = HostWidget(c);
  if (host == nullptr) return nullptr;
  QWidget* widget = MakeWidget(c, params, host);
  if (widget == nullptr) return nullptr;
  widget->setObjectName(QString::fromStdString(params.className));
  // Popup buttons, the labelled and tall sliders, and icon buttons, bevel
  // buttons and pictures with a shipped picture look as the program draws
  // them, as do bevel popups (their choice is their title) and icon popups
  // with their arrow (the toolkit button shows no picture of its own); the
  // toolkit widget only takes the input.
  const int16_t kind = c->Kind();
  if (auto* popup = dynamic_cast<TPopupMenu*>(c); (popup != nullptr && popup->IsButtonForm()) ||
                                                  kind == kKindLabelledSlider || kind == kKindTallSlider ||
                                                  kind == kKindIcon || kind == kKindIconPopupArrow ||
                                                  kind == kKindPicture || kind == kKindBevelPopup ||
                                                  dynamic_cast<TBevelButtonControl*>(c) != nullptr) {
    PaintWidgetWithControlDraw(c, widget);
  }
  widget->installEventFilter(new TControlProcedure(c, widget));
  TNativeWindowSpec spec;
  spec.className = params.className;
  spec.style = params.style;
  spec.exStyle = params.exStyle;
  spec.parent = HostWindow(c);
  const Rect& d = c->DeviceBounds();
  spec.rect = TNativeRect{d.left, d.top, d.right, d.bottom};
  auto* native = new TQtNativeWindow(spec, widget);
  native->SetPos(EZOrder::kKeep, d.left, d.top, d.right - d.left, d.bottom - d.top, kSwpNoZOrder | kSwpNoActivate);
  widget->hide();
  return native;
}

// The control's interface font and alignment on its widget.
void ApplyControlFont(TTargetControl* c, QWidget* w) {
  QFont font = w->font();
  font.setPixelSize(c->fFontSmall ? 11 : 13);
  font.setBold(c->fFontBold);
  w->setFont(font);
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  w->setPalette(palette);
  const Qt::Alignment align = c->fFontRightAligned ? Qt::AlignRight : c->fFontCentred ? Qt::AlignHCenter : Qt::AlignLeft;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setAlignment(align | Qt::AlignTop);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    line->setAlignment(align | Qt::AlignVCenter);
  }
}

void PlaceBehind(TTargetControl* front, TTargetControl* behind) {
  QWidget* a = ControlWidget(front);
  QWidget* b = ControlWidget(behind);
  if (a != nullptr && b != nullptr && a != b && a->parentWidget() == b->parentWidget()) b->stackUnder(a);
}

void SyncControlWindow(TTargetControl* c) {
  QWidget* w = ControlWidget(c);
  if (w == nullptr) return;
  const QSignalBlocker block(w);
  if (c->fHasControlFont) ApplyControlFont(c, w);
  const QString text = QString::fromStdU16String(c->Text());
  if (auto* joystick = dynamic_cast<TJoystickSlider*>(c)) {
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
      slider->setRange(joystick->GetMinimum(), std::max(joystick->GetMinimum(), joystick->GetMaximum()));
      slider->setValue(joystick->fBarPosition);
    }
    return;
  }
  if (auto* s = dynamic_cast<TScrollControl*>(c)) {
    auto* slider = qobject_cast<QAbstractSlider*>(w);
    if (slider == nullptr) return;
    if (s->IsSlider()) {
      slider->setRange(0, std::max(0, s->GetMaximum() - 1));
      slider->setValue(s->GetValue() - 1);
    } else {
      slider->setRange(s->GetMinimum(), std::max(s->GetMinimum(), s->GetMaximum()));
      if (s->PageSize() > 0) slider->setPageStep(s->PageSize());
      slider->setValue(s->GetValue());
      slider->setSliderPosition(s->GetValue());
    }
    return;
  }
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    box->setChecked(c->GetValue() != 0);
    box->setText(text);
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    radio->setChecked(c->GetValue() != 0);
    radio->setText(text);
  } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
    if (c->Kind() == kKindDisclosure) {
      tool->setArrowType(c->GetValue() != 0 ? Qt::DownArrow : Qt::RightArrow);
    } else if (c->Kind() == -55) {
      tool->setText(text);
    } else {
      tool->setChecked(tool->isCheckable() && c->GetValue() == 1);
    }
  } else if (auto* button = qobject_cast<QPushButton*>(w)) {
    button->setText(text);
    if (auto* b = dynamic_cast<TButtonControl*>(c)) button->setDefault(b->fDefault);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (line->text() != text) line->setText(text);
    if (auto* field = dynamic_cast<TEditTextControl*>(c)) {
      line->setSelection(field->fSelStart, field->fSelEnd - field->fSelStart);
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    if (plain->toPlainText() != text) plain->setPlainText(text);
    if (auto* field = dynamic_cast<TEditTextControl*>(c)) {
      QTextCursor cursor = plain->textCursor();
      const int end = static_cast<int>(text.size());
      cursor.setPosition(std::clamp(field->fSelStart, 0, end));
      cursor.setPosition(std::clamp(field->fSelEnd, 0, end), QTextCursor::KeepAnchor);
      plain->setTextCursor(cursor);
    }
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* popup = dynamic_cast<TPopupMenu*>(c); popup != nullptr && qobject_cast<QComboBox*>(w)) {
    SyncPopupComboWidget(popup, w);
  } else if (auto* l = dynamic_cast<TListControl*>(c)) {
    SyncListWidget(l, w);
  } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
    if (auto* segments = dynamic_cast<TSegmentViewControl*>(c)) {
      while (bar->count() > segments->SegmentCount()) bar->removeTab(bar->count() - 1);
      for (int32_t i = 0; i < segments->SegmentCount(); ++i) {
        const QString title = QString::fromStdU16String(segments->SegmentTitle(i));
        if (i < bar->count()) {
          bar->setTabText(i, title);
        } else {
          bar->addTab(title);
        }
      }
      bar->setCurrentIndex(c->GetValue() - 1);
    }
  } else if (auto* progress = qobject_cast<QProgressBar*>(w)) {
    auto* p = dynamic_cast<TProgressBar*>(c);
    if (p != nullptr && p->IsIndeterminate()) {
      progress->setRange(0, 0);
    } else {
      progress->setRange(c->GetMinimum(), c->GetMaximum());
      progress->setValue(c->GetValue());
    }
  }
}

void SetRepeatTimer(TTargetControl* c, bool run, int32_t intervalMs) {
  auto& timers = RepeatTimers();
  auto it = timers.find(c);
  if (!run) {
    if (it != timers.end()) {
      delete it->second;
      timers.erase(it);
    }
    return;
  }
  if (it != timers.end()) return;
  auto* timer = new QTimer();
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, timer, [c]() { c->RepeatStep(); });
  timers[c] = timer;
  timer->start();
}

}  // namespace

QWidget* ControlWidget(TTargetControl* control) {
  auto* native = control != nullptr ? dynamic_cast<TQtNativeWindow*>(control->GetWindowHandle()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

bool ControlRepeatTimerActive(TTargetControl* control) {
  auto it = RepeatTimers().find(control);
  return it != RepeatTimers().end() && it->second->isActive();
}

namespace {

TTargetControl* Target(TControl* control) { return dynamic_cast<TTargetControl*>(control); }

void RepaintNow(TControl* control) {
  if (QWidget* w = ControlWidget(Target(control))) w->repaint();
}

void ClickControlWindow(TControl* control, int16_t count) {
  auto* button = qobject_cast<QAbstractButton*>(ControlWidget(Target(control)));
  for (int16_t i = 0; button != nullptr && i < count; ++i) button->click();
}

void ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void StopControlTimer(TControl* control, int16_t) {
  if (TTargetControl* c = Target(control)) c->EndRepeat();
}

bool KeepsFocus(TControl* control) {
  TTargetControl* c = Target(control);
  return c != nullptr && IsTextKind(c->Kind());
}

void FocusWindow(TWindow* window) {
  if (window != nullptr && window->GetNativeWindow() != nullptr) window->GetNativeWindow()->SetFocus();
}

}  // namespace

void InstallControlWindows() {
  gControlNotifyHooks.repaintNow = RepaintNow;
  gControlNotifyHooks.clickControlWindow = ClickControlWindow;
  gControlNotifyHooks.releaseCapture = ReleaseCapture;
  gControlNotifyHooks.stopControlTimer = StopControlTimer;
  gCommandMessageHooks.keepsFocus = KeepsFocus;
  gCommandMessageHooks.focusWindow = FocusWindow;
  gControlWindowHooks.createWindow = CreateControlWindow;
  gControlWindowHooks.syncWindow = SyncControlWindow;
  gControlWindowHooks.focusNextItem = FocusNext;
  gControlWindowHooks.setRepeatTimer = SetRepeatTimer;
  gControlWindowHooks.placeBehind = PlaceBehind;
  InstallViewRegionHook();
  InstallTabStripViewsQt();
}

void RemoveControlWindows() {
  gControlWindowHooks = TControlWindowHooks{};
  RemoveTabStripViewsQt();
}

#include "controls/own_drawn_widgets_qt.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QTimer>
#include <QPaintEvent>
#include <QWidget>

#include "controls/fast_list.h"
#include "controls/quick_entry.h"
#include "controls/target_custom_view.h"
#include "controls/user_text_controls.h"
#include "framework/documents/document.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// The event record of a mouse event: the point in screen view units.
QuorvaEvent MouseRecord(const QWidget* widget, const QPointF& local, Qt::KeyboardModifiers modifiers,
                        int16_t clickCount) {
  const QPointF global = widget->mapToGlobal(local);
  return QtMouseEventRecord(widget, global, modifiers, clickCount);
}

// Hands a key to the key handling of the control's window, where the
// command keys are found; false when the control has no window widget.
bool SendKeyToWindow(TTargetControl* control, QKeyEvent* key) {
  TQuorvaWindow* window = control->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  if (native == nullptr || native->Widget() == nullptr) return false;
  QApplication::sendEvent(native->Widget(), key);
  // Taken there: it does not travel on to the control's parents as well.
  key->accept();
  return true;
}

// A moving key with Control is a command key of the window, except the word
// moves (Control with Left or Right) of an entry field.
bool IsWindowMovingKey(int16_t kind, int key, bool ctrl) {
  if (!ctrl) return false;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: return kind != kKindEditUserText;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
  }
}

// PointF is (h, v).
PointF LocalF(const QPointF& p) { return PointF{static_cast<float>(p.x()), static_cast<float>(p.y())}; }

// The program's arrow codes; 0 for other keys.
int32_t WidgetArrowCode(int key) {
  switch (key) {
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    default: return 0;
  }
}

// A widget as what a render draws on, for the length of its paint event.
class TWidgetRenderTarget final : public TRenderTarget {
 public:
  explicit TWidgetRenderTarget(QWidget* widget) : fWidget(widget) {}
  QPaintDevice* PaintDevice() override { return fWidget; }
  QSize LogicalSize() const override { return fWidget->size(); }
  qreal DevicePixelRatio() const override { return fWidget->devicePixelRatioF(); }
  std::string ClassName() const override { return "TWidgetRenderTarget"; }

 private:
  QWidget* fWidget;
};

// The widget of a styled text control.
class TUserTextWidget final : public QWidget {
 public:
  TUserTextWidget(TCustomUserTextControl* control, QWidget* host) : QWidget(host), fControl(control) {
    const int16_t kind = control->Kind();
    setAttribute(Qt::WA_InputMethodEnabled, kind == kKindEditUserText);
    setFocusPolicy(kind == kKindUserTextGroup ? Qt::ClickFocus : Qt::StrongFocus);
    setMouseTracking(true);
    // While the button is held with the mouse above or below the text, the
    // text goes on scrolling without a move.
    fAutoScroll.setInterval(kAutoScrollMs);
    fAutoScroll.callOnTimeout(this, [this] { AutoScrollStep(); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      painter.fillRect(rect(), fControl->fWhiteBackground ? Qt::white : QColor(0xF7, 0xF7, 0xF7));
    }
    PaintWithControlDraw(fControl, this, event->rect());
    // The text measured with the paint's render until now; it must not keep
    // that render past this event.
    fControl->BindText();
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    if (auto* field = dynamic_cast<TEditUserTextControl*>(fControl)) DispatchInputMethodEvent(field, *event);
    event->accept();
  }

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    TUserText* text = fControl->UserText();
    if (query == Qt::ImCursorRectangle && text != nullptr && text->fText != nullptr) {
      const PointF caret = text->fText->fCaretPoint;
      return QRect(static_cast<int>(caret.h), static_cast<int>(caret.v) - text->fText->fCaretHeight, 1,
                   std::max(1, static_cast<int>(text->fText->fCaretHeight)));
    }
    if (query == Qt::ImEnabled) return fControl->Kind() == kKindEditUserText;
    return QWidget::inputMethodQuery(query);
  }

  void keyPressEvent(QKeyEvent* key) override {
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    if (IsWindowMovingKey(fControl->Kind(), key->key(), ctrl) && SendKeyToWindow(fControl, key)) return;
    if (const int32_t arrow = WidgetArrowCode(key->key())) {
      fControl->DoKeyDown(arrow, shift ? 1 : 0, ctrl);
      return;
    }
    if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
      QuorvaEvent event = BlankEvent();
      event.shift = shift;
      fControl->DoPageKey(key->key() == Qt::Key_Home ? 1 : 4, event);
      return;
    }
    // A pane's text is not typed into: what is typed there is the window's
    // (a blank pages, a highlight key marks, a key in a notes pane opens
    // the note's editor).
    if (fControl->Kind() == kKindUserTextGroup && SendKeyToWindow(fControl, key)) return;
    char16_t ch = 0;
    std::u16string text;
    if (key->key() == Qt::Key_Backspace) {
      ch = 8;
    } else if (key->key() == Qt::Key_Delete) {
      ch = 127;
    } else if (!key->text().isEmpty() && !ctrl && key->text().at(0).unicode() >= 0x20) {
      text = key->text().toStdU16String();
      ch = text[0];
    }
    if (ch == 0) return QWidget::keyPressEvent(key);
    int32_t handled = 0;
    int32_t count = 0;
    fControl->DoTyping(ch, text, handled, count);
    fControl->Invalidate();
    if (count > 0 && fControl->fOwnerDoc != nullptr) fControl->fOwnerDoc->TextChanged(true);
  }

  void mousePressEvent(QMouseEvent* mouse) override {
    if (mouse->button() != Qt::LeftButton) return QWidget::mousePressEvent(mouse);
    setFocus(Qt::MouseFocusReason);
    const int16_t count = QtCountClick(mouse->globalPosition(), mouse->timestamp());
    fPress = MouseRecord(this, mouse->position(), mouse->modifiers(), count);
    fPressAt = mouse->position();
    fPrevious = LocalF(mouse->position());
    fMoved = false;
    fDown = true;
    // A press the text may be dragged from waits for the mouse to move: the
    // main view may let the text go from anywhere, or the press landed in
    // the selection.
    fPendingDrag = kNoDrag;
    if (fControl->DragMayStart(ToPoint(fPrevious))) {
      fPendingDrag = kMainViewDrag;
    } else if (fControl->SelectionDragMayStart(ToPoint(fPrevious), count)) {
      fPendingDrag = kSelectionDrag;
    }
    if (fPendingDrag == kNoDrag) BeginTextClick();
  }

  void mouseDoubleClickEvent(QMouseEvent* mouse) override { mousePressEvent(mouse); }

  void mouseMoveEvent(QMouseEvent* mouse) override {
    if (!fDown) {
      QuorvaEvent event = MouseRecord(this, mouse->position(), mouse->modifiers(), 1);
      fControl->MouseMoved(event, ToPoint(LocalF(mouse->position())));
      return;
    }
    if (fPendingDrag != kNoDrag) {
      if ((mouse->position() - fPressAt).manhattanLength() < QApplication::startDragDistance()) return;
      const int16_t pending = fPendingDrag;
      fPendingDrag = kNoDrag;
      fDown = false;
      if (pending == kMainViewDrag) {
        fControl->StartTextDrag(fPress, ToPoint(LocalF(fPressAt)));
      } else {
        fControl->StartSelectionDrag(fPress);
      }
      return;
    }
    PointF current = LocalF(mouse->position());
    fMoved = true;
    bool handled = false;
    fControl->MouseTrack(fTracking, fPrevious, current, handled);
    fPrevious = current;
    if (fTracking == 1 && !fAutoScrollOff && !fAutoScroll.isActive()) fAutoScroll.start();
  }

  void mouseReleaseEvent(QMouseEvent* mouse) override {
    if (mouse->button() != Qt::LeftButton || !fDown) return QWidget::mouseReleaseEvent(mouse);
    // Released before any drag: the press was a click after all.
    if (fPendingDrag != kNoDrag) {
      fPendingDrag = kNoDrag;
      BeginTextClick();
    }
    fDown = false;
    fAutoScroll.stop();
    fControl->MouseUp(LocalF(mouse->position()), fTracking);
    // The static text counts a click after a move as well.
    const bool clicks = !fMoved || fControl->Kind() == kKindStaticUserText;
    if (clicks && fControl->AcceptsClicks()) fControl->DoClick(fPress);
  }

  void focusOutEvent(QFocusEvent* event) override {
    auto* field = dynamic_cast<TEditUserTextControl*>(fControl);
    if (field != nullptr && field->fComposing) {
      field->FinishComposition();
      field->fFinishRequested = false;
      if (QInputMethod* im = QGuiApplication::inputMethod()) im->commit();
    }
    QWidget::focusOutEvent(event);
  }

 private:
  void BeginTextClick() {
    fAutoScrollOff = true;
    fTracking = 0;
    fControl->MouseDown(LocalF(fPressAt), fPress, fTracking, fAutoScrollOff);
  }

  // One tracking step at the mouse while it stays above or below the text.
  void AutoScrollStep() {
    if (!fDown || fTracking != 1) {
      fAutoScroll.stop();
      return;
    }
    PointF current = fPrevious;
    if (current.v >= 0 && current.v < static_cast<float>(height())) return;
    bool handled = false;
    fControl->MouseTrack(fTracking, fPrevious, current, handled);
  }
  static Point ToPoint(PointF p) { return Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)}; }

  TCustomUserTextControl* fControl;
  QuorvaEvent fPress;
  QPointF fPressAt;
  PointF fPrevious;
  enum : int16_t { kNoDrag, kMainViewDrag, kSelectionDrag };
  int16_t fPendingDrag = kNoDrag;
  int16_t fTracking = 0;
  bool fDown = false;
  bool fMoved = false;
  static constexpr int kAutoScrollMs = 10;
  QTimer fAutoScroll;
  bool fAutoScrollOff = true;
};

// The fast list's widget: the list draws it; presses, arrows, "#" and "$",
// and wheel turns go to the list.
class TFastListWidget final : public QWidget {
 public:
  TFastListWidget(TFastListControl* control, QWidget* host) : QWidget(host), fControl(control) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      painter.fillRect(rect(), Qt::white);
    }
    PaintWithControlDraw(fControl, this, event->rect());
    fControl->PaintEnded();
  }

  void mousePressEvent(QMouseEvent* mouse) override {
    if (mouse->button() != Qt::LeftButton) return QWidget::mousePressEvent(mouse);
    setFocus(Qt::MouseFocusReason);
    const int16_t count = QtCountClick(mouse->globalPosition(), mouse->timestamp());
    const PointF p = LocalF(mouse->position());
    fControl->ListClick(MouseRecord(this, mouse->position(), mouse->modifiers(), count),
                        Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)});
  }

  void mouseDoubleClickEvent(QMouseEvent* mouse) override { mousePressEvent(mouse); }

  void keyPressEvent(QKeyEvent* key) override {
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      fControl->ListArrow(key->key() == Qt::Key_Up ? 30 : 31);
      return;
    }
    if (!key->text().isEmpty()) fControl->ListCharacter(key->text().at(0).unicode());
    QWidget::keyPressEvent(key);
  }

  void wheelEvent(QWheelEvent* wheel) override {
    fWheel += wheel->angleDelta().y();
    const int32_t steps = fWheel / 120;
    fWheel -= steps * 120;
    fControl->ListWheel(steps);
    wheel->accept();
  }

 private:
  TFastListControl* fControl;
  int32_t fWheel = 0;
};

// The widget of the quick-entry box: the box draws itself; presses click it.
class TQuickEntryWidget final : public QWidget {
 public:
  TQuickEntryWidget(TQuickEntryControl* control, QWidget* host) : QWidget(host), fControl(control) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
  }

 protected:
  // The box paints its rows itself; without this the widget stays blank.
  void paintEvent(QPaintEvent* event) override { PaintWithControlDraw(fControl, this, event->rect()); }
  void mouseMoveEvent(QMouseEvent* mouse) override {
    const QuorvaEvent event = MouseRecord(this, mouse->position(), mouse->modifiers(), 1);
    const PointF p = LocalF(mouse->position());
    fControl->MouseMoved(event, Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)});
  }
  void mousePressEvent(QMouseEvent* mouse) override {
    if (mouse->button() != Qt::LeftButton) return QWidget::mousePressEvent(mouse);
    if (fControl->AcceptsClicks()) fControl->DoClick(MouseRecord(this, mouse->position(), mouse->modifiers(), 1));
  }

 private:
  TQuickEntryControl* fControl;
};

// Paints its widget with the control's Draw, through a picture of the
// control's size.
class TControlDrawPainter final : public QObject {
 public:
  TControlDrawPainter(TTargetControl* control, QWidget* widget) : QObject(widget), fControl(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    Rect local;
    fControl->GetLocalBounds(local);
    if (local.right <= local.left || local.bottom <= local.top) return false;
    auto* render = new TBitMapRender();  // the control frees it
    bool failed = true;
    render->Setup(nullptr, local, failed);
    QImage picture;
    fControl->DrawThrough(render, [&](bool drawn) {
      if (!drawn || failed) return;
      picture = QImage(render->LockPixels(), render->PixelWidth(), render->PixelHeight(), render->GetStride(),
                       QImage::Format_ARGB32_Premultiplied)
                    .copy();
    });
    if (picture.isNull()) return false;
    picture.setDevicePixelRatio(static_cast<qreal>(picture.width()) / std::max(1, widget->width()));
    QPainter painter(widget);
    painter.drawImage(QPointF(0, 0), picture);
    return true;
  }

 private:
  TTargetControl* fControl;
};

void SetWindowRegion(TNativeWindow* window, const Rect& inner, const TWindowPointerShape* pointer) {
  auto* native = dynamic_cast<TQtNativeWindow*>(window);
  QWidget* widget = native != nullptr ? native->Widget() : nullptr;
  if (widget == nullptr) return;
  const qreal ratio = widget->devicePixelRatioF() > 0 ? widget->devicePixelRatioF() : 1.0;
  auto logical = [ratio](int v) { return static_cast<int>(v / ratio); };
  QRegion region(QRect(QPoint(logical(inner.left), logical(inner.top)),
                       QPoint(logical(inner.right) - 1, logical(inner.bottom) - 1)));
  if (pointer != nullptr) {
    QPolygon polygon;
    for (const Point& c : pointer->corners) polygon << QPoint(logical(c.h), logical(c.v));
    region = region.united(QRegion(polygon, Qt::WindingFill));
  }
  widget->setMask(region);
}

}  // namespace

bool PaintWithControlDraw(TTargetControl* control, QWidget* widget, const QRect& update) {
  if (control == nullptr || widget == nullptr || widget->width() <= 0 || widget->height() <= 0) return false;
  TWidgetRenderTarget target(widget);
  auto* render = new TRender();  // the control frees it
  render->SetTarget(&target);
  render->BeginPaint(Rect{static_cast<int16_t>(update.top()), static_cast<int16_t>(update.left()),
                          static_cast<int16_t>(update.bottom() + 1), static_cast<int16_t>(update.right() + 1)});
  if (!render->HasDC()) {
    delete render;
    return false;
  }
  bool painted = false;
  control->DrawThrough(render, [&](bool drawn) {
    painted = drawn;
    render->EndPaint();
  });
  return painted;
}

namespace {

std::vector<TOwnDrawnWidgetMaker>& OwnDrawnWidgetMakers() {
  static std::vector<TOwnDrawnWidgetMaker> makers;
  return makers;
}

}  // namespace

QWidget* MakeOwnDrawnControlWidget(TTargetControl* control, const std::string& className, QWidget* host) {
  if (auto* text = dynamic_cast<TCustomUserTextControl*>(control); text != nullptr && className == "QuorvaOwnerControl") {
    return new TUserTextWidget(text, host);
  }
  if (auto* list = dynamic_cast<TFastListControl*>(control); list != nullptr && className == "QuorvaFastList") {
    return new TFastListWidget(list, host);
  }
  if (auto* box = dynamic_cast<TQuickEntryControl*>(control); box != nullptr && className == "QuorvaQuickEntryCtrl") {
    return new TQuickEntryWidget(box, host);
  }
  for (TOwnDrawnWidgetMaker maker : OwnDrawnWidgetMakers())
    if (QWidget* widget = maker(control, className, host)) return widget;
  return nullptr;
}

void AddOwnDrawnWidgetMaker(TOwnDrawnWidgetMaker maker) {
  std::vector<TOwnDrawnWidgetMaker>& makers = OwnDrawnWidgetMakers();
  if (maker != nullptr && std::find(makers.begin(), makers.end(), maker) == makers.end()) makers.push_back(maker);
}

void PaintWidgetWithControlDraw(TTargetControl* control, QWidget* widget) {
  if (control == nullptr || widget == nullptr) return;
  widget->installEventFilter(new TControlDrawPainter(control, widget));
}

void DispatchInputMethodEvent(TEditUserTextControl* field, const QInputMethodEvent& event) {
  if (field == nullptr) return;
  const std::u16string commit = event.commitString().toStdU16String();
  const std::u16string preedit = event.preeditString().toStdU16String();
  bool clauses = false;
  for (const QInputMethodEvent::Attribute& a : event.attributes()) {
    if (a.type == QInputMethodEvent::TextFormat) clauses = true;
  }
  const QInputMethod* im = QGuiApplication::inputMethod();
  const bool korean = im != nullptr && im->locale().language() == QLocale::Korean;
  if (!commit.empty()) {
    if (!field->fComposing) field->StartComposition();
    field->CommitComposition(commit);
    if (!preedit.empty()) {
      field->StartComposition();
      field->UpdateComposition(preedit, clauses, korean);
    }
    return;
  }
  if (!preedit.empty()) {
    if (!field->fComposing) field->StartComposition();
    field->UpdateComposition(preedit, clauses, korean);
    return;
  }
  if (field->fComposing) field->EndComposition();
}

void InstallViewRegionHook() { gWindowRegionHook = SetWindowRegion; }

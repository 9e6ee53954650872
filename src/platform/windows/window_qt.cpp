#include "platform/windows/window_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/rgb_color.h"
#include "foundation/text_convert.h"
#include "platform/windows/cursors.h"
#include "platform/windows/cursors_qt.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/view_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_placement.h"

namespace {

// Top-level windows, front-most first.
std::vector<TQtNativeWindow*>& ZOrder() {
  static std::vector<TQtNativeWindow*> order;
  return order;
}

void MoveToFront(TQtNativeWindow* w) {
  auto& z = ZOrder();
  auto it = std::find(z.begin(), z.end(), w);
  if (it != z.end()) z.erase(it);
  z.insert(z.begin(), w);
}

void MoveToBack(TQtNativeWindow* w) {
  auto& z = ZOrder();
  auto it = std::find(z.begin(), z.end(), w);
  if (it != z.end()) z.erase(it);
  z.push_back(w);
}

bool IsTopLevelSpec(const TNativeWindowSpec& spec) { return (spec.style & kWsChild) == 0; }

QString ToQString(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string FromQString(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

}  // namespace

TQtWindowLook QtLookForStyles(const std::string& className, uint32_t style, uint32_t exStyle) {
  TQtWindowLook look;
  Qt::WindowFlags f = Qt::Window;
  bool dialogClass = className == "QuorvaDialog" || className == "QuorvaModelessDialog";
  if (dialogClass) f = Qt::Dialog;
  if ((exStyle & kWsExToolWindow) != 0) f = Qt::Tool;
  bool caption = (style & kWsCaption) == kWsCaption;
  if (!caption) f |= Qt::FramelessWindowHint;
  if (caption) {
    f |= Qt::WindowTitleHint;
    if ((style & kWsSysMenu) != 0) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((style & kWsMinimizeBox) != 0) f |= Qt::WindowMinimizeButtonHint;
    if ((style & kWsMaximizeBox) != 0) f |= Qt::WindowMaximizeButtonHint;
  }
  if ((exStyle & kWsExTopmost) != 0) f |= Qt::WindowStaysOnTopHint;
  if ((exStyle & kWsExNoActivate) != 0) {
    f |= Qt::WindowDoesNotAcceptFocus;
    look.showWithoutActivating = true;
  }
  if ((exStyle & kWsExTransparent) != 0) f |= Qt::WindowTransparentForInput;
  // Layered overlays show through where they draw nothing.
  look.translucent = (exStyle & kWsExLayered) != 0 &&
                     (className == "QuorvaOverlayWnd" || className == "QuorvaOverlayNoKeyboard");
  look.flags = f;
  return look;
}

// ---- TQtNativeWindow ----

TQtNativeWindow::TQtNativeWindow(const TNativeWindowSpec& spec, QWidget* widget)
    : TNativeWindow(spec), fWidget(widget) {}

TQtNativeWindow::~TQtNativeWindow() {
  auto& z = ZOrder();
  z.erase(std::remove(z.begin(), z.end(), this), z.end());
}

TQtNativeWindow* TQtNativeWindow::FromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* ww = qobject_cast<const TQtWindowWidget*>(w)) return ww->fNative;
    if (auto* vw = qobject_cast<const TQtViewWidget*>(w)) return vw->fNative;
    if (w->isWindow()) break;
  }
  return nullptr;
}

TQuorvaWindow* TQtNativeWindow::WindowObject() const {
  TObj* data = GetUserData();
  if (data == nullptr) return nullptr;
  return WindowObjectFromHandle(this, true);
}

TQuorvaView* TQtNativeWindow::View() const { return ViewFromHandle(this); }

void TQtNativeWindow::ApplyStyles() {
  QWidget* w = fWidget.data();
  if (w == nullptr || !w->isWindow()) return;
  TQtWindowLook look = QtLookForStyles(fClassName, fStyle, fExStyle);
  bool wasVisible = w->isVisible();
  if (w->windowFlags() != look.flags) w->setWindowFlags(look.flags);
  w->setAttribute(Qt::WA_ShowWithoutActivating, look.showWithoutActivating);
  w->setAttribute(Qt::WA_TranslucentBackground, look.translucent || fHasKey);
  if (wasVisible && !w->isVisible()) w->show();
}

void TQtNativeWindow::Destroy() {
  if (fDestroying) return;
  fDestroying = true;
  QWidget* w = fWidget.data();
  fWidget = nullptr;
  // The widget's children take their own native windows with them.
  delete w;
  delete this;
}

bool TQtNativeWindow::IsVisible() const { return fWidget != nullptr && fWidget->isVisible(); }

void TQtNativeWindow::Show(bool visible, bool activate) {
  QWidget* w = fWidget.data();
  if (w == nullptr) return;
  if (!visible) {
    w->hide();
    return;
  }
  if (w->isWindow() && !activate) w->setAttribute(Qt::WA_ShowWithoutActivating, true);
  w->show();
  if (w->isWindow()) {
    MoveToFront(this);
    if (activate) {
      w->raise();
      w->activateWindow();
    } else {
      TQtWindowLook look = QtLookForStyles(fClassName, fStyle, fExStyle);
      w->setAttribute(Qt::WA_ShowWithoutActivating, look.showWithoutActivating);
    }
  }
}

bool TQtNativeWindow::IsEnabled() const {
  return fWidget != nullptr && !fWidget->testAttribute(Qt::WA_ForceDisabled);
}

void TQtNativeWindow::SetEnabled(bool enabled) {
  if (fWidget == nullptr) return;
  // The toolkit switches owned windows off along with their owner; here an
  // owner's modal dialog, sheets and palettes keep their own state.
  std::vector<QPointer<QWidget>> owned;
  for (QObject* child : fWidget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w != nullptr && w->isWindow() && !w->testAttribute(Qt::WA_ForceDisabled)) owned.push_back(w);
  }
  fWidget->setEnabled(enabled);
  if (!enabled) {
    for (const QPointer<QWidget>& w : owned) {
      if (w != nullptr) w->setEnabled(true);
    }
  }
}

bool TQtNativeWindow::IsMinimized() const { return fWidget != nullptr && fWidget->isMinimized(); }
bool TQtNativeWindow::IsMaximized() const { return fWidget != nullptr && fWidget->isMaximized(); }

void TQtNativeWindow::ShowMaximized() {
  if (fWidget == nullptr) return;
  if (fWidget->isVisible()) {
    fWidget->showMaximized();
  } else {
    fWidget->setWindowState(fWidget->windowState() | Qt::WindowMaximized);
  }
}

void TQtNativeWindow::ShowMinimized() {
  if (fWidget != nullptr) fWidget->showMinimized();
}

void TQtNativeWindow::ShowNormal() {
  if (fWidget == nullptr) return;
  if (fWidget->isVisible()) {
    fWidget->showNormal();
  } else {
    fWidget->setWindowState(fWidget->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  }
}

int TQtNativeWindow::ToLogical(int32_t device) const {
  return static_cast<int>(std::lround(device / Scale()));
}

int32_t TQtNativeWindow::ToDevice(double logical) const {
  return static_cast<int32_t>(std::lround(logical * Scale()));
}

TNativeRect TQtNativeWindow::GetNormalRect() const {
  if (fWidget == nullptr) return {};
  QRect r = fWidget->normalGeometry();
  if (r.isEmpty()) r = fWidget->frameGeometry();
  return TNativeRect{ToDevice(r.left()), ToDevice(r.top()), ToDevice(r.left() + r.width()),
                     ToDevice(r.top() + r.height())};
}

TNativeRect TQtNativeWindow::GetFrameRect() const {
  QWidget* w = fWidget.data();
  if (w == nullptr) return {};
  QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  return TNativeRect{ToDevice(r.left()), ToDevice(r.top()), ToDevice(r.left() + r.width()),
                     ToDevice(r.top() + r.height())};
}

TNativeRect TQtNativeWindow::GetClientRect() const {
  if (fWidget == nullptr) return {};
  return TNativeRect{0, 0, ToDevice(fWidget->width()), ToDevice(fWidget->height())};
}

TNativePoint TQtNativeWindow::ClientToScreen(TNativePoint p) const {
  if (fWidget == nullptr) return p;
  QPointF g = fWidget->mapToGlobal(QPointF(p.x / Scale(), p.y / Scale()));
  return TNativePoint{ToDevice(g.x()), ToDevice(g.y())};
}

TNativePoint TQtNativeWindow::ScreenToClient(TNativePoint p) const {
  if (fWidget == nullptr) return p;
  QPointF l = fWidget->mapFromGlobal(QPointF(p.x / Scale(), p.y / Scale()));
  return TNativePoint{ToDevice(l.x()), ToDevice(l.y())};
}

void TQtNativeWindow::SetPos(EZOrder z, int32_t x, int32_t y, int32_t width, int32_t height,
                             uint32_t flags) {
  QWidget* w = fWidget.data();
  if (w == nullptr) return;
  if ((flags & kSwpFrameChanged) != 0) ApplyStyles();
  if ((flags & kSwpNoMove) == 0) w->move(ToLogical(x), ToLogical(y));
  if ((flags & kSwpNoSize) == 0) {
    int extraW = 0, extraH = 0;
    if (w->isWindow() && w->isVisible()) {
      extraW = w->frameGeometry().width() - w->width();
      extraH = w->frameGeometry().height() - w->height();
    }
    w->resize(std::max(0, ToLogical(width) - extraW), std::max(0, ToLogical(height) - extraH));
  }
  if ((flags & kSwpNoZOrder) == 0) {
    switch (z) {
      case EZOrder::kTop:
        w->raise();
        if (w->isWindow()) MoveToFront(this);
        break;
      case EZOrder::kBottom:
        w->lower();
        if (w->isWindow()) MoveToBack(this);
        break;
      case EZOrder::kTopmost:
      case EZOrder::kNoTopmost:
        if (w->isWindow()) {
          bool on = z == EZOrder::kTopmost;
          fExStyle = on ? (fExStyle | kWsExTopmost) : (fExStyle & ~kWsExTopmost);
          ApplyStyles();
          if (on) MoveToFront(this);
        }
        break;
      case EZOrder::kKeep:
        break;
    }
  }
  if ((flags & kSwpHideWindow) != 0) w->hide();
  if ((flags & kSwpShowWindow) != 0) Show(true, (flags & kSwpNoActivate) == 0);
  if ((flags & kSwpNoRedraw) == 0) w->update();
}

void TQtNativeWindow::Invalidate(const TNativeRect* rect, bool /*erase*/) {
  QWidget* w = fWidget.data();
  if (w == nullptr) return;
  if (rect == nullptr) {
    w->update();
  } else {
    int l = static_cast<int>(std::floor(rect->Left / Scale()));
    int t = static_cast<int>(std::floor(rect->Top / Scale()));
    int r = static_cast<int>(std::ceil(rect->Right / Scale()));
    int b = static_cast<int>(std::ceil(rect->Bottom / Scale()));
    w->update(QRect(l, t, r - l, b - t));
  }
}

std::u16string TQtNativeWindow::GetText() const {
  if (fWidget != nullptr && fWidget->isWindow()) return FromQString(fWidget->windowTitle());
  return fText;
}

void TQtNativeWindow::SetText(const std::u16string& text) {
  fText = text;
  if (fWidget == nullptr) return;
  if (fWidget->isWindow()) {
    fWidget->setWindowTitle(ToQString(text));
  } else {
    fWidget->update();
  }
}

int32_t TQtNativeWindow::GetDpi() const {
  if (fDpiOverride > 0) return fDpiOverride;
  const QWidget* w = fWidget.data();
  if (w == nullptr) return 96;
  if (!w->isWindow()) {
    if (TQtNativeWindow* top = FromWidget(w->window())) return top->GetDpi();
  }
  return static_cast<int32_t>(std::lround(96.0 * w->devicePixelRatioF()));
}

bool TQtNativeWindow::SetFocus() {
  QWidget* w = fWidget.data();
  if (w == nullptr) return false;
  if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::StrongFocus);
  w->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TQtNativeWindow::FocusFirstTabStop() {
  QWidget* w = fWidget.data();
  if (w == nullptr) return false;
  // The focus chain holds the children in tab order.
  for (QWidget* next = w->nextInFocusChain(); next != nullptr && next != w;
       next = next->nextInFocusChain()) {
    if (!w->isAncestorOf(next)) continue;
    if ((next->focusPolicy() & Qt::TabFocus) == 0 || !next->isEnabled() || !next->isVisibleTo(w)) {
      continue;
    }
    next->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

void TQtNativeWindow::KillFocus() {
  if (fWidget != nullptr) fWidget->clearFocus();
}

void TQtNativeWindow::Activate() {
  QWidget* w = fWidget.data();
  if (w == nullptr || !w->isWindow()) return;
  w->activateWindow();
  if (w->isVisible()) MoveToFront(this);
}

void TQtNativeWindow::SetAlpha(uint8_t alpha) {
  fAlpha = alpha;
  if (fWidget != nullptr && fWidget->isWindow()) fWidget->setWindowOpacity(alpha / 255.0);
}

void TQtNativeWindow::SetTransparentColor(uint8_t r, uint8_t g, uint8_t b) {
  fHasKey = true;
  fKeyR = r;
  fKeyG = g;
  fKeyB = b;
  ApplyStyles();
  if (fWidget != nullptr) fWidget->update();
}

TNativePoint TQtNativeWindow::CursorPos() const {
  if (fWidget == nullptr) return {};
  QPointF l = fWidget->mapFromGlobal(QPointF(QCursor::pos()));
  return TNativePoint{ToDevice(l.x()), ToDevice(l.y())};
}

// ---- mouse event records ----

QuorvaEvent QtMouseEventRecord(const QWidget* widget, const QPointF& position,
                               Qt::KeyboardModifiers modifiers, int16_t clickCount) {
  QuorvaEvent e;
  InitEventRecord(e);
  // Logical pixels are view units: device = logical * dpi / 96, view = device * 96 / dpi.
  (void)widget;
  e.where.h = static_cast<int16_t>(std::lround(position.x()));
  e.where.v = static_cast<int16_t>(std::lround(position.y()));
  e.control = (modifiers & Qt::ControlModifier) != 0;
  e.command = e.control;
  e.shift = (modifiers & Qt::ShiftModifier) != 0;
  e.alt = (modifiers & Qt::AltModifier) != 0;
  e.windowsKey = (modifiers & Qt::MetaModifier) != 0;
  e.clickCount = clickCount;
  return e;
}

namespace {
int16_t gClickCount = 0;
}  // namespace

int16_t QtLastClickCount() { return gClickCount > 0 ? gClickCount : 1; }

int16_t QtCountClick(const QPointF& globalPos, uint64_t timestampMs) {
  static uint64_t lastTime = 0;
  static QPointF lastPos;
  int16_t& count = gClickCount;
  uint64_t interval = static_cast<uint64_t>(QApplication::doubleClickInterval());
  int cell = QApplication::startDragDistance();
  bool near = std::abs(globalPos.x() - lastPos.x()) <= 2 * cell &&
              std::abs(globalPos.y() - lastPos.y()) <= 2 * cell;
  if (count > 0 && near && timestampMs >= lastTime && timestampMs - lastTime <= interval) {
    ++count;
  } else {
    count = 1;
    lastPos = globalPos;
  }
  lastTime = timestampMs;
  return count;
}

// ---- window procedures ----

namespace {
TQtWindowEventHook gWindowEventHook = nullptr;
}

void SetQtWindowEventHook(TQtWindowEventHook hook) { gWindowEventHook = hook; }
TQtWindowEventHook QtWindowEventHook() { return gWindowEventHook; }

bool OfferQtWindowEvent(TQtNativeWindow* window, QEvent* event) {
  if (gWindowEventHook == nullptr || window == nullptr || window->fDestroying) return false;
  return gWindowEventHook(window, event);
}

// ---- TQtWindowWidget ----

TQtWindowWidget::TQtWindowWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

TQtWindowWidget::~TQtWindowWidget() {
  if (fNative != nullptr) {
    if (TQuorvaWindow* obj = fNative->WindowObject()) {
      TRender* render = obj->GetRender();
      if (render != nullptr && fBacking != nullptr && render->GetTarget() == fBacking.get()) {
        render->SetTarget(nullptr);
      }
    }
    if (!fNative->fDestroying) {
      // Closed by the toolkit: the handle goes with the widget.
      fNative->fDestroying = true;
      delete fNative;
    }
  }
  fNative = nullptr;
}

void TQtWindowWidget::AttachRender() {
  QSize size = this->size().expandedTo(QSize(1, 1));
  qreal ratio = fNative != nullptr ? fNative->Scale() : devicePixelRatioF();
  if (fBacking == nullptr) {
    // Dialogs start on the dialog background, other windows on white.
    TQuorvaWindow* owner = fNative != nullptr ? fNative->WindowObject() : nullptr;
    QColor fill(Qt::white);
    if (owner != nullptr && owner->IsDialog()) {
      TColorRef c = RGBToColorRef(GetDialogBackgroundColor());
      fill = QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
    }
    fBacking = std::make_unique<TImageRenderTarget>(size, ratio, fill);
    QPointer<TQtWindowWidget> self(this);
    fBacking->fOnChanged = [self](const QRect& r) {
      if (self != nullptr && !self->fInPaint) self->update(r);
    };
  } else if (fBacking->LogicalSize() != size || fBacking->DevicePixelRatio() != ratio) {
    fBacking->Resize(size, ratio);
  }
  TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr;
  TRender* render = obj != nullptr ? obj->GetRender() : nullptr;
  if (render != nullptr && render->GetTarget() != fBacking.get()) render->SetTarget(fBacking.get());
}

bool TQtWindowWidget::event(QEvent* event) {
  if (OfferQtWindowEvent(fNative, event)) return true;
  return QWidget::event(event);
}

void TQtWindowWidget::paintEvent(QPaintEvent* event) {
  AttachRender();
  if (TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr) {
    QRect r = event->rect();
    TRect device{fNative->ToDevice(r.left()), fNative->ToDevice(r.top()),
                 fNative->ToDevice(r.left() + r.width()), fNative->ToDevice(r.top() + r.height())};
    fInPaint = true;
    obj->DoPaint(device);
    fInPaint = false;
  }
  QPainter painter(this);
  if (fNative != nullptr && fNative->HasTransparentColor()) {
    // The keyed colour shows what lies behind the window.
    QImage keyed = fBacking->Image().convertToFormat(QImage::Format_ARGB32);
    QRgb key = fNative->TransparentColor().rgb() & 0xFFFFFFu;
    for (int y = 0; y < keyed.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
      for (int x = 0; x < keyed.width(); ++x) {
        if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
      }
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), keyed);
  } else {
    painter.drawImage(QPointF(0, 0), fBacking->Image());
  }
}

void TQtWindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AttachRender();
  if (TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr) obj->DoResize();
}

namespace {

// Keys in the program's own coding; 0 when the key has none.
uint8_t ProgramKeyCode(int key) {
  switch (key) {
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return 4;
    case Qt::Key_PageUp: return 11;
    case Qt::Key_PageDown: return 12;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 127;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return 0;
  }
}

QuorvaEvent KeyEventRecord(const QKeyEvent* event) {
  QuorvaEvent e;
  InitEventRecord(e);
  Qt::KeyboardModifiers m = event->modifiers();
  e.control = (m & Qt::ControlModifier) != 0;
  e.command = e.control;
  e.shift = (m & Qt::ShiftModifier) != 0;
  e.alt = (m & Qt::AltModifier) != 0;
  e.windowsKey = (m & Qt::MetaModifier) != 0;
  e.message = event->key();
  if (uint8_t code = ProgramKeyCode(event->key())) {
    e.character = code;
    return e;
  }
  QString text = event->text();
  if (text.size() == 1) {
    uint8_t b = 0;
    char16_t c = text.at(0).unicode();
    if (c <= 255 && UnicharToMacRoman(c, b)) {
      e.character = b;
      return e;
    }
  }
  if (!text.isEmpty()) {
    e.textFlag = true;
    e.text = text.toStdString();
  }
  return e;
}

}  // namespace

void TQtWindowWidget::keyPressEvent(QKeyEvent* event) {
  TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr;
  if (obj == nullptr) return QWidget::keyPressEvent(event);
  obj->DoKeyDown(KeyEventRecord(event));
}

void TQtWindowWidget::keyReleaseEvent(QKeyEvent* event) {
  TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr;
  if (obj == nullptr) return QWidget::keyReleaseEvent(event);
  obj->DoKeyUp(KeyEventRecord(event));
}

TQuorvaView* TQtWindowWidget::ContentViewForInput() const {
  TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr;
  if (obj == nullptr) return nullptr;
  TQuorvaView* content = obj->GetContentView();
  // A content view with a window of its own gets its input there.
  return content != nullptr && !content->HasWindow() ? content : nullptr;
}

void TQtWindowWidget::mousePressEvent(QMouseEvent* event) {
  NoteCursorWidget(this);
  int16_t count = QtCountClick(event->globalPosition(), event->timestamp());
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), count);
  bool right = event->button() == Qt::RightButton;
  if (TQuorvaView* view = ContentViewForInput()) {
    ViewInputRouter()->ButtonDown(view, e, right);
  } else if (TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr) {
    if (!right) gMouseCaptured = true;
    obj->DoMouseDown(e, e.where);
  }
}

void TQtWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TQtWindowWidget::mouseMoveEvent(QMouseEvent* event) {
  NoteCursorWidget(this);
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), 1);
  if (TQuorvaView* view = ContentViewForInput()) {
    ViewInputRouter()->MouseMove(view, e, (event->buttons() & Qt::LeftButton) != 0);
  }
}

void TQtWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), QtLastClickCount());
  bool right = event->button() == Qt::RightButton;
  if (TQuorvaView* view = ContentViewForInput()) {
    ViewInputRouter()->ButtonUp(view, e, right);
  } else {
    gMouseCaptured = false;
  }
}

void TQtWindowWidget::wheelEvent(QWheelEvent* event) {
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), 1);
  if (TQuorvaView* view = ContentViewForInput()) {
    ViewInputRouter()->Wheel(view, e, -event->angleDelta().x(), event->angleDelta().y());
    event->accept();
  } else {
    event->ignore();
  }
}

void TQtWindowWidget::contextMenuEvent(QContextMenuEvent* event) {
  QuorvaEvent e = QtMouseEventRecord(this, QPointF(event->pos()), event->modifiers(), 1);
  if (TQuorvaView* view = ContentViewForInput()) ViewInputRouter()->ContextMenu(view, e);
}

void TQtWindowWidget::closeEvent(QCloseEvent* event) {
  TQuorvaWindow* obj = fNative != nullptr ? fNative->WindowObject() : nullptr;
  if (obj != nullptr && !obj->DoCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TQtWindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && fNative != nullptr) {
    if (isActiveWindow()) MoveToFront(fNative);
    if (TQuorvaWindow* obj = fNative->WindowObject()) obj->DoActivate(isActiveWindow());
  }
}

// ---- TQtNativeWindowSystem ----

TNativeWindow* TQtNativeWindowSystem::CreateWindow(const TNativeWindowSpec& spec) {
  if (QApplication::instance() == nullptr) return nullptr;
  if (IsTopLevelSpec(spec)) {
    TQtWindowLook look = QtLookForStyles(spec.className, spec.style, spec.exStyle);
    QWidget* ownerWidget = nullptr;
    if (auto* owner = dynamic_cast<TQtNativeWindow*>(spec.owner != nullptr ? spec.owner : spec.parent)) {
      if (IsNativeWindow(owner)) ownerWidget = owner->Widget();
    }
    auto* widget = new TQtWindowWidget(ownerWidget, look.flags);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, look.showWithoutActivating);
    widget->setAttribute(Qt::WA_TranslucentBackground, look.translucent);
    widget->setObjectName(QString::fromStdString(spec.className));
    auto* native = new TQtNativeWindow(spec, widget);
    widget->fNative = native;
    native->SetPos(EZOrder::kKeep, spec.rect.Left, spec.rect.Top, spec.rect.Width(), spec.rect.Height(),
                   kSwpNoZOrder | kSwpNoActivate);
    MoveToFront(native);
    return native;
  }
  auto* parent = dynamic_cast<TQtNativeWindow*>(spec.parent);
  if (parent == nullptr || !IsNativeWindow(parent) || parent->Widget() == nullptr) return nullptr;
  auto* widget = new TQtViewWidget(parent->Widget());
  widget->setObjectName(QString::fromStdString(spec.className));
  auto* native = new TQtNativeWindow(spec, widget);
  widget->fNative = native;
  native->SetPos(EZOrder::kKeep, spec.rect.Left, spec.rect.Top, spec.rect.Width(), spec.rect.Height(),
                 kSwpNoZOrder | kSwpNoActivate);
  widget->hide();
  return native;
}

TNativeWindow* TQtNativeWindowSystem::ActiveWindow() const {
  return TQtNativeWindow::FromWidget(QApplication::activeWindow());
}

TNativeWindow* TQtNativeWindowSystem::FocusWindow() const {
  return TQtNativeWindow::FromWidget(QApplication::focusWidget());
}

TNativeWindow* TQtNativeWindowSystem::WindowFromPoint(TNativePoint screen) const {
  // Front to back through the program's visible top-level windows.
  for (TQtNativeWindow* w : ZOrder()) {
    if (w->IsVisible() && !w->fDestroying) {
      TNativeRect r = w->GetFrameRect();
      if (screen.x >= r.Left && screen.x < r.Right && screen.y >= r.Top && screen.y < r.Bottom) return w;
    }
  }
  return nullptr;
}

TNativeWindow* TQtNativeWindowSystem::ChildWindowFromPoint(TNativeWindow* parent,
                                                           TNativePoint screen) const {
  auto* p = dynamic_cast<TQtNativeWindow*>(parent);
  if (p == nullptr || !IsNativeWindow(p) || p->Widget() == nullptr) return nullptr;
  TNativePoint local = p->ScreenToClient(screen);
  QPoint at(p->ToLogical(local.x), p->ToLogical(local.y));
  // Hidden and disabled children count too; the last made lies on top.
  const QObjectList& kids = p->Widget()->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* vw = qobject_cast<TQtViewWidget*>(*it);
    if (vw != nullptr && vw->geometry().contains(at)) return vw->fNative;
  }
  return parent;
}

TNativeWindow* TQtNativeWindowSystem::WindowBelow(TNativeWindow* w) const {
  auto& z = ZOrder();
  auto it = std::find(z.begin(), z.end(), w);
  if (it == z.end() || ++it == z.end()) return nullptr;
  return *it;
}

TNativeWindow* TQtNativeWindowSystem::TopWindow() const {
  return ZOrder().empty() ? nullptr : ZOrder().front();
}

TNativePoint TQtNativeWindowSystem::CursorPos() const {
  QPoint p = QCursor::pos();
  QScreen* s = QGuiApplication::screenAt(p);
  qreal ratio = s != nullptr ? s->devicePixelRatio() : 1.0;
  return TNativePoint{static_cast<int32_t>(std::lround(p.x() * ratio)),
                      static_cast<int32_t>(std::lround(p.y() * ratio))};
}

TNativeRect TQtNativeWindowSystem::MonitorRect(const TNativeRect& near, bool workArea) const {
  QPoint centre((near.Left + near.Right) / 2, (near.Top + near.Bottom) / 2);
  QScreen* s = QGuiApplication::screenAt(centre);
  if (s == nullptr) s = QGuiApplication::primaryScreen();
  if (s == nullptr) return {};
  QRect r = workArea ? s->availableGeometry() : s->geometry();
  qreal ratio = s->devicePixelRatio();
  auto d = [ratio](int v) { return static_cast<int32_t>(std::lround(v * ratio)); };
  return TNativeRect{d(r.left()), d(r.top()), d(r.left() + r.width()), d(r.top() + r.height())};
}

int32_t TQtNativeWindowSystem::MonitorDpi(const TNativeRect& near) const {
  QPoint centre((near.Left + near.Right) / 2, (near.Top + near.Bottom) / 2);
  QScreen* s = QGuiApplication::screenAt(centre);
  if (s == nullptr) s = QGuiApplication::primaryScreen();
  return s != nullptr ? static_cast<int32_t>(std::lround(96.0 * s->devicePixelRatio())) : 96;
}

bool TQtNativeWindowSystem::IsMainThread() const {
  return QCoreApplication::instance() != nullptr &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

namespace {
bool gHighlightPenSaved = false;
}  // namespace

void BeginSystemHighlightPen(TRender* render, bool fullColour, bool faceColour) {
  gHighlightPenSaved = false;
  if (render == nullptr) return;
  QColor sys = QApplication::palette().color(faceColour ? QPalette::Button : QPalette::Highlight);
  const TColorRef ref = MakeColorRef(static_cast<uint8_t>(sys.red()), static_cast<uint8_t>(sys.green()),
                                     static_cast<uint8_t>(sys.blue()));
  // A system colour of 0 sets nothing, as the system answers 0 for a colour it lacks.
  if (ref == 0) return;
  RGBColor system = ColorRefToRGB(ref);
  render->SaveState();
  RGBColor fore = system;
  if (!fullColour) {
    // Lightened toward white by the factor 2.2.
    auto lighten = [](uint16_t c) {
      double v = 65535.0 - (65535.0 - c) / 2.2;
      return static_cast<uint16_t>(v + 0.5);
    };
    fore = RGBColor{lighten(system.red), lighten(system.green), lighten(system.blue)};
  }
  render->SetForeColor(fore);
  // Lines and frames keep the system colour itself; only fills are lightened.
  render->SetPenColor(system);
  gHighlightPenSaved = true;
}

void EndSystemHighlightPen(TRender* render) {
  if (gHighlightPenSaved && render != nullptr) render->RestoreState();
  gHighlightPenSaved = false;
}

void InstallQtWindowSystem() {
  static TQtNativeWindowSystem* system = new TQtNativeWindowSystem();
  SetNativeWindowSystem(system);

  InstallQtInputSystem();
}

void SetWindowShapeFromPath(TQuorvaWindow* window, TPath* path, bool redraw) {
  if (path == nullptr || !TQuorvaWindow::HasNativeWindow(window)) return;
  if (!path->TracksRegion() || !path->HasRegion()) return;  // HasRegion flushes pending points
  auto* native = static_cast<TQtNativeWindow*>(window->GetNativeWindow());
  QWidget* widget = native->Widget();
  if (widget == nullptr) return;
  // The region is in device pixels; the widget's mask in logical ones.
  double scale = native->Scale();
  QRegion mask;
  for (const auto& [cut, points] : path->Region().parts) {
    QPolygon polygon;
    for (const TPoint& p : points) {
      polygon << QPoint(static_cast<int>(std::lround(p.x / scale)), static_cast<int>(std::lround(p.y / scale)));
    }
    QRegion part(polygon);
    mask = cut ? mask.subtracted(part) : mask.united(part);
  }
  widget->setMask(mask);
  if (redraw) widget->update();
}

#include "platform/windows/image_view_widget_qt.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "foundation/debug_log.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

TImageViewWidget::TImageViewWidget(TQuorvaView* view, QWidget* host, const QString& name)
    : QWidget(host), fView(view) {
  setMouseTracking(true);
  setObjectName(name);
  fTarget = std::make_unique<TImageRenderTarget>(QSize(1, 1), 1.0);
  fRender.SetTarget(fTarget.get());
}

TImageViewWidget::~TImageViewWidget() { fRender.SetTarget(nullptr); }

void TImageViewWidget::Forget() {
  fView = nullptr;
  hide();
}

QPoint TImageViewWidget::ViewPointOnScreen(Point p) const { return mapToGlobal(QPoint(p.h, p.v - fBand)); }

const QImage& TImageViewWidget::Image() const { return fTarget->Image(); }

void TImageViewWidget::Released(const QuorvaEvent& event, int16_t, bool) {
  bool handled = false;
  fView->Click(event, handled, event.where);
}

QuorvaEvent TImageViewWidget::EventOf(const QMouseEvent* event) const {
  return QtMouseEventRecord(this, event->position() + QPointF(0, fBand), event->modifiers(),
                            event->type() == QEvent::MouseButtonDblClick ? 2 : 1);
}

void TImageViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fTarget->Resize(WholeSize(), 1.0);
}

void TImageViewWidget::paintEvent(QPaintEvent*) {
  if (fView == nullptr) return;
  if (fTarget->LogicalSize() != WholeSize()) fTarget->Resize(WholeSize(), 1.0);
  fTarget->Image().fill(Qt::white);
  bool drawn = false;
  fView->Draw(drawn);
  QPainter painter(this);
  const qreal ratio = fTarget->Image().devicePixelRatio();
  painter.drawImage(QRectF(0, 0, width(), height()), fTarget->Image(),
                    QRectF(0, fBand * ratio, width() * ratio, height() * ratio));
  const bool first = !fPaintedOnce;
  fPaintedOnce = true;
  Painted(drawn, first);
}

void TImageViewWidget::mousePressEvent(QMouseEvent* event) {
  if (fView == nullptr || event->button() != Qt::LeftButton) return;
  MakeViewCurrent();
  const QuorvaEvent e = EventOf(event);
  fLast = PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
  bool autoScrollOff = false;
  fTracking = 0;
  fView->MouseDown(fLast, e, fTracking, autoScrollOff);
  fPressed = true;
  fMoved = false;
}

void TImageViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (fView == nullptr) return;
  const QuorvaEvent e = EventOf(event);
  if (!fPressed) {
    fView->MouseMoved(e, e.where);
    Hovered(event);
    return;
  }
  if (fTracking == 0) {
    if (PressMoved(e, fLast)) fPressed = false;
    return;
  }
  PointF previous = fLast;
  PointF current{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
  bool handled = false;
  fView->MouseTrack(fTracking, previous, current, handled);
  if (current.h != fLast.h) fMoved = true;
  fLast = current;
}

void TImageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (fView == nullptr || !fPressed) return;
  fPressed = false;
  QuorvaEvent e = EventOf(event);
  e.clickCount = fDoubled ? 2 : 1;
  fDoubled = false;
  const int16_t tracking = fTracking;
  fTracking = 0;
  if (tracking != 0) fView->MouseUp(PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)}, tracking);
  Released(e, tracking, fMoved);
}

void TImageViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (fView == nullptr) return;
  const QuorvaEvent e = EventOf(event);
  if (fClickAfterDoubleClick) {
    fDoubled = true;
    fPressed = true;
  }
  fView->DoubleClick(e, e.where);
}

void TImageViewWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (fView == nullptr) return;
  QuorvaEvent e;
  e.where = Point{static_cast<int16_t>(event->pos().y() + fBand), static_cast<int16_t>(event->pos().x())};
  ViewRightClick(e);
  event->accept();
}

void TImageViewWidget::wheelEvent(QWheelEvent* event) {
  if (fView == nullptr) return;
  const QPoint notches = event->angleDelta() / 120;
  QuorvaEvent e;
  const QPoint p = event->position().toPoint();
  e.where = Point{static_cast<int16_t>(p.y() + fBand), static_cast<int16_t>(p.x())};
  if (!notches.isNull() && fView->MouseWheel(e, notches.x() * 10, notches.y())) {
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

QWidget* ImageViewHostOf(TQuorvaView* view, bool& own) {
  own = false;
  if (view == nullptr) return nullptr;
  if (auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle()); native != nullptr && native->Widget()) {
    own = true;
    return native->Widget();
  }
  TQuorvaWindow* window = view->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

bool PlaceImageViewWidget(TImageViewWidget& widget, TQuorvaView* view, bool own, bool made,
                          const std::string& logName) {
  Rect bounds;
  view->GetDisplayBounds(bounds);
  QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (own) rect.moveTo(0, 0);
  rect.setTop(rect.top() + widget.Band());
  const bool shown = (own || !view->IsHidden()) && !rect.isEmpty();
  if (made || widget.geometry() != rect || widget.isVisible() != shown)
    WriteDebugLog(logName + ": view placed at " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
                  std::to_string(rect.width()) + "x" + std::to_string(rect.height()) +
                  (own ? " in its own window" : "") + (shown ? "" : ", hidden"));
  if (widget.geometry() != rect) widget.setGeometry(rect);
  if (shown) widget.raise();
  if (widget.isVisible() != shown) widget.setVisible(shown);
  if (shown) widget.update();
  return shown;
}

TImageViewWidget* TImageViewWidgets::Of(TQuorvaView* view) const {
  auto found = fShown.find(view);
  return found != fShown.end() ? found->second.data() : nullptr;
}

void TImageViewWidgets::Forget(TQuorvaView* view) {
  auto found = fShown.find(view);
  if (found == fShown.end()) return;
  if (!found->second.isNull()) {
    found->second->Forget();
    found->second->deleteLater();
  }
  fShown.erase(found);
}

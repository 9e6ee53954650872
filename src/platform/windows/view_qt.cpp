#include "platform/windows/view_qt.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/windows/cursors.h"
#include "platform/windows/cursors_qt.h"
#include "platform/windows/view.h"
#include "platform/windows/window_qt.h"

TQtViewWidget::TQtViewWidget(QWidget* parent) : QWidget(parent) {
  // Views paint through their window's render; the widget only takes input.
  setAttribute(Qt::WA_NoSystemBackground, true);
  setAttribute(Qt::WA_TranslucentBackground, true);
  setMouseTracking(true);
}

TQtViewWidget::~TQtViewWidget() {
  if (fNative != nullptr && !fNative->fDestroying) {
    // The parent widget went first: the handle goes with this widget.
    fNative->fDestroying = true;
    delete fNative;
  }
  fNative = nullptr;
}

TQuorvaView* TQtViewWidget::View() const {
  return fNative != nullptr && !fNative->fDestroying ? fNative->View() : nullptr;
}

bool TQtViewWidget::event(QEvent* event) {
  if (OfferQtWindowEvent(fNative, event)) return true;
  return QWidget::event(event);
}

void TQtViewWidget::mousePressEvent(QMouseEvent* event) {
  NoteCursorWidget(this);
  TQuorvaView* view = View();
  if (view == nullptr) return QWidget::mousePressEvent(event);
  int16_t count = QtCountClick(event->globalPosition(), event->timestamp());
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), count);
  ViewInputRouter()->ButtonDown(view, e, event->button() == Qt::RightButton);
}

void TQtViewWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TQtViewWidget::mouseMoveEvent(QMouseEvent* event) {
  NoteCursorWidget(this);
  TQuorvaView* view = View();
  if (view == nullptr) return QWidget::mouseMoveEvent(event);
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), 1);
  ViewInputRouter()->MouseMove(view, e, (event->buttons() & Qt::LeftButton) != 0);
}

void TQtViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  TQuorvaView* view = View();
  if (view == nullptr) return QWidget::mouseReleaseEvent(event);
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), QtLastClickCount());
  ViewInputRouter()->ButtonUp(view, e, event->button() == Qt::RightButton);
}

void TQtViewWidget::wheelEvent(QWheelEvent* event) {
  TQuorvaView* view = View();
  if (view == nullptr) return QWidget::wheelEvent(event);
  QuorvaEvent e = QtMouseEventRecord(this, event->position(), event->modifiers(), 1);
  // The toolkit counts a tilt to the left as positive; the router takes right.
  ViewInputRouter()->Wheel(view, e, -event->angleDelta().x(), event->angleDelta().y());
  event->accept();
}

void TQtViewWidget::contextMenuEvent(QContextMenuEvent* event) {
  TQuorvaView* view = View();
  if (view == nullptr) return QWidget::contextMenuEvent(event);
  QuorvaEvent e = QtMouseEventRecord(this, QPointF(event->pos()), event->modifiers(), 1);
  ViewInputRouter()->ContextMenu(view, e);
  event->accept();
}

void TQtViewWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (TQuorvaView* view = View()) ViewInputRouter()->Leave(view);
}

#include "windows/picture/picture_window_qt.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/render_qt.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_geometry.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TDetachedPictureWindow::TDetachedPictureWindow(TPictureDoc* doc, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), fDoc(doc) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The buttons follow the mouse over the window, pressed or not.
  setMouseTracking(true);
  ApplyWindowRect();
}

void TDetachedPictureWindow::FollowMouse(const QPoint& p) {
  if (fDoc->UpdateDetachedButtons(Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())},
                                  fDoc->fModelBounds))
    update();
}

void TDetachedPictureWindow::leaveEvent(QEvent* event) {
  FollowMouse(QPoint(-1, -1));
  QWidget::leaveEvent(event);
}

void TDetachedPictureWindow::ApplyWindowRect() {
  const Rect& r = fDoc->fWindowRect;
  setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  fDoc->SetModelBounds(Rect{0, 0, static_cast<int16_t>(r.bottom - r.top), static_cast<int16_t>(r.right - r.left)});
  fDoc->UpdateScrollRanges();
}

void TDetachedPictureWindow::resizeEvent(QResizeEvent*) {
  fDoc->SetModelBounds(Rect{0, 0, static_cast<int16_t>(height()), static_cast<int16_t>(width())});
  fDoc->LayoutAfterResize();
}

QRect DrawVisiblePicture(QPainter& painter, TPictureDoc* doc, const QRect& exposed) {
  if (doc->fPicture == nullptr) return QRect();
  const QImage* image = QtImageOf(doc->fPicture->fBitmap.get());
  if (image == nullptr) return QRect();
  Rect c;
  doc->GetContentRect(c);
  const QRect content(c.left, c.top, c.right - c.left, c.bottom - c.top);
  // Centred where smaller than the content, else moved by the offsets; the
  // shown size can pass a 16-bit rectangle, so it is worked out here.
  const int w = doc->ShownWidth();
  const int h = doc->ShownHeight();
  const int left = w < content.width() ? c.left + (content.width() - w) / 2 : c.left - doc->fHOffset;
  const int top = h < content.height() ? c.top + (content.height() - h) / 2 : c.top - doc->fVOffset;
  const QRect target(left, top, w, h);
  // Only the part of the picture inside the content and the exposed area is scaled.
  const QRect visible = target.intersected(content).intersected(exposed);
  if (visible.isEmpty() || target.width() <= 0 || target.height() <= 0) return QRect();
  const double sx = double(image->width()) / target.width();
  const double sy = double(image->height()) / target.height();
  const QRectF source((visible.left() - target.left()) * sx, (visible.top() - target.top()) * sy,
                      visible.width() * sx, visible.height() * sy);
  painter.drawImage(QRectF(visible), *image, source);
  return visible;
}

namespace {

// The window itself as what a render draws on, for one paint event.
class TDetachedRenderTarget final : public TRenderTarget {
 public:
  explicit TDetachedRenderTarget(QWidget* widget) : fWidget(widget) {}
  QPaintDevice* PaintDevice() override { return fWidget; }
  QSize LogicalSize() const override { return fWidget->size(); }
  qreal DevicePixelRatio() const override { return fWidget->devicePixelRatioF(); }
  std::string ClassName() const override { return "TDetachedRenderTarget"; }

 private:
  QWidget* fWidget;
};

// The caption under the picture, drawn as the docked view draws it.
void DrawDetachedCaption(QWidget* widget, TPictureDoc* doc, const QRect& exposed) {
  TUserText* caption = doc->GetMainUserText();
  if (caption == nullptr || caption->fText == nullptr) return;
  const Rect r = doc->CaptionRect();
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (!exposed.intersects(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top))) return;
  TDetachedRenderTarget target(widget);
  TRender render;
  render.SetTarget(&target);
  render.BeginPaint(Rect{static_cast<int16_t>(exposed.top()), static_cast<int16_t>(exposed.left()),
                         static_cast<int16_t>(exposed.bottom() + 1), static_cast<int16_t>(exposed.right() + 1)});
  if (!render.HasDC()) return;
  const BWRect area{float(r.left), float(r.right), float(r.top), float(r.bottom)};
  // The caption keeps measuring with the render it had; this one ends with the paint.
  TRender* kept = caption->fText->fRender;
  caption->fText->fDestRect = caption->fText->fViewRect = area;
  caption->fText->fRender = &render;
  caption->Draw(area, false, !caption->IsActive());
  caption->fText->fRender = kept;
  render.EndPaint();
}

}  // namespace

void TDetachedPictureWindow::paintEvent(QPaintEvent* event) {
  ++fPaints;
  {
    QPainter painter(this);
    const bool white = GetBoolSetting(kSettingUseWhitePictureBackground);
    painter.fillRect(event->rect(), white ? Qt::white : QColor(0x20, 0x20, 0x20));
    DrawVisiblePicture(painter, fDoc, event->rect());
  }
  DrawDetachedCaption(this, fDoc, event->rect());
}

bool TDetachedPictureWindow::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    const QPoint p = gesture->position().toPoint();
    const Point at{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())};
    bool used = false;
    if (gesture->gestureType() == Qt::ZoomNativeGesture)
      used = fDoc->Gesture(1, gesture->value(), 0, at);
    else if (gesture->gestureType() == Qt::SwipeNativeGesture)
      used = fDoc->Gesture(2, 0, gesture->value() < 0 ? -1 : 1, at);
    if (used) {
      update();
      return true;
    }
  }
  return QWidget::event(event);
}

void TDetachedPictureWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    bool handled = false;
    fDoc->DoCancel(handled);
    if (handled) {
      close();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void TDetachedPictureWindow::mousePressEvent(QMouseEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    fDoc->BeginHandScroll();
    fHandScrolling = true;
    fLast = event->position().toPoint();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TDetachedPictureWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  FollowMouse(p);
  if (!fHandScrolling) return;
  // The repaint is queued (update()); no events are pumped here.
  if (fDoc->TrackHandScroll(Point{static_cast<int16_t>(fLast.y()), static_cast<int16_t>(fLast.x())},
                           Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())}))
    update();
  fLast = p;
}

void TDetachedPictureWindow::mouseReleaseEvent(QMouseEvent*) {
  if (fHandScrolling) fDoc->SetWindowChanged();
  fHandScrolling = false;
}

void InstallPictureScreens() {
  gPictureScreenRectHook = [](Point p) -> Rect {
    QScreen* screen = QGuiApplication::screenAt(QPoint(p.h, p.v));
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Rect{0, 0, 768, 1024};
    const QRect g = screen->geometry();
    return Rect{static_cast<int16_t>(g.top()), static_cast<int16_t>(g.left()),
                static_cast<int16_t>(g.top() + g.height()), static_cast<int16_t>(g.left() + g.width())};
  };
}

// The bitmap render's picture on the toolkit: a premultiplied ARGB image at
// the scale factor's pixel ratio, and drag cursors made from it.

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "platform/drawing/bitmap_render.h"
#include "platform/windows/cursors_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window_qt.h"

namespace {

// The picture as a drawing target: view units in, pixels of the picture out.
class TBitmapTarget : public TRenderTarget {
 public:
  TBitmapTarget(QImage* image, QSize logicalSize) : fImage(image), fLogicalSize(logicalSize) {}
  QPaintDevice* PaintDevice() override { return fImage; }
  QSize LogicalSize() const override { return fLogicalSize; }
  qreal DevicePixelRatio() const override { return fImage->devicePixelRatio(); }
  std::string ClassName() const override { return "TBitmapTarget"; }

 private:
  QImage* fImage;
  QSize fLogicalSize;
};

}  // namespace

struct TBitMapRender::TImpl {
  TImpl(int32_t width, int32_t height, int32_t scale, QSize logicalSize)
      : image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied),
        target(&image, logicalSize) {
    image.setDevicePixelRatio(double(scale) / kViewUnitsPerInch);
    // The picture's dots per inch are the scale factor.
    int dotsPerMeter = int(std::lround(scale / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::transparent);
  }
  QImage image;
  TBitmapTarget target;
};

TBitMapRender::TBitMapRender() {
  SetBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
}

TBitMapRender::~TBitMapRender() {
  EndBitmapDraw();
  // The target lives in fImpl: let go of it before fImpl goes.
  SetTarget(nullptr);
}

void TBitMapRender::Setup(TRender* source, const Rect& r, bool& failed) {
  failed = false;
  const int32_t s = gLastScaleFactor;
  int32_t left = ViewToDevice(r.left, s), top = ViewToDevice(r.top, s);
  int32_t width = std::max(ViewToDevice(r.right - r.left, s), 0);
  int32_t height = std::max(ViewToDevice(r.bottom - r.top, s), 0);
  fBitmapRect = MakeRect(int16_t(left), int16_t(top), int16_t(left + width), int16_t(top + height));
  if (source != nullptr) {
    fOwner = source->fOwner;
    fTheWindow = source->fTheWindow;
  }
  EndBitmapDraw();
  fPixelsLocked = false;
  fPixels = nullptr;
  auto fresh = std::make_unique<TImpl>(width, height, s,
                                       QSize(std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0)));
  SetTarget(&fresh->target);
  fImpl = std::move(fresh);
  BeginBitmapDraw();
  fStride = fImpl->image.width() * 4;
}

void TBitMapRender::BeginBitmapDraw() {
  if (!fImpl) return;
  AcquireDC();
  fLockCount = 1;
  fDrawingBegun = HasDC();
}

void TBitMapRender::EndBitmapDraw() {
  if (fDrawingBegun || HasDC()) ReleaseWindowDC();
  fDrawingBegun = false;
}

uint8_t* TBitMapRender::LockPixels() {
  if (!fPixelsLocked) {
    EndBitmapDraw();
    fPixels = fImpl ? fImpl->image.bits() : nullptr;
    fPixelsLocked = fPixels != nullptr;
  }
  return fPixels;
}

void TBitMapRender::GetDrawingBounds(Rect& r) {
  r = MakeRect(0, 0, int16_t(PixelWidth()), int16_t(PixelHeight()));
}

int32_t TBitMapRender::PixelWidth() const { return fImpl ? fImpl->image.width() : 0; }
int32_t TBitMapRender::PixelHeight() const { return fImpl ? fImpl->image.height() : 0; }

std::shared_ptr<TBitmapSource> TBitMapRender::CopyBitmap() const {
  if (!fImpl) return nullptr;
  QImage copy = fImpl->image.copy();
  copy.setDevicePixelRatio(1);
  return std::make_shared<TQtBitmap>(std::move(copy));
}

namespace {

// What the source's window shows in r (view units), in the window's pixels.
QImage WindowPixels(TRender* source, const Rect& r) {
  QRect logical(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (auto* backing = dynamic_cast<TImageRenderTarget*>(source->GetTarget())) {
    const QImage& image = backing->Image();
    qreal ratio = image.devicePixelRatio();
    QRect pixels(int(std::lround(logical.left() * ratio)), int(std::lround(logical.top() * ratio)),
                 int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    QImage copy = image.copy(pixels);
    copy.setDevicePixelRatio(1);
    return copy;
  }
  if (auto* window = dynamic_cast<TQtNativeWindow*>(source->fTheWindow)) {
    if (QWidget* widget = window->Widget()) {
      QImage copy = widget->grab(logical).toImage();
      copy.setDevicePixelRatio(1);
      return copy;
    }
  }
  return QImage();
}

}  // namespace

void TBitMapRender::CopyFromWindow(const Rect& r, TRender* source) {
  if (source == nullptr || !fImpl) return;
  QImage pixels = WindowPixels(source, r);
  if (pixels.isNull()) return;
  if (!HasDC()) BeginBitmapDraw();
  TQtBitmap bitmap(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  DrawPicture(MakeRect(0, 0, int16_t(r.right - r.left), int16_t(r.bottom - r.top)), &bitmap, 1);
  EndBitmapDraw();
}

bool TBitMapRender::BuildDragCursors(TRender* source, const Point& sourcePoint, const BWRect& r,
                                     bool copy) {
  EndBitmapDraw();
  const int32_t sourceScale = source != nullptr ? source->GetScaleFactor() : gLastScaleFactor;
  const Point hot = DragHotSpot(sourcePoint, r, sourceScale);
  if (source != nullptr) fOwner = source->fOwner;
  if (copy) {
    Rect q;
    RectFToRect(r, q);
    bool failed = false;
    Setup(source, q, failed);
    CopyFromWindow(q, source);
  }
  EndBitmapDraw();
  // Cursors are pixmaps: nothing to make without a screen.
  if (!fImpl || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return true;

  QImage picture = fImpl->image;
  picture.setDevicePixelRatio(1);
  const int cw = picture.width() > 32 ? picture.width() : 32;
  const int ch = picture.height() > 32 ? picture.height() : 32;
  QImage canvas(2 * cw, 2 * ch, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPoint(cw - hot.h, ch - hot.v), picture);
  }

  // The cursors are freed through the toolkit's input system.
  InstallQtInputSystem();
  const int32_t glyphHeight = DragCursorSize();
  for (int16_t number : kDragCursorNumbers) {
    QImage withGlyph = canvas.copy();
    TIconImage* icon = nullptr;
    if (gIconCache != nullptr) {
      GetIconBitmapSource(gIconCache, number, kCursorImageKind, icon, false, sourceScale);
    }
    const QImage* glyph = QtIconImageOf(icon);
    if (glyph != nullptr && !glyph->isNull() && glyph->height() > 0 && glyphHeight > 0) {
      int32_t glyphWidth =
          std::max(1, int32_t(std::lround(double(glyphHeight) * glyph->width() / glyph->height())));
      int32_t hx = 0, hy = 0;
      GetCursorHotSpot(number, glyphWidth, glyphHeight, hx, hy);
      QPainter p(&withGlyph);
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.setOpacity(0.6);
      p.drawImage(QRect(cw - hx, ch - hy, glyphWidth, glyphHeight), *glyph);
    }
    auto* cursor = new QCursor(QPixmap::fromImage(withGlyph), cw, ch);
    SetDragCursor(number, reinterpret_cast<TCursorHandle>(cursor));
  }
  return true;
}

#pragma once
// The toolkit side of TRender: what a render draws into. A window keeps a
// backing image (TImageRenderTarget) that its widget shows in its paint event,
// so a render can draw outside a paint cycle too.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <functional>

#include "foundation/obj.h"
#include "platform/drawing/render.h"

class TRenderTarget : public TObj {
 public:
  virtual QPaintDevice* PaintDevice() = 0;
  // Size in view units (logical pixels).
  virtual QSize LogicalSize() const = 0;
  virtual qreal DevicePixelRatio() const = 0;
  // Drawing outside a paint cycle ended; rect in view units.
  virtual void Changed(const QRect& rect) { (void)rect; }
};

// A backing image: logical size times the device pixel ratio in pixels,
// 96 dots per inch at ratio 1.
class TImageRenderTarget : public TRenderTarget {
 public:
  TImageRenderTarget(QSize logicalSize, qreal devicePixelRatio = 1.0,
                     QColor fill = QColor(Qt::white));
  // Keeps the old content where it still fits.
  void Resize(QSize logicalSize, qreal devicePixelRatio);
  QImage& Image() { return fImage; }
  const QImage& Image() const { return fImage; }

  QPaintDevice* PaintDevice() override { return &fImage; }
  QSize LogicalSize() const override { return fLogicalSize; }
  qreal DevicePixelRatio() const override { return fImage.devicePixelRatio(); }
  void Changed(const QRect& rect) override;
  // Called after drawing outside a paint cycle (a widget schedules a repaint).
  std::function<void(const QRect&)> fOnChanged;
  std::string ClassName() const override { return "TImageRenderTarget"; }

 private:
  QSize fLogicalSize;
  QImage fImage;
};

// The painter of a render while it draws (nil otherwise), for toolkit code
// that needs to draw what the render has no operation for.
QPainter* RenderPainter(TRender& render);

// The render's drawing surface on Qt: a painter over a target's paint device.

#include "platform/drawing/render_qt.h"

#include <QTextLayout>
#include <cmath>

#include "platform/fonts/font_cache_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/painter_device_qt.h"

namespace {

class TQtRenderDevice : public TPainterDevice<TRenderDevice> {
 public:
  explicit TQtRenderDevice(TRenderTarget* target) : fTarget(target) {}
  ~TQtRenderDevice() override {
    if (fPainter.isActive()) fPainter.end();
  }
  std::string ClassName() const override { return "TQtRenderDevice"; }

  QPainter* Painter() { return fPainter.isActive() ? &fPainter : nullptr; }

  bool Begin() override {
    if (fPainter.isActive()) return true;
    if (!fPainter.begin(fTarget->PaintDevice())) return false;
    fPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    fDepth = 0;
    fFace = nullptr;
    return true;
  }

  void End(const TRect& changed) override {
    if (!fPainter.isActive()) return;
    fPainter.end();
    fDepth = 0;
    fTarget->Changed(QRect(changed.Left, changed.Top, changed.Right - changed.Left,
                           changed.Bottom - changed.Top));
  }

  bool IsActive() const override { return fPainter.isActive(); }

  int32_t Save() override {
    fPainter.save();
    return ++fDepth;
  }

  void RestoreTo(int32_t depth) override {
    while (fDepth >= depth && fDepth > 0) {
      fPainter.restore();
      fDepth--;
    }
    fFace = nullptr;
  }

  void LogicalSize(int32_t& width, int32_t& height) const override {
    QSize size = fTarget->LogicalSize();
    width = size.width();
    height = size.height();
  }

  double DevicePixelRatio() const override { return fTarget->DevicePixelRatio(); }

  void SetRotation(const PointF& center, double angle) override {
    if (angle == 0) {
      fPainter.resetTransform();
      return;
    }
    QTransform t;
    t.translate(center.h, center.v);
    t.rotate(angle);
    t.translate(-center.h, -center.v);
    fPainter.setTransform(t);
  }

  void DrawBitmap(const BWRect& r, const TBitmapSource& source, int32_t width, int32_t height,
                  float opacity) override {
    auto* bitmap = dynamic_cast<const TQtBitmap*>(&source);
    if (bitmap == nullptr || bitmap->fImage.isNull()) return;
    QImage image = bitmap->fImage;
    // Scaled once here, so the painter maps pixels one to one.
    if (image.width() != width || image.height() != height) image = ScaleBitmap(image, width, height);
    fPainter.save();
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    fPainter.setOpacity(opacity);
    fPainter.drawImage(TPainterStyle::Rect(r), image);
    fPainter.restore();
  }

  void DrawText(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                float maxWidth, TColorRef color, float alpha) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QString s = TPainterStyle::Text(text);
    if (fFace != &qtFace) {
      fPainter.setFont(qtFace.fFont);
      fFace = &qtFace;
    }
    fPainter.setPen(QPen(TPainterStyle::Color(color, alpha)));
    if (maxWidth >= 1e6f) {
      fPainter.drawText(QPointF(topLeft.h, topLeft.v + qtFace.fMetrics.ascent()), s);
      return;
    }
    QTextLayout layout(s, qtFace.fFont, MetricsDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(maxWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout.endLayout();
    layout.draw(&fPainter, QPointF(topLeft.h, topLeft.v));
  }

 private:
  TRenderTarget* fTarget;
  int32_t fDepth = 0;
  const TQtFontFace* fFace = nullptr;  // the face last given to the painter
};

}  // namespace

// ---- Target -------------------------------------------------------------------

TImageRenderTarget::TImageRenderTarget(QSize logicalSize, qreal devicePixelRatio, QColor fill)
    : fLogicalSize(logicalSize) {
  QSize pixels(int(std::ceil(logicalSize.width() * devicePixelRatio)),
               int(std::ceil(logicalSize.height() * devicePixelRatio)));
  fImage = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  fImage.setDevicePixelRatio(devicePixelRatio);
  fImage.setDotsPerMeterX(3780);  // 96 dots per inch
  fImage.setDotsPerMeterY(3780);
  fImage.fill(fill);
}

void TImageRenderTarget::Resize(QSize logicalSize, qreal devicePixelRatio) {
  if (logicalSize == fLogicalSize && devicePixelRatio == fImage.devicePixelRatio()) return;
  TImageRenderTarget fresh(logicalSize, devicePixelRatio);
  QPainter p(&fresh.fImage);
  p.drawImage(QPointF(0, 0), fImage);
  p.end();
  fLogicalSize = logicalSize;
  fImage = fresh.fImage;
}

void TImageRenderTarget::Changed(const QRect& rect) {
  if (fOnChanged) fOnChanged(rect);
}

void TRender::SetTarget(TRenderTarget* target) {
  SetDevice(target != nullptr ? std::make_unique<TQtRenderDevice>(target) : nullptr);
  fTarget = target;
}

QPainter* RenderPainter(TRender& render) {
  auto* device = dynamic_cast<TQtRenderDevice*>(render.GetDevice());
  return device != nullptr ? device->Painter() : nullptr;
}

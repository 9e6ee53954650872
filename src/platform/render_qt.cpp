// The render's drawing surface on Qt: a painter over a target's paint device.

#include "platform/render_qt.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/font_cache_qt.h"
#include "platform/graphics_factories_qt.h"
#include "platform/path_qt.h"

namespace {

QColor ColorOf(TColorRef c, float alpha = 1.0f) {
  QColor q(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
  q.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  return q;
}

QRectF QRectOf(const BWRect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QString QStr(const std::u16string& s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// Glyph outlines of one line of text with the top-left of the line at origin.
QPainterPath TextOutline(const QString& text, const QFont& font, bool rightToLeft,
                         QPointF origin) {
  QTextLayout layout(text, font, MetricsDevice());
  QTextOption option;
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e6);
  layout.endLayout();
  QPainterPath outline;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); i++) {
      outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
    }
  }
  return outline;
}

class TQtRenderDevice : public TRenderDevice {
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

  void ClipRect(const BWRect& r, bool replace) override {
    fPainter.setClipRect(QRectOf(r), replace || !fPainter.hasClipping() ? Qt::ReplaceClip
                                                                         : Qt::IntersectClip);
  }

  void ClipPath(TPath& path) override {
    fPainter.setClipPath(PathGeometry(path),
                         fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }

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

  void FillRect(const BWRect& r, const TBrushSpec& brush) override {
    fPainter.fillRect(QRectOf(r), Brush(brush));
  }

  void StrokeRect(const BWRect& r, const TPenSpec& pen) override {
    fPainter.setPen(Pen(pen));
    fPainter.setBrush(Qt::NoBrush);
    fPainter.drawRect(QRectOf(r));
  }

  void FillEllipse(const BWRect& r, const TBrushSpec& brush) override {
    fPainter.setPen(Qt::NoPen);
    fPainter.setBrush(Brush(brush));
    fPainter.drawEllipse(QRectOf(r));
  }

  void StrokeEllipse(const BWRect& r, const TPenSpec& pen) override {
    fPainter.setPen(Pen(pen));
    fPainter.setBrush(Qt::NoBrush);
    fPainter.drawEllipse(QRectOf(r));
  }

  void DrawLine(const PointF& from, const PointF& to, const TPenSpec& pen) override {
    fPainter.setPen(Pen(pen));
    fPainter.drawLine(QPointF(from.h, from.v), QPointF(to.h, to.v));
  }

  void FillPath(TPath& path, const TBrushSpec& brush) override {
    fPainter.fillPath(PathGeometry(path), Brush(brush));
  }

  void StrokePath(TPath& path, const TPenSpec& pen) override {
    fPainter.strokePath(PathGeometry(path), Pen(pen));
  }

  void FillGradient(const BWRect& r, const PointF& from, const PointF& to,
                    const std::vector<TGradientStop>& stops, bool repeat) override {
    QLinearGradient gradient(QPointF(from.h, from.v), QPointF(to.h, to.v));
    for (const TGradientStop& stop : stops) {
      gradient.setColorAt(stop.position, ColorOf(stop.color, stop.alpha));
    }
    gradient.setSpread(repeat ? QGradient::RepeatSpread : QGradient::PadSpread);
    fPainter.fillRect(QRectOf(r), QBrush(gradient));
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
    fPainter.drawImage(QRectOf(r), image);
    fPainter.restore();
  }

  void DrawText(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                float maxWidth, TColorRef color, float alpha) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QString s = QStr(text);
    if (fFace != &qtFace) {
      fPainter.setFont(qtFace.fFont);
      fFace = &qtFace;
    }
    fPainter.setPen(QPen(ColorOf(color, alpha)));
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

  void StrokeTextOutline(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                         bool rightToLeft, const TPenSpec& pen) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QPainterPath outline = TextOutline(QStr(text), qtFace.fFont, rightToLeft,
                                       QPointF(topLeft.h, topLeft.v));
    fPainter.strokePath(outline, Pen(pen));
  }

  TColorRef PenColor() const override {
    QColor q = fPainter.pen().color();
    return MakeColorRef(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()));
  }

 private:
  QBrush Brush(const TBrushSpec& spec) {
    if (spec.hatch < 0) return QBrush(ColorOf(spec.color, spec.alpha));
    if (fHatchKind != spec.hatch || fHatchColor != spec.color) {
      fHatch = QBrush(MakeHatchImage(spec.hatch, ColorOf(spec.color)));
      fHatchKind = spec.hatch;
      fHatchColor = spec.color;
    }
    return fHatch;
  }

  QPen Pen(const TPenSpec& spec) {
    QPen pen(Brush(spec.brush), spec.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (spec.dash == EStrokeDash::kDashed) {
      pen.setDashPattern({5, 4});
    } else if (spec.dash == EStrokeDash::kDotted) {
      // Round caps on (almost) empty dashes: dots three widths apart.
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      pen.setDashPattern({0.01, 3});
    }
    return pen;
  }

  TRenderTarget* fTarget;
  QPainter fPainter;
  int32_t fDepth = 0;
  const TQtFontFace* fFace = nullptr;  // the face last given to the painter
  QBrush fHatch;
  int32_t fHatchKind = -1;
  TColorRef fHatchColor = 0;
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

// Brushes, pens and glyph outlines for the painter devices.

#include "platform/drawing/painter_device_qt.h"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "platform/drawing/graphics_factories_qt.h"

QColor TPainterStyle::Color(TColorRef c, float alpha) {
  QColor q(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
  q.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  return q;
}

QRectF TPainterStyle::Rect(const BWRect& r) {
  return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QString TPainterStyle::Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

QBrush TPainterStyle::Gradient(const PointF& from, const PointF& to,
                               const std::vector<TGradientStop>& stops, bool repeat) {
  QLinearGradient gradient(QPointF(from.h, from.v), QPointF(to.h, to.v));
  for (const TGradientStop& stop : stops) {
    gradient.setColorAt(stop.position, Color(stop.color, stop.alpha));
  }
  gradient.setSpread(repeat ? QGradient::RepeatSpread : QGradient::PadSpread);
  return QBrush(gradient);
}

QPainterPath TPainterStyle::TextOutline(const QString& text, const QFont& font, bool rightToLeft,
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

QBrush TPainterStyle::Brush(const TBrushSpec& spec) {
  if (spec.hatch < 0) return QBrush(Color(spec.color, spec.alpha));
  if (fHatchKind != spec.hatch || fHatchColor != spec.color) {
    fHatch = QBrush(MakeHatchImage(spec.hatch, Color(spec.color)));
    fHatchKind = spec.hatch;
    fHatchColor = spec.color;
  }
  return fHatch;
}

QPen TPainterStyle::Pen(const TPenSpec& spec) {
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

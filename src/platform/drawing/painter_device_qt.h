#pragma once
// Drawing shared by the devices that paint through a QPainter: the screen's
// images and the printer's pages differ only in how they start and end,
// their size, and how bitmaps and text reach the device.

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/obj.h"
#include "platform/fonts/font_cache_qt.h"
#include "platform/drawing/path_qt.h"
#include "platform/drawing/render.h"

// Brushes and pens for a painter. The last hatch brush is kept: making one
// draws a pattern image, and hatched fills come in runs.
class TPainterStyle : public TObj {
 public:
  std::string ClassName() const override { return "TPainterStyle"; }

  static QColor Color(TColorRef c, float alpha = 1.0f);
  static QRectF Rect(const BWRect& r);
  static QString Text(const std::u16string& s);
  static QBrush Gradient(const PointF& from, const PointF& to,
                         const std::vector<TGradientStop>& stops, bool repeat);
  // Glyph outlines of one line of text with the top-left of the line at
  // origin, laid out at the measuring resolution.
  static QPainterPath TextOutline(const QString& text, const QFont& font, bool rightToLeft,
                                  QPointF origin);

  QBrush Brush(const TBrushSpec& spec);
  QPen Pen(const TPenSpec& spec);

 private:
  QBrush fHatch;
  int32_t fHatchKind = -1;
  TColorRef fHatchColor = 0;
};

// A render device (TRenderDevice or one derived from it) drawing with its
// own painter. The owner begins the painter, and ends it in its destructor
// at the latest, while what it paints on is still there.
template <class TBase>
class TPainterDevice : public TBase {
  static_assert(std::is_base_of_v<TRenderDevice, TBase>);

 public:
  void ClipRect(const BWRect& r, bool replace) override {
    fPainter.setClipRect(TPainterStyle::Rect(r), replace || !fPainter.hasClipping()
                                                     ? Qt::ReplaceClip
                                                     : Qt::IntersectClip);
  }

  void ClipPath(TPath& path) override {
    fPainter.setClipPath(PathGeometry(path),
                         fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }

  void FillRect(const BWRect& r, const TBrushSpec& brush) override {
    fPainter.fillRect(TPainterStyle::Rect(r), fStyle.Brush(brush));
  }

  void StrokeRect(const BWRect& r, const TPenSpec& pen) override {
    fPainter.setPen(fStyle.Pen(pen));
    fPainter.setBrush(Qt::NoBrush);
    fPainter.drawRect(TPainterStyle::Rect(r));
  }

  void FillEllipse(const BWRect& r, const TBrushSpec& brush) override {
    fPainter.setPen(Qt::NoPen);
    fPainter.setBrush(fStyle.Brush(brush));
    fPainter.drawEllipse(TPainterStyle::Rect(r));
  }

  void StrokeEllipse(const BWRect& r, const TPenSpec& pen) override {
    fPainter.setPen(fStyle.Pen(pen));
    fPainter.setBrush(Qt::NoBrush);
    fPainter.drawEllipse(TPainterStyle::Rect(r));
  }

  void DrawLine(const PointF& from, const PointF& to, const TPenSpec& pen) override {
    fPainter.setPen(fStyle.Pen(pen));
    fPainter.drawLine(QPointF(from.h, from.v), QPointF(to.h, to.v));
  }

  void FillPath(TPath& path, const TBrushSpec& brush) override {
    fPainter.fillPath(PathGeometry(path), fStyle.Brush(brush));
  }

  void StrokePath(TPath& path, const TPenSpec& pen) override {
    fPainter.strokePath(PathGeometry(path), fStyle.Pen(pen));
  }

  void FillGradient(const BWRect& r, const PointF& from, const PointF& to,
                    const std::vector<TGradientStop>& stops, bool repeat) override {
    fPainter.fillRect(TPainterStyle::Rect(r), TPainterStyle::Gradient(from, to, stops, repeat));
  }

  void StrokeTextOutline(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                         bool rightToLeft, const TPenSpec& pen) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    fPainter.strokePath(TPainterStyle::TextOutline(TPainterStyle::Text(text), qtFace.fFont,
                                                   rightToLeft, QPointF(topLeft.h, topLeft.v)),
                        fStyle.Pen(pen));
  }

  TColorRef PenColor() const override {
    QColor q = fPainter.pen().color();
    return MakeColorRef(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()));
  }

 protected:
  QPainter fPainter;
  TPainterStyle fStyle;
};

// The print render's surface on Qt: a painter over a printer whose world
// transform maps points to printer dots.

#include "platform/print_render_qt.h"

#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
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

QTransform QTransformOf(const TWorldTransform& t) {
  return QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
}

// Lines of text laid out at the measuring resolution, so that what prints
// has the widths the render measured (in points now instead of pixels).
void LayOut(QTextLayout& layout, bool rightToLeft, float maxWidth, bool wrap) {
  QTextOption option;
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(wrap ? maxWidth : 1e6);
    line.setPosition(QPointF(0, y));
    y += line.height();
    if (!wrap) break;
  }
  layout.endLayout();
}

class TQtPrintDevice : public TPrintDevice {
 public:
  explicit TQtPrintDevice(QPaintDevice* device, std::unique_ptr<QPrinter> owned = nullptr)
      : fOwned(std::move(owned)), fDevice(device) {
    fPrinter = dynamic_cast<QPrinter*>(device);
  }
  ~TQtPrintDevice() override { Finish(); }
  std::string ClassName() const override { return "TQtPrintDevice"; }

  QPrinter* Printer() const { return fPrinter; }

  int32_t DeviceResolution() const override {
    return fPrinter != nullptr ? fPrinter->resolution() : fDevice->logicalDpiX();
  }

  void SetWorldTransform(const TWorldTransform& t) override {
    fWorld = t;
    if (fPainter.isActive()) fPainter.setTransform(QTransformOf(t));
  }
  TWorldTransform GetWorldTransform() const override { return fWorld; }

  bool NewPage() override {
    if (fFinished || fPrinter == nullptr || !fPainter.isActive()) return false;
    if (!fPrinter->newPage()) return false;
    ResetPageState();
    return true;
  }

  bool Finish() override {
    if (fFinished) return fFinishedOK;
    fFinished = true;
    fActive = false;
    fFinishedOK = true;
    if (fPainter.isActive()) fFinishedOK = fPainter.end();
    if (fPrinter != nullptr && fPrinter->printerState() == QPrinter::Error) fFinishedOK = false;
    return fFinishedOK;
  }

  bool Begin() override {
    if (fFinished) return false;
    if (!fPainter.isActive()) {
      if (!fPainter.begin(fDevice)) return false;
      fPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                              QPainter::SmoothPixmapTransform);
    }
    ResetPageState();
    fActive = true;
    return true;
  }

  // The painter stays on the document between locks: ending it would end
  // the document.
  void End(const TRect&) override {
    if (!fActive) return;
    ResetPageState();
    fActive = false;
  }

  bool IsActive() const override { return fActive && fPainter.isActive(); }

  int32_t Save() override {
    fPainter.save();
    return ++fDepth;
  }

  void RestoreTo(int32_t depth) override {
    while (fDepth >= depth && fDepth > 0) {
      fPainter.restore();
      fDepth--;
    }
    fWorld = FromQTransform(fPainter.transform());
  }

  void LogicalSize(int32_t& width, int32_t& height) const override {
    const float s = BaseTransform().m11 > 0 ? BaseTransform().m11 : 1;
    width = int32_t(std::lround(fDevice->width() / s));
    height = int32_t(std::lround(fDevice->height() / s));
  }

  double DevicePixelRatio() const override { return 72.0 / 96.0; }

  void ClipRect(const BWRect& r, bool replace) override {
    fPainter.setClipRect(QRectOf(r), replace || !fPainter.hasClipping() ? Qt::ReplaceClip
                                                                         : Qt::IntersectClip);
  }

  void ClipPath(TPath& path) override {
    fPainter.setClipPath(PathGeometry(path),
                         fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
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

  // The whole picture goes to the printer, scaled by the printer: paper has
  // more dots than the 72 per inch the render asks for.
  void DrawBitmap(const BWRect& r, const TBitmapSource& source, int32_t, int32_t,
                  float opacity) override {
    auto* bitmap = dynamic_cast<const TQtBitmap*>(&source);
    if (bitmap == nullptr || bitmap->fImage.isNull()) return;
    fPainter.save();
    fPainter.setOpacity(opacity);
    fPainter.drawImage(QRectOf(r), bitmap->fImage);
    fPainter.restore();
  }

  void DrawText(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                float maxWidth, TColorRef color, float alpha) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QTextLayout layout(QStr(text), qtFace.fFont, MetricsDevice());
    LayOut(layout, false, maxWidth, maxWidth < 1e6f);
    fPainter.setPen(QPen(ColorOf(color, alpha)));
    // Glyph runs carry their size in the layout's units, which the world
    // transform then takes to paper.
    for (const QGlyphRun& run : layout.glyphRuns()) {
      fPainter.drawGlyphRun(QPointF(topLeft.h, topLeft.v), run);
    }
  }

  void StrokeTextOutline(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                         bool rightToLeft, const TPenSpec& pen) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QTextLayout layout(QStr(text), qtFace.fFont, MetricsDevice());
    LayOut(layout, rightToLeft, 1e6f, false);
    QPainterPath outline;
    const QPointF origin(topLeft.h, topLeft.v);
    for (const QGlyphRun& run : layout.glyphRuns()) {
      QRawFont raw = run.rawFont();
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype i = 0; i < glyphs.size(); i++) {
        outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
      }
    }
    fPainter.strokePath(outline, Pen(pen));
  }

  TColorRef PenColor() const override {
    QColor q = fPainter.pen().color();
    return MakeColorRef(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()));
  }

 private:
  static TWorldTransform FromQTransform(const QTransform& q) {
    return TWorldTransform{float(q.m11()), float(q.m12()), float(q.m21()),
                           float(q.m22()), float(q.dx()),  float(q.dy())};
  }

  void ResetPageState() {
    while (fDepth > 0) {
      fPainter.restore();
      fDepth--;
    }
    if (!fPainter.isActive()) return;
    fPainter.setClipping(false);
    fWorld = BaseTransform();
    fPainter.setTransform(QTransformOf(fWorld));
  }

  QBrush Brush(const TBrushSpec& spec) {
    if (spec.hatch < 0) return QBrush(ColorOf(spec.color, spec.alpha));
    return QBrush(MakeHatchImage(spec.hatch, ColorOf(spec.color)));
  }

  QPen Pen(const TPenSpec& spec) {
    QPen pen(Brush(spec.brush), spec.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (spec.dash == EStrokeDash::kDashed) {
      pen.setDashPattern({5, 4});
    } else if (spec.dash == EStrokeDash::kDotted) {
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      pen.setDashPattern({0.01, 3});
    }
    return pen;
  }

  std::unique_ptr<QPrinter> fOwned;
  QPaintDevice* fDevice;
  QPrinter* fPrinter = nullptr;
  QPainter fPainter;
  TWorldTransform fWorld;
  int32_t fDepth = 0;
  bool fActive = false;
  bool fFinished = false;
  bool fFinishedOK = false;
};

}  // namespace

std::unique_ptr<TPrintDevice> NewQtPrintDevice(QPaintDevice* device) {
  return std::make_unique<TQtPrintDevice>(device);
}

std::unique_ptr<TPrintDevice> NewPdfPrintDevice(const std::string& path, double widthPoints,
                                                double heightPoints, int32_t resolution) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  printer->setResolution(resolution);
  printer->setFullPage(true);
  printer->setPageLayout(QPageLayout(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPrinter* raw = printer.get();
  return std::make_unique<TQtPrintDevice>(raw, std::move(printer));
}

QPrinter* PrinterOf(TPrintDevice* device) {
  auto* qt = dynamic_cast<TQtPrintDevice*>(device);
  return qt != nullptr ? qt->Printer() : nullptr;
}

// The print render's surface on Qt: a painter over a printer whose world
// transform maps points to printer dots.

#include "platform/drawing/print_render_qt.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>

#include "platform/fonts/font_cache_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/painter_device_qt.h"

namespace {

QTransform QTransformOf(const TWorldTransform& t) {
  return QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
}

// Lines of text laid out at the measuring resolution, so that what prints
// has the widths the render measured (in points now instead of pixels).
void LayOut(QTextLayout& layout, float maxWidth, bool wrap) {
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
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

class TQtPrintDevice : public TPainterDevice<TPrintDevice> {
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

  // The whole picture goes to the printer, scaled by the printer: paper has
  // more dots than the 72 per inch the render asks for.
  void DrawBitmap(const BWRect& r, const TBitmapSource& source, int32_t, int32_t,
                  float opacity) override {
    auto* bitmap = dynamic_cast<const TQtBitmap*>(&source);
    if (bitmap == nullptr || bitmap->fImage.isNull()) return;
    fPainter.save();
    fPainter.setOpacity(opacity);
    fPainter.drawImage(TPainterStyle::Rect(r), bitmap->fImage);
    fPainter.restore();
  }

  void DrawText(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                float maxWidth, TColorRef color, float alpha) override {
    auto& qtFace = static_cast<TQtFontFace&>(face);
    QTextLayout layout(TPainterStyle::Text(text), qtFace.fFont, MetricsDevice());
    LayOut(layout, maxWidth, maxWidth < 1e6f);
    fPainter.setPen(QPen(TPainterStyle::Color(color, alpha)));
    // Glyph runs carry their size in the layout's units, which the world
    // transform then takes to paper.
    for (const QGlyphRun& run : layout.glyphRuns()) {
      fPainter.drawGlyphRun(QPointF(topLeft.h, topLeft.v), run);
    }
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

  std::unique_ptr<QPrinter> fOwned;
  QPaintDevice* fDevice;
  QPrinter* fPrinter = nullptr;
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

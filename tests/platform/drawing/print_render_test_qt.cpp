#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/path.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/view_units.h"

namespace {

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kPrintRed{0xFFFF, 0, 0};
const RGBColor kPrintBlue{0, 0, 0xFFFF};
const RGBColor kGreen{0, 0x8000, 0};

// An image standing in for paper: dots per inch as asked.
QImage Paper(int width, int height, double dpi) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  int dotsPerMeter = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  return image;
}

// One drawing of many kinds of figure, in view units.
void DrawScene(TRender& r) {
  r.BeginDrawing();
  r.SetBackColor(kWhite);
  r.DoEraseRect(MakeRect(0, 0, 200, 150));
  r.SetForeColor(kPrintRed);
  r.DoPaintArc(MakeRect(10, 10, 70, 70), 0, 90);  // a wedge
  r.SetForeColor(kPrintBlue);
  r.SetPenSize(3, 3);
  r.DoFrameArc(MakeRect(80, 10, 140, 70), 90, 270);
  r.SetPenMode(kPenModeDashed);
  r.SetPenSize(2, 2);
  r.DoFrameRect(MakeRect(150, 10, 190, 60));
  r.PenNormal();
  r.SetForeColor(kGreen);
  r.SetAlpha(false, 0.5f);
  r.DoPaintRect(MakeRect(10, 90, 90, 140));
  r.SetAlpha(false, 1);
  r.SetForeColor(kPrintBlue);
  r.DoPaintOval(MakeRect(100, 90, 140, 130));
  r.SetBackColor(kWhite);
  r.DoEraseRect(MakeRect(110, 100, 120, 110));  // a hole in the oval
  r.FillRoundRect(MakeRect(150, 90, 190, 140), 10, 0, kCornerAll, true);
  r.EndDrawing();
}

class PrintRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    fSavedScale = gLastScaleFactor;
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void TearDown() override { gLastScaleFactor = fSavedScale; }
  int32_t fSavedScale = 96;
};

TEST_F(PrintRenderTest, PrintsWhatTheScreenDraws) {
  // At 72 dots per inch a point is one dot, as a view unit is one pixel of a
  // bitmap at 96: the two pictures must agree.
  gLastScaleFactor = 96;
  TBitMapRender screen;
  bool failed = false;
  screen.Setup(nullptr, MakeRect(0, 0, 200, 150), failed);
  DrawScene(screen);
  screen.LockPixels();
  auto shown = screen.CopyBitmap();
  const QImage& shownImage = static_cast<TQtBitmap*>(shown.get())->fImage;

  QImage paper = Paper(200, 150, 72);
  {
    TPrintRender print;
    print.SetPrintDC(NewQtPrintDevice(&paper), 1);
    EXPECT_EQ(print.fDeviceResolution, 72);
    DrawScene(print);
    EXPECT_TRUE(print.EndDocument());
  }
  int differing = 0;
  for (int y = 0; y < 150; y++) {
    for (int x = 0; x < 200; x++) {
      QColor a = shownImage.pixelColor(x, y), b = paper.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) > 40 || std::abs(a.green() - b.green()) > 40 ||
          std::abs(a.blue() - b.blue()) > 40) {
        differing++;
      }
    }
  }
  EXPECT_LT(differing, 150) << "of 30000 pixels";
  // Spot checks on paper: wedge, arc, dashes' gaps, half-opaque fill, hole.
  EXPECT_EQ(paper.pixelColor(50, 30), QColor(Qt::red));     // inside the wedge
  EXPECT_EQ(paper.pixelColor(30, 50), QColor(Qt::white));   // outside its quarter
  EXPECT_EQ(paper.pixelColor(115, 105), QColor(Qt::white)); // erased hole
  EXPECT_EQ(paper.pixelColor(120, 95), QColor(Qt::blue));
  QColor half = paper.pixelColor(50, 115);
  EXPECT_NEAR(half.green(), (0x80 + 255) / 2, 3);
  EXPECT_NEAR(half.red(), 128, 3);
  int dashInk = 0;
  for (int x = 152; x < 188; x++) dashInk += paper.pixelColor(x, 10).blue() > 200 && paper.pixelColor(x, 10).red() < 100;
  EXPECT_GT(dashInk, 10);
  EXPECT_LT(dashInk, 34);  // gaps between the dashes
}

TEST_F(PrintRenderTest, SeventyTwoUnitsAreAnInchOnPaper) {
  struct Case {
    double dpi;
    float zoom;
    int wantDots;
  };
  const Case cases[] = {{600, 1, 600}, {144, 1, 144}, {144, 0.5f, 72}, {300, 2, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    QImage paper = Paper(700, 40, c.dpi);
    TPrintRender print;
    print.SetPrintDC(NewQtPrintDevice(&paper), c.zoom);
    EXPECT_EQ(print.GetScaleFactor(), 72);
    EXPECT_EQ(gLastScaleFactor, 72);
    print.BeginDrawing();
    print.SetForeColor(kPrintRed);
    print.DoPaintRect(MakeRect(0, 0, 72, 1));
    print.EndDrawing();
    print.EndDocument();
    EXPECT_EQ(paper.pixelColor(c.wantDots - 2, 0), QColor(Qt::red));
    EXPECT_EQ(paper.pixelColor(c.wantDots + 1, 0), QColor(Qt::white));
  }
}

TEST_F(PrintRenderTest, DrawingBoundsArePointsOfThePage) {
  QImage paper = Paper(600, 300, 144);
  TPrintRender print;
  print.SetPrintDC(NewQtPrintDevice(&paper), 1);
  Rect r;
  print.GetDrawingBounds(r);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 150);
  QImage other = Paper(600, 300, 144);
  TPrintRender zoomed;
  zoomed.SetPrintDC(NewQtPrintDevice(&other), 2);
  zoomed.GetDrawingBounds(r);
  EXPECT_EQ(r.right, 150);
}

TEST_F(PrintRenderTest, RotationTurnsOnTopOfTheScaleAndComesBack) {
  QImage paper = Paper(200, 200, 144);
  TPrintRender print;
  print.SetPrintDC(NewQtPrintDevice(&paper), 1);
  print.BeginDrawing();
  print.SetForeColor(kPrintRed);
  // A bar right of (50,50), turned a quarter round that point: below it.
  print.SetRotation(PointF{50, 50}, 90);
  print.DoPaintRect(MakeRect(50, 48, 80, 52));
  print.SetRotation(PointF{50, 50}, 0);
  print.SetForeColor(kPrintBlue);
  print.DoPaintRect(MakeRect(0, 0, 10, 10));
  print.EndDrawing();
  print.EndDocument();
  EXPECT_EQ(paper.pixelColor(100, 140), QColor(Qt::red));   // (50,70) in points
  EXPECT_EQ(paper.pixelColor(140, 100), QColor(Qt::white)); // unturned place
  EXPECT_EQ(paper.pixelColor(18, 18), QColor(Qt::blue));    // base scale again
}

TEST_F(PrintRenderTest, WritesAPdfOfPointSizedPages) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("pages.pdf").toStdString();
  {
    TPrintRender print;
    print.SetPrintDC(NewPdfPrintDevice(path, 595, 842, 600), 1);
    EXPECT_EQ(print.fDeviceResolution, 600);
    Rect r;
    print.GetDrawingBounds(r);
    EXPECT_NEAR(r.right, 595, 1);
    EXPECT_NEAR(r.bottom, 842, 1);
    DrawScene(print);
    print.SetDefaultFont();
    print.DrawText(u"Printed text", Pt(20, 200));
    ASSERT_TRUE(print.NewPage());
    DrawScene(print);
    EXPECT_TRUE(print.EndDocument());
    // Finished: nothing more is drawn or paged.
    EXPECT_FALSE(print.NewPage());
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  const QString text = QString::fromLatin1(bytes);
  EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), 2);
  EXPECT_TRUE(text.contains("/FontDescriptor")) << "the text went in as text";
  EXPECT_TRUE(text.contains(QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+595(\\.0*)?\\s+842(\\.0*)?\\s*\\]")))
      << text.mid(text.indexOf("/MediaBox"), 40).toStdString();
}

TEST_F(PrintRenderTest, PdfPageRasterisesLikeTheScreen) {
  const QString rasteriser = QStandardPaths::findExecutable("pdftoppm");
  if (rasteriser.isEmpty()) GTEST_SKIP() << "no PDF rasteriser installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("scene.pdf");
  {
    TPrintRender print;
    print.SetPrintDC(NewPdfPrintDevice(pdf.toStdString(), 200, 150, 600), 1);
    DrawScene(print);
    ASSERT_TRUE(print.EndDocument());
  }
  QProcess process;
  process.start(rasteriser, {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("scene")});
  ASSERT_TRUE(process.waitForFinished(20000));
  QImage page(dir.filePath("scene.png"));
  ASSERT_FALSE(page.isNull());
  ASSERT_EQ(page.size(), QSize(200, 150));
  EXPECT_EQ(page.pixelColor(50, 30), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(30, 50), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(115, 105), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(120, 95), QColor(Qt::blue));
  EXPECT_NEAR(page.pixelColor(50, 115).green(), (0x80 + 255) / 2, 6);
}

TEST_F(PrintRenderTest, UnwritablePdfFailsToFinish) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("missing/folder/pages.pdf").toStdString();
  TPrintRender print;
  print.SetPrintDC(NewPdfPrintDevice(path, 595, 842), 1);
  EXPECT_FALSE(print.HasDC());
  DrawScene(print);  // draws nothing, harmlessly
  EXPECT_FALSE(print.EndDocument());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace

// A printed search names its range, then its option mode 130 points on (or
// right after a longer range name), on paper and in a PDF file.

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "foundation/text_convert.h"
#include "panes/printing/pane_print.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "modules/text/version.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_print.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/search/main_doc.h"

using namespace panetest;

namespace {

constexpr float kTitleH = 72;
constexpr float kBaseline = 40;
// The font cache keeps for good the faces measured before the font system is
// installed, as earlier tests in this program do at 12 points: another size
// gets a face of its own.
constexpr float kHeaderSize = 11;

std::string gRangeName;

// Paper at 72 dots per inch: a point is a dot.
QImage Paper() {
  QImage image(700, 60, QImage::Format_ARGB32_Premultiplied);
  const int dotsPerMeter = static_cast<int>(std::lround(72 / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  return image;
}

bool InkInColumn(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y)
    if (qGray(image.pixel(x, y)) < 160) return true;
  return false;
}

// The columns where runs of ink start, from x on (runs apart by 12 blank dots).
std::vector<int> InkRunStarts(const QImage& image, int from) {
  std::vector<int> starts;
  int blank = 1000;
  for (int x = from; x < image.width(); ++x) {
    if (InkInColumn(image, x)) {
      if (blank >= 12) starts.push_back(x);
      blank = 0;
    } else {
      ++blank;
    }
  }
  return starts;
}

class SearchPrintQtTest : public PaneTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(12, 10, "love one another")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    SetText(9000, 30, "All");
    SetText(9410, 3, "Include Alternative Readings");
    gSearchTabHooks.rangeName = [](int16_t index, std::string& name) {
      name = gRangeName;
      return index == 2;
    };
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fDoc->fSearchType = kSearchWords;
    fDoc->fFieldType = 3;
    fView = std::make_unique<TSearchDocView>(nullptr, Rect{0, 0, 400, 600}, fDoc.get());
    bool ok = true;
    fPrint.reset(fView->GetPrintClass()(fDoc.get(), nullptr, nullptr, 0, 0, false, ok));
    ASSERT_NE(fPrint, nullptr);
  }
  void TearDown() override {
    fPrint.reset();
    fView.reset();
    fDoc.reset();
    fText.reset();
    gSearchTabHooks = TSearchTabHooks();
    PaneTest::TearDown();
  }
  // The header texts printed right of the text's name on paper.
  QImage PrintHeader() {
    QImage paper = Paper();
    TPrintRender render;
    render.SetPrintDC(NewQtPrintDevice(&paper), 1);
    render.BeginDrawing();
    render.SetFont("System", 0, kHeaderSize);
    fPrint->SetColumnsRender(&render);
    fPrint->PrintHeaderText(PointF{kTitleH, kBaseline});
    render.EndDrawing();
    EXPECT_TRUE(render.EndDocument());
    fPrint->SetColumnsRender(nullptr);
    return paper;
  }
  float Width(const std::string& text) {
    QImage paper = Paper();
    TPrintRender render;
    render.SetPrintDC(NewQtPrintDevice(&paper), 1);
    render.SetFont("System", 0, kHeaderSize);
    return render.TextWidthF(AnsiToUStr(text));
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
  std::unique_ptr<TSearchDocView> fView;
  std::unique_ptr<TPanePrint> fPrint;
};

TEST_F(SearchPrintQtTest, TheOptionModeFollowsTheRangeName130PointsOnOrRightAfterALongName) {
  struct Case {
    int16_t range;
    std::string name;
  };
  const Case cases[] = {{1, "All"}, {2, "The Law, the Prophets and the Writings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gRangeName = c.name;
    fDoc->fRangeChoice = c.range;
    const QImage paper = PrintHeader();
    EXPECT_FALSE(InkInColumn(paper, static_cast<int>(kTitleH + 100) - 3)) << "nothing before the range name";
    const std::vector<int> runs = InkRunStarts(paper, static_cast<int>(kTitleH + 100) - 2);
    ASSERT_FALSE(runs.empty());
    EXPECT_NEAR(runs.front(), kTitleH + 100, 3) << "the range name starts 100 on";
    const float rangeWidth = Width(c.name);
    const float option = kTitleH + 100 + std::max(rangeWidth, 130.0f);
    bool optionInked = false;
    for (int x = static_cast<int>(option); x < static_cast<int>(option) + 10; ++x) optionInked |= InkInColumn(paper, x);
    // The option mode's name is printed though the text has no title of that name.
    EXPECT_TRUE(optionInked) << "option mode expected at " << option;
    if (rangeWidth < 130) {
      ASSERT_EQ(runs.size(), 2u);
      EXPECT_NEAR(runs[1], option, 3);
      EXPECT_GT(runs[1] - (kTitleH + 100 + rangeWidth), 30) << "a gap after a short range name";
    } else {
      EXPECT_EQ(runs.size(), 1u) << "a long range name is followed directly";
    }
  }
}

TEST_F(SearchPrintQtTest, AVerseListPrintsNoHeaderTexts) {
  fDoc->fSearchType = kSearchVerses;
  const QImage paper = PrintHeader();
  EXPECT_TRUE(InkRunStarts(paper, 0).empty());
}

TEST_F(SearchPrintQtTest, TheHeaderPrintsIntoAPdfFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("search.pdf").toStdString();
  {
    TPrintRender render;
    render.SetPrintDC(NewPdfPrintDevice(path, 612, 792, 300), 1);
    render.BeginDrawing();
    render.SetFont("System", 0, kHeaderSize);
    fPrint->SetColumnsRender(&render);
    fPrint->PrintHeaderText(PointF{kTitleH, kBaseline});
    render.EndDrawing();
    ASSERT_TRUE(render.EndDocument());
    fPrint->SetColumnsRender(nullptr);
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString pdf = QString::fromLatin1(file.readAll());
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
  EXPECT_GE(pdf.count(QRegularExpression("/Type\\s*/Font")), 1) << "text was printed";
}

}  // namespace

// The hit-graph window prints the way File > Print runs: the print dialog's
// printer writes the graph into a PDF file through a view made for the job,
// which leaves the window's own view in charge of the graph.

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "documents/printing/document_printing.h"
#include "documents/printing/picture_print.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/drawing/view_units.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// The print dialog answered with a letter-sized PDF file.
class TGraphPdfHost : public TPrintDialogHost {
 public:
  explicit TGraphPdfHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TGraphPdfHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    ++fShown;
    device = NewPdfPrintDevice(fPath, 612, 792, 72);
    return true;
  }
  std::string fPath;
  int fShown = 0;
};

// The print dialog answered with an image standing in for letter paper at
// 72 dots an inch: a point of the page is a pixel.
class TGraphPaperHost : public TPrintDialogHost {
 public:
  TGraphPaperHost() : fPaper(612, 792, QImage::Format_ARGB32) {
    fPaper.fill(Qt::white);
    fPaper.setDotsPerMeterX(2835);
    fPaper.setDotsPerMeterY(2835);
    SetPrintDialogHost(this);
  }
  ~TGraphPaperHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    device = NewQtPrintDevice(&fPaper);
    return true;
  }
  // The first row with anything drawn on it; -1 for a blank page.
  int FirstDrawnRow() const {
    for (int y = 0; y < fPaper.height(); ++y)
      for (int x = 0; x < fPaper.width(); ++x)
        if (fPaper.pixel(x, y) != qRgb(255, 255, 255)) return y;
    return -1;
  }
  QImage fPaper;
};

// A window whose view is the one given (the workspace gives it otherwise).
class TShownGraphDoc : public TNewGraphDoc {
 public:
  using TNewGraphDoc::TNewGraphDoc;
  // The window frees its own view again, never the test's.
  ~TShownGraphDoc() override { fView = fOwnView; }
  void ShowIn(TQuorvaView* view) {
    if (fOwnView == nullptr) fOwnView = fView;
    fView = view;
  }

 private:
  TQuorvaView* fOwnView = nullptr;
};

// Two plots climbing along the text.
class TPrintedPlotCompute : public TGraphCompute {
 public:
  void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) override {
    (void)densityStep;
    changed = true;
    redo = false;
    TGraphPoints& points = *doc.Graph()->Points();
    TPtsGroupRec* plot = points.Plot(1);
    constexpr int32_t n = 40;
    plot->fNumPoints = n;
    plot->fPoints->SetCount(n);
    for (int32_t i = 1; i <= n; ++i) {
      plot->fPoints->SetValue(i % 7, i);
      plot->fPoints->SetX(i, static_cast<float>(i * 10));
    }
    points.fMaxValue = 10;
    ++fRuns;
  }
  int fRuns = 0;
};

std::string PdfBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int PdfPages(const std::string& bytes) {
  const std::regex page("/Type\\s*/Page(?!s)");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class GraphPrinting : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    InstallQtPrintDialogHost();
    fSavedScaleFactor = gLastScaleFactor;
    for (const SettingRec* margin :
         {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin, &kSettingBottomMargin})
      SetDoubleSetting(*margin, 1, true);
  }
  void TearDown() override {
    // A print render leaves its scale behind for later bitmaps.
    gLastScaleFactor = fSavedScaleFactor;
    ShippedStringListsTest::TearDown();
  }
  // A window along the text with a view of 400 by 600; with data its plot
  // is counted.
  void Open(bool withData) {
    fView.reset();
    fDoc = std::make_unique<TShownGraphDoc>(nullptr, kGraphAlongText, nullptr, nullptr);
    if (withData) {
      auto results = std::make_unique<TSearchResults>();
      results->fEntryMode = 1;
      fDoc->SetSearchResults(std::move(results));
    }
    fView = std::make_unique<TNewGraphDocView>(nullptr, fDoc.get(), Rect{0, 0, 400, 600});
    fDoc->ShowIn(fView.get());
    auto compute = std::make_unique<TPrintedPlotCompute>();
    fCompute = compute.get();
    fDoc->SetCompute(std::move(compute));
    fView->ArrangeControls();
    if (withData) fDoc->Recompute(false);
  }
  std::string Print(const std::string& name) {
    const std::string path = fPaths.Path() + name;
    TGraphPdfHost host(path);
    fDoc->DoPrinting(false, 0);
    EXPECT_EQ(host.fShown, 1);
    return PdfBytes(path);
  }

  TTempPathOverride fPaths;
  std::unique_ptr<TShownGraphDoc> fDoc;
  std::unique_ptr<TNewGraphDocView> fView;
  TPrintedPlotCompute* fCompute = nullptr;
  int32_t fSavedScaleFactor = 0;
};

TEST_F(GraphPrinting, TheGraphPrintsIntoAPdfFile) {
  Open(false);
  const std::string empty = Print("empty.pdf");
  Open(true);
  ASSERT_TRUE(fDoc->fComputed);
  const std::string drawn = Print("graph.pdf");
  ASSERT_TRUE(drawn.rfind("%PDF-", 0) == 0) << drawn.substr(0, 20);
  EXPECT_GE(PdfPages(drawn), 1);
  // The plot, axes and labels are on the page: far more than a window
  // without results puts there.
  EXPECT_GT(drawn.size(), empty.size() + 500) << empty.size() << " bytes empty";
}

TEST_F(GraphPrinting, ThePageStartsWithTheGraphNotWithTheControlBandsRoom) {
  // Unscaled: a pixel of the window is a point of the page.
  const bool scaled = GetBoolSetting(kSettingPrintScaleGraphics);
  SetBoolSetting(kSettingPrintScaleGraphics, false, true);
  Open(true);
  TGraphPaperHost host;
  fDoc->DoPrinting(false, 0);
  SetBoolSetting(kSettingPrintScaleGraphics, scaled, true);
  // The margin is an inch; the window's control band is left off, so the
  // graph (its caption, else its plot) begins no further below the margin
  // than the plot stands below the band in the window.
  const int first = host.FirstDrawnRow();
  ASSERT_GE(first, 0) << "nothing printed";
  EXPECT_GE(first, 72) << "drawn into the margin";
  const int plotBelowBand = fDoc->Graph()->fDataView->fPlotArea.top - kGraphBandHeight;
  EXPECT_LE(first - 72, plotBelowBand + 1) << "a blank band above the graph";
}

TEST_F(GraphPrinting, APrintingViewLeavesTheWindowsFillWithItsOwnView) {
  Open(true);
  const int runs = fCompute->fRuns;
  {
    bool failed = true;
    std::unique_ptr<TQuorvaView> printing(fDoc->CreatePrintView(false, failed));
    ASSERT_NE(printing, nullptr);
    EXPECT_FALSE(failed);
    auto* view = dynamic_cast<TNewGraphDocView*>(printing.get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->fPrint, nullptr);
    Rect bounds;
    view->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 600);
    view->FinishPrinting();
    EXPECT_EQ(view->fPrint, nullptr);
  }
  // Gone after its job, the printing view took nothing of the window's.
  EXPECT_EQ(fDoc->Graph()->fView, fView.get());
  fDoc->Recompute(false);
  EXPECT_GT(fCompute->fRuns, runs);
  EXPECT_EQ(fDoc->Graph()->fView, fView.get());
}

}  // namespace

// The compare browser in a graph window's view, drawn into an image: the
// band's triangle opens the column beside the plot, a click on a module's
// row lays that module's plot over the graph, the divider widens the column,
// the wheel over it scrolls its rows, and the triangle closes it again. The
// pictures are left in the build's pictures folder for a look.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "search/analytics/graph/graph_compare_browser.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/fake_search_all_doc.h"
#include "support/program_start.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

constexpr Rect kCompareViewBounds{0, 0, 400, 600};

// Pixels of a clear colour (plots), not the greys of text, axes and ground.
int CompareColoured(const QImage& image, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60) ++count;
    }
  return count;
}

// Pixels that differ from the area's top-left pixel (text on the ground).
int CompareInked(const QImage& image, int left, int top, int right, int bottom) {
  const QRgb ground = image.pixel(left, top);
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (std::abs(qGray(image.pixel(x, y)) - qGray(ground)) > 8) ++count;
  return count;
}

class CompareBrowserView : public ShippedStringListsTest {
 protected:
  static void SetUpTestSuite() {
    ShippedStringListsTest::SetUpTestSuite();
    int32_t step = 0;
    CreateGraphicsFactories(step);
    std::string error;
    ASSERT_TRUE(LoadProgramFonts(QVN_RESOURCES_DIR "/fonts/font_families.json", error)) << error;
  }
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    // Three texts with hits spread over Genesis at different places.
    const char* names[] = {"KJV", "ESV", "YLT"};
    for (int n = 0; n < 3; ++n) {
      TSearchAllObj* row = fSearch.AddRow(names[n], 0, {1, 2, 3});
      row->fBookPositions = std::make_unique<TObjectArray>();
      auto* genesis = new TInt64Array();
      for (int64_t at = 500 + n * 9000; at < 38000; at += 700 + n * 500) genesis->Add(StandardBookStart(1) + at);
      row->fHits = genesis->Count();
      row->fBookPositions->Put(genesis, 1);
    }
    fDoc = std::make_unique<TNewGraphDoc>(nullptr, kGraphAlongText, nullptr, nullptr);
    auto results = std::make_unique<TSearchResults>();
    results->fEntryText = "love";
    results->fEntryMode = 1;
    results->fSearchAllResults = fSearch.SharedResultList();
    fDoc->SetSearchResults(std::move(results));
    fDoc->SetSearchDoc(&fSearch);
    fDoc->SetClass(2);
    fDoc->Graph()->fDisplay->nwdsdensity = 2000;
    fDoc->Graph()->Points()->ResetPlotKeys();
    fView = std::make_unique<TNewGraphDocView>(nullptr, fDoc.get(), kCompareViewBounds);
    fTarget = std::make_unique<TImageRenderTarget>(QSize(600, 400), 1.0);
    fRender.SetTarget(fTarget.get());
    fView->SetRender(&fRender);
    fView->ArrangeControls();
    fDoc->Recompute(false);
  }
  void TearDown() override {
    fView.reset();
    fDoc.reset();
    fRender.SetTarget(nullptr);
    ShippedStringListsTest::TearDown();
  }
  QImage Paint(const std::string& picture) {
    fTarget->Image().fill(Qt::white);
    bool drawn = false;
    fView->Draw(drawn);
    EXPECT_TRUE(drawn);
    fTarget->Image().save(QString::fromStdString(BuildPicturesFolder("compare_browser") + picture), "PNG");
    return fTarget->Image().copy();
  }
  bool Click(int16_t h, int16_t v) {
    QuorvaEvent event;
    event.where = Point{v, h};
    bool handled = false;
    fView->Click(event, handled, event.where);
    return handled;
  }
  int32_t Plots() const { return fDoc->Graph()->Points()->fNumPlots; }

  TTempPathOverride fPaths;
  TFakeSearchAllDoc fSearch;
  std::unique_ptr<TNewGraphDoc> fDoc;
  std::unique_ptr<TNewGraphDocView> fView;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
};

}  // namespace

TEST_F(CompareBrowserView, TheTriangleOpensTheColumnAndATickLaysAModulesPlotOverTheGraph) {
  ASSERT_TRUE(fView->HasCompareToggle());
  ASSERT_EQ(Plots(), 1);
  const QImage closed = Paint("1-closed.png");
  const int16_t plotLeftClosed = fDoc->Graph()->fDataView->fPlotArea.left;

  // The triangle in the band opens the browser: the plot moves right.
  const Rect toggle = fView->CompareToggleRect();
  ASSERT_TRUE(Click(static_cast<int16_t>(toggle.left + 6), static_cast<int16_t>(toggle.top + 8)));
  ASSERT_NE(fView->fCompareBrowser, nullptr);
  EXPECT_EQ(fView->CompareWidth(), kCompareBrowserWidth);
  EXPECT_EQ(fDoc->Graph()->fDataView->fPlotArea.left, plotLeftClosed + kCompareBrowserWidth);
  // This search, a separator and the three texts.
  EXPECT_EQ(fView->fCompareBrowser->fRowKeys.Count(), 5);
  const QImage open = Paint("2-open.png");
  // The rows' names are written in the column, where the graph was before.
  EXPECT_GT(CompareInked(open, 15, 24, 85, 24 + 5 * kCompareRowHeight), 60);
  EXPECT_NE(open, closed);

  // A click on the second text's row (row 4) adds its plot, and the legend
  // below the graph its entry.
  const int legendBefore = CompareColoured(open, 90, 360, 600, 400);
  const int16_t rowFour = static_cast<int16_t>(23 + 3 * kCompareRowHeight + 8);
  ASSERT_TRUE(Click(40, rowFour));
  ASSERT_EQ(Plots(), 2);
  EXPECT_EQ(fDoc->Graph()->Points()->Plot(2)->fTitle, "love [ESV]");
  EXPECT_TRUE(fView->fCompareBrowser->IsTicked(2));
  const QImage ticked = Paint("3-ticked.png");
  EXPECT_GT(CompareColoured(ticked, 90, 360, 600, 400), legendBefore + 50);
  EXPECT_NE(ticked.copy(90, 30, 510, 330), open.copy(90, 30, 510, 330));
  // The ticked row shows its mark at the row's left.
  EXPECT_GT(CompareInked(ticked, 4, rowFour - 2, 12, rowFour + 2), 4);
  EXPECT_EQ(CompareInked(open, 4, rowFour - 2, 12, rowFour + 2), 0);

  // A double click on a row acts as a click: the plot goes again.
  QuorvaEvent event;
  event.where = Point{rowFour, 40};
  fView->DoubleClick(event, event.where);
  EXPECT_EQ(Plots(), 1);

  // The triangle closes the column; the plot has the whole width again.
  ASSERT_TRUE(Click(static_cast<int16_t>(toggle.left + 6), static_cast<int16_t>(toggle.top + 8)));
  EXPECT_EQ(fView->fCompareBrowser, nullptr);
  EXPECT_EQ(fView->CompareWidth(), 0);
  EXPECT_EQ(fDoc->Graph()->fDataView->fPlotArea.left, plotLeftClosed);
}

TEST_F(CompareBrowserView, TheDividerWidensTheColumnAndTheWheelScrollsItsRows) {
  fView->ToggleCompareBrowser(true);
  ASSERT_NE(fView->fCompareView, nullptr);
  const QuorvaEvent event;
  int16_t tracking = 0;
  bool autoScrollOff = false;
  // On the divider (one inside the column's right edge) the drag starts.
  fView->MouseDown(PointF{90, 200}, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kCompareDividerTracking);
  PointF previous{90, 200};
  PointF current{150, 200};
  bool handled = false;
  fView->MouseTrack(tracking, previous, current, handled);
  EXPECT_TRUE(handled);
  fView->MouseUp(current, tracking);
  EXPECT_EQ(fView->CompareWidth(), 150);
  EXPECT_EQ(fDoc->Graph()->fDataView->fPlotArea.left, 150 + 35);
  // Never narrower than 50 from the view's left.
  fView->MouseDown(PointF{149, 200}, event, tracking, autoScrollOff);
  previous = PointF{149, 200};
  current = PointF{10, 200};
  fView->MouseTrack(tracking, previous, current, handled);
  EXPECT_GE(fView->CompareWidth(), 50);
  Paint("4-widened.png");

  // Many texts: the wheel over the column scrolls whole rows, and stops at
  // the end; over the graph the wheel zooms as before.
  for (int n = 0; n < 40; ++n) {
    TSearchAllObj* row = fSearch.AddRow("T" + std::to_string(n), 0, {1});
    row->fBookPositions = std::make_unique<TObjectArray>();
  }
  fView->fCompareBrowser->Refill();
  fView->ArrangeControls();
  ASSERT_TRUE(fView->fCompareBrowser->fBarShown);
  QuorvaEvent over;
  over.where = Point{200, 40};
  EXPECT_TRUE(fView->MouseWheel(over, 0, -2));
  EXPECT_EQ(fView->fCompareBrowser->fScrollPos, 2 * kCompareRowHeight);
  EXPECT_DOUBLE_EQ(static_cast<double>(fDoc->Graph()->fDataView->fZoom), 1.0);
  EXPECT_TRUE(fView->MouseWheel(over, 0, -100));
  EXPECT_EQ(fView->fCompareBrowser->fScrollPos, fView->fCompareBrowser->fBarMax * kCompareRowHeight);
  Paint("5-scrolled.png");
}

// The pie and bar charts painted into a real image: the wedges in their
// colours where their angles put them, the grey rest, the white border
// around an inner ring, and bars as long as the layout made them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_charts.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"
#include "support/program_start.h"

namespace {

class GraphChartsImage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    std::string error;
    ASSERT_TRUE(LoadProgramFonts(QVN_RESOURCES_DIR "/fonts/font_families.json", error)) << error;
  }
  void SetUp() override {
    fTarget = std::make_unique<TImageRenderTarget>(QSize(600, 400), 1.0);
    fRender.SetTarget(fTarget.get());
    fGraph.fView = &fView;
    fGraph.fDataView->fPlotArea = Rect{0, 0, 400, 600};
    TGraphPoints& points = *fGraph.Points();
    points.fPlotKeys.Clear();
    if (!points.fBarLabels1) points.fBarLabels1 = std::make_unique<TStrArray>();
    if (!points.fBarIsUnicode) points.fBarIsUnicode = std::make_unique<TBooleanArray>();
  }
  void TearDown() override { fRender.SetTarget(nullptr); }

  void SetPlot(int32_t i, const std::vector<int32_t>& values) {
    TGraphPoints& points = *fGraph.Points();
    points.fPlotKeys.Add(i == 1 ? -1 : i);
    points.fLabels.AddLabel(1, "plot" + std::to_string(i));
    TPtsGroupRec& plot = *points.Plot(i);
    plot.fPoints->SetCount(static_cast<int32_t>(values.size()));
    plot.fNumPoints = static_cast<int32_t>(values.size());
    for (size_t j = 0; j < values.size(); ++j) plot.fPoints->SetValue(values[j], static_cast<int32_t>(j) + 1);
    while (points.fBarLabels1->Count() < plot.fNumPoints) {
      points.fBarLabels1->Add("w" + std::to_string(points.fBarLabels1->Count() + 1));
      points.fBarIsUnicode->Add(false);
    }
  }
  void Draw() {
    TGraphPoints& points = *fGraph.Points();
    Rect area;
    PlotArea(fGraph, area);
    if (fGraph.fGraphKind != kGraphPieChart) BarAxisMax(points);
    fGraph.fDataView->fBarLabelWidth = 60;
    for (int32_t i = 1; i <= points.fPlotKeys.Count(); ++i) PlaceBarsOrSlices(points, i, area, 60, 0);
    TGraphChartFrame frame;
    frame.graph = &fGraph;
    frame.content = Rect{0, 0, 400, 600};
    fRender.BeginDrawing();
    if (fGraph.fGraphKind == kGraphPieChart)
      DrawPieChart(frame, fRender);
    else
      DrawWordChart(frame, fRender);
    fRender.EndDrawing();
    // Left for a look beside the other test pictures.
    const std::string picture = BuildPicturesFolder("graph_charts") + "chart_kind_" +
                                std::to_string(fGraph.fGraphKind) + ".png";
    fTarget->Image().save(QString::fromStdString(picture), "PNG");
  }
  // The pixel at radius r from the centre (200, 300) at angle a (degrees,
  // counter-clockwise from the right).
  QColor At(double r, double a) const {
    const double t = a * std::numbers::pi / 180.0;
    return fTarget->Image().pixelColor(static_cast<int>(std::lround(300 + r * std::cos(t))),
                                       static_cast<int>(std::lround(200 - r * std::sin(t))));
  }
  QColor Slot(int32_t slot) const {
    RGBColor c;
    ChartSlotColor(fGraph, slot, c);
    return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
  }

  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
  TObj fView;
  TGraphData fGraph{kGraphPieChart, nullptr, nullptr, 4, kGraphFromSearchTab};
};

TEST_F(GraphChartsImage, WedgesRingsAndTheRestShowInTheirColours) {
  // 200, 150, 2, 5, 3 degrees outside; 180, 180 inside.
  SetPlot(1, {200, 150, 2, 5, 3});
  SetPlot(2, {180, 180});
  Draw();
  // The pie is 240 across: the outer ring from 60 to 120, the inner to 60.
  EXPECT_EQ(At(100, 100), Slot(1));
  EXPECT_EQ(At(100, 275), Slot(2));
  EXPECT_EQ(At(100, 356), QColor(0xDB, 0xDB, 0xDB));
  EXPECT_EQ(At(30, 90), Slot(1));
  EXPECT_EQ(At(30, 270), Slot(2));
  // The inner ring's white border, and the background outside the pie.
  // (Both edges of the border are smoothed; its middle stays nearly white.)
  const QColor border = At(61, 270);
  EXPECT_GE(std::min({border.red(), border.green(), border.blue()}), 0xF0);
  EXPECT_EQ(At(119, 190), Slot(1));
  EXPECT_EQ(fTarget->Image().pixelColor(5, 395), QColor(Qt::white));
}

TEST_F(GraphChartsImage, BarsAreAsLongAsTheirValuesAndAOneShows) {
  fGraph.fGraphKind = kGraphBarChart;
  fGraph.Points()->fGraphKind = kGraphBarChart;
  SetPlot(1, {1000, 500, 1});
  Draw();
  const QImage& image = fTarget->Image();
  // Bars from 20, 12 high, 18 below the top, 52 apart; the longest takes
  // the whole room of 580.
  const int y1 = 18 + 6;
  EXPECT_EQ(image.pixelColor(25, y1), Slot(1));
  EXPECT_EQ(image.pixelColor(20 + 575, y1), Slot(1));
  // Half as long for half the value.
  EXPECT_EQ(image.pixelColor(20 + 285, y1 + 52), Slot(2));
  EXPECT_EQ(image.pixelColor(20 + 295, y1 + 52), QColor(Qt::white));
  // A value of 1 is still one unit wide, and nothing beyond it.
  EXPECT_EQ(image.pixelColor(20, y1 + 104), Slot(3));
  EXPECT_EQ(image.pixelColor(22, y1 + 104), QColor(Qt::white));
}

}  // namespace

// The scale of a hit graph and the place of its points: axis top and grid
// step, line points under zoom, bar columns and lengths, pie angles, range
// breaks, and the frames of graphs drawn without a view.

#include <gtest/gtest.h>

#include <initializer_list>

#include "documents/core/text_documents.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

void SetValues(TPtsGroupRec& plot, std::initializer_list<int32_t> values) {
  plot.fPoints->SetCount(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (int32_t v : values) plot.fPoints->SetValue(v, ++i);
  plot.fNumPoints = i;
}

// n items of value 1.
void SetItems(TPtsGroupRec& plot, int32_t n) {
  plot.fPoints->SetCount(n);
  for (int32_t i = 1; i <= n; ++i) plot.fPoints->SetValue(1, i);
  plot.fNumPoints = n;
}

TEST(GraphAxes, ValuesRoundUpWithHeadroomAndToTheGrid) {
  struct Case {
    int32_t value, gridStep;
    bool toGrid;
    int32_t want;
  };
  const Case cases[] = {
      {1, 1, false, 2},   {0, 1, false, 1},     {13, 1, false, 14}, {100, 1, false, 108},
      {13, 4, true, 16},  {13, 4, false, 14},   {13, 2, true, 14},  {14, 2, true, 16},  {0, 5, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " step " << c.gridStep << " grid " << c.toGrid);
    TGraphPoints points(kGraphAlongText, nullptr);
    points.fGridStep = c.gridStep;
    int32_t max = 0;
    RoundUpValue(points, c.value, c.toGrid, max);
    EXPECT_EQ(max, c.want);
    // A larger maximum stays.
    int32_t big = 1000;
    RoundUpValue(points, c.value, c.toGrid, big);
    EXPECT_EQ(big, 1000);
  }
}

TEST(GraphAxes, GridStepKeepsLinesThirtyPixelsApartAndTheTopOnTheGrid) {
  TGraphPoints points(kGraphAlongText, nullptr);
  SetValues(*points.Plot(1), {0, 5, 13});
  RecomputeAxisMax(points, false);
  EXPECT_EQ(points.fMaxValue, 14);
  ComputeGridStep(points, Rect{0, 0, 300, 600}, false);
  EXPECT_EQ(points.fGridStep, 2);
  EXPECT_EQ(points.fMaxValue, 14);
  EXPECT_EQ(points.Plot(1)->fMaxValue, 14);

  // Larger values: steps of 1, 2, 4, 5 or 10 times a power of ten.
  struct Case {
    int32_t value, height, wantStep;
  };
  const Case cases[] = {{1, 300, 1}, {1000, 300, 100}, {250, 300, 40}, {90, 600, 5}, {3000, 120, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.height);
    TGraphPoints more(kGraphAlongText, nullptr);
    SetValues(*more.Plot(1), {c.value});
    RecomputeAxisMax(more, false);
    ComputeGridStep(more, Rect{0, 0, static_cast<int16_t>(c.height), 100}, false);
    EXPECT_EQ(more.fGridStep, c.wantStep);
    EXPECT_EQ(more.fMaxValue % more.fGridStep, 0) << more.fMaxValue;
    EXPECT_GE(more.fMaxValue, c.value + 1);
  }
  // The vertical lines: a pixel step of twice the step found for the width.
  ComputeGridStep(points, Rect{0, 0, 300, 600}, true);
  EXPECT_EQ(points.fTickStep, 80);
}

TEST(GraphAxes, StackedPlotsAddUpAndTheSumPlotCounts) {
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  TGraphPoints& points = *graph.Points();
  points.fNumPlots = 2;
  SetValues(*points.Plot(1), {10, 3});
  SetValues(*points.Plot(2), {20});
  SetValues(points.fTotalPlot, {30, 3});
  struct Case {
    int16_t superimpose;
    bool total;
    int32_t want;
  };
  const Case cases[] = {{1, false, 22}, {2, false, 33}, {1, true, 32}, {2, true, 65}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.superimpose << " total " << c.total);
    graph.fDisplay->thesuperimpose = c.superimpose;
    graph.fDisplay->showtotalplot = c.total;
    RecomputeAxisMax(points, false);
    EXPECT_EQ(points.fMaxValue, c.want);
    EXPECT_EQ(points.Plot(1)->fMaxValue, 11);
    EXPECT_EQ(points.Plot(2)->fMaxValue, 22);
  }
  // Nothing to show still gives an axis of one unit.
  TGraphPoints empty(kGraphAlongText, nullptr);
  RecomputeAxisMax(empty, true);
  EXPECT_EQ(empty.fMaxValue, 1);
}

TEST(GraphAxes, ZoomSpreadsLinePointsOverTheWiderPlot) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fMaxValue = 10;
  SetValues(*points.Plot(1), {0, 5, 10, 2});
  const Rect rect{10, 0, 110, 500};
  PlaceLinePoints(points, rect, 2.0f);
  const TGraphPtsArray& pts = *points.Plot(1)->fPoints;
  // Four slots of 249 pixels over 996, each point at its slot's centre.
  EXPECT_FLOAT_EQ(pts.GetX(1), 1 + 996.0f / 8);
  EXPECT_FLOAT_EQ(pts.GetX(4), 1 + 996.0f * 7 / 8);
  EXPECT_FLOAT_EQ(pts.GetX(4) - pts.GetX(1), 996.0f * 3 / 4);
  EXPECT_FLOAT_EQ(pts.GetY(1), 110);
  EXPECT_FLOAT_EQ(pts.GetY(2), 60);
  EXPECT_FLOAT_EQ(pts.GetY(3), 10);
  EXPECT_EQ(points.Plot(1)->fBarWidth, (500 / 4 + 1) * 2);

  // Without zoom a plot of no points keeps the whole width as its slot.
  TGraphPoints none(kGraphAlongText, nullptr);
  PlaceLinePoints(none, rect, 1.0f);
  EXPECT_EQ(none.Plot(1)->fBarWidth, 500);
}

TEST(GraphAxes, BarColumnsShowWhatFits) {
  struct Case {
    const char* what;
    int32_t items;
    int16_t width;
    int32_t wantPerColumn, wantShown, wantColumns;
  };
  // Ten rows of one plot fit in 520 pixels; a column takes 100 pixels.
  const Case cases[] = {
      {"30 bars, 2 columns fit", 30, 200, 10, 20, 2},
      {"25 bars, 5 columns fit", 25, 500, 9, 25, 3},
      {"8 bars in one column", 8, 500, 8, 8, 1},
      {"11 bars need 2 columns", 11, 500, 6, 11, 2},
      {"40 bars, no column fits", 40, 50, 10, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphPoints points(kGraphBarChart, nullptr);
    points.fPlotKeys.Add(-1);
    SetItems(*points.Plot(1), c.items);
    int32_t perColumn = 0, shown = 0, columns = 0;
    BarColumns(points, 1, Rect{0, 0, 520, c.width}, 80, perColumn, shown, columns);
    EXPECT_EQ(perColumn, c.wantPerColumn);
    EXPECT_EQ(shown, c.wantShown);
    EXPECT_EQ(columns, c.wantColumns);
  }
}

TEST(GraphAxes, BarsGetLengthsAndRowsAndSlicesTheirAngles) {
  TGraphPoints bars(kGraphBarChart, nullptr);
  bars.fPlotKeys.Add(-1);
  SetValues(*bars.Plot(1), {8, 4, 2, 1, 1, 1, 1, 1, 1, 1, 1});
  BarAxisMax(bars);
  EXPECT_EQ(bars.fMaxValue, 8);
  PlaceBarsOrSlices(bars, 1, Rect{0, 0, 520, 500}, 80, 0);
  // Two columns of six: 230 pixels of bar room each, rows 52 apart.
  const TGraphPtsArray& b = *bars.Plot(1)->fPoints;
  EXPECT_FLOAT_EQ(b.GetX(1), 230);
  EXPECT_FLOAT_EQ(b.GetX(2), 115);
  EXPECT_FLOAT_EQ(b.GetY(1), 0);
  EXPECT_FLOAT_EQ(b.GetY(6), 5 * 52);
  EXPECT_FLOAT_EQ(b.GetY(7), 0);

  // The frequency bars take the largest of every value, not the first.
  TGraphPoints rows(kGraphFrequencyBars, nullptr);
  rows.fPlotKeys.Add(-1);
  SetValues(*rows.Plot(1), {3, 9, 4});
  BarAxisMax(rows);
  EXPECT_EQ(rows.fMaxValue, 9);

  TGraphPoints pie(kGraphPieChart, nullptr);
  SetValues(*pie.Plot(1), {1, 3});
  PlaceBarsOrSlices(pie, 1, Rect{}, 0, 0);
  EXPECT_FLOAT_EQ(pie.Plot(1)->fPoints->GetX(1), 90);
  EXPECT_FLOAT_EQ(pie.Plot(1)->fPoints->GetX(2), 270);
  SetValues(*pie.Plot(2), {0, 0});
  PlaceBarsOrSlices(pie, 2, Rect{}, 0, 0);
  EXPECT_FLOAT_EQ(pie.Plot(2)->fPoints->GetX(1), 0);
  EXPECT_FLOAT_EQ(pie.Plot(2)->fPoints->GetX(2), 0);
}

TEST(GraphAxes, RangeBreaksStandBetweenWordGroups) {
  TGraphPoints points(kGraphAlongText, nullptr);
  for (auto [start, end] : {std::pair{1, 100}, std::pair{201, 300}, std::pair{301, 500}}) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = start;
    group->fValues[1] = end;
    points.fWordGroups->Add(group);
  }
  points.fNumWordGroups = 3;
  PlaceRangeBreaks(points, 400, Rect{0, 10, 100, 410});
  ASSERT_EQ(points.fNumRangeBreaks, 2);
  EXPECT_EQ(points.fRangeBreaks->Get(1), 110);
  EXPECT_EQ(points.fRangeBreaks->Get(2), 210);

  // An axis of no length places nothing rather than dividing by zero.
  PlaceRangeBreaks(points, 0, Rect{0, 10, 100, 410});
  EXPECT_EQ(points.fNumRangeBreaks, 0);
  EXPECT_EQ(points.fRangeBreaks->Count(), 0);
  // A count past the stored groups reads only what is there.
  points.fNumWordGroups = 50;
  PlaceRangeBreaks(points, 400, Rect{0, 10, 100, 410});
  EXPECT_EQ(points.fNumRangeBreaks, 2);
}

TEST(GraphAxes, FramesWithoutAViewFollowTheChartSize) {
  struct Case {
    int16_t kind, chartSize;
    int16_t wantBottom, wantRight;
    int32_t wantTextSize;
  };
  const Case cases[] = {
      {kGraphBarChart, 1, 180 + 5, 360 + 7, 12}, {kGraphPieChart, 3, 300 + 5, 300 + 7, 14},
      {kGraphPieChart, 9, 400 + 5, 400 + 7, 0},  {kGraphAlongText, 1, 100 + 5, 300 + 7, 12},
      {kGraphAlongText, 4, 233 + 5, 700 + 7, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.chartSize);
    TGraphData graph(c.kind, nullptr, nullptr, c.chartSize, kGraphFromSearchTab);
    SetFrameForSize(graph, c.kind, 5, 7);
    EXPECT_EQ(graph.fFrame.top, 5);
    EXPECT_EQ(graph.fFrame.left, 7);
    EXPECT_EQ(graph.fFrame.bottom, c.wantBottom);
    EXPECT_EQ(graph.fFrame.right, c.wantRight);
    EXPECT_EQ(FrameTextSize(graph, true), c.wantTextSize);
  }
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  graph.fFrame = Rect{0, 0, 250, 700};
  EXPECT_EQ(FrameTextSize(graph, false), 8);  // 7.5 rounds up
  Rect rect;
  PlotFrame(graph, rect);
  EXPECT_EQ(rect.left, 28);
  EXPECT_EQ(rect.top, 12);
  EXPECT_EQ(rect.right, 686);
  EXPECT_EQ(rect.bottom, 218);

  // In a view: the data view's area moved by its origin, no margins.
  TObj view;
  graph.fView = &view;
  graph.fDataView->fPlotArea = Rect{10, 20, 110, 220};
  graph.fDataView->fOrigin = Point{-5, 7};
  PlotFrame(graph, rect);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.left, 27);
  EXPECT_EQ(rect.bottom, 105);
  EXPECT_EQ(rect.right, 227);
  EXPECT_EQ(FrameTextSize(graph, true), 0);
}

}  // namespace

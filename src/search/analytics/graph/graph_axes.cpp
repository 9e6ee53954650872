#include "search/analytics/graph/graph_axes.h"

#include <algorithm>
#include <cmath>

#include "documents/core/text_documents.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr double kHeadroom = 1.08;

int32_t AxesRound(double value) { return RoundSingleToInt(value); }

int16_t AxesShort(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The points in use of a plot: never past what its arrays hold.
int32_t PointsInUse(const TPtsGroupRec& plot) { return std::clamp(plot.fNumPoints, 0, plot.fPoints->Count()); }

const TGraphicsDisplayRec* AxesDisplay(const TGraphPoints& points) {
  return points.fGraphData != nullptr ? points.fGraphData->fDisplay.get() : nullptr;
}

bool ShowsTotalPlot(const TGraphPoints& points) {
  const TGraphicsDisplayRec* display = AxesDisplay(points);
  return points.fNumPlots > 1 && display != nullptr && display->showtotalplot;
}

bool StackedPlots(const TGraphPoints& points) {
  const TGraphicsDisplayRec* display = AxesDisplay(points);
  return points.fNumPlots > 1 && display != nullptr && display->thesuperimpose == 2;
}

int32_t PlotCount(const TGraphPoints& points) { return std::clamp(points.fNumPlots, 0, kGraphMaxPlots); }

// The number of plots among the plot keys that have points.
int32_t PlotsWithPoints(const TGraphPoints& points) {
  int32_t n = 0;
  const int32_t keys = std::clamp(points.fPlotKeys.Count(), 1, kGraphMaxPlots);
  for (int32_t i = 1; i <= keys; ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    if (plot != nullptr && PointsInUse(*plot) > 0) ++n;
  }
  return n;
}

void PlaceLinePlot(TPtsGroupRec& plot, const Rect& rect, int32_t usable, int32_t axisTop, float scale) {
  const int32_t n = PointsInUse(plot);
  const int32_t width = rect.right - rect.left;
  const int32_t height = rect.bottom - rect.top;
  for (int32_t i = 1; i <= n; ++i) {
    const double x = rect.left + 1 + static_cast<double>(usable) * (2.0 * i - 1) / (2.0 * n);
    const double y = rect.bottom - static_cast<double>(height) * plot.fPoints->GetValue(i) / axisTop;
    plot.fPoints->SetX(i, static_cast<float>(x));
    plot.fPoints->SetY(i, static_cast<float>(y));
  }
  const int32_t slot = n > 0 ? width / n + 1 : width;
  plot.fBarWidth = AxesShort(AxesRound(static_cast<double>(slot) * scale));
}

}  // namespace

void RoundUpValue(const TGraphPoints& points, int32_t value, bool toGrid, int32_t& max) {
  int64_t b = AxesRound(static_cast<double>(value) * kHeadroom);
  if (b == value) b = static_cast<int64_t>(value) + 1;
  if (toGrid && points.fGridStep > 1) {
    const int64_t step = points.fGridStep;
    const int64_t rest = ((b % step) + step) % step;
    if (rest != 0) b += step - rest;
  }
  const auto result = static_cast<int32_t>(std::clamp<int64_t>(b, INT32_MIN, INT32_MAX));
  if (result > max) max = result;
}

int32_t PlotsMax(TGraphPoints& points, bool toGrid, bool perPlot, bool stacked) {
  int64_t result = 0;
  for (int32_t i = 1; i <= PlotCount(points); ++i) {
    TPtsGroupRec* plot = points.Plot(i);
    if (plot == nullptr) continue;
    int32_t plotMax = 0;
    for (int32_t p = 1; p <= PointsInUse(*plot); ++p) {
      const int32_t value = plot->fPoints->GetValue(p);
      if (perPlot)
        RoundUpValue(points, value, toGrid, plotMax);
      else
        plotMax = std::max(plotMax, value);
    }
    if (perPlot) plot->fMaxValue = plotMax;
    result = stacked ? result + plotMax : std::max<int64_t>(result, plotMax);
  }
  if (!perPlot) result = AxesRound(static_cast<double>(result) * kHeadroom);
  return static_cast<int32_t>(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

void SetAxisMax(TGraphPoints& points, bool stacked, bool toGrid) {
  int64_t v = PlotsMax(points, toGrid, true, stacked);
  if (ShowsTotalPlot(points)) {
    int32_t total = 0;
    for (int32_t p = 1; p <= PointsInUse(points.fTotalPlot); ++p)
      RoundUpValue(points, points.fTotalPlot.fPoints->GetValue(p), toGrid, total);
    points.fTotalPlot.fMaxValue = total;
    v = stacked ? v + total : std::max<int64_t>(v, total);
  }
  points.fMaxValue = static_cast<int32_t>(std::clamp<int64_t>(v, 1, INT32_MAX));
}

void RecomputeAxisMax(TGraphPoints& points, bool toGrid) { SetAxisMax(points, StackedPlots(points), toGrid); }

void ComputeGridStep(TGraphPoints& points, const Rect& rect, bool horizontal) {
  int32_t e = 0;
  int32_t d = 0;
  if (horizontal) {
    e = rect.right - rect.left;
    d = e / 30 + 1;
  } else {
    e = PlotsMax(points, false, false, StackedPlots(points));
    d = (rect.bottom - rect.top) / 30 + 1;
  }
  int32_t f = 1;
  if (d > 0 && d < e) {
    int32_t m = 1;
    while (e / 10 > d) {
      e /= 10;
      m *= 10;
    }
    if (e / 2 < d)
      f = 2 * m;
    else if (e / 4 < d)
      f = 4 * m;
    else if (e / 5 < d)
      f = 5 * m;
    else
      f = 10 * m;
  }
  if (horizontal) {
    points.fTickStep = 2 * f;
    return;
  }
  const bool changed = points.fGridStep != f;
  points.fGridStep = f;
  if (!StackedPlots(points) && changed) RecomputeAxisMax(points, true);
}

void BarAxisMax(TGraphPoints& points) {
  const bool everyValue = points.fGraphKind == kGraphFrequencyBars;
  int32_t max = 0;
  const int32_t keys = std::clamp(points.fPlotKeys.Count(), 1, kGraphMaxPlots);
  for (int32_t i = 1; i <= keys; ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    if (plot == nullptr || PointsInUse(*plot) == 0) continue;
    const int32_t last = everyValue ? PointsInUse(*plot) : 1;
    for (int32_t p = 1; p <= last; ++p) max = std::max(max, plot->fPoints->GetValue(p));
  }
  points.fMaxValue = max;
}

void PlotArea(const TGraphData& graph, Rect& rect) {
  if (graph.fView == nullptr) {
    rect = graph.fFrame;
    return;
  }
  rect = graph.fDataView->fPlotArea;
  const Point origin = graph.fDataView->fOrigin;
  rect.top = AxesShort(static_cast<int64_t>(rect.top) + origin.v);
  rect.bottom = AxesShort(static_cast<int64_t>(rect.bottom) + origin.v);
  rect.left = AxesShort(static_cast<int64_t>(rect.left) + origin.h);
  rect.right = AxesShort(static_cast<int64_t>(rect.right) + origin.h);
}

void PlotFrame(const TGraphData& graph, Rect& rect) {
  PlotArea(graph, rect);
  if (graph.fView != nullptr) return;
  rect.left = AxesShort(static_cast<int64_t>(rect.left) + 28);
  rect.top = AxesShort(static_cast<int64_t>(rect.top) + 12);
  rect.right = AxesShort(static_cast<int64_t>(rect.right) - 14);
  rect.bottom = AxesShort(static_cast<int64_t>(rect.bottom) - 32);
}

void SetFrameForSize(TGraphData& graph, int16_t kind, int16_t top, int16_t left) {
  const int32_t size = graph.fChartSize;
  int32_t width = 0;
  int32_t height = 0;
  if (kind == kGraphBarChart || kind == kGraphPieChart) {
    static const int32_t kHeights[] = {180, 240, 300, 400};
    height = size >= 1 && size <= 4 ? kHeights[size - 1] : 400;
    width = kind == kGraphPieChart ? height : 2 * height;
  } else {
    static const int32_t kWidths[] = {300, 400, 500, 700};
    width = size >= 1 && size <= 4 ? kWidths[size - 1] : 400;
    height = AxesRound(width / 3.0);
  }
  graph.fFrame = Rect{top, left, AxesShort(static_cast<int64_t>(top) + height),
                      AxesShort(static_cast<int64_t>(left) + width)};
}

int32_t FrameTextSize(const TGraphData& graph, bool byChartSize) {
  if (graph.fView != nullptr) return 0;
  if (byChartSize) return graph.fChartSize >= 1 && graph.fChartSize <= 4 ? 11 + graph.fChartSize : 0;
  return AxesRound((graph.fFrame.bottom - graph.fFrame.top) * 0.03);
}

void PlaceLinePoints(TGraphPoints& points, const Rect& rect, float scale) {
  const int32_t usable = AxesRound(static_cast<double>(rect.right - rect.left - 2) * scale);
  const int32_t axisTop = points.fMaxValue > 0 ? points.fMaxValue : 1;
  for (int32_t i = 1; i <= PlotCount(points); ++i) {
    if (TPtsGroupRec* plot = points.Plot(i)) PlaceLinePlot(*plot, rect, usable, axisTop, scale);
  }
  if (ShowsTotalPlot(points)) PlaceLinePlot(points.fTotalPlot, rect, usable, axisTop, scale);
}

int32_t BarHeight(const TGraphData* graph) {
  if (graph == nullptr || graph->fView != nullptr) return 12;
  switch (graph->fChartSize) {
    case 1:
      return 7;
    case 2:
      return 8;
    case 3:
      return 10;
    default:
      return 12;
  }
}

int32_t BarGroupHeight(const TGraphData* graph, int32_t plots) {
  int32_t gap = 40;
  if (graph != nullptr && graph->fView == nullptr) {
    static const int32_t kGaps[] = {25, 30, 38};
    if (graph->fChartSize >= 1 && graph->fChartSize <= 3) gap = kGaps[graph->fChartSize - 1];
  }
  return plots * BarHeight(graph) + gap;
}

void BarColumns(const TGraphPoints& points, int32_t plot, const Rect& rect, int32_t labelWidth, int32_t& perColumn,
                int32_t& shown, int32_t& columns) {
  int32_t items = 0;
  const int32_t keys = std::clamp(points.fPlotKeys.Count(), 1, kGraphMaxPlots);
  for (int32_t i = 1; i <= keys && items == 0; ++i) {
    if (const TPtsGroupRec* p = points.Plot(i)) items = PointsInUse(*p);
  }
  const int32_t groupHeight = std::max(BarGroupHeight(points.fGraphData, PlotsWithPoints(points)), 1);
  const int32_t rows = std::max((rect.bottom - rect.top) / groupHeight, 1);
  const TPtsGroupRec* shownPlot = points.Plot(plot);
  shown = shownPlot != nullptr ? PointsInUse(*shownPlot) : 0;
  columns = 1;
  perColumn = std::max(items, 1);
  if (items <= rows) return;
  const int32_t needed = std::max((items - 1) / rows + 1, 2);
  const int32_t fit = std::max((rect.right - rect.left) / std::max(labelWidth + 20, 1), 1);
  if (fit < needed) {
    columns = fit;
    perColumn = rows;
    shown = std::min(shown, columns * perColumn);
  } else {
    columns = needed;
    perColumn = (items + columns - 1) / columns;
  }
}

void PlaceBarsOrSlices(TGraphPoints& points, int32_t plot, const Rect& rect, int32_t labelWidth,
                       int32_t plotLabelWidth) {
  TPtsGroupRec* group = points.Plot(plot);
  if (group == nullptr) return;
  TGraphPtsArray& pts = *group->fPoints;
  const int32_t n = PointsInUse(*group);
  if (points.fGraphKind == kGraphPieChart) {
    int64_t sum = 0;
    for (int32_t j = 1; j <= n; ++j) sum += pts.GetValue(j);
    if (sum <= 0) sum = 1;
    for (int32_t j = 1; j <= n; ++j) {
      pts.SetX(j, static_cast<float>(static_cast<double>(pts.GetValue(j)) * 360.0 / static_cast<double>(sum)));
      pts.SetY(j, 0.0f);
    }
    return;
  }
  int32_t perColumn = 1;
  int32_t shown = 0;
  int32_t columns = 1;
  BarColumns(points, plot, rect, labelWidth, perColumn, shown, columns);
  int32_t room = (rect.right - rect.left) / std::max(columns, 1) - 20;
  if (points.fPlotKeys.Count() > 1) room -= plotLabelWidth + 5;
  const int32_t groupHeight = BarGroupHeight(points.fGraphData, PlotsWithPoints(points));
  const double axisTop = points.fMaxValue > 0 ? points.fMaxValue : 1;
  for (int32_t j = 1; j <= shown; ++j) {
    pts.SetX(j, static_cast<float>(room * pts.GetValue(j) / axisTop));
    pts.SetY(j, static_cast<float>(((j - 1) % std::max(perColumn, 1)) * groupHeight));
  }
}

void PlaceRangeBreaks(TGraphPoints& points, int32_t axisLength, const Rect& rect) {
  if (points.fRangeBreaks == nullptr || points.fWordGroups == nullptr) return;
  points.fRangeBreaks->Clear();
  points.fNumRangeBreaks = 0;
  // An axis of no length has no place for anything.
  if (axisLength <= 0) return;
  const int32_t groups = std::min(points.fNumWordGroups, points.fWordGroups->Count());
  int64_t before = 0;
  for (int32_t i = 1; i < groups; ++i) {
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(i);
    if (group != nullptr) before += static_cast<int64_t>(group->fValues[1]) - group->fValues[0] + 1;
    const double at = rect.left + static_cast<double>(before) * (rect.right - rect.left) / axisLength;
    points.fRangeBreaks->Put(AxesRound(at), i);
  }
  points.fNumRangeBreaks = points.fRangeBreaks->Count();
}

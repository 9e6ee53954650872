#include "search/analytics/graph/graph_hit_tests.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "settings/records/analysis_display_rec.h"

namespace {

int32_t HitPointsInUse(const TPtsGroupRec* plot) {
  return plot != nullptr ? std::clamp(plot->fNumPoints, 0, plot->fPoints->Count()) : 0;
}

int32_t HitCurrentPlots(const TGraphPoints& points) { return std::clamp(points.fPlotKeys.Count(), 1, kGraphMaxPlots); }

// Plot numbers of the current plots that have points, in order.
int32_t HitPlotsWithPoints(const TGraphPoints& points, int32_t (&plots)[kGraphMaxPlots]) {
  int32_t n = 0;
  for (int32_t i = 1; i <= HitCurrentPlots(points); ++i)
    if (HitPointsInUse(points.Plot(i)) > 0) plots[n++] = i;
  return n;
}

bool HitContains(const Rect& r, const Point& p) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

int16_t HitShort(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, -32767, 32766)); }

}  // namespace

Point GraphCentre(const TGraphData& graph) {
  Rect area;
  PlotArea(graph, area);
  return Point{HitShort((static_cast<int32_t>(area.top) + area.bottom) / 2),
               HitShort((static_cast<int32_t>(area.left) + area.right) / 2)};
}

Point PieTitlePoint(const TGraphData& graph, int32_t plot, int32_t plots) {
  const Point centre = GraphCentre(graph);
  const double diameter = graph.fDataView != nullptr ? graph.fDataView->fPieDiameter : 0;
  const double r = (1.0 - static_cast<double>(plot - 1) / std::max(plots, 1)) * diameter * 0.5 - 0.06 * diameter;
  const int32_t d = RoundSingleToInt(r / std::numbers::sqrt2);
  return Point{HitShort(centre.v - d), HitShort(centre.h - d)};
}

void HitTestPie(const TGraphData& graph, int32_t& wedge, int32_t& ring, const Point& point) {
  wedge = ring = 0;
  const TGraphPoints* points = graph.Points();
  if (points == nullptr || graph.fDataView == nullptr) return;
  const int32_t diameter = graph.fDataView->fPieDiameter;
  if (diameter <= 0) return;
  const Point centre = GraphCentre(graph);
  const double dh = point.h - centre.h;
  const double dv = centre.v - point.v;  // upwards
  const double distance = std::hypot(dh, dv);
  if (distance > diameter / 2) return;
  double angle = std::atan2(dv, dh) * 180.0 / std::numbers::pi;
  if (angle < 0) angle += 360.0;
  int32_t plots[kGraphMaxPlots] = {};
  const int32_t m = HitPlotsWithPoints(*points, plots);
  if (m == 0) return;
  int32_t r = 1;
  if (m >= 2) {
    r = static_cast<int32_t>(std::trunc(m * (1.0 - 2.0 * distance / diameter))) + 1;
    r = std::clamp(r, 1, m);
  }
  // Rings are the plots with points, outermost first.
  const TPtsGroupRec* plot = points->Plot(plots[r - 1]);
  const int32_t n = HitPointsInUse(plot);
  double sum = 0;
  int32_t hit = n;
  for (int32_t s = 1; s <= n; ++s) {
    sum += plot->fPoints->GetX(s);
    if (sum > angle) {
      hit = s;
      break;
    }
  }
  wedge = hit;
  ring = r;
}

void HitTestWordChart(TRender& render, const TGraphData& graph, int32_t& item, int32_t& plot, const Point& point) {
  item = plot = 0;
  const TGraphPoints* points = graph.Points();
  if (points == nullptr || graph.fDataView == nullptr) return;
  int32_t withPoints[kGraphMaxPlots] = {};
  const int32_t plotCount = HitPlotsWithPoints(*points, withPoints);
  if (plotCount == 0) return;
  const int32_t first = FirstPlotWithPoints(points->fPlotKeys, points->fPlots);
  Rect area;
  PlotArea(graph, area);
  int32_t perColumn = 1, shown = 0, columns = 1;
  BarColumns(*points, first, area, graph.fDataView->fBarLabelWidth, perColumn, shown, columns);
  perColumn = std::max(perColumn, 1);
  const int32_t rowHeight = BarGroupHeight(&graph, plotCount);
  const int32_t columnWidth = (area.right - area.left) / std::max(columns, 1);
  for (int32_t k = 1; k <= shown; ++k) {
    const int32_t top = area.top + ((k - 1) % perColumn) * rowHeight;
    const int32_t left = area.left + 20 + ((k - 1) / perColumn) * columnWidth;
    const Rect cell{HitShort(top), HitShort(left), HitShort(top + rowHeight), HitShort(left + columnWidth - 20)};
    if (!HitContains(cell, point)) continue;
    const int32_t down = point.v - top;
    if (down > 17) {
      const int32_t band = down - 18;
      if (band < 0 || band / 13 >= plotCount) return;
      const int32_t bandPlot = withPoints[band / 13];
      const TPtsGroupRec* group = points->Plot(bandPlot);
      if (k > HitPointsInUse(group)) return;
      if (point.h < left + RoundSingleToInt(group->fPoints->GetX(k))) {
        item = k;
        plot = bandPlot;
      }
      return;
    }
    // On the item's label: measured as the chart places it.
    int16_t language = 1;
    bool codePage = false;
    if (graph.fGraphKind != kGraphFrequencyBars)
      GetClassLanguage(graph.fCountClass, graph.fResults, language, codePage);
    const std::string label =
        points->fBarLabels1 != nullptr && k <= points->fBarLabels1->Count() ? points->fBarLabels1->Get(k) : "";
    if (label.size() >= 2 && label.front() == '(' && label.back() == ')') language = 1;
    const TPtsGroupRec* group = points->Plot(first);
    const int32_t value = k <= HitPointsInUse(group) ? group->fPoints->GetValue(k) : 0;
    const bool countOnRight = graph.fDisplay != nullptr && graph.fDisplay->chartlabelpos == 3;
    TBarLabelPlaces places;
    MeasureBarLabel(*points, k, 3, places, countOnRight, render, BarCountText(graph, value), 1, language,
                    Point{cell.top, cell.left});
    if (point.h < left + 4 + places.width) item = k;
    return;
  }
}

void HitTestPieTitle(TRender& render, const TGraphData& graph, int32_t& plot, const Point& point) {
  plot = 0;
  const TGraphPoints* points = graph.Points();
  if (points == nullptr) return;
  const int32_t n = points->fPlotKeys.Count();
  if (n < 2) return;
  for (int32_t j = 1; j <= std::min(n, kGraphMaxPlots); ++j) {
    int16_t language = 1;
    std::u16string textU;
    std::string text;
    points->fLabels.GetLabel(j, language, textU, text);
    Rect box;
    PieTitleBox(render, language, text, box, PieTitlePoint(graph, j, n), textU);
    if (HitContains(box, point)) {
      plot = j;
      return;
    }
  }
}

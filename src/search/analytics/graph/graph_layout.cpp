#include "search/analytics/graph/graph_layout.h"

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_books.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

void LayoutAlongText(TGraphPoints& points, const TGraphBookSource& source, TRender& render, const Rect& rect,
                     float scale) {
  Rect zoomed = rect;
  const int32_t right = rect.left + RoundSingleToInt((rect.right - rect.left) * static_cast<double>(scale));
  zoomed.right = static_cast<int16_t>(std::clamp(right, -32768, 32767));
  // The points take the zoom themselves.
  PlaceLinePoints(points, rect, scale);
  ComputeGridStep(points, zoomed, false);
  const TGraphData* graph = points.fGraphData;
  if (graph != nullptr && graph->fDisplay != nullptr && graph->fDisplay->showgrid)
    ComputeGridStep(points, zoomed, true);
  else
    points.fTickStep = 2;
  int64_t axisLength = 0;
  PlaceBooks(points, source, zoomed, axisLength);
  PlaceBookLabels(points, source, render, zoomed);
  PlaceChapterTicks(points, source, axisLength, zoomed);
  if (points.fNumRangeBreaks > 0)
    PlaceRangeBreaks(points, static_cast<int32_t>(std::min<int64_t>(axisLength, INT32_MAX)), zoomed);
}

void Layout(TGraphData& graph, TRender& render, float scale) {
  TGraphPoints* points = graph.Points();
  if (points == nullptr) return;
  Rect rect;
  PlotArea(graph, rect);
  const int32_t plots = std::clamp(points->fPlotKeys.Count(), 1, kGraphMaxPlots);
  switch (graph.fGraphKind) {
    case kGraphBarChart:
    case kGraphFrequencyBars: {
      BarAxisMax(*points);
      if (graph.fView != nullptr)
        MeasureBarLabels(*graph.fDataView, render);
      else
        EstimateBarLabels(*graph.fDataView);
      const int32_t plotLabels = plots > 1 ? MeasurePlotLabels(*points, render, plots) : 0;
      for (int32_t i = 1; i <= plots; ++i)
        PlaceBarsOrSlices(*points, i, rect, graph.fDataView->fBarLabelWidth, plotLabels);
      break;
    }
    case kGraphPieChart:
      for (int32_t i = 1; i <= plots; ++i) PlaceBarsOrSlices(*points, i, rect, 0, 0);
      break;
    default: {
      PlotFrame(graph, rect);
      TGraphBookSource source;
      GetGraphBookSource(graph, source);
      LayoutAlongText(*points, source, render, rect, scale);
      break;
    }
  }
}

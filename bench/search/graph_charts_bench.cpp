// The item charts and the text-comparison graph as their input grows: a pie
// of many items (one ring per plot, labels that stop once one is left out),
// a bar chart of many items in columns, and the differences of a
// Bible-sized text (31,102 verses) counted into the points run by run. Each
// is one pass over its items or verses.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/render.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_charts.h"
#include "search/analytics/graph/graph_compare.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"

namespace {

// A render that measures with fixed widths and paints nothing.
class TChartBenchRender : public TRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool) override {
    width = 6.0f * static_cast<float>(text.size());
    height = GetFontSize();
  }
};

// items values falling from items down to 1, in two plots.
std::unique_ptr<TGraphData> ChartBenchGraph(int16_t kind, int32_t items) {
  auto graph = std::make_unique<TGraphData>(kind, nullptr, nullptr, 4, kGraphFromSearchTab);
  static TObj view;
  graph->fView = &view;
  graph->fDataView->fPlotArea = Rect{0, 0, 2000, 3000};
  TGraphPoints& points = *graph->Points();
  points.fPlotKeys.Clear();
  if (!points.fBarLabels1) points.fBarLabels1 = std::make_unique<TStrArray>();
  if (!points.fBarIsUnicode) points.fBarIsUnicode = std::make_unique<TBooleanArray>();
  for (int32_t i = 1; i <= 2; ++i) {
    points.fPlotKeys.Add(i == 1 ? -1 : i);
    points.fLabels.AddLabel(1, "plot");
    TPtsGroupRec& plot = *points.Plot(i);
    plot.fPoints->SetCount(items);
    plot.fNumPoints = items;
    for (int32_t j = 1; j <= items; ++j) plot.fPoints->SetValue(items - j + 1, j);
  }
  for (int32_t j = 1; j <= items; ++j) {
    points.fBarLabels1->Add("item" + std::to_string(j));
    points.fBarIsUnicode->Add(false);
  }
  Rect area;
  PlotArea(*graph, area);
  if (kind != kGraphPieChart) BarAxisMax(points);
  graph->fDataView->fBarLabelWidth = 100;
  for (int32_t i = 1; i <= 2; ++i) PlaceBarsOrSlices(points, i, area, 100, 0);
  return graph;
}

void BM_PieChartOfManyItems(benchmark::State& state) {
  auto graph = ChartBenchGraph(kGraphPieChart, static_cast<int32_t>(state.range(0)));
  TGraphChartFrame frame;
  frame.graph = graph.get();
  frame.content = Rect{0, 0, 2000, 3000};
  TChartBenchRender render;
  for (auto _ : state) DrawPieChart(frame, render);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PieChartOfManyItems)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_BarChartOfManyItems(benchmark::State& state) {
  auto graph = ChartBenchGraph(kGraphBarChart, static_cast<int32_t>(state.range(0)));
  TGraphChartFrame frame;
  frame.graph = graph.get();
  frame.content = Rect{0, 0, 2000, 3000};
  TChartBenchRender render;
  for (auto _ : state) DrawWordChart(frame, render);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BarChartOfManyItems)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole Bible-sized text in n runs at one verse a step.
void BM_DifferencesOfABibleSizedText(benchmark::State& state) {
  constexpr int32_t kVerses = 31102;
  const auto runs = static_cast<int32_t>(state.range(0));
  TGraphPoints points(kGraphTextComparison, nullptr);
  points.fWordGroups = std::make_unique<TWdGroupArray>();
  for (int32_t r = 0; r < runs; ++r) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = static_cast<int32_t>(static_cast<int64_t>(kVerses) * r / runs);
    group->fValues[1] = static_cast<int32_t>(static_cast<int64_t>(kVerses) * (r + 1) / runs);
    points.fWordGroups->Add(group);
  }
  points.fNumWordGroups = runs;
  for (int32_t j = 1; j <= 2; ++j)
    SetupPlot(*points.Plot(j), points.fWordGroups.get(), runs, 1, 1, 1, "text", true, false);
  for (auto _ : state)
    CountDifferences(points, 2, 1, [](int32_t plot, int32_t verse) { return (verse + plot) % 3; });
  state.SetComplexityN(kVerses);
}
BENCHMARK(BM_DifferencesOfABibleSizedText)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

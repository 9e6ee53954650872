// The item charts and the text-comparison graph as their input grows: a pie
// of many items (one ring per plot, labels that stop once one is left out),
// a bar chart of many items in columns, and the differences of a
// Bible-sized text (31,102 verses) counted into the points run by run. Each
// is one pass over its items or verses.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/drawing/render.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_charts.h"
#include "search/analytics/graph/graph_compare.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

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

// Two editions of a generated text of n verses, every hundredth verse
// altered in the second, compared verse by verse at one verse a step: the
// reading and comparing of each verse once, so the time follows the verses.
struct CompareBenchTexts {
  std::unique_ptr<TVersion> first, second;
};
CompareBenchTexts& CompareBenchEditions(int verseCount) {
  static std::map<int, CompareBenchTexts> made;
  CompareBenchTexts& texts = made[verseCount];
  if (texts.first) return texts;
  std::vector<int> altered;
  for (int v = 50; v <= verseCount; v += 100) altered.push_back(v);
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string tag = std::to_string(verseCount);
  const std::string a = WriteBibleSizedText(folder, "GRAPHCMPA" + tag, verseCount);
  const std::string b = WriteBibleSizedText(folder, "GRAPHCMPB" + tag, verseCount, false, altered);
  bool err = false;
  texts.first = TVersion::Create(OpenModuleTestFile(a), err, false, 1);
  texts.second = TVersion::Create(OpenModuleTestFile(b), err, false, 1);
  std::filesystem::remove(a);
  std::filesystem::remove(b);
  return texts;
}

void BM_CompareTwoEditions(benchmark::State& state) {
  const auto verses = static_cast<int>(state.range(0));
  CompareBenchTexts& texts = CompareBenchEditions(verses);
  if (!texts.first || !texts.second) {
    state.SkipWithError("the generated texts could not be opened");
    return;
  }
  TSearchResults results;
  results.fVerseRanges = std::make_unique<TVsGroupArray>();
  TGraphData graph(kGraphTextComparison, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fModule = texts.first.get();
  graph.fDisplay->nwdsdensity = 100;
  const std::vector<TVersion*> compared = {texts.second.get()};
  int64_t differences = 0;
  for (auto _ : state) {
    FillComparePlots(graph, compared);
    const TPtsGroupRec* plot = graph.Points()->Plot(1);
    differences = 0;
    for (int32_t i = 1; i <= plot->fNumPoints; ++i) differences += plot->fPoints->GetValue(i);
  }
  state.counters["differences"] = static_cast<double>(differences);
  state.SetComplexityN(verses);
}
BENCHMARK(BM_CompareTwoEditions)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

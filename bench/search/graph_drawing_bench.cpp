// Drawing a graph along a generated Bible-sized text: two plots of about
// 1,000 and 8,000 points with the books and chapter ticks of 66 books under
// the axis, drawn as bars and as lines. Every point, book and tick is drawn
// once, so the time grows with the points.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_drawing.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"
#include "search/analytics/graph/graph_measure_render.h"

namespace {

TVersion* DrawingBenchText() {
  static std::unique_ptr<TVersion> text;
  static bool made = false;
  if (made) return text.get();
  made = true;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string path = WriteBibleSizedText(folder, "GRAPHDRAW", 31102, false);
  bool err = false;
  text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  if (err) text.reset();
  return text.get();
}

// range(0): the points wanted; range(1): the plot style (0 bars, 2 lines).
void BM_DrawTwoPlotsAlongABibleSizedText(benchmark::State& state) {
  TVersion* text = DrawingBenchText();
  if (text == nullptr || text->fTextList == nullptr) {
    state.SkipWithError("no text");
    return;
  }
  const int32_t words = text->fTextList->fWordCount;
  const auto wanted = static_cast<int32_t>(state.range(0));
  TSearchResults results;
  results.fEntryText = "the";
  results.fVerseRanges = std::make_unique<TVsGroupArray>();
  results.fPhraseHits = std::make_unique<TInt64Array>();
  const int32_t hits = 60000;
  for (int32_t n = 1; n <= hits; ++n) results.fPhraseHits->Add(int64_t{n} * words / (hits + 1));
  results.fNPhraseHits = hits;
  TGraphData graph(kGraphAlongText, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fModule = text;
  SetFrameForSize(graph, kGraphAlongText, 0, 0);
  graph.fDisplay->nwdsdensity = std::max(2 * words / wanted, 1);
  graph.fDisplay->thestyle = static_cast<int16_t>(state.range(1));
  graph.fDisplay->showgrid = true;
  TGraphPoints& points = *graph.Points();
  points.fPlotKeys.Add(-1);
  TGraphMeasureRender render;
  TGraphAlongTextOptions options;
  bool changed = false, redo = false;
  ComputeAlongText(graph, changed, redo, options);
  // A second plot beside the first: every other step's hits.
  TPtsGroupRec* first = points.Plot(1);
  TPtsGroupRec* second = points.Plot(2);
  second->fPoints->Assign(*first->fPoints);
  second->fNumPoints = first->fNumPoints;
  for (int32_t k = 1; k <= second->fNumPoints; k += 2) second->fPoints->SetValue(0, k);
  second->fTitle = "second search";
  points.fPlotKeys.Add(-2);
  points.fNumPlots = 2;
  RecomputeAxisMax(points, false);
  Layout(graph, render, 1.0f);
  TGraphDrawing drawing(&graph, graph.fDataView.get(), &results, nullptr);
  for (auto _ : state) {
    drawing.DrawDistribution(render, 0, 0, 0, false);
    benchmark::ClobberMemory();
  }
  state.counters["points"] = first->fNumPoints;
  state.counters["books"] = points.fNumBooks;
  state.counters["ticks"] = points.fNumChapters;
  state.SetComplexityN(first->fNumPoints);
}
BENCHMARK(BM_DrawTwoPlotsAlongABibleSizedText)
    ->Args({1000, 0})
    ->Args({8000, 0})
    ->Args({1000, 2})
    ->Args({8000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

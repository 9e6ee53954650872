// Filling hit graphs: a graph along a generated Bible-sized text with up to
// 300,000 hit words at about 1,000 points, the hits of 50 library modules
// merged into one list, and a bar chart of 100,000 hits. Each walks its hits
// once (or merges each module once), so the time grows linearly.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

namespace {

// The generated text, made once.
TVersion* GraphBenchText() {
  static std::unique_ptr<TVersion> text;
  static bool made = false;
  if (made) return text.get();
  made = true;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string path = WriteBibleSizedText(folder, "GRAPHHITS", 31102, false);
  bool err = false;
  text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  if (err) text.reset();
  return text.get();
}

// hits evenly spread hit words over the whole text, density for ~1,000 points.
void BM_AlongTheTextOfABibleSizedText(benchmark::State& state) {
  TVersion* text = GraphBenchText();
  if (text == nullptr || text->fTextList == nullptr) {
    state.SkipWithError("no text");
    return;
  }
  const int32_t words = text->fTextList->fWordCount;
  const auto hits = static_cast<int32_t>(state.range(0));
  TSearchResults results;
  results.fEntryText = "the";
  results.fVerseRanges = std::make_unique<TVsGroupArray>();
  results.fPhraseHits = std::make_unique<TInt64Array>();
  for (int32_t n = 1; n <= hits; ++n) results.fPhraseHits->Add(int64_t{n} * words / (hits + 1));
  results.fNPhraseHits = hits;
  TGraphData graph(kGraphAlongText, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fModule = text;
  graph.fDisplay->nwdsdensity = std::max(words / 500, 1);
  graph.Points()->fPlotKeys.Add(-1);
  TGraphAlongTextOptions options;
  int32_t points = 0;
  for (auto _ : state) {
    bool changed = false;
    bool redo = false;
    ComputeAlongText(graph, changed, redo, options);
    points = graph.Points()->Plot(1)->fNumPoints;
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = points;
  state.SetComplexityN(hits);
}
BENCHMARK(BM_AlongTheTextOfABibleSizedText)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();

// 50 modules with hits in every book, perModule hits each.
void BM_LibraryHitsOfFiftyModules(benchmark::State& state) {
  const auto perModule = static_cast<int32_t>(state.range(0));
  TSearchAllIndex index(nullptr);
  for (int32_t m = 0; m < 50; ++m) {
    auto* row = new TSearchAllObj();
    row->fHits = perModule;
    row->fBookPositions = std::make_unique<TObjectArray>();
    for (int32_t book = 1; book <= 66; ++book) {
      auto* positions = new TInt64Array();
      const int64_t start = StandardBookStart(book);
      const int32_t inBook = perModule / 66;
      for (int32_t n = 1; n <= inBook; ++n)
        positions->Add(start + (int64_t{n} * 7 + m) * StandardBookLength(book) / (inBook * 7 + 50));
      row->fBookPositions->Put(positions, book);
    }
    index.fResults.Add(row);
  }
  std::vector<int64_t> merged;
  for (auto _ : state) {
    BuildLibraryHitList(index, merged);
    benchmark::DoNotOptimize(merged.data());
  }
  state.counters["hits"] = static_cast<double>(merged.size());
  state.SetComplexityN(perModule);
}
BENCHMARK(BM_LibraryHitsOfFiftyModules)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity();

class BenchLabels : public TGraphItemLabels {
 public:
  bool LabelItem(ESortType, TGraphItem& item) override {
    item.fLabel = std::to_string(item.fKey);
    return true;
  }
};

// hits hit words over 5,000 distinct words, tallied and made bars.
void BM_BarChartOfManyHits(benchmark::State& state) {
  const auto hits = static_cast<int32_t>(state.range(0));
  TSearchResults results;
  results.fWordStats = std::make_unique<TWdStatInfoArray>();
  for (int32_t n = 0; n < hits; ++n) {
    TWdStatInfo info;
    info.Word = 1 + (n * 7919) % 5000;
    results.fWordStats->Add(info);
  }
  results.fNHits = hits;
  TGraphData graph(kGraphBarChart, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fDisplay->theclass = 2;
  graph.Points()->fPlotKeys.Add(-1);
  BenchLabels labels;
  for (auto _ : state) {
    FillItemCharts(graph, labels, nullptr);
    benchmark::DoNotOptimize(graph.Points()->Plot(1)->fNumPoints);
  }
  state.SetComplexityN(hits);
}
BENCHMARK(BM_BarChartOfManyHits)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

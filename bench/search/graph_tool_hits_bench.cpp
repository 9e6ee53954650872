// The graph of a tool search along a commentary with an article for each of
// 30,000 verses: every hit is placed through its article (a binary search in
// the article table), the places are sorted once and walked with the steps,
// so the time follows hits × log(articles) + articles, not hits × articles.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/modules/tools/tool_file_writer.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int32_t kToolBenchBooks = 10;
constexpr int32_t kToolBenchChapters = 100;
constexpr int32_t kToolBenchVerses = 30;
constexpr int32_t kToolBenchArticles = kToolBenchBooks * kToolBenchChapters * kToolBenchVerses;

// Article a is keyed to verse a, books of 3,000 verses.
TToolFileSpec VerseCommentary() {
  TToolFileSpec spec;
  spec.docName = "BENCHCOMM";
  spec.language = 3;
  spec.versification.assign(kToolBenchBooks, std::vector<int32_t>(kToolBenchChapters, kToolBenchVerses));
  TToolFieldSpec scripture{"Scripture", -1, {}, {}, {}};
  for (int32_t a = 1; a <= kToolBenchArticles; ++a) {
    const int32_t perBook = kToolBenchChapters * kToolBenchVerses;
    scripture.verses.emplace_back((a - 1) / perBook + 1, (a - 1) % perBook + 1);
    spec.articleTitle.push_back(a);
    spec.articleStart.push_back(a);
    spec.entryWordTotals.push_back(a * 20);
  }
  spec.fields = {scripture};
  return spec;
}

void BM_ToolSearchAlongACommentary(benchmark::State& state) {
  const auto hitCount = static_cast<int32_t>(state.range(0));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qvn_graph_tool_hits_bench.tool";
  if (!WriteToolFile(VerseCommentary()).WriteFile(path.string())) {
    state.SkipWithError("tool file not written");
    return;
  }
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path.string()), err, false, 0);
  if (err || tool == nullptr) {
    state.SkipWithError("tool not opened");
    return;
  }
  TSearchResults results;
  results.fModuleName = "BENCHCOMM";
  results.fEntryText = "grace";
  results.fHits = std::make_unique<TInt64Array>();
  // Ascending hits spread over every article, up to 20 words each.
  for (int32_t n = 0; n < hitCount; ++n) {
    const int64_t article = int64_t{n} * kToolBenchArticles / hitCount + 1;
    results.fHits->Add(article * tool->fPositionsPerArticle + n % 20 + 1);
  }
  results.fNHits = hitCount;
  TGraphData graph(kGraphAlongText, &results, nullptr, 4, kGraphFromToolSearch);
  graph.fModule = tool.get();
  graph.fDisplay->nwdsdensity = 100;
  graph.Points()->ResetPlotKeys();
  int32_t points = 0;
  for (auto _ : state) {
    bool changed = false;
    bool redo = false;
    ComputeAlongText(graph, changed, redo, TGraphAlongTextOptions{});
    points = graph.Points()->Plot(1)->fNumPoints;
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = points;
  tool.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_ToolSearchAlongACommentary)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

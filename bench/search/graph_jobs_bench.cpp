// The fill job of a graph of a search across the library over 50 generated
// texts: each text opened and searched for "love" on the worker in a hidden
// search, the counts handed over on the main thread, polled every 100 ms as
// the window's timer does. The graph is recomputed at most once per tick
// however many texts finished in between (the "recomputes" and "ticks"
// counters), and the job searches one text after the other: linear in the
// number of texts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "framework/jobs/thread_jobs.h"
#include "modules/text/version.h"
#include "panes/browse/search_all_lists.h"
#include "platform/text/search_operators.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_jobs.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/subsearch/hidden_text_search.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

#include "search_bench_support.h"

namespace {

constexpr int kTexts = 50;
constexpr int kVerses = 3000;

// A hidden search over its own copy of the generated text, opened on the
// worker that asked for it.
class TOwnTextSearch : public THiddenSearchDoc {
 public:
  explicit TOwnTextSearch(std::unique_ptr<TVersion> text) : fText(std::move(text)), fSearch(fText.get(), nullptr) {}
  void SetSearchOptions(int32_t type, int16_t range, int16_t mode) override {
    fSearch.SetSearchOptions(type, range, mode);
  }
  void SetCancelFlag(const std::atomic<bool>* cancel) override { fSearch.SetCancelFlag(cancel); }
  void SetEntry(const std::string& entry) override { fSearch.SetEntry(entry); }
  bool RunEntry() override { return fSearch.RunEntry(); }
  std::vector<int32_t> GetRefList() const override { return fSearch.GetRefList(); }
  std::vector<int64_t> GetHitPositions() const override { return fSearch.GetHitPositions(); }
  bool LoadEntryStarts() override { return fSearch.LoadEntryStarts(); }
  int32_t WordStart(int32_t verse) const override { return fSearch.WordStart(verse); }
  bool MapVerseTo(int32_t verse, int32_t& searched) const override { return fSearch.MapVerseTo(verse, searched); }

 private:
  std::unique_ptr<TVersion> fText;
  THiddenTextSearchDoc fSearch;
};

const std::string& FillBenchTextPath() {
  static std::string path;
  if (!path.empty()) return path;
  static TBenchOperatorNames names;
  gInternalStrResource = &names;
  LoadOperatorNames();
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  path = WriteBibleSizedText(folder, "GRAPHFILL", kVerses, false);
  return path;
}

std::unique_ptr<TNewGraphDoc> LibraryGraph(int texts) {
  auto doc = std::make_unique<TNewGraphDoc>(nullptr, kGraphAlongText, nullptr, nullptr);
  auto results = std::make_unique<TSearchResults>();
  results->fWindowKind = kSearchAllWindow;
  results->fEntryText = "love";
  results->fSearchAllResults = std::make_shared<TSearchAllIndex>(nullptr);
  for (int n = 1; n <= texts; ++n) {
    auto* row = new TSearchAllObj();
    row->fModuleName = "FILL" + std::to_string(n);
    results->fSearchAllResults->fResults.Add(row);
  }
  doc->SetSearchResults(std::move(results));
  doc->Graph()->fDocKind = kGraphFromLibrarySearch;
  return doc;
}

void BM_GraphFillJobOverGeneratedTexts(benchmark::State& state) {
  const std::string& path = FillBenchTextPath();
  const auto texts = static_cast<int>(state.range(0));
  CreateThreadManagerList();
  SetHiddenSearchDocFactory([&path](const std::string&, int32_t) -> std::unique_ptr<THiddenSearchDoc> {
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    if (err || text == nullptr) return nullptr;
    return std::make_unique<TOwnTextSearch>(std::move(text));
  });
  int64_t recomputes = 0;
  int64_t ticks = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    std::unique_ptr<TNewGraphDoc> doc = LibraryGraph(texts);
    const int32_t before = doc->fRecomputes;
    StartGraphFillJob(*doc);
    while (doc->fThreadJob != nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kGraphJobPollMs));
      CheckGraphJob(*doc);
      ++ticks;
    }
    recomputes += doc->fRecomputes - before;
    hits = doc->fSearchResults->fSearchAllResults->fResults.GetObj(texts)->fHits;
  }
  SetHiddenSearchDocFactory(nullptr);
  FreeThreadManagerList();
  state.counters["recomputes"] = benchmark::Counter(static_cast<double>(recomputes), benchmark::Counter::kAvgIterations);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  state.counters["hits_last_text"] = static_cast<double>(hits);
  state.SetComplexityN(texts);
}
BENCHMARK(BM_GraphFillJobOverGeneratedTexts)
    ->Arg(10)
    ->Arg(kTexts)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

}  // namespace

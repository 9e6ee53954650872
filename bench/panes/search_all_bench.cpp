// Search-all rows as the hit-graph window meets them: rows prepared on eight
// threads against one set of shared vocabularies, a result list filled and
// re-sorted, and word statistics copied with removals renumbered in one pass.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"

namespace {

// Ten books of 1,000 words and 3,000 distinct words, every code a word.
class TBenchSource : public TSearchAllModuleSource {
 public:
  explicit TBenchSource(int32_t seed) : fSeed(seed) {}
  int32_t BookCount() const override { return 10; }
  int32_t StandardBookOf(int32_t b) const override { return b * 3; }
  int64_t BookEnd(int32_t b) const override { return static_cast<int64_t>(b) * 1000; }
  int32_t WordListSize(int32_t, bool) const override { return 3000; }
  int32_t ClassifyWordCode(int32_t, bool, int32_t code, bool& isEnd, bool& isSpecial) const override {
    isEnd = isSpecial = false;
    return code;
  }
  // Modules overlap in half their words.
  std::string WordText(int32_t kind, bool, int32_t n) const override {
    return std::to_string(kind) + ":" + std::to_string(n % 2 == 0 ? n : n + fSeed * 3000);
  }
  bool IsUnicode() const override { return true; }
  bool IsKeyNumbered() const override { return false; }
  bool UsesAlternativeKeyScheme() const override { return false; }
  int16_t ScriptCode() const override { return 1; }
  std::string LegacyToUnicode(const std::string& text) const override { return text; }
  std::string KeyEntryText(const std::string&) const override { return {}; }
  std::string KeyForm(const std::string&, bool) const override { return {}; }

 private:
  int32_t fSeed;
};

std::unique_ptr<TSearchAllObj> GraphRow(int32_t records) {
  auto row = std::make_unique<TSearchAllObj>();
  for (int32_t i = 1; i <= records; ++i) {
    row->fHitPositions->Add(static_cast<int64_t>(i) * 10000 / records);
    TWdStatInfo info;
    info.Word = 1 + (i * 7) % 3000;
    info.Lex = 1 + (i * 13) % 3000;
    row->fWordStats->Add(info);
  }
  row->fPositions = records;
  row->fGraphDataWanted = true;
  return row;
}

void BM_PrepareGraphDataOnEightThreads(benchmark::State& state) {
  const int32_t rows = static_cast<int32_t>(state.range(0));
  const int32_t records = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<TSearchAllObj>> all;
    std::vector<std::unique_ptr<TBenchSource>> modules;
    for (int32_t r = 0; r < rows; ++r) {
      all.push_back(GraphRow(records));
      modules.push_back(std::make_unique<TBenchSource>(r));
    }
    std::unique_ptr<TSearchAllStandardLists> lists;
    state.ResumeTiming();
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        for (int32_t r = t; r < rows; r += 8) all[static_cast<size_t>(r)]->PrepareGraphData(*modules[static_cast<size_t>(r)], lists);
      });
    }
    for (auto& th : threads) th.join();
    benchmark::DoNotOptimize(lists->Count(TSearchAllStandardLists::kWords));
  }
  state.SetItemsProcessed(state.iterations() * rows * records);
}
BENCHMARK(BM_PrepareGraphDataOnEightThreads)->Args({50, 10000})->Args({200, 10000})->Unit(benchmark::kMillisecond);

void BM_InsertAndResortRows(benchmark::State& state) {
  const int32_t rows = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TSearchAllIndex index(nullptr);
    for (int32_t i = 1; i <= rows; ++i) {
      auto* row = new TSearchAllObj();
      row->fModuleKind = static_cast<int16_t>(i % 3 == 0 ? 1 : 0);
      row->fGroup = i % 5;
      row->fArrivalNum = i;
      row->fModuleName = "M" + std::to_string((i * 7919) % rows);
      row->fHits = i % 97;
      row->fModuleWords = 1000 + i;
      index.Insert(2, row);
    }
    std::vector<TObj*> old(index.fResults.begin(), index.fResults.end());
    index.fResults.Clear();
    for (TObj* obj : old) index.Insert(3, static_cast<TSearchAllObj*>(obj));
    benchmark::DoNotOptimize(index.fResults.Count());
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_InsertAndResortRows)->Arg(1250)->Arg(5000)->Complexity();

void BM_CopyRowsWithRemovals(benchmark::State& state) {
  const int32_t rows = static_cast<int32_t>(state.range(0));
  TWdStatInfoArray source, dest;
  for (int32_t i = 1; i <= rows; ++i) {
    TWdStatInfo info;
    info.Word = i;
    info.numPhraseWds = i % 2;  // half the source rows lack phrase words
    info.phraseWds.fill(i);
    source.Add(info);
    info.numPhraseWds = 1;
    dest.Add(info);
  }
  for (auto _ : state) {
    TWdStatInfoArray copy;
    copy.CopyFrom(dest, dest.GetCount());
    copy.CopyRows(source, 0, rows, 0);
    benchmark::DoNotOptimize(copy.GetPhraseStorage().Count());
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_CopyRowsWithRemovals)->Arg(25000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

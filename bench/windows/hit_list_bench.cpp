// The hit list on a text of 31,000 verses: a search adding 500,000 ascending
// hits, and a pane walk over every verse turning them into ranges. Both stay
// linear: insertion scans from the end, and the walk finds each verse's
// first hit by halving.

#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/typed_arrays.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"
#include "windows/search/hit_list.h"

namespace {

constexpr int32_t kVerses = 31000;
constexpr int32_t kWordsPerVerse = 20;
constexpr int32_t kHits = 500000;

TWdStatInfo PlainWord() {
  TWdStatInfo w;
  w.Word = 1;
  w.nullHitChar = 32;
  return w;
}

void FillAscending(THitList& list) {
  const TWdStatInfo word = PlainWord();
  const int64_t words = int64_t{kVerses} * kWordsPerVerse;
  for (int32_t k = 0; k < kHits; ++k) list.AddHitWord(word, 1 + k * words / kHits);
}

void BM_AddAscendingHits(benchmark::State& state) {
  for (auto _ : state) {
    THitList list(nullptr, nullptr);
    FillAscending(list);
    benchmark::DoNotOptimize(list.fCount);
  }
  state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_AddAscendingHits)->Unit(benchmark::kMillisecond);

// Every verse's word ends, 6 characters a word.
void FillWordEnds(TIntArray& table) {
  for (int32_t w = 1; w <= kWordsPerVerse; ++w) table.Add(static_cast<int16_t>(w * 6));
}

// The hit ranges a pane marks in verse v (0-based).
int32_t MarkedRanges(THitList& list, const TIntArray& table, int32_t v) {
  TBoldHit hits;
  const int64_t first = int64_t{v} * kWordsPerVerse + 1;
  list.MarkVerseHits(0, v + 1, first, first + kWordsPerVerse - 1, hits, &table);
  return hits.GetCount();
}

void BM_WalkEveryVerse(benchmark::State& state) {
  THitList list(nullptr, nullptr);
  FillAscending(list);
  TIntArray table;
  FillWordEnds(table);
  for (auto _ : state) {
    int64_t ranges = 0;
    for (int32_t v = 0; v < kVerses; ++v) {
      ranges += MarkedRanges(list, table, v);
    }
    benchmark::DoNotOptimize(ranges);
  }
  state.SetItemsProcessed(state.iterations() * kVerses);
}
BENCHMARK(BM_WalkEveryVerse)->Unit(benchmark::kMillisecond);

// A pane that jumps back and forth through the text (go to the last hit, the
// first, the middle ...): each verse shown costs a search, not a walk over
// the hits in between.
void BM_WalkVersesFarApart(benchmark::State& state) {
  THitList list(nullptr, nullptr);
  FillAscending(list);
  TIntArray table;
  FillWordEnds(table);
  constexpr int32_t kShown = 1000;
  for (auto _ : state) {
    int64_t ranges = 0;
    for (int32_t k = 0; k < kShown; ++k) {
      const int32_t v = k % 2 == 0 ? kVerses - 1 - k : k;
      ranges += MarkedRanges(list, table, v);
    }
    benchmark::DoNotOptimize(ranges);
  }
  state.SetItemsProcessed(state.iterations() * kShown);
}
BENCHMARK(BM_WalkVersesFarApart)->Unit(benchmark::kMicrosecond);

}  // namespace

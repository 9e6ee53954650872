// The books and chapter ticks under a graph along a Bible-sized text: 66
// books, 1,189 chapters, 31,102 verses, searched in n stretches. One walk
// through the stretches serves every book and tick, so the cost is
// O(stretches + books + ticks).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "platform/drawing/render.h"
#include "search/analytics/graph/graph_books.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"

namespace {

constexpr int32_t kBenchBooks = 66;
constexpr int32_t kBenchChapters = 1189;
constexpr int32_t kBenchVerses = 31102;
constexpr int32_t kBenchWordsPerVerse = 25;

struct BenchBible {
  BenchBible() : table(TVsTable::CreateEmpty()) {
    // Chapters spread evenly over the books, verses over the chapters.
    int32_t verseEnd = kVerseBase;
    for (int32_t c = 1; c <= kBenchChapters; ++c) {
      verseEnd = kVerseBase + static_cast<int32_t>(static_cast<int64_t>(kBenchVerses) * c / kBenchChapters);
      table->fChapterVerseEnds.Add(static_cast<int16_t>(verseEnd));
    }
    for (int32_t b = 1; b <= kBenchBooks; ++b) {
      const int32_t chapterEnd = kBenchChapters * b / kBenchBooks;
      table->fBookChapterEnds.Add(static_cast<int16_t>(chapterEnd));
      table->fBookVerseEnds.Add(table->fChapterVerseEnds.Get(chapterEnd));
      names.Add("BOOK " + std::to_string(b));
      abbrevs.Add("B" + std::to_string(b));
    }
    table->fBookCount = kBenchBooks;
    table->fChapterCount = kBenchChapters;
    for (int32_t v = 0; v < kBenchVerses; ++v) starts.Add(v * kBenchWordsPerVerse);
    source.verses = table.get();
    source.verseStarts = &starts;
    source.verseStartCount = kBenchVerses;
    source.totalWords = static_cast<int64_t>(kBenchVerses) * kBenchWordsPerVerse;
    source.names = &names;
    source.abbrevs = &abbrevs;
  }
  std::unique_ptr<TVsTable> table;
  TLongIntArray starts;
  TStrArray names;
  TStrArray abbrevs;
  TGraphBookSource source;
};

void BM_PlaceBooksAndTicks(benchmark::State& state) {
  static const BenchBible bible;
  const auto stretches = static_cast<int32_t>(state.range(0));
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  TGraphPoints& points = *graph.Points();
  // n stretches of equal length over the whole text; every book listed.
  const int64_t total = bible.source.totalWords;
  for (int32_t k = 0; k < stretches; ++k) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = static_cast<int32_t>(total * k / stretches);
    group->fValues[1] = static_cast<int32_t>(total * (k + 1) / stretches);
    points.fWordGroups->Add(group);
  }
  points.fNumWordGroups = stretches;
  for (int32_t b = 1; b <= kBenchBooks; ++b) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = static_cast<int16_t>(b);
    points.fBookCoords->Add(rec);
  }
  points.fNumBooks = kBenchBooks;
  TRender render;
  // A zoomed axis wide enough for a tick on every chapter.
  const Rect rect{0, 0, 300, 30000};
  for (auto _ : state) {
    int64_t length = 0;
    PlaceBooks(points, bible.source, rect, length);
    PlaceBookLabels(points, bible.source, render, rect);
    PlaceChapterTicks(points, bible.source, length, rect);
    benchmark::DoNotOptimize(points.fNumChapters);
  }
  state.counters["ticks"] = static_cast<double>(points.fNumChapters);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlaceBooksAndTicks)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

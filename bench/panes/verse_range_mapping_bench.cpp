// Carrying a search tab's whole-module list into a pane text that has 500
// verses the main text lacks, spread through one long book. The work should
// grow linearly with the number of verses.

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/panetext/verse_range_mapping.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

constexpr int32_t kExtraVerses = 500;
constexpr int32_t kChapterVerses = 30;

std::vector<int32_t> Chapters(int32_t verses) {
  std::vector<int32_t> chapters(static_cast<size_t>(verses / kChapterVerses), kChapterVerses);
  if (verses % kChapterVerses != 0) chapters.push_back(verses % kChapterVerses);
  return chapters;
}

TBookMatchSpec IdentityBook(int32_t canon, int32_t verses) {
  TBookMatchSpec book;
  book.canon = canon;
  book.match.resize(static_cast<size_t>(verses));
  std::iota(book.match.begin(), book.match.end(), 1);
  book.invMatch = book.match;
  return book;
}

// The main book's verses with an extra verse after every step-th one; the
// extras take standard numbers past the main book's end.
TBookMatchSpec BookWithExtras(int32_t verses, int32_t step) {
  TBookMatchSpec book;
  book.canon = 1;
  book.invMatch.resize(static_cast<size_t>(verses));
  int32_t extra = 0;
  for (int32_t s = 1; s <= verses; ++s) {
    book.match.push_back(s);
    book.invMatch[static_cast<size_t>(s - 1)] = static_cast<int32_t>(book.match.size());
    if (s % step == 0 && extra < kExtraVerses) book.match.push_back(verses + ++extra);
  }
  return book;
}

std::unique_ptr<TVersion> OpenText(const std::string& folder, const std::string& name, int32_t verses,
                                   const TBookMatchSpec& genesis) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.chapterVerses = {Chapters(verses), {4}};
  spec.bookMatches = {genesis, IdentityBook(2, 4)};
  const std::string path = folder + name + ".qvt";
  if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  return err ? nullptr : std::move(text);
}

void BM_MapWholeModuleWithExtraVerses(benchmark::State& state) {
  const auto verses = static_cast<int32_t>(state.range(0));
  TTempPathOverride temp;
  auto main = OpenText(temp.Path(), "MAIN", verses, IdentityBook(1, verses));
  TBookMatchSpec withExtras = BookWithExtras(verses, verses / kExtraVerses);
  auto other = OpenText(temp.Path(), "OTHER", static_cast<int32_t>(withExtras.match.size()), withExtras);
  if (!main || !other) {
    state.SkipWithError("the texts did not open");
    return;
  }
  int32_t added = 0;
  for (auto _ : state) {
    TRefList list(main.get());
    list.Clear(true);
    bool error = false;
    added = MapRangeToTexts(list, *main, {other.get()}, error);
    benchmark::DoNotOptimize(list.fCount);
  }
  state.counters["added"] = added;
  state.SetComplexityN(verses);
}
BENCHMARK(BM_MapWholeModuleWithExtraVerses)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

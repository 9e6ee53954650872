// The search tab from Return to the result installed (verses, hit words,
// term records, hit count) for a word in most verses of a generated
// Bible-sized text: the time grows with the verses shown, not beyond; and
// what the panes then ask for the verses they show.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "modules/text/version.h"
#include "panes/core/pane_text_elements.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/tab/search_doc.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

#include "search_bench_support.h"

namespace {

TVersion* TabBenchText(int verses) {
  static std::unique_ptr<TVersion> texts[2];
  static int made[2] = {0, 0};
  static TBenchOperatorNames names;
  const int slot = verses > 20000 ? 1 : 0;
  if (made[slot] == verses && texts[slot]) return texts[slot].get();
  if (gInternalStrResource == nullptr) gInternalStrResource = &names;
  if (gOperatorNames == nullptr) LoadOperatorNames();
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string path = WriteBibleSizedText(folder, "TABB" + std::to_string(verses), verses);
  bool err = false;
  texts[slot] = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  made[slot] = verses;
  return texts[slot].get();
}

void BM_SearchTabWordInMostVerses(benchmark::State& state) {
  TVersion* text = TabBenchText(static_cast<int>(state.range(0)));
  TSearchDoc tab(text, false, false, true);
  tab.fSearchType = 2;
  for (auto _ : state) {
    if (!tab.RunSearch(true, "the", nullptr)) {
      state.SkipWithError("search failed");
      return;
    }
    benchmark::DoNotOptimize(tab.fResultList.get());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchTabWordInMostVerses)->Arg(8000)->Arg(31000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// What a pane asks of the installed result for the forty verses it shows,
// wherever it stands in the text: the cost stays with the verses shown,
// whatever the number of hits.
void BM_SearchTabVersesShownAfterInstall(benchmark::State& state) {
  TVersion* text = TabBenchText(static_cast<int>(state.range(0)));
  TSearchDoc tab(text, false, false, true);
  tab.fSearchType = 2;
  if (!tab.RunSearch(true, "the", nullptr)) {
    state.SkipWithError("search failed");
    return;
  }
  const int32_t verses = static_cast<int32_t>(state.range(0));
  int32_t place = 0;
  for (auto _ : state) {
    // The pane jumps: the end of the text, then the start, and so on.
    const int32_t top = place++ % 2 == 0 ? verses - 40 : 1;
    int32_t marked = 0;
    for (int32_t v = top; v < top + 40; ++v) {
      TBoldHit hits, bars;
      tab.GetVerseHits(nullptr, v - 32767, nullptr, &hits, false);
      tab.GetVerseBars(nullptr, v - 32767, &bars);
      marked += hits.GetCount() + bars.GetCount();
    }
    benchmark::DoNotOptimize(marked);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchTabVersesShownAfterInstall)->Arg(8000)->Arg(31000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The statistics tally of a word in most verses of a generated Bible-sized
// text: every hit of "the" becomes a hit-word record (the word after it as
// the form, the word before it as the lemma, the next word's key number as
// the tag), tallied over three levels with the first level by frequency.
// The tally costs n log n comparisons and the frequency pass sums each group
// once per level, so the time grows as n log n with the hits.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/statistics_tally.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"
#include "windows/search/word_stats.h"

namespace {

// The hits of "the" in the first verseCount verses, made once per size.
TStatWords* TallyBenchHits(int verseCount) {
  static std::map<int, std::unique_ptr<TStatWords>> made;
  auto& slot = made[verseCount];
  if (slot) return slot.get();
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string path = WriteBibleSizedText(folder, "TALLY" + std::to_string(verseCount), verseCount, true);
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  slot = std::make_unique<TStatWords>(true, true, false);
  if (err || text == nullptr || text->fTextList == nullptr || text->fTextWords == nullptr) return slot.get();
  int32_t the = 0;
  if (!text->fTextWords->FindWord("the", the)) return slot.get();
  for (int32_t verse = 1; verse <= verseCount; ++verse) {
    TLongIntArray words, tags;
    int32_t count = 0, tagCount = 0;
    // Verses are numbered from -32766 up.
    const int32_t relative = verse - 32767;
    text->fTextList->ReadEntryWords(relative, true, err, count, words, 0);
    text->fTextList->ReadEntryWords(relative, true, err, tagCount, tags, 1);
    if (err) break;
    for (int32_t k = 1; k <= count; ++k) {
      if (words.Get(k) != the) continue;
      TWdStatInfo hit;
      hit.Word = k < count ? words.Get(k + 1) : 0;
      hit.Lex = k > 1 ? words.Get(k - 1) : 0;
      hit.Tag = k < tagCount ? tags.Get(k + 1) : 0;
      slot->AddOccurrence(hit, verse, k);
    }
  }
  return slot.get();
}

void BM_TallyWordInMostVerses(benchmark::State& state) {
  TStatWords* hits = TallyBenchHits(static_cast<int>(state.range(0)));
  int32_t entries = 0;
  int64_t comparisons = 0;
  for (auto _ : state) {
    TStatisticsTally tally;
    tally.fSettings.fSort = 2;
    tally.fSettings.fKeyNumbers = true;
    tally.fLevelTypes.Add(kLiteralSort);
    tally.fLevelTypes.Add(kLexicalSort);
    tally.fLevelTypes.Add(kKeyNumberSort);
    tally.TallyWordHits(*hits);
    entries = tally.GetCount();
    comparisons = tally.ComparisonCount();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["records"] = hits->GetWordCount();
  state.counters["entries"] = entries;
  state.counters["comparisons"] = static_cast<double>(comparisons);
  state.SetComplexityN(hits->GetWordCount());
}
BENCHMARK(BM_TallyWordInMostVerses)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(31000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The word-frequency table of a word in most verses of a generated
// Bible-sized text: the code stream is read in one block and the words and
// the hits are each passed once, so the time grows linearly with the text.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

namespace {

struct TWdFreqBenchText {
  std::string path;
  std::unique_ptr<TVersion> text;
  TInt64Array hits;
};

// The text of verseCount verses and the positions of "the" in it, made once
// per size.
TWdFreqBenchText* WdFreqBenchText(int verseCount) {
  static std::map<int, std::unique_ptr<TWdFreqBenchText>> made;
  auto& slot = made[verseCount];
  if (slot) return slot.get();
  slot = std::make_unique<TWdFreqBenchText>();
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  slot->path = WriteBibleSizedText(folder, "WDFREQ" + std::to_string(verseCount), verseCount, false);
  bool err = false;
  slot->text = TVersion::Create(OpenModuleTestFile(slot->path), err, false, 1);
  std::filesystem::remove(slot->path);
  TVersion* text = slot->text.get();
  if (err || text == nullptr || text->fTextList == nullptr || text->fTextWords == nullptr) return slot.get();
  int32_t the = 0;
  if (!text->fTextWords->FindWord("the", the)) return slot.get();
  int32_t startCount = 0;
  const TLongIntArray* starts = text->fTextList->GetTable(true, err, startCount);
  for (int32_t verse = 1; verse <= startCount && !err && starts != nullptr; ++verse) {
    TLongIntArray words;
    int32_t count = 0;
    text->fTextList->ReadEntryWords(verse - 32767, true, err, count, words, 0);
    for (int32_t k = 1; k <= count; ++k)
      if (words.Get(k) == the) slot->hits.Add(int64_t{starts->Get(verse)} + k);
  }
  return slot.get();
}

void BM_WordFrequencyOfAWordInMostVerses(benchmark::State& state) {
  TWdFreqBenchText* bench = WdFreqBenchText(static_cast<int>(state.range(0)));
  if (bench->text == nullptr || bench->hits.Count() == 0) {
    state.SkipWithError("no text");
    return;
  }
  TWdFreqInput input;
  input.phraseHits = &bench->hits;
  input.phraseHitCount = bench->hits.Count();
  TWdFreqDisplayRec settings;
  settings.showchapters = state.range(1) != 0;
  int32_t rows = 0;
  for (auto _ : state) {
    TTableArray table;
    if (!ComputeWordFrequency(input, bench->text.get(), settings, false, nullptr, table)) {
      state.SkipWithError("table failed");
      return;
    }
    rows = table.Count();
    table.FreeAll();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["hits"] = bench->hits.Count();
  state.counters["rows"] = rows;
  state.SetComplexityN(bench->text->fTextList->fWordCount);
}
BENCHMARK(BM_WordFrequencyOfAWordInMostVerses)
    ->Args({4000, 0})
    ->Args({8000, 0})
    ->Args({16000, 0})
    ->Args({31000, 0})
    ->Args({31000, 1})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

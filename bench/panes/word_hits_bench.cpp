// The hit count of the expanded details: a word with 5,000 hits in a text of
// some 10,000 verses. Only the verses its word index names may be read (a
// quarter of them here), so the cost follows the word's verses, not the
// size of the text.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "panes/tagparse/tool_services.h"

#if __has_include("support/text_module_writer.h")
#include "support/text_module_writer.h"
#define QVN_HAS_MODULE_WRITER 1
#endif

namespace {

constexpr int32_t kChapters = 100;
constexpr int32_t kVersesPerChapter = 100;
constexpr int32_t kHitWordsPerVerse = 10;

#ifdef QVN_HAS_MODULE_WRITER
// Book 1 of 100 chapters of 100 verses, book 2 of one short chapter; every
// fourth verse of book 1 holds "logos" twice among eight filler words.
TTextModuleSpec LargeTextSpec(int32_t& hitVerses) {
  TTextModuleSpec spec;
  spec.moduleName = "HITS";
  spec.textWords = {"a", "b", "c", "d", "e", "f", "g", "h", "logos"};
  const int32_t logos = 9;
  spec.chapterVerses = {std::vector<int32_t>(kChapters, kVersesPerChapter), {10}};
  const int32_t verses = kChapters * kVersesPerChapter + 10;
  spec.codes.clear();
  spec.verseStarts.clear();
  spec.wordVerses.assign(spec.textWords.size(), {});
  hitVerses = 0;
  for (int32_t v = 1; v <= verses; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    const bool hit = v % 4 == 1 && v <= kChapters * kVersesPerChapter;
    for (int32_t w = 0; w < kHitWordsPerVerse; ++w)
      spec.codes.push_back(hit && (w == 2 || w == 7) ? logos : 1 + w % 8);
    if (hit) {
      spec.wordVerses[logos - 1].push_back(v);
      ++hitVerses;
    }
    spec.entries.push_back({"v", {1}, {}});
  }
  return spec;
}
#endif

void BM_HitsOfAWordWithFiveThousandHits(benchmark::State& state) {
#ifndef QVN_HAS_MODULE_WRITER
  state.SkipWithError("needs the tests' module writer");
#else
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvn_hits_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "HITS.qvt").string();
  int32_t hitVerses = 0;
  if (!WriteTextModule(LargeTextSpec(hitVerses)).WriteFile(path)) {
    state.SkipWithError("cannot write the module");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || text == nullptr) {
    state.SkipWithError("cannot open the module");
    return;
  }
  int32_t target = 0, count = 0, read = 0;
  for (auto _ : state) {
    if (!CountWordHits("logos", kHitsInflected, text.get(), target, count, &read)) {
      state.SkipWithError("the count failed");
      break;
    }
    benchmark::DoNotOptimize(count);
  }
  if (count != 2 * hitVerses || read != hitVerses) state.SkipWithError("read more verses than the index names");
  state.counters["hits"] = static_cast<double>(count);
  state.counters["verses read"] = static_cast<double>(read);
  state.counters["verses"] = static_cast<double>(text->fTextList ? text->fTextList->fVerseCount : 0);
  text.reset();
  std::filesystem::remove_all(folder);
#endif
}

BENCHMARK(BM_HitsOfAWordWithFiveThousandHits)->Unit(benchmark::kMillisecond);

}  // namespace

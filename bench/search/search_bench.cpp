// Searches of a generated Bible-sized text (about 31,000 verses and 790,000
// words, word frequencies spread as in real text): one word, a key number,
// a three-word phrase, and a word in most verses over growing texts, from
// the entry to the finished verse list and hit list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/search_context.h"
#include "search/search_run.h"
#include "search/word_stream_cache.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"
#include "support/text_module_writer.h"

#include "search_bench_support.h"

namespace {

// A generated Bible-sized text (see the writer); keys adds key numbers.
std::string WriteBenchText(const std::string& folder, int verseCount, bool keys) {
  return WriteBibleSizedText(folder, (keys ? "KEYS" : "KJVB") + std::to_string(verseCount), verseCount, keys);
}

struct TBenchText {
  std::unique_ptr<TVersion> text;
};

TVersion* BenchText(int verseCount, bool keys) {
  static std::map<std::pair<int, bool>, std::unique_ptr<TVersion>> texts;
  static TBenchOperatorNames names;
  static bool named = false;
  if (!named) {
    gInternalStrResource = &names;
    LoadOperatorNames();
    named = true;
  }
  auto& slot = texts[{verseCount, keys}];
  if (!slot) {
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    const std::string path = WriteBenchText(folder, verseCount, keys);
    bool err = false;
    slot = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    std::filesystem::remove(path);
  }
  return slot.get();
}

void RunSearch(benchmark::State& state, TVersion* text, const std::string& entry) {
  TBenchSearchDoc doc;
  TimeTextSearches(state, doc, text, entry);
}

void BM_WordSearch(benchmark::State& state) { RunSearch(state, BenchText(31000, false), "love"); }
BENCHMARK(BM_WordSearch)->Unit(benchmark::kMicrosecond);

void BM_KeyNumberSearch(benchmark::State& state) { RunSearch(state, BenchText(31000, true), "[KEY G26]"); }
BENCHMARK(BM_KeyNumberSearch)->Unit(benchmark::kMicrosecond);

void BM_PhraseSearch(benchmark::State& state) { RunSearch(state, BenchText(31000, false), "love of god"); }
BENCHMARK(BM_PhraseSearch)->Unit(benchmark::kMicrosecond);

// A word in most verses: the time grows with its hits, linearly.
void BM_WordInMostVerses(benchmark::State& state) {
  RunSearch(state, BenchText(static_cast<int>(state.range(0)), false), "the");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WordInMostVerses)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(31000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A partial phrase is scanned in every verse: the time grows with the text, linearly.
void BM_PartialPhrase(benchmark::State& state) {
  RunSearch(state, BenchText(static_cast<int>(state.range(0)), false), "love of god [PARTIAL 1]");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PartialPhrase)->Arg(8000)->Arg(31000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

// Reading a 31,000-verse tagged text for research, as a worker does: the
// books and versification alone, and the text words' list with a word index
// of 310,000 references. Both read their arrays as blocks, never value by
// value, and skip the parts not asked for.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/text_module_writer.h"
#include "windows/search/text_index_reader.h"

namespace {

constexpr int32_t kIndexVerses = 31000;
constexpr int32_t kChapterLength = 25;
constexpr int32_t kWords = 4000;
constexpr int32_t kIndexWordsPerVerse = 10;

const std::string& LongTextPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qvn-index-bench-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    const std::string file = std::string(folder != nullptr ? folder : "/tmp") + "/long.qvn2";
    TTextModuleSpec spec;
    spec.tagged = true;
    spec.tags = {"G1", "G2"};
    spec.bookNames = {"Genesis"};
    spec.bookAbbrevs = {"Gen"};
    spec.chapterVerses = {{}};
    for (int32_t left = kIndexVerses; left > 0; left -= kChapterLength)
      spec.chapterVerses[0].push_back(left < kChapterLength ? left : kChapterLength);
    spec.textWords.clear();
    for (int32_t w = 0; w < kWords; ++w) spec.textWords.push_back("w" + std::to_string(10000 + w));
    spec.verseStarts.clear();
    spec.codes.clear();
    spec.wordVerses.assign(kWords, {});
    for (int32_t v = 1; v <= kIndexVerses; ++v)
      for (int32_t r = 0; r < kIndexWordsPerVerse; ++r) {
        auto& verses = spec.wordVerses[static_cast<size_t>((v * 7 + r * 401) % kWords)];
        if (verses.empty() || verses.back() != v) verses.push_back(v);
      }
    WriteTextModule(spec).WriteFile(file);
    return file;
  }();
  return path;
}

void ReadIndex(benchmark::State& state, int32_t flags) {
  const std::string& path = LongTextPath();
  int64_t values = 0;
  for (auto _ : state) {
    TFile* file = OpenModuleTestFile(path);
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    if (!ReadTextIndexFromFile(file, flags, rec)) state.SkipWithError("the text did not read");
    values = rec.fCount;
    benchmark::DoNotOptimize(rec.fVersification);
    FreeTextIndexRec(rec);
    DisposeTFile(file);
  }
  state.counters["references"] = static_cast<double>(values);
}

void BM_ReadVersification(benchmark::State& state) { ReadIndex(state, kIndexVersification); }
BENCHMARK(BM_ReadVersification);

void BM_ReadWordIndex(benchmark::State& state) { ReadIndex(state, kIndexFirstWordIndex); }
BENCHMARK(BM_ReadWordIndex);

}  // namespace

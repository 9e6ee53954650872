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
#include "support/module_writer.h"
#include "support/text_module_writer.h"

namespace {

class TBenchDoc : public TSearchDocument {
 public:
  TBenchDoc() : fError(nullptr, 0, false) {}
  TError& GetError() override { return fError; }
  TWordStreamCache* GetWordCache() override { return &fCache; }
  TError fError;
  TWordStreamCache fCache;
};

// The operator names the entries use.
class TBenchNames : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    static const char* names[] = {"AND", "OR", "NOT", "XOR", "FOLLOWED BY", "PRECEDED BY", "WITHIN", "-",
                                  "SEARCH", "VERSES", "WORDS", "PHRASES", "PARTIAL", "TOOL", "RANGE",
                                  "FREQUENCY", "KEY", "TEXT", "DATA", "HIGHLIGHT", "POSITION", "TAG", "MORPH"};
    found = listId == kOperatorNamesList && index >= 1 && index <= 23;
    text = found ? names[index - 1] : "";
  }
};

std::string WordName(int n) {
  std::string w = "w";
  for (int k = 0; k < 4; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  return w;
}

// A text of verseCount verses in chapters of 25 (books of 40 chapters); the
// words follow a Zipf spread over 12,000 forms; "love" stands in about one
// verse in a hundred ("love of god" in a tenth of those), "the" in most.
std::string WriteBenchText(const std::string& folder, int verseCount, bool keys) {
  TTextModuleSpec spec;
  spec.moduleName = keys ? "KEYS" : "KJVB";
  spec.bookNames.clear();
  spec.bookAbbrevs.clear();
  spec.chapterVerses.clear();
  int left = verseCount;
  for (int book = 1; left > 0; ++book) {
    spec.bookNames.push_back("Book" + std::to_string(book));
    spec.bookAbbrevs.push_back("B" + std::to_string(book));
    std::vector<int32_t> chapters;
    for (int c = 0; c < 40 && left > 0; ++c) {
      chapters.push_back(std::min(left, 25));
      left -= std::min(left, 25);
    }
    spec.chapterVerses.push_back(chapters);
  }
  std::vector<std::string> vocabulary = {"god", "love", "of", "the"};
  for (int n = 0; n < 12000; ++n) vocabulary.push_back(WordName(n));
  std::sort(vocabulary.begin(), vocabulary.end());
  std::map<std::string, int32_t> number;
  for (size_t i = 0; i < vocabulary.size(); ++i) number[vocabulary[i]] = static_cast<int32_t>(i + 1);
  spec.textWords = vocabulary;
  spec.wordVerses.assign(vocabulary.size(), {});
  if (keys) {
    spec.tags = {"G0026", "G2316"};
    spec.keys = spec.tags;
    spec.greekKeyWords = {"agape"};
    spec.hebrewKeyWords = {"ahab"};
    spec.combinedKeyWords = {"agape"};
    spec.tagWordVerses.assign(2, {});
  }
  std::mt19937 random(7);
  std::vector<double> weights(12000);
  for (int n = 0; n < 12000; ++n) weights[static_cast<size_t>(n)] = 1.0 / (n + 1);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.entries.reserve(static_cast<size_t>(verseCount));
  for (int v = 1; v <= verseCount; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::vector<std::string> words;
    const int length = 20 + static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) words.push_back(WordName(zipf(random)));
    if (v % 5 != 0) words[random() % words.size()] = "the";
    if (v % 10 == 3) words[random() % words.size()] = "god";
    if (v % 100 == 7) {
      const size_t at = random() % (words.size() - 3);
      words[at] = "love";
      if (v % 1000 == 7) {
        words[at + 1] = "of";
        words[at + 2] = "god";
      }
    }
    if (v % 7 == 1) words[random() % words.size()] = "of";
    std::string text;
    std::vector<int16_t> ends;
    for (const std::string& w : words) {
      const int32_t code = number[w];
      spec.codes.push_back(code);
      auto& list = spec.wordVerses[static_cast<size_t>(code - 1)];
      if (list.empty() || list.back() != v) list.push_back(v);
      if (keys) {
        // G26 on a third of the "love" verses (about a hundred), G2316 on "god".
        const int32_t key = w == "love" && v % 300 == 7 ? 1 : w == "god" ? 2 : -2;
        spec.tagCodes.push_back(key);
        if (key > 0) {
          auto& kl = spec.tagWordVerses[static_cast<size_t>(key - 1)];
          if (kl.empty() || kl.back() != v) kl.push_back(v);
        }
      }
      if (!text.empty()) text += ' ';
      text += w;
      ends.push_back(static_cast<int16_t>(std::min<size_t>(text.size(), 32000)));
    }
    spec.entries.push_back({text.substr(0, 32000), ends, {}});
  }
  const std::string path = folder + spec.moduleName + std::to_string(verseCount) + ".qvt";
  WriteTextModule(spec).WriteFile(path);
  return path;
}

struct TBenchText {
  std::unique_ptr<TVersion> text;
};

TVersion* BenchText(int verseCount, bool keys) {
  static std::map<std::pair<int, bool>, std::unique_ptr<TVersion>> texts;
  static TBenchNames names;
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
  TBenchDoc doc;
  int64_t verses = 0;
  {
    // The first search starts reading the text's words into memory.
    TSearchRun run;
    TSearchResult result;
    RunTextSearch(&doc, text, entry, run, result);
    doc.fCache.WaitForReaders();
  }
  for (auto _ : state) {
    TSearchRun run;
    TSearchResult result;
    if (!RunTextSearch(&doc, text, entry, run, result)) {
      state.SkipWithError("search failed");
      return;
    }
    verses = result.fRefs->GetCount();
    benchmark::DoNotOptimize(result.fHitList.get());
  }
  state.counters["verses"] = static_cast<double>(verses);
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

}  // namespace


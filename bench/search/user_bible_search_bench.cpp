// Searches of a Bible-sized text that arrives the way a user's own Bible
// does: a plain-text source of about 31,000 verses and 790,000 words (word
// frequencies spread as in real text, no key numbers) goes through the
// user-Bible import into a temporary folder and is opened as a text module.
// Each search runs from the entry to the finished verse list, hit list and
// hit-word statistics.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "search/word_stream_cache.h"
#include "study/import/user_bible_entry.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"
#include "support/module_writer.h"

#include "search_bench_support.h"

namespace {

namespace fs = std::filesystem;

std::string Letters(int n, int count) {
  std::string w;
  for (int k = 0; k < count; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  return w;
}

// 31 books of 40 chapters of 25 verses; 20 to 31 words a verse drawn from a
// Zipf spread over 12,000 forms; "love" in one verse in a hundred, "love of
// god" in a tenth of those, "the" in most.
std::string MakeSource(TImportBase& base) {
  constexpr int kBooks = 31;
  for (int b = 0; b < kBooks; ++b) {
    base.abbreviations.push_back("BK" + Letters(b, 2));
    base.names.push_back("Book" + Letters(b, 2));
    base.chapterVerses.push_back(std::vector<int16_t>(40, 25));
  }
  std::mt19937 random(7);
  std::vector<double> weights(12000);
  for (size_t n = 0; n < weights.size(); ++n) weights[n] = 1.0 / static_cast<double>(n + 1);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  std::string source;
  source.reserve(6'000'000);
  int v = 0;
  for (int b = 0; b < kBooks; ++b) {
    for (int c = 1; c <= 40; ++c) {
      for (int verse = 1; verse <= 25; ++verse) {
        ++v;
        std::vector<std::string> words;
        const int length = 20 + static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) words.push_back("w" + Letters(zipf(random), 4));
        if (v % 5 != 0) words[random() % words.size()] = "the";
        if (v % 10 == 3) words[random() % words.size()] = "god";
        if (v % 100 == 7) {
          const size_t at = random() % (words.size() - 3);
          words[at] = "love";
          if (v % 1000 == 7) {
            words[at + 1] = "of";
            words[at + 2] = "God";
          }
        }
        if (v % 7 == 1) words[random() % words.size()] = "of";
        source += base.names[static_cast<size_t>(b)] + " " + std::to_string(c) + ":" + std::to_string(verse);
        for (const std::string& w : words) source += " " + w;
        source += ".\r\n";
      }
    }
  }
  return source;
}

// The imported text, made once for all the searches below.
TVersion* ImportedText() {
  static std::unique_ptr<TVersion> text;
  static bool tried = false;
  if (tried) return text.get();
  tried = true;
  static TBenchOperatorNames names;
  gInternalStrResource = &names;
  LoadOperatorNames();
  TImportBase base;
  base.builtIn = false;
  const fs::path folder = fs::temp_directory_path() / ("qvn_import_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder / "bibles");
  {
    std::ofstream(folder / "source.txt", std::ios::binary) << MakeSource(base);
  }
  // The program's own import: the source file in, the module file out.
  SaveImportRec("KJVU", "", "", false);
  gNewUserFileRequest.sourcePath = (folder / "source.txt").string();
  TUserBibleHooks hooks;
  hooks.askComments = [](std::string&, std::string&) { return EUserBibleAnswer::kOK; };
  const TUserBibleImportResult imported = ImportUserBibleFile(gNewUserFileRequest, (folder / "bibles").string(), base, hooks);
  if (!imported.ok) return nullptr;
  const std::string path = imported.modulePath;
  bool err = false;
  text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  if (err) text.reset();
  // The open module keeps its file; the folder goes now.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return text.get();
}

void RunImportedSearch(benchmark::State& state, const std::string& entry) {
  TVersion* text = ImportedText();
  if (text == nullptr) {
    state.SkipWithError("import failed");
    return;
  }
  TBenchSearchDoc doc;
  {
    // The first search starts reading the text's words into memory.
    TSearchRun run;
    TSearchResult result;
    RunTextSearch(&doc, text, entry, run, result);
    doc.fCache.WaitForReaders();
  }
  int64_t verses = 0;
  int64_t statWords = 0;
  for (auto _ : state) {
    TSearchRun run;
    TSearchResult result;
    if (!RunTextSearch(&doc, text, entry, run, result)) {
      const std::string why = "search failed (" + std::to_string(static_cast<int>(run.fFailure)) + "): error " + std::to_string(doc.fError.fIndex) + " " + doc.fError.fInsert;
      state.SkipWithError(why.c_str());
      return;
    }
    verses = result.fRefs->GetCount();
    statWords = result.fRoot && result.fRoot->fTerm ? static_cast<int64_t>(result.fRoot->fTerm->fStatWords.size()) : 0;
    benchmark::DoNotOptimize(result.fHitList.get());
  }
  state.counters["verses"] = static_cast<double>(verses);
  state.counters["statWords"] = static_cast<double>(statWords);
}

void BM_ImportedWordSearch(benchmark::State& state) { RunImportedSearch(state, "love"); }
BENCHMARK(BM_ImportedWordSearch)->Unit(benchmark::kMicrosecond);

void BM_ImportedPhraseSearch(benchmark::State& state) { RunImportedSearch(state, "love of God"); }
BENCHMARK(BM_ImportedPhraseSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

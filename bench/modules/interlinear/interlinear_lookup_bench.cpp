// Interlinear look-ups over a generated module of 23,000 verse articles whose
// Hebrew and Greek fields each hold 4,096 words; the most common word stands
// at 200,000 positions. Answering every word of a 40-word verse must cost
// time linear in the looked-up words' positions, with no file read per word
// once a field's positions were read.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../module_bytes.h"
#include "modules/interlinear/interlinear_lookup.h"
#include "modules/tools/helps_version.h"
#include "platform/files/file.h"

namespace {

constexpr int32_t kLookupArticles = 23000;
constexpr int32_t kPerArticle = 1000;
constexpr int32_t kFieldWords = 4096;
constexpr int32_t kCommonPositions = 200000;
constexpr int32_t kRarePositions = 10;
constexpr int32_t kVerseArticle = 12345;
constexpr int32_t kVerseParagraphs = 10;
constexpr int32_t kParagraphWords = 4;

// Six letters of "abgd": ascending in the Hebrew and the Greek orders alike.
std::string FieldWord(int32_t n) {
  std::string word(6, 'a');
  for (int i = 5; i >= 0; --i, n /= 4) word[static_cast<size_t>(i)] = "abgd"[n % 4];
  return word;
}

void WriteWordField(TBenchModuleBytes& b, const std::string& name, int32_t kind, bool withWords) {
  b.Counted(name, 32);
  b.Int32(kind);
  const int32_t count = withWords ? kFieldWords : 0;
  b.Int32(count);
  std::string chars;
  for (int32_t w = 0; w < count; ++w) {
    b.Int32(static_cast<int32_t>(chars.size()) + 1);
    chars += FieldWord(w);
  }
  if (count > 0) {
    b.Int32(static_cast<int32_t>(chars.size()));
    b.data += chars;
  }
  if (kind == 2 || kind == 3) {  // the index map: sorted order is stored order
    b.Int32(count);
    for (int32_t w = 1; w <= count; ++w) b.Int16(w);
  }
  std::vector<int32_t> starts, positions;
  for (int32_t w = 0; w < count; ++w) {
    starts.push_back(static_cast<int32_t>(positions.size()) + 1);
    const int32_t total = w == 0 ? kCommonPositions : kRarePositions;
    for (int32_t k = 0; k < total; ++k) {
      const bool inVerse = k < kParagraphWords * 2;
      const int32_t article = inVerse ? kVerseArticle : (w * 31 + k * 7) % kLookupArticles + 1;
      const int32_t offset = inVerse ? (w % kVerseParagraphs) * kParagraphWords + k % kParagraphWords + 1
                                     : k % 40 + 1;
      positions.push_back(article * kPerArticle + offset);
    }
  }
  b.Ints(starts);
  b.Ints(positions);
}

std::string MakeModule(const std::string& folder) {
  TBenchModuleBytes b;
  b.Counted("Bench Interlinear", 256);
  b.Counted("QHGI", 32);
  for (int v : {1, 1, 100, 0, 1, 0}) b.Int16(v);  // corpus, lang, version, flags, class, display
  b.Int32(0);                                     // no about text
  b.Int32(kPerArticle);
  for (int v = 1; v <= 6; ++v) b.Int32(v);
  b.Int16(0);
  b.Int16(0);
  b.Int32(0);  // no extra list
  b.Int16(0);  // no title list
  b.Int16(0);  // no versification
  b.Int32(6);
  b.Counted("Verses", 32);
  b.Int32(-1);
  b.Int32(0);
  b.Ints({});
  b.Ints({});
  WriteWordField(b, "Greek", 2, true);
  WriteWordField(b, "Hebrew", 3, true);
  WriteWordField(b, "Shared", 1, false);
  WriteWordField(b, "Greek Other", 2, false);
  WriteWordField(b, "Hebrew Other", 3, false);
  std::vector<int32_t> titles, articleStarts, totals, charEnds, styleStarts;
  std::string text;
  for (int32_t a = 1; a <= kLookupArticles; ++a) {
    titles.push_back(1);
    articleStarts.push_back(a);
    totals.push_back(a * 2);
    text += "aaaaaa\taaaaaa\r";
    charEnds.push_back(static_cast<int32_t>(text.size()));
  }
  b.Ints(titles);
  b.Ints(articleStarts);
  b.Ints(totals);
  b.Int32(kLookupArticles * 2);
  for (int32_t a = 0; a < kLookupArticles; ++a) {
    b.Int16(5);
    b.Int16(12);
  }
  b.Ints(charEnds);
  b.Int32(static_cast<int32_t>(text.size()));
  b.data += text;
  for (int32_t a = 0; a <= kLookupArticles; ++a) styleStarts.push_back(0);
  b.Ints(styleStarts);
  b.Int32(0);
  b.Ints(std::vector<int32_t>(static_cast<size_t>(kLookupArticles) + 1, 0));
  b.Int32(0);
  const std::string path = folder + "/QHGI.ainter";
  std::ofstream(path, std::ios::binary) << b.data;
  return path;
}

std::unique_ptr<THelpsVersion> OpenModule() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn_interlinear_bench_XXXXXX").string();
    return MakeModule(mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp");
  }();
  const std::filesystem::path p(path);
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(p.parent_path().string());
  file->fName = UStrFromNativePath(p.filename().string());
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) return nullptr;
  return THelpsVersion::Create(file, err, false, 0);
}

// The verse's paragraphs as the build would leave them: a Hebrew and a
// Greek column of two words each.
void SetUpVerse(TInterlinearLookup& lookup) {
  lookup.moduleParagraph = kVerseArticle;
  lookup.paragraphs.clear();
  for (int32_t i = 0; i < kVerseParagraphs; ++i) {
    TInterlinearParagraphInfoRec p;
    p.text = "aaaaaa aaaaab\tbbbbbb bbbbba\r";
    p.firstTab = 13;
    p.firstWord = i * kParagraphWords;
    p.wordCount = kParagraphWords;
    p.wordEnds = {6, 13, 20, 27};
    p.styles = {{0, 2, 0}, {13, 1, 0}};
    lookup.paragraphs.push_back(p);
  }
  lookup.verseWords.clear();
  for (int32_t w = 0; w < kVerseParagraphs * kParagraphWords; ++w)
    lookup.verseWords.push_back(FieldWord(w % 3 == 0 ? 0 : w));
}

void BM_CounterpartsOfAVerse(benchmark::State& state) {
  std::unique_ptr<THelpsVersion> module = OpenModule();
  if (module == nullptr) {
    state.SkipWithError("open failed");
    return;
  }
  TInterlinearLookup lookup;
  OpenInterlinearLookupOn(lookup, 3, module.get());
  SetUpVerse(lookup);
  int32_t found = 0;
  for (auto _ : state) {
    for (auto& p : lookup.paragraphs) p.used = false;
    for (int32_t w = 1; w <= static_cast<int32_t>(lookup.verseWords.size()); ++w) {
      TInterlinearAnswer answer;
      bool flag = true;
      GetInterlinearCounterpart(w, lookup, false, answer, flag);
      found += answer.kind == kHebrewCounterpart ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
  if (found == 0) state.SkipWithError("no counterparts found");
}
BENCHMARK(BM_CounterpartsOfAVerse)->Unit(benchmark::kMillisecond);

}  // namespace

// A generated 31,000-verse text module: open its front, book names and verse
// table, split every verse, and look up 10,000 words in its word list.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../module_bytes.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"

namespace {

constexpr int kBooks = 66;
constexpr int kChaptersPerBook = 20;
constexpr int kVersesPerChapter = 23;  // 66 x 20 x 23 = 30,360 verses
constexpr int kWords = 12000;

std::string WordAt(int n) {
  std::string w;
  for (int k = 0; k < 3; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  std::reverse(w.begin(), w.end());
  return "w" + w;
}

std::string MakeTextModule(const std::string& folder) {
  TBenchModuleBytes b;
  b.Counted("Bench Text", 256);
  b.Counted("BENCH", 32);
  for (int v : {1, 1, 100, 0, 0, 0}) b.Int16(v);
  b.Int32(0);  // info text length
  b.Int32(kBooks);
  for (int n = 1; n <= kBooks; ++n) b.Counted("Book " + std::to_string(n), 32);
  for (int n = 1; n <= kBooks; ++n) b.Counted("B" + std::to_string(n), 8);
  b.Int32(kBooks);
  int verse = -32767;
  std::vector<int32_t> chapterEnds;
  for (int book = 1; book <= kBooks; ++book) b.Int16(book * kChaptersPerBook);
  for (int book = 1; book <= kBooks; ++book) {
    for (int c = 0; c < kChaptersPerBook; ++c) {
      verse += kVersesPerChapter;
      chapterEnds.push_back(verse);
    }
  }
  for (int book = 1; book <= kBooks; ++book) b.Int16(chapterEnds[book * kChaptersPerBook - 1]);
  b.Int32(static_cast<int32_t>(chapterEnds.size()));
  for (int32_t e : chapterEnds) b.Int16(e);
  for (size_t c = 0; c < chapterEnds.size(); ++c) b.Int16(0);
  b.Int32(0);  // exceptions
  // The word list.
  b.Int32(kWords);
  int32_t offset = 1;
  std::string chars;
  for (int n = 0; n < kWords; ++n) {
    b.Int32(offset);
    const std::string w = WordAt(n);
    offset += static_cast<int32_t>(w.size());
    chars += w;
  }
  b.Int32(static_cast<int32_t>(chars.size()));
  b.data += chars;
  const std::string path = folder + "/BENCH.qvt";
  std::ofstream(path, std::ios::binary) << b.data;
  return path;
}

class TBenchVersion : public TProtoVersion {
 public:
  TBenchVersion(TFile* file, bool& err) : TProtoVersion(file) { Open(err, false, 1); }
  void LoadContents(bool& err) override {
    ReadBookList(err);
    ReadBookAbbrevs(fBookAbbrevs.get(), err);
    CreateVsTable(true, err);
    if (!err) fWords = std::make_unique<TWordList>(fFromFile, 1, this, false, false, false, false, err);
    TProtoVersion::LoadContents(err);
  }
  std::unique_ptr<TWordList> fWords;
};

TFile* OpenPath(const std::string& path) {
  const std::filesystem::path p(path);
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(p.parent_path().string());
  file->fName = UStrFromNativePath(p.filename().string());
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) DisposeTFile(file);
  return file;
}

const std::string& ModulePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn_module_bench_XXXXXX").string();
    return MakeTextModule(mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp");
  }();
  return path;
}

void BM_OpenModule(benchmark::State& state) {
  for (auto _ : state) {
    bool err = false;
    TBenchVersion module(OpenPath(ModulePath()), err);
    if (err) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(module.fVsTable.get());
  }
}
BENCHMARK(BM_OpenModule)->Unit(benchmark::kMillisecond);

void BM_SplitEveryVerse(benchmark::State& state) {
  bool err = false;
  TBenchVersion module(OpenPath(ModulePath()), err);
  const int32_t count = module.fVsTable ? module.fVsTable->GetVerseCount() : 0;
  for (auto _ : state) {
    int32_t book = 0, chapter = 0, verse = 0;
    std::string title;
    for (int32_t v = 1; v <= count; ++v)
      module.fVsTable->SplitVerse(static_cast<int16_t>(v - 32767), book, chapter, verse, title, true);
    benchmark::DoNotOptimize(verse);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SplitEveryVerse)->Unit(benchmark::kMillisecond);

void BM_LookUpWords(benchmark::State& state) {
  bool err = false;
  TBenchVersion module(OpenPath(ModulePath()), err);
  for (auto _ : state) {
    int32_t index = 0, found = 0;
    for (int n = 0; n < 10000; ++n) found += module.fWords->FindWord(WordAt(n * 7 % kWords), index) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LookUpWords)->Unit(benchmark::kMillisecond);

}  // namespace

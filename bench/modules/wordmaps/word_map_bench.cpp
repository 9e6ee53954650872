// A whole-Bible word map of six texts (31,000 verses, ~25 values per verse):
// loading it, and reading verse pairs the way the panes do while scrolling.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../module_bytes.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/wordmaps/word_map.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

constexpr int kTexts = 6;
constexpr int kVerses = 31000;
constexpr int kValuesPerVerse = 50;  // both halves

std::string MakeMapFile() {
  TBenchModuleBytes b;
  b.Counted("Bench", 256);
  b.Int32(4);
  b.Int32(100);
  b.Int32(kTexts);
  b.Int32(0);
  b.Int32(0);
  for (int i = 0; i < 3; ++i) b.Counted("Bench map", 256);
  b.Int16(1);
  b.data.append(2 + 400, '\0');
  const int64_t headers = static_cast<int64_t>(b.data.size()) + kTexts * (3520 + 6 * kVerses);
  for (int t = 0; t < kTexts; ++t) {
    b.Counted("T" + std::to_string(t), 32);
    b.Int32(kVerses);
    b.Int32(static_cast<int32_t>(headers + static_cast<int64_t>(t) * kVerses * kValuesPerVerse * 2));
    b.data.append(200 + 3200 + 80, '\0');
    for (int v = 1; v <= kVerses; ++v) b.Int16(v);
    for (int v = 1; v <= kVerses; ++v) b.Int32(v * kValuesPerVerse);
  }
  for (int t = 0; t < kTexts; ++t) {
    for (int v = 0; v < kVerses; ++v) {
      for (int w = 0; w < kValuesPerVerse; ++w) b.Int16((w * 7 + t) % 40);
    }
  }
  std::string path = (std::filesystem::temp_directory_path() / ("qvn-wmap-" + std::to_string(getpid()))).string();
  std::ofstream(path, std::ios::binary) << b.data;
  return path;
}

struct TFixture {
  TFixture() : path(MakeMapFile()) {
    for (int t = 0; t < kTexts; ++t) installed.Add("T" + std::to_string(t));
    SetModuleNameList(1, &installed);
    int16_t err = 0;
    GetFileFromFullPathMacOK(path, err, file);
  }
  ~TFixture() {
    SetModuleNameList(1, nullptr);
    DisposeTFile(file);
    std::filesystem::remove(path);
  }
  std::string path;
  TSortedStringArray installed;
  TFile* file = nullptr;
};

void BM_LoadWordMap(benchmark::State& state) {
  TFixture f;
  for (auto _ : state) {
    bool error = false;
    TWordMap map(f.file, error);
    if (error) state.SkipWithError("map refused");
    benchmark::DoNotOptimize(map.CountTexts());
  }
}
BENCHMARK(BM_LoadWordMap)->Unit(benchmark::kMillisecond);

void BM_VersePairs(benchmark::State& state) {
  TFixture f;
  bool error = false;
  TWordMap map(f.file, error);
  std::vector<int32_t> a, b;
  int32_t verse = 1;
  for (auto _ : state) {
    map.GetVersePair(3, 1, b, a, nullptr, verse);
    benchmark::DoNotOptimize(a.data());
    verse = verse % kVerses + 1;
  }
}
BENCHMARK(BM_VersePairs);

}  // namespace

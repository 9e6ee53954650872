// Whole highlight files: a large file written and read back, and the merge of
// two synced copies that differ in every tenth verse and paragraph.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "foundation/debug_log.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_merge.h"
#include "platform/files/file.h"
#include "settings/records/highlight_settings_file.h"

namespace {

constexpr int32_t kVerses = 20000;
constexpr int32_t kParagraphs = 20000;

std::string Folder() {
  static const std::string folder = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "qvn_hilite_bench").string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    gHighlightFilesFolder = UStrFromNativePath(path);
    return path;
  }();
  return folder;
}

// Three records per verse and paragraph; every tenth unit stamped `late`.
void Fill(TColorHilite& hl, double early, double late) {
  auto corpus = std::make_unique<THiliteVerseInfoRec>();
  corpus->fHiliteInfo.corpus = 2;
  corpus->fTheTexts.Add("KJV");
  auto tool = std::make_unique<THiliteToolInfoRec>();
  tool->fHiliteInfo.toolName = "BDAG";
  for (int32_t n = 1; n <= kVerses; ++n) {
    corpus->fAbsRefList.InsertAt(n, TRefListInfoRec(static_cast<int16_t>(1 + n / 30000), static_cast<int16_t>(n % 30000 + 1)));
    corpus->fVersePtrs.Add(3 * n - 2);
    corpus->fVerseTimeStamps.Add(n % 10 == 0 ? late : early);
    for (int32_t k = 0; k < 3; ++k) corpus->fVerseHiliteInfo.InsertHilite(1, k * 5, k * 5 + 4, 1, 3 * n - 2 + k);
  }
  for (int32_t n = 1; n <= kParagraphs; ++n) {
    tool->fParagraphs.Add(n);
    tool->fToolPtrs.Add(3 * n - 2);
    tool->fTimeStamps.Add(n % 10 == 0 ? late : early);
    for (int32_t k = 0; k < 3; ++k) tool->fToolHiliteInfo.InsertHilite(n, k * 5, k * 5 + 4, 1, 0, 0, 3 * n - 2 + k);
  }
  corpus->SyncCounts();
  tool->SyncCounts();
  hl.fCorpusInfo.push_back(std::move(corpus));
  hl.fToolInfo.push_back(std::move(tool));
}

void BM_WriteAndReadLargeFile(benchmark::State& state) {
  Folder();
  {
    TColorHilite hl(u"Large.hlt");
    Fill(hl, 1.0, 2.0);
    bool error = false;
    hl.WriteFile(error);
  }
  for (auto _ : state) {
    TColorHilite hl(u"Large.hlt");
    bool error = false;
    hl.WriteFile(error);
    benchmark::DoNotOptimize(error);
  }
}
BENCHMARK(BM_WriteAndReadLargeFile)->Unit(benchmark::kMillisecond);

void BM_MergeSyncedCopies(benchmark::State& state) {
  Folder();
  const double sync = GetAbsoluteTime() + 1000;
  for (auto _ : state) {
    state.PauseTiming();
    auto local = std::make_unique<TColorHilite>(u"Local.hlt");
    auto other = std::make_unique<TColorHilite>(u"Other.hlt");
    Fill(*local, sync - 10, sync - 5);
    Fill(*other, sync - 10, sync + 5);
    state.ResumeTiming();
    MergeHiliteObjects(*local, *other, sync);
    benchmark::DoNotOptimize(local->GetNumCorpora());
  }
}
BENCHMARK(BM_MergeSyncedCopies)->Unit(benchmark::kMillisecond);

}  // namespace

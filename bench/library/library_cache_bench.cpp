// Loading the library cache at start-up: 3,000 records with 66 book keys
// each (a full library of texts), about 100 MB, read as one block and
// checked record by record; and the look-up of every record's run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "library/library_cache.h"

namespace {

constexpr int kRecords = 3000;
constexpr int kKeys = 66;

std::unique_ptr<TStrArray> Numbered(const std::string& prefix, int count) {
  auto list = std::make_unique<TStrArray>();
  for (int i = 1; i <= count; ++i) list->Add(prefix + std::to_string(i));
  return list;
}

// A temporary folder holding a saved cache of kRecords records.
class TSavedCache {
 public:
  TSavedCache() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fFolder = pattern;
    fPath = fFolder + "/Library.cache";
    TLibraryCache cache(fPath, {}, {});
    for (int i = 0; i < kRecords; ++i) {
      auto* rec = new TLibraryCacheRec();
      rec->fLibrarySection = 2 + i % 5;
      rec->fName = "Module " + std::to_string(100000 + i);
      rec->fStoredTitle = rec->fModuleTitle = "The title of " + rec->fName;
      rec->SetLists(nullptr, Numbered("Key ", kKeys), Numbered("Book ", kKeys));
      int32_t index = 0;
      cache.Find(rec->fLibrarySection, rec->fName, index);
      cache.Insert(index, rec);
    }
  }
  ~TSavedCache() {
    std::error_code ec;
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder, ec);
  }
  const std::string& Path() const { return fPath; }

 private:
  std::string fFolder;
  std::string fPath;
};

TSavedCache& Saved() {
  static TSavedCache saved;
  return saved;
}

void BM_LoadCache(benchmark::State& state) {
  const std::string& path = Saved().Path();
  for (auto _ : state) {
    TLibraryCache cache(path, {}, {});
    if (cache.Count() != kRecords) state.SkipWithError("the saved cache did not load whole");
    benchmark::DoNotOptimize(cache.GetRec(kRecords));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadCache)->Unit(benchmark::kMillisecond);

void BM_FindEveryRange(benchmark::State& state) {
  TLibraryCache cache(Saved().Path(), {}, {});
  for (auto _ : state) {
    int32_t found = 0;
    for (int i = 0; i < kRecords; ++i) {
      int32_t count = 0, index = 0;
      found += cache.FindRange(2 + i % 5, "Module " + std::to_string(100000 + i), count, index, true) ? count : 0;
    }
    if (found != kRecords) state.SkipWithError("a record was not found");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FindEveryRange)->Unit(benchmark::kMicrosecond);

}  // namespace

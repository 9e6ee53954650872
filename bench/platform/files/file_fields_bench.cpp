// Field-by-field reading as the module readers do it, and listing a library
// folder tree.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/string_arrays.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/folder_listing.h"

namespace {

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qvn_file_bench_XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_ReadNextInt32(benchmark::State& state) {
  const std::string folder = MakeTempFolder();
  const int count = static_cast<int>(state.range(0));
  {
    std::ofstream out(folder + "/data.bin", std::ios::binary);
    for (int i = 0; i < count; ++i) out.write(reinterpret_cast<const char*>(&i), 4);
  }
  TFile* file = nullptr;
  int16_t err = 0;
  GetFileFromFullPathOK(UStrFromNativePath(folder + "/data.bin"), err, file);
  bool error = false;
  OpenTFileReadOnly(file, error);
  for (auto _ : state) {
    SetTFilePos(file, 0, error, 0);
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += ReadNextTFileInt32(file, error);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
  DisposeTFile(file);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadNextInt32)->Arg(4096);

void BM_ListLibraryTree(benchmark::State& state) {
  const std::string folder = MakeTempFolder();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const std::string sub = folder + "/Group" + std::to_string(i % 20);
    std::filesystem::create_directories(sub + "/Mod" + std::to_string(i) + ".atext");
    std::ofstream(sub + "/Notes" + std::to_string(i) + ".txt") << "x";
  }
  TFile* root = nullptr;
  int16_t err = 0;
  GetFileFromFullPathOK(UStrFromNativePath(folder + "/"), err, root);
  for (auto _ : state) {
    TUStrArray names;
    GetFileNamesInFolder(root, kWalkModules, u"", 0, names, false);
    benchmark::DoNotOptimize(names.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * count);
  DisposeTFile(root);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListLibraryTree)->Arg(1000);

}  // namespace

// Archiving a user tool: the checked copy into the archive folder and the
// conversion (the note goes in right after the header and every byte behind
// it moves back once). Both must grow linearly with the file (compare 12.5,
// 25 and 50 MB).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "panes/tools/user_tool_archive.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace fs = std::filesystem;

namespace {

// A user-tool front (name field, header of class 4, format record) and
// filler up to the size.
void WriteGeneratedTool(const fs::path& path, int64_t size) {
  std::string front(256, '\0');
  front[0] = 9;
  front.replace(1, 9, "Generated");
  std::string header(44, '\0');
  header[0] = 9;
  header.replace(1, 9, "Generated");
  header[32 + 5] = 139;   // minimum version
  header[32 + 7] = 0x46;  // flags
  header[32 + 9] = 4;     // class
  front += header;
  front += std::string(28, '\1');
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(front.data(), 1, front.size(), f);
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31);
  for (int64_t left = size - static_cast<int64_t>(front.size()); left > 0;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
    std::fwrite(block.data(), 1, n, f);
    left -= static_cast<int64_t>(n);
  }
  std::fclose(f);
}

void BM_ConvertUserToolForArchive(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "qvn-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path folder(pattern);
  const fs::path tool = folder / "Generated.amytool";
  WriteGeneratedTool(tool, state.range(0));
  for (auto _ : state) {
    std::string newName, converted;
    if (!ConvertToArchivedTool(tool.string(), newName, converted)) state.SkipWithError("conversion failed");
    state.PauseTiming();
    std::error_code ec;
    fs::remove(converted, ec);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_ConvertUserToolForArchive)
    ->Arg(int64_t{25} << 19)
    ->Arg(int64_t{25} << 20)
    ->Arg(int64_t{50} << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_CheckedArchiveCopy(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "qvn-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  TMapStrResource names;
  names.fTexts[{kArchiveFolderNamesList, kArchiveFolderItem}] = "User Tools Archive";
  TProtoStrResource* saved = gInternalStrResource;
  gInternalStrResource = &names;
  const fs::path folder(pattern);
  fs::create_directories(folder / "User Tools");
  const fs::path tool = folder / "User Tools" / "Generated.amytool";
  WriteGeneratedTool(tool, state.range(0));
  for (auto _ : state) {
    if (!MoveToolToArchive(tool.string(), true)) state.SkipWithError("archive copy failed");
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(folder / "User Tools Archive", ec);
    state.ResumeTiming();
  }
  gInternalStrResource = saved;
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_CheckedArchiveCopy)
    ->Arg(int64_t{25} << 19)
    ->Arg(int64_t{25} << 20)
    ->Arg(int64_t{50} << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/text_convert.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/pane_display_rec.h"

namespace fs = std::filesystem;

namespace {

constexpr char16_t kTextDisplayKey[] = u"text.display";

class TTextDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key != kTextDisplayKey) return nullptr;
    return std::make_unique<TVerseDisplayRec>();
  }
};

std::u16string ModuleName(int32_t i) { return u"Module" + AnsiToUStr(std::to_string(i)); }

// A display file with n modules, each differing from the default in two fields.
std::unique_ptr<TTextDisplayFile> MakeFile(const std::string& path, int32_t modules) {
  fs::remove(path);
  bool error = false;
  auto file = std::make_unique<TTextDisplayFile>(path, error);
  for (int32_t i = 0; i < modules; ++i) {
    TVerseDisplayRec rec;
    rec.size = static_cast<int16_t>(8 + i % 10);
    rec.hideredletter = i % 2 == 0;
    file->SetDisplayDict(kTextDisplayKey, ModuleName(i), false, rec);
  }
  file->Save();
  return file;
}

// Opening every module's display record: a lookup in the file's dictionary
// (and one look at the file's stamp), never a parse of the file.
void BM_OpenModuleDisplayRecords(benchmark::State& state) {
  const int32_t modules = static_cast<int32_t>(state.range(0));
  const std::string path = (fs::temp_directory_path() / "qvn-bench-display.apref").string();
  auto file = MakeFile(path, modules);
  for (auto _ : state) {
    for (int32_t i = 0; i < modules; ++i) {
      std::unique_ptr<TDisplayRec> rec = file->GetDisplayRecord(kTextDisplayKey, ModuleName(i));
      benchmark::DoNotOptimize(rec.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * modules);
  file.reset();
  fs::remove(path);
}
BENCHMARK(BM_OpenModuleDisplayRecords)->Arg(200)->Arg(800);

// Reading the same file from disk each time, for comparison.
void BM_ReadDisplayFileFromDisk(benchmark::State& state) {
  const int32_t modules = static_cast<int32_t>(state.range(0));
  const std::string path = (fs::temp_directory_path() / "qvn-bench-display-read.apref").string();
  MakeFile(path, modules);
  for (auto _ : state) {
    bool error = false;
    TTextDisplayFile file(path, error);
    benchmark::DoNotOptimize(file.HasKey(kTextDisplayKey));
  }
  fs::remove(path);
}
BENCHMARK(BM_ReadDisplayFileFromDisk)->Arg(200);

}  // namespace

// Opening a whole Bible made by the user-Bible import, as the first open of a
// fresh process: a generated plain text of 31,102 verses (about 790,000
// words) goes through the import into a temporary folder once; each iteration
// then starts this program again, which opens the module, builds the first
// screen's verses and reports its times and its peak memory. The warm open in
// this process is measured beside it.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/text/user_bible_layout.h"
#include "modules/text/version.h"
#include "study/import/user_bible_entry.h"
#include "support/module_writer.h"
#include "support/plain_bible_writer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWholeBibleVerses = 31102;
constexpr int kFirstScreenUnits = 40;
constexpr const char* kModuleVariable = "QVN_FRESH_OPEN_MODULE";
constexpr const char* kResultVariable = "QVN_FRESH_OPEN_RESULT";

double SecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The process's own peak (its rusage would carry the starting program's over
// the exec).
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// What the first screen of a new text window reads: the panes' units and the
// word places of the verses it shows.
size_t ReadFirstScreen(TVersion& text) {
  std::unique_ptr<nlohmann::json> units(CreateUserBibleJsonRep(text, 1, kFirstScreenUnits));
  size_t seen = units ? units->size() : 0;
  for (int32_t v = 1; v <= kFirstScreenUnits; ++v) seen += text.fUserBible->VerseWordStarts(v).size();
  return seen;
}

// The module, imported once per run of the benchmark program.
struct TImportedBible {
  fs::path folder;
  std::string modulePath;
  TImportedBible() {
    folder = fs::temp_directory_path() / ("qvn_fresh_open_" + std::to_string(::getpid()));
    fs::create_directories(folder / "bibles");
    TImportBase base;
    // A byte-order mark makes it a Unicode text, as a user's own Bible mostly is.
    const std::string source = "\xEF\xBB\xBF" + MakePlainBibleText(kWholeBibleVerses, base);
    std::ofstream(folder / "source.txt", std::ios::binary) << source;
    SaveImportRec("WHOLE", "", "", false);
    gNewUserFileRequest.sourcePath = (folder / "source.txt").string();
    TUserBibleHooks hooks;
    hooks.askComments = [](std::string& title, std::string& about) {
      title = "Whole Bible";
      about = "generated";
      return EUserBibleAnswer::kOK;
    };
    const TUserBibleImportResult result =
        ImportUserBibleFile(gNewUserFileRequest, (folder / "bibles").string(), base, hooks);
    if (result.ok) modulePath = result.modulePath;
  }
  ~TImportedBible() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

const TImportedBible& Imported() {
  static const TImportedBible imported;
  return imported;
}

// The started copy of this program: one open, its times written to the
// result file, and out without running anything else.
void FreshOpenChild(benchmark::State& state) {
  for (auto _ : state) {
  }
  const char* path = std::getenv(kModuleVariable);
  const char* resultPath = std::getenv(kResultVariable);
  const long before = PeakResidentKilobytes();
  const auto start = std::chrono::steady_clock::now();
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  const double open = SecondsSince(start);
  const auto screenStart = std::chrono::steady_clock::now();
  const size_t seen = err || !text || !text->fUserBible ? 0 : ReadFirstScreen(*text);
  const double screen = SecondsSince(screenStart);
  if (FILE* out = std::fopen(resultPath, "w")) {
    std::fprintf(out, "%d %.9f %.9f %ld %ld %zu\n", err ? 0 : 1, open, screen, before, PeakResidentKilobytes(), seen);
    std::fclose(out);
  }
  std::_Exit(0);
}

const bool gChildRegistered = [] {
  if (std::getenv(kModuleVariable) != nullptr && std::getenv(kResultVariable) != nullptr)
    benchmark::RegisterBenchmark("FreshOpenChild", FreshOpenChild)->Iterations(1);
  return true;
}();

void BM_OpenWholeBibleInFreshProcess(benchmark::State& state) {
  const TImportedBible& imported = Imported();
  if (imported.modulePath.empty()) {
    state.SkipWithError("import failed");
    return;
  }
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string resultPath = (imported.folder / "result.txt").string();
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back(std::string(kModuleVariable) + "=" + imported.modulePath);
  env.push_back(std::string(kResultVariable) + "=" + resultPath);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--benchmark_filter=^FreshOpenChild/";
  char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
  double screenTotal = 0, peakTotal = 0, addedTotal = 0;
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove(resultPath, ignored);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
      state.SkipWithError("could not start the program");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    int ok = 0;
    double open = 0, screen = 0;
    long before = 0, peak = 0;
    size_t seen = 0;
    FILE* in = std::fopen(resultPath.c_str(), "r");
    const int got = in ? std::fscanf(in, "%d %lf %lf %ld %ld %zu", &ok, &open, &screen, &before, &peak, &seen) : 0;
    if (in) std::fclose(in);
    if (got != 6 || ok != 1 || seen == 0) {
      state.SkipWithError("the started program could not open the module");
      return;
    }
    state.SetIterationTime(open);
    screenTotal += screen;
    peakTotal += static_cast<double>(peak);
    addedTotal += static_cast<double>(peak - before);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_screen_ms"] = screenTotal / n * 1000;
  state.counters["peak_MB"] = peakTotal / n / 1024;
  state.counters["open_added_MB"] = addedTotal / n / 1024;
}
BENCHMARK(BM_OpenWholeBibleInFreshProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_OpenWholeBibleWarm(benchmark::State& state) {
  const TImportedBible& imported = Imported();
  if (imported.modulePath.empty()) {
    state.SkipWithError("import failed");
    return;
  }
  for (auto _ : state) {
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(imported.modulePath), err, false, 1);
    if (err || !text) {
      state.SkipWithError("open failed");
      return;
    }
    benchmark::DoNotOptimize(ReadFirstScreen(*text));
  }
}
BENCHMARK(BM_OpenWholeBibleWarm)->Unit(benchmark::kMillisecond);

}  // namespace

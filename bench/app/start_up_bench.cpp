// Program start to the first shown window: the application object's whole
// start-up (settings files, main step, default start-up) on the offscreen
// toolkit with an empty home folder each time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "app/my_prog.h"
#include "app/startup/startup_steps.h"
#include "foundation/program_entry.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "framework/strings_file.h"
#include "framework/target/registry_values.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "foundation/data_folders.h"

#include <filesystem>
#include <string>

namespace {

QApplication& Toolkit() {
  static int argc = 1;
  static char name[] = "app_bench";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

// A fresh empty home folder for one start.
class TFreshHome {
 public:
  TFreshHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fPath = pattern + "/";
    SetPathOverride(fPath);
  }
  ~TFreshHome() {
    SetPathOverride("");
    std::error_code ec;
    if (!fPath.empty()) std::filesystem::remove_all(fPath, ec);
  }

 private:
  std::string fPath;
};

bool FrontWindowShown() {
  TApplication* app = TheApplication();
  TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  return front != nullptr && front->IsVisible();
}

void BM_StartToFirstShownWindow(benchmark::State& state) {
  Toolkit();
  for (auto _ : state) {
    state.PauseTiming();
    auto home = std::make_unique<TFreshHome>();
    SetStringsResourcesFolder(GetResourcesFolderPath());
    InstallApplicationQtHooks();
    AppUnitsStartUp();
    state.ResumeTiming();

    StartApplication(&CreateMyProg);
    const bool shown = FrontWindowShown();

    state.PauseTiming();
    if (!shown) state.SkipWithError("no window shown");
    FreeApplication();
    UnregisterPrivateFontLoader();
    AppUnitsShutDown();
    gApplicationToolkit = TApplicationToolkit();
    FreeAllSettingsCaches();
    ClearCrashCheck();
    home.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The application core started as the program starts it (the toolkit
// offscreen), its turns driven by hand, and its quit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "app/startup/startup_steps.h"
#include "documents/workspace/workspace.h"
#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "framework/strings_file.h"
#include "framework/target/registry_values.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> gReopened;
std::vector<std::string> gSaved;
int gQuitQuestions = 0;
bool gAllowQuit = true;
std::vector<std::pair<int32_t, int32_t>> gMenuCommands;
std::vector<std::string> gRequests;

bool ReopenOK(const std::string& path) {
  gReopened.push_back(path);
  return true;
}
bool ReopenFails(const std::string& path) {
  gReopened.push_back(path);
  return false;
}
bool ReopenThrows(const std::string& path) {
  gReopened.push_back(path);
  throw std::runtime_error("damaged window record");
}
bool SaveSession(const std::string& path) {
  gSaved.push_back(path);
  return true;
}
bool AskAboutUnsavedWork() {
  ++gQuitQuestions;
  return gAllowQuit;
}

class TSequenceProg : public TMyProg {
 public:
  void DoMenuCommand(int32_t menuNumber, int32_t position) override {
    gMenuCommands.emplace_back(menuNumber, position);
  }
};
TEntryApplication* CreateSequenceProg() { return new TSequenceProg(); }

class StartUpSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TurnOnOptionalDebugInfo();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    InstallApplicationQtHooks();
    AppUnitsStartUp();
    gAppLayerHooks = TAppLayerHooks();
    gReopened.clear();
    gSaved.clear();
    gMenuCommands.clear();
    gRequests.clear();
    gQuitQuestions = 0;
    gAllowQuit = true;
  }
  void TearDown() override {
    if (gApplication != nullptr) FreeApplication();
    UnregisterPrivateFontLoader();
    AppUnitsShutDown();
    gApplicationToolkit = TApplicationToolkit();
    gAppLayerHooks = TAppLayerHooks();
    FreeAllSettingsCaches();
    SetStringsResourcesFolder("");
    ClearCrashCheck();
    ClearLastSessionOpening();
  }

  TSequenceProg* Start() {
    StartApplication(&CreateSequenceProg);
    return dynamic_cast<TSequenceProg*>(gApplication);
  }
  static std::string Log() {
    std::ifstream in(GetDebugLogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  static TWorkspace* ShownWorkspace(TMyProg* prog) {
    TWindow* front = prog->fWindows.GetFrontWindow();
    return front != nullptr && front->IsVisible() ? AsWorkspace(front) : nullptr;
  }
  static void WriteFile(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "session";
  }

  TTempPathOverride fOverride;
};

TEST_F(StartUpSequenceTest, EveryStepRunsInOrderAndTheDefaultStartUpOnce) {
  TSequenceProg* prog = Start();
  ASSERT_NE(prog, nullptr);
  for (int turn = 0; turn < 3; ++turn) prog->DoIdle();

  const std::string log = Log();
  const std::vector<std::string> order = {
      "p910 INITIALIZATION",
      "TMyProg.Init BEGIN",
      "TTargetApplication.Init BEGIN",
      "TMyProg.OpenSettingFilesOK BEGIN",
      "quorvaAppSupportFolder is: ",
      "TMyProg.OpenSettingFilesOK END: hasError=FALSE",
      "TMyProg.ContinueInitialization BEGIN",
      "TMyProg.FinishSettingFilesInit BEGIN",
      "TMyProg.BeginProgram BEGIN",
      "TMyProg.BeginProgram UpdateDefaultLanguageNames",
      "TMyProg.BeginProgram InitVersionInfo",
      "TMyProg.CheckFileInstall BEGIN",
      "TMyProg.BeginProgram ProcessGlossFiles",
      "TMyProg.BeginProgram UpdateAllTagPtrs",
      "TMyProg.BeginProgram InitBibliography",
      "BeginProgram numTextModules:",
      "TMyProg.BeginProgram InitFloatingWindows",
      "TMyProg.BeginProgram END",
      "TMyProg.FinishSettingFilesInit END: hasError=FALSE",
      "TMyProg.ContinueInitialization END",
      "TMyProg.Init END",
      "TMyProg.FinishApplicationInit BEGIN",
      "TProtoProg.DoDefaultStartup BEGIN",
      "TProtoProg.DoDefaultStartup END",
      "TMyProg.FinishApplicationInit END"};
  size_t at = 0;
  for (const std::string& step : order) {
    SCOPED_TRACE(step);
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << log;
    at = found;
  }
  // The step marks itself finished, so the turns do not run it again.
  EXPECT_EQ(Count(log, "TMyProg.FinishApplicationInit BEGIN"), 1) << log;
  EXPECT_EQ(Count(log, "TProtoProg.DoDefaultStartup BEGIN"), 1) << log;
  EXPECT_EQ(Count(log, "TMyProg.BeginProgram BEGIN"), 1) << log;
  EXPECT_TRUE(prog->BeginProgramFinished());
  EXPECT_EQ(prog->fTurnCount, 3u);

  // A fresh home: the favourite workspace opens, empty, under its name.
  TWorkspace* workspace = ShownWorkspace(prog);
  ASSERT_NE(workspace, nullptr);
  std::u16string title;
  TQuorvaWindow::GetTitle(workspace, false, title);
  EXPECT_EQ(title, u"English Study");
  EXPECT_EQ(GetCrashCheck(), 1);
  EXPECT_FALSE(gAppFinished);
}

TEST_F(StartUpSequenceTest, TheTemporarySessionComesFirstAndItsFileGoesOrIsKeptAside) {
  struct Case {
    const char* name;
    bool (*reopen)(const std::string&);
    bool keptAside;
  };
  const Case cases[] = {{"opens", &ReopenOK, false}, {"fails", &ReopenFails, true}, {"throws", &ReopenThrows, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gReopened.clear();
    gAppLayerHooks.reopenSession = c.reopen;
    const std::string temporary = TemporarySessionPath();
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(StartupSessionPath()).parent_path());
    WriteFile(temporary);
    TSequenceProg* prog = Start();
    ASSERT_FALSE(gReopened.empty());
    EXPECT_EQ(gReopened.front(), temporary);
    EXPECT_FALSE(fs::exists(temporary));
    const fs::path aside = fs::path(temporary).parent_path() / "Temporary session (failed).quorva";
    EXPECT_EQ(fs::exists(aside), c.keptAside);
    EXPECT_TRUE(IsLastSessionOpenClear());
    // Nothing opened: the start-up mode ran after it and a window is shown.
    if (c.keptAside) EXPECT_NE(ShownWorkspace(prog), nullptr);
    FreeApplication();
    std::error_code ec;
    fs::remove(aside, ec);
  }
  EXPECT_NE(Log().find("Exception while opening \"Temporary session.quorva\": damaged window record"),
            std::string::npos);
}

TEST_F(StartUpSequenceTest, AStartUpSessionThatCrashedTheLastStartIsKeptAsideUnopened) {
  gAppLayerHooks.reopenSession = &ReopenOK;
  const std::string startup = StartupSessionPath();
  WriteFile(startup);
  SetLastSessionOpening();
  TSequenceProg* prog = Start();
  EXPECT_TRUE(gReopened.empty());
  EXPECT_FALSE(fs::exists(startup));
  EXPECT_TRUE(fs::exists(fs::path(startup).parent_path() / "Startup session (failed).quorva"));
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_NE(ShownWorkspace(prog), nullptr);
}

// A session that reports an error while it opens did not crash the start:
// the next start tries it again instead of throwing it away.
TEST_F(StartUpSequenceTest, AStartUpSessionThatFailedToOpenIsKeptForTheNextStart) {
  gAppLayerHooks.reopenSession = &ReopenFails;
  const std::string startup = StartupSessionPath();
  WriteFile(startup);
  TSequenceProg* prog = Start();
  ASSERT_EQ(gReopened.size(), 1u);
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_TRUE(fs::exists(startup));
  EXPECT_NE(ShownWorkspace(prog), nullptr);
  FreeApplication();

  gAppLayerHooks.reopenSession = &ReopenOK;
  Start();
  ASSERT_EQ(gReopened.size(), 2u);
  EXPECT_EQ(gReopened[1], startup);
  EXPECT_FALSE(fs::exists(fs::path(startup).parent_path() / "Startup session (failed).quorva"));
  EXPECT_EQ(Log().find("likely crash"), std::string::npos);
}

TEST_F(StartUpSequenceTest, StartUpModesOutsideTheRangeOpenTheStartUpSession) {
  for (int mode : {0, 3, 6}) {
    SCOPED_TRACE(mode);
    gReopened.clear();
    gAppLayerHooks.reopenSession = &ReopenOK;
    const std::string startup = StartupSessionPath();
    WriteFile(startup);
    // A stored value outside 1..5 is written as it is by an older version.
    SetSettingObject(slMiscellaneous, "defaultstartupmode", TJsonValue(mode));
    Start();
    ASSERT_EQ(gReopened.size(), 1u);
    EXPECT_EQ(gReopened[0], startup);
    FreeApplication();
  }
}

TEST_F(StartUpSequenceTest, QuittingCanBeCancelledUntilTheQuestionsAreAnswered) {
  gAppLayerHooks.askAboutUnsavedWork = &AskAboutUnsavedWork;
  gAppLayerHooks.saveSession = &SaveSession;
  TSequenceProg* prog = Start();
  TWindow* main = ShownWorkspace(prog);
  ASSERT_NE(main, nullptr);
  prog->fMainWindow = main;

  // The quit request of the turn asks the same questions as the Quit command.
  gAllowQuit = false;
  prog->fQuitRequest = true;
  prog->DoIdle();
  EXPECT_EQ(gQuitQuestions, 1);
  EXPECT_FALSE(prog->IsTerminating());
  EXPECT_EQ(prog->fMainWindow, main);  // still the main window after a cancel
  EXPECT_EQ(GetCrashCheck(), 1);
  EXPECT_TRUE(gSaved.empty());

  gAllowQuit = true;
  prog->BeginTerminate(nullptr);
  EXPECT_EQ(gQuitQuestions, 2);
  EXPECT_EQ(prog->fMainWindow, nullptr);
  EXPECT_TRUE(prog->IsTerminating());
  EXPECT_TRUE(gAppFinished);
  EXPECT_TRUE(gStopMessageLoop);
  EXPECT_EQ(GetCrashCheck(), 0);
  EXPECT_EQ(gSaved, std::vector<std::string>{StartupSessionPath()});
  EXPECT_EQ(prog->fWindows.GetCount(), 0);
  gStopMessageLoop = false;
}

TEST_F(StartUpSequenceTest, NoStartUpSessionIsWrittenOutsideModeThree) {
  gAppLayerHooks.saveSession = &SaveSession;
  SetIntSetting(kSettingDefaultStartupMode, 5);
  TSequenceProg* prog = Start();
  prog->BeginTerminate(nullptr);
  EXPECT_TRUE(gSaved.empty());
  gStopMessageLoop = false;
}

TEST_F(StartUpSequenceTest, ATurnCarriesOutOneRequestInTableOrder) {
  TSequenceProg* prog = Start();
  // Start-up put the core's own handlers in; these record in their place.
  gAppLayerHooks.showInstantDetails = [] { gRequests.push_back("details"); };
  gAppLayerHooks.toggleHilitePalette = [](bool show) { gRequests.push_back(show ? "palette on" : "palette off"); };
  gAppLayerHooks.toggleLibraryWindow = [](bool) { gRequests.push_back("library"); };
  prog->fRequestLibraryWindow[0] = true;
  prog->fRequestHilitePalette[0] = true;
  prog->fRequestHilitePalette[1] = true;
  prog->fRequestInstantDetails = true;
  for (int turn = 0; turn < 4; ++turn) prog->DoIdle();
  EXPECT_EQ(gRequests, (std::vector<std::string>{"details", "palette on", "library"}));
  EXPECT_FALSE(prog->fRequestLibraryWindow[0]);
}

TEST_F(StartUpSequenceTest, CommandEventsTheTurnRunsAndTheOnesThatWait) {
  TSequenceProg* prog = Start();
  struct Case {
    int16_t code;
    int16_t first;
    bool runs;
  };
  const Case cases[] = {{190, 3, true}, {190, 4, false}, {-37, 0, true}, {-36, 2, false}, {5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    gMenuCommands.clear();
    prog->PostCommandEvent(c.code, c.first);
    prog->DoIdle();
    EXPECT_EQ(prog->fCommandGroup == 0, c.runs);
    prog->PostCommandEvent(0);
  }
  // Codes no table names go to the menus like menu numbers.
  gMenuCommands.clear();
  prog->PostCommandEvent(-36, 2);
  QuorvaEvent event;
  prog->DoCommandEvent(event);
  EXPECT_EQ(gMenuCommands, (std::vector<std::pair<int32_t, int32_t>>{{-36, 2}}));
  EXPECT_EQ(prog->fCommandGroup, 0);
}

TEST_F(StartUpSequenceTest, ABeginProgramRequestAfterStartUpIsOnlyCleared) {
  TSequenceProg* prog = Start();
  prog->fBeginProgramRequest = true;
  prog->DoIdle();
  EXPECT_FALSE(prog->fBeginProgramRequest);
  EXPECT_EQ(Count(Log(), "TMyProg.BeginProgram BEGIN"), 1);
}

}  // namespace

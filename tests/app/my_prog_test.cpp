#include "app/my_prog.h"
#include "app/core/app_core.h"
#include "app/startup/safe_mode_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "platform/menus/menus.h"
#include "support/temp_path_override.h"

namespace {

class MyProgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fMenusBefore = MenuRegistry()->Count();
  }
  void TearDown() override {
    // The started program's menus outlive it; later tests look menus up by number.
    for (int guard = 0; guard < 1000 && MenuRegistry()->Count() > fMenusBefore; ++guard) {
      TMenu* menu = MenuRegistry()->GetMenu(MenuRegistry()->Count());
      FreeMenu(menu);
    }
    SetStringsResourcesFolder("");
    FreeAllSettingsCaches();
    gCommandLineArgument.clear();
    gLaunchModifierState = 0;
    gStopMessageLoop = false;
    SetHandOverMessageHook(nullptr);
    while (KeptHandOverCount() > 0) ReadHandOverFile();
  }
  TTempPathOverride fOverride;
  int32_t fMenusBefore = 0;
};

std::u16string gOpenedDocument;

class TOpeningProg : public TMyProg {
 public:
  void OpenDocumentFile(const std::u16string& file) override { gOpenedDocument = file; }
};

TEST_F(MyProgTest, TheCommandLineDocumentOpensOnceTheMainStepIsDone) {
  const std::string document = fOverride.Path() + "Study.quorva";
  std::ofstream(document) << "session";
  gCommandLineArgument = document;
  gStartUpAbort = false;
  gOpenedDocument.clear();
  StartApplication([]() -> TEntryApplication* { return new TOpeningProg(); });
  auto* prog = dynamic_cast<TMyProg*>(gApplication);
  ASSERT_NE(prog, nullptr);
  EXPECT_TRUE(prog->BeginProgramFinished());
  EXPECT_FALSE(prog->fSafeModeRequested);
  // Handed to the main window's receiver, which opened it when the program began.
  EXPECT_EQ(KeptHandOverCount(), 0u);
  EXPECT_EQ(gOpenedDocument, AnsiToUStr(document));
  FreeApplication();
}

TEST_F(MyProgTest, AltAtLaunchRequestsSafeMode) {
  gLaunchModifierState = kModifierAlt | kModifierShift;
  // The request is what counts here: no dialog is opened.
  static int opened = 0;
  opened = 0;
  const TSafeModeDialogMaker saved = gSafeModeDialogMaker;
  gSafeModeDialogMaker = []() -> TObj* {
    ++opened;
    return nullptr;
  };
  StartApplication(&CreateMyProg);
  EXPECT_TRUE(dynamic_cast<TMyProg*>(gApplication)->fSafeModeRequested);
  EXPECT_EQ(opened, 1);
  FreeApplication();
  gSafeModeDialogMaker = saved;
}

TEST_F(MyProgTest, QuitSavesPendingSettingsAndEndsTheLoop) {
  StartApplication(&CreateMyProg);
  SetIntSetting(kSettingUserRefStyle, 9, /*noSave=*/true);
  const std::string file = SettingsFilePath(slLocal);
  EXPECT_EQ(ReadWholeFile(file).find("\"userrefstyle\":9"), std::string::npos);
  gApplication->BeginTerminate();
  EXPECT_TRUE(gStopMessageLoop);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(ReadWholeFile(file).find("\"userrefstyle\":9"), std::string::npos);
  FreeApplication();
}

}  // namespace

namespace {

TDocument* gArchivedWindow = nullptr;
int gArchiveRuns = 0;

TEST_F(MyProgTest, AnArchiveRequestRunsOnceAtTheNextTurn) {
  StartApplication(&CreateMyProg);
  auto* prog = dynamic_cast<TMyProg*>(gApplication);
  ASSERT_NE(prog, nullptr);
  const auto saved = gAppLayerHooks.archiveUserTool;
  gArchiveRuns = 0;
  gAppLayerHooks.archiveUserTool = [](TDocument* window) {
    gArchivedWindow = window;
    ++gArchiveRuns;
  };
  TDocument* window = reinterpret_cast<TDocument*>(prog);  // only compared, never used
  prog->fRequestArchiveWindow = window;
  // Nothing else is pending: the request is this turn's.
  prog->fRequestInstantDetails = false;
  prog->fRequestKeyCharPalette[0] = prog->fRequestHilitePalette[0] = prog->fRequestLibraryWindow[0] = false;
  prog->fRequestObject = nullptr;
  QuorvaEvent event;
  prog->DoPendingRequests(event);
  EXPECT_EQ(gArchiveRuns, 1);
  prog->DoPendingRequests(event);
  EXPECT_EQ(gArchiveRuns, 1);
  EXPECT_EQ(gArchivedWindow, window);
  EXPECT_EQ(prog->fRequestArchiveWindow, nullptr);
  gAppLayerHooks.archiveUserTool = saved;
  gApplication->BeginTerminate();
  FreeApplication();
}

}  // namespace

#include "app/my_prog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "support/temp_path_override.h"

namespace {

class MyProgTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeAllSettingsCaches();
    gCommandLineArgument.clear();
    gLaunchModifierState = 0;
    gStopMessageLoop = false;
    SetHandOverMessageHook(nullptr);
    while (KeptHandOverCount() > 0) ReadHandOverFile();
  }
  TTempPathOverride fOverride;
};

TEST_F(MyProgTest, StartUpKeepsCommandLineArgumentForTheMainWindow) {
  gCommandLineArgument = "/home/u/Study.quorva";
  gStartUpAbort = false;
  StartApplication(&CreateMyProg);
  auto* prog = dynamic_cast<TMyProg*>(gApplication);
  ASSERT_NE(prog, nullptr);
  EXPECT_TRUE(prog->BeginProgramFinished());
  EXPECT_FALSE(prog->fSafeModeRequested);
  EXPECT_FALSE(gCommandLineDocOpened);  // no window could open it yet
  EXPECT_EQ(KeptHandOverCount(), 1u);

  static std::string opened;
  opened.clear();
  SetHandOverMessageHook([] { opened = ReadHandOverFile(); });
  EXPECT_EQ(opened, "/home/u/Study.quorva");
  FreeApplication();
}

TEST_F(MyProgTest, AltAtLaunchRequestsSafeMode) {
  gLaunchModifierState = kModifierAlt | kModifierShift;
  StartApplication(&CreateMyProg);
  EXPECT_TRUE(dynamic_cast<TMyProg*>(gApplication)->fSafeModeRequested);
  FreeApplication();
}

TEST_F(MyProgTest, QuitSavesPendingSettingsAndEndsTheLoop) {
  StartApplication(&CreateMyProg);
  SetIntSetting(kSettingUserRefStyle, 9, /*noSave=*/true);
  const std::string file = SettingsFilePath(slLocal);
  EXPECT_FALSE(std::filesystem::exists(file));
  gApplication->BeginTerminate();
  EXPECT_TRUE(gStopMessageLoop);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(ReadWholeFile(file).find("\"userrefstyle\":9"), std::string::npos);
  FreeApplication();
}

}  // namespace

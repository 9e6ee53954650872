#include "app/startup/safe_mode_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/app_core.h"
#include "app/startup/startup_steps.h"
#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "framework/target/interface_language.h"
#include "framework/target/registry_values.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class SafeModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    LoadStringTables();
  }
  void TearDown() override {
    gSafeModeOptions = TSafeModeOptions();
    ClearCrashCheck();
    ClearLastSessionOpening();
    FreeAllSettingsCaches();
    SetStringsResourcesFolder("");
  }
  TTempPathOverride fOverride;
};

TEST_F(SafeModeTest, SessionOnlyChoicesAreRecordedAndTheNotesLibraryComesBack) {
  const fs::path prefs = GetUserPreferencesFolderPath();
  const fs::path library = prefs / "User Notes Library.apref";
  std::ofstream(library) << "{\"mine\":1}";
  ApplySafeModeChoices({5, 6, 14, 15});
  EXPECT_TRUE(gSafeModeOptions.emptyHighlightsFolder);
  EXPECT_TRUE(gSafeModeOptions.withoutNotesLibrary);
  EXPECT_TRUE(gSafeModeOptions.regularSyncOff);
  EXPECT_TRUE(gSafeModeOptions.updateCheckOff);
  EXPECT_FALSE(fs::exists(library));

  // The session makes its own empty library file; shut-down puts the user's back.
  std::ofstream(library) << "{}";
  PutBackSetAsideFiles();
  std::ifstream in(library);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "{\"mine\":1}");
  PutBackSetAsideFiles();  // nothing set aside any more: nothing changes
  EXPECT_TRUE(fs::exists(library));
}

TEST_F(SafeModeTest, ResettingTheCrashStateForgetsTheStartUpSession) {
  SetCrashCheck();
  SetLastSessionOpening();
  std::ofstream(StartupSessionPath()) << "windows";
  ApplySafeModeChoices({4});
  EXPECT_EQ(GetCrashCheck(), 0);
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_FALSE(fs::exists(StartupSessionPath()));
}

TEST_F(SafeModeTest, DisplaySettingsMoveIntoTheBackupFolderWithoutOverwriting) {
  const fs::path prefs = GetUserPreferencesFolderPath();
  const fs::path backups = prefs / "Settings Backups";
  fs::create_directories(backups);
  std::ofstream(backups / "Text Settings.apref.qvn1") << "older";
  std::ofstream(prefs / "Text Settings.apref") << "text";
  std::ofstream(prefs / "Text Library.apref") << "library";
  ApplySafeModeChoices({10});
  EXPECT_FALSE(fs::exists(prefs / "Text Settings.apref"));
  EXPECT_FALSE(fs::exists(prefs / "Text Library.apref"));
  EXPECT_TRUE(fs::exists(backups / "Text Library.apref.qvn1"));
  int copies = 0;
  for (const auto& e : fs::directory_iterator(backups)) copies += e.path().filename().string().rfind("Text Settings", 0) == 0;
  EXPECT_EQ(copies, 2);  // the older backup is still there
}

}  // namespace

#include "app/core/app_core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/module_caches.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"

void ApplySyncDefaultsOnce();

namespace {

namespace fs = std::filesystem;

class CoreFilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gAppLayerHooks = TAppLayerHooks();
    FreeAllSettingsCaches();
  }
  TTempPathOverride fOverride;
};

TEST_F(CoreFilesTest, AFailedSessionIsKeptAsideReplacingAnOlderCopy) {
  const std::string path = StartupSessionPath();
  const fs::path aside = fs::path(path).parent_path() / "Startup session (failed).quorva";
  for (const char* content : {"first", "second"}) {
    std::ofstream(path) << content;
    EXPECT_TRUE(MoveSessionFileAside(path));
    EXPECT_FALSE(fs::exists(path));
    std::ifstream in(aside);
    std::string text;
    in >> text;
    EXPECT_EQ(text, content);
  }
  EXPECT_TRUE(MoveSessionFileAside(path));  // nothing there: nothing to do
}

std::string gReopenedPath;
bool gReopenAnswer = true;

TEST_F(CoreFilesTest, TheTemporarySessionReopensFromTheOneFolderAndItsFileGoes) {
  gAppLayerHooks.reopenSession = [](const std::string& p) {
    gReopenedPath = p;
    return gReopenAnswer;
  };
  std::string none;
  gReopenedPath.clear();
  ReopenTemporarySession(none);  // no file: nothing opened, nothing deleted
  EXPECT_TRUE(gReopenedPath.empty());

  const std::string temporary = TemporarySessionPath();
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    gReopenAnswer = answer;
    std::ofstream(temporary) << "windows";
    std::string path;
    ReopenTemporarySession(path);
    EXPECT_EQ(gReopenedPath, temporary);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(fs::exists(fs::path(temporary).parent_path() / "Temporary session (failed).quorva"), !answer);
  }
}

TEST_F(CoreFilesTest, ModuleCachesAreReleasedOnlyForASetMask) {
  static uint16_t released = 0xFFFF;
  gAppLayerHooks.releaseModuleCaches = [](uint16_t mask) { released = mask; };
  ReleaseModuleCaches(0);
  EXPECT_EQ(released, 0xFFFF);
  ReleaseModuleCaches(kOpenModulesResetMask);
  EXPECT_EQ(released, 2 + 8 + 16 + 32 + 256);
}

TEST_F(CoreFilesTest, SyncDefaultsAreAppliedOnceAndLaterChoicesStay) {
  SetIntSetting(kSettingSyncRegularity, 2);
  SetBoolSetting(kSettingSyncCurrentSession, true);
  ApplySyncDefaultsOnce();
  EXPECT_EQ(GetIntSetting(kSettingSyncRegularity), 1);
  EXPECT_FALSE(GetBoolSetting(kSettingSyncCurrentSession));
  EXPECT_TRUE(GetBoolSetting(kSettingResolveSyncConflictsAutomatically));

  // The user turns regular sync back on; the next start keeps it.
  SetIntSetting(kSettingSyncRegularity, 2);
  SetBoolSetting(kSettingSyncCurrentSession, true);
  FreeAllSettingsCaches();
  ApplySyncDefaultsOnce();
  EXPECT_EQ(GetIntSetting(kSettingSyncRegularity), 2);
  EXPECT_TRUE(GetBoolSetting(kSettingSyncCurrentSession));
}

}  // namespace

#include "app/my_prog.h"

namespace {

TEST_F(CoreFilesTest, AnUpgradeRunsOnlyTheGroupsAboveTheLastVersion) {
  const SettingRec* wordProcessor = FindSettingRec("usewordprocessorref");
  const SettingRec* searchMode = FindSettingRec("librarysearchmode");
  ASSERT_NE(wordProcessor, nullptr);
  ASSERT_NE(searchMode, nullptr);
  struct Case {
    int64_t stored;
    int64_t want;
  };
  const Case cases[] = {{104, 4}, {102, 2}, {7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetSettingObject(kSettingSmoothScrolling.fLocation, kSettingSmoothScrolling.fKey, TJsonValue(c.stored), true);
    SetBoolSetting(*wordProcessor, true, true);
    SetIntSetting(*searchMode, 2, true);
    TMyProg prog;
    prog.UpgradeSettings(11004);
    EXPECT_EQ(GetIntSetting(kSettingSmoothScrolling), c.want);
    EXPECT_TRUE(GetBoolSetting(*wordProcessor));  // the 11000 group did not run
    EXPECT_EQ(GetIntSetting(*searchMode), 1);     // the 12000 group did
  }
  // The same version again: nothing changes.
  SetIntSetting(*searchMode, 2, true);
  TMyProg prog;
  prog.UpgradeSettings(0);
  EXPECT_EQ(GetIntSetting(*searchMode), 2);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup/startup_steps.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class LegacySettingsMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fData = fs::path(fOverride.Path()) / "data";
    fPrefs = fs::path(fOverride.Path()) / "prefs";
    fs::create_directories(fData);
    fs::create_directories(fPrefs);
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Move(std::error_code& err) {
    return MoveLegacySettingsFile(fData.string(), fPrefs.string(), "Old Map Prefs", "Map Settings", nullptr, err);
  }
  TTempPathOverride fOverride;
  fs::path fData, fPrefs;
};

TEST_F(LegacySettingsMoveTest, TheLegacyFileTakesTheNewNameAndTheNewFileIsKeptAsOld) {
  std::error_code err;
  // Nothing of an older version: nothing happens.
  Write(fPrefs / "Map Settings", "current");
  EXPECT_FALSE(Move(err));
  EXPECT_FALSE(err);
  EXPECT_EQ(Read(fPrefs / "Map Settings"), "current");
  EXPECT_FALSE(fs::exists(fPrefs / "Map Settings.old"));

  // Both there: the legacy file moves in, the new one becomes ".old",
  // replacing an older ".old".
  Write(fPrefs / "Map Settings.old", "older");
  Write(fData / "Old Map Prefs", "legacy");
  EXPECT_TRUE(Move(err));
  EXPECT_FALSE(err);
  EXPECT_EQ(Read(fPrefs / "Map Settings"), "legacy");
  EXPECT_EQ(Read(fPrefs / "Map Settings.old"), "current");
  EXPECT_FALSE(fs::exists(fData / "Old Map Prefs"));

  // Only the legacy file: it moves, and no ".old" is made.
  fs::remove(fPrefs / "Map Settings");
  fs::remove(fPrefs / "Map Settings.old");
  Write(fData / "Old Map Prefs", "legacy 2");
  EXPECT_TRUE(Move(err));
  EXPECT_EQ(Read(fPrefs / "Map Settings"), "legacy 2");
  EXPECT_FALSE(fs::exists(fPrefs / "Map Settings.old"));
}

TEST_F(LegacySettingsMoveTest, AFailedMoveLeavesTheUsersFileInPlace) {
  Write(fPrefs / "Map Settings", "current");
  Write(fData / "Old Map Prefs", "legacy");
  // The preferences folder cannot take the file: a folder stands in the way
  // of the ".old" name, so the new file cannot be set aside.
  fs::create_directories(fPrefs / "Map Settings.old" / "inside");
  std::error_code err;
  EXPECT_FALSE(Move(err));
  EXPECT_TRUE(err);
  EXPECT_EQ(Read(fPrefs / "Map Settings"), "current");
  EXPECT_EQ(Read(fData / "Old Map Prefs"), "legacy");
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup/startup_steps.h"
#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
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

namespace {

TDictionary* Entry(int32_t graphClass) {
  TDictionary* d = nullptr;
  NewDictionary(d);
  SetDictionaryLongInt(d, u"graphics.theclass", graphClass);
  return d;
}

int32_t ClassOf(TNewSettingsFile& file, const std::u16string& module) {
  bool error = false;
  TDictionaryPtr kind = file.GetObj(u"text.graphicsdisplay", 0, error);
  TDictionary* sub = nullptr;
  int32_t value = 0;
  if (kind && GetDictionarySubDictionaryOK(kind.get(), module, sub)) GetDictionaryLongIntOK(sub, u"graphics.theclass", value);
  return value;
}

TEST(SettingsUpgradeTest, GraphClassesAreRenumberedOnceForOlderVersions) {
  TTempPathOverride override;
  bool error = false;
  TNewSettingsFile file(override.Path() + "/Text Settings.apref", error);
  ASSERT_FALSE(error);
  TDictionary* kind = nullptr;
  NewDictionary(kind);
  SetDictionarySubDictionary(kind, u"display.default", Entry(1));
  SetDictionarySubDictionary(kind, u"KJV", Entry(2));
  SetDictionarySubDictionary(kind, u"NA28", Entry(4));
  file.SetObj(u"text.graphicsdisplay", 0, false, TDictionaryPtr(kind));

  // A version that already knows the new numbers changes nothing.
  EXPECT_FALSE(UpgradeDisplaySettings(13100, &file, nullptr));
  EXPECT_EQ(ClassOf(file, u"KJV"), 2);

  EXPECT_TRUE(UpgradeDisplaySettings(13000, &file, nullptr));
  EXPECT_EQ(ClassOf(file, u"display.default"), 2);
  EXPECT_EQ(ClassOf(file, u"KJV"), 6);
  EXPECT_EQ(ClassOf(file, u"NA28"), 4);
  // Without the kind in the file there is nothing to upgrade.
  TNewSettingsFile empty(override.Path() + "/Tool Settings.apref", error);
  EXPECT_FALSE(UpgradeDisplaySettings(9000, nullptr, &empty));
}

}  // namespace

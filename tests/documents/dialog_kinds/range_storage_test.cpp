// Saving the named search ranges: the whole list is replaced, definitions
// keep every character, and a failed write is reported.

#include "documents/dialog_kinds/range_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"
#include "support/temp_path_override.h"

TEST(RangeStorage, ShorterListLeavesNoStaleRangesAndKeepsEveryCharacter) {
  TTempFolder temp;
  const std::string path = temp.Path() + "ranges.json";
  // The general settings the range number goes to are written in the temp folder.
  SetSettingsPathResolver([&temp](ESettingsLocation loc) { return temp.Path() + SettingsFileName(loc); });
  SetIntSetting(kSettingRangeNum, 4, true);
  {
    bool error = false;
    TNewSettingsFile file(path, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(SaveRangesOK(file, {{u"Law", u"Gen-Deut"}, {u"Gospels", u"Matt-John"}, {u"Acts", u"Acts"}}));
    ASSERT_TRUE(SaveRangesOK(file, {{u"Ἀρχή", u"Gen 1:1–11:32; Σ"}}));
  }
  // The chosen range number pointed past the new end.
  EXPECT_EQ(GetIntSetting(kSettingRangeNum), 2);
  SetIntSetting(kSettingRangeNum, 1, true);
  FreeAllSettingsCaches();
  SetSettingsPathResolver(nullptr);

  bool error = false;
  TNewSettingsFile reread(path, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(reread.GetLongInt(u"com.brackwyn.settings.numDataTypes", 0, error), 1);
  TDictionaryList ranges = reread.GetObjArray(kRangesInfoDictKey, error);
  ASSERT_EQ(ranges.size(), 1u);
  TDictionaryPtr first = reread.GetObj(kRangesInfoDictKey, 1, error);
  ASSERT_TRUE(first);
  std::u16string name, definition;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(first.get(), kRangeDefinitionKey, definition));
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(first.get(), kRangeNameKey, name));
  EXPECT_EQ(definition, u"Gen 1:1–11:32; Σ");
  EXPECT_EQ(name, u"Ἀρχή");
}

TEST(RangeStorage, FailedWriteAnswersFalse) {
  TTempFolder temp;
  const std::string folder = temp.Path() + "gone/";
  std::filesystem::create_directories(folder);
  bool error = false;
  TNewSettingsFile file(folder + "ranges.json", error);
  ASSERT_FALSE(error);
  // The folder is replaced by a plain file: nothing can be written there.
  std::filesystem::remove_all(folder);
  std::ofstream(temp.Path() + "gone") << "x";
  EXPECT_FALSE(SaveRangesOK(file, {{u"Law", u"Gen-Deut"}}));
}

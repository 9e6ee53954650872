#include "foundation/settings_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/data_folders.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() == ".temp") found.push_back(e.path().string());
  }
  return found;
}

// Each test gets its own folder; location files go straight into it and the path
// override puts every other data folder under it too.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    fDir = fs::temp_directory_path() /
           ("qvn-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(fDir);
    fs::create_directories(fDir);
    SetPathOverride(fDir.string());
    SetSettingsPathResolver([this](ESettingsLocation loc) {
      if (loc == slAppThemes && !fThemesPath.empty()) return fThemesPath;
      return (fDir / SettingsFileName(loc)).string();
    });
  }
  void TearDown() override {
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    SetPathOverride("");
    ResetThemeColors();
    gSettingsReloadedHook = &WarnUninitializedProcedure;
    fs::remove_all(fDir);
  }
  fs::path File(ESettingsLocation loc) const { return fDir / SettingsFileName(loc); }

  fs::path fDir;
  std::string fThemesPath;
};

TEST_F(SettingsTest, WritesOneMemberPerLineWithNestedValuesCompact) {
  const fs::path path = fDir / "layout.apref";
  {
    TSettingsCache cache(path.string());
    cache.SetBool("flag", true);
    cache.SetInt64("count", -42);
    cache.SetDouble("ratio", 0.25);
    cache.SetStr("name", "Tab\t\"quoted\"");
    cache.SetObject("nested", TJsonValue::parse(R"({"b": [1, 2, {"c": null}], "a": false})"));
    EXPECT_TRUE(cache.Save());
  }
  EXPECT_EQ(ReadText(path),
            "{\n\"flag\":true,\n\"count\":-42,\n\"ratio\":0.25,\n\"name\":\"Tab\\t\\\"quoted\\\"\",\n"
            "\"nested\":{\"b\":[1,2,{\"c\":null}],\"a\":false}\n}");
  EXPECT_TRUE(TempFilesIn(fDir).empty());

  // Read back: member order and JSON kinds survive, including null and false.
  TSettingsCache again(path.string());
  EXPECT_EQ(again.MemberNames(), (std::vector<std::string>{"flag", "count", "ratio", "name", "nested"}));
  TJsonValue nested;
  ASSERT_TRUE(again.FindValue("nested", nested, jtObject));
  EXPECT_TRUE(nested["b"][2]["c"].is_null());
  EXPECT_TRUE(nested["a"].is_boolean());
  EXPECT_FALSE(again.FindValue("nested", nested, jtArray));
  EXPECT_EQ(again.GetStr("name", ""), "Tab\t\"quoted\"");
}

TEST_F(SettingsTest, EqualValueLeavesFileUntouched) {
  SetIntSetting(kSettingUserRefStyle, 7);
  SetBoolSetting(kSettingHideFontBar, true);
  SetStrSetting(kSettingCurrentStackFile, "Stack 1");
  SetDoubleSetting(kSettingLogMonthStart, 12.5);
  const TFileStamp before = GetFileStamp(File(slLocal).string());
  ASSERT_TRUE(before.fExists);

  SetIntSetting(kSettingUserRefStyle, 7);
  SetBoolSetting(kSettingHideFontBar, true);
  SetStrSetting(kSettingCurrentStackFile, "Stack 1");
  SetDoubleSetting(kSettingLogMonthStart, 12.5);
  EXPECT_FALSE(GetSettingsCache(slLocal)->CacheChanged());
  // A rewrite goes through a new file, so the same inode and time prove there was none.
  EXPECT_EQ(GetFileStamp(File(slLocal).string()), before);

  SetIntSetting(kSettingUserRefStyle, 8);
  EXPECT_NE(GetFileStamp(File(slLocal).string()), before);
}

TEST_F(SettingsTest, DescriptorRangesAndDefaults) {
  // Missing file: every getter answers its default.
  EXPECT_EQ(GetIntSetting(kSettingUserRefStyle), 22);
  EXPECT_EQ(GetIntSetting(kSettingFieldTypeNum), -1);
  EXPECT_EQ(GetStrSetting(kSettingDefaultFavoriteWorkspace), "English Study");
  EXPECT_TRUE(GetBoolSetting(kSettingHideInstalledItems));
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingPrintPaneSpacing), 0.25);
  EXPECT_FALSE(fs::exists(File(slLocal)));

  struct Case {
    const SettingRec* rec;
    int64_t written, read;
  };
  const Case cases[] = {{&kSettingUserRefStyle, 23, 22}, {&kSettingUserRefStyle, 0, 22},
                        {&kSettingUserRefStyle, 5, 5},   {&kSettingFieldTypeNum, -6, -6},
                        {&kSettingFieldTypeNum, -7, -1}, {&kSettingLogMonth2, INT64_MAX, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rec->fKey) + " " + std::to_string(c.written));
    SetIntSetting(*c.rec, c.written);
    EXPECT_EQ(GetIntSetting(*c.rec), c.read);
    EXPECT_EQ(GetSettingsCache(c.rec->fLocation)->GetInt64(c.rec->fKey, 99), c.read);
  }

  SetDoubleSetting(kSettingTopMargin, std::nan(""));
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingTopMargin), 1.0);
  SetDoubleSetting(kSettingTopMargin, 6.0);
  EXPECT_DOUBLE_EQ(GetSettingsCache(slPrint)->GetDouble("topmargin", 0), 1.0);

  // A value stored out of range by someone else reads as the default.
  GetSettingsCache(slPrint)->SetInt64("printspacing", 9);
  EXPECT_EQ(GetIntSetting(kSettingPrintSpacing), 1);

  // A descriptor of another kind is ignored by the setter and answers the neutral value.
  SetBoolSetting(kSettingUserRefStyle, true);
  EXPECT_FALSE(GetBoolSetting(kSettingUserRefStyle));
  EXPECT_EQ(GetIntSetting(kSettingHideFontBar), 0);
  EXPECT_EQ(GetStrSetting(kSettingHideFontBar), "");

  SetUStrSetting(kSettingDefaultUserNotes, u"Notizen \u00FC\u05D0");
  EXPECT_EQ(GetUStrSetting(kSettingDefaultUserNotes), u"Notizen \u00FC\u05D0");
}

TEST_F(SettingsTest, TypedGettersReadOtherJsonKinds) {
  const fs::path path = fDir / "kinds.apref";
  WriteText(path,
            R"([{"t": true, "one": 1, "zero": 0.0, "s": "x", "n": null, "big": 9223372036854775807,
                "odd": 9007199254740993, "huge": 18446744073709551615, "f": 3.75, "neg": -9223372036854775808}])");
  TSettingsCache cache(path.string());
  EXPECT_EQ(cache.Count(), 10u);  // an array of one object is that object
  EXPECT_TRUE(cache.GetBool("t", false));
  EXPECT_TRUE(cache.GetBool("one", false));
  EXPECT_FALSE(cache.GetBool("zero", true));
  EXPECT_TRUE(cache.GetBool("s", true));   // not a Boolean or number: the default
  EXPECT_FALSE(cache.GetBool("n", false));
  EXPECT_EQ(cache.GetInt64("big", 0), INT64_MAX);
  EXPECT_EQ(cache.GetInt64("neg", 0), INT64_MIN);
  EXPECT_EQ(cache.GetInt64("odd", 0), 9007199254740993);  // beyond a double's precision
  EXPECT_EQ(cache.GetInt64("huge", 5), 5);                 // does not fit
  EXPECT_EQ(cache.GetInt64("f", 0), 3);
  EXPECT_EQ(cache.GetInt64("s", 7), 7);
  EXPECT_DOUBLE_EQ(cache.GetDouble("one", 0), 1.0);
  EXPECT_EQ(cache.GetStr("one", "d"), "d");
  EXPECT_EQ(cache.GetStr("Big", "d"), "d");  // names are case-sensitive

  // Rewriting keeps every value exactly.
  cache.SetBool("extra", true);
  ASSERT_TRUE(cache.Save());
  TJsonValue back;
  ASSERT_TRUE(ReadJSONFile(back, path.string(), jtObject));
  EXPECT_EQ(back["big"].get<int64_t>(), INT64_MAX);
  EXPECT_EQ(back["odd"].get<int64_t>(), 9007199254740993);
  EXPECT_EQ(back["huge"].get<uint64_t>(), UINT64_MAX);
  EXPECT_TRUE(back["n"].is_null());
  EXPECT_TRUE(back["t"].is_boolean());
}

TEST_F(SettingsTest, JsonFileReadingRefusesWhatItCannotUse) {
  const fs::path obj = fDir / "obj.json";
  WriteText(obj, "{\"a\":[true,null]}");
  const fs::path arr = fDir / "arr.json";
  WriteText(arr, "[{\"a\":1}]");
  const fs::path bad = fDir / "bad.json";
  WriteText(bad, "{\"a\":");
  struct Case {
    std::string path;
    EJsonType expected;
    bool ok;
  };
  const Case cases[] = {{"", jtAny, false},
                        {(fDir / "missing.json").string(), jtAny, false},
                        {obj.string(), jtObject, true},
                        {obj.string(), jtArray, false},
                        {arr.string(), jtArray, true},
                        {arr.string(), jtObject, false},
                        {bad.string(), jtAny, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.expected));
    TJsonValue data = "untouched";
    EXPECT_EQ(ReadJSONFile(data, c.path, c.expected), c.ok);
    if (!c.ok) {
      EXPECT_EQ(data, "untouched");
    }
  }
  std::istringstream stream("  {\"x\": 18446744073709551615}");
  stream.get();  // parsing starts from the beginning of the stream anyway
  TJsonValue data;
  ASSERT_TRUE(GetJSONDataFromStreamOK(data, stream, jtObject));
  EXPECT_EQ(data["x"].get<uint64_t>(), UINT64_MAX);
}

// A settings file nested thousands deep is damaged: read at launch, it must
// not overflow the stack. Brackets inside strings do not nest.
TEST_F(SettingsTest, DeeplyNestedFilesAreDamaged) {
  auto nested = [](int depth) {
    return "{\"a\":" + std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}";
  };
  TJsonValue data;
  EXPECT_TRUE(GetJSONDataFromTextOK(data, nested(200), jtObject));
  EXPECT_TRUE(GetJSONDataFromTextOK(data, "{\"a\":\"" + std::string(5000, '[') + "\\\"\"}", jtObject));
  EXPECT_FALSE(GetJSONDataFromTextOK(data, nested(300), jtObject));

  const fs::path path = fDir / "deep.apref";
  const std::string deep = nested(10000);
  WriteText(path, deep);
  TSettingsCache cache(path.string());
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(ReadText(path.string() + ".corrupt"), deep);
}

// Temporary files of saves whose process died are removed; those of a live
// process and every other file stay.
TEST_F(SettingsTest, StaleTemporaryFilesOfDeadProcessesAreRemoved) {
  const std::string ours = std::to_string(::getpid());
  const char* dead = "4194305";  // above any process number the system gives
  const std::vector<std::pair<std::string, bool>> files = {
      {std::string("local.apref.") + dead + "-3.temp", false},
      {std::string("Notes.zazorovo.") + dead + "-12.temp", false},
      {"local.apref." + ours + "-1.temp", true},
      {"local.apref", true},
      {"other.temp", true},
      {std::string("local.apref.x") + dead + "-3.temp", true},
  };
  for (const auto& [name, kept] : files) WriteText(fDir / name, "x");
  EXPECT_EQ(RemoveStaleTempFiles(fDir.string()), 2);
  for (const auto& [name, kept] : files) EXPECT_EQ(fs::exists(fDir / name), kept) << name;
  EXPECT_EQ(RemoveStaleTempFiles((fDir / "missing").string()), 0);
}

TEST_F(SettingsTest, EmptyCacheDeletesFile) {
  SetBoolSetting(kSettingHideFontBar, true);
  ASSERT_TRUE(fs::exists(File(slLocal)));
  RemoveSetting("hidefontbar", slLocal);
  EXPECT_TRUE(fs::exists(File(slLocal)));  // removal does not save
  ASSERT_TRUE(GetSettingsCache(slLocal)->Save());
  EXPECT_FALSE(fs::exists(File(slLocal)));
  EXPECT_FALSE(GetBoolSetting(kSettingHideFontBar));

  SetSettingObject(slMiscellaneous, "list", TJsonValue::array({1, 2}));
  EXPECT_TRUE(fs::exists(File(slMiscellaneous)));
  GetSettingsCache(slMiscellaneous)->ClearAndSave();
  EXPECT_FALSE(fs::exists(File(slMiscellaneous)));
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndOldValuesStay) {
  const fs::path path = fDir / "damaged.apref";
  WriteText(path, "{\n\"a\":1\n}");
  TSettingsCache cache(path.string());
  ASSERT_EQ(cache.GetInt64("a", 0), 1);

  const std::string damaged = "{\n\"a\":2,\n\"b\":";
  WriteText(path, damaged);
  cache.Reload();
  EXPECT_EQ(cache.GetInt64("a", 0), 1);  // the previous object stays
  EXPECT_EQ(ReadText(path.string() + ".corrupt"), damaged);

  cache.SetInt64("c", 3);
  ASSERT_TRUE(cache.Save());
  EXPECT_EQ(ReadText(path), "{\n\"a\":1,\n\"c\":3\n}");
  EXPECT_EQ(ReadText(path.string() + ".corrupt"), damaged);

  // Not an object at all: also kept aside, the cache starts empty.
  const fs::path scalar = fDir / "scalar.apref";
  WriteText(scalar, "[1,2]");
  TSettingsCache other(scalar.string());
  EXPECT_EQ(other.Count(), 0u);
  EXPECT_EQ(ReadText(scalar.string() + ".corrupt"), "[1,2]");
}

TEST_F(SettingsTest, FailedSaveIsReportedAndStaysPending) {
  // The folder of the file is a plain file, so nothing can be written there.
  const fs::path blocker = fDir / "blocker";
  WriteText(blocker, "x");
  const fs::path path = blocker / "prefs.apref";
  TSettingsCache cache(path.string());
  cache.SetInt64("a", 1);
  EXPECT_FALSE(cache.Save());
  EXPECT_TRUE(cache.CacheChanged());

  fs::remove(blocker);
  EXPECT_TRUE(cache.Save());
  EXPECT_FALSE(cache.CacheChanged());
  EXPECT_EQ(ReadText(path), "{\n\"a\":1\n}");

  // A rename that cannot replace the target leaves the target and no temporary file.
  const fs::path dirTarget = fDir / "folder.apref";
  fs::create_directories(dirTarget / "inside");
  EXPECT_FALSE(SaveJSONDataToFile(TJsonValue::object({{"a", 1}}), dirTarget.string()));
  EXPECT_TRUE(fs::is_directory(dirTarget / "inside"));
  EXPECT_TRUE(TempFilesIn(fDir).empty());
}

TEST_F(SettingsTest, ReloadDropsUnsavedChanges) {
  const fs::path path = fDir / "reload.apref";
  WriteText(path, "{\"a\":1}");
  TSettingsCache cache(path.string());
  cache.SetInt64("a", 5);
  cache.Reload();
  EXPECT_EQ(cache.GetInt64("a", 0), 1);
  EXPECT_FALSE(cache.CacheChanged());
}

TEST_F(SettingsTest, ChangesByAnotherInstanceAreReadAndMerged) {
  const fs::path path = fDir / "shared.apref";
  TSettingsCache mine(path.string());
  TSettingsCache theirs(path.string());
  mine.SetInt64("mine", 1);
  ASSERT_TRUE(mine.Save());

  EXPECT_TRUE(theirs.ReloadIfChangedOnDisk());
  EXPECT_EQ(theirs.GetInt64("mine", 0), 1);
  EXPECT_FALSE(theirs.ReloadIfChangedOnDisk());  // nothing new

  // Both change different settings; the second save keeps the first one's change.
  theirs.SetInt64("theirs", 2);
  ASSERT_TRUE(theirs.Save());
  mine.SetInt64("mine", 3);
  mine.RemoveKey("gone");
  ASSERT_TRUE(mine.Save());
  TJsonValue onDisk;
  ASSERT_TRUE(ReadJSONFile(onDisk, path.string(), jtObject));
  EXPECT_EQ(onDisk["mine"], 3);
  EXPECT_EQ(onDisk["theirs"], 2);

  // Unsaved changes here win over the file; the rest comes from the file.
  mine.SetStr("pending", "p");
  theirs.SetInt64("theirs", 4);
  theirs.RemoveKey("mine");
  ASSERT_TRUE(theirs.Save());
  EXPECT_TRUE(mine.ReloadIfChangedOnDisk());
  EXPECT_EQ(mine.GetInt64("theirs", 0), 4);
  EXPECT_FALSE(mine.HasKey("mine"));
  EXPECT_EQ(mine.GetStr("pending", ""), "p");
  EXPECT_TRUE(mine.CacheChanged());

  // The location table re-reads only caches whose files changed.
  SetIntSetting(kSettingUserRefStyle, 3);
  TSettingsCache other(File(slLocal).string());
  other.SetInt64("userrefstyle", 4);
  ASSERT_TRUE(other.Save());
  EXPECT_EQ(GetIntSetting(kSettingUserRefStyle), 3);
  ReloadChangedSettingsCaches();
  EXPECT_EQ(GetIntSetting(kSettingUserRefStyle), 4);
}

TEST_F(SettingsTest, MacRomanTextsBecomeUTF8) {
  // 0x8E is e-acute in MacRoman and never valid UTF-8 on its own.
  SetStrSetting(kSettingCurrentStackFile, "Caf\x8E \xC3\xA9");
  EXPECT_EQ(GetStrSetting(kSettingCurrentStackFile), "Caf\xC3\xA9 \xC3\xA9");
  const std::string text = ReadText(File(slLocal));
  EXPECT_TRUE(IsValidUTF8(text));
  EXPECT_NE(text.find("Caf\xC3\xA9 \xC3\xA9"), std::string::npos);

  // An old file with a MacRoman byte in a name and a value reads as UTF-8.
  const fs::path path = fDir / "old.apref";
  WriteText(path, "{\"r\x8Esum\x8E\":\"na\x8Fve\",\"list\":[\"\xA5\"]}");
  TSettingsCache cache(path.string());
  EXPECT_EQ(cache.GetStr("r\xC3\xA9sum\xC3\xA9", ""), "na\xC3\xA8ve");
  cache.SetBool("x", true);
  ASSERT_TRUE(cache.Save());
  EXPECT_TRUE(IsValidUTF8(ReadText(path)));

  struct Case {
    const char* in;
    bool valid;
  };
  const Case cases[] = {{"plain", true},         {"\xC3\xA9", true},  {"\xC3", false},
                        {"\xE0\x80\x80", false}, {"\xED\xA0\x80", false}, {"\xF0\x9F\x98\x80", true},
                        {"\xF4\x90\x80\x80", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(IsValidUTF8(c.in), c.valid);
    EXPECT_TRUE(IsValidUTF8(RepairUTF8(c.in)));
  }
}

TEST_F(SettingsTest, ThreadsShareOneCache) {
  TSettingsCache cache((fDir / "threads.apref").string());
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      while (!go) {
      }
      for (int i = 0; i < 300; ++i) {
        const std::string key = "k" + std::to_string(t) + "-" + std::to_string(i % 30);
        cache.SetInt64(key, i);
        cache.GetInt64(key, 0);
        cache.HasKey("k0-0");
        if (i % 50 == 0) cache.Save();
      }
    });
  }
  go = true;
  for (auto& th : threads) th.join();
  ASSERT_TRUE(cache.Save());
  TJsonValue onDisk;
  ASSERT_TRUE(ReadJSONFile(onDisk, (fDir / "threads.apref").string(), jtObject));
  EXPECT_EQ(onDisk.size(), 120u);
  EXPECT_EQ(onDisk["k3-29"], 299);
}

TEST_F(SettingsTest, BackupAndSafeModeReset) {
  SetIntSetting(kSettingUserRefStyle, 3);
  SetBoolSetting(kSettingHideTabAreaForSingleTab, true);
  SetStrSetting(kSettingWebHyperDefault, "KJV");

  ASSERT_TRUE(BackupSettings((fDir / "manual").string()));
  TJsonValue backup;
  ASSERT_TRUE(ReadJSONFile(backup, (fDir / "manual.aprefbackup").string(), jtObject));
  EXPECT_EQ(backup.size(), 17u);  // locations 2..18
  EXPECT_FALSE(backup.contains("local.apref"));
  EXPECT_EQ(backup["workspaces.apref"]["hidetabareaforsingletab"], true);
  EXPECT_EQ(backup["browser.apref"]["webhyperdefault"], "KJV");

  const std::string safe = SafeModeRemoveSettings();
  ASSERT_FALSE(safe.empty());
  EXPECT_EQ(fs::path(safe).parent_path(), fs::path(GetAutosavedPreferencesFolderPath()).parent_path());
  EXPECT_EQ(fs::path(safe).filename().string().rfind("SafeModeRemoveSettings ", 0), 0u);
  ASSERT_TRUE(ReadJSONFile(backup, safe, jtObject));
  EXPECT_EQ(backup.size(), 18u);  // locations 1..18
  EXPECT_EQ(backup["local.apref"]["userrefstyle"], 3);
  EXPECT_FALSE(fs::exists(File(slLocal)));
  EXPECT_FALSE(fs::exists(File(slWorkspaces)));
  EXPECT_EQ(GetIntSetting(kSettingUserRefStyle), 22);
  EXPECT_FALSE(GetBoolSetting(kSettingHideTabAreaForSingleTab));
}

TEST_F(SettingsTest, SuspendedCachesSkipSaveAndResumeReloads) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  gSettingsReloadedHook = [] { ++*counter; };

  SetIntSetting(kSettingPrintSpacing, 2);
  SuspendSettingsCaches();
  EXPECT_TRUE(GetSettingsCache(slPrint)->Suspended());
  // A sync replaces the file meanwhile; a save while suspended does not touch it.
  WriteText(File(slPrint), "{\"printspacing\":3}");
  SetIntSetting(kSettingPrintSpacing, 1);
  EXPECT_EQ(ReadText(File(slPrint)), "{\"printspacing\":3}");

  ResumeSettingsCaches();
  EXPECT_FALSE(GetSettingsCache(slPrint)->Suspended());
  EXPECT_EQ(GetIntSetting(kSettingPrintSpacing), 3);
  EXPECT_EQ(calls, 1);
}

TEST_F(SettingsTest, ImportsOldGeneralSettingsOnce) {
  fThemesPath = (fDir / "themes.apref").string();
  WriteText(fThemesPath,
            "{\"Canyon\":{},\"Glacier\":{},\"Meadow\":{},\"Heather\":{},\"Slate\":{},"
            "\"Ocean\":{},\"Dark\":{}}");
  const std::string prefix = "com.brackwyn.settings.general.";
  const fs::path old = fs::path(GetUserPreferencesFolderPath()) / "General.apref";
  WriteText(old, "{\"" + prefix + "userrefstyle\":40,\"" + prefix + "hidefontbar\":true,\"" +
                     prefix + "topmargin\":2.5,\"" + prefix + "webhyperdefault\":\"NASB\",\"" +
                     prefix + "printspacing\":2,\"" + prefix + "applicationtheme\":3," +
                     "\"userrefcolor\":7}");
  SetIntSetting(kSettingPrintSpacing, 3);  // already set here: not overwritten

  ImportOldGeneralSettings();
  EXPECT_EQ(GetIntSetting(kSettingUserRefStyle), 22);  // out of range -> default
  EXPECT_EQ(GetSettingsCache(slLocal)->GetInt64("userrefstyle", 0), 22);
  EXPECT_TRUE(GetBoolSetting(kSettingHideFontBar));
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingTopMargin), 2.5);
  EXPECT_EQ(GetStrSetting(kSettingWebHyperDefault), "NASB");
  EXPECT_EQ(GetIntSetting(kSettingPrintSpacing), 3);
  EXPECT_EQ(GetIntSetting(kSettingUserRefColor), 5);  // without the prefix: not imported
  EXPECT_EQ(GetStrSetting(kSettingAppThemeName), "Meadow");
  EXPECT_TRUE(GetSettingsCache(slMiscellaneous)->GetBool("hasimportednondefaultsettingsfromoldfile", false));
  EXPECT_TRUE(fs::exists(old));

  // A second start does not import again.
  SetBoolSetting(kSettingHideFontBar, false);
  ImportOldGeneralSettings();
  EXPECT_FALSE(GetBoolSetting(kSettingHideFontBar));

  struct Case {
    int64_t number;
    const char* theme;
  };
  // Old numbers 1..6 are index + 1, later ones index + 2.
  const Case cases[] = {{0, "Canyon"}, {1, "Canyon"}, {2, "Glacier"}, {6, "Ocean"},
                        {7, "Ocean"},  {8, "Dark"},   {9, "Canyon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    FreeAllSettingsCaches();
    for (int i = slLocal; i <= slBrowser; ++i) fs::remove(File(static_cast<ESettingsLocation>(i)));
    WriteText(old, "{\"" + prefix + "applicationtheme\":" + std::to_string(c.number) + "}");
    ImportOldGeneralSettings();
    EXPECT_EQ(GetStrSetting(kSettingAppThemeName), c.theme);
  }
}

}  // namespace

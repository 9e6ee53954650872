#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/external_websites.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/lists/legacy_bytes.h"
#include "settings/lists/search_ranges.h"
#include "settings/lists/settings_test_env.h"
#include "settings/lists/small_settings_files.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"

namespace {

// What a file holds on disk, read back through a fresh object.
template <class F>
std::unique_ptr<TNewSettingsFile> Reopen(const F& file) {
  bool error = false;
  auto reread = std::make_unique<TNewSettingsFile>(file.GetPath(), error);
  EXPECT_FALSE(error);
  return reread;
}

std::u16string UStringOf(const TDictionary* dict, const char16_t* key) {
  std::u16string s;
  GetDictionaryUnicodeStringOK(dict, key, s);
  return s;
}

TLegacyBytes OldCombinedFile(const std::vector<std::array<const char*, 3>>& records, int32_t count) {
  TLegacyBytes file;
  file.I32(1).I32(count);
  for (const auto& r : records) file.PStr(r[0], 256).PStr(r[1], 256).PStr(r[2], 256).Zeros(400);
  return file;
}

}  // namespace

class ListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Name(14, "Search Ranges");
    env.Name(33, "Interlinears");
    env.Name(38, "Combined Texts");
    env.Name(49, "Papers");
    env.Name(50, "Shortcuts");
    env.Name(53, "Workspace Favorites");
    env.Name(55, "External Websites");
  }
  TSettingsTestEnv env;
};

TEST_F(ListFilesTest, NewCombinedTextFileGetsTheBuiltInList) {
  TCombinedTextSettingsFile file(env.Folder());
  ASSERT_FALSE(file.ConstructionFailed());
  auto disk = Reopen(file);
  bool error = false;
  EXPECT_EQ(disk->GetLongInt(kSettingsNumDataTypesKey, 0, error), 10);
  EXPECT_EQ(disk->GetLongInt(kSettingsRevNumKey, 0, error), 0);
  TDictionaryList texts = disk->GetObjArray(kCombinedTextInfoDictKey, error);
  ASSERT_EQ(texts.size(), 10u);
  TObj* versions = nullptr;
  ASSERT_TRUE(GetDictionaryObjectOK(texts[0].get(), kCombinedTextVersionsKey, versions));
  EXPECT_EQ(dynamic_cast<TStrArray*>(versions)->Count(), 2);
  EXPECT_FALSE(error);
}

TEST_F(ListFilesTest, OldCombinedTextFileIsTakenOverThenDeleted) {
  OldCombinedFile({{"Hebrew + KJV", "BHS", "KJV"}, {"Only one", "NA28", ""}}, 2).WriteTo(env.PathOf("Combined Texts"));
  TCombinedTextSettingsFile file(env.Folder());
  EXPECT_FALSE(env.Exists("Combined Texts"));
  auto disk = Reopen(file);
  bool error = false;
  TDictionaryList texts = disk->GetObjArray(kCombinedTextInfoDictKey, error);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(UStringOf(texts[0].get(), kCombinedTextNameKey), u"Hebrew + KJV");
  TObj* versions = nullptr;
  ASSERT_TRUE(GetDictionaryObjectOK(texts[1].get(), kCombinedTextVersionsKey, versions));
  auto* list = dynamic_cast<TStrArray*>(versions);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Get(1), "NA28");
  EXPECT_EQ(disk->GetLongInt(kSettingsNumDataTypesKey, 0, error), 2);
}

TEST_F(ListFilesTest, DamagedOldCombinedTextFileKeepsWhatReadAndTheOldFile) {
  // The header promises three records; the file ends inside the second.
  TLegacyBytes old = OldCombinedFile({{"First", "A", "B"}, {"Second", "C", "D"}}, 3);
  std::vector<uint8_t> cut(old.Bytes().begin(), old.Bytes().end() - 600);
  TLegacyBytes().Append(cut).WriteTo(env.PathOf("Combined Texts"));
  TCombinedTextSettingsFile file(env.Folder());
  EXPECT_TRUE(env.Exists("Combined Texts"));
  auto disk = Reopen(file);
  bool error = false;
  TDictionaryList texts = disk->GetObjArray(kCombinedTextInfoDictKey, error);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(UStringOf(texts[0].get(), kCombinedTextNameKey), u"First");
}

TEST_F(ListFilesTest, SearchRangesFirstStartConversionAndDamage) {
  {
    SCOPED_TRACE("no old file");
    bool failed = false;
    TSearchRangesFile file(env.Folder(), failed);
    EXPECT_FALSE(failed);
    auto disk = Reopen(file);
    bool error = false;
    EXPECT_EQ(disk->GetLongInt(kSettingsNumDataTypesKey, 0, error), 0);
    EXPECT_EQ(disk->GetLongInt(kSettingsRevNumKey, 0, error), 0);
    EXPECT_FALSE(error);
    std::filesystem::remove(file.GetPath());
  }
  const std::string longStart(255, 'x');
  struct Case {
    const char* name;
    int32_t count;
    int32_t writtenRecords;
    bool wantFailed;
    bool wantOldKept;
    size_t wantRanges;
  };
  const Case cases[] = {
      {"two ranges", 2, 2, false, false, 2},
      {"zero ranges", 0, 0, false, false, 0},
      {"count past the end", 3, 1, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLegacyBytes old;
    old.I32(0).I32(c.count);
    for (int i = 0; i < c.writtenRecords; ++i) {
      old.PStr(i == 0 ? "Pentateuch" : "Gospels", 32).PStr(i == 0 ? longStart : "Mt-Jn", 256);
      old.PStr(i == 0 ? "Gen-Deut" : "", 256).Zeros(12 + 40);
    }
    old.WriteTo(env.PathOf("Search Ranges"));
    bool failed = false;
    auto file = std::make_unique<TSearchRangesFile>(env.Folder(), failed);
    EXPECT_EQ(failed, c.wantFailed);
    EXPECT_EQ(env.Exists("Search Ranges"), c.wantOldKept);
    auto disk = Reopen(*file);
    bool error = false;
    TDictionaryList ranges = disk->GetObjArray(kRangesInfoDictKey, error);
    ASSERT_EQ(ranges.size(), c.wantRanges);
    if (!ranges.empty()) {
      EXPECT_EQ(UStringOf(ranges[0].get(), kRangeNameKey), u"Pentateuch");
      std::string definition;
      GetDictionaryStringOK(ranges[0].get(), kRangeDefinitionKey, definition);
      EXPECT_EQ(definition, longStart + "Gen-Deut");
    }
    const std::string jsonPath = file->GetPath();
    file.reset();
    std::filesystem::remove(jsonPath);
    std::filesystem::remove(env.PathOf("Search Ranges"));
  }
}

TEST_F(ListFilesTest, FavouritesReplaceTheWholeListAndSkipIncompleteElements) {
  TWorkspaceFavsFile file(env.Folder());
  auto save = [&](int n) {
    TUStrArray names, paths;
    TFolderArray folders;
    for (int i = 1; i <= n; ++i) {
      names.Add(u"Fav " + std::u16string(1, char16_t(u'0' + i)));
      paths.Add(u"/w/" + std::u16string(1, char16_t(u'0' + i)) + u".quorva");
      auto* f = new TFolderRec();
      f->level = static_cast<int16_t>(i);
      folders.Add(f);
    }
    file.SaveFavorites(names, paths, folders);
    folders.FreeAll();
  };
  save(5);
  save(2);
  {
    auto disk = Reopen(file);
    bool error = false;
    EXPECT_EQ(disk->GetObjArray(kFavsInfoDictKey, error).size(), 2u);
    EXPECT_EQ(disk->GetLongInt(kSettingsNumDataTypesKey, 0, error), 2);
  }
  save(3);
  // The second favourite loses its folder entry.
  bool error = false;
  TDictionaryPtr second = file.GetObj(kFavsInfoDictKey, 2, error);
  ASSERT_NE(second, nullptr);
  // The folder entry is a dictionary the favourite owns: free it with its key.
  auto* folderValue = dynamic_cast<TDictData*>(FindDictionaryValue(second.get(), kFavFolderRecKey));
  ASSERT_NE(folderValue, nullptr);
  TDictionary* folderRec = dynamic_cast<TDictionary*>(folderValue->GetObject());
  RemoveDictionaryKey(second.get(), kFavFolderRecKey);
  FreeDictionaryAndContents(folderRec);
  file.SetObj(kFavsInfoDictKey, 2, true, std::move(second));
  TUStrArray* names = nullptr;
  TUStrArray* paths = nullptr;
  TFolderArray* folders = nullptr;
  file.LoadFavorites(names, paths, folders);
  ASSERT_EQ(names->Count(), 2);
  ASSERT_EQ(folders->Count(), 2);
  EXPECT_EQ(names->Get(2), u"Fav 3");
  EXPECT_EQ(paths->Get(2), u"/w/3.quorva");
  EXPECT_EQ(folders->GetFolderRec(2)->level, 3);
  folders->FreeAll();
  delete names;
  delete paths;
  delete folders;
}

TEST_F(ListFilesTest, KeyboardShortcutsGetSetRemove) {
  TKeyboardShortcutsSettingsFile file(env.Folder());
  std::u16string ch;
  int32_t mods = 0;
  EXPECT_FALSE(file.GetShortcut(u"Copy", ch, mods));
  file.SetShortcut(u"Copy", u"C", true, 3);
  file.SetShortcut(u"Copy", u"K", true, 5);
  ASSERT_TRUE(file.GetShortcut(u"Copy", ch, mods));
  EXPECT_EQ(ch, u"K");
  EXPECT_EQ(mods, 5);

  TDictionaryPtr partial = NewDictionaryPtr();
  SetDictionaryUnicodeString(partial.get(), kShortcutCharKey, u"P");
  file.SetObj(u"Print", 0, false, std::move(partial));
  EXPECT_FALSE(file.GetShortcut(u"Print", ch, mods));

  bool found = true;
  file.RemoveShortcut(u"Paste", found);
  EXPECT_FALSE(found);
  file.RemoveShortcut(u"Copy", found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(file.GetShortcut(u"Copy", ch, mods));
  bool error = false;
  EXPECT_EQ(Reopen(file)->GetLongInt(kSettingsRevNumKey, 0, error), 0);
}

TEST_F(ListFilesTest, NewInterlinearsAndPaperFiles) {
  env.Text(400, 148, "Standard");
  TInterlinearsFile file(env.Folder());
  auto disk = Reopen(file);
  bool error = false;
  EXPECT_EQ(disk->GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  TDictionaryPtr set = disk->GetObj(kInterlinearInfoDictKey, 1, error);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(UStringOf(set.get(), kInterlinearSetNameKey), u"Standard");
  std::vector<uint8_t> data(304, 0);
  ASSERT_TRUE(GetDictionaryDataOK(set.get(), kInterlinearSetDataKey, data.data(), 304));
  const uint8_t want[10] = {0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(data.begin() + 38, data.begin() + 48), std::vector<uint8_t>(want, want + 10));

  TPaperSettingsFile papers(env.Folder());
  EXPECT_TRUE(Reopen(papers)->HasKey(kSettingsRevNumKey));
}

class ExternalWebsitesTest : public ListFilesTest {
 protected:
  void SetUp() override {
    ListFilesTest::SetUp();
    for (int16_t i = 1; i <= 20; ++i) {
      env.Text(kWebsiteNamesList, i, "Site " + std::to_string(i));
      env.Text(kWebsiteLinksList, i, "https://site" + std::to_string(i) + ".example/?q=%s");
    }
    for (int16_t i : {242, 243, 244}) env.Text(400, i, "alert " + std::to_string(i) + " %@");
    SetAlertSink(&sink);
  }
  void TearDown() override { SetAlertSink(nullptr); }
  // An exported file holding these (name, link) websites.
  std::string Export(const std::vector<std::pair<std::u16string, std::u16string>>& sites) {
    TDictionaryList list;
    for (const auto& [name, link] : sites) {
      TDictionaryPtr d = NewDictionaryPtr();
      SetDictionaryUnicodeString(d.get(), kWebsiteNameKey, name);
      SetDictionaryUnicodeString(d.get(), kWebsiteLinkKey, link);
      SetDictionaryBoolean(d.get(), kWebsiteEnabledKey, true);
      list.push_back(std::move(d));
    }
    const std::string path = env.PathOf("export.apref");
    std::filesystem::remove(path);
    bool error = false;
    TNewSettingsFile out(path, error);
    out.SetCountedObjArray(kWebsitesInfoDictKey, std::move(list), true);
    return path;
  }
  std::u16string LastAlertText() const { return sink.fShown.empty() ? u"" : sink.fShown.back().fText; }
  TRecordingAlertSink sink;
};

TEST_F(ExternalWebsitesTest, NewFileEnablesTheFirstFourteenBuiltInSites) {
  TExternalWebsitesSettingsFile file(env.Folder());
  bool error = false;
  TDictionaryList sites = Reopen(file)->GetObjArray(kWebsitesInfoDictKey, error);
  ASSERT_EQ(sites.size(), 20u);
  for (size_t i = 0; i < sites.size(); ++i) {
    bool enabled = false;
    ASSERT_TRUE(GetDictionaryBooleanOK(sites[i].get(), kWebsiteEnabledKey, enabled));
    EXPECT_EQ(enabled, i < 14) << i;
  }
  EXPECT_EQ(UStringOf(sites[19].get(), kWebsiteLinkKey), u"https://site20.example/?q=%s");
}

TEST_F(ExternalWebsitesTest, ImportAddsOnlyNewWebLinksAndTellsHowMany) {
  TExternalWebsitesSettingsFile file(env.Folder());
  TDictionaryList sites = LoadExternalWebsites(file);

  // Already listed, ignoring case: nothing added, nothing saved.
  EXPECT_EQ(ImportExternalWebsites(Export({{u"SITE 1", u"HTTPS://SITE1.EXAMPLE/?q=%s"},
                                           {u"site 2", u"https://site2.example/?q=%s"}}),
                                   sites, file),
            0);
  EXPECT_NE(LastAlertText().find(u"alert 244"), std::u16string::npos);

  // Links that are no web pages are refused.
  EXPECT_EQ(ImportExternalWebsites(Export({{u"Local", u"file:///etc/passwd"}, {u"Script", u"javascript:alert(1)"}}),
                                   sites, file),
            0);
  EXPECT_EQ(sites.size(), 20u);

  EXPECT_EQ(ImportExternalWebsites(Export({{u"Lexicon", u"https://lex.example/%s"}}), sites, file), 1);
  EXPECT_NE(LastAlertText().find(u"alert 243"), std::u16string::npos);
  bool error = false;
  EXPECT_EQ(Reopen(file)->GetObjArray(kWebsitesInfoDictKey, error).size(), 21u);

  EXPECT_EQ(ImportExternalWebsites(Export({{u"A", u"http://a.example"}, {u"B", u"https://b.example"},
                                           {u"No link", u""}}),
                                   sites, file),
            2);
  EXPECT_NE(LastAlertText().find(u"alert 242 2"), std::u16string::npos);
  EXPECT_TRUE(IsExternalWebsiteListed(sites, u"lexicon", u"HTTPS://LEX.EXAMPLE/%S"));

  std::ofstream(env.PathOf("broken.apref")) << "not json";
  EXPECT_EQ(ImportExternalWebsites(env.PathOf("broken.apref"), sites, file), 0);
  EXPECT_NE(LastAlertText().find(u"alert 244"), std::u16string::npos);
}

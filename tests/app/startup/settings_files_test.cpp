#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup/startup_steps.h"
#include "platform/data/dictionary.h"
#include "framework/strings_file.h"
#include "framework/target/interface_language.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/lists/search_ranges.h"
#include "foundation/string_arrays.h"
#include "settings/records/library_lists.h"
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

TEST(SettingsUpgradeTest, VersionsBefore12000GiveEveryGraphItsOwnDefaultPlotColours) {
  TTempPathOverride override;
  bool error = false;
  TNewSettingsFile file(override.Path() + "/Tool Settings.apref", error);
  ASSERT_FALSE(error);
  TDictionary* kind = nullptr;
  NewDictionary(kind);
  TDictionary* entry = Entry(3);
  PutLongIntArrayKey(entry, u"graphics.plotcolor", {9, 9});
  SetDictionarySubDictionary(kind, u"BDAG", entry);
  file.SetObj(u"tool.graphicsdisplay", 0, false, TDictionaryPtr(kind));

  auto colors = [&] {
    TDictionaryPtr stored = file.GetObj(u"tool.graphicsdisplay", 0, error);
    TDictionary* sub = nullptr;
    std::vector<int32_t> values;
    if (stored && GetDictionarySubDictionaryOK(stored.get(), u"BDAG", sub)) {
      ReadLongIntArrayKey(sub, u"graphics.plotcolor", values);
    }
    return values;
  };
  EXPECT_FALSE(UpgradeDisplaySettings(12000, nullptr, &file));
  EXPECT_EQ(colors(), (std::vector<int32_t>{9, 9}));
  EXPECT_TRUE(UpgradeDisplaySettings(11999, nullptr, &file));
  EXPECT_EQ(colors(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace

namespace {

class LegacyLibraryNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    LoadStringTables();
    fs::create_directories(fBase);
    int16_t err = 0;
    ASSERT_TRUE(GetFileFromFullPathMacOK(fOverride.Path() + "/", err, fFolder));
  }
  void TearDown() override {
    DisposeTFile(fFolder);
    StopStringResources();
    SetStringsResourcesFolder("");
  }
  void AddEntries(TLibrarySettingsFile& file, const std::vector<std::u16string>& paths) {
    TDictionaryList list;
    for (const std::u16string& path : paths) {
      TDictionary* d = nullptr;
      NewDictionary(d);
      SetDictionaryUnicodeString(d, u"folderrec.name", path);
      SetDictionaryUnicodeString(d, u"folderrec.path", path);
      list.emplace_back(d);
    }
    file.SetCountedObjArray(kLibraryFolderKey, std::move(list), false);
  }
  static std::u16string PathOf(TLibrarySettingsFile& file, int32_t i) {
    bool error = false;
    std::u16string path;
    GetLibraryEntryPath(file, i, error, path);
    return path;
  }
  TTempPathOverride fOverride;
  fs::path fBase = fs::path(fOverride.Path()) / "base";
  TFile* fFolder = nullptr;
};

TEST_F(LegacyLibraryNamesTest, ListedFilesWithoutTheirExtensionGetIt) {
  bool error = false;
  TLibrarySettingsFile file(57, error, fFolder);
  ASSERT_FALSE(error);
  std::ofstream(fBase / "KJV") << "text";
  std::ofstream(fBase / "NA28.qvn2") << "already";
  std::ofstream(fBase / "Taken") << "old";
  std::ofstream(fBase / "Taken.qvn2") << "new";
  fs::create_directories(fBase / "Set.bundle");
  std::ofstream(fBase / "Set.bundle" / "Inner") << "bundled";
  AddEntries(file, {u"KJV", u"NA28.qvn2", u"Missing", u"Taken", u"Set.bundle/Inner", u"../Outside"});
  std::ofstream(fs::path(fOverride.Path()) / "Outside") << "not ours";

  int asked = 0;
  EXPECT_EQ(RenameLegacyLibraryFiles(file, ".qvn2", fBase.string(), [&] { return ++asked > 0; }), 1);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(fs::exists(fBase / "KJV.qvn2"));
  EXPECT_EQ(PathOf(file, 1), u"KJV.qvn2");
  EXPECT_EQ(PathOf(file, 4), u"Taken");  // the new name is taken: both stay
  EXPECT_TRUE(fs::exists(fBase / "Set.bundle" / "Inner"));
  EXPECT_TRUE(fs::exists(fs::path(fOverride.Path()) / "Outside"));

  // Refused: nothing is renamed.
  std::ofstream(fBase / "ESV") << "text";
  AddEntries(file, {u"ESV"});
  EXPECT_EQ(RenameLegacyLibraryFiles(file, ".qvn2", fBase.string(), [] { return false; }), 0);
  EXPECT_TRUE(fs::exists(fBase / "ESV"));
}

TEST_F(LegacyLibraryNamesTest, TheExtensionTestIsExactAndPackagesAndOldSeparatorsAreMet) {
  bool error = false;
  TLibrarySettingsFile file(66, error, fFolder);
  ASSERT_FALSE(error);
  fs::create_directories(fBase / "Notes");
  fs::create_directories(fBase / "KJV.atext");
  std::ofstream(fBase / "Listed") << "the path says .qvn4 already";
  std::ofstream(fBase / "Shout.QVN4") << "capitals";
  std::ofstream(fBase / "Notes" / "Sermons") << "old separator";
  std::ofstream(fBase / "KJV.atext" / "KJV") << "inside a package";
  AddEntries(file, {u"Listed.qvn4", u"Shout.QVN4", u"Notes\\Sermons", u"KJV.atext\\KJV"});

  EXPECT_EQ(RenameLegacyLibraryFiles(file, ".qvn4", fBase.string(), [] { return true; }), 2);
  struct Case {
    int32_t entry;
    const char16_t* path;
    const char* onDisk;
  };
  const Case cases[] = {
      {1, u"Listed.qvn4", "Listed"},
      {2, u"Shout.QVN4.qvn4", "Shout.QVN4.qvn4"},
      {3, u"Notes\\Sermons.qvn4", "Notes/Sermons.qvn4"},
      {4, u"KJV.atext\\KJV", "KJV.atext/KJV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onDisk);
    EXPECT_EQ(PathOf(file, c.entry), c.path);
    EXPECT_TRUE(fs::exists(fBase / c.onDisk));
  }
}

TEST_F(LegacyLibraryNamesTest, UserFilesMoveBesideANewSettingsFolderWithoutReplacingAny) {
  bool error = false;
  TLibrarySettingsFile file(61, error, fFolder);
  ASSERT_FALSE(error);
  const fs::path data = fs::path(fOverride.Path()) / "data";
  const fs::path parent = fs::path(fOverride.Path()) / "support";
  fs::create_directories(data / "Old Tools");
  fs::create_directories(parent / "Settings" / "User Tools");
  std::ofstream(data / "Old Tools" / "Mine.qvn7") << "mine";
  std::ofstream(data / "Kept.qvn7") << "older copy";
  std::ofstream(parent / "Settings" / "User Tools" / "Kept.qvn7") << "the user's";
  AddEntries(file, {u"Old Tools/Mine.qvn7", u"Kept.qvn7", u"Gone.qvn7", u"../Outside.qvn7"});

  EXPECT_EQ(RelocateUserLibraryFiles(file, data.string(), parent.string(), u"Settings/User Tools", nullptr), 2);
  EXPECT_EQ(ReadWholeFile((parent / "Settings" / "User Tools" / "Mine.qvn7").string()), "mine");
  EXPECT_EQ(ReadWholeFile((parent / "Settings" / "User Tools" / "Kept.qvn7").string()), "the user's");
  EXPECT_EQ(PathOf(file, 1), u"Settings/User Tools/Mine.qvn7");
  EXPECT_EQ(PathOf(file, 2), u"Settings/User Tools/Kept.qvn7");
  EXPECT_EQ(PathOf(file, 3), u"Gone.qvn7");
  EXPECT_EQ(PathOf(file, 4), u"../Outside.qvn7");
  // The originals stay where they were.
  EXPECT_TRUE(fs::exists(data / "Old Tools" / "Mine.qvn7"));
}

TEST(PartnerPicturesTest, PngsComeInThreeSizesAndEqualCopiesStay) {
  TTempPathOverride override;
  const fs::path resources = fs::path(override.Path()) / "res";
  const fs::path target = fs::path(override.Path()) / "support" / "Partner";
  fs::create_directories(resources);
  for (const char* name : {"logo.png", "logo@2x.png", "logo@3x.png", "banner.jpg"}) {
    std::ofstream(resources / name) << name;
  }
  const std::vector<std::string> names{"logo.png", "banner.jpg", "../escape.png", ""};
  EXPECT_EQ(CopyPartnerPictures(resources.string(), target.string(), names), 4);
  EXPECT_EQ(ReadWholeFile((target / "logo@3x.png").string()), "logo@3x.png");
  EXPECT_TRUE(fs::exists(target / "banner.jpg"));
  EXPECT_FALSE(fs::exists(target / "banner@2x.jpg"));

  // Unchanged pictures are left alone; a changed one is replaced.
  std::ofstream(resources / "banner.jpg") << "-new";
  EXPECT_EQ(CopyPartnerPictures(resources.string(), target.string(), names), 1);
  EXPECT_EQ(ReadWholeFile((target / "banner.jpg").string()), "-new");
}

TEST_F(LegacyLibraryNamesTest, FavouriteWorkspacesGetTheirExtensionAndAreWrittenAgain) {
  TWorkspaceFavsFile favorites(fFolder);
  TUStrArray names, paths;
  TFolderArray folders;
  for (const char16_t* path : {u"Study", u"Done.quorva", u"../Elsewhere"}) {
    names.Add(path);
    paths.Add(path);
    folders.Add(new TFolderRec());
  }
  favorites.SaveFavorites(names, paths, folders);
  folders.FreeAll();
  std::ofstream(fBase / "Study") << "workspace";
  std::ofstream(fBase / "Done.quorva") << "workspace";
  std::ofstream(fs::path(fOverride.Path()) / "Elsewhere") << "not ours";

  EXPECT_EQ(RenameLegacyWorkspaceFiles(favorites, fBase.string()), 1);
  EXPECT_TRUE(fs::exists(fBase / "Study.quorva"));
  EXPECT_TRUE(fs::exists(fs::path(fOverride.Path()) / "Elsewhere"));

  // Read back from the file: the renamed entry's path follows.
  TWorkspaceFavsFile again(fFolder);
  TUStrArray* storedNames = nullptr;
  TUStrArray* storedPaths = nullptr;
  TFolderArray* storedFolders = nullptr;
  again.LoadFavorites(storedNames, storedPaths, storedFolders);
  ASSERT_NE(storedPaths, nullptr);
  ASSERT_EQ(storedPaths->Count(), 3);
  EXPECT_EQ(storedPaths->Get(1), u"Study.quorva");
  EXPECT_EQ(storedPaths->Get(2), u"Done.quorva");
  EXPECT_EQ(storedPaths->Get(3), u"../Elsewhere");
  storedFolders->FreeAll();
  delete storedNames;
  delete storedPaths;
  delete storedFolders;
}

}  // namespace

namespace {

TEST(SupportFilesRelocatedTest, TheFolderNameDecidesIgnoringCaseAndAccents) {
  struct Case {
    const char* folder;
    bool relocated;
  };
  const Case cases[] = {
      {"/home/u/.local/share/Quorvandel/Preferences/", false},
      {"/home/u/.local/share/Quorvandel/preferences", false},
      {"/home/u/.local/share/Quorvandel/Préférences/", false},
      {"/mnt/shared/Bible Study Support/", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(SupportFilesRelocated(c.folder, "Preferences"), c.relocated);
  }
  EXPECT_FALSE(SupportFilesRelocated("/any/Folder/", ""));
}

}  // namespace

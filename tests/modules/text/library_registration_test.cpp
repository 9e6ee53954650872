#include "modules/text/library_registration.h"

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "modules/text/proto_version.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"

namespace {

class TTestDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  }
};

class TSyncVersion : public TProtoVersion {
 public:
  TSyncVersion() : TProtoVersion(nullptr) {}
};

struct TTestLists {
  TSortedStringArray names;
  TVInfoArray types;
  TFolderArray library;
  std::unique_ptr<TNewSettingsFile> librarySettings;
  std::unique_ptr<TTestDisplayFile> displaySettings;
  ~TTestLists() {
    for (int32_t i = 1; i <= types.Count(); ++i) delete types.Get(i);
    for (int32_t i = 1; i <= library.Count(); ++i) delete library.Get(i);
  }
  TModuleKindLists Lists() {
    TModuleKindLists l;
    l.names = &names;
    l.types = &types;
    l.library = &library;
    l.librarySettings = librarySettings.get();
    l.displaySettings = displaySettings.get();
    return l;
  }
};

TTestLists* gLists = nullptr;

bool TestLists(int32_t type, TModuleKindLists& lists) {
  if (gLists == nullptr) return false;
  lists = gLists->Lists();
  return true;
}

class LibraryRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bool error = false;
    fLists.librarySettings = std::make_unique<TNewSettingsFile>(fTemp.Path() + "library.json", error);
    fLists.displaySettings = std::make_unique<TTestDisplayFile>(fTemp.Path() + "display.json", error);
    ASSERT_FALSE(error);
    gLists = &fLists;
    gModuleKindListsHook = &TestLists;
  }
  void TearDown() override {
    gModuleKindListsHook = nullptr;
    gLists = nullptr;
  }
  void AddEntry(const std::string& name, bool folder, int16_t level, int16_t language = 0) {
    fLists.names.Add(name);
    fLists.types.Add(new TVersionTypeRec(0, language, 0, 1, 0));
    auto* rec = new TFolderRec();
    rec->name = std::u16string(name.begin(), name.end());
    rec->isFolder = folder;
    rec->level = level;
    fLists.library.Add(rec);
  }
  TTempPathOverride fTemp;
  TTestLists fLists;
};

TEST_F(LibraryRegistrationTest, RegistersTextsAndRefusesUnsafeNames) {
  TVersionInfoRec header;
  header.fDocName = "KJV";
  header.fLang = 1;
  header.fDocClass = 0;
  EXPECT_TRUE(RegisterTextModule(header, u"Texts/KJV.qvt"));
  EXPECT_EQ(fLists.names.Count(), 1);
  ASSERT_EQ(fLists.types.Count(), 1);
  EXPECT_EQ(fLists.types.GetInfo(1)->fVLang, 1);
  EXPECT_EQ(fLists.library.GetFolderRec(1)->path, u"Texts/KJV.qvt");
  bool error = false;
  EXPECT_EQ(fLists.librarySettings->GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  EXPECT_EQ(fLists.librarySettings->GetObjArray(kLibraryFolderKey, error).size(), 1u);

  header.fDocName = "../evil";
  EXPECT_FALSE(RegisterTextModule(header, u"x"));
  EXPECT_EQ(fLists.names.Count(), 1);
}

TEST_F(LibraryRegistrationTest, SyncRewritesOnlyChangedTypeRecords) {
  AddEntry("KJV", false, 0, 1);
  TSyncVersion module;
  module.fModuleName = "KJV";
  module.fLang = 1;
  module.fDocClass = 1;
  SyncModuleVersionType(&module);
  EXPECT_FALSE(fLists.displaySettings->HasKey(u"text.versioninfo"));
  module.fCorpus = 2;
  SyncModuleVersionType(&module);
  EXPECT_EQ(fLists.types.GetInfo(1)->fVCorpus, 2);
  EXPECT_TRUE(fLists.displaySettings->HasKey(u"text.versioninfo"));
  module.fModuleName = "OTHER";
  module.fCorpus = 5;
  SyncModuleVersionType(&module);
  EXPECT_EQ(fLists.types.GetInfo(1)->fVCorpus, 2);
}

TEST_F(LibraryRegistrationTest, ToolsGoToTheFolderOfTheirCategory) {
  TToolCategories categories;
  categories.names.resize(21);
  categories.names[1] = {"BDB", "HALOT"};
  categories.folderNames = {"Greek", "Hebrew Tools", "English", "Latin"};
  categories.folderNames.resize(22);
  categories.folderNames[21] = "Other";
  // Two folders hold Hebrew tools; the one holding more of them wins.
  AddEntry("A", true, 0);
  AddEntry("BDB", false, 1, 3);
  AddEntry("B", true, 0);
  AddEntry("HALOT", false, 1, 3);
  TModuleKindLists lists = fLists.Lists();
  int32_t position = 0;
  int16_t level = 0;
  FindToolPlace(lists, categories, 3, "NEWHEB", position, level);
  EXPECT_EQ(position, 2);  // a tie: the folder found first
  EXPECT_EQ(level, 1);
  AddEntry("C", true, 0);
  fLists.names.Add("x");
  FindToolPlace(lists, categories, 3, "BDB", position, level);
  EXPECT_EQ(position, 2);

  // Without any installed tool of the category a folder is made at the top.
  TTestLists empty;
  bool error = false;
  empty.librarySettings = std::make_unique<TNewSettingsFile>(fTemp.Path() + "tools.json", error);
  TModuleKindLists none = empty.Lists();
  FindToolPlace(none, categories, 3, "NEWHEB", position, level);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(level, 1);
  ASSERT_EQ(empty.library.Count(), 1);
  EXPECT_TRUE(empty.library.GetFolderRec(1)->isFolder);
  EXPECT_EQ(empty.names.Get(1), "Hebrew Tools");
  EXPECT_EQ(empty.librarySettings->GetObjArray(kLibraryFolderKey, error).size(), 1u);
}

}  // namespace

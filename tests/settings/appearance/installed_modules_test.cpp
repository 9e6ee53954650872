#include "settings/appearance/installed_modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/folder_rec.h"

namespace {

class InstalledModulesTest : public SettingsFilesTest {
 protected:
  void TearDown() override {
    fEntries.FreeAll();
    SettingsFilesTest::TearDown();
  }
  // One library entry; a module's file is made in the root unless missing.
  void AddEntry(const std::string& name, const std::u16string& path, int16_t level, bool folder = false,
                bool makeFile = true) {
    auto* entry = new TFolderRec();
    entry->name = std::u16string(name.begin(), name.end());
    entry->path = path;
    entry->level = level;
    entry->isFolder = folder;
    fEntries.Add(entry);
    fNames.Add(name);
    if (!folder && makeFile) {
      std::string file = Folder() + std::string(path.begin(), path.end());
      std::replace(file.begin(), file.end(), '\\', '/');
      std::ofstream(file) << "x";
    }
  }
  TLibraryLists Lists(int32_t kind) {
    GetFileFromFullPathOK(std::u16string(Folder().begin(), Folder().end()), fErr, fRoot);
    fRootOwner.reset(fRoot);
    TLibraryLists lists;
    lists.names[kind] = &fNames;
    lists.entries[kind] = &fEntries;
    lists.roots[kind] = fRoot;
    return lists;
  }
  // The result's first array, and its n-th (1-based) array of that class.
  template <class A>
  static A* ArrayAt(TObjectArray* result, int32_t n) {
    return dynamic_cast<A*>(result->Get(n));
  }
  static void FreeResult(TObjectArray* result) {
    result->FreeAll();
    delete result;
  }

  TSortedStringArray fNames;
  TFolderArray fEntries;
  TFile* fRoot = nullptr;
  std::unique_ptr<TFile> fRootOwner;
  int16_t fErr = 0;
};

TEST_F(InstalledModulesTest, PathQueries) {
  struct Case {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* last;
  };
  const Case cases[] = {{u"C:\\Tools\\a.amytool", u"C:\\Tools\\", u"a.amytool"},
                        {u"Tools\\Sub\\", u"Tools\\Sub\\", u"Sub"},
                        {u"plain", u"p", u"plain"},
                        {u"", u"", u""}};
  for (const Case& c : cases) {
    std::u16string folder = c.path;
    FolderOfPath(folder);
    EXPECT_EQ(folder, c.folder);
    std::u16string last;
    LastPathComponent(std::u16string(c.path), last);
    EXPECT_EQ(last, c.last);
  }
  std::string last8;
  LastPathComponent(std::string("a\\b\\c.zazorovo"), last8);
  EXPECT_EQ(last8, "c.zazorovo");
}

TEST_F(InstalledModulesTest, FirstModuleAndFindSkipFoldersAndDividers) {
  AddEntry("Folder", u"", 0, true);
  AddEntry("Alpha", u"alpha.amytool", 1);
  AddEntry("Beta", u"beta.amytool", 1);
  EXPECT_EQ(FirstModuleEntryIndex(&fEntries, fNames.Count()), 2);
  EXPECT_EQ(FirstModuleEntryIndex(&fEntries, 1), 1);
  EXPECT_EQ(FirstModuleEntryIndex(nullptr, 3), 0);
  int32_t index = -1;
  EXPECT_TRUE(FindModuleEntry("Beta", &fNames, &fEntries, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(FindModuleEntry("Folder", &fNames, &fEntries, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(FindModuleEntry("Gamma", &fNames, &fEntries, index));

  // The counts follow the program's name lists.
  TSortedStringArray* texts = GetModuleNameListOfKind(kLibraryTexts);
  int32_t before = texts != nullptr ? texts->Count() : 0;
  EXPECT_EQ(GetNumTexts(), before);
  if (texts != nullptr) {
    texts->Add("ZZTest");
    EXPECT_EQ(GetNumTexts(), before + 1);
    texts->Delete(texts->Count());
  }
}

TEST_F(InstalledModulesTest, FullPathNamesFolderNestingAndSkipsBadNames) {
  std::filesystem::create_directory(Folder() + "F");
  AddEntry("F", u"", 0, true);
  AddEntry("Inner", u"F\\inner.amytool", 1);
  AddEntry("Top", u"top.amytool", 0);
  AddEntry("What", u"what?.amytool", 0);
  AddEntry("Gone", u"gone.amytool", 0, false, false);
  fEntries.GetFolderRec(1)->folderIconID = 17;
  TLibraryLists lists = Lists(kLibraryUserTools);

  struct Case {
    uint32_t options;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {0, {u"inner.amytool", u"top.amytool"}},
      {kListFullPaths, {u"\\F\\", u"\\F\\inner.amytool", u"\\top.amytool"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    bool error = false;
    TObjectArray* result = BuildInstalledModuleLists(
        kModuleListVersions | kModuleListFolders | kModuleListKinds | kModuleListIcons, 11, c.options, "14.1",
        lists, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(result->Count(), 5);
    auto* names = ArrayAt<TUStrArray>(result, 1);
    ASSERT_EQ(names->Count(), static_cast<int32_t>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(names->Get(static_cast<int32_t>(i + 1)), c.names[i]);
    EXPECT_EQ(ArrayAt<TStrArray>(result, 2)->Get(1), "-");
    EXPECT_EQ(ArrayAt<TLongIntArray>(result, 4)->Get(1), kLibraryUserTools);
    if (c.options & kListFullPaths) {
      EXPECT_EQ(ArrayAt<TIntArray>(result, 5)->Get(1), 17);
      EXPECT_EQ(ArrayAt<TUStrArray>(result, 3)->Get(2), u"F\\");
    }
    FreeResult(result);
  }
}

TEST_F(InstalledModulesTest, ToolsNamedAsCategoriesTakeTheirIcons) {
  fInternal.fTexts[{660, 3}] = "Dictionaries";
  fLocal.fTexts[{660, 3}] = "Dictionaries";
  AddEntry("Dictionaries", u"", 0, true);
  AddEntry("Lexicon", u"lexicon.atool", 1);
  TLibraryLists lists = Lists(kLibraryTools);
  bool error = false;
  // The folder is listed with full paths and takes the category's icon (the
  // tool itself has no language information here and is left out).
  TObjectArray* result = BuildInstalledModuleLists(kModuleListIcons, 2, kListFullPaths, "14.1", lists, error);
  auto* icons = ArrayAt<TIntArray>(result, 2);
  ASSERT_EQ(icons->Count(), 1);
  EXPECT_EQ(icons->Get(1), 11602);
  FreeResult(result);
}

TEST_F(InstalledModulesTest, NotesFilesOnlyOnRequestAndDatesWhenAsked) {
  AddEntry("a", u"a.zazorovo", 0);
  AddEntry("b", u"b.old", 0);
  TLibraryLists lists = Lists(kLibraryUserNotes);
  struct Case {
    uint32_t options;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {{0, {u"b.old"}}, {kListNotesFiles, {u"a.zazorovo", u"b.old"}}};
  for (const Case& c : cases) {
    bool error = false;
    TObjectArray* result =
        BuildInstalledModuleLists(kModuleListModified | kModuleListPlainNames, 10, c.options, "14.1", lists, error);
    ASSERT_EQ(result->Count(), 3);
    auto* names = ArrayAt<TUStrArray>(result, 1);
    ASSERT_EQ(names->Count(), static_cast<int32_t>(c.names.size()));
    EXPECT_EQ(names->Get(names->Count()), u"b.old");
    EXPECT_GT(ArrayAt<TDoubleArray>(result, 2)->Get(1), 0);
    EXPECT_EQ(ArrayAt<TUStrArray>(result, 3)->Count(), names->Count());
    FreeResult(result);
  }
}

TEST_F(InstalledModulesTest, MissingFileIsFoundInsideItsModuleFolder) {
  std::filesystem::create_directories(Folder() + "tool.amytool");
  std::ofstream(Folder() + "tool.amytool/tool.amytool") << "x";
  AddEntry("Tool", u"tool.amytool", 0, false, false);
  TLibraryLists lists = Lists(kLibraryUserTools);
  bool error = false;
  TObjectArray* result = BuildInstalledModuleLists(0, 11, 0, "14.1", lists, error);
  ASSERT_EQ(ArrayAt<TUStrArray>(result, 1)->Count(), 1);
  FreeResult(result);
}

}  // namespace

namespace {

TEST_F(InstalledModulesTest, ModuleDataFilesAreListedByTheirFileKinds) {
  std::filesystem::create_directory(Folder() + "Data");
  for (const char* name : {"greek.agloss", "hebrew.syntax", "words.awmap", "notes.txt"}) {
    std::ofstream(Folder() + "Data/" + name) << "not a module";
  }
  TLibraryLists lists = Lists(kLibraryTexts);  // no text entries
  TFile* data = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(CreateFileInFolderOK(u"Data/", fRoot, err, data));
  std::unique_ptr<TFile> dataOwner(data);
  lists.moduleDataFolder = data;

  struct Case {
    int32_t type;
    std::vector<std::u16string> names;
    const char* version;
  };
  const Case cases[] = {{8, {u"greek.agloss", u"hebrew.syntax"}, "-"},
                        {9, {u"hebrew.syntax"}, "--"},
                        {22, {u"words.awmap"}, "--"},
                        {0, {u"hebrew.syntax", u"words.awmap"}, "--"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    bool error = false;
    TObjectArray* result = BuildInstalledModuleLists(
        kModuleListVersions | kModuleListFolders | kModuleListKinds | kModuleListIcons, c.type, 0, "14.1", lists,
        error);
    auto* names = ArrayAt<TUStrArray>(result, 1);
    ASSERT_EQ(names->Count(), static_cast<int32_t>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(names->Get(static_cast<int32_t>(i + 1)), c.names[i]);
    EXPECT_EQ(ArrayAt<TStrArray>(result, 2)->Get(names->Count()), c.version);
    EXPECT_EQ(ArrayAt<TUStrArray>(result, 3)->Get(1), u"");
    if (c.type != 0) EXPECT_EQ(ArrayAt<TLongIntArray>(result, 4)->Get(1), -c.type);
    EXPECT_EQ(ArrayAt<TIntArray>(result, 5)->Count(), 0);  // no icons for data files
    FreeResult(result);
  }
}

}  // namespace

namespace {

TEST_F(InstalledModulesTest, HighlightFilesAreListedSortedIgnoringCase) {
  std::filesystem::create_directory(Folder() + "Highlights");
  for (const char* name : {"alpha.hlt", "Beta.hlt", "notes.txt"}) std::ofstream(Folder() + "Highlights/" + name) << "x";
  TLibraryLists lists = Lists(kLibraryTexts);
  TFile* folder = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(CreateFileInFolderOK(u"Highlights/", fRoot, err, folder));
  std::unique_ptr<TFile> folderOwner(folder);
  lists.highlightFolder = folder;

  bool error = false;
  TObjectArray* result =
      BuildInstalledModuleLists(kModuleListVersions | kModuleListKinds, 14, 0, "14.1", lists, error);
  EXPECT_FALSE(error);
  auto* names = ArrayAt<TUStrArray>(result, 1);
  ASSERT_EQ(names->Count(), 2);
  EXPECT_EQ(names->Get(1), u"alpha.hlt");
  EXPECT_EQ(names->Get(2), u"Beta.hlt");
  EXPECT_EQ(ArrayAt<TStrArray>(result, 2)->Get(2), "-");
  EXPECT_EQ(ArrayAt<TLongIntArray>(result, 3)->Get(1), -14);
  FreeResult(result);

  // The two further folders of types 20 and 21 do not exist here.
  for (int32_t type : {20, 21}) {
    result = BuildInstalledModuleLists(0, type, 64, "14.1", lists, error);
    EXPECT_EQ(ArrayAt<TUStrArray>(result, 1)->Count(), 0);
    FreeResult(result);
  }
}

}  // namespace

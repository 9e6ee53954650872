#include "modules/tools/module_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kToolLibraryName = 57;

struct TPlacesUnderTest {
  TSortedStringArray names;
  std::unique_ptr<TLibrarySettingsFile> library;
  TFile base;
  TFile root;
};
TPlacesUnderTest* gFilePlaces = nullptr;

bool TestPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (gFilePlaces == nullptr || kind < 1 || kind > 5) return false;
  places.names = &gFilePlaces->names;
  places.library = gFilePlaces->library.get();
  places.base = &gFilePlaces->base;
  places.root = &gFilePlaces->root;
  return true;
}

struct TLocateCalls {
  std::vector<TLocateModuleRequest> requests;
  std::string pick;  // full path to answer, empty to cancel
};
TLocateCalls* gLocate = nullptr;

bool TestLocate(const TLocateModuleRequest& request, TFile*& picked) {
  gLocate->requests.push_back(request);
  if (gLocate->pick.empty()) return false;
  picked = new TFile();
  InitTFile(picked, UStrFromNativePath(gLocate->pick));
  return true;
}

void MakeFolder(TFile& folder, const std::string& path) {
  fs::create_directories(path);
  folder.fIsFolder = true;
  InitTFile(&folder, UStrFromNativePath(path));
}

class ModuleFilesTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(kToolLibraryName, "Tool Library");
    MakeFolder(fPlaces.base, Folder() + "Content");
    MakeFolder(fPlaces.root, Folder() + "Content/Support");
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(kToolLibraryName, error, &fPlaces.base);
    ASSERT_FALSE(error);
    gFilePlaces = &fPlaces;
    gLocate = &fLocate;
    SetModuleFilePlacesProc(&TestPlaces);
    SetLocateModuleProc(&TestLocate);
  }
  void TearDown() override {
    SetModuleFilePlacesProc(nullptr);
    SetLocateModuleProc(nullptr);
    gFilePlaces = nullptr;
    gLocate = nullptr;
    SettingsFilesTest::TearDown();
  }
  void List(const std::vector<std::pair<std::string, std::u16string>>& entries) {
    TDictionaryList list;
    for (const auto& [name, path] : entries) {
      fPlaces.names.Add(name);
      TFolderRec rec;
      rec.name = std::u16string(name.begin(), name.end());
      rec.path = path;
      list.push_back(TDictionaryPtr(rec.ToDictionary()));
    }
    fPlaces.library->SetCountedObjArray(kLibraryFolderKey, std::move(list), true);
  }
  void Touch(const std::string& relative) {
    fs::path p = fs::path(Folder() + "Content") / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "module";
  }
  std::u16string StoredPath(int32_t index) {
    bool error = false;
    std::u16string path;
    GetLibraryEntryPath(*fPlaces.library, index, error, path);
    return path;
  }
  // Opens the tool named name at entry index.
  bool Locate(const std::string& name, int32_t index, bool noDialog, bool& error, std::string& opened) {
    TFile* file = nullptr;
    bool ok = LocateModuleFileOK(2, std::u16string(name.begin(), name.end()), StoredPath(index), error, file,
                                 noDialog, index);
    opened.clear();
    if (file != nullptr) {
      EXPECT_TRUE(IsTFileOpen(file));
      opened = GetTFileNameUTF8(file);
    }
    DisposeTFile(file);
    return ok;
  }

  TPlacesUnderTest fPlaces;
  TLocateCalls fLocate;
};

TEST_F(ModuleFilesTest, FolderPathComesFromTheLibraryRecordOfTheInstalledName) {
  List({{"Lexicon", u"Support\\Tools\\Lexicon.atool"}, {"Atlas", u""}});
  struct Case {
    int16_t kind;
    const char* name;
    bool notFound;
    const char16_t* path;
  };
  const Case cases[] = {{2, "Lexicon", false, u"Support\\Tools\\Lexicon.atool"},
                        {2, "Missing", true, u""},
                        {2, "Atlas", true, u""},
                        {9, "Lexicon", true, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t index = -1;
    bool notFound = false;
    std::u16string path;
    GetModuleFolderPath(c.kind, c.name, index, notFound, path);
    EXPECT_EQ(notFound, c.notFound);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(ModuleFilesTest, OpensTheStoredFileOrFindsItInsideItsBundleFolder) {
  List({{"Plain", u"Support\\Tools\\Plain.atool"}, {"Lex", u"Support\\Tools\\Lex.atool"}});
  Touch("Support/Tools/Plain.atool");
  Touch("Support/Tools/Lex.atool/Lex");
  bool error = false;
  std::string opened;
  EXPECT_TRUE(Locate("Plain", 1, false, error, opened));
  EXPECT_EQ(opened, "Plain.atool");

  EXPECT_TRUE(Locate("Lex", 2, false, error, opened));
  EXPECT_FALSE(error);
  EXPECT_EQ(opened, "Lex");
  EXPECT_EQ(StoredPath(2), u"Support\\Tools\\Lex.atool\\Lex");
  EXPECT_TRUE(fLocate.requests.empty());

  // The record was saved: a fresh read of the settings file sees the new path.
  bool reread = false;
  TLibrarySettingsFile again(kToolLibraryName, reread, &fPlaces.base);
  std::u16string path;
  GetLibraryEntryPath(again, 2, reread, path);
  EXPECT_EQ(path, u"Support\\Tools\\Lex.atool\\Lex");
}

TEST_F(ModuleFilesTest, MissingFileEndsInTheErrorOrTheLocateDialog) {
  List({{"Gone", u"Support\\Tools\\Gone.atool"}, {"Escape", u"..\\..\\outside.atool"}});
  Touch("../outside.atool");
  bool error = false;
  std::string opened;
  EXPECT_FALSE(Locate("Gone", 1, true, error, opened));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fLocate.requests.empty());

  // A stored path that climbs out of the folder is never opened.
  EXPECT_FALSE(Locate("Escape", 2, true, error, opened));
  EXPECT_TRUE(error);

  // Cancelled dialog: error; the dialog asked for the module by name.
  EXPECT_FALSE(Locate("Gone", 1, false, error, opened));
  EXPECT_TRUE(error);
  ASSERT_EQ(fLocate.requests.size(), 1u);
  EXPECT_EQ(fLocate.requests[0].requiredName, u"Gone");
  EXPECT_EQ(fLocate.requests[0].fileGroup, 12);
  EXPECT_EQ(fLocate.requests[0].secondGroup, 31);

  // Picked: opened, and the record points at the picked file.
  Touch("Support/Moved/Gone.atool");
  fLocate.pick = Folder() + "Content/Support/Moved/Gone.atool";
  EXPECT_TRUE(Locate("Gone", 1, false, error, opened));
  EXPECT_FALSE(error);
  EXPECT_EQ(opened, "Gone.atool");
  EXPECT_EQ(StoredPath(1), u"Support\\Moved\\Gone.atool");

  // A pick outside the root folder cannot be stored: error, nothing open.
  Touch("../elsewhere.atool");
  fLocate.pick = Folder() + "elsewhere.atool";
  EXPECT_FALSE(Locate("Escape", 2, false, error, opened));
  EXPECT_TRUE(error);
  EXPECT_TRUE(opened.empty());
}

}  // namespace

// The command's registration of a user Bible in the text library, and its
// undoing when the import does not finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/recent_modules.h"
#include "import_fixture.h"
#include "modules/text/library_registration.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_entry.h"
#include "study/import/user_bible_library.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class TTypeDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string&) override {
    return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  }
};

struct TTextLists {
  TSortedStringArray names;
  TVInfoArray types;
  TFolderArray library;
  std::unique_ptr<TNewSettingsFile> librarySettings;
  std::unique_ptr<TTypeDisplayFile> displaySettings;
  ~TTextLists() {
    for (int32_t i = 1; i <= types.Count(); ++i) delete types.GetInfo(i);
    for (int32_t i = 1; i <= library.Count(); ++i) delete library.GetFolderRec(i);
  }
};

TTextLists* gTextLists = nullptr;
// The library's folders for texts: paths are stored from the support
// folder's own name on and opened against the folder that holds it.
TFile* gContentBase = nullptr;
TFile* gSupportRoot = nullptr;

bool TextPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (kind != 1 || gContentBase == nullptr) return false;
  places.names = gTextLists != nullptr ? &gTextLists->names : nullptr;
  places.base = gContentBase;
  places.root = gSupportRoot;
  return true;
}

bool TextLists(int32_t type, TModuleKindLists& lists) {
  if (gTextLists == nullptr || type != 1) return false;
  lists.names = &gTextLists->names;
  lists.types = &gTextLists->types;
  lists.library = &gTextLists->library;
  lists.librarySettings = gTextLists->librarySettings.get();
  lists.displaySettings = gTextLists->displaySettings.get();
  return true;
}

class UserBibleLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    bool error = false;
    fLists.librarySettings = std::make_unique<TNewSettingsFile>(fTemp.Path() + "library.json", error);
    fLists.displaySettings = std::make_unique<TTypeDisplayFile>(fTemp.Path() + "display.json", error);
    ASSERT_FALSE(error);
    gTextLists = &fLists;
    gModuleKindListsHook = &TextLists;
    // One installed text before the import.
    fLists.names.Add("KJV");
    fLists.types.Add(new TVersionTypeRec(0, 1, 0, 0, 1));
    fLists.library.Add(new TFolderRec());
    TDictionaryList folders;
    folders.push_back(TDictionaryPtr(TFolderRec().ToDictionary()));
    fLists.librarySettings->SetObjArray(kLibraryFolderKey, std::move(folders), true);
    fUserFiles = fTemp.Path() + "Support/Modules";
    fs::create_directories(fUserFiles);
    gContentBase = FolderObjectOfPath(UStrFromNativePath(fTemp.Path()));
    gSupportRoot = FolderObjectOfPath(UStrFromNativePath(fTemp.Path() + "Support"));
    SetModuleFilePlacesProc(&TextPlaces);
    std::ofstream(fTemp.Path() + "source.txt", std::ios::binary) << "Gen 1:1 In the beginning.\r";
    ResetImportRec();
  }
  void TearDown() override {
    SetModuleFilePlacesProc(nullptr);
    DisposeTFile(gContentBase);
    DisposeTFile(gSupportRoot);
    gContentBase = gSupportRoot = nullptr;
    gModuleKindListsHook = nullptr;
    gTextLists = nullptr;
  }
  TUserBibleImportResult Import(std::function<EUserBibleAnswer(std::string&, std::string&)> askComments) {
    TUserBibleHooks hooks = MakeUserBibleCommandHooks();
    hooks.checkName = nullptr;
    hooks.showAlert = nullptr;
    hooks.askComments = std::move(askComments);
    SaveImportRec("Mine", "", "", false);
    gNewUserFileRequest.sourcePath = fTemp.Path() + "source.txt";
    return ImportUserBibleFile(gNewUserFileRequest, fUserFiles + "/Bibles", fBase, hooks);
  }

  TTempPathOverride fTemp;
  TTextLists fLists;
  std::string fUserFiles;
  TImportBase fBase = SmallBase();
};

// The stored path is the library's own form, so the library opens the new
// Bible from it.
TEST_F(UserBibleLibrary, ImportedBibleIsRegisteredWithItsHeader) {
  ASSERT_TRUE(Import([](std::string&, std::string&) { return EUserBibleAnswer::kOK; }).ok);
  ASSERT_EQ(fLists.names.Count(), 2);
  EXPECT_EQ(fLists.names.Get(2), "Mine");
  ASSERT_NE(fLists.library.GetFolderRec(2), nullptr);
  const std::u16string stored = fLists.library.GetFolderRec(2)->path;
  EXPECT_EQ(stored, u"Support\\Modules\\Bibles\\Mine.qvn2");
  bool error = true;
  TFile* file = nullptr;
  EXPECT_TRUE(LocateModuleFileOK(1, u"Mine", stored, error, file, true, 2));
  EXPECT_FALSE(error);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(NativePath(TFileFullPath(file)), fUserFiles + "/Bibles/Mine.qvn2");
  CloseTFile(file, false);
  DisposeTFile(file);
  ASSERT_NE(fLists.types.GetInfo(2), nullptr);
  error = false;
  EXPECT_EQ(fLists.librarySettings->GetLongInt(kSettingsNumDataTypesKey, 0, error), 2);
}

TEST_F(UserBibleLibrary, CancelledImportTakesTheTextOutAgain) {
  // Display settings made for the new text while it was registered go too.
  fLists.displaySettings->SetDisplayDict(u"text.display", u"KJV", true, TVersionTypeRec(1, 2, 3, 4, 5));
  const auto result = Import([this](std::string&, std::string&) {
    EXPECT_EQ(fLists.names.Count(), 2);
    fLists.displaySettings->SetDisplayDict(u"text.display", u"Mine", true, TVersionTypeRec(1, 2, 3, 4, 5));
    return EUserBibleAnswer::kCancel;
  });
  EXPECT_TRUE(result.cancelled);
  ASSERT_EQ(fLists.names.Count(), 1);
  EXPECT_EQ(fLists.names.Get(1), "KJV");
  EXPECT_EQ(fLists.types.Count(), 1);
  EXPECT_EQ(fLists.library.Count(), 1);
  bool error = false;
  EXPECT_EQ(fLists.librarySettings->GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  EXPECT_EQ(fLists.librarySettings->GetObjArray(kLibraryFolderKey, error).size(), 1u);
  EXPECT_FALSE(fLists.displaySettings->HasModuleEntry(u"text.display", u"Mine"));
  EXPECT_TRUE(fLists.displaySettings->HasModuleEntry(u"text.display", u"KJV"));
  EXPECT_FALSE(fs::exists(fUserFiles + "/Bibles/Mine.qvn2"));
}

// An open text and the documents that show it.
class TOpenText : public TProtoModule {
 public:
  TOpenText(const std::string& name, std::vector<std::string>& freed) : fFreed(freed) { SetModuleName(name); }
  ~TOpenText() override { fFreed.push_back(fModuleName); }
  std::vector<std::string>& fFreed;
};

class TShowingDoc : public TDocument {
 public:
  explicit TShowingDoc(std::string name) : TDocument(nullptr), fName(std::move(name)) {}
  bool UsesModule(TObj* module, bool) override { return static_cast<TProtoModule*>(module)->fModuleName == fName; }
  std::string fName;
};

std::vector<TDocument*> gShowingDocs;
std::vector<int32_t> gRefreshedKinds;

class UserBibleOpenCopy : public UserBibleLibrary {
 protected:
  void SetUp() override {
    UserBibleLibrary::SetUp();
    SetLoadedModulesList(kLoadedTexts, &fOpen);
    SetAllDocumentsProc([](TDocumentList*& list) {
      list = new TDocumentList();
      for (TDocument* doc : gShowingDocs) list->Add(doc);
    });
    gRefreshLibraryListsHook = [](int32_t kind) { gRefreshedKinds.push_back(kind); };
    gRefreshedKinds.clear();
    for (const char* name : {"KJV", "Mine"}) fOpen.AddModule(new TOpenText(name, fFreed));
  }
  void TearDown() override {
    gRefreshLibraryListsHook = nullptr;
    SetAllDocumentsProc(&GetAllDocuments);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    for (TDocument* doc : gShowingDocs) delete doc;
    gShowingDocs.clear();
    fOpen.Clear();
    UserBibleLibrary::TearDown();
  }
  bool MineOpen() const {
    TProtoModule* module = nullptr;
    return fOpen.FindModule("Mine", module);
  }
  std::vector<std::string> fFreed;
  TLoadedModulesList fOpen{kLoadedTexts};
};

// A text taken out of the library, or written anew, leaves the open modules
// (unless a window still shows it) and the text menus are rebuilt.
TEST_F(UserBibleOpenCopy, RemovedOrReplacedTextLeavesTheOpenModules) {
  EXPECT_TRUE(Import([](std::string&, std::string&) { return EUserBibleAnswer::kCancel; }).cancelled);
  EXPECT_EQ(fFreed, std::vector<std::string>{"Mine"});
  EXPECT_FALSE(MineOpen());
  EXPECT_EQ(gRefreshedKinds, std::vector<int32_t>{kLoadedTexts});

  fOpen.AddModule(new TOpenText("Mine", fFreed));
  gRefreshedKinds.clear();
  ASSERT_TRUE(Import([](std::string&, std::string&) { return EUserBibleAnswer::kOK; }).ok);
  EXPECT_EQ(fFreed, (std::vector<std::string>{"Mine", "Mine"}));
  EXPECT_FALSE(MineOpen());
  EXPECT_EQ(gRefreshedKinds, std::vector<int32_t>{kLoadedTexts});
  EXPECT_EQ(fLists.names.Count(), 2);
}

TEST_F(UserBibleOpenCopy, ShownTextStaysOpen) {
  gShowingDocs.push_back(new TShowingDoc("Mine"));
  EXPECT_FALSE(UserBibleChanged("Mine"));
  EXPECT_TRUE(MineOpen());
  EXPECT_TRUE(fFreed.empty());
  EXPECT_EQ(gRefreshedKinds, std::vector<int32_t>{kLoadedTexts});
  // Removing it from the library still takes it out of the lists.
  fLists.names.Add("Mine");
  fLists.types.Add(new TVersionTypeRec(0, 1, 0, 0, 1));
  UnregisterUserBible("Mine");
  EXPECT_TRUE(MineOpen());
  EXPECT_EQ(fLists.names.Count(), 1);
}

}  // namespace

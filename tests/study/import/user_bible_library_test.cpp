// The command's registration of a user Bible in the text library, and its
// undoing when the import does not finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "foundation/string_arrays.h"
#include "import_fixture.h"
#include "modules/text/library_registration.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_entry.h"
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
    fUserFiles = fTemp.Path() + "User Files";
    fs::create_directories(fUserFiles);
    std::ofstream(fTemp.Path() + "source.txt", std::ios::binary) << "Gen 1:1 In the beginning.\r";
    ResetImportRec();
  }
  void TearDown() override {
    gModuleKindListsHook = nullptr;
    gTextLists = nullptr;
  }
  TUserBibleImportResult Import(std::function<EUserBibleAnswer(std::string&, std::string&)> askComments) {
    TUserBibleHooks hooks = MakeUserBibleCommandHooks(fUserFiles);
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

TEST_F(UserBibleLibrary, ImportedBibleIsRegisteredWithItsHeader) {
  ASSERT_TRUE(Import([](std::string&, std::string&) { return EUserBibleAnswer::kOK; }).ok);
  ASSERT_EQ(fLists.names.Count(), 2);
  EXPECT_EQ(fLists.names.Get(2), "Mine");
  ASSERT_NE(fLists.library.GetFolderRec(2), nullptr);
  EXPECT_EQ(fLists.library.GetFolderRec(2)->path, u"Bibles/Mine.qvn2");
  ASSERT_NE(fLists.types.GetInfo(2), nullptr);
  bool error = false;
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

}  // namespace

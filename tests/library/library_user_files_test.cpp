// Adding user files to the Library: the library kind of a file, the add-files
// dialog run (asked again after one file, refused kinds, the notes-file
// limit), where an added entry goes in the tree, and the favourite workspaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/target/file_dialogs.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_user_files.h"
#include "library/library_window.h"
#include "modules/text/library_registration.h"
#include "settings/files/general_settings.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "support/shipped_string_lists.h"

namespace {

TEST(LibraryUserFileKinds, FileKindModuleTypeAndDocumentClassChooseTheKind) {
  // A tool's document class comes from its version record.
  const TDocClassLookup classes = [](const std::u16string& name, int16_t& docClass) {
    if (name == u"Unlisted") return false;
    docClass = static_cast<int16_t>(name[0] - u'0');
    return true;
  };
  struct Case {
    int32_t fileKind;
    int32_t moduleType;
    const char16_t* name;
    int16_t want;
  };
  const Case cases[] = {
      {0, 0, u"x", 12},  {12, 0, u"x", 1},  {31, 10, u"x", 1}, {12, 1, u"0", 3},         {12, 1, u"1", 4},
      {31, 11, u"2", 2}, {12, 1, u"3", 5},  {12, 1, u"4", 6},  {12, 1, u"5", 0},         {12, 1, u"Unlisted", 0},
      {12, 3, u"x", 7},  {12, 2, u"x", 0},  {13, 0, u"x", 11}, {15, 0, u"x", 10},        {30, 0, u"x", 10},
      {16, 0, u"x", 9},  {17, 0, u"x", 9},  {18, 0, u"x", 8},  {20, 0, u"x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileKind) + "/" + std::to_string(c.moduleType) + " " + UStrToAnsi(c.name));
    EXPECT_EQ(GetUserFileLibraryKind(c.fileKind, c.moduleType, c.name, classes), c.want);
  }
}

// The dialog answers in turn (an empty answer cancels); every call is counted.
struct TAddingRun {
  std::vector<std::vector<std::u16string>> answers;
  int asked = 0;
  std::vector<std::u16string> installed;
  std::vector<std::u16string> notesAdded;
  std::vector<std::string> alerts;
  int32_t notesCount = 0;
  bool installFails = false;

  TAddUserFilesServices Services() {
    TAddUserFilesServices s;
    s.askForFiles = [this](std::vector<std::u16string>& chosen) {
      if (asked >= static_cast<int>(answers.size())) return false;
      chosen = answers[static_cast<size_t>(asked++)];
      return !chosen.empty();
    };
    s.openModuleFile = [this](const std::u16string& path, int32_t, int32_t& docClass) {
      if (installFails) return false;
      installed.push_back(path);
      docClass = 0;
      return true;
    };
    s.notesFileCount = [this] { return notesCount; };
    s.addNotesFile = [this](const std::u16string& path) {
      notesAdded.push_back(path);
      ++notesCount;
      return true;
    };
    s.alert = [this](int16_t list, int16_t index, int16_t detail, const std::u16string& insert) {
      alerts.push_back(std::to_string(list) + "/" + std::to_string(index) + "/" + std::to_string(detail) + " " +
                       UStrToAnsi(insert));
    };
    return s;
  }
};

TEST(LibraryAddingFiles, OneFileBringsTheDialogBackSeveralFilesOrAnErrorDoNot) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::u16string>> answers;
    bool installFails;
    int wantAsked;
    size_t wantInstalled;
  };
  const std::vector<Case> cases = {
      {"one user tool, then cancel", {{u"/u/Mine.amytool"}, {}}, false, 2, 1},
      {"one, one, then cancel", {{u"/u/A.amytool"}, {u"/u/B.qvn7"}, {}}, false, 3, 2},
      {"two user tools at once", {{u"/u/A.amytool", u"/u/B.amytool"}, {u"/u/C.amytool"}}, false, 1, 2},
      {"a failed install", {{u"/u/A.amytool"}, {u"/u/B.amytool"}}, true, 1, 0},
      {"cancelled at once", {{}}, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAddingRun run;
    run.answers = c.answers;
    run.installFails = c.installFails;
    AddUserFilesToLibrary(nullptr, run.Services());
    EXPECT_EQ(run.asked, c.wantAsked);
    EXPECT_EQ(run.installed.size(), c.wantInstalled);
    EXPECT_TRUE(run.alerts.empty());
  }
}

TEST(LibraryAddingFiles, TheHundredAndFirstNotesFileIsRefused) {
  TAddingRun run;
  run.notesCount = 99;
  run.answers = {{u"/n/Sermons.zazorovo"}, {u"/n/More.zazorovo"}};
  EXPECT_EQ(AddUserFilesToLibrary(nullptr, run.Services()), 1);
  EXPECT_EQ(run.notesAdded, std::vector<std::u16string>{u"/n/Sermons.zazorovo"});
  ASSERT_EQ(run.alerts.size(), 1u);
  EXPECT_EQ(run.alerts[0], "7500/89/90 100");
  EXPECT_EQ(run.asked, 2) << "the refusal ends the run";
}

TEST(LibraryAddingFiles, AFileOfAnotherKindIsRefusedAndStopsTheFilesAfterIt) {
  TAddingRun run;
  run.answers = {{u"/d/Readme.txt", u"/d/Old.qvn4", u"/d/Mine.amytool"}};
  EXPECT_EQ(AddUserFilesToLibrary(nullptr, run.Services()), 0);
  EXPECT_EQ(run.alerts, std::vector<std::string>{"7008/22/43 Readme.txt"});
  EXPECT_TRUE(run.installed.empty());

  TAddingRun legacy;
  legacy.answers = {{u"/d/Old.qvn4"}};
  AddUserFilesToLibrary(nullptr, legacy.Services());
  EXPECT_EQ(legacy.alerts, std::vector<std::string>{"7008/22/43 Old.qvn4"}) << "old notes files are converted, not added";
}

// The program's dialog answers through the file-dialog host: one answer a
// turn, cancelled when they run out.
class TAddingDialogHost : public TFileDialogHost {
 public:
  bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen, bool& bundleChosen) override {
    fRequests.push_back(request);
    bundleChosen = false;
    if (fAnswers.empty()) return false;
    chosen = fAnswers.front();
    fAnswers.erase(fAnswers.begin());
    return !chosen.empty();
  }
  std::vector<std::vector<std::u16string>> fAnswers;
  std::vector<TFileDialogRequest> fRequests;
};

class LibraryAddingDialogTest : public ShippedStringListsTest {};

TEST_F(LibraryAddingDialogTest, TheProgramsDialogOffersSeveralFilesUnderItsTitle) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "qvn_lib_adding_dialog";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "A.amytool") << "a";
  std::ofstream(folder / "B.amytool") << "b";
  TAddingDialogHost host;
  host.fAnswers = {{AnsiToUStr((folder / "A.amytool").string()), AnsiToUStr((folder / "B.amytool").string())}};
  TFileDialogHost* saved = GetFileDialogHost();
  SetFileDialogHost(&host);
  TAddUserFilesServices services = ProgramAddUserFilesServices();
  std::vector<std::u16string> chosen;
  EXPECT_TRUE(services.askForFiles(chosen));
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_FALSE(services.askForFiles(chosen)) << "cancelled";
  SetFileDialogHost(saved);
  ASSERT_EQ(host.fRequests.size(), 2u);
  EXPECT_TRUE(host.fRequests[0].fMultiple);
  EXPECT_EQ(host.fRequests[0].fTitle, u"Add to Library");
  fs::remove_all(folder);
}

// A window-less library whose writes are put off (as while a hidden library
// exists): the tools section with a renamed lexicon folder and the parallels
// folder, and the user files' fixed folders.
class LibraryAddedEntryTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    fSavedHidden = gHiddenLibraryActive;
    fSavedHiddenDoc = gHiddenLibraryDoc;
    gHiddenLibraryActive = true;
    fSavedCategories = gToolCategoriesHook.load();
    gToolCategoriesHook = &Categories;
    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    gHiddenLibraryDoc = fDoc.get();
    TLibraryTree* t = fDoc->fTree.get();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = Folder(s, u"Section", 0, true);
    }
    TOrganizeNode* tools = fDoc->SectionRoot(kToolsSection);
    tools->Add(Item(kToolsSection, u"Abbott"));
    tools->Add(fRenamed = Folder(kToolsSection, u"My Greek Words", 0, false));
    fRenamed->Add(Item(kToolsSection, u"Thayer"));
    fRenamed->Add(Item(kToolsSection, u"BDAG"));
    tools->Add(fDictionaries = Folder(kToolsSection, u"Dictionaries", 0, false));
    fDictionaries->Add(Item(kToolsSection, u"Easton"));
    tools->Add(fParallels = Folder(kToolsSection, u"Parallels", kParallelsSubKind, false, true));
    TOrganizeNode* user = fDoc->SectionRoot(kUserFilesSection);
    for (int32_t k = 1; k <= kUserFileFolderCount; ++k) user->Add(Folder(kUserFilesSection, u"Sub", k, false, true));
    Sub(kUserToolsSubKind)->Add(Item(kUserFilesSection, u"Mine", kUserToolsSubKind));
    Sub(kWorkspacesSubKind)->Add(Item(kUserFilesSection, u"Study", kWorkspacesSubKind));
    // The tools' document classes: LSJ a lexicon (2: kind 2), Smith of
    // class 4 (kind 6, no category).
    fNames = new TSortedStringArray();
    fInfos = new TVInfoArray();
    fNames->Add("LSJ");
    fInfos->AddItem(new TVersionTypeRec(0, 0, 0, 2, 0));
    fNames->Add("Smith");
    fInfos->AddItem(new TVersionTypeRec(0, 0, 0, 4, 0));
    fSavedNames = GetModuleNameList(2);
    fSavedInfos = GetVersionInfoList(2);
    SetModuleNameList(2, fNames);
    SetVersionInfoList(2, fInfos);
  }
  void TearDown() override {
    SetModuleNameList(2, fSavedNames);
    SetVersionInfoList(2, fSavedInfos);
    fInfos->FreeAll();
    delete fInfos;
    delete fNames;
    gHiddenLibraryDoc = fSavedHiddenDoc;
    fDoc.reset();
    gToolCategoriesHook = fSavedCategories;
    gHiddenLibraryActive = fSavedHidden;
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }
  // Category 1 holds the Greek lexicons; its folder is called "Lexicons".
  static bool Categories(TToolCategories& categories) {
    categories.names.assign(21, {});
    categories.names[0] = {"Thayer", "BDAG", "Abbott", "LSJ"};
    categories.folderNames.assign(22, "Other");
    categories.folderNames[0] = "Lexicons";
    categories.folderNames[21] = "Unsorted";
    return true;
  }
  TOrganizeNode* Item(int32_t section, const std::u16string& name, int32_t subKind = 0) {
    return new TOrganizeNode(fDoc->fTree.get(), section, subKind, 0, name, false, false, false, false);
  }
  TOrganizeNode* Folder(int32_t section, const std::u16string& name, int32_t subKind, bool open, bool system = false) {
    auto* folder = new TOrganizeNode(fDoc->fTree.get(), section, subKind, 0, name, true, false, system, false);
    folder->fFolderRec->isOpen = open;
    return folder;
  }
  TOrganizeNode* Sub(int32_t k) const { return fDoc->SectionRoot(kUserFilesSection)->Get(k); }
  static std::vector<std::u16string> Names(const TOrganizeNode* folder) {
    std::vector<std::u16string> names;
    for (int32_t i = 1; i <= folder->Count(); ++i) names.push_back(folder->Get(i)->fTheName);
    return names;
  }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  bool fSavedHidden = false;
  TOrganizeDoc* fSavedHiddenDoc = nullptr;
  TToolCategoriesHook fSavedCategories = nullptr;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode* fRenamed = nullptr;
  TOrganizeNode* fDictionaries = nullptr;
  TOrganizeNode* fParallels = nullptr;
  TSortedStringArray* fNames = nullptr;
  TVInfoArray* fInfos = nullptr;
  TSortedStringArray* fSavedNames = nullptr;
  TVInfoArray* fSavedInfos = nullptr;
};

TEST_F(LibraryAddedEntryTest, ANewToolJoinsTheFolderHoldingMostOfItsCategoryEvenRenamed) {
  AddModuleToLibraryWindows(12, 1, false, u"LSJ");
  EXPECT_EQ(Names(fRenamed), (std::vector<std::u16string>{u"Thayer", u"BDAG", u"LSJ"}));
  EXPECT_TRUE(fRenamed->IsOpenFolder());
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kToolsSection - 1]);

  // A tool of no category and no folder named for that: a new "Unsorted"
  // folder before the parallels folder.
  fDoc->AddModuleEntry(12, 1, false, u"Smith");
  TOrganizeNode* tools = fDoc->SectionRoot(kToolsSection);
  ASSERT_EQ(tools->Count(), 5);
  EXPECT_EQ(tools->Get(4)->fTheName, u"Unsorted");
  EXPECT_EQ(Names(tools->Get(4)), std::vector<std::u16string>{u"Smith"});
  EXPECT_EQ(tools->Get(5), fParallels);
}

TEST_F(LibraryAddedEntryTest, AnEntryOfTheSameNameIsReplacedOrKeptAndRemoveOnlyTakesAway) {
  fDoc->AddModuleEntry(17, 0, false, u"Mine");
  fDoc->AddModuleEntry(17, 0, false, u"Other");
  EXPECT_EQ(Names(Sub(kUserToolsSubKind)), (std::vector<std::u16string>{u"Mine", u"Other"}));
  fDoc->AddModuleEntry(13, 0, false, u"Study");
  fDoc->AddModuleEntry(13, 0, false, u"Sermon");
  EXPECT_EQ(Names(Sub(kWorkspacesSubKind)), (std::vector<std::u16string>{u"Study", u"Sermon"}));
  fDoc->AddModuleEntry(17, 0, true, u"Mine");
  EXPECT_EQ(Names(Sub(kUserToolsSubKind)), std::vector<std::u16string>{u"Other"});
  fDoc->AddModuleEntry(12, 3, false, u"Harmony");
  EXPECT_EQ(Names(fParallels), std::vector<std::u16string>{u"Harmony"});
}

TEST_F(LibraryAddedEntryTest, SavingUnderAFavouritesNameKeepsOneEntryWithTheNewPath) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  auto names = std::move(lists.favoriteNames);
  auto paths = std::move(lists.favoritePaths);
  auto folders = std::move(lists.favoriteFolders);
  auto file = std::move(lists.favoritesFile);
  lists.favoriteNames = std::make_unique<TUStrArray>();
  lists.favoritePaths = std::make_unique<TUStrArray>();
  lists.favoriteFolders = std::make_unique<TFolderArray>();
  lists.favoriteNames->Add(u"Study");
  lists.favoritePaths->Add(u"/old/Study.quorva");
  lists.favoriteFolders->Add(new TFolderRec());

  AddWorkspaceFavorite(u"/new/STUDY.quorva");
  AddWorkspaceFavorite(u"/new/Greek.quorva");
  AddWorkspaceFavorite(u"");
  ASSERT_EQ(lists.favoriteNames->Count(), 2);
  EXPECT_EQ(lists.favoritePaths->Get(1), u"/new/STUDY.quorva");
  EXPECT_EQ(lists.favoriteNames->Get(2), u"Greek");
  EXPECT_EQ(lists.favoriteFolders->Count(), 2);
  EXPECT_EQ(Names(Sub(kWorkspacesSubKind)), (std::vector<std::u16string>{u"Study", u"Greek"}));

  lists.favoriteFolders->FreeAll();
  lists.favoriteNames = std::move(names);
  lists.favoritePaths = std::move(paths);
  lists.favoriteFolders = std::move(folders);
  lists.favoritesFile = std::move(file);
}

}  // namespace

// Deleting rows of a window-less Library: which question the selection
// brings, what each answer does to the rows, the files, the recent list and
// the user groups, and the rows that stay when their files could not move.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/services/recent_modules.h"
#include "library/library_commands.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_removal.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file_ops.h"
#include "settings/lists/recent_modules.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "windows/tools/user_module_doc.h"

namespace {

namespace fs = std::filesystem;

TOrganizeNode* RmItem(TLibraryTree* tree, int32_t section, const std::u16string& name, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* RmFolder(TLibraryTree* tree, int32_t section, const std::u16string& name, bool open,
                        int32_t subKind = 0, bool system = false) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, system, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}
TOrganizeNode* RmDivider(TLibraryTree* tree, int32_t section, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, u"-", false, true, false, false);
}

std::vector<std::u16string> RmNames(const TOrganizeNode* folder) {
  std::vector<std::u16string> names;
  for (int32_t i = 1; i <= folder->Count(); ++i) names.push_back(folder->Get(i)->fTheName);
  return names;
}

// What the program does outside the tree, recorded.
std::vector<std::u16string> gRmTrashed;
std::u16string gRmTrashFails;
std::vector<std::pair<int32_t, std::u16string>> gRmArchived;
fs::path gRmDisk;
bool RmTrash(const std::u16string& path) {
  gRmTrashed.push_back(path);
  return path != gRmTrashFails;
}
std::u16string RmModuleFile(int32_t kind, const std::u16string& name, const std::u16string&) {
  return AnsiToUStr((gRmDisk / ("kind" + std::to_string(kind)) / UStrToAnsi(name)).string());
}
bool RmArchive(int32_t kind, const std::u16string& path) {
  gRmArchived.emplace_back(kind, path);
  return true;
}

// The documents open in the program: a stack window showing one file.
std::vector<TDocument*> gRmOpenDocs;
void RmOpenDocs(TDocumentList*& list) {
  list = new TDocumentList();
  for (TDocument* d : gRmOpenDocs) list->Add(d);
}
std::u16string gRmShownFile;
bool RmShowsFile(TDocument*, const std::u16string& file) { return file == gRmShownFile; }
class TRmStackWindowDoc : public TDocument {
 public:
  TRmStackWindowDoc() : TDocument(nullptr, 20) {}
  int16_t GetDocKind() override { return 20; }
};

class LibraryRemovalTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    SetAlertSink(&fAlerts);
    // Each box shown is answered with the next title of fAnswers (Cancel
    // when none is left).
    fAlerts.fWhileShown = [this] {
      const std::u16string want = fAnswers.empty() ? u"Cancel" : fAnswers.front();
      if (!fAnswers.empty()) fAnswers.erase(fAnswers.begin());
      fAlerts.fPress = kAlertNoButton;
      for (const TAlertButtonSpec& b : fAlerts.fShown.back().fButtons)
        if (b.fTitle == want) fAlerts.fPress = b.fPlace;
    };
    fSavedHooks = gLibraryRemovalHooks;
    gLibraryRemovalHooks = TLibraryRemovalHooks{};
    gLibraryRemovalHooks.moveToTrash = &RmTrash;
    gLibraryRemovalHooks.moduleFile = &RmModuleFile;
    gLibraryRemovalHooks.archive = &RmArchive;
    gRmTrashed.clear();
    gRmArchived.clear();
    gRmTrashFails.clear();
    gRmDisk = fs::temp_directory_path() /
              ("qvn_lib_removal_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(gRmDisk);
    fs::create_directories(gRmDisk / "Stacks" / "Romans");
    fs::create_directories(gRmDisk / "Stacks" / "Acts");
    std::ofstream(gRmDisk / "Stacks" / "Romans" / "Chapter 8.astack") << "stack";
    std::ofstream(gRmDisk / "Stacks" / "Acts" / "Paul.astack") << "stack";
    std::ofstream(gRmDisk / "Stacks" / "Romans" / "Paul.astack") << "stack";
    std::ofstream(gRmDisk / "Stacks" / "Paul.astack") << "stack";

    fSavedRecent = gRecentModules;
    gRecentModules = &fRecent;
    for (const char* name : {"KJV", "GNT", "Thayer"}) {
      auto* rec = new TRecentModulesRec();
      rec->moduleKind = std::string(name) == "Thayer" ? 2 : 1;
      rec->moduleName = name;
      fRecent.Add(rec);
    }
    SetAllDocumentsProc(&RmOpenDocs);
    gRmOpenDocs.clear();

    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;
    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    TLibraryTree* t = fDoc->fTree.get();
    t->fSources.stacksFolder = AnsiToUStr((gRmDisk / "Stacks").string());
    t->fSources.recentModules = &fRecent;
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = RmFolder(t, s, u"Section", true, 0, true);
    }
    TOrganizeNode* texts = fDoc->SectionRoot(kTextsSection);
    texts->Add(fGreek = RmFolder(t, kTextsSection, u"Greek", false));
    fGreek->Add(fGNT = RmItem(t, kTextsSection, u"GNT"));
    fGreek->Add(RmItem(t, kTextsSection, u"LXX"));
    texts->Add(fTextDivider = RmDivider(t, kTextsSection));
    texts->Add(fKJV = RmItem(t, kTextsSection, u"KJV"));
    texts->Add(fASV = RmItem(t, kTextsSection, u"ASV"));
    fDoc->SectionRoot(kToolsSection)->Add(fThayer = RmItem(t, kToolsSection, u"Thayer"));
    TOrganizeNode* user = fDoc->SectionRoot(kUserFilesSection);
    for (int32_t k = 1; k <= kUserFileFolderCount; ++k)
      user->Add(RmFolder(t, kUserFilesSection, u"Sub" + AnsiToUStr(std::to_string(k)), true, k, true));
    Sub(kUserToolsSubKind)->Add(fUserTool = RmItem(t, kUserFilesSection, u"My Words", kUserToolsSubKind));
    Sub(kUserNotesSubKind)->Add(fNotes = RmItem(t, kUserFilesSection, u"My Notes", kUserNotesSubKind));
    Sub(kStacksSubKind)->Add(fRomans = RmFolder(t, kUserFilesSection, u"Romans", true, kStacksSubKind));
    fRomans->Add(fChapter8 = RmItem(t, kUserFilesSection, u"Chapter 8", kStacksSubKind));
    fRomans->Add(fPaulInRomans = RmItem(t, kUserFilesSection, u"Paul", kStacksSubKind));
    Sub(kUserGroupsSubKind)->Add(fGroup = RmFolder(t, kUserFilesSection, u"Reading", true, kUserGroupsSubKind));
    fGroup->Add(RmItem(t, kUserFilesSection, u"KJV", kUserGroupsSubKind));
    fGroup->Add(RmItem(t, kUserFilesSection, u"Thayer", kUserGroupsSubKind));
    fDoc->SetModelBounds(Rect{0, 0, 2000, 300});
    fDoc->UpdateScrollRanges();
  }
  void TearDown() override {
    fDoc.reset();
    gHiddenLibraryActive = fSavedHidden;
    SetAllDocumentsProc(nullptr);
    gDocumentShowsUserFileHook = nullptr;
    gRecentModules = fSavedRecent;
    fRecent.FreeAll();
    fs::remove_all(gRmDisk);
    gLibraryRemovalHooks = fSavedHooks;
    SetAlertSink(nullptr);
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }

  // The delete command; the recent section it rebuilds takes the program's
  // sources, so the test's folder is given back afterwards.
  void Delete() {
    fDoc->DoLibraryCommand(kLibDeleteCode);
    fDoc->fTree->fSources.stacksFolder = AnsiToUStr((gRmDisk / "Stacks").string());
    fDoc->fTree->fSources.recentModules = &fRecent;
  }
  TOrganizeNode* Sub(int32_t k) const { return fDoc->SectionRoot(kUserFilesSection)->Get(k); }
  void Select(std::initializer_list<TOrganizeNode*> rows) {
    DeselectAll(fDoc->MakeFrame(), 0);
    for (TOrganizeNode* row : rows) row->fSelected = true;
  }
  std::vector<std::u16string> RecentNames() const {
    std::vector<std::u16string> names;
    for (int32_t i = 1; i <= fRecent.Count(); ++i) names.push_back(AnsiToUStr(fRecent.Get(i)->moduleName));
    return names;
  }
  std::u16string File(const std::string& relative) const { return AnsiToUStr((gRmDisk / relative).string()); }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  TLibraryRemovalHooks fSavedHooks;
  TRecentModulesArray fRecent;
  TRecentModulesArray* fSavedRecent = nullptr;
  bool fSavedHidden = false;
  TRecordingAlertSink fAlerts;
  std::vector<std::u16string> fAnswers;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode *fGreek, *fGNT, *fTextDivider, *fKJV, *fASV, *fThayer, *fUserTool, *fNotes, *fRomans, *fChapter8,
      *fPaulInRomans, *fGroup;
};

TEST_F(LibraryRemovalTest, TheQuestionAndItsButtonsFollowWhatTheSelectionHolds) {
  struct Case {
    const char* what;
    std::vector<TOrganizeNode*> rows;
    const char* wantText;  // empty: nothing asked
    std::vector<std::u16string> wantButtons;
  };
  const std::vector<std::u16string> trashOrArchive = {u"Move to Trash", u"Archive", u"Cancel"};
  const std::vector<std::u16string> trashOnly = {u"Move to Trash", u"Cancel"};
  const Case cases[] = {
      {"one text", {fKJV}, "Remove KJV from the library? Move to Trash also moves its file", trashOrArchive},
      {"two modules", {fKJV, fThayer}, "Remove these 2 entries from the library? Move to Trash", trashOrArchive},
      {"a stack and a text", {fChapter8, fKJV}, "Remove these 2 entries from the library and move", trashOnly},
      {"a stack folder and a divider", {fRomans, fTextDivider}, "starting with Romans", trashOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeselectAll(fDoc->MakeFrame(), 0);
    for (TOrganizeNode* row : c.rows) row->fSelected = true;
    Delete();
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    std::vector<std::u16string> buttons;
    for (const TAlertButtonSpec& b : fAlerts.fShown[0].fButtons) buttons.push_back(b.fTitle);
    EXPECT_EQ(buttons, c.wantButtons);
    const std::vector<std::string> texts = fAlerts.TakeAsciiTexts();
    EXPECT_NE(texts[0].find(c.wantText), std::string::npos) << texts[0];
    // Cancel leaves every row, file and list as it was.
    EXPECT_TRUE(gRmTrashed.empty());
    EXPECT_EQ(RmNames(fDoc->SectionRoot(kTextsSection)), (std::vector<std::u16string>{u"Greek", u"-", u"KJV", u"ASV"}));
    EXPECT_EQ(fRomans->Count(), 2);
    EXPECT_EQ(RecentNames().size(), 3u);
  }

  // Dividers and plain folders go without a question; a closed folder's
  // texts take its place in their order.
  Select({fTextDivider, fGreek});
  Delete();
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_EQ(RmNames(fDoc->SectionRoot(kTextsSection)),
            (std::vector<std::u16string>{u"GNT", u"LXX", u"KJV", u"ASV"}));
  EXPECT_FALSE(fGNT->fSelected);
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_TRUE(gRmTrashed.empty());
}

TEST_F(LibraryRemovalTest, ATextLeavesTheRecentListAndEveryGroupAndArchivingTakesOnlyUserFiles) {
  Select({fKJV, fUserTool, fNotes});
  fAnswers = {u"Archive"};
  Delete();
  EXPECT_EQ(RmNames(fDoc->SectionRoot(kTextsSection)), (std::vector<std::u16string>{u"Greek", u"-", u"ASV"}));
  EXPECT_EQ(Sub(kUserToolsSubKind)->Count(), 0);
  EXPECT_EQ(Sub(kUserNotesSubKind)->Count(), 0);
  EXPECT_EQ(RecentNames(), (std::vector<std::u16string>{u"GNT", u"Thayer"}));
  // The recent section is built again from the list.
  EXPECT_EQ(RmNames(fDoc->SectionRoot(kRecentSection)), (std::vector<std::u16string>{u"GNT", u"Thayer"}));
  EXPECT_EQ(RmNames(fGroup), (std::vector<std::u16string>{u"Thayer"}));
  // The user tool and the notes went to the archive; the text's file stayed.
  EXPECT_EQ(gRmArchived, (std::vector<std::pair<int32_t, std::u16string>>{
                             {4, File("kind4/My Words")}, {5, File("kind5/My Notes")}}));
  EXPECT_TRUE(gRmTrashed.empty());

  // A group goes with its references only; the modules stay.
  Select({fGroup});
  Delete();
  EXPECT_EQ(Sub(kUserGroupsSubKind)->Count(), 0);
  EXPECT_EQ(fDoc->SectionRoot(kToolsSection)->Count(), 1);
}

TEST_F(LibraryRemovalTest, FilesGoToTheTrashAndARowWhoseFileStayedIsKept) {
  gRmTrashFails = File("kind1/ASV");
  Select({fKJV, fASV, fChapter8});
  fAnswers = {u"Move to Trash"};
  Delete();
  EXPECT_EQ(gRmTrashed, (std::vector<std::u16string>{File("kind1/KJV"), File("kind1/ASV"),
                                                     File("Stacks/Romans/Chapter 8.astack")}));
  // ASV's file is still there, and so is its row, named in the alert.
  EXPECT_EQ(RmNames(fDoc->SectionRoot(kTextsSection)), (std::vector<std::u16string>{u"Greek", u"-", u"ASV"}));
  EXPECT_EQ(RmNames(fRomans), (std::vector<std::u16string>{u"Paul"}));
  const std::vector<std::string> texts = fAlerts.TakeAsciiTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("kind1/ASV could not be moved to the Trash"), std::string::npos) << texts[1];

  // A stack folder goes to the Trash as one folder, with its rows.
  Select({fRomans});
  fAnswers = {u"Move to Trash"};
  Delete();
  EXPECT_EQ(gRmTrashed.back(), File("Stacks/Romans"));
  EXPECT_EQ(Sub(kStacksSubKind)->Count(), 0);
}

TEST_F(LibraryRemovalTest, AStackNameFoundTwiceOnDiskHasNoFileUntilItsFolderSettlesIt) {
  std::u16string file;
  // "Paul.astack" lies in Romans, in Acts and at the top: inside Romans the
  // folder's name settles it.
  ASSERT_TRUE(GetRowFile(*fDoc->fTree, fPaulInRomans, file));
  EXPECT_EQ(file, File("Stacks/Romans/Paul.astack"));
  EXPECT_TRUE(fAlerts.fShown.empty());
  // A second Romans folder deeper down makes two matches: 7500/242, no file.
  fs::create_directories(gRmDisk / "Stacks" / "Acts" / "Romans");
  std::ofstream(gRmDisk / "Stacks" / "Acts" / "Romans" / "Paul.astack") << "stack";
  EXPECT_FALSE(GetRowFile(*fDoc->fTree, fPaulInRomans, file));
  const std::vector<std::string> texts = fAlerts.TakeAsciiTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("More than one stack file could be Paul"), std::string::npos) << texts[0];
  // Deleting it then leaves every file alone.
  Select({fPaulInRomans});
  fAnswers = {u"Move to Trash"};
  Delete();
  EXPECT_TRUE(gRmTrashed.empty());
  EXPECT_TRUE(fs::exists(gRmDisk / "Stacks" / "Romans" / "Paul.astack"));

  // Show reveals the file of any row that has one.
  std::vector<std::u16string> revealed;
  static std::vector<std::u16string>* gShown = nullptr;
  gShown = &revealed;
  const TRevealFileProc savedReveal = gRevealFileHook;
  gRevealFileHook = [](const std::u16string&, const std::u16string& item) { gShown->push_back(item); };
  Select({fThayer});
  fDoc->DoLibraryCommand(kLibShowCode);
  Select({fChapter8});
  fDoc->DoLibraryCommand(kLibShowCode);
  gRevealFileHook = savedReveal;
  EXPECT_EQ(revealed, (std::vector<std::u16string>{File("kind2/Thayer"), File("Stacks/Romans/Chapter 8.astack")}));
}

TEST_F(LibraryRemovalTest, DecliningToCloseTheWindowsThatShowARowChangesNothing) {
  TRmStackWindowDoc window;
  gRmOpenDocs = {&window};
  gRmShownFile = File("Stacks/Romans/Chapter 8.astack");
  gDocumentShowsUserFileHook = &RmShowsFile;
  Select({fChapter8});
  fAnswers = {u"Move to Trash", u"No"};
  Delete();
  const std::vector<std::string> texts = fAlerts.TakeAsciiTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("open in windows"), std::string::npos) << texts[1];
  EXPECT_TRUE(gRmTrashed.empty());
  EXPECT_EQ(fRomans->Count(), 2);
  EXPECT_TRUE(fChapter8->fSelected);
  EXPECT_FALSE(fDoc->fTree->fSectionChanged[kUserFilesSection - 1]);
}

}  // namespace

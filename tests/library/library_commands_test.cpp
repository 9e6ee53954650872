// The Library's edit commands on a window-less library: where new folders
// and dividers go and what refuses them, the stack folders made on disk with
// unique names, sorting, showing a stack in the file manager, the program
// menu's commands and the arrow keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "foundation/text_convert.h"
#include "library/library_commands.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "platform/files/file_ops.h"
#include "platform/text/text_services.h"
#include "settings/files/general_settings.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"

namespace {

namespace fs = std::filesystem;

// A library that notes the rows it starts renaming.
class TCommandsLibrary : public TOrganizeDoc {
 public:
  TCommandsLibrary() : TOrganizeDoc(nullptr, true) {}
  void BeginRename(TOrganizeNode* node) override { fRenamed.push_back(node); }
  std::vector<TOrganizeNode*> fRenamed;
};

TOrganizeNode* CmdItem(TLibraryTree* tree, int32_t section, const std::u16string& name, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* CmdFolder(TLibraryTree* tree, int32_t section, const std::u16string& name, bool open,
                         int32_t subKind = 0, bool system = false) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, system, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

int32_t CmdIndexOf(const TOrganizeNode* holder, const TOrganizeNode* row) {
  for (int32_t i = 1; i <= holder->Count(); ++i)
    if (holder->Get(i) == row) return i;
  return 0;
}

int gCmdBeeps = 0;
void CountCmdBeep() { ++gCmdBeeps; }

std::vector<std::pair<std::u16string, std::u16string>> gCmdRevealed;
void RecordCmdReveal(const std::u16string& folder, const std::u16string& item) {
  gCmdRevealed.emplace_back(folder, item);
}

class LibraryCommandsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    SetAlertSink(&fAlerts);
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = &CountCmdBeep;
    gCmdBeeps = 0;
    fSavedReveal = gRevealFileHook;
    gRevealFileHook = &RecordCmdReveal;
    gCmdRevealed.clear();
    fDisk = fs::temp_directory_path() /
            ("qvn_lib_cmds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(fDisk);
    fs::create_directories(fDisk / "Stacks");

    // Writing is put off as while a hidden library exists, so the marks the
    // commands leave stay to be seen.
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;
    fDoc = std::make_unique<TCommandsLibrary>();
    TLibraryTree* t = fDoc->fTree.get();
    t->fSources.stacksFolder = AnsiToUStr((fDisk / "Stacks").string());
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = CmdFolder(t, s, u"Section", true, 0, true);
    }
    Root(kRecentSection)->Add(CmdItem(t, kRecentSection, u"KJV"));
    TOrganizeNode* texts = Root(kTextsSection);
    texts->Add(fOpenFolder = CmdFolder(t, kTextsSection, u"Greek", true));
    fOpenFolder->Add(fGNT = CmdItem(t, kTextsSection, u"GNT"));
    fOpenFolder->Add(fLXX = CmdItem(t, kTextsSection, u"LXX"));
    texts->Add(fClosedFolder = CmdFolder(t, kTextsSection, u"Latin", false));
    fClosedFolder->Add(CmdItem(t, kTextsSection, u"Vulgate"));
    texts->Add(fKJV = CmdItem(t, kTextsSection, u"KJV"));
    TOrganizeNode* tools = Root(kToolsSection);
    tools->Add(CmdItem(t, kToolsSection, u"Thayer"));
    tools->Add(CmdItem(t, kToolsSection, u"BDAG"));
    tools->Add(CmdItem(t, kToolsSection, u"Zodhiates"));
    tools->Add(CmdItem(t, kToolsSection, u"Abbott"));
    tools->Add(fParallels = CmdFolder(t, kToolsSection, u"Parallels", false, kParallelsSubKind, true));
    TOrganizeNode* user = Root(kUserFilesSection);
    for (int32_t k = 1; k <= kUserFileFolderCount; ++k)
      user->Add(CmdFolder(t, kUserFilesSection, u"Sub" + AnsiToUStr(std::to_string(k)), k == kUserGroupsSubKind, k,
                          true));
    Sub(kUserGroupsSubKind)->Add(fGroup = CmdFolder(t, kUserFilesSection, u"Greek", true, kUserGroupsSubKind));
    fGroup->Add(fGroupEntry = CmdItem(t, kUserFilesSection, u"GNT", kUserGroupsSubKind));
    fDoc->SetModelBounds(Rect{0, 0, 2000, 300});
    fDoc->UpdateScrollRanges();
  }
  void TearDown() override {
    fDoc.reset();
    gHiddenLibraryActive = fSavedHidden;
    fs::remove_all(fDisk);
    gRevealFileHook = fSavedReveal;
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }

  TOrganizeNode* Root(int32_t s) const { return fDoc->SectionRoot(s); }
  TOrganizeNode* Sub(int32_t k) const { return Root(kUserFilesSection)->Get(k); }
  void SelectOnly(TOrganizeNode* node) {
    DeselectAll(fDoc->MakeFrame(), 0);
    node->fSelected = true;
  }
  std::vector<TOrganizeNode*> Selected() const {
    std::vector<TOrganizeNode*> out;
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) Collect(Root(s), out);
    return out;
  }
  static void Collect(TOrganizeNode* node, std::vector<TOrganizeNode*>& out) {
    if (node->fSelected) out.push_back(node);
    for (int32_t i = 1; i <= node->Count(); ++i) Collect(node->Get(i), out);
  }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
  TRevealFileProc fSavedReveal = nullptr;
  bool fSavedHidden = false;
  TRecordingAlertSink fAlerts;
  fs::path fDisk;
  std::unique_ptr<TCommandsLibrary> fDoc;
  TOrganizeNode *fOpenFolder, *fGNT, *fLXX, *fClosedFolder, *fKJV, *fParallels, *fGroup, *fGroupEntry;
};

TEST_F(LibraryCommandsTest, NewFolderGoesFirstUnderARootOrAnOpenFolderAndAfterAClosedOne) {
  struct Case {
    const char* what;
    TOrganizeNode* selected;
    TOrganizeNode* wantHolder;
    int32_t wantPosition;
  };
  // Each case starts from the rows of SetUp plus what earlier cases made.
  const Case cases[] = {
      {"section root", Root(kTextsSection), Root(kTextsSection), 1},
      {"open folder", fOpenFolder, fOpenFolder, 1},
      {"closed folder", fClosedFolder, Root(kTextsSection), -1},
      {"row in an open folder", fLXX, fOpenFolder, -1},
  };
  Root(kTextsSection)->fFolderRec->isOpen = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectOnly(c.selected);
    fDoc->fRenamed.clear();
    fDoc->fTree->fSectionChanged[kTextsSection - 1] = false;
    TOrganizeNode* before = c.selected;
    fDoc->DoLibraryCommand(kLibNewFolderCode);
    ASSERT_EQ(fDoc->fRenamed.size(), 1u);
    TOrganizeNode* made = fDoc->fRenamed.front();
    EXPECT_TRUE(made->IsFolder());
    EXPECT_EQ(made->fTheName, u"New Folder");
    EXPECT_EQ(Selected(), std::vector<TOrganizeNode*>{made});
    const int32_t at = CmdIndexOf(c.wantHolder, made);
    if (c.wantPosition > 0) {
      EXPECT_EQ(at, c.wantPosition);
    } else {
      // Right after the selected row.
      EXPECT_EQ(at, CmdIndexOf(c.wantHolder, before) + 1);
    }
    EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
  }
  // The texts section opened for the first new folder.
  EXPECT_TRUE(Root(kTextsSection)->IsOpenFolder());
}

TEST_F(LibraryCommandsTest, NewEntriesWhereTheyAreRefused) {
  // The recent modules take nothing: a beep.
  SelectOnly(Root(kRecentSection)->Get(1));
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  EXPECT_EQ(Root(kRecentSection)->Count(), 1);
  EXPECT_EQ(gCmdBeeps, 1);

  // A folder among the workspace favourites beeps; a divider is made first in it.
  SelectOnly(Sub(kWorkspacesSubKind));
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  EXPECT_EQ(Sub(kWorkspacesSubKind)->Count(), 0);
  EXPECT_EQ(gCmdBeeps, 2);
  TOrganizeNode* divider =
      fDoc->NewLibraryEntry(Root(kUserFilesSection), kUserFilesSection, false, true, kWorkspacesSubKind, 0);
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(Sub(kWorkspacesSubKind)->Get(1), divider);
  EXPECT_TRUE(divider->IsDivider());
  EXPECT_EQ(divider->fTheName, u"-");

  // A divider from the action menu is refused on a subsection and on the root.
  for (TOrganizeNode* row : {Sub(kUserNotesSubKind), Root(kUserFilesSection)}) {
    SelectOnly(row);
    fDoc->DoLibraryCommand(kLibNewDividerCode);
  }
  EXPECT_EQ(Sub(kUserNotesSubKind)->Count(), 0);
  EXPECT_EQ(Root(kUserFilesSection)->Count(), kUserFileFolderCount);

  // A folder inside a user group: alert 7500/149 and nothing made.
  SelectOnly(fGroupEntry);
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  EXPECT_EQ(fGroup->Count(), 1);
  const std::vector<std::string> alerts = fAlerts.TakeAsciiTexts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("inside a group"), std::string::npos) << alerts[0];
  // A divider there is fine; a group selected makes a new group beside it.
  fDoc->DoLibraryCommand(kLibNewDividerCode);
  EXPECT_EQ(fGroup->Count(), 2);
  EXPECT_TRUE(fGroup->Get(2)->IsDivider());
  SelectOnly(fGroup);
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  ASSERT_EQ(Sub(kUserGroupsSubKind)->Count(), 2);
  EXPECT_EQ(Sub(kUserGroupsSubKind)->Get(2)->fTheName, u"New Folder");
  EXPECT_EQ(fGroup->Count(), 2);
}

TEST_F(LibraryCommandsTest, NewStackFoldersTakeUniqueNamesAndAreMadeOnDisk) {
  const fs::path stacks = fDisk / "Stacks";
  SelectOnly(Sub(kStacksSubKind));
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  ASSERT_EQ(Sub(kStacksSubKind)->Count(), 1);
  TOrganizeNode* first = Sub(kStacksSubKind)->Get(1);
  EXPECT_EQ(first->fTheName, u"New Folder");
  EXPECT_TRUE(fs::is_directory(stacks / "New Folder"));
  EXPECT_TRUE(Sub(kStacksSubKind)->IsOpenFolder());

  // The new folder is selected (and closed): the next one follows it.
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  ASSERT_EQ(Sub(kStacksSubKind)->Count(), 2);
  EXPECT_EQ(Sub(kStacksSubKind)->Get(2)->fTheName, u"New Folder1");
  EXPECT_TRUE(fs::is_directory(stacks / "New Folder1"));

  // Inside an open folder the name is unique at any depth and the folder is
  // made inside its parent's folder on disk.
  SelectOnly(first);
  first->fFolderRec->isOpen = true;
  fDoc->DoLibraryCommand(kLibNewFolderCode);
  ASSERT_EQ(first->Count(), 1);
  EXPECT_EQ(first->Get(1)->fTheName, u"New Folder2");
  EXPECT_TRUE(fs::is_directory(stacks / "New Folder" / "New Folder2"));

  // Numbers past nine take two digits.
  std::vector<std::u16string> paths = {u"/N"};
  for (int i = 1; i <= 9; ++i) paths.push_back(u"/a/N" + AnsiToUStr(std::to_string(i)) + u"/b");
  EXPECT_EQ(UniqueFolderName(u"N", paths), u"N10");
  EXPECT_EQ(UniqueFolderName(u"N", {u"/NN", u"/xN"}), u"N");
}

TEST_F(LibraryCommandsTest, SortingByNameKeepsTheParallelsLastInTheTools) {
  SelectOnly(Root(kToolsSection)->Get(2));
  fDoc->DoLibraryCommand(kLibSortCode);
  TOrganizeNode* tools = Root(kToolsSection);
  std::vector<std::u16string> names;
  for (int32_t i = 1; i <= tools->Count(); ++i) names.push_back(tools->Get(i)->fTheName);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Abbott", u"BDAG", u"Thayer", u"Zodhiates", u"Parallels"}));
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kToolsSection - 1]);

  // A selected open folder sorts its own rows; a section-6 subsection keeps
  // the fixed order of its siblings.
  fOpenFolder->Add(CmdItem(fDoc->fTree.get(), kTextsSection, u"Aland"));
  SelectOnly(fOpenFolder);
  fDoc->DoLibraryCommand(kLibSortCode);
  EXPECT_EQ(fOpenFolder->Get(1)->fTheName, u"Aland");
  EXPECT_EQ(Root(kTextsSection)->Get(1), fOpenFolder);
  Sub(kStacksSubKind)->fTheName = u"A stacks";
  SelectOnly(Root(kUserFilesSection));
  fDoc->DoLibraryCommand(kLibSortCode);
  for (int32_t k = 1; k <= kUserFileFolderCount; ++k) EXPECT_EQ(Sub(k)->fSubKind, k);
}

TEST_F(LibraryCommandsTest, ArrowKeysMoveTheSelectionAndWrapWithinTheirParent) {
  struct Case {
    const char* what;
    TOrganizeNode* from;
    int16_t key;
    TOrganizeNode* want;
  };
  const Case cases[] = {
      {"down on a last child selects the first", fLXX, 31, fGNT},
      {"up on a first child selects the last", fGNT, 30, fLXX},
      {"down on an open folder enters it", fOpenFolder, 31, fGNT},
      {"down on a closed folder passes it", fClosedFolder, 31, fKJV},
      {"up on section 1's root selects section 6's", Root(kRecentSection), 30, Root(kUserFilesSection)},
      {"down on an open root selects its first row", Root(kTextsSection), 31, fOpenFolder},
      {"down on section 6's closed root selects section 1's", Root(kUserFilesSection), 31, Root(kRecentSection)},
      {"up on a root selects the root above", Root(kToolsSection), 30, Root(kDatabasesSection)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root(kUserFilesSection)->fFolderRec->isOpen = c.from != Root(kUserFilesSection);
    SelectOnly(c.from);
    fDoc->DoCursorKey(c.key, false, false);
    EXPECT_EQ(Selected(), std::vector<TOrganizeNode*>{c.want});
  }
  // Nothing selected, or another key: nothing moves.
  DeselectAll(fDoc->MakeFrame(), 0);
  fDoc->DoCursorKey(31, false, false);
  EXPECT_TRUE(Selected().empty());
  SelectOnly(fKJV);
  fDoc->DoCursorKey(29, false, false);
  EXPECT_EQ(Selected(), std::vector<TOrganizeNode*>{fKJV});
}

TEST_F(LibraryCommandsTest, MenuCommandsAreSwallowedWithoutTheirBitAndShowRevealsAStack) {
  // New folder (114) with nothing selected: handled, nothing made.
  DeselectAll(fDoc->MakeFrame(), 0);
  const int32_t texts = Root(kTextsSection)->Count();
  EXPECT_TRUE(fDoc->DoMenuCommand(114));
  EXPECT_TRUE(fDoc->DoMenuCommand(104));
  EXPECT_EQ(Root(kTextsSection)->Count(), texts);
  EXPECT_TRUE(fDoc->fRenamed.empty());
  // With a text selected the menu's new folder makes one and renames it.
  SelectOnly(fKJV);
  EXPECT_TRUE(fDoc->DoMenuCommand(114));
  EXPECT_EQ(Root(kTextsSection)->Count(), texts + 1);
  EXPECT_EQ(fDoc->fRenamed.size(), 1u);
  // 6 clears the selection.
  EXPECT_TRUE(fDoc->DoMenuCommand(6));
  EXPECT_TRUE(Selected().empty());

  // Show on a stack inside a folder asks the file manager for its file.
  TLibraryTree* t = fDoc->fTree.get();
  TOrganizeNode* folder = CmdFolder(t, kUserFilesSection, u"Romans", true, kStacksSubKind);
  Sub(kStacksSubKind)->Add(folder);
  Sub(kStacksSubKind)->fFolderRec->isOpen = true;
  TOrganizeNode* stack = CmdItem(t, kUserFilesSection, u"Chapter 8", kStacksSubKind);
  folder->Add(stack);
  fs::create_directories(fDisk / "Stacks" / "Romans");
  std::ofstream(fDisk / "Stacks" / "Romans" / "Chapter 8.astack") << "stack";
  SelectOnly(stack);
  fDoc->DoLibraryCommand(kLibShowCode);
  const std::u16string base = t->fSources.stacksFolder;
  ASSERT_EQ(gCmdRevealed.size(), 1u);
  EXPECT_EQ(gCmdRevealed[0].first, base + u"/Romans");
  EXPECT_EQ(gCmdRevealed[0].second, base + u"/Romans/Chapter 8.astack");
  // A text has no file of the user's: nothing is shown.
  SelectOnly(fKJV);
  fDoc->DoLibraryCommand(kLibShowCode);
  EXPECT_EQ(gCmdRevealed.size(), 1u);
}

}  // namespace

// Renaming Library rows in place, the user groups and the action menu, with
// a stand-in for the Library window that records what it is asked to show.
// The stacks and papers live in a temporary folder, so their renames reach
// the disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "library/library_action_menu.h"
#include "library/library_groups.h"
#include "library/library_nodes.h"
#include "library/library_rename.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

// The Library window as far as these routines see it.
class TFakeLibraryWindow : public TLibraryTree {
 public:
  bool GetTreeFrame(TLibraryTreeFrame& frame) override {
    frame.content = Rect{0, 0, 600, 400};
    frame.searchActive = fSearching;
    frame.findMatches = fMatches;
    return true;
  }
  TObj* RenameEditText() override { return &fEditText; }
  void ShowRenameBox(const BWRect& r, const std::u16string& text, int32_t) override {
    fBox = r;
    fBoxText = text;
    fBoxShown = true;
  }
  std::u16string RenameBoxText() override { return fBoxText; }
  int16_t HideRenameBox() override {
    fBoxShown = false;
    return 120;
  }
  void EmptySearchField() override { ++fSearchEmptied; }
  void DropFieldFocus() override { ++fFocusDropped; }
  bool IsPopover() override { return fPopover; }
  void LayOutTree() override { ++fLayouts; }
  void WriteChangedSections() override { ++fWrites; }
  void RebuildOtherLibraries() override { ++fOtherRebuilds; }
  void SetFilterButton(bool enabled, bool highlighted) override {
    fFilterEnabled = enabled;
    fFilterHighlighted = highlighted;
  }
  void EndRename(bool apply) override { ::EndRename(*this, fRenameNode, apply); }

  TObj fEditText;
  BWRect fBox;
  std::u16string fBoxText;
  bool fBoxShown = false;
  bool fSearching = false;
  bool fPopover = false;
  std::vector<TOrganizeNode*> fMatches;
  int fSearchEmptied = 0, fFocusDropped = 0, fLayouts = 0, fWrites = 0, fOtherRebuilds = 0;
  bool fFilterEnabled = false, fFilterHighlighted = false;
};

TOrganizeNode* RowItem(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* RowFolder(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name,
                      bool open = true) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, false, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

void TouchFile(const fs::path& path) { std::ofstream(path) << "x"; }

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Texts: KJV, NASB, folder "My Bibles" (ESV); tools: MHC and the parallels;
// user files: user tool "Lexicon", notes "Journal", stacks "Study" and
// "Café", papers "Essay" and "Notes", user groups "Gospels" (KJV) and "Prophets".
class LibraryRenameTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
    fRoot = fs::path(fTemp.Path());
    fs::create_directories(fRoot / "Stacks");
    fs::create_directories(fRoot / "Papers");
    fTree.fSources.stacksFolder = (fRoot / "Stacks").u16string();
    fTree.fSources.papersFolder = (fRoot / "Papers").u16string();
    fTree.BuildSectionRoots(-1);
    TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
    texts->Add(fKJV = RowItem(&fTree, kTextsSection, 0, u"KJV"));
    texts->Add(RowItem(&fTree, kTextsSection, 0, u"NASB"));
    texts->Add(fBibles = RowFolder(&fTree, kTextsSection, 0, u"My Bibles"));
    fBibles->Add(fESV = RowItem(&fTree, kTextsSection, 0, u"ESV"));
    fTree.SectionRoot(kToolsSection)->Add(fMHC = RowItem(&fTree, kToolsSection, 0, u"MHC"));
    Fixed(kUserToolsSubKind)->Add(fLexicon = RowItem(&fTree, kUserFilesSection, kUserToolsSubKind, u"Lexicon"));
    Fixed(kUserNotesSubKind)->Add(RowItem(&fTree, kUserFilesSection, kUserNotesSubKind, u"Journal"));
    Fixed(kStacksSubKind)->Add(fStudy = RowItem(&fTree, kUserFilesSection, kStacksSubKind, u"Study"));
    Fixed(kStacksSubKind)->Add(fCafe = RowItem(&fTree, kUserFilesSection, kStacksSubKind, u"Caf\u00e9"));
    Fixed(kPapersSubKind)->Add(fEssay = RowItem(&fTree, kUserFilesSection, kPapersSubKind, u"Essay"));
    Fixed(kPapersSubKind)->Add(RowItem(&fTree, kUserFilesSection, kPapersSubKind, u"Notes"));
    Fixed(kUserGroupsSubKind)->Add(fGospels = RowFolder(&fTree, kUserFilesSection, kUserGroupsSubKind, u"Gospels"));
    fGospels->Add(RowItem(&fTree, kUserFilesSection, kUserGroupsSubKind, u"KJV"));
    Fixed(kUserGroupsSubKind)->Add(RowFolder(&fTree, kUserFilesSection, kUserGroupsSubKind, u"Prophets"));
    for (int32_t j = 1; j <= kUserFileFolderCount; ++j) Fixed(j)->fFolderRec->isOpen = true;
    TouchFile(fRoot / "Stacks" / "Study.astack");
    TouchFile(fRoot / "Stacks" / "Caf\u00e9.astack");
    TouchFile(fRoot / "Papers" / "Essay.apaper");
    TouchFile(fRoot / "Papers" / "Notes.apaper");
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }

  TOrganizeNode* Fixed(int32_t subKind) { return GetSectionNode(kUserFilesSection, subKind, &fTree); }

  // Edits the row's name in the box and ends with Enter.
  void Rename(TOrganizeNode* node, const std::u16string& name) {
    BeginRename(fTree, node);
    ASSERT_EQ(fTree.fRenameNode, node);
    fTree.fBoxText = name;
    fTree.EndRename(true);
  }

  // The alert texts shown since the last call, ASCII letters only.
  std::vector<std::string> TakeAlerts() { return fAlerts.TakeAsciiTexts(); }

  TTempPathOverride fTemp;
  fs::path fRoot;
  TRecordingAlertSink fAlerts;
  TFakeLibraryWindow fTree;

 public:
  TOrganizeNode *fKJV = nullptr, *fBibles = nullptr, *fESV = nullptr, *fMHC = nullptr, *fLexicon = nullptr;
  TOrganizeNode *fStudy = nullptr, *fCafe = nullptr, *fEssay = nullptr, *fGospels = nullptr;
};

}  // namespace

TEST_F(LibraryRenameTest, TheRenameBoxCoversTheRowAndReachesNearlyToTheRightEdge) {
  // A row not laid out yet has no height of its own: the box is still a row high.
  fLexicon->fLeft = 30;
  fLexicon->fBottom = 200;
  fLexicon->fRowHeight = 0;
  fLexicon->fSelected = false;
  fKJV->fSelected = true;
  BeginRename(fTree, fLexicon);
  int32_t textSize = 0, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  EXPECT_TRUE(fTree.fBoxShown);
  EXPECT_EQ(fTree.fBoxText, u"Lexicon");
  EXPECT_GE(fTree.fBox.bottom - fTree.fBox.top, static_cast<float>(rowHeight));
  EXPECT_EQ(fTree.fBox.right, 400 - 16);
  EXPECT_FALSE(fKJV->fSelected) << "the other rows are deselected";
  EXPECT_EQ(fTree.fSearchEmptied, 1);
  EXPECT_EQ(fTree.fFocusDropped, 0) << "the search field keeps the focus until the box takes it";
  // A second begin changes nothing; Escape drops the edit.
  fTree.fBoxText = u"Other";
  BeginRename(fTree, fLexicon);
  EXPECT_EQ(fTree.fBoxText, u"Other");
  fTree.EndRename(false);
  EXPECT_EQ(fLexicon->fTheName, u"Lexicon");
  EXPECT_EQ(fTree.fRenameNode, nullptr);
  EXPECT_EQ(fLexicon->fRenameText, nullptr);
  EXPECT_TRUE(fLexicon->fSelected);
  EXPECT_EQ(fLexicon->fTextWidth, 120);
  EXPECT_FALSE(fTree.fSectionChanged[kUserFilesSection - 1]);
}

TEST_F(LibraryRenameTest, AHiddenLibraryNeverStartsARename) {
  TLibraryTree hidden;
  hidden.BuildSectionRoots(-1);
  TOrganizeNode* row = RowItem(&hidden, kTextsSection, 0, u"KJV");
  hidden.SectionRoot(kTextsSection)->Add(row);
  BeginRename(hidden, row);
  EXPECT_EQ(hidden.fRenameNode, nullptr);
  EXPECT_EQ(row->fRenameText, nullptr);
  EndRename(hidden, row, true);
  EXPECT_EQ(row->fTheName, u"KJV");
}

TEST_F(LibraryRenameTest, NameChecksRefuseOrAcceptByTheRowsKind) {
  struct Case {
    const char* what;
    TOrganizeNode* LibraryRenameTest::*row;
    std::u16string name;
    bool accepted;
    const char* alert;  // part of the alert's text
  };
  const std::u16string name32(32, u'n');
  const Case cases[] = {
      {"32 bytes for a user tool", &LibraryRenameTest::fLexicon, name32, false, "too long"},
      {"a colon", &LibraryRenameTest::fBibles, u"Notes: Romans", false, "cannot contain"},
      {"a double quote", &LibraryRenameTest::fBibles, u"The \"Best\" Bibles", true, nullptr},
      {"an installed text's name in another case", &LibraryRenameTest::fBibles, u"kjv", false, "a module"},
      {"a text inside the folder itself", &LibraryRenameTest::fBibles, u"esv", false, "a module"},
      {"another stack's name, ignoring case and accents", &LibraryRenameTest::fStudy, u"CAFE", false, "already an item"},
      {"a group's new name", &LibraryRenameTest::fGospels, u"Letters", true, nullptr},
      {"an existing group's name", &LibraryRenameTest::fGospels, u"Prophets", false, "user group"},
      {"two dots", &LibraryRenameTest::fGospels, u"..", false, "cannot contain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOrganizeNode* row = this->*c.row;
    const std::u16string old = row->fTheName;
    Rename(row, c.name);
    const std::vector<std::string> alerts = TakeAlerts();
    if (c.accepted) {
      EXPECT_EQ(row->fTheName, c.name);
      EXPECT_TRUE(alerts.empty());
      EXPECT_FALSE(fTree.fBoxShown);
      EXPECT_TRUE(fTree.fSectionChanged[row->fSection - 1]);
      row->fTheName = old;
    } else {
      // The box stays open over the unchanged row.
      EXPECT_EQ(row->fTheName, old);
      EXPECT_TRUE(fTree.fBoxShown);
      EXPECT_EQ(fTree.fRenameNode, row);
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
      fTree.EndRename(false);
    }
    std::fill(std::begin(fTree.fSectionChanged), std::end(fTree.fSectionChanged), false);
  }
}

TEST_F(LibraryRenameTest, CaseRenamesTheFileOnDiskAndAccentsDoNot) {
  Rename(fStudy, u"study");
  EXPECT_EQ(fStudy->fTheName, u"study");
  EXPECT_EQ(FilesIn(fRoot / "Stacks"), (std::set<std::string>{"study.astack", "Caf\u00e9.astack"}));
  // A notes file is looked up ignoring accents: its file is not renamed (this
  // window has no notes lists, so a rename would fail and alert).
  TOrganizeNode* notes = Fixed(kUserNotesSubKind)->Get(1);
  notes->fTheName = u"Caf\u00e9 Notes";
  Rename(notes, u"Cafe Notes");
  EXPECT_EQ(notes->fTheName, u"Cafe Notes");
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(NeedsFileRename(notes, u"CAFE NOTES", u"Cafe Notes"));
  EXPECT_FALSE(NeedsFileRename(fKJV, u"kjv", u"KJV"));
  // A stack is listed from the disk: its file follows an accent too.
  Rename(fCafe, u"Cafe");
  EXPECT_EQ(fCafe->fTheName, u"Cafe");
  EXPECT_EQ(FilesIn(fRoot / "Stacks"), (std::set<std::string>{"study.astack", "Cafe.astack"}));
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(fTree.fSectionChanged[kUserFilesSection - 1]);
  EXPECT_EQ(fTree.fWrites, 3);
}

TEST_F(LibraryRenameTest, ALongPaperNameIsTakenAndThePaperMovesToItsSortedPlace) {
  const std::u16string name = u"Zechariah and the Night Visions 2";  // 33 bytes
  Rename(fEssay, name);
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_EQ(fEssay->fTheName, name);
  EXPECT_EQ(FilesIn(fRoot / "Papers"),
            (std::set<std::string>{"Notes.apaper", "Zechariah and the Night Visions 2.apaper"}));
  EXPECT_EQ(Fixed(kPapersSubKind)->Get(2), fEssay);
  EXPECT_EQ(fTree.fLayouts, 1);
  // A user tool does not move.
  fTree.fLayouts = 0;
  Fixed(kUserToolsSubKind)->Insert(RowItem(&fTree, kUserFilesSection, kUserToolsSubKind, u"Atlas Notes"), 2);
  Rename(fLexicon, u"Zzz");
  EXPECT_EQ(Fixed(kUserToolsSubKind)->Get(1), fLexicon);
  EXPECT_EQ(fTree.fLayouts, 0);
}

TEST_F(LibraryRenameTest, ARenameWhoseDiskStepFailsKeepsTheOldNameAndTheFile) {
  // Another file already has the name on disk.
  TouchFile(fRoot / "Stacks" / "Taken.astack");
  Rename(fStudy, u"Taken");
  EXPECT_EQ(fStudy->fTheName, u"Study");
  EXPECT_EQ(FilesIn(fRoot / "Stacks"), (std::set<std::string>{"Study.astack", "Caf\u00e9.astack", "Taken.astack"}));
  const std::vector<std::string> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("could not be renamed"), std::string::npos) << alerts[0];
  EXPECT_FALSE(fTree.fBoxShown);
  EXPECT_EQ(fTree.fRenameNode, nullptr);
  EXPECT_FALSE(fTree.fSectionChanged[kUserFilesSection - 1]);
  // A file gone from disk is the same.
  fs::remove(fRoot / "Papers" / "Essay.apaper");
  Rename(fEssay, u"Draft");
  EXPECT_EQ(fEssay->fTheName, u"Essay");
  EXPECT_EQ(TakeAlerts().size(), 1u);
}

TEST_F(LibraryRenameTest, AStacksFolderIsRenamedOnDiskWithItsStacks) {
  fs::create_directories(fRoot / "Stacks" / "Old");
  TouchFile(fRoot / "Stacks" / "Old" / "Inner.astack");
  TOrganizeNode* folder = RowFolder(&fTree, kUserFilesSection, kStacksSubKind, u"Old");
  folder->Add(RowItem(&fTree, kUserFilesSection, kStacksSubKind, u"Inner"));
  Fixed(kStacksSubKind)->Add(folder);
  Rename(folder, u"Archive");
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(fs::exists(fRoot / "Stacks" / "Archive" / "Inner.astack"));
  EXPECT_FALSE(fs::exists(fRoot / "Stacks" / "Old"));
  // Its stack is renamed where it now lies.
  Rename(folder->Get(1), u"Outer");
  EXPECT_TRUE(fs::exists(fRoot / "Stacks" / "Archive" / "Outer.astack"));
}

TEST_F(LibraryRenameTest, MarkingASectionWritesUnlessSkippedOrAPopover) {
  struct Case {
    int32_t section;
    bool skipSave, force, popover;
    bool marked;
    int writes;
  };
  const Case cases[] = {{kRecentSection, false, false, false, false, 1}, {kTextsSection, false, false, false, true, 1},
                        {kToolsSection, true, false, false, true, 0},    {kAtlasSection, false, false, true, true, 0},
                        {kUserFilesSection, true, true, true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    std::fill(std::begin(fTree.fSectionChanged), std::end(fTree.fSectionChanged), false);
    fTree.fWrites = 0;
    fTree.fOtherRebuilds = 0;
    fTree.fPopover = c.popover;
    MarkSectionChanged(fTree, c.section, c.skipSave, c.force);
    EXPECT_EQ(fTree.fSectionChanged[c.section - 1], c.marked);
    EXPECT_EQ(fTree.fWrites, c.writes);
    EXPECT_EQ(fTree.fOtherRebuilds, c.writes);
  }
}

TEST_F(LibraryRenameTest, FoldersAddedToAGroupGiveOneAlertAndTheEntriesGoIn) {
  // Three folders and two texts selected.
  fBibles->fSelected = true;
  TOrganizeNode* second = RowFolder(&fTree, kTextsSection, 0, u"Second");
  TOrganizeNode* third = RowFolder(&fTree, kTextsSection, 0, u"Third");
  fTree.SectionRoot(kTextsSection)->Add(second);
  fTree.SectionRoot(kTextsSection)->Add(third);
  second->fSelected = third->fSelected = true;
  TOrganizeNode* nasb = fTree.SectionRoot(kTextsSection)->Get(2);
  nasb->fSelected = true;
  fMHC->fSelected = true;
  TAddUserGroupRec rec;
  NewAddUserGroupRec(fGospels, rec);
  EXPECT_FALSE(rec.fMakeNewGroup);
  for (int32_t s : {kTextsSection, kToolsSection}) AddSelectedNodesToGroup(fTree, fTree.SectionRoot(s), fGospels, rec, nullptr);
  const std::vector<std::string> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("Folders cannot be added"), std::string::npos) << alerts[0];
  ASSERT_EQ(fGospels->Count(), 3);
  EXPECT_EQ(fGospels->Get(1)->fTheName, u"KJV");
  EXPECT_EQ(fGospels->Get(2)->fTheName, u"NASB");
  EXPECT_EQ(fGospels->Get(3)->fTheName, u"MHC");
  EXPECT_FALSE(nasb->fSelected);
  EXPECT_TRUE(fGospels->Get(2)->fSelected) << "the new entry is selected in the open group";
  EXPECT_EQ(fGospels->Get(2)->fSubKind, kUserGroupsSubKind);
  EXPECT_TRUE(rec.fAdded);

  // Entries the group holds already: one alert naming the group.
  fBibles->fSelected = second->fSelected = third->fSelected = false;
  fKJV->fSelected = true;
  nasb->fSelected = true;
  NewAddUserGroupRec(fGospels, rec);
  EXPECT_FALSE(AddSelectedNodesToGroup(fTree, fTree.SectionRoot(kTextsSection), fGospels, rec, nullptr));
  const std::vector<std::string> again = TakeAlerts();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0].find("Gospels"), std::string::npos) << again[0];
  EXPECT_FALSE(fKJV->fSelected);
  EXPECT_EQ(fGospels->Count(), 3);
}

TEST_F(LibraryRenameTest, ANewGroupTakesTheSelectedEntriesInTheirOrder) {
  fKJV->fSelected = true;
  fESV->fSelected = true;
  TAddUserGroupRec rec;
  NewAddUserGroupRec(nullptr, rec);
  EXPECT_TRUE(rec.fMakeNewGroup);
  TOrganizeNode* groups = Fixed(kUserGroupsSubKind);
  EXPECT_TRUE(AddSelectedNodesToGroup(fTree, fTree.SectionRoot(kTextsSection), groups, rec, nullptr));
  ASSERT_EQ(groups->Count(), 3);
  TOrganizeNode* made = groups->Get(1);
  std::u16string title;
  GetListString(kGroupTexts, kNewGroupNameEntry, title);
  EXPECT_EQ(made->fTheName, title);
  EXPECT_TRUE(made->IsOpenFolder());
  ASSERT_EQ(made->Count(), 2);
  EXPECT_EQ(made->Get(1)->fTheName, u"KJV");
  EXPECT_EQ(made->Get(2)->fTheName, u"ESV");
  EXPECT_EQ(TakeAlerts().size(), 1u) << "one note about the new group";
}

TEST_F(LibraryRenameTest, ActionMenuFlagsFollowTheSelection) {
  struct Case {
    const char* what;
    TOrganizeNode* LibraryRenameTest::*row;
    bool searching;
    uint32_t flags;
  };
  const Case cases[] = {
      {"nothing", nullptr, false, 0},
      {"a text", &LibraryRenameTest::fKJV, false,
       kActionCanEdit | kActionCanEditPlain | kActionCanDuplicate | kActionCanShare | kActionCanRemove |
           kActionCanGroup},
      {"a text while searching", &LibraryRenameTest::fKJV, true, kActionCanRemove | kActionCanGroup | kActionCanShow},
      {"a folder", &LibraryRenameTest::fBibles, false,
       kActionCanEdit | kActionCanEditPlain | kActionCanDuplicate | kActionCanShare | kActionCanRemove |
           kActionCanRename | kActionCanSetIcon},
      {"a user tool", &LibraryRenameTest::fLexicon, false,
       kActionCanEdit | kActionCanEditPlain | kActionCanDuplicate | kActionCanShare | kActionCanRemove |
           kActionCanGroup | kActionCanShow | kActionCanRename},
      {"a paper", &LibraryRenameTest::fEssay, false,
       kActionCanEdit | kActionCanShare | kActionCanRemove | kActionCanShow | kActionCanRename},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fKJV->fSelected = fBibles->fSelected = fLexicon->fSelected = fEssay->fSelected = false;
    TOrganizeNode* row = c.row != nullptr ? this->*c.row : nullptr;
    if (row != nullptr) row->fSelected = true;
    fTree.fSearching = c.searching;
    fTree.fMatches = row != nullptr ? std::vector<TOrganizeNode*>{row} : std::vector<TOrganizeNode*>{};
    EXPECT_EQ(GetActionMenuState(fTree), c.flags);
  }
  // No rename is offered while one is going on; a popover shares nothing.
  fTree.fSearching = false;
  fLexicon->fSelected = true;
  fTree.fRenameNode = fLexicon;
  fTree.fPopover = true;
  const uint32_t flags = GetActionMenuState(fTree);
  EXPECT_EQ(flags & (kActionCanRename | kActionCanShare), 0u);
  fTree.fRenameNode = nullptr;
}

TEST_F(LibraryRenameTest, TheActionMenuListsItsEntriesWithTheirStates) {
  auto text = [](TMenu* menu, int16_t position) {
    std::u16string t;
    GetMenuItemTitle(menu, position, t);
    return t;
  };
  auto entry = [](int16_t list, int16_t index) {
    std::u16string t;
    GetListString(list, index, t);
    return t;
  };
  TMenu* menu = NewPopupMenu(28001, "");
  // A tool selected: entry 14 is the tool's, enabled.
  fMHC->fSelected = true;
  FillActionMenu(fTree, menu, true);
  ASSERT_EQ(menu->CountItems(), 16);
  EXPECT_EQ(text(menu, 14), entry(kLibraryActionTexts, 14));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 14));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 11));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 15)) << "the whole-tree entries wait for an empty selection";
  EXPECT_TRUE(IsMenuItemEnabled(menu, 6));
  uint8_t key = 0;
  int32_t modifiers = 0;
  GetItemShortcut(menu, 1, key, modifiers);
  EXPECT_EQ(key, 'N');
  EXPECT_EQ(modifiers & kShortcutShift, kShortcutShift);
  // The groups submenu: the new-group entry, a line, then the groups.
  TMenu* groups = GetMenuByNumber(kLibraryGroupsMenu);
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->CountItems(), 4);
  EXPECT_EQ(text(groups, 3), u"Gospels");
  EXPECT_EQ(text(groups, 4), u"Prophets");

  // Nothing selected: entry 14 stands disabled; the button's menu has no 15 and 16.
  fMHC->fSelected = false;
  FillActionMenu(fTree, menu, false);
  ASSERT_EQ(menu->CountItems(), 14);
  EXPECT_EQ(text(menu, 14), entry(kLibraryActionTexts, 17));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 14));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 11));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  EXPECT_EQ(groups->CountItems(), 0);
  DeleteMenuByNumber(28001);
  DeleteMenuByNumber(kLibraryGroupsMenu);
}

TEST_F(LibraryRenameTest, TheFilterButtonShowsAModeOtherThanAll) {
  struct Case {
    bool searching;
    int32_t mode;
    bool enabled, highlighted;
  };
  const Case cases[] = {{false, kLibraryModeAll, true, false}, {false, 24, true, true}, {true, 24, false, false}};
  for (const Case& c : cases) {
    fTree.fSearching = c.searching;
    fTree.fLibraryMode = c.mode;
    UpdateFilterButton(fTree);
    EXPECT_EQ(fTree.fFilterEnabled, c.enabled);
    EXPECT_EQ(fTree.fFilterHighlighted, c.highlighted);
  }
}

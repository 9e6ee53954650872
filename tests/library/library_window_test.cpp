// The Library window document without a window: the popover's place and
// form, what a hidden and a visible library write when freed, the layout
// pass (scroll maximum, collapsed texts, item 9), and the keys that open the
// selection, start a rename or toggle a folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "library/library_nodes.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "text/user/user_text.h"
#include "platform/data/dialog_items.h"
#include "settings/files/general_settings.h"
#include "settings/records/folder_rec.h"
#include "support/shipped_string_lists.h"

namespace {

struct TOpened {
  std::u16string name;
  int32_t section;
};

// A library that records what it opens and renames instead of opening it.
class TRecordingLibrary : public TOrganizeDoc {
 public:
  explicit TRecordingLibrary(bool visible) : TOrganizeDoc(nullptr, visible) {}
  void OpenRow(TOrganizeNode* node, int32_t section, int32_t, const std::u16string& name) override {
    fOpened.push_back({name, section});
  }
  void OpenFolderRows(TOrganizeNode* folder) override { fFolderOpened.push_back(folder); }
  void BeginRename(TOrganizeNode* node) override {
    fRenamed.push_back(node);
    TOrganizeDoc::BeginRename(node);
  }
  std::vector<TOpened> fOpened;
  std::vector<TOrganizeNode*> fFolderOpened;
  std::vector<TOrganizeNode*> fRenamed;
};

TOrganizeNode* KeysRowItem(TLibraryTree* tree, int32_t section, const std::u16string& name, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* KeysRowFolder(TLibraryTree* tree, int32_t section, const std::u16string& name, bool open,
                      bool system = false, int32_t subKind = 0) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, system, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

class LibraryWindowTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    fSavedMode = GetIntSetting(kSettingLibrarySearchMode);
    fSavedSize = GetIntSetting(kSettingBrowserFontSize);
    SetIntSetting(kSettingBrowserFontSize, 4, true);
  }
  void TearDown() override {
    SetIntSetting(kSettingLibrarySearchMode, fSavedMode, true);
    SetIntSetting(kSettingBrowserFontSize, fSavedSize, true);
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }

  // Six open section roots, filled by the test.
  static void ReplaceSections(TOrganizeDoc& doc) {
    TLibraryTree* tree = doc.fTree.get();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete tree->fSections[s - 1];
      tree->fSections[s - 1] = KeysRowFolder(tree, s, u"Section", true, true);
    }
  }
  static void Layout(TOrganizeDoc& doc, int16_t height = 400) {
    doc.SetModelBounds(Rect{0, 0, height, 300});
    doc.UpdateScrollRanges();
  }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  int32_t fSavedMode = 1;
  int32_t fSavedSize = 4;
};

TEST(LibraryPopover, PlacedBesideTheWorkspaceInsideTheWorkArea) {
  struct Case {
    const char* what;
    Rect client;
    bool maximised;
    Rect want;
  };
  const Rect work{0, 0, 740, 1280};
  const Case cases[] = {
      {"400-high workspace: 500 high", Rect{100, 50, 500, 850}, false, Rect{100, 50, 600, 350}},
      {"taller workspace keeps its height", Rect{20, 10, 720, 900}, false, Rect{20, 10, 720, 310}},
      {"maximised near the bottom moves up", Rect{400, 0, 700, 1280}, true, Rect{240, 0, 740, 300}},
      {"maximised, too high for the area", Rect{0, 0, 900, 1280}, true, Rect{0, 0, 740, 300}},
      {"not maximised may pass the area", Rect{400, 0, 700, 1280}, false, Rect{400, 0, 900, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = PopoverLibraryRect(c.client, c.maximised, work);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
}

TEST(LibraryPopover, ShiftInvertsTheSettingButNeverWhileStarting) {
  struct Case {
    bool visible, startingUp, asked, setting, shift, want;
  };
  const Case cases[] = {
      {true, false, false, true, false, true},   {true, false, false, true, true, false},
      {true, false, false, false, true, true},   {true, false, false, false, false, false},
      {true, true, false, true, false, false},   {true, true, true, true, true, false},
      {true, false, true, false, false, true},   {false, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.visible << c.startingUp << c.asked << c.setting << c.shift);
    EXPECT_EQ(LibraryOpensAsPopover(c.visible, c.startingUp, c.asked, c.setting, c.shift), c.want);
  }
}

TEST_F(LibraryWindowTest, OnlyAVisibleLibraryWritesItsSettingsWhenFreed) {
  SetIntSetting(kSettingLibrarySearchMode, 7, true);
  fRec.fLibraryMyStuffOpenStatus->PutItem(1, 5);
  for (const bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "visible" : "hidden");
    auto* doc = new TOrganizeDoc(nullptr, visible);
    EXPECT_EQ(doc->fSearchMode, 7);
    EXPECT_EQ(doc->GetDocKind(), 80);
    EXPECT_FALSE(doc->fControlsMade);
    EXPECT_EQ(doc->GetUserTextForItem(kLibRenameItem), nullptr);
    ReplaceSections(*doc);
    // 18 folders in the user-files section, every third one open.
    TOrganizeNode* user = doc->SectionRoot(kUserFilesSection);
    for (int i = 1; i <= 18; ++i) user->Add(KeysRowFolder(doc->fTree.get(), kUserFilesSection, u"F", i % 3 == 0));
    doc->fSearchMode = 3;
    delete doc;
    if (!visible) {
      EXPECT_EQ(GetIntSetting(kSettingLibrarySearchMode), 7);
      EXPECT_EQ(fRec.fLibraryMyStuffOpenStatus->Count(), 5);
    } else {
      EXPECT_EQ(GetIntSetting(kSettingLibrarySearchMode), 3);
      TLongIntArray* states = fRec.fLibraryMyStuffOpenStatus.get();
      ASSERT_EQ(states->Count(), 16);
      for (int i = 1; i <= 16; ++i) EXPECT_EQ(states->Get(i), i % 3 == 0 ? 1 : 0) << i;
    }
  }
}

TEST_F(LibraryWindowTest, ScrollMaximumIsTheLaidOutHeightInSteps) {
  TRecordingLibrary doc(false);
  ReplaceSections(doc);
  Layout(doc);
  // Content from 36 to 372: the six headings fit, nothing scrolls.
  EXPECT_EQ(doc.GetBarMaximum(false), 0);
  TOrganizeNode* texts = doc.SectionRoot(kTextsSection);
  for (int i = 0; i < 40; ++i) texts->Add(KeysRowItem(doc.fTree.get(), kTextsSection, u"Text"));
  doc.fTextsCollapsed = false;
  doc.fVOffset = 5000;
  Layout(doc);
  // The last row's bottom less the content's height, in whole steps of 16.
  int32_t bottom = 0;
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
    if (IsSectionShown(s, doc.fTree.get())) {
      TOrganizeNode* root = doc.SectionRoot(s);
      bottom = root->Count() > 0 && s == kTextsSection ? root->Get(root->Count())->fBottom : root->fBottom;
    }
  Rect content;
  doc.GetContentRect(content);
  EXPECT_EQ(content.top, 36);
  EXPECT_EQ(content.bottom, 400 - 28);
  const int32_t want = (bottom - (content.bottom - content.top)) / 16;
  EXPECT_GT(want, 0);
  EXPECT_EQ(doc.GetBarMaximum(false), want);
  EXPECT_EQ(doc.fVOffset, 16 * want);
  // Everything filtered away: maximum and offset fall to 0.
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) doc.fTree->fSections[s - 1]->fFolderRec->isOpen = false;
  doc.fTree->fLibraryMode = 23;
  delete doc.fTree->fSections[2];
  doc.fTree->fSections[2] = KeysRowFolder(doc.fTree.get(), 3, u"Section", true, true);
  Layout(doc, 2000);
  EXPECT_EQ(doc.GetBarMaximum(false), 0);
  EXPECT_EQ(doc.fVOffset, 0);
}

TEST_F(LibraryWindowTest, TextsShowFiveUnlessTheModeIsTextsOnly) {
  TRecordingLibrary doc(false);
  EXPECT_TRUE(doc.fTextsCollapsed);
  ReplaceSections(doc);
  TOrganizeNode* texts = doc.SectionRoot(kTextsSection);
  for (int i = 1; i <= 8; ++i) texts->Add(KeysRowItem(doc.fTree.get(), kTextsSection, u"T" + std::u16string(1, u'0' + i)));
  Layout(doc);
  // The sixth text has no place of its own; item 9 stands below the fifth.
  EXPECT_GT(texts->Get(5)->fBottom, texts->Get(4)->fBottom);
  EXPECT_EQ(texts->Get(6)->fBottom, 0);
  TControlItemInfo* info = doc.GetItemInfo(kLibMoreLessItem);
  EXPECT_EQ(info->fOffsetV, texts->Get(5)->fBottom);
  EXPECT_EQ(info->fOffsetH, 8);
  delete info;
  // The heading of the tools section follows the fifth text.
  EXPECT_GT(doc.SectionRoot(kToolsSection)->fBottom, texts->Get(5)->fBottom);

  TRecordingLibrary textsOnly(false);
  textsOnly.fTree->fLibraryMode = kLibraryModeTexts;
  ReplaceSections(textsOnly);
  textsOnly.fTextsCollapsed = textsOnly.fTree->fLibraryMode != kLibraryModeTexts;
  TOrganizeNode* all = textsOnly.SectionRoot(kTextsSection);
  for (int i = 1; i <= 8; ++i) all->Add(KeysRowItem(textsOnly.fTree.get(), kTextsSection, u"T"));
  Layout(textsOnly);
  EXPECT_GT(all->Get(8)->fBottom, all->Get(7)->fBottom);
}

class LibraryKeysTest : public LibraryWindowTest {
 protected:
  void SetUp() override {
    LibraryWindowTest::SetUp();
    fDoc = std::make_unique<TRecordingLibrary>(true);
    ReplaceSections(*fDoc);
    TLibraryTree* tree = fDoc->fTree.get();
    TOrganizeNode* texts = fDoc->SectionRoot(kTextsSection);
    texts->Add(fUserFolder = KeysRowFolder(tree, kTextsSection, u"Greek", true));
    fUserFolder->Add(fGreek = KeysRowItem(tree, kTextsSection, u"GNT"));
    texts->Add(fKJV = KeysRowItem(tree, kTextsSection, u"KJV"));
    texts->Add(fDivider = new TOrganizeNode(tree, kTextsSection, 0, 0, u"-", false, true, false, false));
    texts->Add(fESV = KeysRowItem(tree, kTextsSection, u"ESV"));
    TOrganizeNode* tools = fDoc->SectionRoot(kToolsSection);
    tools->Add(fParallels = KeysRowFolder(tree, kToolsSection, u"Parallels", false, true, kParallelsSubKind));
    fParallels->Add(KeysRowItem(tree, kToolsSection, u"Gospels", kParallelsSubKind));
    tools->Add(fBDAG = KeysRowItem(tree, kToolsSection, u"BDAG"));
    Layout(*fDoc);
  }
  void Enter() { fDoc->DoTyping(13, u"\r", false, false); }

  std::unique_ptr<TRecordingLibrary> fDoc;
  TOrganizeNode *fUserFolder, *fGreek, *fKJV, *fDivider, *fESV, *fParallels, *fBDAG;
};

TEST_F(LibraryKeysTest, EnterOnASystemFolderOpensThenClosesIt) {
  fParallels->fSelected = true;
  fDoc->fClickNode = fParallels;
  Enter();
  EXPECT_TRUE(fParallels->IsOpenFolder());
  EXPECT_GT(fParallels->Get(1)->fBottom, fParallels->fBottom);  // laid out again
  Enter();
  EXPECT_FALSE(fParallels->IsOpenFolder());
  EXPECT_TRUE(fDoc->fOpened.empty());
  EXPECT_TRUE(fDoc->fRenamed.empty());
}

TEST_F(LibraryKeysTest, EnterOnAUserFolderRenamesItAndEnterAgainEndsTheRename) {
  fUserFolder->fSelected = true;
  fDoc->fClickNode = fUserFolder;
  // Without a window the rename box has no text object; give it one.
  fDoc->fRenameEditText = new TUserText();
  Enter();
  ASSERT_EQ(fDoc->fRenamed.size(), 1u);
  EXPECT_EQ(fDoc->fRenamed[0], fUserFolder);
  EXPECT_EQ(fDoc->fTree->fRenameNode, fUserFolder);
  EXPECT_TRUE(fUserFolder->IsOpenFolder());
  // Enter again applies the rename instead of starting another or opening.
  Enter();
  EXPECT_EQ(fDoc->fRenamed.size(), 1u);
  EXPECT_TRUE(fDoc->fOpened.empty());
  // The empty name was refused: Escape ends the rename, keeping the name.
  bool handled = false;
  fDoc->DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(fDoc->fTree->fRenameNode, nullptr);
  EXPECT_EQ(fUserFolder->fTheName, u"Greek");
  // Escape without a rename leaves the key to others.
  handled = true;
  fDoc->DoCancel(handled);
  EXPECT_FALSE(handled);
}

TEST_F(LibraryKeysTest, EnterOpensTheSelectedRowsOfTheFirstSectionOnly) {
  for (TOrganizeNode* node : {fGreek, fKJV, fDivider, fESV, fBDAG}) node->fSelected = true;
  fDoc->fClickNode = fESV;
  Enter();
  ASSERT_EQ(fDoc->fOpened.size(), 3u);
  EXPECT_EQ(fDoc->fOpened[0].name, u"GNT");
  EXPECT_EQ(fDoc->fOpened[1].name, u"KJV");
  EXPECT_EQ(fDoc->fOpened[2].name, u"ESV");
  for (const TOpened& opened : fDoc->fOpened) EXPECT_EQ(opened.section, kTextsSection);
  // A closed folder's selected rows are not reached.
  fDoc->fOpened.clear();
  fUserFolder->fFolderRec->isOpen = false;
  Enter();
  ASSERT_EQ(fDoc->fOpened.size(), 2u);
  EXPECT_EQ(fDoc->fOpened[0].name, u"KJV");
}

TEST_F(LibraryKeysTest, AFolderFollowedBySelectedRowsIsNeitherToggledNorOpened) {
  fParallels->fSelected = true;
  fBDAG->fSelected = true;
  fDoc->fClickNode = fBDAG;
  Enter();
  EXPECT_FALSE(fParallels->IsOpenFolder());
  ASSERT_EQ(fDoc->fOpened.size(), 1u);
  EXPECT_EQ(fDoc->fOpened[0].name, u"BDAG");
}

TEST_F(LibraryKeysTest, FirstAndNextSelectedRowsWalkOpenFoldersInTreeOrder) {
  fGreek->fSelected = fESV->fSelected = fBDAG->fSelected = true;
  TOrganizeNode* parent = nullptr;
  int32_t section = 0, index = 0;
  ASSERT_TRUE(FindFirstSelectedRow(fDoc.get(), parent, section, index));
  EXPECT_EQ(section, kTextsSection);
  EXPECT_EQ(parent, fUserFolder);
  EXPECT_EQ(index, 1);
  bool passed = false;
  ASSERT_TRUE(FindNextSelectedRow(fDoc->SectionRoot(kTextsSection), fGreek, passed, index, parent));
  EXPECT_EQ(parent->Get(index), fESV);
  passed = false;
  EXPECT_FALSE(FindNextSelectedRow(fDoc->SectionRoot(kTextsSection), fESV, passed, index, parent));
  // A selected section root is found itself, at index 0.
  for (TOrganizeNode* node : {fGreek, fESV, fBDAG}) node->fSelected = false;
  fDoc->SectionRoot(kDatabasesSection)->fSelected = true;
  ASSERT_TRUE(FindFirstSelectedRow(fDoc.get(), parent, section, index));
  EXPECT_EQ(section, kDatabasesSection);
  EXPECT_EQ(index, 0);
  fDoc->SectionRoot(kDatabasesSection)->fSelected = false;
  EXPECT_FALSE(FindFirstSelectedRow(fDoc.get(), parent, section, index));
}

// ---- the view ----

class LibraryViewTest : public LibraryKeysTest {
 protected:
  void SetUp() override {
    LibraryKeysTest::SetUp();
    TLibraryTree* tree = fDoc->fTree.get();
    TOrganizeNode* recent = fDoc->SectionRoot(kRecentSection);
    recent->Add(fRecentFolder = KeysRowFolder(tree, kRecentSection, u"Recent folder", true));
    TOrganizeNode* user = fDoc->SectionRoot(kUserFilesSection);
    user->Add(fNotes = KeysRowFolder(tree, kUserFilesSection, u"Notes", true, true, kUserNotesSubKind));
    fNotes->Add(fMyNotes = KeysRowItem(tree, kUserFilesSection, u"My notes", kUserNotesSubKind));
    fNotes->Add(fOtherNotes = KeysRowItem(tree, kUserFilesSection, u"Other notes", kUserNotesSubKind));
    fUserFolder->Add(fNested = KeysRowFolder(tree, kTextsSection, u"Nested", false));
    fNested->Add(fInner = KeysRowFolder(tree, kTextsSection, u"Inner", false));
    Layout(*fDoc, 900);
    fView = std::make_unique<TOrganizeDocView>(nullptr, fDoc.get(), Rect{0, 0, 900, 300});
  }
  void TearDown() override {
    fView.reset();
    LibraryKeysTest::TearDown();
  }
  // A point on the row (dx right of its left edge), as the mouse gives it.
  static Point On(const TOrganizeNode* node, int dx) {
    return Point{static_cast<int16_t>(node->fBottom - 4 + 3), static_cast<int16_t>(node->fLeft + dx)};
  }
  void ClickAt(Point p, bool alt = false, bool shift = false, int16_t count = 1) {
    QuorvaEvent event;
    event.alt = alt;
    event.shift = shift;
    event.clickCount = count;
    bool handled = false;
    fView->Click(event, handled, p);
  }

  std::unique_ptr<TOrganizeDocView> fView;
  TOrganizeNode *fRecentFolder, *fNotes, *fMyNotes, *fOtherNotes, *fNested, *fInner;
};

TEST_F(LibraryViewTest, AltClickOnATopLevelTriangleSetsEveryFolderOfTheLowerSections) {
  ASSERT_TRUE(fUserFolder->IsOpenFolder());
  ClickAt(On(fUserFolder, 2), true);
  // The clicked folder was open: every folder of sections 2 to 6 closes,
  // their roots stay open, and section 1 keeps its state.
  for (TOrganizeNode* folder : {fUserFolder, fParallels, fNotes, fNested}) EXPECT_FALSE(folder->IsOpenFolder());
  for (int32_t s = kTextsSection; s <= kUserFilesSection; ++s) EXPECT_TRUE(fDoc->SectionRoot(s)->IsOpenFolder()) << s;
  EXPECT_TRUE(fRecentFolder->IsOpenFolder());
  ClickAt(On(fUserFolder, 2), true);
  for (TOrganizeNode* folder : {fUserFolder, fParallels, fNotes, fNested, fInner}) EXPECT_TRUE(folder->IsOpenFolder());
  EXPECT_TRUE(fRecentFolder->IsOpenFolder());
}

TEST_F(LibraryViewTest, AltClickOnANestedTriangleSetsOnlyThatFolderAndItsFolders) {
  ClickAt(On(fNested, 2), true);
  EXPECT_TRUE(fNested->IsOpenFolder());
  EXPECT_TRUE(fInner->IsOpenFolder());
  EXPECT_FALSE(fParallels->IsOpenFolder());
  EXPECT_TRUE(fUserFolder->IsOpenFolder());
  EXPECT_TRUE(fNotes->IsOpenFolder());
  // A plain click flips the one folder and marks its section changed.
  ClickAt(On(fInner, 2));
  EXPECT_FALSE(fInner->IsOpenFolder());
  EXPECT_TRUE(fNested->IsOpenFolder());
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
}

TEST_F(LibraryViewTest, ASecondSingleClickOnTheOnlySelectedRenamableRowRenamesIt) {
  const Point label = On(fMyNotes, 10);
  ClickAt(label);
  EXPECT_TRUE(fMyNotes->fSelected);
  EXPECT_EQ(fDoc->fClickNode, fMyNotes);
  EXPECT_TRUE(fDoc->fRenamed.empty());
  ClickAt(label, false, false, 2);
  EXPECT_TRUE(fDoc->fRenamed.empty());
  ClickAt(label);
  ASSERT_EQ(fDoc->fRenamed.size(), 1u);
  EXPECT_EQ(fDoc->fRenamed[0], fMyNotes);
  // With a second row selected the click selects only this one again.
  fDoc->EndRename(false);
  fDoc->fRenamed.clear();
  ClickAt(On(fOtherNotes, 10), false, true);
  EXPECT_TRUE(fMyNotes->fSelected);
  EXPECT_TRUE(fOtherNotes->fSelected);
  ClickAt(label);
  EXPECT_TRUE(fDoc->fRenamed.empty());
  EXPECT_FALSE(fOtherNotes->fSelected);
  // A text row is not renamable: a second click leaves it selected.
  ClickAt(On(fKJV, 10));
  ClickAt(On(fKJV, 10));
  EXPECT_TRUE(fDoc->fRenamed.empty());
  EXPECT_TRUE(fKJV->fSelected);
}

TEST_F(LibraryViewTest, DoubleClickingATextRowOpensItInItsSection) {
  ClickAt(On(fBDAG, 10));
  fView->DoubleClick(QuorvaEvent{}, On(fBDAG, 10));
  ASSERT_EQ(fDoc->fOpened.size(), 1u);
  EXPECT_EQ(fDoc->fOpened[0].name, u"BDAG");
  EXPECT_EQ(fDoc->fOpened[0].section, kToolsSection);
  EXPECT_EQ(fDoc->fClickNode, nullptr);
  // A user folder's label renames it; beside the label all its rows open.
  ClickAt(On(fUserFolder, 20));
  fView->DoubleClick(QuorvaEvent{}, On(fUserFolder, 20));
  ASSERT_EQ(fDoc->fRenamed.size(), 1u);
  fDoc->EndRename(false);
  ClickAt(On(fUserFolder, 250));
  fView->DoubleClick(QuorvaEvent{}, On(fUserFolder, 250));
  ASSERT_EQ(fDoc->fFolderOpened.size(), 1u);
  EXPECT_EQ(fDoc->fFolderOpened[0], fUserFolder);
}

TEST_F(LibraryViewTest, InTheMatchListOnlyClicksRightOfSixteenSelect) {
  fDoc->fSearchText = u"s";
  fDoc->fSearchMode = 2;
  for (TOrganizeNode* node : {fKJV, fESV, fBDAG}) fDoc->fSearch->fFindMatches.push_back({node, 0, 2});
  Layout(*fDoc);
  ASSERT_EQ(fESV->fLeft, 16);
  const int16_t v = static_cast<int16_t>(fESV->fBottom - 4 + 3);
  ClickAt(Point{v, 17});
  EXPECT_TRUE(fESV->fSelected);
  EXPECT_EQ(fDoc->fClickNode, fESV);
  ClickAt(Point{v, 16});
  EXPECT_FALSE(fESV->fSelected);
  EXPECT_EQ(fDoc->fClickNode, nullptr);
  // Shift extends from the clicked row to the first selected one.
  ClickAt(Point{static_cast<int16_t>(fKJV->fBottom - 1), 40});
  ClickAt(Point{static_cast<int16_t>(fBDAG->fBottom - 1), 40}, false, true);
  EXPECT_TRUE(fESV->fSelected);
  fDoc->fSearchText.clear();
  fDoc->fSearch->fFindMatches.clear();
}

}  // namespace

// ---- the hidden library kept around installing modules ----

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "library/library_hidden.h"
#include "settings/files/pref_file.h"
#include "support/temp_path_override.h"

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(LibraryWindowTest, HiddenLibraryHoldsTheSixFilesUnsavedUntilReleasedAndKeepsTheFirstFlags) {
  TTempFolder folder;
  std::vector<std::unique_ptr<TNewSettingsFile>> owned;
  THiddenLibraryFiles files{};
  for (int i = 0; i < kHiddenLibraryFileCount; ++i) {
    bool error = false;
    owned.push_back(std::make_unique<TNewSettingsFile>(folder.Path() + "f" + std::to_string(i) + ".apref", error));
    ASSERT_FALSE(error);
    files[i] = owned.back().get();
  }
  // The tool display file was already held by someone else.
  files[2]->SetSaveSuspended(true);

  CreateHiddenLibrary(files);
  TOrganizeDoc* first = gHiddenLibraryDoc;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(gHiddenLibraryActive);
  EXPECT_FALSE(first->fVisible);
  for (TNewSettingsFile* file : files) EXPECT_TRUE(file->IsSaveSuspended());

  // A second request while the first is there changes nothing, not even the
  // flags saved from before the first.
  CreateHiddenLibrary(files);
  EXPECT_EQ(gHiddenLibraryDoc, first);

  for (TNewSettingsFile* file : files) file->SetLongInt(u"installed", 0, true, 42);
  for (int i = 0; i < kHiddenLibraryFileCount; ++i)
    EXPECT_EQ(FileText(files[i]->GetPath()).find("installed"), std::string::npos) << "saved meanwhile: " << i;

  ReleaseHiddenLibrary(files);
  EXPECT_EQ(gHiddenLibraryDoc, nullptr);
  EXPECT_FALSE(gHiddenLibraryActive);
  for (int i = 0; i < kHiddenLibraryFileCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(files[i]->IsSaveSuspended(), i == 2);
    EXPECT_EQ(FileText(files[i]->GetPath()).find("installed") != std::string::npos, i != 2);
  }
  // Releasing again without a hidden library leaves the files alone.
  files[0]->SetSaveSuspended(true);
  ReleaseHiddenLibrary(files);
  EXPECT_TRUE(files[0]->IsSaveSuspended());
}

TEST_F(LibraryWindowTest, ALibraryStartsInItsWindowsModeNeverBelowAllSections) {
  const struct {
    int32_t kept, mode;
  } cases[] = {{0, 20}, {19, 20}, {20, 20}, {22, 22}, {24, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    TOrganizeDoc doc(nullptr, false, false, c.kept);
    EXPECT_EQ(doc.fTree->fLibraryMode, c.mode);
    EXPECT_EQ(doc.fTextsCollapsed, c.mode != kLibraryModeTexts);
  }
}


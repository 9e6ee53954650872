// Rows of the library tree: what construction makes of its arguments, the
// walks over a small tree, the sorted insertion place, what a selection
// allows, which picture a row stands for, and release while renamed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "settings/lists/recent_modules.h"
#include "settings/records/folder_rec.h"
#include "support/shipped_string_lists.h"

namespace {

// A tree without a window that counts the renames it is told to end.
class TCountingTree : public TLibraryTree {
 public:
  void EndRename(bool apply) override { apply ? ++fApplied : ++fDropped; }
  int fApplied = 0;
  int fDropped = 0;
};

TOrganizeNode* Item(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* Folder(TLibraryTree* tree, int32_t section, int32_t subKind, const std::u16string& name,
                      bool open = false) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, false, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}
TOrganizeNode* Divider(TLibraryTree* tree, int32_t section) {
  return new TOrganizeNode(tree, section, 0, 0, u"-", false, true, false, false);
}

// Six roots; texts: A, F (closed: B, Sub (closed: C)), divider, D; tools:
// MHC, the parallels folder (Gospels); user files: the seven fixed folders,
// user tools holding "Mine".
class LibraryNodesTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      fTree.fSections[s - 1] = Folder(&fTree, s, 0, u"root " + std::u16string(1, char16_t(u'0' + s)), true);
    }
    TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
    texts->Add(fA = Item(&fTree, kTextsSection, 0, u"A"));
    texts->Add(fF = Folder(&fTree, kTextsSection, 0, u"F"));
    fF->Add(fB = Item(&fTree, kTextsSection, 0, u"B"));
    fF->Add(fSub = Folder(&fTree, kTextsSection, 0, u"Sub"));
    fSub->Add(fC = Item(&fTree, kTextsSection, 0, u"C"));
    texts->Add(Divider(&fTree, kTextsSection));
    texts->Add(Item(&fTree, kTextsSection, 0, u"D"));
    TOrganizeNode* tools = fTree.SectionRoot(kToolsSection);
    tools->Add(Item(&fTree, kToolsSection, 0, u"MHC"));
    fParallels = new TOrganizeNode(&fTree, kToolsSection, kParallelsSubKind, 0, u"Parallels", true, false, true,
                                   false);
    tools->Add(fParallels);
    fParallels->Add(Item(&fTree, kToolsSection, kParallelsSubKind, u"Gospels"));
    TOrganizeNode* user = fTree.SectionRoot(kUserFilesSection);
    for (int32_t j = 1; j <= kUserFileFolderCount; ++j)
      user->Add(new TOrganizeNode(&fTree, kUserFilesSection, j, 0, u"fixed", true, false, true, false));
    user->Get(kUserToolsSubKind)->Add(Item(&fTree, kUserFilesSection, kUserToolsSubKind, u"Mine"));
  }

  TCountingTree fTree;
  TOrganizeNode *fA = nullptr, *fF = nullptr, *fB = nullptr, *fSub = nullptr, *fC = nullptr;
  TOrganizeNode* fParallels = nullptr;
};

}  // namespace

TEST_F(LibraryNodesTest, ConstructionDerivesFlagsFromItsArguments) {
  struct Case {
    int32_t section, subKind;
    bool isFolder, isDivider, twoLine;
    bool wantParallel, wantTwoLine, wantTriangle;
    int16_t wantGroup;
  };
  const Case cases[] = {
      {4, 999, false, false, false, true, false, false, 999},  // a parallel
      {4, 999, true, false, false, true, false, true, 999},    // the parallels folder
      {4, 0, false, false, false, false, false, false, 0},     // a tool
      {5, 999, false, false, false, false, false, false, 0},   // 999 means parallels in section 4 only
      {6, 7, false, false, true, false, true, false, 0},       // a bookmark
      {6, 7, true, false, true, false, false, true, 0},        // a bookmark folder has one line
      {6, 7, false, true, true, false, false, false, 0},       // a divider too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.subKind) + (c.isFolder ? " folder" : "") +
                 (c.isDivider ? " divider" : ""));
    TOrganizeNode node(&fTree, c.section, c.subKind, 0, u"n", c.isFolder, c.isDivider, false, c.twoLine);
    EXPECT_EQ(node.fIsParallel, c.wantParallel);
    EXPECT_EQ(node.fTwoLine, c.wantTwoLine);
    EXPECT_EQ(node.fTriangle != nullptr, c.wantTriangle);
    EXPECT_EQ(node.fFolderRec->group, c.wantGroup);
    EXPECT_EQ(node.fFolderRec->name, u"n");
    EXPECT_FALSE(node.fIconResolved);
  }
}

TEST_F(LibraryNodesTest, FolderIconThatNamesNoPictureIsForgotten) {
  TOrganizeNode folder(&fTree, kTextsSection, 0, 31999, u"Odd", true, false, false, false);
  EXPECT_EQ(folder.fFolderRec->folderIconID, 0);
  EXPECT_EQ(folder.fIcon, nullptr);
  EXPECT_FALSE(folder.fIconResolved);
}

TEST_F(LibraryNodesTest, SectionNodesAndRoots) {
  EXPECT_EQ(GetSectionNode(kTextsSection, 0, &fTree), fTree.SectionRoot(kTextsSection));
  EXPECT_EQ(GetSectionNode(kTextsSection, -4, &fTree), fTree.SectionRoot(kTextsSection));
  EXPECT_EQ(GetSectionNode(kTextsSection, 2, &fTree), fF);
  EXPECT_EQ(GetSectionNode(kTextsSection, 9, &fTree), nullptr);
  EXPECT_EQ(GetSectionNode(kToolsSection, 999, &fTree), fParallels);
  EXPECT_EQ(GetSectionNode(7, 0, &fTree), nullptr);
  EXPECT_TRUE(IsSectionRoot(fTree.SectionRoot(kAtlasSection), &fTree));
  EXPECT_FALSE(IsSectionRoot(fF, &fTree));
  delete fTree.fSections[kAtlasSection - 1];
  fTree.fSections[kAtlasSection - 1] = nullptr;
  EXPECT_EQ(GetSectionNode(kAtlasSection, 0, &fTree), nullptr);
  EXPECT_EQ(GetSectionNode(kAtlasSection, 1, &fTree), nullptr);
}

TEST_F(LibraryNodesTest, WalksFindItemsInsideClosedFoldersAndSkipDividers) {
  TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
  TOrganizeNode* found = nullptr;
  EXPECT_TRUE(FindNodeByName(u"C", texts, found));
  EXPECT_EQ(found, fC);
  EXPECT_FALSE(FindNodeByName(u"Sub", texts, found));  // folders are not items
  EXPECT_FALSE(FindNodeByName(u"-", texts, found));    // nor dividers
  EXPECT_FALSE(FindNodeByName(u"c", texts, found));    // names compare exactly

  TOrganizeNode* parent = nullptr;
  FindParentNode(fC, texts, parent);
  EXPECT_EQ(parent, fSub);
  parent = nullptr;
  FindParentNode(fF, texts, parent);
  EXPECT_EQ(parent, texts);
  parent = nullptr;
  FindParentNode(fParallels, texts, parent);
  EXPECT_EQ(parent, nullptr);

  TOrganizeNode other(&fTree, kTextsSection, 0, 0, u"B", false, false, false, false);
  EXPECT_TRUE(HasChildNamed(&other, fF));
  EXPECT_FALSE(HasChildNamed(&other, texts));

  TOrganizeNode *holder = nullptr, *row = nullptr;
  EXPECT_TRUE(FindEntryInSection(u"C", texts, holder, row));
  EXPECT_EQ(holder, fSub);
  EXPECT_EQ(row, fC);
  EXPECT_FALSE(FindEntryInSection(u"F", texts, holder, row));
  EXPECT_EQ(row, nullptr);
}

TEST_F(LibraryNodesTest, RevealOpensOnlyTheFoldersOnTheWay) {
  TOrganizeNode* other = Folder(&fTree, kTextsSection, 0, u"Other");
  fTree.SectionRoot(kTextsSection)->Add(other);
  bool found = false, changed = false;
  RevealNode(fTree.SectionRoot(kTextsSection), fC, found, changed);
  EXPECT_TRUE(found);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(fF->IsOpenFolder());
  EXPECT_TRUE(fSub->IsOpenFolder());
  EXPECT_FALSE(other->IsOpenFolder());

  found = changed = false;
  RevealNode(fTree.SectionRoot(kTextsSection), fB, found, changed);
  EXPECT_TRUE(found);
  EXPECT_FALSE(changed);
}

TEST_F(LibraryNodesTest, SetFoldersOpenReachesEveryDepth) {
  struct Case {
    bool startOpen, close, keep;
    bool wantF, wantSub;
  };
  const Case cases[] = {
      {false, false, false, true, true},  // open all
      {true, true, false, false, false},  // close all
      {true, true, true, true, false},    // close below, keep F itself
      {false, false, true, true, true},   // keep matters only when closing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.close) + std::to_string(c.keep));
    fF->fFolderRec->isOpen = fSub->fFolderRec->isOpen = c.startOpen;
    SetFoldersOpen(fF, c.close, c.keep);
    EXPECT_EQ(fF->fFolderRec->isOpen, c.wantF);
    EXPECT_EQ(fSub->fFolderRec->isOpen, c.wantSub);
  }
}

TEST_F(LibraryNodesTest, SortedPositionComparesUpperCasedDisplayTexts) {
  TOrganizeNode* favorites = fTree.SectionRoot(kUserFilesSection)->Get(kWorkspacesSubKind);
  EXPECT_EQ(FindSortedPosition(favorites, u"Any"), 1);
  for (const char16_t* name : {u"apple", u"Banana", u"cherry", u"date"})
    favorites->Add(Item(&fTree, kUserFilesSection, kWorkspacesSubKind, name));
  struct Case {
    const char16_t* name;
    int32_t want;
  };
  const Case cases[] = {{u"a", 1},     {u"Apple", 1},  {u"apricot", 2}, {u"BANANA", 2},
                        {u"blue", 3},  {u"cherry", 3}, {u"Cz", 4},      {u"date", 4},
                        {u"zebra", 5}, {u"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(FindSortedPosition(favorites, c.name), c.want);
  }
}

TEST_F(LibraryNodesTest, RenamableRows) {
  struct Case {
    int32_t section, subKind;
    bool isFolder, isSystem;
    const char16_t* name;
    bool want;
  };
  const Case cases[] = {
      {6, 1, false, false, u"Mine", true},           {6, 5, false, false, u"Morning", true},
      {6, 2, false, false, u"sample NOTES 2", false}, {6, 2, false, false, u"Samplé notes", false},
      {6, 6, false, false, u"NA28", false},          {6, 7, false, false, u"KJV", false},
      {2, 0, false, false, u"KJV", false},           {2, 0, true, false, u"English", true},
      {6, 3, true, true, u"Stacks", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.subKind));
    TOrganizeNode node(&fTree, c.section, c.subKind, 0, c.name, c.isFolder, false, c.isSystem, false);
    EXPECT_EQ(node.IsRenamable(), c.want);
  }
}

TEST_F(LibraryNodesTest, FirstSelectedRowTellsWhatTheSelectionAllows) {
  TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
  TOrganizeNode::TSelectionFacts facts;
  EXPECT_FALSE(texts->DescribeFirstSelected(false, true, facts));

  fC->fSelected = true;
  EXPECT_FALSE(texts->DescribeFirstSelected(true, false, facts));  // C sits in closed folders
  ASSERT_TRUE(texts->DescribeFirstSelected(true, true, facts));
  EXPECT_TRUE(facts.isOpenable);
  EXPECT_FALSE(facts.isRenamable);

  // The first selected row in tree order wins: F comes before C.
  fF->fSelected = true;
  ASSERT_TRUE(texts->DescribeFirstSelected(true, true, facts));
  EXPECT_TRUE(facts.isFolder);
  EXPECT_TRUE(facts.isRenamable);

  TOrganizeNode* gospels = fParallels->Get(1);
  gospels->fSelected = true;
  fParallels->fFolderRec->isOpen = true;
  ASSERT_TRUE(fTree.SectionRoot(kToolsSection)->DescribeFirstSelected(true, false, facts));
  EXPECT_FALSE(facts.isOpenable);

  TOrganizeNode* stacks = fTree.SectionRoot(kUserFilesSection)->Get(kStacksSubKind);
  stacks->fSelected = true;
  ASSERT_TRUE(fTree.SectionRoot(kUserFilesSection)->DescribeFirstSelected(true, false, facts));
  EXPECT_TRUE(facts.isFixed);
  EXPECT_TRUE(facts.isStack);
  EXPECT_FALSE(facts.isRenamable);
}

TEST_F(LibraryNodesTest, IconChoiceFollowsSectionKindAndName) {
  TRecentModulesArray recent;
  auto* entry = new TRecentModulesRec();
  entry->moduleKind = 4;
  entry->moduleName = "Mine";
  recent.Add(entry);
  fTree.fSources.recentModules = &recent;

  struct Case {
    const char* what;
    TOrganizeNode* node;
    int16_t picture;
    bool module;
    int16_t type, subType;
  };
  std::vector<std::unique_ptr<TOrganizeNode>> held;
  auto make = [&](int32_t section, int32_t subKind, const std::u16string& name, bool folder, bool divider,
                  bool system) {
    held.push_back(std::make_unique<TOrganizeNode>(&fTree, section, subKind, 0, name, folder, divider, system,
                                                   false));
    return held.back().get();
  };
  const Case cases[] = {
      {"parallels folder", fParallels, 11159, false, 0, 0},
      {"maps folder", make(5, 1, u"Maps", true, false, true), 11160, false, 0, 0},
      {"stacks folder", make(6, 3, u"Stacks", true, false, true), 11637, false, 0, 0},
      {"bookmarks folder", make(6, 7, u"Bookmarks", true, false, true), 11622, false, 0, 0},
      {"category by list 660", make(4, 0, u"Lexicons", true, false, false), 11601, false, 0, 0},
      {"older category name", make(4, 0, u"Lexicon", true, false, false), 11601, false, 0, 0},
      {"last category", make(4, 0, u"Other Tools", true, false, false), 11621, false, 0, 0},
      {"unknown tool folder", make(4, 0, u"Lexicons ", true, false, false), 0, false, 0, 0},
      {"text folder", make(2, 0, u"English", true, false, false), 0, false, 0, 0},
      {"user group", make(6, 6, u"Greek", true, false, false), 11623, false, 0, 0},
      {"divider", make(2, 0, u"-", false, true, false), 0, false, 0, 0},
      {"text", fA, 0, true, 1, 0},
      {"database", make(3, 0, u"x.syntax", false, false, false), 0, true, 6, 0},
      {"tool", make(4, 0, u"MHC", false, false, false), 0, true, 2, 0},
      {"parallel", fParallels->Get(1), 0, true, 3, 0},
      {"timeline", make(5, 2, u"Timeline", false, false, false), 0, true, 0, 2},
      {"user tool", make(6, 1, u"Mine", false, false, false), 0, true, 4, 0},
      {"paper", make(6, 4, u"Essay", false, false, false), 0, true, 0, 4},
      {"favorite", make(6, 5, u"Morning", false, false, false), 0, true, 0, 3},
      {"group entry naming a parallel", make(6, 6, u"Gospels", false, false, false), 0, true, 3, 0},
      {"bookmark naming a user tool", make(6, 7, u"Mine", false, false, false), 0, true, 4, 0},
      {"bookmark naming nothing", make(6, 7, u"Gone", false, false, false), 0, true, 0, 0},
      {"recent user tool", make(1, 0, u"Mine", false, false, false), 0, true, 4, 0},
      {"recent, not listed", make(1, 0, u"KJV", false, false, false), 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TNodeIconChoice choice = ChooseNodeIcon(*c.node);
    EXPECT_EQ(choice.pictureId, c.picture);
    EXPECT_EQ(choice.moduleIcon, c.module);
    EXPECT_EQ(choice.moduleType, c.type);
    EXPECT_EQ(choice.subType, c.subType);
  }
  fTree.fSources.recentModules = nullptr;
  recent.FreeAll();
}

TEST_F(LibraryNodesTest, TitlesOfDatabasesAndNamedModules) {
  fTree.fSources.wordMaps = {{u"ALN.awmap", u"Aligned texts"}};
  TOrganizeNode map(&fTree, kDatabasesSection, 0, 0, u"ALN.awmap", false, false, false, false);
  map.ResolveTitle();
  EXPECT_EQ(map.fTitle, u"Aligned texts");
  EXPECT_EQ(map.DisplayText(), u"Aligned texts");
  EXPECT_TRUE(map.fTitleResolved);

  // Resolved once: a later change of the sources does not reach the row.
  fTree.fSources.wordMaps.clear();
  map.ResolveTitle();
  EXPECT_EQ(map.fTitle, u"Aligned texts");

  TOrganizeNode group(&fTree, kUserFilesSection, kUserGroupsSubKind, 0, u"Gone", false, false, false, false);
  group.ResolveTitle();
  EXPECT_TRUE(group.fTitle.empty());
  EXPECT_EQ(group.DisplayText(), u"Gone");
  EXPECT_FALSE(fF->fTitleResolved);
  fF->ResolveTitle();  // folders have no title to look up
  EXPECT_FALSE(fF->fTitleResolved);
}

TEST_F(LibraryNodesTest, ReleaseWhileRenamedDropsTheEditAndTheHoverRow) {
  TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
  TLongIntArray editing;  // stands for the window's editing text
  fC->fRenameText = &editing;
  fTree.fAmplifyNode = fC;
  texts->Remove(fF);
  delete fF;  // frees B, Sub and C with it
  EXPECT_EQ(fTree.fDropped, 1);
  EXPECT_EQ(fTree.fApplied, 0);
  EXPECT_EQ(fTree.fAmplifyNode, nullptr);
  EXPECT_EQ(texts->Count(), 3);
}

TEST_F(LibraryNodesTest, PayloadsFollowTheRowKind) {
  struct Case {
    int32_t section, subKind;
    const char* want;
  };
  const Case cases[] = {{5, 1, "TMapFileRec"}, {6, 6, "TUserGroupsDefaultRec"}, {6, 7, "TBookmarkDefaultRec"},
                        {6, 5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TOrganizeNode node(&fTree, c.section, c.subKind, 0, u"new", false, false, false, false);
    CreateNodePayload(c.section, c.subKind, fA, &node);
    EXPECT_EQ(node.fPayload != nullptr ? node.fPayload->ClassName() : std::string(), c.want);
    EXPECT_EQ(node.fTheName, u"A");
    // A second payload replaces the first (the sanitizer sees a leak otherwise).
    CreateNodePayload(c.section, c.subKind, nullptr, &node);
  }
}

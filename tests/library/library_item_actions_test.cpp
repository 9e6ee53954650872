// The Library window's answers about its rows on a window-less library read
// from JSON lists: the section filter (the texts alone show every text, all
// sections collapse them to five, top-level folders close, no filter menu
// while searching), the margin press that closes the folder beside it, the
// numbering of shown rows, marquee selection and the kind an entry acts as.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "library/library_cache.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "library/library_window.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/lists/recent_modules.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// Names of list 10451 the library files go by.
constexpr int16_t kActTextLibraryName = 57;
constexpr int16_t kActToolLibraryName = 59;

std::string ActList(const std::string& entries) {
  return "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":[" + entries + "]}]";
}

class LibraryItemActionsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;
    fRoot = fTemp.Path();
    int16_t err = 0;
    ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(fRoot), err, fFolder));
    std::ofstream(fRoot + "Text Library.apref") << ActList(
        "{\"folderrec.name\":\"Greek\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
        "{\"folderrec.name\":\"GNT\",\"folderrec.level\":1},{\"folderrec.name\":\"LXX\",\"folderrec.level\":1},"
        "{\"folderrec.name\":\"KJV\"},{\"folderrec.name\":\"WEB\"},{\"folderrec.name\":\"ASV\"},"
        "{\"folderrec.name\":\"YLT\"},{\"folderrec.name\":\"DBY\"},{\"folderrec.name\":\"NET\"}");
    std::ofstream(fRoot + "Tool Library.apref") << ActList(
        "{\"folderrec.name\":\"Lexicons\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
        "{\"folderrec.name\":\"BDAG\",\"folderrec.level\":1},{\"folderrec.name\":\"Thayer\",\"folderrec.level\":1},"
        "{\"folderrec.name\":\"MHC\"}");
    bool error = false;
    fTexts = std::make_unique<TLibrarySettingsFile>(kActTextLibraryName, error, fFolder);
    fTools = std::make_unique<TLibrarySettingsFile>(kActToolLibraryName, error, fFolder);
    for (auto [kind, name] : std::vector<std::pair<int16_t, std::string>>{{1, "KJV"}, {2, "BDAG"}, {3, "Gospels"}}) {
      auto* rec = new TRecentModulesRec();
      rec->moduleKind = kind;
      rec->moduleName = name;
      fRecent.Add(rec);
    }

    // The document's own tree follows the program's lists; these tests give
    // it one that reads the lists above.
    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    fDoc->fSearch.reset();
    fDoc->fTree = std::make_unique<TOrganizeTree>(fDoc.get(), kLibraryModeAll);
    fDoc->fSearch = std::make_unique<TLibrarySearch>(*fDoc->fTree, gLibraryCache);
    TLibrarySources& sources = fDoc->fTree->fSources;
    sources.textLibrary = fTexts.get();
    sources.toolLibrary = fTools.get();
    sources.recentModules = &fRecent;
    fDoc->fTree->ReloadLibrary(0);
    fDoc->SetModelBounds(Rect{0, 0, 2000, 400});
    fDoc->UpdateScrollRanges();
  }
  void TearDown() override {
    fDoc.reset();
    fTexts.reset();
    fTools.reset();
    fRecent.FreeAll();
    DisposeTFile(fFolder);
    gHiddenLibraryActive = fSavedHidden;
    ShippedStringListsTest::TearDown();
  }

  TOrganizeNode* Named(const std::u16string& name) {
    for (int32_t s = kTextsSection; s <= kToolsSection; ++s) {
      TOrganizeNode* root = fDoc->SectionRoot(s);
      if (root == nullptr) continue;
      if (TOrganizeNode* hit = Find(root, name)) return hit;
    }
    return nullptr;
  }
  static TOrganizeNode* Find(TOrganizeNode* node, const std::u16string& name) {
    for (int32_t i = 1; i <= node->Count(); ++i) {
      if (node->Get(i)->fTheName == name) return node->Get(i);
      if (TOrganizeNode* hit = Find(node->Get(i), name)) return hit;
    }
    return nullptr;
  }
  // A view point at h beside the middle of the row (the hit tests look 3
  // pixels above the mouse).
  Point Beside(const TOrganizeNode* row, int16_t h) const {
    return Point{static_cast<int16_t>(row->fBottom - row->fRowHeight / 2 + 3 - fDoc->fVOffset), h};
  }
  std::vector<std::u16string> ShownRowNames() {
    std::vector<std::u16string> names;
    for (int32_t n = 1; TOrganizeNode* row = fDoc->GetRowEntry(n); ++n) names.push_back(row->fTheName);
    return names;
  }

  TTempPathOverride fTemp;
  std::string fRoot;
  TFile* fFolder = nullptr;
  std::unique_ptr<TLibrarySettingsFile> fTexts;
  std::unique_ptr<TLibrarySettingsFile> fTools;
  TRecentModulesArray fRecent;
  std::unique_ptr<TOrganizeDoc> fDoc;
  bool fSavedHidden = false;
};

TEST_F(LibraryItemActionsTest, TheTextsFilterShowsEveryTextAndAllCollapsesThemToFive) {
  ASSERT_EQ(fDoc->SectionRoot(kTextsSection)->Count(), 7);
  EXPECT_TRUE(fDoc->fTextsCollapsed);
  // All sections: row 1 is the first shown section root (the recent
  // modules); the texts stop after the fifth.
  EXPECT_EQ(fDoc->GetRowEntry(1), fDoc->SectionRoot(kRecentSection));
  EXPECT_GT(fDoc->GetEntryRow(Named(u"YLT")), 0);
  EXPECT_EQ(fDoc->GetEntryRow(Named(u"DBY")), 0);

  fDoc->SetLibraryMode(kLibraryModeTexts);
  // The texts were read afresh.
  TOrganizeNode* texts = fDoc->SectionRoot(kTextsSection);
  EXPECT_FALSE(fDoc->fTextsCollapsed);
  EXPECT_EQ(fDoc->fTree->fLibraryMode, kLibraryModeTexts);
  // The section's top-level folders are closed, so Greek's texts hide.
  const std::vector<std::u16string> alone{texts->fTheName, u"Greek", u"KJV", u"WEB", u"ASV", u"YLT", u"DBY", u"NET"};
  EXPECT_EQ(ShownRowNames(), alone);
  EXPECT_EQ(fDoc->GetEntryRow(Named(u"NET")), 8);
  EXPECT_EQ(fDoc->GetEntryRow(Named(u"GNT")), 0);
  EXPECT_EQ(fDoc->GetEntryRow(fDoc->SectionRoot(kToolsSection)), 0);

  fDoc->SetLibraryMode(kLibraryModeAll);
  EXPECT_TRUE(fDoc->fTextsCollapsed);
  EXPECT_EQ(fDoc->GetEntryRow(Named(u"YLT")), fDoc->GetEntryRow(Named(u"KJV")) + 3);
  EXPECT_EQ(fDoc->GetEntryRow(Named(u"DBY")), 0);
  EXPECT_EQ(fDoc->GetEntryRow(nullptr), 0);
}

TEST_F(LibraryItemActionsTest, ASectionAloneClosesItsFoldersAndStartsAtTheTop) {
  ASSERT_TRUE(Named(u"Lexicons")->IsOpenFolder());
  fDoc->fVOffset = 48;
  fDoc->SetLibraryMode(kLibraryModeAll + kToolsSection);
  EXPECT_EQ(fDoc->fVOffset, 0);
  EXPECT_FALSE(Named(u"Lexicons")->IsOpenFolder());
  EXPECT_TRUE(fDoc->SectionRoot(kToolsSection)->IsOpenFolder());
  EXPECT_TRUE(fDoc->fTextsCollapsed);
  EXPECT_EQ(fDoc->GetRowEntry(1), fDoc->SectionRoot(kToolsSection));
  EXPECT_EQ(fDoc->GetRowEntry(2), Named(u"Lexicons"));
  EXPECT_EQ(fDoc->GetRowEntry(3), Named(u"MHC"));
  EXPECT_EQ(fDoc->GetRowEntry(4), nullptr);
  // A value outside 20-26 changes nothing.
  fDoc->SetLibraryMode(40);
  EXPECT_EQ(fDoc->fTree->fLibraryMode, kLibraryModeAll + kToolsSection);
}

TEST_F(LibraryItemActionsTest, TheFilterMenuChecksTheModeAndIsEmptyWhileSearching) {
  struct Case {
    int32_t mode;
    int16_t checked;
  };
  const Case cases[] = {{kLibraryModeAll, 1}, {kLibraryModeTexts, 4}, {kLibraryModeAll + kUserFilesSection, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fDoc->SetLibraryMode(c.mode);
    TMenu* menu = NewUntitledPopupMenu();
    ASSERT_TRUE(fDoc->FillLibraryItemMenu(kLibFilterItem, menu));
    ASSERT_EQ(menu->CountItems(), 8);
    for (int16_t i = 1; i <= 8; ++i) EXPECT_EQ(IsMenuItemChecked(menu, i), i == c.checked) << i;
    std::string title;
    GetMenuItemTextMac(menu, 5, title);
    EXPECT_EQ(title, UStrToMacRoman(fDoc->SectionRoot(kDatabasesSection)->fTheName));
    FreeMenu(menu);
  }
  fDoc->SetSearchText(u"KJV");
  TMenu* menu = NewUntitledPopupMenu();
  EXPECT_TRUE(fDoc->FillLibraryItemMenu(kLibFilterItem, menu));
  EXPECT_EQ(menu->CountItems(), 0);
  FreeMenu(menu);
}

TEST_F(LibraryItemActionsTest, AMarginPressClosesTheFolderBesideItUpToTwelvePixels) {
  TOrganizeNode* greek = Named(u"Greek");
  TOrganizeNode* gnt = Named(u"GNT");
  TOrganizeNode* lexicons = Named(u"Lexicons");
  struct Case {
    const char16_t* row;
    int16_t h;
    TOrganizeNode* folder;
  };
  const Case cases[] = {{u"GNT", 12, greek},   {u"GNT", 13, nullptr}, {u"LXX", 0, greek},
                        {u"Thayer", 5, lexicons}, {u"KJV", 5, nullptr}, {u"Greek", 5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + " " + UStrToAnsi(c.row));
    TOrganizeNode* folder = nullptr;
    EXPECT_EQ(fDoc->FolderAtLeftMargin(folder, Beside(Named(c.row), c.h)), c.folder != nullptr);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(fDoc->CloseFolderAtMargin(false, Beside(Named(c.row), c.h)), c.folder != nullptr);
  }
  EXPECT_TRUE(greek->IsOpenFolder()) << "asking closed the folder";

  // Closing deselects every row and keeps the new state for the list.
  Named(u"KJV")->fSelected = true;
  gnt->fSelected = true;
  ASSERT_TRUE(fDoc->CloseFolderAtMargin(true, Beside(gnt, 12)));
  EXPECT_FALSE(greek->IsOpenFolder());
  EXPECT_FALSE(Named(u"KJV")->fSelected);
  EXPECT_FALSE(gnt->fSelected);
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_EQ(fDoc->GetEntryRow(gnt), 0);

  // While searching the margin closes nothing.
  const Point besideBDAG = Beside(Named(u"BDAG"), 4);
  fDoc->SetSearchText(u"BDAG");
  EXPECT_FALSE(fDoc->CloseFolderAtMargin(true, besideBDAG));
  EXPECT_TRUE(lexicons->IsOpenFolder());
}

TEST_F(LibraryItemActionsTest, RowsWhileSearchingAreTheMatchesInOrder) {
  fDoc->SetSearchText(u"BDAG");
  const std::vector<TFindMatchRec>& matches = fDoc->fSearch->fFindMatches;
  ASSERT_FALSE(matches.empty());
  for (size_t i = 0; i < matches.size(); ++i) EXPECT_EQ(fDoc->GetRowEntry(static_cast<int32_t>(i) + 1), matches[i].fNode);
  EXPECT_EQ(matches[0].fNode, Named(u"BDAG"));
  EXPECT_EQ(fDoc->GetRowEntry(static_cast<int32_t>(matches.size()) + 1), nullptr);
  EXPECT_EQ(fDoc->GetRowEntry(0), nullptr);
  fDoc->ClearFindMatches();
  EXPECT_EQ(fDoc->GetRowEntry(1), nullptr);
}

TEST_F(LibraryItemActionsTest, AMarqueeTogglesTheRowsItsRectangleMeets) {
  TOrganizeNode* kjv = Named(u"KJV");
  TOrganizeNode* web = Named(u"WEB");
  BWRect first, second;
  GetNodeTextRect(kjv, fDoc->fHOffset, fDoc->fVOffset, first);
  GetNodeTextRect(web, fDoc->fHOffset, fDoc->fVOffset, second);
  fDoc->fMarqueeRect = Rect{static_cast<int16_t>(first.top + 2), static_cast<int16_t>(first.left + 2),
                            static_cast<int16_t>(second.bottom - 2), static_cast<int16_t>(first.left + 8)};
  web->fSelected = true;
  fDoc->SelectInMarquee(fDoc->fHOffset, fDoc->fVOffset);
  EXPECT_TRUE(kjv->fSelected);
  EXPECT_FALSE(web->fSelected) << "a selected row in the marquee is toggled off";
  EXPECT_FALSE(Named(u"WEB")->fSelected);
  EXPECT_FALSE(Named(u"ASV")->fSelected);
  EXPECT_FALSE(Named(u"Greek")->fSelected);
}

TEST_F(LibraryItemActionsTest, EntriesActAsTheSectionOfWhatTheyNameElsewhere) {
  TLibraryTree* tree = fDoc->fTree.get();
  struct Case {
    int32_t section;
    int32_t subKind;
    const char16_t* name;
    int32_t wantSection;
    int32_t wantSubKind;
  };
  const Case cases[] = {
      {kRecentSection, 0, u"KJV", kTextsSection, 0},
      {kRecentSection, 0, u"BDAG", kToolsSection, 0},
      {kRecentSection, 0, u"Gospels", kRecentSection, 0},
      {kRecentSection, 0, u"Unlisted", kRecentSection, 0},
      {kUserFilesSection, kUserGroupsSubKind, u"Thayer", kToolsSection, kUserGroupsSubKind},
      {kUserFilesSection, kUserGroupsSubKind, u"GNT", kTextsSection, kUserGroupsSubKind},
      {kUserFilesSection, kUserGroupsSubKind, u"Nowhere", 0, kUserGroupsSubKind},
      {kToolsSection, 0, u"MHC", kToolsSection, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.name));
    TOrganizeNode entry(tree, c.section, c.subKind, 0, c.name, false, false, false, false);
    int32_t section = -1, subKind = -1;
    fDoc->GetEntryKind(&entry, section, subKind);
    EXPECT_EQ(section, c.wantSection);
    EXPECT_EQ(subKind, c.wantSubKind);
  }
}

}  // namespace

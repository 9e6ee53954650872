// The search field's mode pop-up of the Library window: it lists the ten
// search modes with the current one checked, and choosing a mode searches
// the field's text again in that mode and names the mode in the field's
// placeholder. The cache records a tool gets from its bibliography entries
// carry the authors that mode 6 matches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "library/library_cache.h"
#include "library/library_cache_names.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "windows/tools/bibliography.h"

namespace {

TOrganizeNode* ModesRow(TLibraryTree* tree, int32_t section, const std::u16string& name) {
  return new TOrganizeNode(tree, section, 0, 0, name, false, false, false, false);
}

// Lexi's author is John Smith; the text "Smithson Bible" has his name in its own.
void ModesRecords(const TLibraryCacheItem& item, const TThreadData&,
                  std::vector<std::unique_ptr<TLibraryCacheRec>>& records) {
  auto rec = std::make_unique<TLibraryCacheRec>();
  rec->fStoredTitle = item.name;
  if (item.name == "Lexi") rec->fAuthor = "Smith, John";
  records.push_back(std::move(rec));
}

class LibrarySearchModesTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fDoc = std::make_unique<TOrganizeDoc>(nullptr, false);
    TLibraryTree* tree = fDoc->fTree.get();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete tree->fSections[s - 1];
      auto* root = new TOrganizeNode(tree, s, 0, 0, u"Section", true, false, true, false);
      root->fFolderRec->isOpen = true;
      tree->fSections[s - 1] = root;
    }
    tree->fSections[kTextsSection - 1]->Add(ModesRow(tree, kTextsSection, u"Smithson Bible"));
    tree->fSections[kToolsSection - 1]->Add(fLexi = ModesRow(tree, kToolsSection, u"Lexi"));
    fCache = std::make_unique<TLibraryCache>(fFolder.Path() + "cache", std::vector<TLibraryCacheItem>{},
                                             &ModesRecords);
    fDoc->fSearch = std::make_unique<TLibrarySearch>(*tree, fCache.get(), &ModesRecords);
    fDoc->SetModelBounds(Rect{0, 0, 400, 300});
  }
  void TearDown() override {
    fDoc.reset();
    fCache.reset();
    ShippedStringListsTest::TearDown();
  }

  // The mode pop-up's entries, "*" after a checked one.
  std::vector<std::string> ModeMenu() {
    TMenu* menu = NewUntitledPopupMenu();
    fDoc->FillItemMenu(kLibSearchModeItem, menu);
    std::vector<std::string> out;
    for (int16_t n = 1; n <= menu->CountItems(); ++n) {
      std::u16string title;
      GetMenuItemTitle(menu, n, title);
      out.push_back(UStrToMacRoman(title) + (IsMenuItemChecked(menu, n) ? "*" : ""));
    }
    FreeMenu(menu);
    return out;
  }
  static std::string ModeName(int16_t mode) {
    std::u16string name;
    GetListString(9529, mode, name);
    return UStrToMacRoman(name);
  }
  std::vector<std::pair<std::string, int32_t>> Listed() const {
    std::vector<std::pair<std::string, int32_t>> rows;
    for (const TFindMatchRec& match : fDoc->fSearch->fFindMatches)
      rows.emplace_back(UStrToMacRoman(match.fNode->fTheName), match.fMode);
    return rows;
  }

  TTempFolder fFolder;
  std::unique_ptr<TLibraryCache> fCache;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode* fLexi = nullptr;
};

TEST_F(LibrarySearchModesTest, ThePopUpListsTheTenModesWithTheCurrentOneChecked) {
  fDoc->ChooseSearchMode(3);
  std::vector<std::string> want;
  for (int16_t mode = 1; mode <= 10; ++mode) want.push_back(ModeName(mode) + (mode == 3 ? "*" : ""));
  EXPECT_EQ(ModeMenu(), want);
  EXPECT_EQ(ModeName(6), "Authors");
  fDoc->ChooseSearchMode(6);
  const std::vector<std::string> menu = ModeMenu();
  ASSERT_EQ(menu.size(), 10u);
  EXPECT_EQ(menu[2], ModeName(3));
  EXPECT_EQ(menu[5], ModeName(6) + "*");
}

TEST_F(LibrarySearchModesTest, ChoosingAModeSearchesTheSameTextAgainInThatMode) {
  fDoc->ChooseSearchMode(3);
  fDoc->SetSearchText(u"smith");
  using Rows = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(Listed(), (Rows{{"Smithson Bible", 3}}));
  EXPECT_EQ(UStrToMacRoman(fDoc->SearchFieldPlaceholder()), "Search " + ModeName(3));

  // The text did not change, yet the list is the authors' now.
  fDoc->ChooseSearchMode(6);
  EXPECT_EQ(fDoc->fSearchMode, 6);
  EXPECT_EQ(fDoc->fSearch->fSearchMode, 6);
  EXPECT_EQ(Listed(), (Rows{{"Lexi", 6}}));
  EXPECT_EQ(UStrToMacRoman(fDoc->SearchFieldPlaceholder()), "Search " + ModeName(6));

  // Opening the row reaches the author through the match's cache record.
  TLibraryOpenSite site;
  fDoc->FillOpenSite(site);
  const TFindMatchRec* match = FindMatchOfNode(site, fLexi);
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(site.cache, fCache.get());
  ASSERT_NE(site.cache->GetRec(match->fCacheIndex), nullptr);
  EXPECT_EQ(site.cache->GetRec(match->fCacheIndex)->fAuthor, "Smith, John");

  // Modes outside 1..10 are not taken.
  for (int16_t bad : {int16_t{0}, int16_t{11}, int16_t{-1}}) {
    SCOPED_TRACE(bad);
    fDoc->ChooseSearchMode(bad);
    EXPECT_EQ(fDoc->fSearchMode, 6);
    EXPECT_EQ(Listed(), (Rows{{"Lexi", 6}}));
  }
}

// The bibliography the tool records are made from, set directly.
class LibraryToolRecordsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSaved = gBibliography;
    gBibliography = new TBibliography(false);
  }
  void TearDown() override {
    delete gBibliography;
    gBibliography = fSaved;
    ShippedStringListsTest::TearDown();
  }
  static std::vector<std::unique_ptr<TLibraryCacheRec>> Records(const std::string& name, int16_t kind) {
    std::vector<std::unique_ptr<TLibraryCacheRec>> records;
    TThreadData job;
    MakeLibraryCacheRecords(TLibraryCacheItem{kToolsSection, name, kind}, job, records);
    return records;
  }
  TBibliography* fSaved = nullptr;
};

TEST_F(LibraryToolRecordsTest, AToolHasOneRecordPerBibliographyEntryWithItsCredits) {
  gBibliography->SetTexts(
      "Lexi\tBOOK\t<author>Smith, John\t<title>Lexi\t<publisher>Acme\r"
      "Other\tBOOK\t<author>Nobody\r"
      "Lexi\tBOOK\t<editor>Jones, Ann; Brown, Bo\t<title>Lexi 2\r"
      "Lexi\tBOOK\t<title>Lexi 3",
      "");
  const auto lexi = Records("Lexi", 2);
  ASSERT_EQ(lexi.size(), 3u);
  struct Case {
    const char* author;
    const char* publisher;
  };
  const Case want[] = {{"Smith, John", "Acme"}, {"Jones, Ann; Brown, Bo", ""}, {"", ""}};
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(lexi[n]->fAuthor, want[n].author);
    EXPECT_EQ(lexi[n]->fPublisher, want[n].publisher);
    EXPECT_EQ(lexi[n]->fStoredTitle, "Lexi");
  }

  // Without an entry a tool still has its one record; a text never reads
  // the bibliography.
  const auto none = Records("Unlisted", 2);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]->fAuthor, "");
  gBibliography->SetTexts("Text\tBOOK\t<author>Someone", "");
  const auto text = Records("Text", 1);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0]->fAuthor, "");
}

}  // namespace

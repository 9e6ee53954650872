// Library rows opened into real search windows: a bookmark takes the text's
// window to its verse (or leaves it at the start when the verse is not
// there), and a row listed for a book name runs that book in the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "library/library_bookmark.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_sections.h"
#include "modules/text/ref_list.h"
#include "search/tab/search_session_fixture.h"

namespace {

class LibraryOpenRowsTest : public searchsession::SearchSessionFixture {
 protected:
  void SetUp() override {
    SearchSessionFixture::SetUp();
    if (HasFatalFailure()) return;
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    fNames.Add("KJVS");
    SetModuleNameList(1, &fNames);
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      fTree.fSections[s - 1] = new TOrganizeNode(&fTree, s, 0, 0, u"root", true, false, false, false);
    fRow = new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"KJVS", false, false, false, false);
    fTree.SectionRoot(kTextsSection)->Add(fRow);
    fSite.tree = &fTree;
  }
  void TearDown() override {
    CloseWindows();
    SetModuleNameList(1, nullptr);
    SearchSessionFixture::TearDown();
  }
  TOrganizeNode* Bookmark(int32_t verse) {
    auto* mark = new TOrganizeNode(&fTree, kUserFilesSection, kBookmarksSubKind, 0, u"KJVS", false, false, false,
                                   false);
    fTree.SectionRoot(kUserFilesSection)->Add(mark);
    auto* rec = dynamic_cast<TBookmarkDefaultRec*>(mark->fPayload);
    if (rec == nullptr) {
      rec = new TBookmarkDefaultRec();
      mark->SetPayload(rec);
    }
    rec->fIndex = verse;
    rec->fModuleName = "KJVS";
    return mark;
  }
  TSearchDoc* Only() {
    const std::vector<TSearchDoc*> open = Open<TSearchDoc>();
    return open.size() == 1 ? open[0] : nullptr;
  }
  TSortedStringArray fNames;
  TLibraryTree fTree;
  TOrganizeNode* fRow = nullptr;
  TLibraryOpenSite fSite;
};

// KJVS: Genesis 1 (6 verses), Genesis 2 (3), Exodus 1 (4).
TEST_F(LibraryOpenRowsTest, ABookmarkOpensItsTextAtItsVerseWhenTheVerseIsThere) {
  TOrganizeNode* mark = Bookmark(static_cast<int32_t>(8 - kRefBase));
  OpenLibraryRow(mark, kUserFilesSection, kBookmarksSubKind, fSite, u"KJVS");
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->GetCurrentVerse(), 8);
  CloseWindows();

  TOrganizeNode* missing = Bookmark(static_cast<int32_t>(500 - kRefBase));
  OpenLibraryRow(missing, kUserFilesSection, kBookmarksSubKind, fSite, u"KJVS");
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->GetCurrentVerse(), 1);
}

TEST_F(LibraryOpenRowsTest, ARowListedForABookNameRunsThatBook) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qvn-library-rows-" + std::to_string(::getpid()) + ".cache");
  auto cache = std::make_unique<TLibraryCache>(file.string(), std::vector<TLibraryCacheItem>{}, nullptr);
  auto* rec = new TLibraryCacheRec();
  rec->fLibrarySection = kTextsSection;
  rec->fName = "KJVS";
  auto keys = std::make_unique<TStrArray>();
  auto names = std::make_unique<TStrArray>();
  keys->Add("EX");
  keys->Add("GEN");
  names->Add("Exodus");
  names->Add("Genesis");
  rec->SetLists(nullptr, std::move(keys), std::move(names));
  cache->Insert(1, rec);
  const std::vector<TFindMatchRec> matches = {{fRow, 1, 9}};
  fSite.cache = cache.get();
  fSite.matches = &matches;
  fSite.searchActive = true;
  fSite.searchText = u"ex";

  OpenLibraryRow(fRow, kTextsSection, 0, fSite, u"KJVS");
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->GetCurrentVerse(), 10) << "at Exodus 1:1";

  // With the search field empty the match is not followed.
  CloseWindows();
  fSite.searchActive = false;
  OpenLibraryRow(fRow, kTextsSection, 0, fSite, u"KJVS");
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->GetCurrentVerse(), 1);
  cache.reset();
  std::filesystem::remove(file);
}

}  // namespace

// The Library search: word and list matching, the credit lines of a
// bibliography entry, and whole searches over a small tree with its cache.

#include "library/library_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "settings/records/folder_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

std::unique_ptr<TStrArray> KeyList(std::initializer_list<std::string> items) {
  auto list = std::make_unique<TStrArray>();
  for (const std::string& s : items) list->Add(s);
  return list;
}

TEST(LibrarySearchWords, SearchWordsBeginCandidateWordsInOrder) {
  struct Case {
    const char* search;
    const char* candidate;
    bool match;
  } cases[] = {
      {"GR", "Greek New Testament", true},
      {"NEW TEST", "Greek New Testament", true},
      {"NEW-TEST", "Greek New-Testament", true},
      {"TEST NEW", "Greek New Testament", false},  // order counts
      {"REEK", "Greek New Testament", false},      // a word's start, not a substring
      {"NEW NEW", "Greek New Testament", false},   // each search word needs its own word
      {"NASB BIBLE", "(NASB) [Study] Bible", true},
      {"STUDY", "(NASB) [Study] Bible", true},
      {"CAFE", "Caf\x8e Notes", true},  // MacRoman e-acute folds to E
      {"  GR  ", "Greek", true},
      {"", "Greek", false},
      {"GR", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchSearchWords(c.search, c.candidate, false), c.match) << c.search << " / " << c.candidate;
}

TEST(LibrarySearchWords, ApostropheFormsMeetTheStoredRightQuote) {
  bool apostrophe = false;
  EXPECT_EQ(PrepareSearchText(u"  smith's  ", apostrophe), u"SMITH'S");
  EXPECT_TRUE(apostrophe);
  EXPECT_EQ(PrepareSearchText(u"Smith\u2019s", apostrophe), u"SMITH'S");
  EXPECT_TRUE(apostrophe);
  EXPECT_EQ(PrepareSearchText(u"\u00f5", apostrophe), u"'");
  EXPECT_EQ(PrepareSearchText(u" \u03b1\u03b2 ", apostrophe), u"\u0391\u0392");
  EXPECT_FALSE(apostrophe);
  // The stored MacRoman right quote (213) is an apostrophe only for such a text.
  EXPECT_TRUE(MatchSearchWords("SMITH'S", "Smith\xd5s Dictionary", true));
  EXPECT_FALSE(MatchSearchWords("SMITH'S", "Smith\xd5s Dictionary", false));
}

TEST(LibrarySearchWords, SortedListsMatchAnEntryOrItsStart) {
  auto keys = KeyList({"1JN", "2JN", "GEN", "JOHN"});
  EXPECT_TRUE(MatchSortedList(keys.get(), "GEN", ""));
  EXPECT_TRUE(MatchSortedList(keys.get(), "JO", ""));
  EXPECT_TRUE(MatchSortedList(keys.get(), "jo", ""));
  EXPECT_FALSE(MatchSortedList(keys.get(), "OHN", ""));
  EXPECT_FALSE(MatchSortedList(keys.get(), "ZEPH", ""));  // inserted after the last entry
  EXPECT_FALSE(MatchSortedList(keys.get(), "1 JN", ""));
  EXPECT_TRUE(MatchSortedList(keys.get(), "1 JN", "1JN"));
  EXPECT_FALSE(MatchSortedList(nullptr, "GEN", ""));
  EXPECT_FALSE(MatchSortedList(keys.get(), "", ""));
}

TEST(LibrarySearchCredits, FirstTaggedLineGivesTheValue) {
  const std::string entry =
      "<title>Commentary\r\n<author>\n<editor>Jones, A.\r<author>Smith, B.\n<publisher>Hendrickson";
  EXPECT_EQ(GetCreditLine(kSearchAuthor, entry), "Jones, A.");  // a bare tag is no value
  EXPECT_EQ(GetCreditLine(kSearchPublisher, entry), "Hendrickson");
  EXPECT_EQ(GetCreditLine(kSearchPublisher, "<editor>X\n<author>Y"), "");
  EXPECT_EQ(GetCreditLine(kSearchAuthor, "<author>Y"), "Y");
  EXPECT_EQ(GetCreditLine(kSearchAuthor, ""), "");
}

// A tree with rows in every section and a cache holding records for KJV and
// for the two bibliography entries of MHC; the other rows get their records
// from a counting maker.
class LibrarySearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fCache = std::make_unique<TLibraryCache>(fFolder.Path() + "cache", std::vector<TLibraryCacheItem>{},
                                             [](const TLibraryCacheItem&, const TThreadData&,
                                                std::vector<std::unique_ptr<TLibraryCacheRec>>&) {});
    auto kjv = Rec(kTextsSection, "KJV", "King James Version");
    kjv->fModuleTitle = "Authorized Version";
    kjv->SetLists(KeyList({"Bible", "English"}), KeyList({"1JN", "GEN", "JOHN"}),
                  KeyList({"1 John", "Genesis", "John"}));
    Put(std::move(kjv));
    auto mhc = Rec(kToolsSection, "MHC", "Matthew Henry Commentary");
    mhc->fAuthor = "Henry, Matthew";
    mhc->SetLists(nullptr, KeyList({"1JN", "ROM"}), KeyList({"1 John", "Romans"}));
    Put(std::move(mhc));
    auto second = Rec(kToolsSection, "MHC", "Matthew Henry Commentary");
    second->fPublisher = "Hendrickson";
    Put(std::move(second));

    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      fTree.fSections[s - 1] = Folder(s, 0, u"root", false, true);
    Root(1)->Add(Item(1, 0, u"Greek Recent"));
    Root(2)->Add(fKJV = Item(2, 0, u"KJV"));
    Root(2)->Add(fOriginals = Folder(2, 0, u"Originals", false, false));
    fOriginals->Add(fGreek = Item(2, 0, u"Greek Testament"));
    fOriginals->Add(Item(2, 0, u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"));
    Root(2)->Add(new TOrganizeNode(&fTree, 2, 0, 0, u"-", false, true, false, false));
    Root(3)->Add(Item(3, 0, u"Lexham Syntax"));
    Root(4)->Add(fMHC = Item(4, 0, u"MHC"));
    Root(4)->Add(Item(4, 0, u"Smith\u2019s Bible Dictionary"));
    TOrganizeNode* parallels = Folder(4, kParallelsSubKind, u"Parallels", false, true);
    Root(4)->Add(parallels);
    parallels->Add(Item(4, kParallelsSubKind, u"Gospels"));
    TOrganizeNode* maps = Folder(5, kMapsSubKind, u"Maps", false, true);
    Root(5)->Add(maps);
    maps->Add(Item(5, kMapsSubKind, u"Maps of Paul"));
    Root(5)->Add(Item(5, kTimelineSubKind, u"Timeline"));
    for (int32_t j = 1; j <= kUserFileFolderCount; ++j) Root(6)->Add(Folder(6, j, u"fixed", false, true));
    Root(6)->Get(kUserToolsSubKind)->Add(Item(6, kUserToolsSubKind, u"Mine"));
    TOrganizeNode* group = Folder(6, kUserGroupsSubKind, u"Greek Group", false, false);
    Root(6)->Get(kUserGroupsSubKind)->Add(group);
    group->Add(Item(6, kUserGroupsSubKind, u"Hidden Greek"));
    Root(6)->Get(kBookmarksSubKind)->Add(Item(6, kBookmarksSubKind, u"Greek Bookmark"));
  }

  std::unique_ptr<TLibraryCacheRec> Rec(int32_t section, const std::string& name, const std::string& title) {
    auto rec = std::make_unique<TLibraryCacheRec>();
    rec->fLibrarySection = section;
    rec->fName = name;
    rec->fStoredTitle = title;
    return rec;
  }
  void Put(std::unique_ptr<TLibraryCacheRec> rec) {
    int32_t count = 0;
    int32_t index = 0;
    fCache->FindRange(rec->fLibrarySection, rec->fName, count, index, true);
    fCache->Insert(index + count, rec.release());
  }
  TOrganizeNode* Root(int32_t section) { return fTree.SectionRoot(section); }
  TOrganizeNode* Item(int32_t section, int32_t subKind, const std::u16string& name) {
    return new TOrganizeNode(&fTree, section, subKind, 0, name, false, false, false, false);
  }
  TOrganizeNode* Folder(int32_t section, int32_t subKind, const std::u16string& name, bool open, bool system) {
    auto* folder = new TOrganizeNode(&fTree, section, subKind, 0, name, true, false, system, false);
    folder->fFolderRec->isOpen = open;
    return folder;
  }
  // A maker that counts the rows it is asked for.
  TLibraryCacheRecordMaker CountingMaker() {
    return [this](const TLibraryCacheItem& item, const TThreadData&,
                  std::vector<std::unique_ptr<TLibraryCacheRec>>& records) {
      fMade.push_back(item.name);
      records.push_back(Rec(item.section, item.name, ""));
    };
  }
  // "name/mode" of each result of a fresh search.
  std::vector<std::string> Search(int32_t mode, const std::u16string& text) {
    TLibrarySearch search(fTree, fCache.get(), CountingMaker());
    search.fSearchMode = mode;
    fTree.fLastFilterText.clear();
    search.ApplySearchFilter(text);
    std::vector<std::string> found;
    for (const TFindMatchRec& m : search.fFindMatches)
      found.push_back(UStrToMacRoman(m.fNode->fTheName) + "/" + std::to_string(m.fMode));
    return found;
  }

  TTempFolder fFolder;
  std::unique_ptr<TLibraryCache> fCache;
  TLibraryTree fTree;
  std::vector<std::string> fMade;
  TOrganizeNode *fKJV = nullptr, *fOriginals = nullptr, *fGreek = nullptr, *fMHC = nullptr;
};

using Found = std::vector<std::string>;

TEST_F(LibrarySearchTest, EachModeMatchesItsOwnFacts) {
  struct Case {
    int32_t mode;
    std::u16string text;
    Found found;
  } cases[] = {
      // Names: recent rows, bookmarks and the rows inside a group are never listed.
      {kSearchNameWords, u"gr", {"Greek Testament/2", "Greek Group/2"}},
      {kSearchNameWords, u"gr test", {"Greek Testament/2"}},
      {kSearchNameWords, u"test gr", {}},
      {kSearchName, u"smith\u2019s", {"Smith\xd5s Bible Dictionary/3"}},
      {kSearchName, u"gospels", {"Gospels/3"}},
      // The atlas folder is matched after its maps.
      {kSearchName, u"maps", {"Maps of Paul/3", "Maps/3"}},
      {kSearchStoredTitle, u"king jam", {"KJV/4"}},
      {kSearchModuleTitle, u"authorized", {"KJV/5"}},
      {kSearchAuthor, u"matthew", {"MHC/6"}},
      {kSearchPublisher, u"hendrick", {"MHC/7"}},
      {kSearchInfoStrings, u"engl", {"KJV/8"}},
      // "1 Jn" finds the key "1JN"; texts' keys in mode 9, tools' in mode 10.
      {kSearchTextKeys, u"1 Jn", {"KJV/9"}},
      {kSearchToolKeys, u"1 Jn", {"MHC/10"}},
      {kSearchToolKeys, u"gen", {}},
      // Title (mode 4) and author (mode 6) both match: listed once, under 4.
      {kSearchAllModes, u"henry", {"MHC/4"}},
      {kSearchAllModes, u"rom", {"MHC/10"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Search(c.mode, c.text), c.found) << "mode " << c.mode << " text " << UStrToMacRoman(c.text);

  // Outside MacRoman: a substring of the name, recorded as mode 3; the cache
  // holds MacRoman only, so the modes that read it find nothing.
  const std::string greek = UStrToMacRoman(u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac") + "/3";
  for (int32_t mode : {kSearchAllModes, kSearchNameWords, kSearchName})
    EXPECT_EQ(Search(mode, u"\u03bb\u03b7\u03bd"), Found{greek}) << mode;
  for (int32_t mode : {kSearchAuthor, kSearchTextKeys}) EXPECT_EQ(Search(mode, u"\u03bb\u03b7\u03bd"), Found{}) << mode;
}

TEST_F(LibrarySearchTest, MissingRecordsAreMadeOnceForModuleRows) {
  TLibrarySearch search(fTree, fCache.get(), CountingMaker());
  search.fSearchMode = kSearchStoredTitle;
  search.ApplySearchFilter(u"K");
  // KJV and MHC had records; recent rows, dividers and folders (but for the
  // atlas) get none.
  EXPECT_EQ(fMade, (Found{"Greek Testament", UStrToMacRoman(u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"),
                          "Lexham Syntax", "Smith\xd5s Bible Dictionary", "Gospels", "Maps", "Maps of Paul",
                          "Timeline", "Mine", "Hidden Greek", "Greek Bookmark"}));
  // The new records moved MHC's: its range still points at its own two.
  ASSERT_GT(fMHC->fCacheIndex, 0);
  EXPECT_EQ(fMHC->fCacheCount, 2);
  EXPECT_EQ(fCache->GetRec(fMHC->fCacheIndex)->fName, "MHC");
  EXPECT_EQ(fKJV->fCacheCount, 1);
  fMade.clear();
  search.ApplySearchFilter(u"KI");
  EXPECT_TRUE(fMade.empty());
}

TEST_F(LibrarySearchTest, UnchangedTextDoesNotSearchAgainAndFirstResultIsSelected) {
  TLibrarySearch search(fTree, fCache.get(), CountingMaker());
  search.fSearchMode = kSearchNameWords;
  fMHC->fSelected = true;
  TLibrarySearch::TFilterResult result = search.ApplySearchFilter(u" gr ");
  EXPECT_TRUE(result.relayout);
  EXPECT_TRUE(result.scrollToTop);
  ASSERT_EQ(search.fFindMatches.size(), 2u);
  EXPECT_TRUE(fGreek->fSelected);
  EXPECT_FALSE(fMHC->fSelected);
  EXPECT_EQ(fTree.fLastFilterText, u"GR");

  // A rename that would change the result is not seen while the text stays.
  fKJV->fTheName = u"Greek Vulgate";
  result = search.ApplySearchFilter(u"Gr  ");
  EXPECT_FALSE(result.relayout);
  EXPECT_EQ(search.fFindMatches.size(), 2u);
  result = search.ApplySearchFilter(u"gre");
  EXPECT_TRUE(result.relayout);
  EXPECT_EQ(search.fFindMatches.size(), 3u);

  // Another mode searches the same text again.
  search.SetSearchMode(kSearchStoredTitle);
  result = search.ApplySearchFilter(u"gre");
  EXPECT_TRUE(result.relayout);
  EXPECT_TRUE(search.fFindMatches.empty());
}

TEST_F(LibrarySearchTest, EmptyingTheFieldRevealsTheSelectedResults) {
  TLibrarySearch search(fTree, fCache.get(), CountingMaker());
  search.fSearchMode = kSearchName;
  search.ApplySearchFilter(u"greek");
  ASSERT_EQ(search.fFindMatches.size(), 2u);  // Greek Testament, Greek Group
  TOrganizeNode* groups = Root(6)->Get(kUserGroupsSubKind);
  for (const TFindMatchRec& m : search.fFindMatches) m.fNode->fSelected = true;

  TLibrarySearch::TFilterResult result = search.ApplySearchFilter(u"   ");
  EXPECT_EQ(result.revealed, fGreek);
  EXPECT_TRUE(result.relayout);
  EXPECT_FALSE(result.scrollToTop);
  EXPECT_TRUE(search.fFindMatches.empty());
  EXPECT_TRUE(fOriginals->fFolderRec->isOpen);
  EXPECT_TRUE(Root(2)->fFolderRec->isOpen);
  EXPECT_TRUE(groups->fFolderRec->isOpen);
  EXPECT_TRUE(Root(6)->fFolderRec->isOpen);
  EXPECT_FALSE(Root(5)->fFolderRec->isOpen);
  EXPECT_FALSE(groups->Get(1)->fFolderRec->isOpen);  // the group itself was the row
  EXPECT_TRUE(fTree.fLastFilterText.empty());

  // A text that found nothing still hands the tree back when emptied.
  search.ApplySearchFilter(u"zzz");
  ASSERT_TRUE(search.fFindMatches.empty());
  EXPECT_TRUE(search.ApplySearchFilter(u"").relayout);
  EXPECT_FALSE(search.ApplySearchFilter(u"").relayout);
}

}  // namespace

// The results record an analysis takes away from a search: what it copies
// from each kind of window, that a copy stays readable after its source and
// window are gone, and that only a search across the library is shared.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/search_results.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_fixture.h"
#include "support/fake_search_all_doc.h"
#include "support/temp_path_override.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"

using namespace panetest;

namespace {

class SearchResultsTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fTemp.Path());
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fSearchType = kSearchWords;
    fTab->SetModelName(u"Search 1");
  }
  void TearDown() override {
    fTab.reset();
    fText.reset();
    SearchTabTest::TearDown();
  }
  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
};

TEST_F(SearchResultsTest, ASearchTabsResultsOutliveTheTabAndTheirSource) {
  fTab->SetEntryBytes("god", false);
  ASSERT_TRUE(fTab->RunEntry(false));
  ASSERT_NE(fTab->fHitList, nullptr);
  const int32_t verses = fTab->fResultList->GetCount();
  ASSERT_GT(verses, 0);

  auto results = std::make_unique<TSearchResults>();
  results->fSortTypes = std::make_unique<TSortTypeArray>();
  results->FillFromWindow(fTab.get());
  EXPECT_EQ(results->fSortTypes, nullptr);
  EXPECT_EQ(results->fWindowKind, kSearchWindow);
  EXPECT_EQ(results->fModuleName, fText->GetModuleName());
  EXPECT_EQ(results->fEntryText, "god");
  EXPECT_EQ(results->fQuorvaModelTitle, u"Search 1");
  EXPECT_GT(results->fNHits, 0);
  ASSERT_NE(results->fHits, nullptr);
  EXPECT_EQ(results->fHits->Count(), results->fNHits);
  EXPECT_EQ(results->fNPhraseHits, fTab->fHitList->fCount);
  ASSERT_NE(results->fRefList, nullptr);
  EXPECT_EQ(results->fRefList->GetCount(), verses);
  // No range: an empty list, read as the whole text.
  ASSERT_NE(results->fVerseRanges, nullptr);
  EXPECT_EQ(results->fVerseRanges->GetRangeCount(), 0);
  EXPECT_EQ(results->fRangeIndex, 1);
  EXPECT_EQ(results->GetModuleFlags(), results->fFlags);

  const std::u16string text = results->ToUString(u"");
  EXPECT_NE(text.find(u"\rfQuorvaModelTitle: Search 1\r"), std::u16string::npos);
  EXPECT_NE(text.find(u"kSearchWindow  fModuleName: "), std::u16string::npos);
  const std::string phraseHits = std::to_string(results->fNPhraseHits);
  EXPECT_NE(text.find(u"fNPhraseHits: " + std::u16string(phraseHits.begin(), phraseHits.end())), std::u16string::npos);

  // The tab runs another search and goes; the record and then its copy
  // still hold the first search (freed memory would show under ASan).
  const int64_t firstHit = results->fHits->Get(1);
  fTab->SetEntryBytes("light", false);
  fTab->RunEntry(false);
  fTab.reset();
  std::unique_ptr<TSearchResults> copy = results->Clone();
  results.reset();
  ASSERT_NE(copy->fHits, nullptr);
  EXPECT_EQ(copy->fHits->Get(1), firstHit);
  EXPECT_EQ(copy->fRefList->GetCount(), verses);
  EXPECT_GT(copy->fWordStats->GetCount(), 0);
  EXPECT_EQ(copy->fEntryText, "god");
}

// Three articles; the English field holds 7 words.
TToolFileSpec ResultsTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"English", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2002}, {1002, 2001}, {1004, 3003}}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {4, 7, 8};
  return spec;
}

TEST_F(SearchResultsTest, AToolSearchLeavesTheTextListsEmpty) {
  TTempPathOverride temp;
  const std::string path = temp.Path() + "Results.tool";
  ASSERT_TRUE(WriteToolFile(ResultsTool()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool(THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0));
  ASSERT_FALSE(err);
  auto window = std::make_unique<THelpsSearchDoc>(nullptr, 6, tool.get(), true, false, false, false, 1, nullptr,
                                                  nullptr);
  window->fRowsWithControls = false;
  window->fRanges = std::make_unique<TToolsRange>();
  window->fRanges->AddRange(1, 2);
  window->fHitRefList = std::make_unique<THelpsRefList>(tool.get());
  AppendRef(*window->fHitRefList, 2);
  window->fHitList = std::make_unique<THitList>(nullptr, nullptr);
  TWdStatInfo words{};
  window->fHitList->AddHitWord(words, 40002);
  window->fHitList->AddHitWord(words, 80001);

  TSearchResults results;
  results.FillFromWindow(window.get());
  EXPECT_EQ(results.fWindowKind, kHelpsWindow);
  EXPECT_EQ(results.fNHits, 2);
  EXPECT_EQ(results.fToolRangeCount, 1);
  ASSERT_NE(results.fToolRefList, nullptr);
  EXPECT_EQ(results.fToolRefList->GetCount(), 1);
  EXPECT_EQ(results.fPhraseHits, nullptr);
  EXPECT_EQ(results.fRefList, nullptr);
  EXPECT_EQ(results.fVerseRanges, nullptr);
  EXPECT_NE(results.ToUString(u"").find(u"kHelpsWindow  fModuleName: "), std::u16string::npos);

  // The copy goes on without the window or the tool's lists.
  std::unique_ptr<TSearchResults> copy = results.Clone();
  window.reset();
  EXPECT_EQ(copy->fHits->Get(2), 80001);
  EXPECT_EQ(copy->fToolFields->GetCount(), 1);
  EXPECT_EQ(copy->fRefList, nullptr);
}

TEST(SearchResultsLibrary, TheLibraryListIsSharedAndOutlivesItsWindow) {
  struct TCase {
    int16_t kind;
    bool first, second, expected;
  };
  for (const TCase& c : {TCase{1, true, false, true}, TCase{6, true, false, true}, TCase{7, false, true, false},
                         TCase{3, false, true, true}, TCase{3, true, false, false}, TCase{5, true, true, false}}) {
    TFakeSearchAllDoc window(c.kind, c.first, c.second);
    TSearchResults results;
    results.fExtraCount = 3;
    results.fExtraStrings = std::make_unique<TStrArray>();
    results.FillFromWindow(&window);
    EXPECT_EQ(results.fSearchTypeFlag, c.expected) << "kind " << c.kind;
    EXPECT_EQ(results.fExtraCount, 0);
    EXPECT_EQ(results.fExtraStrings, nullptr);
  }

  auto window = std::make_unique<TFakeSearchAllDoc>();
  window->fList->fStandardLists->IdFor(TSearchAllStandardLists::kWords, "logos", true, nullptr, false);
  // A tool row first: the walk for the text flags stops at once.
  window->AddRow("Tool", 1, {5});
  window->AddRow("Missing", 0, {1, 2});
  auto results = std::make_unique<TSearchResults>();
  results->FillFromWindow(window.get());
  ASSERT_EQ(results->fSearchAllResults, window->fList);
  EXPECT_EQ(results->GetModuleFlags(), 0);
  std::unique_ptr<TSearchResults> copy = results->Clone();
  EXPECT_EQ(copy->fSearchAllResults, window->fList);

  // The window closes first, then the record it filled: the copy still
  // reads the rows and the vocabulary.
  window.reset();
  results.reset();
  ASSERT_NE(copy->fSearchAllResults, nullptr);
  EXPECT_EQ(copy->fSearchAllResults->fResults.GetCount(), 2);
  EXPECT_EQ(copy->fSearchAllResults->fResults.GetObj(2)->fModuleName, "Missing");
  EXPECT_EQ(copy->fSearchAllResults->fStandardLists->Text(TSearchAllStandardLists::kWords, 1), "logos");
}

}  // namespace

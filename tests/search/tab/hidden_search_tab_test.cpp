// Hidden search tabs: a sub-search that a search tab starts on a worker gets
// a tab without widgets on the other text, which runs the whole search there.

#include "search/tab/hidden_search_tab.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "search_tab_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/subsearch/quiet_wait.h"
#include "search/subsearch/hidden_search.h"
#include "search/tab/search_doc.h"

using namespace panetest;

namespace {

// The other text: "love" in verses 2 and 4, "loves" in verse 5.
TVerseWords OtherVerses() {
  TVerseWords w;
  w.verses = {{"in", "the", "beginning"}, {"love", "is", "patient"}, {"the", "earth"},
              {"love", "and", "love"},     {"he", "loves", "it"},     {"now", "these"},
              {"the", "end"},              {"of", "days"},            {"amen"}};
  return w;
}

class HiddenSearchTabTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path(), "Searched.qvt");
    fOther = OpenSpec(MakeWordsSpec(OtherVerses()), fFolder.Path(), "Other.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fOther, nullptr);
    InstallHiddenSearchTabs([this](const std::string& name) -> TVersion* {
      fAsked.push_back(name);
      if (name == "Searched") return fText.get();
      if (name == "Shifted") return fShifted.get();
      return name == "Other" ? fOther.get() : nullptr;
    });
  }
  void TearDown() override {
    RemoveHiddenSearchTabs();
    fTab.reset();
    fShifted.reset();
    fText.reset();
    fOther.reset();
    SearchTabTest::TearDown();
  }
  // The inter-text request of the tab, as the tab's run makes it.
  bool RunFromTab(const std::string& otherModule, const std::string& entry, const std::string& searched = "") {
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    TIntertextRequest request;
    request.fSearchedModule = searched;
    request.fSearchType = fTab->fSearchType;
    request.fRangeChoice = fTab->fRangeChoice;
    request.fOptionMode = fTab->fFieldType;
    fCache.fOtherModule = otherModule;
    fCache.fEntry = entry;
    return GetIntertextRefList(request, fCache, fRun, fWait, fList, fErrorIndex, fInsert);
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersion> fOther;
  std::unique_ptr<TVersion> fShifted;
  std::unique_ptr<TSearchDoc> fTab;
  std::vector<std::string> fAsked;
  TIntertextCache fCache;
  TSearchRun fRun;
  TQuietWait fWait;
  TIntertextVerses fList;
  int16_t fErrorIndex = 0;
  std::string fInsert;
};

TEST_F(HiddenSearchTabTest, ASubSearchFromATabRunsTheOtherTextInAHiddenTab) {
  ASSERT_TRUE(RunFromTab("Other", "love"));
  EXPECT_EQ(fAsked, (std::vector<std::string>{"Other"}));
  ASSERT_EQ(fList.fVerses.size(), 2u);
  EXPECT_EQ(fList.fVerses[0] + 32767, 2);
  EXPECT_EQ(fList.fVerses[1] + 32767, 4);
  EXPECT_EQ(fCache.fHits.size(), 3u) << "one hit in verse 2, two in verse 4";
  ASSERT_EQ(fCache.fVerseMap.size(), 2u);
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);
  // The word ranges of the verses hold their own hits.
  EXPECT_EQ(fCache.fVerseMap[1].fLastHit - fCache.fVerseMap[1].fFirstHit, 1);
}

TEST_F(HiddenSearchTabTest, ATextThatCannotBeOpenedOrAnEntryErrorFailsTheSubSearch) {
  EXPECT_FALSE(RunFromTab("Missing", "love"));
  EXPECT_EQ(fErrorIndex, 26) << "the other text cannot be searched";
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);

  fRun = TSearchRun();
  EXPECT_FALSE(RunFromTab("Other", "love <AND>")) << "an operator without its right side";
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kSearchError);
}

TEST_F(HiddenSearchTabTest, TheOptionsOfTheRequestReachTheHiddenSearch) {
  EXPECT_EQ(MakeHiddenSearchTab(nullptr), nullptr);
  std::unique_ptr<THiddenSearchDoc> doc = MakeHiddenSearchTab(fOther.get());
  ASSERT_NE(doc, nullptr);
  struct Case {
    int32_t type;
    const char* entry;
    size_t verses;
  };
  // Flex finds the singular and the plural; a plain words search only the form typed.
  const Case cases[] = {{kSearchWords, "love", 2}, {kSearchFlex, "love", 3}, {kSearchWords, "patient <AND> earth", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + std::string(" type ") + std::to_string(c.type));
    doc->SetSearchOptions(c.type, 1, 1);
    doc->SetEntry(c.entry);
    ASSERT_TRUE(doc->RunEntry()) << "an empty result is no failure";
    EXPECT_EQ(doc->GetRefList().size(), c.verses);
  }
  // A saved range that is not there is a failure, not the whole text.
  doc->SetSearchOptions(kSearchWords, 5, 1);
  doc->SetEntry("love");
  EXPECT_FALSE(doc->RunEntry());
  // The start table gives each verse's first word.
  doc->SetSearchOptions(kSearchWords, 1, 1);
  ASSERT_TRUE(doc->RunEntry());
  ASSERT_TRUE(doc->LoadEntryStarts());
  EXPECT_EQ(doc->WordStart(2 - 32767), 3);
  int32_t searched = 0;
  EXPECT_TRUE(doc->MapVerseTo(4 - 32767, searched));
  EXPECT_EQ(searched, 4 - 32767);
  EXPECT_FALSE(doc->MapVerseTo(500, searched));
  // A cancelled sub-search stops the hidden run and leaves no result.
  std::atomic<bool> cancel{true};
  doc->SetCancelFlag(&cancel);
  EXPECT_FALSE(doc->RunEntry());
  EXPECT_TRUE(doc->GetRefList().empty());
}

TBookMatchSpec SameVerses(int32_t canon, int32_t count) {
  TBookMatchSpec book;
  book.canon = canon;
  for (int32_t v = 1; v <= count; ++v) {
    book.match.push_back(v);
    book.invMatch.push_back(v);
  }
  return book;
}

// The other text numbers Genesis differently: a verse of its own after 1:1
// (no counterpart), so its verses 3 and 5 are the searching text's 2 and 4.
TEST_F(HiddenSearchTabTest, VersesOfAnotherVersificationComeBackAsTheSearchingTextNumbersThem) {
  TVerseWords shifted;
  shifted.verses = {{"in", "the", "beginning"}, {"love", "added"}, {"love", "is", "patient"}, {"the", "earth"},
                    {"love", "and", "love"},     {"he", "loves"},   {"now"},                    {"the", "end"},
                    {"of", "days"},              {"amen"}};
  shifted.chapterVerses = {{4, 2}, {4}};
  TTextModuleSpec spec = MakeWordsSpec(shifted);
  spec.moduleName = "Shifted";
  TBookMatchSpec genesis;
  genesis.canon = 1;
  genesis.match = {1, 100, 2, 3, 4, 5};
  genesis.invMatch = {1, 3, 4, 5, 6};
  spec.bookMatches = {genesis, SameVerses(2, 4)};
  fShifted = OpenSpec(spec, fFolder.Path(), "Shifted.qvt");
  ASSERT_NE(fShifted, nullptr);

  std::unique_ptr<THiddenSearchDoc> doc = MakeHiddenSearchTab(fShifted.get());
  ASSERT_NE(doc, nullptr);
  doc->SetSearchOptions(kSearchWords, 1, 1);
  doc->SetSearchedModule("Searched");
  doc->SetEntry("love");
  ASSERT_TRUE(doc->RunEntry());
  ASSERT_TRUE(doc->LoadEntryStarts());
  struct Case {
    int32_t verse;
    bool mapped;
    int32_t searched;
  };
  const Case cases[] = {{1, true, 1}, {2, false, 0}, {3, true, 2}, {6, true, 5}, {7, true, 6}, {10, true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verse);
    int32_t searched = 0;
    EXPECT_EQ(doc->MapVerseTo(c.verse - 32767, searched), c.mapped);
    if (c.mapped) EXPECT_EQ(searched + 32767, c.searched);
  }

  // The whole sub-search: "love" stands in the other text's verses 2, 3 and 5.
  ASSERT_TRUE(RunFromTab("Shifted", "love", "Searched"));
  std::vector<int32_t> verses;
  for (int32_t v : fList.fVerses) verses.push_back(v + 32767);
  EXPECT_EQ(verses, (std::vector<int32_t>{2, 4}));
  ASSERT_EQ(fCache.fVerseMap.size(), 2u);
  // Asked by the searching text's own name, the verses are its own.
  ASSERT_TRUE(RunFromTab("Other", "love", "Other"));
  EXPECT_EQ(fList.fVerses.size(), 2u);
}

}  // namespace

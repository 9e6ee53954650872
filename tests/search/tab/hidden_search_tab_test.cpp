// Hidden search tabs: a sub-search that a search tab starts on a worker gets
// a tab without widgets on the other text, which runs the whole search there.

#include "search/tab/hidden_search_tab.h"

#include <gtest/gtest.h>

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
      return name == "Other" ? fOther.get() : nullptr;
    });
  }
  void TearDown() override {
    RemoveHiddenSearchTabs();
    fTab.reset();
    fText.reset();
    fOther.reset();
    SearchTabTest::TearDown();
  }
  // The inter-text request of the tab, as the tab's run makes it.
  bool RunFromTab(const std::string& otherModule, const std::string& entry) {
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    TIntertextRequest request;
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
}

}  // namespace

// A pericope-title search typed in a search tab over installed modules: the
// text's notes tool names its titles field, the worker opens the tool and
// the text by name, and the passages of the titles that hold every word of
// the entry become the tab's result.

#include "search/tab/search_tab_pericopes_fixture.h"

#include "modules/text/word_group.h"
#include "search/tab/stat_info.h"
#include "windows/search/hit_list.h"

namespace {

using namespace pericopetest;
using SearchTabPericopesTest = SearchTabPericopesFixture;

TEST_F(SearchTabPericopesTest, TitlesHoldingEveryWordGiveTheirPassages) {
  std::string tool;
  int32_t field = 0;
  ASSERT_TRUE(PericopeTitleToolOf(fText, tool, field));
  EXPECT_EQ(tool, "KJVT Notes");
  EXPECT_EQ(field, 1);

  fTab = std::make_unique<TSearchDoc>(fText, false, false, true);
  fTab->fSearchType = kSearchPericopes;
  const int32_t gen1 = Verse(1, 1), gen2 = Verse(1, 4);
  struct Case {
    const char* entry;
    std::vector<int32_t> want;
  } cases[] = {
      {"creation", {gen1, gen1 + 1, gen1 + 2}},
      {"Eden", {gen2, gen2 + 1}},  // two titles, their passages merged
      {"\"garden eden\"", {gen2}},  // only the title with both words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_TRUE(Run(c.entry));
    EXPECT_EQ(Result(), c.want);
  }
  // "the" is in no title: nothing is found and the previous result stays.
  EXPECT_FALSE(Run("the garden"));
  EXPECT_EQ(fTab->fError->fIndex, kNothingFoundIndex);
  EXPECT_EQ(Result(), (std::vector<int32_t>{gen2}));
}

TEST_F(SearchTabPericopesTest, APericopeResultMarksNoWordsOfTheSearchBefore) {
  fTab = std::make_unique<TSearchDoc>(fText, false, false, true);
  ASSERT_TRUE(Run("god"));
  ASSERT_NE(fTab->fHitList, nullptr);
  ASSERT_GT(fTab->fHitList->fCount, 0);
  fTab->fSearchType = kSearchPericopes;
  ASSERT_TRUE(Run("creation"));
  EXPECT_EQ(fTab->fHitList->fCount, 0);
  EXPECT_EQ(fTab->fHitList->fStartCount, 0);
  // The passages' arrays travel with the hit list; the passage's three verses are its units.
  ASSERT_NE(fTab->fHitList->fPericope, nullptr);
  ASSERT_NE(fTab->fHitList->fPericope->fLists[0], nullptr);
  EXPECT_EQ(fTab->fHitList->fPericope->fLists[0]->Count(), 1);
  EXPECT_EQ(fTab->fStatInfo->fHitUnitCount, 3);
}

TEST_F(SearchTabPericopesTest, WithoutAWaitOrATitleToolTheRunIsRefused) {
  fTab = std::make_unique<TSearchDoc>(fText, false, false, true);
  fTab->fSearchType = kSearchPericopes;
  gSearchTabHooks.newSubSearchWait = nullptr;
  EXPECT_FALSE(Run("creation"));
  EXPECT_EQ(fTab->fError->fIndex, kNotSearchableIndex);

  std::string tool;
  int32_t field = 0;
  EXPECT_FALSE(PericopeTitleToolOf(nullptr, tool, field));
  EXPECT_TRUE(tool.empty());
}

}  // namespace

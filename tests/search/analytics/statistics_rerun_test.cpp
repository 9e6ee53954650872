// Before a statistics build the search tab runs again only when an element
// list asks for hit data the last run did not collect, and only when the tab
// has an entry to run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/text/version.h"
#include "search/analytics/statistics_tally.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_fixture.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

class StatisticsRerunTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fTemp.Path());
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fSearchType = kSearchWords;
  }
  void TearDown() override {
    fTab.reset();
    fText.reset();
    SearchTabTest::TearDown();
  }
  // A display whose first order is the one element.
  static std::unique_ptr<TStatisticsDisplayRec> Display(ESortType element) {
    auto display = std::make_unique<TStatisticsDisplayRec>(0);
    display->numelements = 1;
    TSortTypeArray* order = display->GetOrder(1);
    order->DeleteRange(1, order->Count());
    order->Add(element);
    return display;
  }
  TTempFolder fTemp;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
};

TEST_F(StatisticsRerunTest, RunsAgainOnlyForDataTheLastRunLacks) {
  fTab->SetEntryBytes("god", false);
  ASSERT_TRUE(fTab->RunEntry(false));
  TStatInfo* info = fTab->fStatInfo.get();
  ASSERT_NE(info, nullptr);
  ASSERT_GT(info->TermCount(), 0);
  const std::vector<std::string> columns = {"LXX"};

  // Lemmas are always collected: nothing to run.
  EXPECT_FALSE(CheckExtraSearchData(*fTab, *Display(kLexicalSort), columns));
  // An extra intertext column no word of the search has: the search runs
  // again and leaves the tab as it found it.
  EXPECT_TRUE(CheckExtraSearchData(*fTab, *Display(kIntertextLexExtra1), columns));
  EXPECT_FALSE(info->RerunningForAnalysis());
  EXPECT_GT(info->TermCount(), 0);
  // A column the module does not offer asks for nothing.
  EXPECT_FALSE(CheckExtraSearchData(*fTab, *Display(kIntertextLexExtra1 + 5), columns));

  // Without an entry nothing runs.
  fTab->SetEntryBytes("", false);
  EXPECT_FALSE(CheckExtraSearchData(*fTab, *Display(kIntertextLexExtra1), columns));
}

}  // namespace

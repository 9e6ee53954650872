// A search tab and the analysis windows tied to it: the windows hear of a
// new result once, not again when they asked for the run themselves; a run
// leaves the user's syntax-database choice as it found it; the tab's link
// zones know it by its link number.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "search_tab_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/strings_file.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "foundation/text_convert.h"
#include "search/tab/link_zone_records.h"
#include "search/tab/search_doc_activity.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// An analysis window that counts what it is told and may meddle with the
// syntax database while the search runs.
class TAnalysisStub : public TDocument {
 public:
  TAnalysisStub() : TDocument(nullptr) {}
  void SearchResultsChanged() override {
    ++fResults;
    if (fSwitchDatabase) SetIntSetting(kSettingHebrewSyntaxDatabase, 4, true);
  }
  int fResults = 0;
  bool fSwitchDatabase = false;
};

class SearchTabLinksTest : public SearchTabListsTest {
 protected:
  void SetUp() override {
    SearchTabListsTest::SetUp();
    LoadOperatorNames();
    gSearchTabHooks.showAlert = [](TSearchDoc*, int16_t, int16_t, int16_t, const std::string&) {};
    gSearchTabHooks.beep = [] {};
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fSearchType = kSearchWords;
    fTab->fStatInfo->AddAnalysisWindow(&fAnalysis);
  }
  void TearDown() override {
    fTab.reset();
    fText.reset();
    gSearchTabHooks = TSearchTabHooks();
    FreeOperatorNames();
    SetIntSetting(kSettingHebrewSyntaxDatabase, 3, true);
    SearchTabListsTest::TearDown();
  }
  bool Run(const std::string& entry) {
    fTab->SetEntryBytes(entry, false);
    return fTab->RunEntry(false);
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
  TAnalysisStub fAnalysis;
};

TEST_F(SearchTabLinksTest, ARunForAnAnalysisWindowDoesNotTellItOfTheResultAgain) {
  ASSERT_TRUE(Run("love"));
  EXPECT_EQ(fAnalysis.fResults, 1);

  fTab->SetEntryBytes("god", false);
  EXPECT_TRUE(RerunSearchForAnalysis(*fTab, {"god"}, true, false));
  EXPECT_EQ(fAnalysis.fResults, 1) << "the window reads the result it asked for itself";
  ASSERT_NE(fTab->fResultList, nullptr);
  EXPECT_GT(fTab->fResultList->GetCount(), 0);
  EXPECT_FALSE(fTab->fStatInfo->RerunningForAnalysis()) << "the flags are cleared after the run";

  ASSERT_TRUE(Run("love"));
  EXPECT_EQ(fAnalysis.fResults, 2);
}

TEST_F(SearchTabLinksTest, ASyntaxDatabaseSwitchedDuringTheRunIsPutBack) {
  SetIntSetting(kSettingHebrewSyntaxDatabase, 3, true);
  fAnalysis.fSwitchDatabase = true;
  ASSERT_TRUE(Run("love"));
  EXPECT_EQ(fAnalysis.fResults, 1);
  EXPECT_EQ(GetIntSetting(kSettingHebrewSyntaxDatabase), 3);
}

TEST_F(SearchTabLinksTest, TheTabsLinkNumberIsTheLowHalfOfItsIdAndItClosesWithoutLinkZones) {
  fTab->fStatInfo->fLinkId = 0x0000000500000007ULL;
  EXPECT_EQ(SearchLinkNumber(fTab.get()), 7);
  fTab->fStatInfo->fLinkId = 0x00000001FFFFFFFFULL;
  EXPECT_EQ(SearchLinkNumber(fTab.get()), -1);
  EXPECT_EQ(SearchLinkNumber(nullptr), 0);
  EXPECT_TRUE(fTab->OKToClose());
}

TEST_F(SearchTabLinksTest, TheActivityLinkSearchesTheTabsEntryAgain) {
  SetBoolSetting(kSettingExportAsQuorva, true, true);
  fTab->SetEntryBytes("  in the beginning ", false);
  const std::u16string module = AnsiToUStr(fText->GetModuleName());
  EXPECT_EQ(SearchTabProgramLink(fTab.get()), u"quorva://search/" + module + u"?in_the_beginning");
  fTab->fSearchType = kSearchVerses;
  fTab->SetEntryBytes("Genesis 1:1", false);
  EXPECT_EQ(SearchTabProgramLink(fTab.get()), u"quorva://read/" + module + u"?Genesis_1:1");
  SetBoolSetting(kSettingExportAsQuorva, false, true);
  EXPECT_EQ(SearchTabProgramLink(fTab.get()).rfind(u"https://", 0), 0u) << "the web form by default";
  EXPECT_EQ(SearchTabProgramLink(nullptr), u"");
}

}  // namespace

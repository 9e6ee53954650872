// A search tab's condition rows against its range index, option mode and
// third option value.
#include "search/tab/condition_row_services.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_items.h"

using namespace panetest;

namespace {

int gRelayouts = 0;
int gShownRows = 0;

class ConditionRowServicesTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    gRelayouts = gShownRows = 0;
    gConditionRowViewHooks.relayout = [](TSearchDoc*) { ++gRelayouts; };
    gConditionRowViewHooks.rowsShown = [](TSearchDoc*) { ++gShownRows; };
  }
  void TearDown() override {
    gConditionRowViewHooks = TConditionRowViewHooks();
    fTab.reset();
    fText.reset();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    PaneTest::TearDown();
  }
  std::string Rows() const {
    std::string out;
    for (int32_t n = 1; n <= fTab->fRows.Count(); ++n)
      out += std::to_string(fTab->fRows.Row(n).kind) + ":" + std::to_string(fTab->fRows.Row(n).choice) + " ";
    return out;
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
};

TEST_F(ConditionRowServicesTest, ReadingTheRowsLetsALaterRowOfAKindWin) {
  // Three rows take the three kinds; a fourth is a second range row.
  for (int i = 0; i < 4; ++i) fTab->AddOrRemoveCondition(0, true, true, false);
  const int16_t choices[] = {2, 3, 4, 5};
  for (int32_t n = 1; n <= 4; ++n) fTab->fRows.SetChoice(n, choices[n - 1]);
  ASSERT_EQ(Rows(), "1:2 2:3 3:4 1:5 ");
  ReadConditionRows(fTab.get());
  EXPECT_EQ(fTab->fRangeChoice, 5);
  EXPECT_EQ(fTab->fFieldType, 3);
  EXPECT_EQ(fTab->fThirdOption, 4);
  // Without rows every value is 1.
  while (fTab->fRows.Count() > 0) fTab->fRows.Remove(1);
  ReadConditionRows(fTab.get());
  EXPECT_EQ(fTab->fRangeChoice, 1);
  EXPECT_EQ(fTab->fFieldType, 1);
  EXPECT_EQ(fTab->fThirdOption, 1);
}

TEST_F(ConditionRowServicesTest, ValuesAboveOneGetTheirRowsShown) {
  while (fTab->fRows.Count() > 0) fTab->fRows.Remove(1);
  fTab->fRangeChoice = 1;
  fTab->fThirdOption = 3;
  ShowConditionRows(fTab.get(), false);
  EXPECT_EQ(Rows(), "3:3 ");
  EXPECT_EQ(gRelayouts, 1);
  // A row already there follows its value; nothing is added, nothing laid out.
  fTab->fThirdOption = 2;
  ShowConditionRows(fTab.get(), false);
  EXPECT_EQ(Rows(), "3:2 ");
  EXPECT_EQ(gRelayouts, 1);
  EXPECT_EQ(gShownRows, 3);  // the added row, then each showing
  // The caller that lays out itself is not asked to.
  fTab->fRangeChoice = 4;
  ShowConditionRows(fTab.get(), true);
  EXPECT_EQ(Rows(), "3:2 1:4 ");
  EXPECT_EQ(gRelayouts, 1);
  EXPECT_EQ(fTab->fConditionCount, 2);
}

TEST_F(ConditionRowServicesTest, AnOptionModeSetFromOutsideShowsItsRow) {
  while (fTab->fRows.Count() > 0) fTab->fRows.Remove(1);
  fTab->SetFieldType(1);
  fTab->fRangeChoice = fTab->fThirdOption = 1;
  SetOptionModeShown(fTab.get(), 1);  // the same mode: nothing happens
  EXPECT_EQ(Rows(), "");
  EXPECT_EQ(gShownRows, 0);
  SetOptionModeShown(fTab.get(), 3);
  EXPECT_EQ(fTab->fFieldType, 3);
  EXPECT_EQ(Rows(), "2:3 ");
  EXPECT_EQ(gRelayouts, 1);
}

TEST_F(ConditionRowServicesTest, ValuesTheTabSetsItselfReachItsView) {
  while (fTab->fRows.Count() > 0) fTab->fRows.Remove(1);
  fTab->fRangeChoice = fTab->fThirdOption = 1;
  fTab->SetFieldType(1);
  fTab->fConditionCount = 0;
  // A third option value from the items: its row is added and laid out.
  SetThirdOptionValue(*fTab, 2);
  EXPECT_EQ(Rows(), "3:2 ");
  EXPECT_EQ(gRelayouts, 1);
  EXPECT_GE(gShownRows, 1);
  // A range set by index: its row follows, the view shows the rows again.
  const int shownBefore = gShownRows;
  fTab->SetRangeIndex(3);
  EXPECT_EQ(Rows(), "3:2 1:3 ");
  EXPECT_EQ(fTab->fConditionCount, 2);
  EXPECT_GT(gShownRows, shownBefore);
  // A row's choice read back sets the tab's values from the rows.
  fTab->SetConditionChoice(1, 3);
  EXPECT_EQ(fTab->fThirdOption, 3);
  EXPECT_EQ(fTab->fRangeChoice, 3);
}

}  // namespace

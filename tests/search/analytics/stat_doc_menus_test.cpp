// The statistics window's action popup: its entries' states and what the
// count-mode and key-number choices do to the element lists.

#include <gtest/gtest.h>

#include <vector>

#include "search/analytics/stat_doc_menus.h"
#include "search/analytics/statistics_tally.h"
#include "settings/records/analysis_display_rec.h"

namespace {

std::vector<ESortType> Order(const TStatisticsDisplayRec& settings, int32_t n) {
  std::vector<ESortType> out;
  const TSortTypeArray* order = settings.GetOrder(n);
  for (int32_t i = 1; i <= order->Count(); ++i) out.push_back(order->Get(i));
  return out;
}

void SetOrder(TStatisticsDisplayRec& settings, int32_t n, const std::vector<ESortType>& values) {
  TSortTypeArray* order = settings.GetOrder(n);
  order->Truncate(0);
  for (ESortType v : values) order->Add(v);
}

TEST(StatDocMenus, KeyNumberEntryTwiceRestoresTheLists) {
  struct Case {
    const char* what;
    std::vector<ESortType> first, second;
    std::vector<ESortType> firstAfter, secondAfter;
  };
  const Case cases[] = {
      {"lists without key numbers", {kLexicalSort, kLiteralSort}, {kLiteralSort},
       {kLexicalSort, kLiteralSort}, {kLiteralSort}},
      // Taken out first (word position 1 decides), then put back at the end;
      // a list of key numbers alone comes back as literal forms first.
      {"key numbers alone", {kKeyNumberSort}, {kLiteralSort, kKeyNumberSort},
       {kLiteralSort, kKeyNumberSort}, {kLiteralSort, kKeyNumberSort}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStatisticsDisplayRec settings(0);
    SetOrder(settings, 1, c.first);
    SetOrder(settings, 2, c.second);
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(ApplyStatActionChoice(settings, 8), EStatChoice::kRebuild);
    EXPECT_EQ(Order(settings, 1), c.firstAfter);
    EXPECT_EQ(Order(settings, 2), c.secondAfter);
  }
}

TEST(StatDocMenus, EntriesFollowTheSettings) {
  TStatisticsDisplayRec settings(0);
  settings.countmode = 3;
  std::vector<TStatMenuEntry> entries = StatActionMenuEntries(settings);
  ASSERT_EQ(entries.size(), 12u);
  EXPECT_FALSE(entries[0].enabled);
  EXPECT_TRUE(entries[3].checked);  // relative frequency
  EXPECT_FALSE(entries[1].checked);
  EXPECT_EQ(entries[6].text, 0);    // separator
  EXPECT_FALSE(entries[7].checked);
  EXPECT_FALSE(entries[9].enabled) << "key numbers first without key numbers";
  EXPECT_TRUE(entries[11].markT);

  // Key numbers in, then first: the entry's check follows.
  ASSERT_EQ(ApplyStatActionChoice(settings, 8), EStatChoice::kRebuild);
  ASSERT_EQ(ApplyStatActionChoice(settings, 10), EStatChoice::kRebuild);
  EXPECT_EQ(Order(settings, 3), (std::vector<ESortType>{kKeyNumberSort, kLiteralSort}));
  entries = StatActionMenuEntries(settings);
  EXPECT_TRUE(entries[7].checked);
  EXPECT_TRUE(entries[9].enabled);
  EXPECT_TRUE(entries[9].checked);
  // Again: back to the end of every list.
  ASSERT_EQ(ApplyStatActionChoice(settings, 10), EStatChoice::kRebuild);
  EXPECT_EQ(Order(settings, 15), (std::vector<ESortType>{kLiteralSort, kKeyNumberSort}));

  ASSERT_EQ(ApplyStatActionChoice(settings, 3), EStatChoice::kRebuild);
  EXPECT_EQ(settings.countmode, 2);
  EXPECT_EQ(ApplyStatActionChoice(settings, 12), EStatChoice::kSettingsCommand);
}

}  // namespace

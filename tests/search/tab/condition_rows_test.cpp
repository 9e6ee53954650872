// The condition rows of a search tab: kinds, the add button, the values the
// rows set, and which rows the overflow menu holds.

#include "search/tab/condition_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(ConditionRows, ANewRowTakesTheSmallestFreeKindAndTheAddButtonGoesAtThree) {
  TConditionRows rows;
  EXPECT_TRUE(rows.AddButtonShown());
  rows.Add();
  rows.Add();
  EXPECT_EQ(rows.Row(1).kind, kRangeRow);
  EXPECT_EQ(rows.Row(2).kind, kOptionModeRow);
  EXPECT_TRUE(rows.AddButtonShown());
  rows.Add();
  EXPECT_EQ(rows.Row(3).kind, kThirdOptionRow);
  EXPECT_FALSE(rows.AddButtonShown()) << "hidden with three rows";
  rows.Add();
  EXPECT_EQ(rows.Row(4).kind, kRangeRow) << "all kinds used: 1";
  // Removing the first row moves the others up; a free kind comes back.
  EXPECT_TRUE(rows.Remove(1));
  EXPECT_TRUE(rows.Remove(3));
  EXPECT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Row(1).kind, kOptionModeRow);
  EXPECT_TRUE(rows.AddButtonShown());
  rows.Add();
  EXPECT_EQ(rows.Row(3).kind, kRangeRow);
  EXPECT_FALSE(rows.Remove(9));
}

TEST(ConditionRows, TheRowsSetTheThreeValuesAndAKindGetsOneRow) {
  TConditionRows rows;
  ASSERT_TRUE(rows.AddOfKind(kOptionModeRow, 4));
  EXPECT_FALSE(rows.AddOfKind(kOptionModeRow, 2)) << "a kind has one row";
  EXPECT_FALSE(rows.AddOfKind(4, 2));
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Row(1).kind, kOptionModeRow);
  EXPECT_EQ(rows.Row(1).choice, 4);
  rows.AddOfKind(kRangeRow, 3);
  rows.AddOfKind(kThirdOptionRow, 2);
  EXPECT_EQ(rows.Count(), 3);
  int16_t range = 0, mode = 0, third = 0;
  rows.ReadValues(range, mode, third);
  EXPECT_EQ(range, 3);
  EXPECT_EQ(mode, 4);
  EXPECT_EQ(third, 2);
  rows.Remove(1);
  rows.ReadValues(range, mode, third);
  EXPECT_EQ(mode, 1) << "without its row the value is 1 again";
}

TEST(ConditionRows, RowsThatDoNotFitGoToTheOverflowMenu) {
  struct Case {
    std::vector<int32_t> rights;
    int32_t limit;
    int32_t shown;
  };
  const Case cases[] = {{{}, 300, 0}, {{100, 220, 340}, 400, 3}, {{100, 220, 340}, 300, 2},
                        {{100, 220, 340}, 90, 1}, {{500}, 300, 1}};
  for (const Case& c : cases) EXPECT_EQ(TConditionRows::RowsShownInFull(c.rights, c.limit), c.shown);
  TConditionRows rows;
  rows.Add();
  rows.Add();
  rows.Add();
  EXPECT_EQ(rows.OverflowRows(2), (std::vector<int32_t>{3}));
  EXPECT_TRUE(rows.OverflowRows(3).empty()) << "every row shown: no overflow";
}

}  // namespace

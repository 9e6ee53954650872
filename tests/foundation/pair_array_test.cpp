#include "foundation/pair_arrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

Pairs AllPairs(const TLongPairArray& a) {
  Pairs out;
  for (int32_t i = 1; i <= a.GetPairCount(); ++i) out.emplace_back(a.GetFirst(i), a.GetSecond(i));
  return out;
}

void FillPairs(TLongPairArray& a, const Pairs& pairs) {
  for (const auto& p : pairs) a.AddPair(p.first, p.second);
}

TEST(LongPairArrayTest, PairAccess) {
  TLongPairArray a;
  FillPairs(a, {{1, 2}, {3, 4}});
  EXPECT_EQ(a.GetSecond(3), 0);
  EXPECT_EQ(a.GetFirst(0), 0);
  EXPECT_EQ(a.GetFirst(-7), 0);
  a.Add(5);  // an odd value count counts whole pairs only
  EXPECT_EQ(a.GetPairCount(), 2);
  a.TruncatePairs(2);
  EXPECT_EQ(a.Count(), 4);

  a.PutSecond(9, 4);
  EXPECT_EQ(AllPairs(a), (Pairs{{1, 2}, {3, 4}, {0, 0}, {0, 9}}));
  a.PutPair(7, 8, 3);
  a.InsertPair(5, 6, 1);
  a.PutFirst(1, 0);
  EXPECT_EQ(AllPairs(a), (Pairs{{5, 6}, {1, 2}, {3, 4}, {7, 8}, {0, 9}}));
  a.DeletePairs(2, 2);
  EXPECT_EQ(AllPairs(a), (Pairs{{5, 6}, {7, 8}, {0, 9}}));
  a.DeletePair(3);
  a.DeletePairs(1, 0);
  a.DeletePairs(0, 1);
  a.OffsetPairsFrom(2, 10);
  EXPECT_EQ(AllPairs(a), (Pairs{{5, 6}, {17, 18}}));
  int32_t f = 0, s = 0;
  a.GetPair(2, f, s);
  EXPECT_EQ(std::make_pair(f, s), std::make_pair(17, 18));

  // Pair numbers whose values could not exist are out of range everywhere.
  EXPECT_EQ(a.GetSecond(INT32_MAX), 0);
  a.PutFirst(1, INT32_MAX);
  a.PutPair(1, 1, 0x40000000);
  a.InsertPair(1, 1, INT32_MAX);
  a.OffsetPairsFrom(INT32_MAX, 5);
  a.DeletePairs(INT32_MAX, 1);
  EXPECT_EQ(AllPairs(a), (Pairs{{5, 6}, {17, 18}}));
}

TEST(LongPairArrayTest, GrowStepCountsPairs) {
  TLongPairArray a(5);
  EXPECT_EQ(a.GetGrowBy(), 5u);
  a.AddPair(1, 2);
  EXPECT_EQ(a.GetCapacity(), 10);
  std::unique_ptr<TLongPairArray> c1(a.Clone());
  std::unique_ptr<TLongPairArray> c2(c1->Clone());
  EXPECT_EQ(c2->GetGrowBy(), 5u);
  EXPECT_EQ(AllPairs(*c2), (Pairs{{1, 2}}));
  TLongPairArray d(0);
  EXPECT_EQ(d.GetGrowBy(), 4u);  // the default step of 8 values

  std::unique_ptr<TUStrArray> names(a.GetFieldNames());
  ASSERT_EQ(names->Count(), 2);
  EXPECT_EQ(names->Get(1), u"LongInt 1");
  EXPECT_EQ(names->Get(2), u"LongInt 2");
}

TEST(LongPairArrayTest, AddRangeMergesOverlappingAndTouchingRanges) {
  struct Case {
    Pairs before;
    std::pair<int32_t, int32_t> add;
    Pairs after;
  };
  const Case cases[] = {
      {{{10, 20}}, {30, 40}, {{10, 20}, {30, 40}}},
      {{{10, 20}}, {1, 5}, {{1, 5}, {10, 20}}},
      {{{10, 20}, {30, 40}}, {15, 35}, {{10, 40}}},
      {{{10, 20}}, {20, 25}, {{10, 25}}},
      {{}, {3, 4}, {{3, 4}}},
      {{{10, 20}, {30, 40}, {50, 60}}, {22, 28}, {{10, 20}, {22, 28}, {30, 40}, {50, 60}}},
      {{{10, 20}, {30, 40}, {50, 60}}, {5, 70}, {{5, 70}}},
      {{{10, 20}, {30, 40}, {50, 60}}, {35, 50}, {{10, 20}, {30, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.add.first << "-" << c.add.second);
    TLongPairArray a;
    FillPairs(a, c.before);
    a.AddRange(c.add.first, c.add.second);
    EXPECT_EQ(AllPairs(a), c.after);
  }
}

TEST(LongPairArrayTest, LocateValueAndPairContains) {
  TRangeArray a;
  FillPairs(a, {{10, 20}, {30, 40}});
  struct Case {
    int32_t value;
    bool inclStart, inclEnd;
    bool want;
    int32_t pair;
  };
  const Case cases[] = {{15, false, false, true, 1}, {25, true, true, false, 2}, {10, true, false, true, 1},
                        {10, false, true, false, 1}, {20, false, true, true, 1}, {20, true, false, false, 1},
                        {50, true, true, false, 3},  {5, true, true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t pair = -1;
    EXPECT_EQ(a.LocateValue(c.value, c.inclStart, c.inclEnd, pair), c.want);
    EXPECT_EQ(pair, c.pair);
  }
  EXPECT_TRUE(a.PairContains(1, 15, false, false));
  EXPECT_FALSE(a.PairContains(1, 10, false, true));
  EXPECT_TRUE(a.PairContains(1, 10, true, false));
  EXPECT_TRUE(a.PairContains(2, 40, false, true));
  EXPECT_FALSE(a.PairContains(3, 35, true, true));
  EXPECT_FALSE(a.PairContains(0, 15, true, true));
}

TEST(MultiLongIntArrayTest, ItemsOfNValues) {
  TMultiLongIntArray a(3);
  for (int32_t v = 1; v <= 9; ++v) a.Add(v);
  EXPECT_EQ(a.GetItemCount(), 3);
  EXPECT_EQ(a.GetGrowBy(), 8u);
  EXPECT_EQ(a.GetCapacity(), 24);
  a.DeleteItem(2);
  EXPECT_EQ(std::vector<int32_t>(a.begin(), a.end()), (std::vector<int32_t>{1, 2, 3, 7, 8, 9}));
  a.DeleteItems(5, 1);
  a.DeleteItems(1, 0);
  EXPECT_EQ(a.GetItemCount(), 2);

  TMultiLongIntArray b(3, 2);
  b.CopyItems(a, 1, 1, 2);  // 0-based items
  EXPECT_EQ(std::vector<int32_t>(b.begin(), b.end()), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 7, 8, 9}));
  TMultiLongIntArray other(2);
  other.Add(1);
  other.Add(2);
  b.CopyItems(other, 0, 1, 0);  // different n: nothing
  EXPECT_EQ(b.Get(1), 0);

  std::unique_ptr<TUStrArray> names(a.GetFieldNames());
  ASSERT_EQ(names->Count(), 3);
  EXPECT_EQ(names->Get(1), u"1");
  EXPECT_EQ(names->Get(3), u"3");
  std::unique_ptr<TMultiLongIntArray> c(a.Clone());
  EXPECT_EQ(c->GetValuesPerItem(), 3);
  EXPECT_TRUE(c->SameItems(&a));
}

TEST(MultiLongIntArrayTest, FewerThanOneValuePerItemIsTakenAsOne) {
  TMultiLongIntArray a(0);
  a.Add(4);
  EXPECT_EQ(a.GetItemCount(), 1);
  EXPECT_GE(a.GetGrowBy(), 1u);
  TMultiLongIntArray b(-3, 0);
  EXPECT_EQ(b.GetValuesPerItem(), 1);
  EXPECT_EQ(b.GetItemCount(), 0);
}

TEST(PairArrayTest, DebugTextGroupsValuesByItem) {
  TLongPairArray a;
  FillPairs(a, {{1, 2}, {3, 4}});
  std::u16string s = a.ToUString(u"");
  EXPECT_NE(s.find(u"\t[LongInt 1, LongInt 2]\r\t1:[1, 2], 2:[3, 4]\r"), std::u16string::npos)
      << std::string(s.begin(), s.end());
}

}  // namespace

#include "modules/text/sorted_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/typed_arrays.h"

namespace {

template <class Array, class Value>
void Fill(Array& a, const std::vector<Value>& values) {
  a.Clear();
  for (Value v : values) a.Add(v);
}

template <class Array, class Value>
std::vector<Value> Values(const Array* a) {
  std::vector<Value> out;
  if (a != nullptr)
    for (int32_t i = 1; i <= a->Count(); ++i) out.push_back(a->Get(i));
  return out;
}

struct Case {
  std::vector<int32_t> first, second, want;
};

const Case kCases[] = {
    {{1, 3, 5}, {2, 3, 6}, {1, 2, 3, 5, 6}},
    {{1, 1, 2}, {2}, {1, 2}},
    {{4, 7}, {}, {4, 7}},
    {{10, 20, 30}, {1, 2, 3}, {1, 2, 3, 10, 20, 30}},
    {{1, 2, 3}, {10, 20, 30}, {1, 2, 3, 10, 20, 30}},
    {{-32766, 0, 32000}, {-32766, -5, 32000, 32001}, {-32766, -5, 0, 32000, 32001}},
    {{5}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
};

TEST(SortedListsTest, MergesNarrowLists) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.first) + " + " + ::testing::PrintToString(c.second));
    TLongIntArray a, b;
    Fill(a, c.first);
    Fill(b, c.second);
    SortedListRef first{a.Count(), &a, nullptr, false};
    SortedListRef second{b.Count(), &b, nullptr, false};
    MergeSortedLists(first, second);
    EXPECT_EQ(first.count, static_cast<int32_t>(c.want.size()));
    EXPECT_EQ((Values<TLongIntArray, int32_t>(first.longs)), c.want);
    EXPECT_EQ((Values<TLongIntArray, int32_t>(&b)), c.second);  // read, not changed
  }
}

TEST(SortedListsTest, MergesWideListsAsSigned64Bit) {
  const int64_t big = int64_t{1} << 40;
  TInt64Array a, b;
  Fill<TInt64Array, int64_t>(a, {-big, 3, big, big + 1});
  Fill<TInt64Array, int64_t>(b, {-big - 1, 3, big});
  SortedListRef first{a.Count(), nullptr, &a, true};
  SortedListRef second{b.Count(), nullptr, &b, true};
  MergeSortedLists(first, second);
  EXPECT_EQ((Values<TInt64Array, int64_t>(&a)),
            (std::vector<int64_t>{-big - 1, -big, 3, big, big + 1}));
  EXPECT_EQ(first.count, 5);
}

TEST(SortedListsTest, EmptyFirstTakesOverTheSecondsStorage) {
  TLongIntArray a, b;
  Fill<TLongIntArray, int32_t>(b, {4, 7});
  SortedListRef first{0, &a, nullptr, false};
  SortedListRef second{2, &b, nullptr, false};
  MergeSortedLists(first, second);
  EXPECT_EQ(first.longs, &b);
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(second.longs, &a);
  EXPECT_EQ(second.count, 0);
}

TEST(SortedListsTest, ListMergedWithItselfKeepsEachValueOnce) {
  TLongIntArray a;
  Fill<TLongIntArray, int32_t>(a, {1, 2, 2, 9});
  SortedListRef first{4, &a, nullptr, false};
  SortedListRef second = first;
  MergeSortedLists(first, second);
  EXPECT_EQ((Values<TLongIntArray, int32_t>(&a)), (std::vector<int32_t>{1, 2, 9}));
  EXPECT_EQ(first.count, 3);
}

}  // namespace

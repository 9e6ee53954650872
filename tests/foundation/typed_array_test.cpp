#include "foundation/typed_arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/record.h"
#include "foundation/string_arrays.h"

namespace {

template <class A>
std::vector<typename A::TItem> Items(const A& a) {
  return std::vector<typename A::TItem>(a.begin(), a.end());
}

void Fill(TLongIntArray& a, std::initializer_list<int32_t> values) {
  for (int32_t v : values) a.Add(v);
}

// A record that counts the live copies of itself.
class TCountedRec : public TRecord {
 public:
  TCountedRec(int value, int* live) : fValue(value), fLive(live) { ++*fLive; }
  ~TCountedRec() override { --*fLive; }
  TRecord* Clone() const override { return new TCountedRec(fValue, fLive); }
  int fValue;
  int* fLive;
};

TEST(TypedArrayTest, ReadsOutsideTheArrayGiveZero) {
  TLongIntArray longs;
  Fill(longs, {4, 5});
  EXPECT_EQ(longs.Get(0), 0);
  EXPECT_EQ(longs.Get(3), 0);
  EXPECT_EQ(longs.Last(), 5);
  TRectArray rects;
  rects.Add(Rect{1, 2, 3, 4});
  Rect r{9, 9, 9, 9};
  rects.Get(2, r);
  EXPECT_TRUE(EqualRect(r, Rect{}));
  rects.Put(Rect{5, 6, 7, 8}, 3);
  EXPECT_EQ(rects.Count(), 3);
  rects.Get(2, r);
  EXPECT_TRUE(EqualRect(r, Rect{}));
  TBooleanArray flags;
  EXPECT_FALSE(flags.Get(1));
  EXPECT_FALSE(flags.Last());
}

TEST(TypedArrayTest, GrowStepZeroMeansEight) {
  TLongIntArray a(0);
  TStrArray s(0);
  TObjectArray o(0);
  EXPECT_EQ(a.GetGrowBy(), 8u);
  EXPECT_EQ(s.GetGrowBy(), 8u);
  EXPECT_EQ(o.GetGrowBy(), 8u);
  a.Add(1);
  EXPECT_EQ(a.GetCapacity(), 8);
}

TEST(TypedArrayTest, OrderedSearchAndSort) {
  TLongIntArray a;
  Fill(a, {5, -3, 9, 0, -3});
  a.SortAscending();
  EXPECT_EQ(Items(a), (std::vector<int32_t>{-3, -3, 0, 5, 9}));
  int32_t pos = 0;
  EXPECT_TRUE(a.FindSorted(-3, pos));
  EXPECT_EQ(pos, 1);
  EXPECT_FALSE(a.FindSorted(6, pos));
  EXPECT_EQ(pos, 5);

  TUInt32Array u;
  for (uint32_t v : {0x80000000u, 1u, 0xFFFFFFFFu}) u.Add(v);
  u.SortAscending();
  EXPECT_EQ(Items(u), (std::vector<uint32_t>{1u, 0x80000000u, 0xFFFFFFFFu}));

  // A comparison with NaN counts as less, so the NaNs end up in front of
  // whatever they were last compared with; the numbers stay ascending.
  TSingleArray f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {3.0f, nan, 1.0f, 2.0f}) f.Add(v);
  f.Sort();
  std::vector<float> numbers;
  int nans = 0;
  for (float v : f) std::isnan(v) ? ++nans : (numbers.push_back(v), 0);
  EXPECT_EQ(nans, 1);
  EXPECT_EQ(numbers, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(TSingleArray::CompareValues(nan, 1.0f, 0), -1);
  EXPECT_EQ(TSingleArray::CompareValues(1.0f, nan, 0), -1);
}

TEST(TypedArrayTest, AssignCopyRangeAndAppend) {
  TLongIntArray a;
  Fill(a, {1, 2, 3, 4});
  TLongIntArray b;
  Fill(b, {9});
  b.Assign(a);
  EXPECT_EQ(Items(b), Items(a));
  b.AssignCount(a, 2);
  EXPECT_EQ(Items(b), (std::vector<int32_t>{1, 2}));
  b.CopyRange(a, 2, 2, 3);
  EXPECT_EQ(Items(b), (std::vector<int32_t>{1, 2, 0, 3, 4}));
  b.Append(a);
  EXPECT_EQ(b.Count(), 9);
  EXPECT_EQ(b.Last(), 4);

  TLongIntArray* clone = a.Clone();
  EXPECT_EQ(Items(*clone), Items(a));
  delete clone;
}

TEST(TypedArrayTest, IntArrayOperations) {
  TIntArray a;
  a.SetFromUString(u"A\u00e9\uffff");
  EXPECT_EQ(Items(a), (std::vector<int16_t>{0x41, 0xE9, -1}));

  TIntArray b, c;
  for (int16_t v : {1, 2, 3, 2}) b.Add(v);
  c.Add(2);
  c.Add(3);
  EXPECT_TRUE(b.SharesValueWith(&c));
  EXPECT_FALSE(b.SharesValueWith(nullptr));
  b.RemoveValuesIn(&c);
  EXPECT_EQ(Items(b), (std::vector<int16_t>{1}));
  b.Add(2);
  b.Add(3);
  TIntArray all;
  for (int16_t v : {1, 2, 3}) all.Add(v);
  b.RemoveValuesIn(&all);
  EXPECT_EQ(b.Count(), 0);

  TLongIntArray wide;
  Fill(wide, {7, 7, 7});
  wide.SetFromIntArray(1, &a);
  EXPECT_EQ(Items(wide), (std::vector<int32_t>{7, 0x41, 0xE9, -1}));
}

TEST(TypedArrayTest, LongIntArrayValueEdits) {
  TLongIntArray a;
  Fill(a, {1, 2, 3, 4});
  a.OffsetFrom(5, 3);
  EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 8, 9}));
  a.OffsetFrom(1, 99);
  a.OffsetFrom(0, 1);
  EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 2, 8, 9}));
  a.ReplaceValuesInRange(2, 8, 0);
  EXPECT_EQ(Items(a), (std::vector<int32_t>{1, 0, 0, 9}));
  a.OffsetValuesInRange(0, 1, 10);
  EXPECT_EQ(Items(a), (std::vector<int32_t>{11, 10, 10, 9}));
}

TEST(TypedArrayTest, SetFromJSONArrayTakesOnlyNumbers) {
  struct Case {
    const char* json;
    int32_t start;
    std::vector<int32_t> want;
  };
  const Case cases[] = {{R"([1, "x", 2])", 0, {1, 2}},
                        {R"([1, "x", 2])", 1, {5, 1, 2}},
                        {R"([])", 2, {5, 6}},
                        {R"([3])", 5, {5, 6, 7, 0, 0, 3}},
                        {R"({"a": 1})", 0, {}},
                        {R"([2.9, -1e20, 1e20, null, true])", 0, {2, INT32_MIN, INT32_MAX}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TLongIntArray a;
  Fill(a, {5, 6, 7});
    a.SetFromJSONArray(c.start, nlohmann::json::parse(c.json));
    EXPECT_EQ(Items(a), c.want);
  }
}

TEST(TypedArrayTest, UInt16RangeAsText) {
  TUInt16Array a;
  for (char16_t c : std::u16string(u"Genesis")) a.Add(c);
  EXPECT_EQ(a.ToUStringRange(1, 3), u"Gen");
  EXPECT_EQ(a.ToUStringRange(5, 99), u"sis");
  EXPECT_EQ(a.ToUStringRange(8, 1), u"");
}

TEST(TypedArrayTest, FindContainingIncludesEdgesAndReportsScannedItems) {
  TBWRectArray a;
  a.Add(BWRect{0, 10, 0, 10});
  a.Add(BWRect{20, 30, 20, 30});
  BWRect r{};
  EXPECT_TRUE(a.FindContaining(PointF{30, 30}, r));
  EXPECT_EQ(r.left, 20);
  EXPECT_FALSE(a.FindContaining(PointF{15, 15}, r));
  EXPECT_EQ(r.left, 20);  // the last item scanned
  TBWRectArray empty;
  BWRect untouched{1, 2, 3, 4};
  EXPECT_FALSE(empty.FindContaining(PointF{1, 3}, untouched));
  EXPECT_EQ(untouched.right, 2);
  int32_t pos = 0;
  EXPECT_TRUE(a.Find(BWRect{0.3f, 10.2f, 0, 10}, 0, pos));
  EXPECT_EQ(pos, 1);
}

TEST(TypedArrayTest, ObjectArrayCloneSharesAndAssignClonesCopies) {
  int live = 0;
  TObjectArray source;
  for (int v : {1, 2}) source.Add(new TCountedRec(v, &live));
  source.Add(nullptr);

  std::unique_ptr<TObjectArray> shallow(source.Clone());
  EXPECT_EQ(shallow->Count(), 3);
  EXPECT_EQ(shallow->Get(1), source.Get(1));

  TObjectArray target;
  for (int v : {7, 8, 9, 10, 11}) target.Add(new TCountedRec(v, &live));
  EXPECT_EQ(live, 7);
  target.AssignClones(source);
  EXPECT_EQ(target.Count(), 3);
  EXPECT_EQ(live, 4);  // surplus freed, replaced ones freed, two clones made
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(source.Contains(target.Get(i)) && target.Get(i) != nullptr);
  }
  EXPECT_EQ(static_cast<TCountedRec*>(target.Get(2))->fValue, 2);
  EXPECT_EQ(target.Get(3), nullptr);

  target.AssignClones(target);  // onto itself: nothing freed
  EXPECT_EQ(live, 4);

  target.FreeAll();
  shallow->FreeAll();  // frees the source's objects too
  EXPECT_EQ(live, 0);
}

TEST(TypedArrayTest, DebugTextsWrapTheirValues) {
  TLongIntArray a;
  for (int32_t i = 1; i <= 12; ++i) a.Add(i * 10);
  std::u16string s = a.ToUString(u"");
  EXPECT_NE(s.find(u", fCount: 12, Capacity: 16\r\t[10, 20, "), std::u16string::npos) << std::string(s.begin(), s.end());
  EXPECT_NE(s.find(u"100, \r\t  11: 110, 120]\r"), std::u16string::npos);

  TLongIntArray empty;
  std::u16string e = empty.ToUString(u"");
  EXPECT_EQ(e.substr(e.size() - 1), u"\r");
  EXPECT_EQ(e.find(u"["), std::u16string::npos);

  TBooleanArray flags;
  flags.Add(true);
  flags.Add(false);
  std::u16string b = flags.ToUString(u"");
  EXPECT_EQ(b.substr(b.find(u"[")), u"[TRUE, FALSE]");

  // Copying within one flag array goes through a temporary of its own.
  flags.Add(true);
  flags.CopyFrom(flags, 1, 2, 0);
  EXPECT_EQ(flags.ToUString(u"").substr(b.find(u"[")), u"[FALSE, TRUE, TRUE]");

  TRectArray rects;
  rects.Add(Rect{1, 2, 3, 4});
  std::u16string r = rects.ToUString(u"");
  EXPECT_NE(r.find(u"(top, left, bottom, right)\r\t[(1, 2, 3, 4)]\r"), std::u16string::npos);
}

}  // namespace

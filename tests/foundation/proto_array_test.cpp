#include "foundation/proto_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TIntList = TProtoArray<int32_t>;

std::vector<int32_t> ListItems(const TIntList& a) { return std::vector<int32_t>(a.begin(), a.end()); }

TIntList* Make(std::initializer_list<int32_t> values, uint32_t growBy = 8) {
  auto* a = new TIntList(growBy);
  for (int32_t v : values) a->AddItem(v);
  return a;
}

int32_t CompareInts(const int32_t& a, const int32_t& b, int32_t) { return a < b ? -1 : (a > b ? 1 : 0); }

// Counts its own destruction and may remove itself from an array as it dies.
class TTracked : public TObj {
 public:
  TTracked(std::vector<int>* log, int id, TProtoObjectArray<TObj>* owner = nullptr)
      : fLog(log), fId(id), fOwner(owner) {}
  ~TTracked() override {
    fLog->push_back(fId);
    if (fOwner != nullptr) {
      int32_t before = fOwner->Count();
      fOwner->Remove(this);
      fSawCount = fOwner->Count() == before;
    }
  }
  std::vector<int>* fLog;
  int fId;
  TProtoObjectArray<TObj>* fOwner;
  bool fSawCount = false;
};

TEST(ProtoArrayTest, OutOfRangeReadsGiveTheEmptyItem) {
  std::unique_ptr<TIntList> a(Make({4, 5, 6}));
  for (int32_t pos : {0, 4, -5, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(a->GetItem(pos), 0);
    EXPECT_EQ(a->ItemRef(pos), 0);
  }
  EXPECT_EQ(a->GetItem(3), 6);
  TIntList empty;
  EXPECT_EQ(empty.LastItem(), 0);

  TProtoArray<std::string> strings;
  strings.AddItem("x");
  EXPECT_EQ(strings.GetItem(2), "");
  TProtoArray<BWRect> rects;
  BWRect r = rects.GetItem(1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 0);
  TProtoArray<bool> flags;
  EXPECT_FALSE(flags.GetItem(1));
  TProtoArray<TObj*> objs;
  EXPECT_EQ(objs.GetItem(1), nullptr);
}

TEST(ProtoArrayTest, GrowthFollowsTheStepRules) {
  TIntList a;
  a.PutItem(9, 5);
  EXPECT_EQ(a.GetCapacity(), 8);
  EXPECT_EQ(ListItems(a), (std::vector<int32_t>{0, 0, 0, 0, 9}));

  TIntList b;
  b.InsertItem(1, 10);
  EXPECT_EQ(b.GetCapacity(), 16);
  EXPECT_EQ(b.Count(), 10);

  std::unique_ptr<TIntList> full(Make({1, 2, 3, 4, 5, 6, 7, 8}));
  full->InsertItem(9, 9);  // at count + 1: exactly one step more
  EXPECT_EQ(full->GetCapacity(), 16);
  std::unique_ptr<TIntList> full2(Make({1, 2, 3, 4, 5, 6, 7, 8}));
  full2->InsertItem(0, 1);
  EXPECT_EQ(full2->GetCapacity(), 16);
  EXPECT_EQ(ListItems(*full2), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  TIntList zeroStep(0);
  zeroStep.AddItem(1);
  EXPECT_EQ(zeroStep.GetCapacity(), 8);
}

TEST(ProtoArrayTest, ZeroGrowStepNeverStallsOrDividesByZero) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3}));
  a->SetGrowBy(0);
  EXPECT_GE(a->GetGrowBy(), 1u);
  for (int32_t i = 0; i < 20; ++i) a->AddItem(i);
  a->DeleteItem(1);  // refits the storage by the step
  a->PutItem(7, 40);
  a->InsertItem(8, 1);
  EXPECT_EQ(a->Count(), 41);
  EXPECT_EQ(a->GetItem(41), 7);
  a->Clear();
  EXPECT_GT(a->GetCapacity(), 0);
}

TEST(ProtoArrayTest, DeletionRefitsTheStorage) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  a->DeleteItem(1);
  EXPECT_EQ(a->Count(), 8);
  EXPECT_EQ(a->GetCapacity(), 16);
  std::unique_ptr<TIntList> one(Make({1}));
  one->DeleteItem(1);
  EXPECT_EQ(one->Count(), 0);
  EXPECT_EQ(one->GetCapacity(), 8);

  std::unique_ptr<TIntList> b(Make({1, 2, 3}));
  b->DeleteItems(1, 0);
  b->DeleteItems(4, 1);
  b->DeleteItems(0, 1);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{1, 2, 3}));
  b->DeleteItems(3, 5);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{1, 2}));

  TProtoArray<std::string> s;
  s.AddItem("only");
  s.DeleteItem(1);
  EXPECT_EQ(s.GetItem(1), "");
  EXPECT_EQ(s.ItemRef(1), "");
}

TEST(ProtoArrayTest, TruncateClearAndReset) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3, 4, 5}));
  a->SetCapacity(16);
  a->Truncate(100);
  EXPECT_EQ(a->Count(), 5);
  EXPECT_EQ(a->GetCapacity(), 5);  // more than one step was spare
  std::unique_ptr<TIntList> b(Make({1, 2, 3, 4, 5}));
  b->SetCapacity(13);
  b->Truncate(100);
  EXPECT_EQ(b->GetCapacity(), 13);
  b->Truncate(2);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{1, 2}));

  // Values left in spare slots never reappear as items.
  b->ResetCount();
  EXPECT_EQ(b->Count(), 0);
  b->PutItem(9, 3);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{0, 0, 9}));

  b->Clear();
  EXPECT_EQ(b->Count(), 0);
  EXPECT_EQ(b->GetCapacity(), 8);

  b->SetCapacity(-1);
  EXPECT_EQ(b->GetCapacity(), 8);
  std::unique_ptr<TIntList> c(Make({1, 2, 3}));
  c->SetCapacity(2);
  EXPECT_EQ(ListItems(*c), (std::vector<int32_t>{1, 2}));
}

TEST(ProtoArrayTest, FindSkipsTheStartPositionAndLooksEarlierFirst) {
  // a, x, b, x
  std::unique_ptr<TIntList> a(Make({1, 9, 2, 9}));
  struct Case {
    int32_t item, start;
    bool found;
    int32_t pos;
  };
  const Case cases[] = {{9, 0, true, 2}, {9, 2, true, 4}, {9, 4, true, 2}, {9, 3, true, 2},
                        {1, 1, false, 0}, {9, -3, true, 2}, {9, 99, true, 2}, {5, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " from " << c.start);
    int32_t pos = -1;
    EXPECT_EQ(a->FindItem(c.item, c.start, pos), c.found);
    EXPECT_EQ(pos, c.pos);
  }
  EXPECT_TRUE(a->ContainsItem(2));
  EXPECT_FALSE(a->ContainsItem(3));
}

TEST(ProtoArrayTest, EqualityFunctionGetsStoredItemFirstAndTheFlags) {
  static std::vector<std::pair<int32_t, int32_t>> calls;
  static int32_t seenFlags;
  calls.clear();
  TIntList a(8, [](const int32_t& stored, const int32_t& other, int32_t flags) {
    calls.emplace_back(stored, other);
    seenFlags = flags;
    return stored / 10 == other / 10;
  });
  a.AddItem(11);
  a.AddItem(25);
  int32_t pos = 0;
  EXPECT_TRUE(a.FindItemFrom(27, 0, pos, 6));
  EXPECT_EQ(pos, 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(11, 27));
  EXPECT_EQ(seenFlags, 6);
}

TEST(ProtoArrayTest, BinarySearchFindsFirstOfRunOrInsertionPoint) {
  std::unique_ptr<TIntList> a(Make({1, 3, 3, 5}));
  struct Case {
    int32_t item;
    bool found;
    int32_t pos;
  };
  const Case cases[] = {{3, true, 2}, {4, false, 4}, {9, false, 5}, {0, false, 1}, {1, true, 1}, {5, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    int32_t pos = 0;
    EXPECT_EQ(a->BinarySearch(&CompareInts, c.item, pos, 0), c.found);
    EXPECT_EQ(pos, c.pos);
  }
  std::unique_ptr<TIntList> run(Make({7, 7, 7, 7, 7, 7, 7}));
  int32_t pos = 0;
  EXPECT_TRUE(run->BinarySearch(&CompareInts, 7, pos, 0));
  EXPECT_EQ(pos, 1);
  TIntList empty;
  EXPECT_FALSE(empty.BinarySearch(&CompareInts, 3, pos, 0));
  EXPECT_EQ(pos, 1);
}

TEST(ProtoArrayTest, ComparesAnsweringADifferenceStillOrderCorrectly) {
  auto difference = [](const int32_t& a, const int32_t& b, int32_t) { return a - b; };
  std::unique_ptr<TIntList> a(Make({50, 10, 40, 20, 30}));
  a->Sort(difference, 0);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{10, 20, 30, 40, 50}));
  int32_t pos = 0;
  EXPECT_TRUE(a->BinarySearch(difference, 40, pos, 0));
  EXPECT_EQ(pos, 4);
  EXPECT_FALSE(a->BinarySearch(difference, 35, pos, 0));
  EXPECT_EQ(pos, 4);
}

TEST(ProtoArrayTest, SortOrdersAndFitsTheStorage) {
  std::unique_ptr<TIntList> a(Make({5, 3, 9, 1, 3, 8, 2, 7, 6, 4, 0}));
  a->Sort(&CompareInts, 0, true);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(a->GetCapacity(), 11);
  a->AddItem(10);
  EXPECT_EQ(a->GetCapacity(), 19);

  TIntList empty;
  empty.Sort(&CompareInts, 0, false);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.GetCapacity(), 0);

  // Equal items do not keep their order: a, b, c, d end up c, d, b, a.
  using TPairList = TProtoArray<std::pair<int, char>>;
  TPairList p;
  for (char c : {'a', 'b', 'c', 'd'}) p.AddItem({1, c});
  p.Sort([](const std::pair<int, char>& x, const std::pair<int, char>& y,
            int32_t) { return x.first < y.first ? -1 : (x.first > y.first ? 1 : 0); },
         0);
  std::string order;
  for (const auto& e : p) order += e.second;
  EXPECT_EQ(order, "cdba");
}

TEST(ProtoArrayTest, RemoveItemsAndAdjacentDuplicates) {
  std::unique_ptr<TIntList> a(Make({1, 1, 2, 2, 2, 1}));
  a->RemoveAdjacentDuplicates();
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{1, 2, 1}));
  a->RemoveItem(1);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{2}));
  TIntList empty;
  empty.RemoveAdjacentDuplicates();
  EXPECT_EQ(empty.Count(), 0);

  // The item to remove may be read from the array itself.
  std::unique_ptr<TIntList> b(Make({3, 4, 3, 5, 3}));
  b->RemoveItem(b->ItemRef(1));
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{4, 5}));
}

TEST(ProtoArrayTest, CopyPutExtractAndAssign) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3, 4, 5}));
  EXPECT_EQ(a->CopyItemsOut(2, 2), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(a->CopyItemsOut(4, INT32_MAX), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(a->CopyItemsOut(6, 3).empty());
  EXPECT_TRUE(a->CopyItemsOut(0, 3).empty());
  EXPECT_EQ(a->ExtractItems(2, 2), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(a->TakeItem(1), 1);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{4, 5}));

  a->PutItems({7, 8, 9}, 2);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{4, 7, 8, 9}));
  a->PutItems({1}, 6);
  EXPECT_EQ(ListItems(*a), (std::vector<int32_t>{4, 7, 8, 9, 0, 1}));
  a->PutItems({5}, 0);
  EXPECT_EQ(a->Count(), 6);

  std::unique_ptr<TIntList> b(Make({10, 20}));
  b->AppendArray(a.get());
  b->AppendArray(nullptr);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{10, 20, 4, 7, 8, 9, 0, 1}));
  // Overlapping copy within one array.
  b->CopyFrom(*b, 0, 4, 2);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{10, 20, 10, 20, 4, 7, 0, 1}));
  b->CopyFrom(*a, 0, 2, 10);
  EXPECT_EQ(b->Count(), 12);
  EXPECT_EQ(b->GetItem(9), 0);
  EXPECT_EQ(b->GetItem(11), 4);
  // Source storage too short: nothing.
  b->CopyFrom(*a, a->GetCapacity(), 1, 0);
  EXPECT_EQ(b->GetItem(1), 10);

  b->AssignFirst(*a, 3);
  EXPECT_EQ(ListItems(*b), (std::vector<int32_t>{4, 7, 8}));
  b->AssignFirst(*a, 0);
  EXPECT_EQ(b->Count(), 0);

  TProtoArray<std::string> s, t;
  for (const char* x : {"a", "b", "c"}) s.AddItem(x);
  t.AddItem("z");
  s.AssignFirst(t, 1);
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.GetItem(1), "z");
  s.AssignFirst(t, 0);
  EXPECT_EQ(s.Count(), 3);

  EXPECT_TRUE(a->SameItems(a.get()));
  EXPECT_FALSE(a->SameItems(nullptr));
  std::unique_ptr<TIntList> c(Make({4, 7, 8, 9, 0, 1}));
  EXPECT_TRUE(a->SameItems(c.get()));
  c->PutItem(2, 6);
  EXPECT_FALSE(a->SameItems(c.get()));
}

TEST(ProtoArrayTest, StringsInsertAndMoveWithoutSharing) {
  TProtoArray<std::string> s(2);
  s.AddItem("one");
  s.AddItem("two");
  s.InsertItemByCopy("zero", 1);
  s.InsertItem("last", 4);
  s.InsertItem("far", 7);
  EXPECT_EQ(s.Count(), 7);
  std::vector<std::string> want{"zero", "one", "two", "last", "", "", "far"};
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.end()), want);
  s.InsertItem(s.ItemRef(1), 1);  // an item of the array itself
  EXPECT_EQ(s.GetItem(1), "zero");
  EXPECT_EQ(s.GetItem(2), "zero");
  s.AddItem(s.ItemRef(8));
  EXPECT_EQ(s.LastItem(), "far");
}

TEST(ProtoArrayTest, BuiltInEqualityPerItemType) {
  TProtoArray<BWRect> rects;
  rects.AddItem(BWRect{1.2f, 5, 5, 9});
  EXPECT_TRUE(rects.ContainsItem(BWRect{0.9f, 5, 5, 9}));
  EXPECT_FALSE(rects.ContainsItem(BWRect{1.6f, 5, 5, 9}));

  TObj a, b;
  TObjectHandlerArray handlers;
  auto code = [](TObj*, TObj*) {};
  handlers.AddItem({code, &a});
  EXPECT_TRUE(handlers.ContainsItem({code, &b}));
  EXPECT_FALSE(handlers.ContainsItem({nullptr, &a}));

  TProtoArray<int64_t> wide;
  wide.AddItem(int64_t{1} << 40);
  EXPECT_FALSE(wide.ContainsItem(0));
  EXPECT_TRUE(wide.ContainsItem(int64_t{1} << 40));
}

TEST(ProtoArrayTest, EnumeratorWalksTheItemsPresentAtItsStart) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3}));
  std::unique_ptr<TProtoEnumerator<int32_t>> e(a->GetEnumerator());
  a->AddItem(4);
  a->DeleteItem(1);
  std::vector<int32_t> seen;
  while (e->MoveNext()) seen.push_back(e->GetCurrent());
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(e->MoveNext());
}

TEST(ProtoArrayTest, DebugTextEndsWithCountAndCapacity) {
  std::unique_ptr<TIntList> a(Make({1, 2, 3}));
  std::u16string s = a->ToUString(u"  ");
  EXPECT_EQ(s.substr(0, 4), u"  0x");
  const std::u16string tail = u", fCount: 3, Capacity: 8\r";
  ASSERT_GE(s.size(), tail.size());
  EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
}

TEST(ProtoObjectArrayTest, FreeAllFreesFromTheLastAndSkipsNil) {
  std::vector<int> log;
  TProtoObjectArray<TObj> a;
  a.Add(new TTracked(&log, 1, &a));
  a.Add(nullptr);
  a.Add(new TTracked(&log, 3, &a));
  int32_t capacity = a.GetCapacity();
  a.FreeAll();
  EXPECT_EQ(log, (std::vector<int>{3, 1}));
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.GetCapacity(), capacity);
  for (int32_t i = 0; i < capacity; ++i) EXPECT_EQ(*(a.begin() + i), nullptr);
}

TEST(ProtoObjectArrayTest, DeleteAndFreeRangeTakesThemOutFirst) {
  std::vector<int> log;
  TProtoObjectArray<TObj> a;
  for (int id = 1; id <= 4; ++id) a.Add(new TTracked(&log, id, &a));
  a.DeleteAndFreeRange(2, 0);
  EXPECT_EQ(a.Count(), 4);
  a.DeleteAndFreeRange(2, 2);
  EXPECT_EQ(log, (std::vector<int>{2, 3}));
  EXPECT_EQ(a.Count(), 2);
  a.FreeAll();
}

TEST(ProtoObjectArrayTest, ClearDataFreesOnlyWithTheSingleArgumentTrue) {
  struct Case {
    const char* name;
    TActionArgs args;
    bool frees;
  };
  const Case cases[] = {{"true", {true}, true},
                        {"false", {false}, false},
                        {"none", {}, false},
                        {"two", {true, true}, false},
                        {"int", {int32_t{1}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> log;
    auto* obj = new TTracked(&log, 1);
    TProtoObjectArray<TObj> a;
    a.Add(obj);
    a.Add(obj);
    EXPECT_EQ(a.Count(), 2);
    a.Remove(obj);  // every occurrence, none freed
    EXPECT_EQ(a.Count(), 0);
    a.Add(obj);
    EXPECT_EQ(a.HandleActionResponse(knClearData, c.args), 0);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(log.size(), c.frees ? 1u : 0u);
    if (!c.frees) delete obj;
  }
}

TEST(ProtoObjectArrayTest, DebugTextHasOneBlockPerObject) {
  TObjArray a({gObjectTrue, nullptr});
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.GetCapacity(), 2);
  std::u16string s = a.ToUString(u"");
  EXPECT_NE(s.find(u"\t---1---\r\t\tgObjectTrue\r"), std::u16string::npos);
  EXPECT_NE(s.find(u"\t---2---\r\t\tNIL\r"), std::u16string::npos);
}

}  // namespace

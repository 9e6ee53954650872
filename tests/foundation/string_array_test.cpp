#include "foundation/string_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

std::vector<std::string> StrItems(const TStrArray& a) { return std::vector<std::string>(a.begin(), a.end()); }

void FillStrings(TStrArray& a, std::initializer_list<const char*> texts) {
  for (const char* t : texts) a.Add(t);
}

// Reads the sorted side of a sorted string array.
class TSortedProbe : public TSortedStringArray {
 public:
  std::vector<std::string> Alphabetical() const { return StrItems(*fAlphabeticalStrings); }
  std::vector<int32_t> Indexes() const { return std::vector<int32_t>(fIndexes->begin(), fIndexes->end()); }
  // Same counts, the indexes a permutation, and each sorted entry naming its string.
  void ExpectConsistent() const {
    ASSERT_EQ(fAlphabeticalStrings->Count(), fStrings->Count());
    ASSERT_EQ(fIndexes->Count(), fStrings->Count());
    std::vector<int32_t> idx = Indexes();
    std::sort(idx.begin(), idx.end());
    for (int32_t i = 1; i <= Count(); ++i) {
      EXPECT_EQ(idx[i - 1], i);
      EXPECT_EQ(fStrings->Get(fIndexes->Get(i)), fAlphabeticalStrings->Get(i));
    }
  }
};

TEST(StrArrayTest, ReadsAndSearches) {
  TStrArray a;
  FillStrings(a, {"Genesis", "exodus", "Gen", ""});
  EXPECT_EQ(a.Get(0), "");
  EXPECT_EQ(a.Get(5), "");
  std::string text = "stale";
  a.Get(9, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(a.IndexOf("Leviticus", true), 0);
  EXPECT_EQ(a.IndexOf("EXODUS", true), 0);
  EXPECT_EQ(a.IndexOf("EXODUS", false), 2);
  EXPECT_TRUE(a.Contains("gen", false));
  EXPECT_FALSE(a.Contains("gen", true));

  struct Case {
    const char* text;
    int32_t start;
    bool found;
    int32_t pos;
  };
  const Case prefix[] = {{"Gen", 0, true, 1}, {"Genesis", 1, true, 3}, {"gen", 0, true, 1},
                         {"", 0, true, 4},    {"Ex", 0, true, 2},      {"Lev", 0, false, 0}};
  for (const Case& c : prefix) {
    SCOPED_TRACE(c.text);
    int32_t pos = -1;
    EXPECT_EQ(a.FindPrefix(c.text, false, c.start, pos), c.found);
    EXPECT_EQ(pos, c.pos);
  }
  int32_t pos = 0;
  EXPECT_FALSE(a.FindPrefix("gen", true, 0, pos));
  EXPECT_TRUE(a.Find("Gen", true, 0, pos));
  EXPECT_EQ(pos, 3);
}

TEST(StrArrayTest, SortedInsertionIgnoresCaseAndDiacritics) {
  TStrArray a;
  a.AddSorted("ABC");
  a.AddSorted("abc");
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"ABC"}));
  a.AddSorted("Abd");
  a.AddSorted("aaa");
  a.AddSorted("\x80" "bc");  // MacRoman A-umlaut folds to A
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"aaa", "ABC", "Abd"}));
  int32_t pos = 0;
  EXPECT_TRUE(a.FindSorted("abd", pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(a.FindSorted("b", pos));
  EXPECT_EQ(pos, 4);
}

TEST(StrArrayTest, SortFlagDoesNotChangeTheOrder) {
  TStrArray a, b;
  FillStrings(a, {"pear", "Apple", "banana", "apple", "\x87pfel", "Cherry"});
  FillStrings(b, {"pear", "Apple", "banana", "apple", "\x87pfel", "Cherry"});
  a.Sort(true);
  b.Sort(false);
  EXPECT_EQ(StrItems(a), StrItems(b));
  for (int32_t i = 1; i < a.Count(); ++i) {
    EXPECT_LE(TStrArray::CompareItems(a.Get(i), a.Get(i + 1), 3), 0) << i;
  }
  EXPECT_EQ(a.Get(a.Count()), "pear");
}

TEST(StrArrayTest, CloneCopyAndInsert) {
  TStrArray a(4);
  FillStrings(a, {"a", "b", "c"});
  a.SetCapacity(20);
  std::unique_ptr<TStrArray> c(a.Clone());
  EXPECT_EQ(StrItems(*c), StrItems(a));
  EXPECT_EQ(c->GetCapacity(), 20);
  EXPECT_EQ(c->GetGrowBy(), 4u);

  TStrArray b;
  FillStrings(b, {"x"});
  a.CopyFrom(b, 1);  // keeps the strings beyond n
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"x", "b", "c"}));
  a.CopyRange(b, 0, 1, 4);
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"x", "b", "c", "", "x"}));
  a.Insert("y", 2);
  a.Put("z", 7);
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"x", "y", "b", "c", "", "x", "z"}));
  a.DeleteRange(2, 3);
  EXPECT_EQ(StrItems(a), (std::vector<std::string>{"x", "", "x", "z"}));
}

TEST(StrArrayTest, JsonRepresentation) {
  TStrArray empty;
  std::unique_ptr<nlohmann::json> e(
      reinterpret_cast<nlohmann::json*>(empty.HandleActionResponse(knCreateJsonRep, {})));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->dump(), "[]");

  TStrArray a;
  FillStrings(a, {"one", "caf\x8e"});  // MacRoman e-acute
  std::unique_ptr<nlohmann::json> j(reinterpret_cast<nlohmann::json*>(a.HandleActionResponse(knCreateJsonRep, {})));
  EXPECT_EQ(j->dump(), "[\"one\",\"caf\xc3\xa9\"]");
  EXPECT_EQ(a.HandleActionResponse(knUpdate, {}), 0);
}

TEST(StrArrayTest, DebugTextListsNumberedLines) {
  TStrArray a;
  FillStrings(a, {"a", "caf\x8e"});
  std::u16string s = a.ToUString(u"");
  EXPECT_NE(s.find(u", fCount: 2, Capacity: 8\r\t   1: a\r\t   2: caf\u00e9\r"), std::u16string::npos);
}

TEST(UStrArrayTest, SearchesAndOrder) {
  TUStrArray a;
  for (const char16_t* t : {u"pear", u"Apple", u"banana"}) a.Add(t);
  EXPECT_EQ(a.IndexOf(u"APPLE", false), 2);
  EXPECT_EQ(a.IndexOf(u"APPLE", true), 0);
  EXPECT_EQ(a.Get(4), u"");
  a.Sort(false);
  EXPECT_EQ(a.Get(1), u"Apple");
  EXPECT_EQ(a.Get(3), u"pear");
  int32_t pos = 0;
  EXPECT_TRUE(a.FindSorted(u"BANANA", pos));
  EXPECT_EQ(pos, 2);
  EXPECT_FALSE(a.FindSorted(u"cherry", pos));
  EXPECT_EQ(pos, 3);
  std::u16string last;
  a.Last(last);
  EXPECT_EQ(last, u"pear");
  std::unique_ptr<TUStrArray> c(a.Clone());
  EXPECT_TRUE(c->SameItems(&a));
}

TEST(SortedStringArrayTest, KeepsInsertionOrderAndSortedIndex) {
  TSortedProbe a;
  a.Add("bb");
  a.Add("a");
  a.Add("ccc");
  EXPECT_EQ(a.Alphabetical(), (std::vector<std::string>{"a", "bb", "ccc"}));
  EXPECT_EQ(a.Indexes(), (std::vector<int32_t>{2, 1, 3}));
  int32_t index = 0;
  EXPECT_TRUE(a.FindIndex("ccc", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(a.FindIndex("CCC", index));
  EXPECT_TRUE(a.FindWithFlags("CCC", kStrIgnoreCase, index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(a.Contains("bb"));
  EXPECT_FALSE(a.Contains("b"));

  TSortedProbe z;
  z.Add("aa");
  z.Add("z");
  EXPECT_EQ(z.Alphabetical(), (std::vector<std::string>{"z", "aa"}));
}

TEST(SortedStringArrayTest, InsertDeleteAndPutKeepTheIndexConsistent) {
  TSortedProbe a;
  a.Add("bb");
  a.Add("a");
  a.Insert("x", 1);
  EXPECT_EQ(StrItems(*a.GetStrings()), (std::vector<std::string>{"x", "bb", "a"}));
  int32_t index = 0;
  EXPECT_TRUE(a.FindIndex("a", index));
  EXPECT_EQ(index, 3);
  a.ExpectConsistent();

  std::vector<int32_t> before = a.Indexes();
  a.Delete(9);
  a.Delete(0);
  EXPECT_EQ(a.Indexes(), before);
  EXPECT_EQ(a.Count(), 3);

  a.Delete(1);
  EXPECT_EQ(StrItems(*a.GetStrings()), (std::vector<std::string>{"bb", "a"}));
  EXPECT_TRUE(a.FindIndex("a", index));
  EXPECT_EQ(index, 2);
  a.ExpectConsistent();

  a.Put("q", 1);
  EXPECT_FALSE(a.Contains("bb"));
  EXPECT_TRUE(a.FindIndex("q", index));
  EXPECT_EQ(index, 1);
  a.ExpectConsistent();

  // Beyond the end the gap strings are indexed too.
  a.Put("tail", 5);
  EXPECT_EQ(a.Count(), 5);
  EXPECT_EQ(a.Get(5), "tail");
  a.ExpectConsistent();
  a.Insert("mid", 3);
  a.ExpectConsistent();
  EXPECT_TRUE(a.FindIndex("tail", index));
  EXPECT_EQ(index, 6);

  std::unique_ptr<TSortedStringArray> c(a.Clone());
  EXPECT_TRUE(c->FindIndex("mid", index));
  EXPECT_EQ(index, 3);
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(c->Count(), 6);
  a.ExpectConsistent();
}

TEST(SortedStringArrayTest, DebugTextListsTheSortedEntries) {
  TSortedStringArray a;
  a.Add("bb");
  a.Add("a");
  std::u16string s = a.ToUString(u"");
  EXPECT_NE(s.find(u"\r\ti\tfIndexes[i]\tfAlphabeticalStrings[i]\r\t1\t\t2\t\ta\r\t2\t\t1\t\tbb"),
            std::u16string::npos);
}

TEST(StrListTest, FreeRoutines) {
  TArrayOfStr empty;
  auto same = [](const std::string& t, const std::string& e, intptr_t) { return t == e; };
  EXPECT_EQ(FindInStrList(empty, "a", same, 0), -1);
  TArrayOfStr list{"alpha", "beta", "gamma"};
  EXPECT_EQ(FindInStrList(list, "beta", same, 0), 1);
  auto longer = [](const std::string&, const std::string& e, intptr_t n) { return static_cast<intptr_t>(e.size()) > n; };
  EXPECT_EQ(FindInStrList(list, "", longer, 4), 0);
  EXPECT_TRUE(StrListContains(list, "gamma"));
  EXPECT_FALSE(StrListContains(list, "gam"));
  EXPECT_TRUE(StrListContainsPart(list, "amm"));
  EXPECT_FALSE(StrListContainsPart(list, "delta"));
}

}  // namespace

#include "modules/text/ref_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/text/merge_list.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

// A text of two books (10 and 5 verses) without a file.
class TListTestVersion : public TProtoVersion {
 public:
  TListTestVersion() : TProtoVersion(nullptr) {
    TModuleWriter w;
    WriteVerseTable(w, MakeVerseTableSpec({{10}, {5}}));
    const std::string path = fTemp.Path() + "table.bin";
    w.WriteFile(path);
    TFile* file = OpenModuleTestFile(path);
    bool err = false;
    fVsTable = std::make_unique<TVsTable>(file, 0, false, true, true, err);
    DisposeTFile(file);
  }
  int32_t GetNumUnits() const override { return 15; }
  TTempPathOverride fTemp;
};

std::vector<int64_t> Items(const TProtoRefList& list) {
  std::vector<int64_t> v;
  for (int32_t n = 1; n <= list.fCount; ++n) v.push_back(list.Item(n));
  return v;
}

// Relative references of verses given as 1-based absolute numbers.
std::vector<int64_t> Rel(std::initializer_list<int64_t> absolute) {
  std::vector<int64_t> v;
  for (int64_t a : absolute) v.push_back(a - kRefBase);
  return v;
}

class RefListTest : public ::testing::Test {
 protected:
  static void Fill(TRefList& list, std::initializer_list<int64_t> absolute) {
    for (int64_t a : absolute) list.AddRef(a - kRefBase);
  }
  TListTestVersion fText;
};

TEST_F(RefListTest, AddingKeepsAnAscendingListWithoutDuplicates) {
  TRefList list(&fText);
  Fill(list, {9, 3, 5, 3, 1, 9});
  EXPECT_EQ(Items(list), Rel({1, 3, 5, 9}));
  int32_t index = 0;
  EXPECT_TRUE(list.FindRef(index, 5 - kRefBase));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.FindRef(index, 4 - kRefBase));
  EXPECT_EQ(index, 3);

  // Long lists are searched by halving; the answers stay the same.
  TRefList longList(&fText);
  for (int64_t a = 400; a >= 2; a -= 2) longList.AddRef(a - kRefBase);
  ASSERT_EQ(longList.fCount, 200);
  EXPECT_TRUE(longList.FindRef(index, 100 - kRefBase));
  EXPECT_EQ(index, 50);
  EXPECT_FALSE(longList.FindRef(index, 101 - kRefBase));
  EXPECT_EQ(index, 51);
  EXPECT_FALSE(longList.FindRef(index, 999 - kRefBase));
  EXPECT_EQ(index, 201);
}

TEST_F(RefListTest, HighReferencesGoToTheEnd) {
  TRefList list(&fText);
  Fill(list, {1, 5});
  list.AddRef(40000);
  list.AddRef(3 - kRefBase);
  list.AddRef(35000);
  EXPECT_TRUE(list.fHighRefs);
  EXPECT_EQ(Items(list), (std::vector<int64_t>{1 - kRefBase, 3 - kRefBase, 5 - kRefBase, 40000, 35000}));
  int32_t index = 0;
  EXPECT_TRUE(list.FindRef(index, 35000));
  EXPECT_EQ(index, 5);
  TInt64Array group;
  list.CopyToGroup(group);
  EXPECT_EQ(group.Count(), 3);
}

TEST_F(RefListTest, EntireModuleList) {
  TRefList list(&fText);
  list.Clear(true);
  EXPECT_EQ(list.GetCount(), 15);
  EXPECT_EQ(list.RefAt(4), 4 - kRefBase);
  int32_t index = 0;
  EXPECT_TRUE(list.FindRef(index, 7 - kRefBase));
  EXPECT_EQ(index, 7);
  EXPECT_TRUE(list.ContainsRef(12345, index));
  list.FillEntireModule();
  EXPECT_FALSE(list.fEntireModule);
  EXPECT_EQ(list.fCount, 15);
  EXPECT_EQ(list.Item(1), -32766);
  EXPECT_EQ(list.Item(15), 15 - kRefBase);
}

TEST_F(RefListTest, UnionIntersectionAndDifference) {
  TRefList a(&fText);
  Fill(a, {1, 3, 5});
  TRefList b(&fText);
  Fill(b, {2, 3, 4, 5, 6});
  TRefList u(&fText);
  Fill(u, {1, 3, 5});
  u.AddList(b);
  EXPECT_EQ(Items(u), Rel({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(b.fCount, 5);

  TRefList i(&fText);
  Fill(i, {1, 3, 5});
  EXPECT_TRUE(i.Combine(b, 0, nullptr, false, false));
  EXPECT_EQ(Items(i), Rel({3, 5}));
  TRefList d(&fText);
  Fill(d, {1, 3, 5});
  EXPECT_TRUE(d.Combine(b, 0, nullptr, true, false));
  EXPECT_EQ(Items(d), Rel({1}));

  // Difference against an entire-module list empties the list.
  TRefList all(&fText);
  all.Clear(true);
  EXPECT_TRUE(a.Combine(all, 0, nullptr, true, false));
  EXPECT_EQ(a.fCount, 0);

  // An empty too-common term does not restrict.
  TRefList keep(&fText);
  Fill(keep, {2, 4});
  TRefList common(&fText);
  common.fTooCommon = true;
  EXPECT_TRUE(keep.Combine(common, 0, nullptr, false, false));
  EXPECT_EQ(Items(keep), Rel({2, 4}));
  EXPECT_TRUE(keep.fTooCommon);

  // Difference with an empty source keeps everything.
  TRefList target(&fText);
  Fill(target, {7, 8});
  TRefList empty(&fText);
  TMergeList merge(&target, &empty, true);
  EXPECT_TRUE(merge.Merge());
  EXPECT_EQ(Items(target), Rel({7, 8}));
}

TEST_F(RefListTest, WideItemsMergeWithoutTruncation) {
  // Large tools keep 64-bit items in lists that are not text lists.
  TProtoRefList a(&fText, false), b(&fText, false);
  a.UseWideItems();
  b.UseWideItems();
  const int64_t big = int64_t{1} << 40;
  for (int64_t v : {big, big + 65536, big + 131072}) a.AddRef(v);
  for (int64_t v : {big + 65536, big + 5}) b.AddRef(v);
  EXPECT_TRUE(a.Combine(b, 0, nullptr, false, false));
  EXPECT_EQ(Items(a), (std::vector<int64_t>{big + 65536}));
  TProtoRefList c(&fText, false);
  c.Assign(b);
  EXPECT_EQ(Items(c), (std::vector<int64_t>{big + 5, big + 65536}));
}

TEST_F(RefListTest, UnitMergesJoinVersesOfOneUnit) {
  TVerseUnitMatch match;
  // Units: ..9, 10-11, 12-15 (last verses, relative).
  for (int64_t last : {9, 11, 15}) match.fFirstSideEnds.Add(static_cast<int32_t>(last - kRefBase));
  TRefList a(&fText);
  Fill(a, {10});
  TRefList b(&fText);
  Fill(b, {11});
  EXPECT_TRUE(a.Combine(b, 1, &match, false, false));
  EXPECT_EQ(Items(a), Rel({10, 11}));
  TRefList d(&fText);
  Fill(d, {10});
  EXPECT_TRUE(d.Combine(b, 1, &match, true, false));
  EXPECT_TRUE(Items(d).empty());

  // Units that do not ascend cannot be built: the list stays as it was.
  TVerseUnitMatch broken;
  for (int64_t last : {11, 9}) broken.fFirstSideEnds.Add(static_cast<int32_t>(last - kRefBase));
  TRefList x(&fText);
  Fill(x, {10});
  EXPECT_FALSE(x.Combine(b, 1, &broken, false, false));
  EXPECT_EQ(Items(x), Rel({10}));
  EXPECT_FALSE(x.Combine(b, 1, nullptr, false, false));
}

TEST_F(RefListTest, NeighboursContextAndVerseGroups) {
  TRefList list(&fText);
  Fill(list, {3, 8});
  int64_t next = 0, previous = 0;
  list.GetNeighbours(5 - kRefBase, next, previous);
  EXPECT_EQ(next, 8 - kRefBase);
  EXPECT_EQ(previous, 3 - kRefBase);
  list.GetNeighbours(8 - kRefBase, next, previous);
  EXPECT_EQ(previous, 8 - kRefBase);
  EXPECT_EQ(next, 8 - kRefBase);

  TRefList context(&fText);
  Fill(context, {5, 7});
  context.AddContextVerses(2);
  EXPECT_EQ(Items(context), Rel({3, 4, 5, 6, 7, 8, 9}));
  // The first verse of book 2 (verse 11) takes nothing from book 1.
  TRefList edge(&fText);
  Fill(edge, {11, 1});
  edge.AddContextVerses(3);
  EXPECT_EQ(Items(edge), Rel({1, 2, 3, 4, 11, 12, 13, 14}));

  TVsGroupArray groups;
  groups.AddRange(static_cast<int16_t>(2 - kRefBase), static_cast<int16_t>(4 - kRefBase));
  groups.AddRange(static_cast<int16_t>(9 - kRefBase), static_cast<int16_t>(8 - kRefBase));
  groups.AddRange(static_cast<int16_t>(12 - kRefBase), static_cast<int16_t>(13 - kRefBase));
  TRefList fromGroups(&fText);
  fromGroups.SetFromVerseGroups(&fText, groups);
  EXPECT_EQ(Items(fromGroups), Rel({2, 3, 4, 12, 13}));
  TRefList restricted(&fText);
  Fill(restricted, {1, 3, 5, 12, 14});
  restricted.RestrictToVerseGroups(groups);
  EXPECT_EQ(Items(restricted), Rel({3, 12}));

  TRefList runs(&fText);
  Fill(runs, {5, 1, 2, 3, 7});
  TInt64Array group;
  runs.CopyToSortedGroup(group, true);
  EXPECT_EQ(std::vector<int64_t>(group.begin(), group.end()), (std::vector<int64_t>{1, 5, 7}));
}

TEST_F(RefListTest, AbsoluteListsStoreAndRecall) {
  TAbsRefList list;
  auto verses = [](void*, int16_t book) { return book == 1 ? 3 : book == 2 ? 2 : 0; };
  bool added = false;
  list.AddRange(TRefListInfoRec(1, 2), TRefListInfoRec(2, 1), verses, nullptr, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(list.fCount, 3);  // 1:2, 1:3, 2:1
  int32_t index = 0;
  EXPECT_TRUE(list.FindBookVerse(2, 1, index));
  EXPECT_EQ(index, 3);
  // An end before the start adds nothing and stops.
  list.AddRange(TRefListInfoRec(2, 2), TRefListInfoRec(1, 1), verses, nullptr, added);
  EXPECT_FALSE(added);
  // An end in a book past the last ones stops there too.
  list.AddRange(TRefListInfoRec(2, 2), TRefListInfoRec(90, 1), verses, nullptr, added);
  EXPECT_EQ(list.fCount, 4);

  TTempPathOverride temp;
  const std::string path = temp.Path() + "refs.bin";
  TModuleWriter empty;
  empty.WriteFile(path);
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(temp.Path());
  file->fName = u"refs.bin";
  bool err = false;
  OpenTFile(file, err);
  ASSERT_FALSE(err);
  list.WriteToFile(file, err);
  ASSERT_FALSE(err);
  file->SetThreadPosition(0);
  TByteBuffer golden;
  ReadTFileToBuffer(file, golden, 0, 24, false, err);
  const uint8_t want[] = {0, 0, 0, 4, 0, 0, 0, 4, 0, 1, 0, 2, 0, 1, 0, 3, 0, 2, 0, 1, 0, 2, 0, 2};
  ASSERT_FALSE(err);
  EXPECT_EQ(std::vector<uint8_t>(golden.GetData(), golden.GetData() + 24),
            std::vector<uint8_t>(want, want + 24));
  file->SetThreadPosition(0);
  TAbsRefList back;
  back.RecallAbsRefList(file, false, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(back.fCount, 4);
  EXPECT_TRUE(back.FindBookVerse(1, 3, index));

  // A count past a million (or past the file) is refused and leaves the list empty.
  for (int32_t count : {1000001, -1, 999999}) {
    SCOPED_TRACE(count);
    file->SetThreadPosition(0);
    WriteTFileInt32(file, count, 0, false, file->fSwap, err);
    file->SetThreadPosition(0);
    err = false;
    back.RecallAbsRefList(file, false, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(back.fCount, 0);
  }
  DisposeTFile(file);
}

}  // namespace

#include "panes/browse/word_stat_arrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/string_arrays.h"

namespace {

// A row whose values all derive from `w`, so a row read back shows which one
// it was.
TWdStatInfo Row(int32_t w, bool variants = false, bool phrase = false, bool paired = false) {
  TWdStatInfo info;
  info.Word = w;
  info.Lex = w + 1;
  info.Tag = w + 2;
  info.resultNum = w + 3;
  info.nullHitChar = 32;
  if (variants) {
    info.numVariants = 2;
    info.variantWds.fill(w * 10);
  }
  if (phrase) {
    info.numPhraseWds = 1;
    info.phraseWds.fill(w * 100);
  }
  if (paired) {
    info.numPairedWds = 1;
    info.pairedWdsA.fill(w * 1000);
    info.pairedWdsB.fill(w * 1000 + 1);
  }
  return info;
}

// Group words of `records` records, record j holding `base` + j in A and its
// negative in B.
struct TGroup {
  std::unique_ptr<TPhraseWdArray> a = std::make_unique<TPhraseWdArray>();
  std::unique_ptr<TPhraseWdArray> b = std::make_unique<TPhraseWdArray>();
  TGroup(int32_t records, int32_t base) {
    for (int32_t j = 1; j <= records; ++j) {
      std::vector<int32_t> va(10, base + j), vb(10, -(base + j));
      a->AddRecord(va.data());
      b->AddRecord(vb.data());
    }
  }
  void Attach(TWdStatInfo& info) const {
    info.groupWdsA = a.get();
    info.groupWdsB = b.get();
  }
};

// Reads row n and checks that its group holds `records` records from `base`.
void ExpectGroup(const TWdStatInfoArray& rows, int32_t n, int32_t records, int32_t base) {
  TWdStatInfo info;
  ClearWdStatGroupRefs(info);
  rows.GetInfo(n, info);
  ASSERT_NE(info.groupWdsA, nullptr);
  EXPECT_EQ(info.groupWdsA->GetItemCount(), records);
  EXPECT_EQ(info.groupWdsB->GetItemCount(), records);
  for (int32_t j = 1; j <= records; ++j) {
    EXPECT_EQ(info.groupWdsA->GetValue(1, j), base + j);
    EXPECT_EQ(info.groupWdsB->GetValue(10, j), -(base + j));
  }
  FreeWdStatGroupArrays(info);
}

TEST(WordStatArrays, RowsRoundTripEveryPartAndStoreZeroForMissingOnes) {
  TWdStatInfoArray rows;
  TGroup group(2, 50);
  TWdStatInfo full = Row(7, true, true, true);
  full.Tag2 = 4;
  full.Lex2 = 5;
  full.Syntax = 6;
  full.syntaxLength = 3;
  full.numHits = 9;
  group.Attach(full);
  rows.Add(Row(1));
  rows.Add(full);

  for (auto part : {TWdStatInfoArray::kVariantPart, TWdStatInfoArray::kPhrasePart,
                    TWdStatInfoArray::kPairedPart, TWdStatInfoArray::kGroupPart}) {
    EXPECT_EQ(rows.GetIndexList(part).Get(1), 0);
    EXPECT_EQ(rows.GetIndexList(part).Get(2), 1);
  }

  TWdStatInfo got;
  ClearWdStatGroupRefs(got);
  rows.GetInfo(2, got);
  EXPECT_EQ(got.Word, 7);
  EXPECT_EQ(got.Tag2, 4);
  EXPECT_EQ(got.Lex2, 5);
  EXPECT_EQ(got.Syntax, 6);
  EXPECT_EQ(got.syntaxLength, 3);
  EXPECT_EQ(got.numHits, 9);
  EXPECT_EQ(got.nullHitChar, 32);
  EXPECT_EQ(got.variantWds, full.variantWds);
  EXPECT_EQ(got.phraseWds, full.phraseWds);
  EXPECT_EQ(got.pairedWdsA, full.pairedWdsA);
  EXPECT_EQ(got.pairedWdsB, full.pairedWdsB);
  ASSERT_NE(got.groupWdsA, nullptr);
  EXPECT_TRUE(got.groupWdsA->RecordsEqual(*group.a, 0));
  EXPECT_TRUE(got.groupWdsB->RecordsEqual(*group.b, 0));

  // Reading again reuses the caller's arrays; a row without a group empties them.
  TPhraseWdArray* firstA = got.groupWdsA;
  rows.GetInfo(2, got);
  EXPECT_EQ(got.groupWdsA, firstA);
  EXPECT_EQ(got.groupWdsA->GetItemCount(), 2);
  rows.GetInfo(1, got);
  EXPECT_EQ(got.groupWdsA, firstA);
  EXPECT_EQ(got.groupWdsA->Count(), 0);
  EXPECT_EQ(got.variantWds[0], 0);
  FreeWdStatGroupArrays(got);
  EXPECT_EQ(got.groupWdsA, nullptr);

  int32_t paired[10];
  rows.GetPairedWordsB(2, paired);
  EXPECT_EQ(paired[9], 7001);
  rows.GetPairedWordsA(1, paired);
  EXPECT_EQ(paired[0], 0);
}

TEST(WordStatArrays, InsertPutsIndexesAtTheRowAndAppendsStorage) {
  TWdStatInfoArray rows;
  rows.Add(Row(1, false, true));
  rows.Add(Row(2, false, true));
  rows.Insert(Row(3, false, true), 1);
  ASSERT_EQ(rows.GetCount(), 3);
  const int32_t wantWords[] = {3, 1, 2};
  for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(rows.GetWord(n), wantWords[n - 1]);
  // Storage records are never moved: the new row points at the last record.
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kWordPart).Get(1), 3);
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kPhrasePart).Get(1), 3);
}

TEST(WordStatArrays, PutWithoutPhraseWordsRenumbersLaterRows) {
  TWdStatInfoArray rows;
  for (int32_t w = 1; w <= 4; ++w) rows.Add(Row(w, false, true));
  rows.Put(Row(20), 2);

  const TLongIntArray& phrase = rows.GetIndexList(TWdStatInfoArray::kPhrasePart);
  const int32_t want[] = {1, 0, 2, 3};
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(phrase.Get(n), want[n - 1]) << "row " << n;
  EXPECT_EQ(rows.GetPhraseStorage().GetItemCount(), 3);
  TWdStatInfo info;
  rows.GetInfo(4, info);
  EXPECT_EQ(info.phraseWds[0], 400);
  EXPECT_EQ(rows.GetWord(2), 20);

  // Putting phrase words back appends a record for the row.
  rows.Put(Row(21, false, true), 2);
  EXPECT_EQ(phrase.Get(2), 4);
  rows.GetInfo(2, info);
  EXPECT_EQ(info.phraseWds[9], 2100);
}

TEST(WordStatArrays, RemovingAGroupMovesLaterStartsDown) {
  TWdStatInfoArray rows;
  TGroup g1(3, 100), g2(4, 200), g3(5, 300);
  const TGroup* groups[] = {&g1, &g2, &g3};
  for (int32_t i = 0; i < 3; ++i) {
    TWdStatInfo info = Row(i + 1);
    groups[i]->Attach(info);
    rows.Add(info);
  }
  rows.Put(Row(2), 2);

  const TLongIntArray& starts = rows.GetGroupStarts();
  ASSERT_EQ(starts.Count(), 2);
  EXPECT_EQ(starts.Get(1), 1);
  EXPECT_EQ(starts.Get(2), 4);
  EXPECT_EQ(rows.GetGroupStorageA().GetItemCount(), 8);
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kGroupPart).Get(3), 2);
  ExpectGroup(rows, 1, 3, 100);
  ExpectGroup(rows, 3, 5, 300);
}

TEST(WordStatArrays, PutReplacesAGroupInPlaceOnlyWhenTheLengthIsTheSame) {
  TWdStatInfoArray rows;
  TGroup g1(2, 10), g2(3, 20), same(2, 40), longer(4, 60);
  TWdStatInfo info = Row(1);
  g1.Attach(info);
  rows.Add(info);
  info = Row(2);
  g2.Attach(info);
  rows.Add(info);

  info = Row(1);
  same.Attach(info);
  rows.Put(info, 1);
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kGroupPart).Get(1), 1);
  ExpectGroup(rows, 1, 2, 40);

  longer.Attach(info);
  rows.Put(info, 1);
  // Row 1's group now comes after row 2's, which moved to the front.
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kGroupPart).Get(1), 2);
  EXPECT_EQ(rows.GetIndexList(TWdStatInfoArray::kGroupPart).Get(2), 1);
  EXPECT_EQ(rows.GetGroupStarts().Get(2), 4);
  ExpectGroup(rows, 1, 4, 60);
  ExpectGroup(rows, 2, 3, 20);
}

TEST(WordStatArrays, DamagedGroupStartsReadAsShortGroups) {
  // A start past the storage must not read beyond it.
  TWdStatInfoArray rows;
  TGroup g(2, 10);
  TWdStatInfo info = Row(1);
  g.Attach(info);
  rows.Add(info);
  const_cast<TLongIntArray&>(rows.GetGroupStarts()).Put(50, 1);
  TWdStatInfo got;
  ClearWdStatGroupRefs(got);
  rows.GetInfo(1, got);
  EXPECT_TRUE(got.groupWdsA == nullptr || got.groupWdsA->Count() == 0);
  FreeWdStatGroupArrays(got);
}

TEST(WordStatArrays, PhraseRecordComparisonsLookAtTheRecordOnly) {
  TPhraseWdArray a, b;
  std::vector<int32_t> r1(10, 1), r2(10, 2), r3a(10, 3), r3b(10, 4);
  a.AddRecord(r1.data());
  a.AddRecord(r2.data());
  a.AddRecord(r3a.data());
  b.AddRecord(r1.data());
  b.AddRecord(r2.data());
  b.AddRecord(r3b.data());
  EXPECT_TRUE(a.RecordsEqual(b, 2));
  EXPECT_FALSE(a.RecordGreater(b, 2));
  EXPECT_FALSE(a.RecordsEqual(b, 3));
  EXPECT_FALSE(a.RecordGreater(b, 3));
  EXPECT_TRUE(b.RecordGreater(a, 3));
  // n = 0 walks every value; a missing tail reads as zeros.
  EXPECT_FALSE(a.RecordsEqual(b, 0));
  TPhraseWdArray shortA, zeros;
  shortA.AddRecord(r1.data());
  zeros.AddRecord(r1.data());
  std::vector<int32_t> none(10, 0);
  zeros.AddRecord(none.data());
  EXPECT_TRUE(shortA.RecordsEqual(zeros, 0));
}

TEST(WordStatArrays, SingleStatColumns) {
  TSingleStatArray words;
  std::vector<int32_t> v(13, 0);
  words.AddRecord(v.data());
  struct Case { int32_t tag2Before, value, want; };
  const Case cases[] = {{0, 0, 0}, {0, 5, 5}, {3, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    words.SetValue(c.tag2Before, TSingleStatArray::kTag2, 1);
    words.SetTag2IfEmpty(c.value, 1);
    words.SetLex2IfEmpty(c.value, 1);
    EXPECT_EQ(words.GetValue(TSingleStatArray::kTag2, 1), c.want);
    EXPECT_EQ(words.GetValue(TSingleStatArray::kLex2, 1), c.value);
    words.SetValue(0, TSingleStatArray::kLex2, 1);
  }
  words.IncNumHits(1);
  words.IncNumHits(1);
  EXPECT_EQ(words.GetNumHits(1), 2);
  words.SetValue(0x1A5, TSingleStatArray::kNullHitChar, 1);
  EXPECT_EQ(words.GetNullHitChar(1), 0xA5);
  EXPECT_EQ(words.GetCount(), 1);
  EXPECT_EQ(words.GetWord(2), 0);
  EXPECT_EQ(words.GetGrowBy(), 8u);
  std::unique_ptr<TUStrArray> names(words.GetFieldNames());
  ASSERT_NE(names, nullptr);
}

TEST(WordStatArrays, HitCompanionsInsertShiftingLaterRecords) {
  THitInfoArray hits;
  std::vector<int32_t> a(12, 1), b(12, 2), c(12, 3);
  hits.AddRecord(a.data());
  hits.AddRecord(b.data());
  hits.InsertRecord(c.data(), 1);
  int32_t got[12];
  const int32_t want[] = {3, 1, 2};
  for (int32_t n = 1; n <= 3; ++n) {
    hits.GetRecord(n, got);
    EXPECT_EQ(got[0], want[n - 1]);
    EXPECT_EQ(got[11], want[n - 1]);
  }
  hits.SetValue(9, 12, 2);
  hits.GetRecord(2, got);
  EXPECT_EQ(got[11], 9);
  EXPECT_EQ(got[10], 1);
}

// Copies with some destination rows losing parts must leave the same rows as
// reading every source row and storing it.
TEST(WordStatArrays, CopyRowsMatchesRowByRowCopies) {
  TWdStatInfoArray source, dest;
  TGroup gs(2, 10), gd1(2, 70), gd2(3, 80);
  for (int32_t w = 1; w <= 6; ++w) {
    TWdStatInfo info = Row(w, w % 2 == 0, w % 3 == 0, w == 4);
    if (w == 5) gs.Attach(info);
    source.Add(info);
  }
  for (int32_t w = 1; w <= 8; ++w) {
    TWdStatInfo info = Row(100 + w, true, true, true);
    if (w == 4) gd1.Attach(info);
    if (w == 6) gd2.Attach(info);
    dest.Add(info);
  }
  dest.CopyRows(source, 1, 5, 2);  // source rows 2..6 over destination rows 3..7

  ASSERT_EQ(dest.GetCount(), 8);
  for (int32_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    TWdStatInfo want, got;
    source.GetInfo(1 + i, want);
    dest.GetInfo(2 + i, got);
    EXPECT_EQ(got.Word, want.Word);
    EXPECT_EQ(got.variantWds, want.variantWds);
    EXPECT_EQ(got.phraseWds, want.phraseWds);
    EXPECT_EQ(got.pairedWdsA, want.pairedWdsA);
    EXPECT_EQ(dest.GetIndexList(TWdStatInfoArray::kPhrasePart).Get(2 + i) > 0, want.numPhraseWds > 0);
    EXPECT_EQ(dest.GetIndexList(TWdStatInfoArray::kGroupPart).Get(2 + i) > 0, 1 + i == 5);
    FreeWdStatGroupArrays(want);
    FreeWdStatGroupArrays(got);
  }
  ExpectGroup(dest, 6, 2, 10);
  // Untouched rows keep their parts, renumbered to the compacted storage.
  for (int32_t n : {1, 2, 8}) {
    TWdStatInfo got;
    dest.GetInfo(n, got);
    EXPECT_EQ(got.Word, 100 + n);
    EXPECT_EQ(got.variantWds[0], (100 + n) * 10);
    EXPECT_EQ(got.phraseWds[0], (100 + n) * 100);
    EXPECT_EQ(got.pairedWdsB[0], (100 + n) * 1000 + 1);
    FreeWdStatGroupArrays(got);
  }
  EXPECT_EQ(dest.GetGroupStarts().Count(), 1);

  // A whole copy keeps the other's record numbers.
  TWdStatInfoArray whole;
  whole.CopyFrom(dest, dest.GetCount());
  for (auto part : {TWdStatInfoArray::kWordPart, TWdStatInfoArray::kPhrasePart, TWdStatInfoArray::kGroupPart}) {
    EXPECT_TRUE(whole.GetIndexList(part).SameItems(&dest.GetIndexList(part)));
  }
  TWdStatInfoArray partial;
  partial.CopyFrom(dest, 3);
  EXPECT_EQ(partial.GetCount(), 3);
  EXPECT_EQ(partial.GetWord(3), 2);
}

TEST(WordStatArrays, HitRowsKeepTheirFourPartsTogether) {
  TWdHitStatInfoArray rows;
  TObj marker;
  for (int32_t w = 1; w <= 2; ++w) {
    TWdHitStatInfo info;
    info.wdStat = Row(w);
    info.hitInfo.fill(w);
    info.SortValue = w * 5;
    info.IsHebrew = w == 2;
    info.obj = w == 2 ? &marker : nullptr;
    rows.Add(info);
  }
  TWdHitStatInfo first;
  first.wdStat = Row(9);
  first.TagValue = 4;
  rows.Insert(first, 1);
  rows.SetHitInfoValue(77, 3, 3);

  TWdHitStatInfo got;
  ClearWdStatGroupRefs(got);
  rows.GetInfo(3, got);
  EXPECT_EQ(got.wdStat.Word, 2);
  EXPECT_EQ(got.hitInfo[2], 77);
  EXPECT_EQ(got.hitInfo[0], 2);
  EXPECT_EQ(got.SortValue, 10);
  EXPECT_TRUE(got.IsHebrew);
  EXPECT_EQ(got.obj, &marker);
  rows.GetInfo(1, got);
  EXPECT_EQ(got.TagValue, 4);
  EXPECT_EQ(got.obj, nullptr);
  ClearHitStatExtras(got);
  EXPECT_EQ(got.TagValue, 0);

  TWdHitStatInfoArray copy;
  copy.CopyRows(rows, 1, 2, 0);
  copy.GetInfo(2, got);
  EXPECT_EQ(got.wdStat.Word, 2);
  EXPECT_EQ(got.obj, &marker);
  FreeWdStatGroupArrays(got);
}

}  // namespace

#include "panes/panetext/word_maps.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "highlights/marks/diff_marks.h"
#include "modules/text/version.h"

namespace {

// A text whose word codes are narrow or wide as the test asks.
class TCodesText : public TVersion {
 public:
  explicit TCodesText(bool wide) : TVersion(nullptr) { fWideCodes = wide; }
};

TDiffHiliteRec Record(int32_t word, int32_t start, int32_t stop, bool addition = false) {
  TDiffHiliteRec rec;
  rec.fromWordNum = word;
  rec.wordNum = 99;  // the other version's word plays no part
  rec.startChar = start;
  rec.stopChar = stop;
  rec.isAddition = addition;
  return rec;
}

struct TTableHolder {
  TDifferenceTable table{3};
  ~TTableHolder() { table.FreeAll(); }
};

TEST(WordMaps, RecordsAreTriplesAndReadZeroOutside) {
  TDiffWordMap map;
  map.AddRecord(3, 9, 14);
  map.AddRecord(4, -1, 0);
  map.Add(7);  // a stray value is no record
  EXPECT_EQ(map.RecordCount(), 2);
  EXPECT_EQ(map.GetFromWordNum(2), 4);
  EXPECT_EQ(map.GetToStartChar(2), -1);
  EXPECT_EQ(map.GetFromWordNum(3), 7);
  EXPECT_EQ(map.GetToStopChar(3), 0);
  EXPECT_EQ(map.GetToStartChar(0), 0);
  map.SetToStopChar(20, 4);
  EXPECT_EQ(map.Count(), 12);
  EXPECT_EQ(map.RecordCount(), 4);

  std::unique_ptr<TUStrArray> names(map.GetFieldNames());
  ASSERT_EQ(names->Count(), 3);
  EXPECT_EQ(names->Get(1), u"fromWordNum");
  EXPECT_EQ(names->Get(3), u"toStopChar");
}

TEST(WordMaps, BuildTurnsRecordsIntoZeroBasedRanges) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide codes" : "narrow codes");
    TCodesText text(wide);
    // Word 5 of the second stream holds a special code (a punctuation mark).
    TLongIntArray codes;
    for (int32_t code : {10, 11, 12, 13, wide ? -101 : 32501, 14}) codes.Add(code);
    TDiffHiliteArray records;
    records.Add(Record(3, 10, 15));
    records.Add(Record(2, 4, 4));          // start = stop: no counterpart
    records.Add(Record(6, 1, 3, true));    // an addition matches no word
    records.Add(Record(5, 20, 22));        // special code: the word before
    records.Add(Record(40, 30, 31));       // past the stream: taken as it is
    TTableHolder holder;
    BuildRowWordMap(&text, 2, records, &codes, holder.table);
    const TDiffWordMap* map = holder.table.GetMap(2);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->RecordCount(), 4);
    const int32_t want[4][3] = {{3, 9, 14}, {2, -1, 0}, {4, 19, 21}, {40, 29, 30}};
    for (int32_t n = 1; n <= 4; ++n) {
      EXPECT_EQ(map->GetFromWordNum(n), want[n - 1][0]) << n;
      EXPECT_EQ(map->GetToStartChar(n), want[n - 1][1]) << n;
      EXPECT_EQ(map->GetToStopChar(n), want[n - 1][2]) << n;
    }
    EXPECT_EQ(holder.table.GetMap(1), nullptr);
  }
}

TEST(WordMaps, RebuildReusesTheSlotsMapAndIgnoresSlotsOutsideTheTable) {
  TCodesText text(false);
  TDiffHiliteArray records;
  records.Add(Record(1, 2, 5));
  TTableHolder holder;
  BuildRowWordMap(&text, 1, records, nullptr, holder.table);
  TDiffWordMap* first = holder.table.GetMap(1);
  records.Clear();
  records.Add(Record(7, 8, 9));
  BuildRowWordMap(&text, 1, records, nullptr, holder.table);
  ASSERT_EQ(holder.table.GetMap(1), first);
  EXPECT_EQ(first->RecordCount(), 1);
  EXPECT_EQ(first->GetFromWordNum(1), 7);

  BuildRowWordMap(&text, 0, records, nullptr, holder.table);
  BuildRowWordMap(&text, 4, records, nullptr, holder.table);
  EXPECT_EQ(holder.table.Count(), 3);
  EXPECT_EQ(holder.table.GetMap(4), nullptr);
}

TEST(WordMaps, BuildStopsAtTheRecordLimit) {
  TCodesText text(false);
  TDiffHiliteArray records;
  for (int32_t n = 1; n <= kMaxWordMapRecords + 50; ++n) records.Add(Record(n, n, n + 1));
  TTableHolder holder;
  BuildRowWordMap(&text, 3, records, nullptr, holder.table);
  EXPECT_EQ(holder.table.GetMap(3)->RecordCount(), kMaxWordMapRecords);
}

TEST(WordMaps, FindWordRangeAnswersTheFirstRecordOrZero) {
  TTableHolder holder;
  auto* map = new TDiffWordMap();
  map->AddRecord(2, 5, 8);
  map->AddRecord(4, 10, 12);
  map->AddRecord(4, 20, 25);
  holder.table.Put(map, 2);
  struct Case {
    int32_t word, slot, start, stop;
  };
  const Case cases[] = {{4, 2, 10, 12}, {2, 2, 5, 8}, {3, 2, 0, 0}, {4, 1, 0, 0}, {4, 9, 0, 0}, {4, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "word " << c.word << " slot " << c.slot);
    int32_t start = -7, stop = -7;
    FindWordRange(c.word, c.slot, &holder.table, stop, start);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(stop, c.stop);
  }
  int32_t start = -7, stop = -7;
  FindWordRange(4, 2, nullptr, stop, start);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(stop, 0);
}

}  // namespace

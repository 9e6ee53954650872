#include "highlights/pen/pen_records.h"

#include <gtest/gtest.h>

#include "framework/modules/proto_module.h"
#include "highlights/hilite_data.h"
#include "settings/records/highlight_records.h"

namespace {

class TPenRecordsModule : public TProtoModule {
 public:
  bool IsToolModule() const override { return true; }
};

TPenHiliteData PenMark(int16_t type, int32_t deltaRef) {
  TPenHiliteData data;
  data.hiliteType = type;
  data.deltaRef = deltaRef;
  data.startVOffset = 1.25f;
  return data;
}

std::vector<int32_t> Types(const THilitePenInfoRec& rec) {
  std::vector<int32_t> types;
  for (int32_t r = 1; r <= rec.fPenHiliteInfo.GetHiliteCount(); ++r) {
    TPenHiliteData data;
    rec.fPenHiliteInfo.GetPenHilite(r, data);
    types.push_back(data.hiliteType);
  }
  return types;
}

// Paragraphs of a tool without articles: the pair is (0, paragraph).
TEST(PenRecords, StoredUnderTheStartUnitInPairOrder) {
  TPenRecordsModule tool;
  THilitePenInfoRec rec;
  StorePenRecord(rec, &tool, false, 5, PenMark(1, 0));
  StorePenRecord(rec, &tool, false, 3, PenMark(2, 2));
  StorePenRecord(rec, &tool, false, 5, PenMark(4, 0));
  StorePenRecord(rec, &tool, false, 3, PenMark(3, 0));

  ASSERT_EQ(rec.GetNumRefs(), 2);
  int32_t first = 0, second = 0;
  rec.fPenRefs.GetPairAt(1, first, second);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(Types(rec), (std::vector<int32_t>{2, 3, 1, 4}));
  EXPECT_EQ(rec.fPenPtrs.Get(1), 1);
  EXPECT_EQ(rec.fPenPtrs.Get(2), 3);
  EXPECT_EQ(rec.fPenHeader.numPens, 4);
  TPenHiliteData back;
  rec.fPenHiliteInfo.GetPenHilite(1, back);
  EXPECT_FLOAT_EQ(back.startVOffset, 1.25f);

  // Unit 5 holds its own two records and the one that runs into it from 3.
  std::vector<int32_t> records, entries;
  EXPECT_TRUE(CollectUnitPenRecords(rec, 5, &tool, false, records, entries));
  EXPECT_EQ(records, (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(entries, (std::vector<int32_t>{1, 2, 2}));
  // Unit 4 has no entry and nothing ends in it.
  records.clear();
  entries.clear();
  EXPECT_FALSE(CollectUnitPenRecords(rec, 4, &tool, false, records, entries));
}

TEST(PenRecords, BezierRowsRunFromStartToEnd) {
  TBezierWeights table;
  InitBezierWeights(table);
  const Point points[4] = {{0, 0}, {0, 10}, {0, 20}, {0, 30}};  // a straight run in h
  float h = -1, v = -1;
  BezierPointAtPt(1, table, points, h, v);
  EXPECT_NEAR(h, 30.0 / 11, 1e-4);
  EXPECT_EQ(v, 0);
  BezierPointAtPt(10, table, points, h, v);
  EXPECT_NEAR(h, 300.0 / 11, 1e-4);
  BezierPointAtPt(11, table, points, h, v);  // no such row
  EXPECT_EQ(h, 0);
}

}  // namespace

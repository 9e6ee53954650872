// Tab tables with their stored forms, diagram and interlinear records and
// their copies, the small layout arrays, and the style and rectangle helpers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../text_test_utils.h"
#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "platform/files/file_test_temp.h"
#include "support/counted_obj.h"
#include "text/records/text_records.h"

using namespace textest;

namespace {

std::string BufferBytes(const TByteBuffer& b) {
  return std::string(reinterpret_cast<const char*>(b.GetData()), static_cast<size_t>(b.GetSize()));
}

std::string BigEndian16(int v) { return Bytes({(v >> 8) & 0xFF, v & 0xFF}); }
std::string BigEndian32(int v) { return Bytes({(v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF}); }

}  // namespace

TEST(TabTablesTest, AddAndStoreInBothByteOrders) {
  TTabTableArray tables;
  int16_t values[kTabTableValues] = {3, 10, 20, 30, 99};  // value past numTabs is not stored
  tables.AddTable(values);
  ASSERT_EQ(tables.Count(), 33);
  EXPECT_EQ(tables.GetItem(1), 3);
  EXPECT_EQ(tables.GetItem(4), 30);
  EXPECT_EQ(tables.GetItem(5), 0);
  int16_t back[kTabTableValues] = {};
  back[5] = 77;
  tables.GetTable(1, back);
  EXPECT_EQ(back[0], 3);
  EXPECT_EQ(back[3], 30);
  EXPECT_EQ(back[5], 77);  // past numTabs: untouched

  std::unique_ptr<TByteBuffer> big(tables.ToBuffer(true));
  std::string want = BigEndian32(3) + BigEndian16(10) + BigEndian16(20) + BigEndian16(30) + std::string(58, '\0');
  EXPECT_EQ(ByteList(BufferBytes(*big)), ByteList(want));
  std::unique_ptr<TByteBuffer> little(tables.ToBuffer(false));
  EXPECT_EQ(ByteList(BufferBytes(*little).substr(0, 6)), ByteList(Bytes({3, 0, 0, 0, 10, 0})));
  EXPECT_EQ(TTabTableArray::TableStart(2), 34);

  std::unique_ptr<TUStrArray> names(tables.GetFieldNames());
  EXPECT_EQ(names->Count(), 33);
  EXPECT_EQ(names->GetItem(1), u"numTabs");
  EXPECT_EQ(names->GetItem(33), u"Tab 32");

  std::unique_ptr<TTabTableArray> copy(tables.Clone());
  EXPECT_EQ(copy->Count(), 33);
  EXPECT_EQ(copy->GetItem(3), 20);
}

TEST(TabTablesTest, ReadStoredTablesFromAFile) {
  TTempDir dir;
  std::string one = BigEndian32(2) + BigEndian16(100) + BigEndian16(200) + std::string(60, '\0');
  std::string shortForm = BigEndian32(1) + BigEndian16(50) + std::string(18, '\0');
  // Two short tables, then a full table cut short by the end of the file.
  dir.Write("tabs.bin", shortForm + shortForm + one + one.substr(0, 8));
  TFile* file = MakeTestFile(dir, "tabs.bin");
  bool error = false;
  OpenTFile(file, error);
  ASSERT_FALSE(error);

  TTabTableArray tables;
  int16_t stale[kTabTableValues] = {5, 1, 2, 3, 4, 5};
  tables.AddTable(stale);
  tables.ReadShortTables(file, 2, true);
  ASSERT_EQ(tables.Count(), 66);
  EXPECT_EQ(tables.GetItem(1), 1);
  EXPECT_EQ(tables.GetItem(2), 50);
  EXPECT_EQ(tables.GetItem(34), 1);
  for (int32_t stop = 11; stop <= 32; ++stop) EXPECT_EQ(tables.GetItem(33 + 1 + stop), 0);

  // A damaged count asks for more tables than the file holds: what is there
  // is read, nothing past it is invented.
  TTabTableArray full;
  full.ReadTables(file, 1000000, true);
  ASSERT_EQ(full.TableCount(), 2);
  EXPECT_EQ(full.GetItem(1), 2);
  EXPECT_EQ(full.GetItem(3), 200);
  EXPECT_EQ(full.GetItem(34), 2);
  EXPECT_EQ(full.GetItem(35), 100);
  EXPECT_EQ(full.GetItem(36), 200);
  EXPECT_EQ(full.GetItem(37), 0);
  DisposeTFile(file);
}

TEST(TextRecordsTest, DiagramRecordStoresItsNumbersAndCopiesOwnNoObject) {
  TDiagramDataRec rec;
  rec.fDiagramNumber = 7;
  rec.fSecondValue = -2;
  int deaths = 0;
  rec.fDiagramObject = new TCounted(&deaths);

  TByteBuffer buffer(16);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 16);
  EXPECT_EQ(ByteList(BufferBytes(buffer)), ByteList(BigEndian32(7) + BigEndian32(-2) + std::string(8, '\0')));
  TDiagramDataRec read;
  pos = 0;
  read.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(read.fDiagramNumber, 7);
  EXPECT_EQ(read.fSecondValue, -2);
  EXPECT_EQ(read.fDiagramObject, nullptr);

  // Both holders free their record's object: the copy must not share it.
  std::unique_ptr<TDiagramDataRec> copy(static_cast<TDiagramDataRec*>(rec.Clone()));
  EXPECT_EQ(copy->fDiagramNumber, 7);
  EXPECT_EQ(copy->fDiagramObject, nullptr);
  copy->FreeDiagramObject();
  rec.FreeDiagramObject();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(rec.fDiagramObject, nullptr);

  TDiagramDataArray array;
  array.Add(new TDiagramDataRec());
  EXPECT_NE(array.GetRec(1), nullptr);
  EXPECT_EQ(array.GetRec(2), nullptr);
  array.FreeAll();
}

TEST(TextRecordsTest, InterlinearCopiesAreDeep) {
  TInterlinearInfo info(5);
  info.fColumns = new TColumnArray();
  auto* column = new TInterlinearColumn();
  column->fRect.right = 40;
  auto* cell = new TInterlinearItem();
  cell->fText = "logos";
  cell->fUText = u"\u03BB\u03CC\u03B3\u03BF\u03C2";
  cell->fUsesUText = true;
  cell->fFilled = 1;
  column->fCells->Add(cell);
  info.fColumns->Add(column);

  std::unique_ptr<TInterlinearInfo> copy(static_cast<TInterlinearInfo*>(info.Clone()));
  ASSERT_NE(copy->fColumns, nullptr);
  ASSERT_NE(copy->fColumns, info.fColumns);
  TInterlinearColumn* copiedColumn = copy->fColumns->GetColumn(1);
  ASSERT_NE(copiedColumn, column);
  EXPECT_EQ(copiedColumn->fRect.right, 40);
  TInterlinearItem* copiedCell = copiedColumn->fCells->GetItem(1);
  ASSERT_NE(copiedCell, cell);
  EXPECT_EQ(copiedCell->fText, "logos");
  EXPECT_EQ(copiedCell->fUText, cell->fUText);
  EXPECT_TRUE(copiedCell->fUsesUText);
  EXPECT_EQ(copiedCell->fFilled, 1);
  EXPECT_EQ(copy->fValue, 5);

  TInterlinearInfo bare(1);
  std::unique_ptr<TInterlinearInfo> bareCopy(static_cast<TInterlinearInfo*>(bare.Clone()));
  EXPECT_EQ(bareCopy->fColumns, nullptr);
}

namespace {

struct Triple {
  int32_t from, to, delta;
  bool operator==(const Triple&) const = default;
};

std::vector<Triple> Entries(const TTextInvalArray& a) {
  std::vector<Triple> out;
  for (int32_t n = 1; n <= a.EntryCount(); ++n) {
    Triple t{};
    a.GetEntry(n, t.from, t.delta, t.to);
    out.push_back(t);
  }
  return out;
}

}  // namespace

TEST(TextRecordsTest, InvalidRangesUniteTheOverlapsTheyAbsorb) {
  struct Case {
    const char* name;
    std::vector<Triple> added;
    std::vector<Triple> want;
  };
  const Case cases[] = {
      {"overlap widens and sums", {{5, 9, 2}, {7, 12, -1}}, {{5, 12, 1}}},
      // The second entry is absorbed: its end and its delta are kept.
      {"bridge keeps both extents and deltas", {{0, 3, 1}, {10, 12, 1}, {2, 11, 4}}, {{0, 12, 6}}},
      {"shared end counts", {{5, 9, 1}, {9, 9, 1}}, {{5, 9, 2}}},
      {"inside the new range", {{4, 5, 1}, {20, 22, 2}, {0, 30, 0}}, {{0, 30, 3}}},
      {"apart stay apart", {{0, 3, 1}, {5, 8, 1}}, {{0, 3, 1}, {5, 8, 1}}},
      {"later entry absorbed into the first", {{50, 60, 1}, {10, 20, 2}, {15, 55, 3}}, {{10, 60, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextInvalArray a;
    for (const Triple& t : c.added) a.AddRange(t.from, t.to, t.delta);
    EXPECT_EQ(Entries(a), c.want);
  }

  TTextInvalArray sorted;
  sorted.AddRange(5, 6, 1);
  sorted.AddRange(20, 21, 2);
  sorted.AddRange(12, 13, 3);
  sorted.SortByStart();
  EXPECT_EQ(Entries(sorted), (std::vector<Triple>{{20, 21, 2}, {12, 13, 3}, {5, 6, 1}}));
  int32_t n = 0;
  EXPECT_FALSE(sorted.FindOverlap(30, 40, n, 0));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(sorted.FindOverlap(13, 20, n, 0));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(sorted.FindOverlap(13, 20, n, 1));
  EXPECT_EQ(n, 2);
  sorted.DeleteEntry(2);
  EXPECT_EQ(Entries(sorted), (std::vector<Triple>{{20, 21, 2}, {5, 6, 1}}));
}

TEST(TextRecordsTest, ExtraWidthsStaySortedOnePerCharacter) {
  TExtraWidthsArray widths;
  widths.AddWidth(4, 10);
  widths.AddWidth(3, 10);
  widths.AddWidth(5, 2);
  widths.AddWidth(0, 6);  // nothing
  widths.AddWidth(2, 30);
  ASSERT_EQ(widths.EntryCount(), 3);
  EXPECT_EQ(widths.Width(1), 5);
  EXPECT_EQ(widths.AtChar(1), 2);
  EXPECT_EQ(widths.Width(2), 7);
  EXPECT_EQ(widths.AtChar(2), 10);
  EXPECT_EQ(widths.AtChar(3), 30);
  EXPECT_EQ(widths.WidthInRange(2, 9), 12);
  EXPECT_EQ(widths.WidthInRange(3, 7), 0);
  EXPECT_EQ(widths.WidthInRange(0, 100), 14);
  int32_t position = -1;
  EXPECT_EQ(widths.FirstWidthInRange(3, 10, position), 7);
  EXPECT_EQ(position, 10);
  EXPECT_EQ(widths.LastWidthInRange(0, 30, position), 7);
  EXPECT_EQ(position, 10);
  EXPECT_EQ(widths.LastWidthInRange(0, 31, position), 2);
  EXPECT_EQ(widths.LastWidthInRange(11, 5, position), 0);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(widths.FirstWidthInRange(31, 5, position), 0);
}

TEST(TextRecordsTest, SkipTypesListTheirValues) {
  TSkipTypeArray types;
  types.AddItem(kSkipTypeRef);
  types.AddItem(kSkipTypeIndents);
  std::u16string text = types.ToUString(u"");
  EXPECT_NE(text.find(u"[1, 4]"), std::u16string::npos);
}

TEST(TextRecordsTest, StylesEqualAndMirroredRectangles) {
  TStyleElem a;
  a.stFontName = "Corvessa";
  a.stSize = 12;
  TStyleElem b;
  b.CopyFrom(a);
  a.stFontCode = 0;
  b.stFontCode = 1;
  EXPECT_TRUE(StylesEqual(a, b, false));
  b.stFontCode = 2;
  EXPECT_FALSE(StylesEqual(a, b, false));
  EXPECT_TRUE(StylesEqual(a, b, true));
  b.stFontCode = 1;
  b.stColor.red = 1;
  EXPECT_FALSE(StylesEqual(a, b, false));
  TStyleElem tiny;
  tiny.stSize = 1;
  EXPECT_FALSE(StylesEqual(tiny, tiny, true));

  BWRect r;
  r.left = 10;
  r.right = 30.4f;
  r.top = 3;
  MirrorRectF(100, r);
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.right, 90);
  EXPECT_EQ(r.top, 3);
}

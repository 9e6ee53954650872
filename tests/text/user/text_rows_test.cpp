// Rows of a grouped text: column widths, splitting at tabs, the element index
// and its skip ranges.

#include <gtest/gtest.h>

#include "text/layout/text_object.h"
#include "text/user/text_rows.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

TRowSetup RowSetupFor(TRender* render, float width = 200) {
  TRowSetup s;
  s.render = render;
  s.bounds = BWRect{0, width, 0, 1000};
  s.fontName = "Test";
  s.fontSize = 10;
  return s;
}

TColumnWidths Table(std::initializer_list<int16_t> entries) {
  TColumnWidths t;
  for (int16_t e : entries) t.entries[static_cast<size_t>(t.count++)] = e;
  return t;
}

}  // namespace

TEST(TextRows, ColumnEntriesDecode) {
  struct Case { int16_t entry; int32_t weight; bool rtl, centred; int32_t cells; };
  const Case cases[] = {{-150, 50, true, false, 0}, {1350, 50, false, true, 6},
                        {1250, 50, false, false, 6}, {30, 30, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(ColumnWeight(c.entry), c.weight);
    EXPECT_EQ(ColumnIsRightToLeft(c.entry), c.rtl);
    EXPECT_EQ(ColumnIsCentred(c.entry), c.centred);
    EXPECT_EQ(ColumnCellFlags(c.entry), c.cells);
  }
}

TEST(TextRows, TabsSplitIntoColumnsSharedByWeight) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TMultiText row(RowSetupFor(&render, 1000));
  row.Text(1)->SetTextString("a\tb\tc", true);
  row.SplitColumns(Table({-150, 1350}));
  ASSERT_EQ(row.fTextCount, 3);
  EXPECT_EQ(row.Text(1)->GetText(), "a");
  EXPECT_EQ(row.Text(2)->GetText(), "b");
  EXPECT_EQ(row.Text(3)->GetText(), "c");
  EXPECT_TRUE(row.Text(1)->fRightToLeft);
  EXPECT_TRUE(row.Text(2)->fCentred);
  EXPECT_TRUE(row.Text(3)->fCentred);  // past the table: the last entry
  EXPECT_EQ(row.Text(3)->fFrameStyle, 6);

  struct Case { int16_t a, b; float firstRight, secondLeft, secondRight; };
  // 30 + 30 is raised to 100: 30 % each, the rest empty; 60 + 60 share equally.
  const Case cases[] = {{30, 30, 292, 308, 598}, {60, 60, 492, 508, 998}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    TMultiText two(RowSetupFor(&render, 1000));
    two.Text(1)->SetTextString("x\ty", true);
    two.SplitColumns(TColumnWidths{});
    ASSERT_EQ(two.fTextCount, 2);
    TText* texts[2] = {two.Text(1), two.Text(2)};
    LayoutColumns(2, texts, BWRect{0, 1000, 0, 100}, Table({c.a, c.b}), 0);
    EXPECT_FLOAT_EQ(texts[0]->fViewRect.left, 2);
    EXPECT_FLOAT_EQ(texts[0]->fViewRect.right, c.firstRight);
    EXPECT_FLOAT_EQ(texts[1]->fViewRect.left, c.secondLeft);
    EXPECT_FLOAT_EQ(texts[1]->fViewRect.right, c.secondRight);
  }

  TMultiText plain(RowSetupFor(&render));
  plain.Text(1)->SetTextString("no tabs", true);
  plain.SplitColumns(TColumnWidths{});
  EXPECT_EQ(plain.fTextCount, 1);
}

TEST(TextRows, TabsPastTheLastColumnStayInIt) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TMultiText row(RowSetupFor(&render, 1000));
  std::string text = "c1";
  for (int i = 2; i <= 34; ++i) text += "\tc" + std::to_string(i);
  row.Text(1)->SetTextString(text, true);
  row.SplitColumns(TColumnWidths{});
  ASSERT_EQ(row.fTextCount, kMaxRowColumns);
  EXPECT_EQ(row.Text(31)->GetText(), "c31");
  EXPECT_EQ(row.Text(kMaxRowColumns)->GetText(), "c32\tc33\tc34");
}

TEST(TextRows, SkipRangesMapPositionsWithoutReferences) {
  TIndexInfo index;
  index.AddPair(0, 0);
  index.AddPair(40, 0);
  index.AddSkipRange(0, 10, 1, kSkipTypeRef);
  index.AddSkipRange(40, 8, 2, kSkipTypeRef);
  index.AddSkipRange(20, 5, 1, kSkipTypeTitle);  // inserted among element 1's ranges
  int32_t first = 0, last = 0;
  index.VerseSkipSpan(1, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  index.VerseSkipSpan(2, first, last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(index.fSkipRanges->RangeStart(2), 20);
  EXPECT_EQ(index.fSkipTypes->GetItem(2), kSkipTypeTitle);

  int32_t p = 15;
  index.RemoveSkipped(p, 1, 2);
  EXPECT_EQ(p, 5);
  int32_t q = p;
  index.AddSkipped(q, 1, kSkipTypeRef, 1);
  EXPECT_EQ(q, 5);
  index.AddSkipped(q, 1, kSkipTypeUnspecified, 2);
  EXPECT_EQ(q, 15);

  EXPECT_TRUE(index.IsInRefRange(3, 1, 0));
  EXPECT_FALSE(index.IsInRefRange(22, 1, 0));  // a title, not a reference
  EXPECT_FALSE(index.IsInRefRange(30, 1, 0));
  int32_t start = -1, length = -1;
  index.FindRefRange(3, 3, start, length);
  EXPECT_EQ(start, 40);
  EXPECT_EQ(length, 8);
  index.FindRefRange(2, 2, start, length);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 0);
  // Headings and titles count as skipped material; references do not.
  EXPECT_EQ(SkipRangeAt(index, 22), 2);
  EXPECT_EQ(SkipRangeAt(index, 3), 0);
  EXPECT_EQ(SkipRangeAt(index, 25), 0);  // just past the title
  int32_t at = -1;
  EXPECT_FALSE(index.fSkipRanges->FindRangeAt(100, 0, at, 0));
  EXPECT_EQ(at, 0);

  TIndexInfo copy;
  copy.Assign(index);
  EXPECT_EQ(copy.GetPairCount(), 2);
  EXPECT_EQ(copy.fSkipRanges->RangeCount(), 3);
  copy.ClearAll();
  EXPECT_EQ(copy.fSkipRanges->RangeCount(), 0);
  EXPECT_EQ(copy.GetPairCount(), 2);
}

TEST(TextRows, ElementsFindTheirLinesAndReferences) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TMultiText row(RowSetupFor(&render));
  // "1 one\r" starts line 1, "2 two\r" line 2, "3 three" line 3.
  row.Text(1)->SetTextString("1 one\r2 two\r3 three", true);
  for (int32_t start : {0, 6, 12}) row.fIndex->AddPair(start, 0);
  for (int32_t n = 1; n <= 3; ++n) row.fIndex->AddSkipRange(row.fIndex->VerseStartChar(n), 2, n, kSkipTypeRef);
  row.fFirstVerse = 1;
  row.fVerseCount = 3;
  row.LayoutRow(BWRect{0, 200, 0, 1000}, 0);
  EXPECT_EQ(row.fIndex->VerseLine(1), 1);
  EXPECT_EQ(row.fIndex->VerseLine(2), 2);  // exactly at a line start
  EXPECT_EQ(row.fIndex->VerseLine(3), 3);
  EXPECT_EQ(row.fHeight, 30);
  TVerseIndexRec info;
  row.GetVerseIndexInfo(2, info);
  EXPECT_EQ(info.start, 6);
  EXPECT_EQ(info.startLine, 2);
  EXPECT_EQ(info.refStart, 6);
  EXPECT_EQ(info.refLength, 2);
  EXPECT_EQ(info.index, row.fIndex.get());

  TMultiText copy(RowSetupFor(&render));
  copy.Assign(row);
  EXPECT_EQ(copy.Text(1)->GetText(), "1 one\r2 two\r3 three");
  EXPECT_EQ(copy.fVerseCount, 3);
  EXPECT_EQ(copy.fIndex->fSkipRanges->RangeCount(), 3);
  EXPECT_EQ(copy.TallestText(), copy.Text(1));
}

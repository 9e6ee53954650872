#include "panes/alignment/alignment_data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "alignment_fixture.h"
#include "panes/alignment/alignment_select.h"
#include "settings/records/pane_display_rec.h"

namespace {

using aligntest::TFixedMeasure;

// A text part whose words are the given strings (each ends where the next
// begins; a word meant to run on into the next has no trailing blank).
TAlignmentTextVerse Part(int32_t textNumber, const std::vector<std::string>& words,
                         const std::vector<int32_t>& columns, const std::vector<std::string>& labels = {}) {
  TAlignmentTextVerse part;
  part.textNumber = textNumber;
  part.columns = columns;
  part.labels = labels;
  for (const std::string& word : words) {
    part.chars += word;
    part.wordEnds.push_back(static_cast<int32_t>(part.chars.size()));
    part.wordCodes.push_back(1);
  }
  return part;
}

std::vector<std::string> Cells(const TAlignmentVerseData& data, int32_t row) {
  std::vector<std::string> cells;
  for (int32_t c = 1; c <= data.ColumnCount(); ++c) cells.push_back(data.Column(c)->fCells.Get(row));
  return cells;
}

std::vector<int32_t> Lengths(const TAlignmentColumn& column, int32_t row) {
  std::vector<int32_t> lengths;
  for (int32_t k = 1; k <= column.PieceCount(row); ++k) lengths.push_back(column.PieceLength(row, k));
  return lengths;
}

TEST(AlignmentDataTest, RowsStartAtTheFirstElementAndAtEveryLabel) {
  struct Case {
    std::vector<std::string> labels;
    std::vector<std::string> rowLabels;
    std::vector<int32_t> rowStarts;
  } cases[] = {
      {{}, {""}, {0}},
      {{"", "", "", "", ""}, {""}, {0}},
      {{"Gen", "", "", "", "Ex"}, {"Gen", "Ex"}, {0, 4}},
      {{"", "", "", "", "Ex"}, {"", "Ex"}, {0, 4}},
  };
  for (const Case& c : cases) {
    TAlignmentVerseData data(1, 1);
    ASSERT_TRUE(data.AddTextElements(Part(2, {"a ", "b ", "c ", "d ", "e ", "f "}, {1, 2, 3, 4, 5, 6}, c.labels)));
    std::vector<std::string> labels;
    std::vector<int32_t> starts, texts;
    for (int32_t r = 1; r <= data.RowCount(); ++r) {
      labels.push_back(data.fRowLabels.Get(r));
      starts.push_back(data.fRowStarts.Get(r));
      texts.push_back(data.fRowTexts.Get(r));
    }
    EXPECT_EQ(labels, c.rowLabels);
    EXPECT_EQ(starts, c.rowStarts);
    EXPECT_EQ(texts, std::vector<int32_t>(c.rowLabels.size(), 2));
  }
  // The second row's pieces sit in the second row of their columns.
  TAlignmentVerseData data(1, 1);
  data.AddTextElements(Part(1, {"a ", "b ", "c ", "d ", "e ", "f "}, {1, 2, 3, 4, 1, 2}, {"", "", "", "", "x"}));
  EXPECT_EQ(Cells(data, 1), (std::vector<std::string>{"a ", "b ", "c ", "d "}));
  EXPECT_EQ(Cells(data, 2), (std::vector<std::string>{"e ", "f ", "", ""}));
}

TEST(AlignmentDataTest, PiecesRunFromThePreviousWordEndAndGetATrailingBlankWhereAWordEnds) {
  TAlignmentVerseData data(1, 1);
  // "hold" runs on into "fast"; the special code after "stop" ends that word
  // and is no element; the last word ends the verse without a blank.
  TAlignmentTextVerse part = Part(1, {"we ", "hold", "fast ", "stop", ".", "end"}, {1, 2, 3, 4, 5});
  part.wordCodes[4] = 32600;
  part.hits = {{4, 6}};  // inside "hold"
  ASSERT_TRUE(data.AddTextElements(part));
  EXPECT_EQ(Cells(data, 1), (std::vector<std::string>{"we ", "hold", "fast ", "stop ", "end "}));
  EXPECT_EQ(Lengths(*data.Column(4), 1), std::vector<int32_t>{5});
  EXPECT_TRUE(data.Column(2)->PieceHit(1, 1));
  EXPECT_FALSE(data.Column(1)->RowHasHit(1));
  EXPECT_FALSE(data.Column(3)->RowHasHit(1));

  // Right-to-left texts start a piece one character earlier.
  TAlignmentVerseData rtl(1, 1);
  TAlignmentTextVerse back = Part(1, {"ab ", "cd "}, {1, 2});
  back.rightToLeft = true;
  rtl.AddTextElements(back);
  EXPECT_EQ(Cells(rtl, 1), (std::vector<std::string>{"ab ", " cd "}));
}

TEST(AlignmentDataTest, MissingColumnsCloseUpAndSplitWordsJoinIntoOneColumn) {
  TAlignmentVerseData data(1, 1);
  // Text 1 splits "bereshit" over columns 1 and 3; text 2 fills column 2.
  // Columns 4 and 6 are never reached.
  ASSERT_TRUE(data.AddTextElements(Part(1, {"be", "reshit ", "bara "}, {1, 3, 5})));
  ASSERT_TRUE(data.AddTextElements(Part(2, {"in ", "the ", "beginning ", "created "}, {1, 2, 3, 7})));
  data.RemoveMissingColumns();
  EXPECT_EQ(data.ColumnCount(), 5);
  EXPECT_EQ(Cells(data, 1), (std::vector<std::string>{"be", "", "reshit ", "bara ", ""}));
  data.JoinSplitWords();
  ASSERT_EQ(data.ColumnCount(), 3);
  EXPECT_EQ(Cells(data, 1), (std::vector<std::string>{"bereshit ", "bara ", ""}));
  EXPECT_EQ(Cells(data, 2), (std::vector<std::string>{"in the beginning ", "", "created "}));
  EXPECT_EQ(Lengths(*data.Column(1), 1), (std::vector<int32_t>{2, 7}));
  EXPECT_EQ(Lengths(*data.Column(1), 2), (std::vector<int32_t>{3, 4, 10}));
  EXPECT_EQ(data.Column(1)->fHits.Row(2)->Count(), 3);
}

TEST(AlignmentDataTest, ADamagedColumnNumberIsRefusedWithoutGrowingTheColumns) {
  for (int32_t column : {0, -3, 65535, 3000000}) {
    SCOPED_TRACE(column);
    TAlignmentVerseData data(1, 1);
    EXPECT_FALSE(data.AddTextElements(Part(1, {"a ", "b "}, {1, column})));
    EXPECT_EQ(data.RowCount(), 0);
    EXPECT_EQ(data.ColumnCount(), 0);
    EXPECT_LE(data.fColumns.GetCapacity(), 64);
  }
  // Sparse but plausible numbers are kept.
  TAlignmentVerseData data(1, 1);
  EXPECT_TRUE(data.AddTextElements(Part(1, {"a ", "b "}, {1, 900})));
  data.RemoveMissingColumns();
  EXPECT_EQ(data.ColumnCount(), 2);
}

TEST(AlignmentDataTest, ACellKeepsAtMostTheWordArraysPieces) {
  std::vector<std::string> words(300, "w ");
  TAlignmentVerseData data(1, 1);
  ASSERT_TRUE(data.AddTextElements(Part(1, words, std::vector<int32_t>(300, 1))));
  EXPECT_EQ(data.Column(1)->PieceCount(1), kMaxAlignmentWords);
  EXPECT_EQ(data.Column(1)->fCells.Get(1).size(), 2u * kMaxAlignmentWords);
  EXPECT_EQ(data.Column(1)->fHits.Row(1)->Count(), kMaxAlignmentWords);
}

class AlignmentLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDisplay.size = 9;
    fDisplay.refsize = 9;
    fDisplay.leading = 0;
  }
  // Three rows of one text each; the columns' pieces sit in the given rows.
  void Build(const std::vector<std::vector<int32_t>>& rowsOfColumns, int32_t width = 3) {
    for (int32_t row = 1; row <= 3; ++row) {
      std::vector<std::string> words;
      std::vector<int32_t> columns;
      for (size_t c = 0; c < rowsOfColumns.size(); ++c) {
        for (int32_t r : rowsOfColumns[c]) {
          if (r == row) {
            words.push_back(std::string(width - 1, 'x') + " ");
            columns.push_back(static_cast<int32_t>(c) + 1);
          }
        }
      }
      if (!words.empty()) fData.AddTextElements(Part(row, words, columns, {"T" + std::to_string(row)}));
    }
  }
  std::vector<std::pair<int32_t, int32_t>> Lines() const {
    std::vector<std::pair<int32_t, int32_t>> lines;
    for (int32_t n = 1; n <= fData.fLines.GetPairCount(); ++n)
      lines.emplace_back(fData.fLines.GetFirst(n), fData.fLines.GetSecond(n));
    return lines;
  }

  TPaneDisplayRec fDisplay;
  TFixedMeasure fMeasure;
  TAlignmentVerseData fData{1, 1};
};

TEST_F(AlignmentLayoutTest, HiddenEmptyRowsCountOnlyTheRowsALineHolds) {
  Build({{1}, {3}, {1, 3}});
  fDisplay.hideemptyalign = true;
  fData.Layout(1000, fDisplay, fMeasure);
  ASSERT_EQ(fData.RowCount(), 2);  // rows of texts 1 and 3
  EXPECT_EQ(fData.fRowHeight, 20);
  EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0b11}}));
  EXPECT_EQ(fData.fHeight, 20 + 3 * 20);
  EXPECT_FALSE(fData.fNeedsLayout);

  // Row 2 of three rows empty in this line: 3 rows high, not 4.
  TAlignmentVerseData three(1, 1);
  three.AddTextElements(Part(1, {"a ", "b "}, {1, 3}));
  three.AddTextElements(Part(2, {"c "}, {2}));
  three.AddTextElements(Part(3, {"d "}, {3}));
  three.Layout(6 + 45, fDisplay, fMeasure);  // beside empty labels (6): two 20-wide columns a line
  ASSERT_EQ(three.fLines.GetPairCount(), 2);
  EXPECT_EQ(three.fLines.GetSecond(1), 0b011);
  EXPECT_EQ(three.fLines.GetSecond(2), 0b101);
  EXPECT_EQ(three.fHeight, 20 + 3 * 20 + 3 * 20);

  fDisplay.hideemptyalign = false;
  three.Layout(51, fDisplay, fMeasure);
  EXPECT_EQ(three.fLines.GetSecond(1), -1);
  EXPECT_EQ(three.fHeight, 20 + 4 * 20 + 4 * 20);
}

TEST_F(AlignmentLayoutTest, LeadingGrowsTheRowAndLabelHeights) {
  Build({{1}});
  fDisplay.leading = 60;
  fData.Layout(500, fDisplay, fMeasure);
  EXPECT_EQ(fData.fRowHeight, 32);
  EXPECT_EQ(fData.fLabelHeight, 32);
  EXPECT_EQ(fData.fRowAscent, 15);
  // The row labels are measured in the interface font.
  EXPECT_EQ(fMeasure.fFonts.front(), "Quorvandel");
  EXPECT_EQ(fData.fRowLabelWidth, 20 + 6);
}

TEST_F(AlignmentLayoutTest, ColumnsBreakIntoLinesThatFitAndAWideColumnStandsAlone) {
  // Widths 30, 30, 120, 30, 30 in an area of 100 beside the labels (26).
  Build({{1}, {1}, {1}, {1}, {1}}, 3);
  TAlignmentVerseData& data = fData;
  data.Column(3)->fCells.Put(std::string(11, 'w') + " ", 1);
  data.Layout(126, fDisplay, fMeasure);
  EXPECT_EQ(Lines(), (std::vector<std::pair<int32_t, int32_t>>{{2, -1}, {3, -1}, {5, -1}}));
  EXPECT_EQ(data.fColumnWidths.Count(), 5);
  EXPECT_FLOAT_EQ(data.fColumnWidths.Get(3), 120);

  // Narrower than the first column: it still opens the first line, alone.
  data.Layout(10, fDisplay, fMeasure);
  EXPECT_EQ(data.fLines.GetPairCount(), 5);
  EXPECT_EQ(data.fLines.GetFirst(1), 1);

  // No columns: the label line alone.
  TAlignmentVerseData empty(1, 1);
  empty.Layout(500, fDisplay, fMeasure);
  EXPECT_EQ(empty.fLines.GetPairCount(), 0);
  EXPECT_EQ(empty.fHeight, 20);
}

}  // namespace

namespace {

// Two lines of two columns over two rows: every cell's rectangle holds its own
// centre when hit tested, and right to left mirrors the left-to-right places.
TEST_F(AlignmentLayoutTest, CellsAndRowLabelsArePlacedAndFoundTheSameWayInBothDirections) {
  Build({{1, 2}, {1}, {2}, {1, 2}}, 4);  // columns 40 wide; labels "T1", "T2" (26)
  fDisplay.hideemptyalign = true;
  fData.Layout(126, fDisplay, fMeasure);
  ASSERT_EQ(fData.fLines.GetPairCount(), 2);
  const TAlignmentPlace place{100, 10, 10 + 126};
  std::map<std::pair<int32_t, int32_t>, BWRect> leftToRight;
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl);
    fData.fRightToLeft = rtl;
    int32_t cells = 0;
    for (int32_t c = 1; c <= fData.ColumnCount(); ++c) {
      for (int32_t row = 1; row <= fData.RowCount(); ++row) {
        BWRect r;
        ASSERT_TRUE(GetAlignmentCellRect(fData, place, c, row, r));
        ++cells;
        int32_t line = 0, foundRow = 0;
        ASSERT_TRUE(FindAlignmentRowAt(fData, place, (r.top + r.bottom) / 2, line, foundRow));
        EXPECT_EQ(foundRow, row);
        EXPECT_EQ(FindAlignmentColumnAt(fData, place, line, (r.left + r.right) / 2), c);
        if (!rtl) {
          leftToRight[{c, row}] = r;
        } else {
          const BWRect& l = leftToRight[{c, row}];
          EXPECT_FLOAT_EQ(r.left, place.left + place.right - l.right);
          EXPECT_FLOAT_EQ(r.top, l.top);
        }
      }
    }
    EXPECT_EQ(cells, 8);
    // Column 3 opens line 2, below the label band and line 1 (two rows and
    // the blank one); row 2 stands under row 1.
    BWRect r;
    ASSERT_TRUE(GetAlignmentCellRect(fData, place, 3, 2, r));
    EXPECT_FLOAT_EQ(r.top, 100 + 20 + 3 * 20 + 20);
    EXPECT_FLOAT_EQ(rtl ? place.right - r.right : r.left - place.left, 26);
    BWRect label;
    ASSERT_TRUE(GetAlignmentRowLabelRect(fData, place, 2, 2, label));
    EXPECT_FLOAT_EQ(rtl ? label.right : label.left, rtl ? place.right : place.left);
    EXPECT_FLOAT_EQ(label.right - label.left, 26);
    EXPECT_FLOAT_EQ(label.top, r.top);
    // Nothing over the row labels, the blank row of a line or the label band.
    int32_t line = 0, row = 0;
    EXPECT_EQ(FindAlignmentColumnAt(fData, place, 1, rtl ? place.right - 5 : place.left + 5), 0);
    EXPECT_FALSE(FindAlignmentRowAt(fData, place, 100 + 20 + 2 * 20 + 5, line, row));
    EXPECT_FALSE(FindAlignmentRowAt(fData, place, 105, line, row));
  }
}

}  // namespace

namespace {

// (column, row, first piece, last piece) of every selected cell.
std::vector<std::vector<int32_t>> Selected(const TAlignmentVerseData& data) {
  std::vector<std::vector<int32_t>> cells;
  for (int32_t c = 1; c <= data.ColumnCount(); ++c) {
    for (int32_t row = 1; row <= data.RowCount(); ++row) {
      int32_t first = 0, last = 0;
      data.Column(c)->fSelection.GetPair(row, first, last);
      if (first >= 1) cells.push_back({c, row, first, last});
    }
  }
  return cells;
}

// Row 1 holds "aa bb " (two pieces) and "cc ", row 2 "dd " and "ee ": columns
// 60 and 30 wide after the labels (26); rows 20 high under a 20-high label.
TEST_F(AlignmentLayoutTest, AMarqueeSelectsThePiecesItsRowsAndRangeTouch) {
  fData.AddTextElements(Part(1, {"aa ", "bb ", "cc "}, {1, 1, 2}, {"T1"}));
  fData.AddTextElements(Part(2, {"dd ", "ee "}, {1, 2}, {"T2"}));
  fData.Layout(500, fDisplay, fMeasure);
  ASSERT_EQ(fData.fHeight, 80);
  const TAlignmentPlace place{0, 0, 500};
  using Cells = std::vector<std::vector<int32_t>>;
  struct Case {
    const char* name;
    BWRect marquee;  // left, right, top, bottom
    Cells selected;
  } cases[] = {
      {"two rows, second piece on", {26 + 35, 26 + 70, 25, 45}, {{1, 1, 2, 2}, {1, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}}},
      {"from the label band: row 1 first", {26 + 5, 26 + 20, 5, 25}, {{1, 1, 1, 1}}},
      {"below the verse: to the last row", {26 + 65, 26 + 80, 45, 200}, {{2, 2, 1, 1}}},
      {"only the blank row after the line", {26, 26 + 80, 65, 75}, {}},
      {"over the row labels", {0, 20, 25, 45}, {}},
      {"above the verse", {26, 100, -50, -10}, {}},
  };
  for (bool rtl : {false, true}) {
    fData.fRightToLeft = rtl;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (rtl ? " (right to left)" : ""));
      BWRect marquee = c.marquee;
      if (rtl) marquee = {500 - c.marquee.right, 500 - c.marquee.left, c.marquee.top, c.marquee.bottom};
      EXPECT_EQ(SelectAlignmentMarquee(fData, place, marquee, fMeasure), !c.selected.empty());
      EXPECT_EQ(Selected(fData), c.selected);
      EXPECT_EQ(fData.fHasSelection, !c.selected.empty());
    }
  }
}

}  // namespace

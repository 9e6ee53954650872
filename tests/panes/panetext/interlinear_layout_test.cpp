#include "panes/panetext/interlinear_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../text/layout/fixed_metrics_render.h"
#include "panes/panetext/interlinear_data.h"
#include "panes/panetext/interlinear_test_support.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"
#include "text/records/text_records.h"

namespace {

using iltest::kTestFont;

std::vector<std::string> ItemLines(const TInterlinearItem& item) {
  std::vector<std::string> lines;
  for (int32_t n = 1; n <= ItemLineCount(item); ++n) {
    if (item.fUsesUText) {
      std::u16string u;
      GetItemLineUnicode(item, n, u);
      lines.emplace_back(u.begin(), u.end());
    } else {
      std::string s;
      GetItemLine(item, n, s);
      lines.push_back(s);
    }
  }
  return lines;
}

TEST(InterlinearBreaks, SplitsAtTheBlankOrHyphenNearestThePosition) {
  struct Case {
    const char* text;
    int32_t position;
    bool split;
    const char* first;
    const char* rest;
  };
  const Case cases[] = {
      {"alpha beta", 5, true, "alpha", "beta"},
      {"well-known", 4, true, "well-", "known"},  // the hyphen stays with the first part
      {"a bcdefgh", 5, true, "a", "bcdefgh"},
      {"abcdefgh ij", 2, false, "abcdefgh ij", ""},  // the search stops at the text's start
      {"--", 1, false, "--", ""},
      {"abcdef", 3, false, "abcdef", ""},
      {"x y", 40, false, "x y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text, rest;
    EXPECT_EQ(FindBreakNear(c.position, text, rest), c.split);
    EXPECT_EQ(text, c.first);
    EXPECT_EQ(rest, c.rest);
    std::u16string utext(c.text, c.text + std::char_traits<char>::length(c.text)), urest;
    EXPECT_EQ(FindBreakNearUnicode(c.position, utext, urest), c.split);
    EXPECT_EQ(std::string(utext.begin(), utext.end()), c.first);
  }
}

class InterlinearFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.fontName = kTestFont;
    layout.sizeStep = 4;
    point = InterlinearPointSize(4);
    charWidth = static_cast<float>(point) / 2;
  }
  // A column of one row whose row fits two item lines.
  void MakeColumn(TInterlinearColumn& column, float widthBefore) {
    column.fValue1 = 1;
    column.fValue2 = 1;
    const int32_t rowHeight = RoundSingleToInt(2.4 * point);
    column.fRect = BWRect{100, 100 + widthBefore, 0, static_cast<float>(1.05 * 2 * rowHeight)};
  }

  iltest::TFontScope fonts;
  TRender render;
  TInterlinearLayoutRec layout;
  int32_t point = 0;
  float charWidth = 0;
};

TEST_F(InterlinearFitTest, ATooWideItemLosesItsLastPartsBeforeItWraps) {
  struct Case {
    const char* name;
    bool unicode;
    float widthBefore;  // in characters
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits two lines", false, 10, "aaaa bbbb, cccc; dddd", {"aaaa bbbb,", "cccc; dddd"}},
      {"loses the part after the semicolon", false, 6.4f, "aaaa bbbb, cccc", {"aaaa bbbb,", "cccc"}},
      {"then the part after the comma", false, 4.8f, "aaaa bbbb", {"aaaa", "bbbb"}},
      {"a 16-bit gloss is cut alike but never wrapped", true, 4.8f, "aaaa bbbb", {"aaaa bbbb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInterlinearColumn column;
    MakeColumn(column, c.widthBefore * charWidth);
    const std::string gloss = "aaaa bbbb, cccc; dddd";
    const std::u16string ugloss(gloss.begin(), gloss.end());
    SetColumnItem(column, 1, 1, 0, gloss, c.unicode ? &ugloss : nullptr);
    FitColumnRows(render, layout, column);
    const TInterlinearItem& item = *column.fCells->GetItem(1);
    EXPECT_EQ(item.fUsesUText ? std::string(item.fUText.begin(), item.fUText.end()) : item.fText, c.text);
    EXPECT_EQ(ItemLines(item), c.lines);
    // The column is as wide as its widest line, around the old centre.
    size_t widest = 0;
    for (const std::string& line : c.lines) widest = std::max(widest, line.size());
    EXPECT_FLOAT_EQ(column.fRect.right - column.fRect.left, static_cast<float>(widest) * charWidth);
    EXPECT_FLOAT_EQ((column.fRect.left + column.fRect.right) / 2, 100 + c.widthBefore * charWidth / 2);
  }
}

TEST_F(InterlinearFitTest, AColumnWiderThanItsWordWidensTheTextAtABreak) {
  struct Case {
    const char* name;
    const char* text;
    std::pair<int32_t, int32_t> word;
    std::vector<std::pair<int32_t, int32_t>> added;  // (width, position)
  };
  // Each word is 2 characters of 4; the item below is 10 characters.
  const float textChar = 4;
  const int32_t extra = RoundSingleToInt(10 * charWidth) - 8;
  const Case cases[] = {
      {"half twice at the blank before the word", "ab cd", {3, 5}, {{extra / 2, 2}, {extra / 2, 2}}},
      {"the whole at the first blank after it", "ab cd", {0, 2}, {{extra, 2}}},
      {"nowhere without a break", "abcd", {0, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    iltest::TFixedLocalText text(c.text, textChar, 60);
    text.fWords = {c.word};
    layout.localText = &text;
    TInterlinearColumn column;
    column.fValue1 = 1;
    column.fValue2 = 1;
    SetColumnItem(column, 1, 1, 0, "abcdefghij", nullptr);
    TColumnArray columns;
    FitColumn(render, layout, &columns, column, true);
    EXPECT_EQ(column.fValue3, extra);
    EXPECT_EQ(text.fAdded, c.added);
    EXPECT_EQ(text.fRelayouts, 1);
    // Centred on the word where the text now puts it.
    const float centre = (text.X(c.word.first) + text.X(c.word.second)) / 2;
    EXPECT_NEAR((column.fRect.left + column.fRect.right) / 2, centre, 0.01);
    EXPECT_NEAR(column.fRect.right - column.fRect.left, 10 * charWidth, 0.01);
    // A second fit keeps the extra it gave.
    text.fAdded.clear();
    FitColumn(render, layout, &columns, column, false);
    EXPECT_TRUE(text.fAdded.empty());
  }
}

TInterlinearColumn* At(float left, float right, float top = 0) {
  auto* column = new TInterlinearColumn();
  column->fRect = BWRect{left, right, top, top + 40};
  return column;
}

std::vector<float> Lefts(const std::vector<TInterlinearColumn*>& columns) {
  std::vector<float> lefts;
  for (const TInterlinearColumn* c : columns) lefts.push_back(c->fRect.left);
  return lefts;
}

class InterlinearOverlapTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TInterlinearColumn* c : columns) delete c;
  }
  const int32_t step = 4;
  const float gap = static_cast<float>(InterlinearPointSize(4) / 2);
  std::vector<TInterlinearColumn*> columns;
};

TEST_F(InterlinearOverlapTest, OnePushIsSharedByTheColumnsBeforeAndAfter) {
  // B overlaps A by 4 (gap counted); C and D are clear.
  columns = {At(0, 10), At(gap + 6, gap + 16), At(100, 110), At(200, 210)};
  ResolveColumnOverlaps(step, BWRect{-100, 1000, 0, 500}, false, columns);
  EXPECT_EQ(Lefts(columns), (std::vector<float>{-2, gap + 8, 98, 198}));
}

TEST_F(InterlinearOverlapTest, LinesAndBoundsAreKeptApart) {
  // A column sticking out at the left is pulled in; a column lower down
  // starts a new line and is not pushed by the one before it.
  columns = {At(-5, 5), At(0, 10, 20)};
  ResolveColumnOverlaps(step, BWRect{0, 1000, 0, 500}, false, columns);
  EXPECT_EQ(Lefts(columns), (std::vector<float>{0, 0}));
}

TEST_F(InterlinearOverlapTest, RightToLeftColumnsArePulledInAtTheRightAndNeverMovedBack) {
  // Columns run from the right: A sticks out by 5; once it is pulled in, B
  // overlaps it by 4.
  columns = {At(495, 505), At(484 - gap, 494 - gap), At(300, 310), At(100, 110)};
  const float bLeft = columns[1]->fRect.left;
  ResolveColumnOverlaps(step, BWRect{0, 500, 0, 500}, true, columns);
  // B moves left by 4 and nothing moves back to the right.
  EXPECT_EQ(Lefts(columns), (std::vector<float>{490, bLeft - 4, 300, 100}));
}

class InterlinearOutputTest : public ::testing::Test {
 protected:
  std::string Write(const TInterlinearColumn& column, const std::string& ref) {
    const std::string path = fTemp.Path() + "out.txt";
    std::ofstream(path, std::ios::binary).flush();
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(std::filesystem::path(path).parent_path().string());
    file->fName = UStrFromNativePath("out.txt");
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    WriteColumnText(column, ref, file, error);
    WriteColumnText(column, ref, file, error);  // appended
    EXPECT_FALSE(error);
    CloseTFile(file, true);
    DisposeTFile(file);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TTempPathOverride fTemp;
};

TEST_F(InterlinearOutputTest, EveryItemIsWrittenWhetherHeldAs8Or16BitText) {
  TInterlinearColumn column;
  column.fValue1 = 2;
  SetColumnItem(column, 1, 2, 0, "logos", nullptr);
  const std::u16string gloss = u"word, \u03bbόγος";
  SetColumnItem(column, 2, 1, -3, "--", &gloss);
  SetColumnItem(column, 3, 1, 0, "first second", nullptr);
  column.fCells->GetItem(3)->fFilled = 2;
  column.fCells->GetItem(3)->fZeroed[1] = 7;
  const std::string line = "logos \tword, \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 \tfirst second \tJohn 1:1\r";
  EXPECT_EQ(Write(column, "John 1:1"), line + line);

  TInterlinearColumn label;
  label.fValue1 = kLabelColumnWord;
  const std::u16string name = u"Gloss";
  SetColumnItem(label, 1, 1, -1, "", &name);
  EXPECT_EQ(Write(label, "John 1:1"), "");
}

TEST(InterlinearItems, DamagedLineTablesStayInsideTheText) {
  TInterlinearColumn column;
  SetColumnItem(column, 1, 1, 0, "abc def", nullptr);
  TInterlinearItem& item = *column.fCells->GetItem(1);
  item.fFilled = 40;  // more lines than an item holds
  item.fZeroed[1] = 500;
  item.fZeroed[2] = -4;
  EXPECT_EQ(ItemLineCount(item), kMaxItemLines);
  for (int32_t n = 0; n <= kMaxItemLines + 1; ++n) {
    std::string line;
    GetItemLine(item, n, line);
    EXPECT_LE(line.size(), item.fText.size());
  }
  // Rows past the most a column holds are not made.
  SetColumnItem(column, kMaxInterlinearRows + 1, 1, 0, "x", nullptr);
  SetColumnItem(column, 0, 1, 0, "x", nullptr);
  EXPECT_EQ(column.fCells->Count(), 1);
}

}  // namespace

namespace {

class InterlinearDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.fontName = kTestFont;
    layout.sizeStep = 6;
    point = InterlinearPointSize(6);
  }
  iltest::TFontScope fonts;
  iltest::TRecordingRender render;
  TInterlinearLayoutRec layout;
  int32_t point = 0;
};

TEST_F(InterlinearDrawTest, LinesOfAnItemStandAroundTheRowsBaseline) {
  TInterlinearColumn column;
  column.fValue1 = 1;
  column.fValue2 = 2;
  column.fRect = BWRect{100, 160, 0, 210};
  SetColumnItem(column, 1, 1, 0, "ab", nullptr);
  SetColumnItem(column, 2, 1, 0, "aa bb cc", nullptr);
  TInterlinearItem& item = *column.fCells->GetItem(2);
  item.fFilled = 3;
  item.fZeroed[1] = 4;
  item.fZeroed[2] = 7;
  DrawColumn(render, layout, column);
  ASSERT_EQ(render.fRuns.size(), 4u);
  const int32_t rowHeight = RoundSingleToInt(210 / 1.05) / 3;
  const int32_t lineHeight = RoundSingleToInt(1.2 * point);
  const float bottom = static_cast<float>(RoundSingleToInt(2.1 * rowHeight) + point);
  const float ascent = 0.8f * static_cast<float>(point);
  // Three lines: the first a line height above the row's baseline.
  EXPECT_EQ(render.fRuns[1].text, u"aa");
  EXPECT_FLOAT_EQ(render.fRuns[1].at.v + ascent, bottom - static_cast<float>(lineHeight));
  EXPECT_FLOAT_EQ(render.fRuns[2].at.v + ascent, bottom);
  EXPECT_FLOAT_EQ(render.fRuns[3].at.v + ascent, bottom + static_cast<float>(lineHeight));
  // Word columns centre each line.
  EXPECT_FLOAT_EQ(render.fRuns[3].at.h, 130 - static_cast<float>(point) / 2);
}

TEST_F(InterlinearDrawTest, LabelsAlignToTheWordsSide) {
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    render.fRuns.clear();
    layout.rightToLeft = rightToLeft;
    TInterlinearColumn label;
    label.fValue1 = kLabelColumnWord;
    label.fValue2 = 1;
    label.fRect = BWRect{0, 100, 0, 100};
    const std::u16string name = u"Gloss";
    SetColumnItem(label, 1, 1, -1, "", &name);
    DrawColumn(render, layout, label);
    ASSERT_EQ(render.fRuns.size(), 1u);
    const float width = 5 * render.fRuns[0].size / 2;
    EXPECT_FLOAT_EQ(render.fRuns[0].at.h, rightToLeft ? 0 : 100 - width);
  }
}

}  // namespace

namespace {

TEST(InterlinearTextWidening, AWideColumnMovesTheWordsOfARealTextApart) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{0, 400, 0, 1000}, "Test", 10, RGBColor{}, false);
  text->fInterlinearRows = 1;
  text->SetTextString("ab cd ef", true);
  text->UpdateLayout();
  const std::vector<int32_t> ends = {2, 5, 8};
  TUnitWordsText words(*text, 0, ends);
  TInterlinearLayoutRec layout;
  layout.fontName = "Test";
  layout.sizeStep = 4;
  layout.localText = &words;
  TInterlinearColumn column;
  column.fValue1 = 2;
  column.fValue2 = 1;
  SetColumnItem(column, 1, 1, 0, "abcdefghij", nullptr);
  TColumnArray columns;
  FitColumn(render, layout, &columns, column, true);
  const int32_t columnWidth = RoundSingleToInt(10 * InterlinearPointSize(4) * 0.5);
  ASSERT_EQ(column.fValue3, columnWidth - 10);
  // The blank before "cd" takes the extra in two halves; "cd" and "ef" move.
  BWRect cd, ef;
  text->GetLineRangeRect(3, 5, true, cd);
  text->GetLineRangeRect(6, 8, true, ef);
  const float moved = static_cast<float>(2 * (column.fValue3 / 2));
  EXPECT_FLOAT_EQ(cd.left, 15 + moved);
  EXPECT_FLOAT_EQ(ef.left, 30 + moved);
  EXPECT_FLOAT_EQ((column.fRect.left + column.fRect.right) / 2, (cd.left + cd.right) / 2);
  // The column stands in the line's interlinear space: text and one row.
  EXPECT_FLOAT_EQ(column.fRect.bottom - column.fRect.top, cd.bottom - cd.top);
}

}  // namespace

#include "documents/export/single_verse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

RGBColor Black() { return RGBColor{0, 0, 0}; }
RGBColor Red() { return RGBColor{0xFFFF, 0, 0}; }

void SetRunStyle(TSingleVerse& v, int32_t start, int32_t stop, const std::string& font = "Arial",
           int16_t size = 12, const RGBColor& color = Black(), bool rev = false) {
  v.ApplyStyle(start, stop, font, size, 0, rev, false, color, 0, 0, false, false, false);
}

std::vector<int32_t> Starts(const TSingleVerse& v) {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= v.RunCount(); ++r) out.push_back(v.Run(r)->stStartChar);
  return out;
}

void TenChars(TSingleVerse& v) {
  v.AppendString("0123456789");
  SetRunStyle(v, 0, 10);
}

TEST(SingleVerseRuns, StyleInsideARunSplitsItAndSameStyleMergesBack) {
  TSingleVerse v;
  TenChars(v);
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0}));
  SetRunStyle(v, 4, 4, "Times");  // empty range
  EXPECT_EQ(v.RunCount(), 1);

  SetRunStyle(v, 2, 4, "Times");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(v.Run(2)->stFontName, "Times");
  EXPECT_EQ(v.Run(3)->stFontName, "Arial");
  EXPECT_EQ(v.fNumStyles, 3);

  SetRunStyle(v, 2, 4);
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0}));
}

TEST(SingleVerseRuns, StyleOverSeveralRunsRemovesCoveredAndMovesTheTail) {
  TSingleVerse v;
  TenChars(v);
  SetRunStyle(v, 2, 4, "Times");
  SetRunStyle(v, 6, 8, "Courier");
  // [0,2) Arial, [2,4) Times, [4,6) Arial, [6,8) Courier, [8,10) Arial
  ASSERT_EQ(Starts(v), (std::vector<int32_t>{0, 2, 4, 6, 8}));
  SetRunStyle(v, 1, 7, "Georgia");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 1, 7, 8}));
  EXPECT_EQ(v.Run(2)->stFontName, "Georgia");
  EXPECT_EQ(v.Run(3)->stFontName, "Courier");
}

TEST(SingleVerseRuns, RunsEqualIgnoresMetricsAndLooselyDirection) {
  TStyleInfoRec a;
  TStyleInfoRec b;
  b.stHeight = 99;
  b.stAscent = 7;
  EXPECT_TRUE(TSingleVerse::RunsEqual(false, a, b));
  b.stRev = true;
  EXPECT_FALSE(TSingleVerse::RunsEqual(false, a, b));
  EXPECT_TRUE(TSingleVerse::RunsEqual(true, a, b));
  b.stForceUnicode = true;
  EXPECT_FALSE(TSingleVerse::RunsEqual(true, a, b));
}

TEST(SingleVerseRuns, FaceAndColourOverARange) {
  TSingleVerse v;
  TenChars(v);
  v.SetRangeColor(3, 6, Red());
  ASSERT_EQ(Starts(v), (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(v.Run(2)->stColor.red, 0xFFFF);
  v.SetRangeFace(2, 8, true, 1);
  ASSERT_EQ(Starts(v), (std::vector<int32_t>{0, 2, 3, 6, 8}));
  for (int32_t r = 2; r <= 4; ++r) EXPECT_EQ(v.Run(r)->stFace, 1) << r;
  EXPECT_EQ(v.Run(5)->stFace, 0);
  v.SetRangeFace(0, 10, true, 0);  // plain again: only the colour splits
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 3, 6}));
}

TEST(SingleVerseChars, DeleteKeepsRunsInPlaceAndClampsTheCount) {
  struct Case {
    int32_t count, position;
    const char* text;
    std::vector<int32_t> starts;
  };
  // Runs start at 0, 2 and 4.
  const Case cases[] = {
      {1, 0, "123456789", {0, 1, 3}},
      {3, 1, "0456789", {0, 1}},    // run 2 lies inside the deleted stretch
      {2, 2, "01456789", {0, 2}},   // run 2 deleted whole; run 3 moves to 2
      {99, 5, "01234", {0, 2, 4}},  // count past the end: the head stays
      {99, 0, "", {0}},
      {0, 3, "0123456789", {0, 2, 4}},
      {2, 10, "0123456789", {0, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << "@" << c.position);
    TSingleVerse v;
  TenChars(v);
    SetRunStyle(v, 2, 4, "Times");
    v.DeleteChars(c.count, c.position);
    EXPECT_EQ(v.Text(), c.text);
    EXPECT_EQ(v.fNumChars, static_cast<int32_t>(std::string(c.text).size()));
    EXPECT_EQ(Starts(v), c.starts);
  }
}

TEST(SingleVerseChars, TruncateAndTrimDropRunsPastTheEnd) {
  TSingleVerse v;
  TenChars(v);
  SetRunStyle(v, 8, 10, "Times");
  v.AppendString("\r\r");
  v.TrimTrailingReturns();
  EXPECT_EQ(v.Text(), "0123456789");
  v.TruncateChars(3);
  EXPECT_EQ(v.Text(), "0123456");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0}));
  v.TruncateChars(50);
  EXPECT_EQ(v.fNumChars, 0);
  EXPECT_EQ(v.RunCount(), 1);
}

TEST(SingleVerseLinks, LinksFollowInsertsAndDeletes) {
  TSingleVerse v;
  v.AppendString("abcdefghijklmnop");
  v.AddHyperlink(5, 9, false, "http://a", 10);
  v.AddHyperlink(9, 5, false, "ignored", 0);
  ASSERT_EQ(v.LinkCount(), 1);
  v.MoveLinksForInsert(7, 3);
  EXPECT_EQ(v.fLinkRanges[0], (TLinkRange{5, 12}));
  v.MoveLinksForDelete(3, 4);  // characters 3..6
  EXPECT_EQ(v.fLinkRanges[0], (TLinkRange{3, 8}));
  EXPECT_EQ(v.fLinkTextPositions[0], 6);

  // A link wholly inside a deleted stretch goes.
  v.MoveLinksForDelete(2, 10);
  EXPECT_EQ(v.LinkCount(), 0);
}

TEST(SingleVerseLinks, StyledLinkIsUnderlinedInTheLinkColour) {
  TSingleVerse v;
  TenChars(v);
  v.AddHyperlink(3, 5, true, "qvn://John 3:16", 0);
  ASSERT_EQ(Starts(v), (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(v.Run(2)->stFace, 4);
  EXPECT_EQ(v.Run(2)->stColor.blue, gLinkColor.blue);
  EXPECT_EQ(v.Run(3)->stFace, 0);
}

TEST(SingleVerseAppend, AppendVerseShiftsRunsAndMergesAtTheSeam) {
  TSingleVerse v;
  TenChars(v);
  TSingleVerse other;
  other.AppendString("abc");
  SetRunStyle(other, 0, 1);
  SetRunStyle(other, 1, 3, "Times");
  v.AppendVerse(other, false);
  EXPECT_EQ(v.Text(), "0123456789abc");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 11}));
}

TEST(SingleVerseSizes, StepsStayOnTheLadder) {
  TSingleVerse v;
  TenChars(v);  // 12 points, step 4
  v.StepFontSizes(4, 0);
  EXPECT_EQ(v.Run(1)->stSize, 18);
  v.StepFontSizes(-40, 0);
  EXPECT_EQ(v.Run(1)->stSize, 9);
  v.StepFontSizes(40, 6);
  EXPECT_EQ(v.Run(1)->stSize, 14);
}

}  // namespace

namespace {

TEST(SingleVerseExport, UnicodeFormWithDirectionMarks) {
  TSingleVerse v;
  v.AppendString("Hb");
  v.ApplyStyle(0, 2, "Tamberin", 12, 0, true, false, RGBColor{}, 0, 0, false, false, false);
  v.AppendString(" text");
  v.ApplyStyle(0, 5, "Arial", 12, 0, false, false, RGBColor{}, 0, 0, false, false, false);
  v.ConvertToUnicode(false);
  ASSERT_FALSE(v.fUnicode.empty());
  EXPECT_EQ(v.fUnicode[0], u'\u200E');  // a right-to-left first run
  EXPECT_EQ(v.fUnicode.substr(v.fUnicode.size() - 5), u" text");
  EXPECT_EQ(v.fRunUnicodeStarts.size(), 2u);
  EXPECT_EQ(v.fNumUnicode, static_cast<int32_t>(v.fUnicode.size()));
  v.ConvertToUnicode(true);  // fewer than three right-to-left runs: no marks
  EXPECT_EQ(v.fUnicode.find(u'\u200E'), std::u16string::npos);
  EXPECT_EQ(v.fUnicode.find(u'\u200F'), std::u16string::npos);
}

TEST(SingleVerseExport, UTF8FragmentKeepsLinkPositionsInUnits) {
  TSingleVerse v;
  v.fHasUTF8Chars = true;
  v.AppendString("\xCE\xB1\xCE\xB2 link");
  v.ApplyStyle(0, v.fNumChars, "Arial", 12, 0, false, false, RGBColor{}, 0, 0, false, false, false);
  v.AddHyperlink(5, 8, false, "x", 9);
  v.ConvertToUnicode(true);
  EXPECT_EQ(v.fUnicode, u"\u03B1\u03B2 link");
  ASSERT_EQ(v.fLinkUnicodeRanges.size(), 1u);
  EXPECT_EQ(v.fLinkUnicodeRanges[0], (TLinkRange{3, 6}));
  EXPECT_EQ(v.fLinkUnicodeTextPositions[0], 7);
}

}  // namespace

namespace {

TEST(SingleVerseCleanUp, RemoveNullsMovesRunsAndLinks) {
  TSingleVerse v;
  v.AppendString(std::string("ab\0cd\0ef\0", 9));
  SetRunStyle(v, 0, 9);
  SetRunStyle(v, 3, 5, "Times");
  v.AddHyperlink(6, 7, false, "t", 8);
  v.RemoveNulls();
  EXPECT_EQ(v.Text(), "abcdef");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(v.fLinkRanges[0], (TLinkRange{4, 5}));
  EXPECT_EQ(v.fLinkTextPositions[0], 6);
}

TEST(SingleVerseCleanUp, NoteRunsGoWithTheirDoubleBlank) {
  TSingleVerse v;
  v.AppendString("In 12 the 3 end");
  SetRunStyle(v, 0, 15);
  v.ApplyStyle(3, 5, "Arial", 12, 0, false, false, Black(), 1, 0, false, false, false);
  // A superscript reference stays.
  v.ApplyStyle(10, 11, "Arial", 12, 0, false, true, Black(), 1, 0, false, false, false);
  v.DropNoteRuns();
  EXPECT_EQ(v.Text(), "In the 3 end");
  EXPECT_EQ(Starts(v), (std::vector<int32_t>{0, 7, 8}));
  EXPECT_TRUE(v.Run(2)->stIsRef);

  // DeleteRun keeps the blanks a run starts with.
  TSingleVerse w;
  w.AppendString("ab  cd");
  SetRunStyle(w, 0, 6);
  SetRunStyle(w, 2, 6, "Times");
  w.DeleteRun(2);
  EXPECT_EQ(w.Text(), "ab  ");
  EXPECT_EQ(w.RunCount(), 1);
}

TEST(SingleVerseAppend, WithBreaksCarriesLinksAndRuns) {
  TSingleVerse a, b;
  a.AppendString("one");
  SetRunStyle(a, 0, 3);
  b.AppendString("two");
  SetRunStyle(b, 0, 3, "Times");
  b.AddHyperlink(0, 2, false, "qvn://x", 3);
  a.AppendVerseWithBreaks(b, 2);
  EXPECT_EQ(a.Text(), "one\r\rtwo");
  EXPECT_EQ(Starts(a), (std::vector<int32_t>{0, 5}));
  ASSERT_EQ(a.LinkCount(), 1);
  EXPECT_EQ(a.fLinkRanges[0], (TLinkRange{5, 7}));
  EXPECT_EQ(a.fLinkTextPositions[0], 8);

  // An empty verse gets no returns.
  TSingleVerse empty, c;
  c.AppendString("x");
  SetRunStyle(c, 0, 1);
  empty.AppendVerseWithBreaks(c, 2);
  EXPECT_EQ(empty.Text(), "x");
}

TEST(SingleVerseCopy, AssignIsDeepAndPrefixIsCut) {
  TSingleVerse a;
  a.AppendString("hello");
  SetRunStyle(a, 0, 5);
  a.AddHyperlink(0, 1, false, "t", 2);
  a.fParaMarks = {1, 20, 7};
  a.fNumParaMarks = 2;
  a.ConvertToUnicode(false);
  a.fIsRightToLeft = true;
  TSingleVerse b;
  b.Assign(a);
  a.Run(1)->stSize = 30;
  a.fLinkTargets[0] = "changed";
  EXPECT_EQ(b.Text(), "hello");
  EXPECT_EQ(b.Run(1)->stSize, 12);
  EXPECT_EQ(b.fLinkTargets[0], "t");
  EXPECT_EQ(b.fParaMarks, (std::vector<int32_t>{1, 20}));
  EXPECT_TRUE(b.fIsRightToLeft);

  std::u16string text;
  b.GetUnicodePrefix(0, text);
  EXPECT_EQ(text, u"hello");
  b.GetUnicodePrefix(5, text);
  EXPECT_EQ(text, u"hello");
  b.GetUnicodePrefix(4, text);
  EXPECT_EQ(text, u"hel\u2026");
  TSingleVerse none;
  none.GetUnicodePrefix(4, text);
  EXPECT_EQ(text, u"");
}

TEST(SingleVerseSizes, ScaleMovesSizesAndLengthMarks) {
  TSingleVerse v;
  v.AppendString("ab");
  SetRunStyle(v, 0, 2);
  v.fParaMarks = {-1, 0, 1, 20};
  v.fNumParaMarks = 4;
  double ratio = 0;
  v.ScaleFontSizes(8, 4, ratio, 0);
  EXPECT_DOUBLE_EQ(ratio, 1.5);
  EXPECT_EQ(v.Run(1)->stSize, 18);
  EXPECT_EQ(v.fParaMarks, (std::vector<int32_t>{-1, 0, 1, 30}));
  v.ScaleFontSizes(40, 19, ratio, 0);  // both clamp to 19
  EXPECT_DOUBLE_EQ(ratio, 1.0);
}

TEST(SingleVerseRuns, IsRefAtLooksBeforeThePosition) {
  TSingleVerse v;
  v.AppendString("Jn 3 text");
  SetRunStyle(v, 0, 9);
  v.ApplyStyle(0, 4, "Arial", 12, 0, false, true, Black(), 0, 0, false, false, false);
  EXPECT_TRUE(v.IsRefAt(3, 0));
  EXPECT_FALSE(v.IsRefAt(6, 0));
  EXPECT_TRUE(v.IsRefAt(6, 4));
}

TEST(SingleVerseAppend, AppendingKeepsOneEncoding) {
  struct Case {
    bool firstUTF8;
    bool secondUTF8;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.firstUTF8);
    TSingleVerse a, b;
    a.fHasUTF8Chars = c.firstUTF8;
    a.AppendString(c.firstUTF8 ? "caf\xC3\xA9 " : "caf\x8E ");
    SetRunStyle(a, 0, a.fNumChars);
    b.fHasUTF8Chars = c.secondUTF8;
    b.AppendString(c.secondUTF8 ? "\xC3\xA9t\xC3\xA9" : "\x8Et\x8E");
    SetRunStyle(b, 0, b.fNumChars, "Times");
    a.AppendVerse(b, false);
    EXPECT_TRUE(a.fHasUTF8Chars);
    EXPECT_EQ(a.Text(), "caf\xC3\xA9 \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Starts(a), (std::vector<int32_t>{0, 6}));
  }
}

TEST(SingleVerseDebug, DumpNamesFlagsCountsAndEachRunsCharacters) {
  TSingleVerse v;
  v.AppendString("ab\x8E");
  SetRunStyle(v, 0, 2);
  SetRunStyle(v, 2, 3, "Times");
  const std::u16string dump = v.ToUString(u">");
  for (const char16_t* want : {u">\t     fHasUTF8Chars: FALSE\r", u">\t          fIsLeftJust: TRUE\r",
                               u">\t            fNumChars: 3\r", u">\tfStyleInfo[2]:", u">\t\"ab\"\r",
                               u">\t\"\u00E9\"\r", u">\tEND TSingleVerse DEBUG\r"}) {
    EXPECT_NE(dump.find(want), std::u16string::npos) << dump.size();
  }
}

}  // namespace

// The styled text object: construction, copying, replacing the text, runs.

#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "text/layout/text_object.h"
#include "fixed_metrics_render.h"

using namespace textlay;

TEST(TextObject, InitWithNoSizeTakes48PointsAndOneLine) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TText text;
  text.Init(nullptr, &render, BWRect{0, 200, 0, 100}, "Test", 0, RGBColor{}, false);
  EXPECT_EQ(text.Style(1)->stSize, 48);
  EXPECT_FLOAT_EQ(text.fSizeScale, 4);
  ASSERT_EQ(text.fLineCount, 1);
  EXPECT_EQ(text.fLines->Get(1)->total, text.fLines->Get(1)->height);
  EXPECT_EQ(text.fLines->Get(1)->height, 48);
  EXPECT_EQ(text.fRuns, (TTextRuns{{0, 1}}));
  EXPECT_EQ(text.fStyleCount, 1);
  EXPECT_EQ(GetLinePosRec(text.fLines.get(), 2), nullptr);
}

TEST(TextObject, CloneSharesNothing) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 200, "one\rtwo");
  int32_t formats[] = {0, 30};
  text->SetParagraphs(formats, 2, 0, nullptr);
  std::unique_ptr<TText> copy(TText::Clone(*text, &render, nullptr));
  EXPECT_EQ(copy->GetText(), "one\rtwo");
  ASSERT_TRUE(copy->fParaFormats);
  EXPECT_EQ(copy->fParaFormats->Get(2), 30);
  copy->fParaFormats->Put(7, 2);
  copy->SetSelection(1, 1);
  copy->InsertString("X");
  EXPECT_EQ(text->fParaFormats->Get(2), 30);
  EXPECT_EQ(text->GetText(), "one\rtwo");
}

TEST(TextObject, SetTextResetsRunsAndCaret) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 200, "abcdef");
  TStyleElem bold;
  bold.CopyFrom(*text->Style(1));
  bold.stFace = kFaceBold;
  text->SetStyleForRange(2, 4, bold);
  text->SetSelection(1, 3);
  text->SetText(nullptr, 0, true);
  text->SetTextString("", true);
  EXPECT_EQ(text->fRuns, (TTextRuns{{0, 1}}));
  EXPECT_EQ(text->fSelStart, 0);
  EXPECT_EQ(text->fSelEnd, 0);
  EXPECT_TRUE(text->fCaretMode);
  text->UpdateLayout();
  EXPECT_EQ(text->fLineCount, 1);
}

TEST(TextObject, RunBoundaryBelongsToEarlierRun) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 200, "abcdef");
  TStyleElem bold;
  bold.CopyFrom(*text->Style(1));
  bold.stFace = kFaceBold;
  text->SetStyleForRange(2, 4, bold);
  EXPECT_EQ(text->fRuns, (TTextRuns{{2, 1}, {4, 2}, {6, 1}}));
  struct Case { int32_t pos, run; };
  for (Case c : {Case{0, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{6, 3}}) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(text->RunOfChar(c.pos), c.run);
  }
  // Styling the same range back merges the runs again.
  text->SetStyleForRange(2, 4, *text->Style(1));
  EXPECT_EQ(text->fRuns, (TTextRuns{{6, 1}}));
}

TEST(TextObject, LinePosRecDumpListsFieldsInOrder) {
  TLinePosRec rec;
  rec.cEndPos = 7;
  rec.lineWidth = 42;
  std::u16string dump = rec.ToUString(u">");
  EXPECT_NE(dump.find(u"\r>\tcEndPos: 7"), std::u16string::npos);
  EXPECT_LT(dump.find(u"cEndPos: "), dump.find(u"lineWidth: 42"));
}

TEST(TextObject, RangeAttributesRunsAndStyles) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 500, "aaaa bbbb cccc");
  const RGBColor red{0xFFFF, 0, 0};
  text->SetRangeColor(red, 5, 9);  // the middle of the run: three runs
  ASSERT_EQ(text->fRunCount, 3);
  int32_t end = 0, start = 0;
  text->RunBounds(2, end, start);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 9);
  text->RunBounds(7, end, start);
  EXPECT_EQ(end, 0);
  int32_t first = 0, last = 0;
  text->RunsOfRange(5, 10, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  text->RunsOfRange(0, 5, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);

  text->SetRangeFace(1, 0, 14);  // bold over all three runs keeps the colour
  EXPECT_EQ(text->Style(text->fRuns[1].fStyle)->stColor.red, 0xFFFF);
  EXPECT_EQ(text->Style(text->fRuns[0].fStyle)->stFace, 1);
  text->SetRangeFace(0, 0, 14);
  EXPECT_EQ(text->Style(text->fRuns[2].fStyle)->stFace, 0);
  // The bold styles are no longer used: they go, and the runs' style
  // numbers follow.
  int32_t styles = text->fStyleCount;
  text->PurgeUnusedStyles();
  EXPECT_LT(text->fStyleCount, styles);
  EXPECT_EQ(text->fStyleCount, static_cast<int32_t>(text->fStyles.size()));
  ASSERT_EQ(text->fRunCount, 3);
  for (const TRunPair& r : text->fRuns) EXPECT_LE(r.fStyle, text->fStyleCount);
  EXPECT_EQ(text->Style(text->fRuns[1].fStyle)->stColor.red, 0xFFFF);
  EXPECT_EQ(text->Style(text->fRuns[0].fStyle)->stColor.red, 0);
  text->ReplaceColor(red, RGBColor{0, 0, 0xFFFF});
  EXPECT_EQ(text->Style(text->fRuns[1].fStyle)->stColor.blue, 0xFFFF);
  EXPECT_EQ(text->fTypingStyle->stColor.blue, 0xFFFF);

  text->SetRangeFont(3, "Tamberin", 0, 4);
  text->SetSelection(1, 2);
  TStyleElem style;
  text->GetStyleAtSelection(style);
  EXPECT_EQ(style.stFontName, "Tamberin");
  EXPECT_EQ(style.stFontCode, 3);
}

TEST(TextObject, ParagraphsAndTheirAlignment) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 500, "one\rtwo\rthree");
  EXPECT_EQ(text->ParagraphAt(5), 1);  // no paragraph table
  int32_t formats[] = {0, 0, 0};
  text->SetParagraphs(formats, 3, 0, nullptr);
  text->InvalidateAll();
  text->UpdateLayout();
  EXPECT_EQ(text->ParagraphAt(0), 1);
  EXPECT_EQ(text->ParagraphAt(4), 2);
  EXPECT_EQ(text->ParagraphAt(12), 3);
  text->SetSelection(5, 9);
  text->SetParagraphAlignment(3);
  EXPECT_EQ(text->fParaFormats->Get(1), 0);
  EXPECT_EQ(text->fParaFormats->Get(2), -1);
  EXPECT_EQ(text->fParaFormats->Get(3), -1);
}

// Replacing the text with a shorter one must not leave the old lines or
// selection behind: a selection or layout past the new end used to loop.
TEST(TextObject, ShorterTextReplacesTheOldLayout) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  for (bool redraw : {false, true}) {
    SCOPED_TRACE(redraw);
    auto text = MakeText(&render, 60, "a first paragraph that wraps\rand a second one");
    text->SetSelection(30, 40);
    text->SetTextString("ab", redraw);
    text->SetSelection(1, 2);
    text->UpdateLayout();
    EXPECT_EQ(LineEnds(*text), (std::vector<int32_t>{2}));
    EXPECT_EQ(text->fSelStart, 1);
    EXPECT_EQ(text->fSelEnd, 2);
    EXPECT_GE(text->XOfChar(2), text->XOfChar(1));
    text->SetTextString("a much longer text than the one before it", redraw);
    text->SetSelection(20, 20);
    EXPECT_EQ(text->LineOfChar(41), text->fLineCount);
  }
}

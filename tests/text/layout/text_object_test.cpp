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
  copy->InsertBytes("X");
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

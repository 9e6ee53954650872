// Line layout with fixed metrics: 10-point characters are 5 wide.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "framework/records/typed_lists.h"
#include "text/layout/text_object.h"
#include "fixed_metrics_render.h"

using namespace textlay;

TEST(LineLayout, BreaksAtBlanksReturnsAndLongWords) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  struct Case { const char* text; std::vector<int32_t> ends; };
  // 60 units hold 12 characters.
  const Case cases[] = {
      {"", {0}},
      {"short", {5}},
      {"aaaa bbbb cccc dddd", {10, 19}},
      {"aaaa\rbb", {5, 7}},
      {"aaaa\r", {5, 5}},
      {"abcdefghijklmnopqrstu", {12, 21}},
      {"aaaa bbbb       cc", {16, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = MakeText(&render, 60, c.text);
    EXPECT_EQ(LineEnds(*text), c.ends);
    int32_t total = 0;
    for (const TLinePos& l : text->fLines->fLines) {
      total += l.height;
      EXPECT_EQ(l.total, total);
      EXPECT_EQ(l.height, 10);
      EXPECT_EQ(l.theAscent, 8);
    }
  }
}

TEST(LineLayout, TabsGoToTheNextStop) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "a\tb\tc");
  text->fTabInterval = 40;
  text->InvalidateAll();
  text->UpdateLayout();
  EXPECT_FLOAT_EQ(text->XOfChar(2), 40);
  EXPECT_FLOAT_EQ(text->XOfChar(4), 80);
  bool rule = false;
  EXPECT_FLOAT_EQ(text->TabWidth(1, rule, 40, 39), 41);
}

TEST(LineLayout, NonPositiveTabIntervalStillAdvances) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "a\tb");
  text->fTabInterval = 0;
  bool rule = false;
  for (float interval : {0.0f, -0.0f, -3.0f}) {
    SCOPED_TRACE(interval);
    // A missing tab table and a zero interval fall back to twice the size.
    EXPECT_FLOAT_EQ(text->TabWidth(1, rule, interval, 5), 15);
  }
  text->InvalidateAll();
  text->UpdateLayout();
  EXPECT_EQ(LineEnds(*text), (std::vector<int32_t>{3}));
}

TEST(LineLayout, TabTableStops) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "a\tb");
  TTabTableArray tables;
  int16_t stops[kTabTableValues] = {2, 30, 70};
  tables.AddTable(stops);
  text->SetTabTables(1, &tables);
  text->fSizeScale = 1;
  bool rule = false;
  EXPECT_FLOAT_EQ(text->TabWidth(1, rule, -1, 5), 25);
  EXPECT_FLOAT_EQ(text->TabWidth(2, rule, -1, 35), 35);
  // Past the last stop the stops repeat at the last spacing (40).
  EXPECT_FLOAT_EQ(text->TabWidth(3, rule, -1, 75), 35);
}

TEST(LineLayout, ManyColumnsStayInsideTheColumnTable) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string many;
  for (int k = 0; k < 60; ++k) many += "line\r";
  auto text = MakeText(&render, 2000, many);
  text->fViewRect = BWRect{0, 2000, 0, 20};
  text->fColumnCount = 40;
  text->InvalidateAll();
  text->UpdateLayout();
  // At most fifteen columns of two lines; the entry after them closes the table.
  EXPECT_EQ(text->fColumnEnds[1], 2);
  EXPECT_EQ(text->fColumnEnds[15], 30);
  EXPECT_EQ(text->fColumnEnds[16], text->fLineCount + 1);
}

TEST(LineLayout, ParagraphFormatsIndentAndAlign) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 100, "aaaa bbbb cccc dddd eeee\rright\rmid");
  int32_t formats[] = {20, -1, 1};
  text->SetParagraphs(formats, 3, 0, nullptr);
  text->InvalidateAll();
  text->UpdateLayout();
  const auto& lines = text->fLines->fLines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].leftOffset, 0);   // first line of an indented paragraph
  EXPECT_EQ(lines[1].leftOffset, 20);  // its later lines
  EXPECT_EQ(lines[2].leftOffset, 100 - 25 - 2);
  EXPECT_EQ(lines[3].leftOffset, (100 - 15) / 2);
}

TEST(LineLayout, EditRelaysOnlyItsParagraph) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string para = "aaaa bbbb cccc dddd eeee ffff\r";  // three lines at 60 units
  auto text = MakeText(&render, 60, para + para + para + para);
  int64_t before = text->LinesLaidOut();
  text->SetSelection(static_cast<int32_t>(para.size()) + 2, static_cast<int32_t>(para.size()) + 2);
  text->InsertString("xxxxxxxxxxxx");
  text->UpdateLayout();
  int64_t touched = text->LinesLaidOut() - before;
  EXPECT_LT(touched, 6);  // the whole text has thirteen lines
  // The same table as a fresh layout of the whole text.
  auto fresh = MakeText(&render, 60, text->GetText());
  EXPECT_EQ(LineEnds(*text), LineEnds(*fresh));
  ASSERT_EQ(text->fLineCount, fresh->fLineCount);
  for (int32_t n = 1; n <= fresh->fLineCount; ++n) EXPECT_EQ(text->fLines->Get(n)->total, fresh->fLines->Get(n)->total);
  // A deletion that joins two paragraphs.
  text->DeleteRange(static_cast<int32_t>(para.size()) - 1, static_cast<int32_t>(para.size()));
  text->UpdateLayout();
  auto joined = MakeText(&render, 60, text->GetText());
  EXPECT_EQ(LineEnds(*text), LineEnds(*joined));
}

TEST(LineLayout, OneCharacterEditLaysOutOneParagraph) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string text;
  std::vector<int32_t> paraStarts;
  for (int k = 0; k < 40; ++k) {
    paraStarts.push_back(static_cast<int32_t>(text.size()));
    text += "w" + std::to_string(k) + "a bb" + std::to_string(k) + " cccc dddd eeee ffff\r";  // three lines
  }
  auto t = MakeText(&render, 60, text);
  ASSERT_EQ(t->fLineCount, 121);
  int64_t lines = t->LinesLaidOut(), paras = t->ParagraphsLaidOut(), widths = t->WidthsMeasured();
  int32_t measures = render.fMeasures;
  int32_t at = paraStarts[20] + 1;
  t->SetSelection(at, at);
  t->InsertString("q");
  t->UpdateLayout();
  EXPECT_EQ(t->ParagraphsLaidOut() - paras, 1);
  EXPECT_EQ(t->LinesLaidOut() - lines, 3);
  // Only the changed paragraph is measured (its line's characters for the
  // caret at most); the other paragraphs are not looked at.
  int32_t paraLength = paraStarts[21] - paraStarts[20] + 1;
  EXPECT_GE(t->WidthsMeasured() - widths, 1);
  EXPECT_LE(t->WidthsMeasured() - widths, paraLength);
  EXPECT_EQ(render.fMeasures - measures, t->WidthsMeasured() - widths);
  auto fresh = MakeText(&render, 60, t->GetText());
  EXPECT_EQ(LineEnds(*t), LineEnds(*fresh));
}

TEST(LineLayout, RemeasuresWhenTheFontChanges) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto t = MakeText(&render, 1000, "same words\rsame words");
  EXPECT_FLOAT_EQ(t->XOfChar(10), 50);
  TStyleElem bigger;
  bigger.CopyFrom(*t->Style(1));
  bigger.stSize = 20;
  t->SetStyleForRange(11, 21, bigger);
  t->UpdateLayout();
  EXPECT_FLOAT_EQ(t->XOfChar(21), 100);  // the same bytes in twice the size
  EXPECT_EQ(t->fLines->Get(2)->lineWidth, 100);
}

TEST(LineLayout, IconsAtRunEndsTakeRoomAndRaiseTheLine) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 100, "ab cd ef gh");
  TStyleElem other;
  other.CopyFrom(*text->Style(1));
  other.stColor = RGBColor{0xFFFF, 0, 0};
  text->SetStyleForRange(0, 2, other);  // "ab" is a run of its own
  text->fHyperResources->AddResource(2, 1);  // an icon after "ab": 1.2 x 10 = 12 wide and high
  text->InvalidateAll();
  text->UpdateLayout();
  ASSERT_EQ(text->fLineCount, 1);
  EXPECT_EQ(text->fLines->Get(1)->lineWidth, 55 + 12);
  EXPECT_EQ(text->fLines->Get(1)->height, 10 + (12 - 8));  // ascent 8 grows to 12
  EXPECT_EQ(text->fLines->Get(1)->theAscent, 12);
  EXPECT_FLOAT_EQ(text->XOfChar(2), 22);  // after the icon
  EXPECT_FLOAT_EQ(text->XOfChar(3), 27);
  render.fDrawn.clear();
  text->Draw(BWRect{0, 100, 0, 100});  // no picture cache: the icon is skipped, its room kept
  ASSERT_EQ(render.fDrawn.size(), 2u);
  EXPECT_EQ(render.fDrawn[0].text, u"ab");
  // Near the end of the line the icon pushes the next word on (the blank
  // stays at the end of the line).
  auto narrow = MakeText(&render, 60, "abcdefghij kl");
  narrow->SetStyleForRange(0, 10, other);
  narrow->fHyperResources->AddResource(10, 1);
  narrow->InvalidateAll();
  narrow->UpdateLayout();
  EXPECT_EQ(LineEnds(*narrow), (std::vector<int32_t>{11, 13}));
  EXPECT_EQ(narrow->fLines->Get(1)->lineWidth, 50 + 12 + 5);
}

// Shaping that drops the width of a blank ending right-to-left text.
class TDropTrailingBlankRender : public TFixedMetricsRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    TFixedMetricsRender::DrawTextRun(text, width, height, draw);
    bool hebrew = std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x0590 && c <= 0x05FF; });
    if (hebrew && !text.empty() && text.back() == u' ') width -= GetFontSize() * 0.5f;
  }
};

TEST(LineLayout, RightToLeftRangesKeepTheirTrailingBlank) {
  FixedMetricsScope metrics;
  TDropTrailingBlankRender render;
  auto text = MakeText(&render, 400, "ab \xD7\x90\xD7\x91 cd");
  render.fMeasured.clear();
  EXPECT_FLOAT_EQ(text->MeasureRange(3, 5, 0, false), 15);  // two letters and the blank
  ASSERT_FALSE(render.fMeasured.empty());
  EXPECT_EQ(render.fMeasured.front(), u"\u202A\u05D0\u05D1 \u05D0");
  // Left-to-right ranges are measured as they are.
  render.fMeasured.clear();
  EXPECT_FLOAT_EQ(text->MeasureRange(0, 3, 0, false), 15);
  EXPECT_EQ(render.fMeasured, (std::vector<std::u16string>{u"ab "}));
}

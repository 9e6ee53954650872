// Shared user-text operations: script fonts, bracket mirroring, size steps.

#include <gtest/gtest.h>

#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "text/user/user_text_utils.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

TEST(UserTextUtils, DefaultScriptFonts) {
  struct Case { int16_t language; const char* font; int16_t size; bool rtl; };
  const Case cases[] = {{2, "Corvessa", 16, false}, {3, "Tamberin", 24, true},
                        {7, "Fennari", 30, true},   {10, "Orthane", 16, false},
                        {1, "System", 14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::string font;
    int16_t size = 0;
    bool rtl = true;
    GetDefaultScriptFont(c.language, font, size, rtl);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(rtl, c.rtl);
  }
}

TEST(UserTextUtils, BracketsMirrorOnlyInRightToLeftRuns) {
  std::string all = "(a){b}.(c)";
  MirrorRightToLeftBrackets(all, static_cast<int16_t>(all.size()), nullptr);
  EXPECT_EQ(all, ")a(}b{.(c(");  // the bracket after "." stays

  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "(a) (b)");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(4, 7, rtl);
  std::string buffer = text->GetText();
  MirrorRightToLeftBrackets(buffer, static_cast<int16_t>(buffer.size()), text.get());
  EXPECT_EQ(buffer, "(a) )b(");
  EXPECT_TRUE(IsLTRDigit('5', text.get()));
  text->fRightToLeft = true;
  EXPECT_FALSE(IsLTRDigit('5', text.get()));
}

TEST(UserTextUtils, SizeStepsStayOnTheLadder) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abc");
  const int16_t before = text->Style(1)->stSize;
  StepTextSize(text.get(), 1);
  EXPECT_GT(text->Style(1)->stSize, before);
  StepTextSize(text.get(), -40);
  const int16_t smallest = text->Style(1)->stSize;
  StepTextSize(text.get(), -1);
  EXPECT_EQ(text->Style(1)->stSize, smallest);
  StepTextSize(text.get(), 40);
  const int16_t largest = text->Style(1)->stSize;
  StepTextSize(text.get(), 1);
  EXPECT_EQ(text->Style(1)->stSize, largest);
  EXPECT_GT(largest, smallest);
}

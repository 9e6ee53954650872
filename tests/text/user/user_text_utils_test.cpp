// Shared user-text operations: script fonts, bracket mirroring, size steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "support/string_list_fakes.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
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

namespace {

// Records the strips and corner pies of a focus ring.
class TRingRender : public TFixedMetricsRender {
 public:
  void DoPaintRect(const Rect& r) override { fRects.push_back(r); }
  void DoPaintArc(const Rect& r, float from, float to) override { fArcs.push_back({r, from, to}); }
  struct Arc {
    Rect r;
    float from, to;
  };
  std::vector<Rect> fRects;
  std::vector<Arc> fArcs;
};

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// A user text 100 wide: 20 characters of 5 to a line.
struct UtilsFixture {
  explicit UtilsFixture(const std::string& utf8, const std::string& font = "Test") {
    text.Init(&document, nullptr, BWRect{0, 100, 0, 100}, font, 10, RGBColor{}, false);
    text.fText->fRender = &render;
    text.fText->SetTextString(utf8, true);
    text.fText->UpdateLayout();
  }
  FixedMetricsScope metrics;
  TRingRender render;
  TUserDocument document{nullptr};
  TUserText text;
};

}  // namespace

TEST(UserTextUtils, FocusRingHasFourStripsAndPieCorners) {
  TRingRender render;
  DrawFocusRing(&render, 3, BWRect{10, 50, 20, 40}, false, nullptr);
  ASSERT_EQ(render.fRects.size(), 4u);
  EXPECT_TRUE(SameRect(render.fRects[0], Rect{20, 7, 40, 10}));   // left
  EXPECT_TRUE(SameRect(render.fRects[1], Rect{17, 10, 20, 50}));  // top
  EXPECT_TRUE(SameRect(render.fRects[2], Rect{40, 10, 43, 50}));  // bottom
  EXPECT_TRUE(SameRect(render.fRects[3], Rect{20, 50, 40, 53}));  // right
  ASSERT_EQ(render.fArcs.size(), 4u);
  struct Want { Rect r; float from, to; };
  const Want wants[] = {{{17, 7, 23, 13}, 90, 180}, {{17, 47, 23, 53}, 0, 90},
                        {{37, 7, 43, 13}, 180, 270}, {{37, 47, 43, 53}, 270, 360}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameRect(render.fArcs[k].r, wants[k].r));
    EXPECT_EQ(render.fArcs[k].from, wants[k].from);
    EXPECT_EQ(render.fArcs[k].to, wants[k].to);
  }
  DrawFocusRing(nullptr, 3, BWRect{10, 50, 20, 40}, true, nullptr);  // no render: nothing
}

TEST(UserTextUtils, HomeAndEndMoveByAWordThenToTheLineEdge) {
  // Lines: "alpha beta gamma " | "delta epsilon zeta"
  UtilsFixture f("alpha beta gamma delta epsilon zeta");
  ASSERT_EQ(f.text.fText->fLineCount, 2);
  const int32_t secondLine = f.text.fText->LineStart(2);
  struct Case { int32_t caret; bool forward, extend; int32_t start, end; };
  const Case cases[] = {
      {secondLine + 8, false, false, secondLine, secondLine},  // Home
      {secondLine + 2, true, false, 35, 35},                   // End of the last line: the text's end
      {3, true, false, secondLine - 1, secondLine - 1},        // End of a wrapped line: before its break
      {secondLine + 8, false, true, secondLine, secondLine + 8},  // Shift-Home keeps the far end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    f.text.SetSelection(c.caret, c.caret);
    MoveByWordOrToLineEdge(&f.text, c.forward, c.extend, true);
    EXPECT_EQ(f.text.fText->fSelStart, c.start);
    EXPECT_EQ(f.text.fText->fSelEnd, c.end);
  }
  // Without the line edge only the word move is made.
  f.text.SetSelection(8, 8);
  MoveByWordOrToLineEdge(&f.text, false, false, false);
  EXPECT_EQ(f.text.fText->fSelStart, 6);
  MoveByWordOrToLineEdge(nullptr, true, false, true);
}

TEST(UserTextUtils, CopiesAndPrintClonesKeepTheStyles) {
  UtilsFixture f("abc def ghi");
  TText& t = *f.text.fText;
  auto setFont = [&](int32_t from, int32_t to, const char* font) {
    TStyleElem style;
    t.MakeStyle(font, 0, 10, 0, false, RGBColor{}, 0, 0, false, false, style);
    t.SetStyleForRange(from, to, style);
  };
  setFont(0, 3, "Fennari");
  setFont(4, 7, "Tamberin");
  ASSERT_GE(t.fRuns.size(), 3u);

  TCharArray* chars = nullptr;
  int32_t length = 0;
  EXPECT_FALSE(CopyTextChars(nullptr, chars, length));
  ASSERT_TRUE(CopyTextChars(&t, chars, length));
  EXPECT_EQ(length, 11);
  EXPECT_EQ(chars->GetByte(4), 'd');
  delete chars;

  UtilsFixture copy("");
  CopyUserTextContent(&f.text, &copy.text);
  EXPECT_EQ(copy.text.fText->GetText(), "abc def ghi");
  ASSERT_EQ(copy.text.fText->fRuns.size(), t.fRuns.size());
  for (size_t k = 0; k < t.fRuns.size(); ++k)
    EXPECT_EQ(copy.text.fText->Style(copy.text.fText->fRuns[k].fStyle)->stFontName,
              t.Style(t.fRuns[k].fStyle)->stFontName);

  // At the print size step 17: the script fonts get their extra steps, capped at 19.
  SetBoolSetting(kSettingUsePrintDefaultFontSize, true, true);
  SetIntSetting(kSettingPrintFontSize, 17, true);
  TText* clone = CloneTextForRender(&f.text, &f.render, BWRect{0, 300, 0, 300}, true);
  SetBoolSetting(kSettingUsePrintDefaultFontSize, false, true);
  SetIntSetting(kSettingPrintFontSize, 4, true);
  ASSERT_NE(clone, nullptr);
  int32_t size17 = 0, size19 = 0;
  GetFontSizeForStep(17, size17);
  GetFontSizeForStep(19, size19);
  struct Want { int32_t pos; const char* font; int32_t size; };
  const Want wants[] = {{1, "Fennari", size19}, {5, "Tamberin", size19}, {9, "Test", size17}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.font);
    const TStyleElem* style = clone->Style(clone->fRuns[static_cast<size_t>(clone->RunOfChar(w.pos) - 1)].fStyle);
    EXPECT_EQ(style->stFontName, w.font);
    EXPECT_EQ(style->stSize, w.size);
  }
  EXPECT_EQ(clone->GetText(), "abc def ghi");
  delete clone;

  // Without the setting the sizes stay.
  TText* plain = CloneTextForRender(&f.text, &f.render, BWRect{0, 300, 0, 300}, true);
  EXPECT_EQ(plain->Style(plain->fRuns.front().fStyle)->stSize, 10);
  delete plain;
  TUserText empty;
  EXPECT_EQ(CloneTextForRender(&empty, &f.render, BWRect{}, false), nullptr);
}

TEST(UserTextUtils, FootnotesFollowABlankParagraph) {
  TCharArray chars(std::string("A\0", 2));
  TStyleInfoArray runs;
  TCharArray footnote(std::string("B\0C\0", 4));
  TStyleInfoArray footnoteRuns;
  auto* run = new TStyleInfoRec();
  run->stStartChar = 2;
  footnoteRuns.Add(run);
  AppendFootnoteText(footnote, footnoteRuns, chars, runs);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(chars.Data()), static_cast<size_t>(chars.GetSize())),
            std::string("A\0\r\0\r\0B\0C\0", 10));
  ASSERT_EQ(runs.Count(), 1);
  EXPECT_EQ(runs.GetRec(1)->stStartChar, 8);
  EXPECT_EQ(footnoteRuns.GetRec(1)->stStartChar, 2);  // the footnote's own runs are untouched
  runs.FreeAll();
  footnoteRuns.FreeAll();

  // Damaged RTF appends nothing and says so.
  TByteBuffer bad;
  bad.SetSize(4);
  bad.PutStrBytes(0, "junk");
  TCharArray kept(std::string("A\0", 2));
  TStyleInfoArray keptRuns;
  bool failed = false;
  AppendRTFFootnote(bad, kept, keptRuns, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(kept.GetSize(), 2);

  const std::string rtf = "{\\rtf1 Note}";
  TByteBuffer good;
  good.SetSize(static_cast<int32_t>(rtf.size()));
  good.PutStrBytes(0, rtf);
  AppendRTFFootnote(good, kept, keptRuns, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.Data()) + 6, 8), std::string("N\0o\0t\0e\0", 8));
  keptRuns.FreeAll();
}

TEST(UserTextUtils, ResourceBufferNeedsItsNamedFile) {
  TMapStrResource lists;
  gInternalStrResource = &lists;
  EXPECT_EQ(LoadResourceFileBuffer(), nullptr);  // no name
  lists.fTexts[{10453, 25}] = "no such file here.dat";
  EXPECT_EQ(LoadResourceFileBuffer(), nullptr);
  gInternalStrResource = nullptr;
}

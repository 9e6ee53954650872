// Words of diagrams: fonts by language, a new word's font and language, and
// fitting its rectangle to the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "diagram_test_support.h"
#include "foundation/text_sizes_colours.h"

using namespace diagram;
using namespace diagramtest;

namespace {

int32_t Ladder(int32_t step) {
  int32_t size = 0;
  GetFontSizeForStep(step, size);
  return size;
}

// Characters half the font size wide.
class TFixedWidthRender : public TRecordingDiagramRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
  }
};

TEST(DiagramTextTest, FontsByLanguageAndStep) {
  struct Case {
    int16_t language, step;
    bool larger;
    const char* font;
    int32_t ladderStep;
  };
  const Case cases[] = {{3, 0, false, "Tamberin", 7}, {2, 0, false, "Corvessa", 4}, {7, 2, false, "Fennari", 6},
                        {10, 5, false, "Orthane", 5}, {1, 5, true, "ZuvevEV-400/UZE", 7},
                        {1, 18, true, "ZuvevEV-400/UZE", 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    int32_t size = 0;
    std::string font;
    GetFontForLanguage(c.language, c.step, c.larger, size, font);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(size, Ladder(c.ladderStep));
  }
}

TEST(DiagramTextTest, NewWordTakesItsFontAndLanguage) {
  struct Case {
    const char* fontName;
    int16_t language;
    bool unicode;
    int16_t wantLanguage;
    const char* wantFont;
    int32_t wantSize;
  };
  const Case cases[] = {
      {"", 3, false, 3, "Tamberin", Ladder(8)},       // the language's own family, step 5 + 3
      {"Corvessa", 1, false, 2, "Corvessa", 5},        // a given font: the size in points
      {"", 1, false, 1, "ZuvevEV-400/UZE", Ladder(5)},  // any other family is language 1
      {"", 6, true, 6, "QuorvandelPS-400/FMT", Ladder(8)},  // Unicode keeps its language
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantFont);
    auto word = std::make_unique<TTextObject>();
    word->InitText(nullptr, Rect{10, 20, 30, 80}, c.language, 4, 17, 5, c.fontName, "w", "lemma", "N", "gloss",
                   c.unicode, true);
    EXPECT_EQ(word->fLanguageCode, c.wantLanguage);
    EXPECT_EQ(word->fFontName, c.wantFont);
    EXPECT_EQ(word->fFontSize, c.wantSize);
    EXPECT_EQ(word->fTypeCode, kTextObject);
    EXPECT_EQ(word->fColorCode, 4);
    EXPECT_EQ(word->fCategory, 17);
    EXPECT_EQ(word->fRect.left, 20);
  }
}

TEST(DiagramTextTest, MeasuringFitsTheWidestLineAndKeepsTheReadingSide) {
  TFixedWidthRender render;
  auto word = std::make_unique<TTextObject>();
  word->fFontName = "Corvessa";
  word->fFontSize = 10;
  float ascent = 0, descent = 0, leading = 0;
  render.SetFont("Corvessa", 0, 10);
  render.GetFontInfo(ascent, descent, leading);
  const int32_t lineHeight2 = RoundSingleToInt(2 * (ascent + descent + leading));

  Rect r{1, 100, 5, 110};
  word->MeasureTextWith(&render, 2, false, r, "ab\rabcd");
  EXPECT_EQ(r.top, 4);  // never above 4
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 124);  // 4 characters of 5 units, and 4
  EXPECT_EQ(r.bottom, 4 + lineHeight2 + 4);

  Rect rtl{10, 100, 20, 200};
  word->MeasureTextWith(&render, 3, false, rtl, "ab\rabcd");
  EXPECT_EQ(rtl.right, 200);
  EXPECT_EQ(rtl.left, 176);
}

}  // namespace

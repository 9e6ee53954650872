// Words of diagrams: fonts by language, a new word's font and language, and
// fitting its rectangle to the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "diagram_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_viewer.h"

using namespace diagramtest;

namespace {

int32_t Ladder(int32_t step) {
  int32_t size = 0;
  GetFontSizeForStep(step, size);
  return size;
}

// Characters half the font size wide; drawn lines are recorded with the pen.
class TFixedWidthRender : public TRecordingDiagramRender {
 public:
  struct Drawn {
    std::u16string text;
    float h;
    RGBColor color;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
    RGBColor color;
    GetForeColor(color);
    if (draw) fDrawn.push_back({text, PenPosition().h, color});
  }
  std::vector<Drawn> fDrawn;
};

// A viewer whose owner shows links in red.
class TLinkViewer : public TProtoDiagramViewer {
 public:
  TLinkViewer() : TProtoDiagramViewer(nullptr, 100) {}
  bool GetLinkStyle(RGBColor& color, uint8_t& style) const override {
    color = RGBColor{0xffff, 0, 0};
    style = 4;
    return true;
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

TEST(DiagramTextTest, ExportDrawsLegacyWordsInTheUnicodeFont) {
  struct Case {
    const char* what;
    int16_t language;
    bool unicode, exportFlag, wholeView, setting;
    bool converted;
    Rect want;
  };
  // D is 100 wide and 50 high.
  const Case cases[] = {
      {"screen", 2, false, false, false, true, false, Rect{0, 0, 50, 100}},
      {"Greek export", 2, false, true, false, true, true, Rect{-4, 0, 46, 120}},
      {"Hebrew export", 3, false, true, false, true, true, Rect{-1, 0, 49, 120}},
      {"Latin export", 1, false, true, false, true, true, Rect{0, 0, 50, 120}},
      {"Unicode word", 2, true, true, false, true, false, Rect{0, 0, 50, 100}},
      {"whole view", 2, false, true, true, true, false, Rect{0, 0, 50, 100}},
      {"setting off", 2, false, true, false, false, false, Rect{0, 0, 50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTextObject word;
    word.fLanguageCode = c.language;
    word.fUnicode = c.unicode;
    word.fFontName = "Corvessa";
    word.fFontSize = static_cast<int16_t>(Ladder(9));
    word.fText = "logos";
    SetBoolSetting(kSettingExportUnicode, c.setting, true);
    gDrawingWholeDiagramView = c.wholeView;
    Rect d{0, 0, 50, 100};
    TTextDrawFont font;
    GetTextDrawFont(word, c.exportFlag, d, font);
    gDrawingWholeDiagramView = false;
    SetBoolSetting(kSettingExportUnicode, true, true);
    EXPECT_EQ(font.unicodeExport, c.converted);
    EXPECT_EQ(font.font, c.converted ? "QuorvandelPS-400/FMT" : "Corvessa");
    EXPECT_FLOAT_EQ(font.size, static_cast<float>(c.converted && c.language == 3 ? Ladder(7) : Ladder(9)));
    EXPECT_FALSE(font.text.empty());
    EXPECT_EQ(d.top, c.want.top);
    EXPECT_EQ(d.bottom, c.want.bottom);
    EXPECT_EQ(d.right, c.want.right);
  }
}

TEST(DiagramTextTest, WordsDrawTheirLinesOnTheirReadingSideAndLinksInTheViewersColour) {
  TLinkViewer viewer;
  std::unique_ptr<TDiagramObject> object(MakeObject({.type = kTextObject, .r = Rect{0, 100, 40, 200}}, &viewer));
  auto* word = static_cast<TTextObject*>(object.get());
  word->fFontName = "Tamberin";
  word->fFontSize = 10;
  word->fLanguageCode = 3;
  word->fText = "ab\rabcd";
  word->fColorCode = 3;
  word->SetColorFromCode();
  TFixedWidthRender render;
  word->Draw(&render, 0, 0, Point{}, true, false);
  ASSERT_EQ(render.fDrawn.size(), 2u);
  EXPECT_FLOAT_EQ(render.fDrawn[0].h, 200 - 2 - 10);  // right-aligned
  EXPECT_FLOAT_EQ(render.fDrawn[1].h, 200 - 2 - 20);
  RGBColor red;
  GetColorCodeRGB(3, red);
  EXPECT_EQ(render.fDrawn[0].color.red, red.red);

  word->fLinkNumber = 5;
  TFixedWidthRender linked;
  word->Draw(&linked, 0, 0, Point{}, true, false);
  ASSERT_FALSE(linked.fDrawn.empty());
  EXPECT_EQ(linked.fDrawn[0].color.red, 0xffff);
  EXPECT_EQ(linked.fDrawn[0].color.green, 0);

  // An attached editor draws the text instead.
  word->fEditor = word;
  TFixedWidthRender edited;
  word->Draw(&edited, 0, 0, Point{}, true, false);
  EXPECT_TRUE(edited.fDrawn.empty());
  word->fEditor = nullptr;
}

}  // namespace

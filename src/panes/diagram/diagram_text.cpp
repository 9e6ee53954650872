// Words of diagrams: their fonts by language, placing a new word and fitting
// its rectangle to its text.

#include <algorithm>
#include <cmath>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "text/layout/text_object.h"

namespace {

constexpr const char* kLatinDiagramFont = "ZuvevEV-400/UZE";
constexpr int32_t kLargestStep = 19;

int32_t LadderSize(int32_t step) {
  int32_t size = 0;
  GetFontSizeForStep(std::min(step, kLargestStep), size);
  return size;
}

}  // namespace

void GetFontForLanguage(int16_t language, int16_t step, bool larger, int32_t& pointSize, std::string& fontName) {
  int32_t s = step == 0 ? 4 : step;
  switch (language) {
    case 2:
      fontName = "Corvessa";
      break;
    case 3:
      fontName = "Tamberin";
      s += 3;
      break;
    case 6:
      fontName = "Qubrith";
      s += 3;
      break;
    case 7:
      fontName = "Fennari";
      s += 4;
      break;
    case 8:
      fontName = "Tobrenn";
      s += 3;
      break;
    case 10:
      fontName = "Orthane";
      break;
    default:
      fontName = kLatinDiagramFont;
      if (larger) s += 2;
      break;
  }
  pointSize = LadderSize(s);
}

int16_t LanguageOfFontFamily(const std::string& fontSpec) {
  std::string family, face;
  ParseFontSpec(fontSpec, family, face);
  if (family == "Tamberin") return 3;
  if (family == "Corvessa") return 2;
  if (family == "Qubrith") return 6;
  if (family == "Fennari") return 7;
  if (family == "Tobrenn") return 8;
  return 1;
}

void TTextObject::InitText(TDocument* document, const Rect& r, int16_t languageCode, int16_t colorCode,
                           int16_t category, int16_t size, const std::string& fontName, const std::string& text,
                           const std::string& lemma, const std::string& parsing, const std::string& gloss,
                           bool unicode, bool noMeasure) {
  std::string font;
  int32_t points = 0;
  if (unicode) {
    // Greek, Hebrew, Syriac, Arabic and uncial, as the appearance settings give them.
    std::string fonts[5];
    const bool known = gTextUnicodeFonts != nullptr && gTextUnicodeFonts(fonts);
    int index = 0;
    int32_t extraSteps = 0;
    switch (languageCode) {
      case 3:
        index = 1;
        extraSteps = 3;
        break;
      case 6:
        index = 2;
        extraSteps = 3;
        break;
      case 7:
        index = 3;
        extraSteps = 4;
        break;
      case 10:
        index = 4;
        break;
      default:
        break;
    }
    font = known ? fonts[index] : kFallbackUnicodeFont;
    points = LadderSize(size + extraSteps);
  } else if (!fontName.empty()) {
    font = fontName;
    points = size;
  } else {
    GetFontForLanguage(languageCode, size, false, points, font);
  }
  fFontName = font;
  fFontSize = static_cast<int16_t>(std::clamp(points, 0, 32767));
  fFontStyle = 0;
  fUnicode = unicode;
  Rect rect = r;
  if (!noMeasure) MeasureText(document, languageCode, false, rect, text);
  InitTextObject(this, document, nullptr, nullptr, true, rect);
  fLanguageCode = unicode ? languageCode : LanguageOfFontFamily(font);
  fColorCode = colorCode;
  fCategory = category;
  fText = text;
  fLemma = lemma;
  fParsing = parsing;
  fGloss = gloss;
  SetColorFromCode();
  fEditor = nullptr;
}

void TTextObject::MeasureText(TDocument* document, int16_t languageCode, bool styled, Rect& r,
                              const std::string& text) {
  TRender* render = document != nullptr && gDiagramDocumentServices.render != nullptr
                        ? gDiagramDocumentServices.render(document)
                        : nullptr;
  if (render != nullptr) MeasureTextWith(render, languageCode, styled, r, text);
}

void TTextObject::MeasureTextWith(TRender* render, int16_t languageCode, bool styled, Rect& r,
                                  const std::string& text) {
  render->SaveState();
  render->SetFont(fFontName, styled ? fFontStyle : 0, static_cast<float>(fFontSize));
  auto decode = [&](const std::string& bytes) { return fUnicode ? AnsiToUStr(bytes) : MacRomanToUStr(bytes); };
  int32_t top = std::max<int32_t>(r.top, 4);
  if (styled) {
    float width = 0, height = 0;
    render->LayoutText(decode(text), width, height, static_cast<float>(int32_t{r.right} - r.left), 0, false);
    r = ClampedRect(top, r.left, top + RoundSingleToInt(height) + 4, r.right);
  } else {
    float widest = 0;
    int32_t lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\r', start);
      if (end == std::string::npos) end = text.size();
      widest = std::max(widest, render->TextWidthF(decode(text.substr(start, end - start))));
      ++lines;
      start = end + 1;
    }
    float ascent = 0, descent = 0, leading = 0;
    render->GetFontInfo(ascent, descent, leading);
    const int32_t width = RoundSingleToInt(widest) + 4;
    const int32_t height = RoundSingleToInt(lines * (ascent + descent + leading)) + 4;
    if (RightToLeft(languageCode))
      r = ClampedRect(top, int32_t{r.right} - width, top + height, r.right);
    else
      r = ClampedRect(top, r.left, top + height, int32_t{r.left} + width);
  }
  render->RestoreState();
}


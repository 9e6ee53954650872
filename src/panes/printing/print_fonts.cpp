#include "panes/printing/print_fonts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/text_sizes_colours.h"
#include "text/layout/text_object.h"

namespace {

bool HasFamily(const std::string& fontName, const char* family) {
  std::string lower = fontName;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find(family) != std::string::npos;
}

int32_t ScriptAdjustment(const std::string& fontName) {
  if (HasFamily(fontName, "tamberin") || HasFamily(fontName, "qubrith") || HasFamily(fontName, "tobrenn")) return 3;
  if (HasFamily(fontName, "fennari")) return 4;
  return 0;
}

bool IsScriptFamily(const std::string& fontName) {
  for (const char* family : {"corvessa", "tamberin", "qubrith", "fennari", "orthane", "tobrenn", "olvanis", "scrivel"})
    if (HasFamily(fontName, family)) return true;
  return false;
}

}  // namespace

void SetPrintFontSizes(TSingleVerse& verse, EPrintSizing sizing, int32_t printStep, int32_t paneStep,
                       bool textPane) {
  if (sizing == EPrintSizing::kKeep) return;
  for (int32_t n = 1; n <= verse.RunCount(); ++n) {
    TStyleInfoRec* run = verse.Run(n);
    int32_t step = printStep;
    if (sizing == EPrintSizing::kRelative) {
      GetStepForFontSize(run->stSize, step);
      step += printStep - paneStep;
    } else {
      step += ScriptAdjustment(run->stFontName);
      if (textPane && run->stIsRef && ScriptAdjustment(run->stFontName) == 0) --step;
    }
    int32_t size = 12;
    GetFontSizeForStep(std::clamp(step, 1, 19), size);
    run->stSize = static_cast<int16_t>(size);
  }
}

void UseUnicodePrintFonts(TSingleVerse& verse) {
  std::string fonts[5];
  const bool known = gTextUnicodeFonts != nullptr && gTextUnicodeFonts(fonts);
  // Greek, Hebrew, Syriac, Arabic and uncial, as the appearance settings keep them.
  const char* families[5] = {"corvessa", "tamberin", "qubrith", "fennari", "orthane"};
  for (int32_t n = 1; n <= verse.RunCount(); ++n) {
    TStyleInfoRec* run = verse.Run(n);
    if (!IsScriptFamily(run->stFontName)) continue;
    std::string unicode = kFallbackUnicodeFont;
    for (int i = 0; i < 5; ++i)
      if (known && HasFamily(run->stFontName, families[i]) && !fonts[i].empty()) unicode = fonts[i];
    run->stFontName = unicode;
  }
}

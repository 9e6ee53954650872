// Builders that append styled text to verse fragments, keeping one encoding
// per fragment, and the clean-ups fragments get before they go out.

#include "documents/export/verse_builders.h"

#include <algorithm>

#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/palette_colours.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menus.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"

namespace {

constexpr const char* kInterfaceFont = "QuorvandelPS-400/FMT";
constexpr uint8_t kNonBreakingSpaceByte = 202;

std::string SystemFont() {
  std::string spec;
  GetSystemFontName(spec);
  return spec;
}

int16_t StepSizeDown(int16_t size, int32_t steps) {
  int32_t step = 0;
  GetStepForFontSize(size, step);
  int32_t result = 0;
  GetFontSizeForStep(std::max(1, step - steps), result);
  return static_cast<int16_t>(result);
}

bool MacRomanCanHold(const std::string& utf8) {
  for (char16_t c : AnsiToUStr(utf8)) {
    uint8_t b = 0;
    if (!UnicharToMacRoman(c, b)) return false;
  }
  return true;
}

bool IsCitationBlank(uint8_t c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == kNonBreakingSpaceByte;
}

int32_t NearestPaletteCode(const RGBColor& c) {
  int32_t code = 0;
  FindNearestPaletteColor(c, code);
  return code;
}

// Removes run k with count characters from its start (links and later runs
// follow).
void RemoveRunAndChars(TSingleVerse& v, int32_t k, int32_t from, int32_t count) {
  count = std::clamp(count, 0, v.fNumChars - from);
  v.fChars.erase(static_cast<size_t>(from), static_cast<size_t>(count));
  v.fNumChars -= count;
  v.MoveLinksForDelete(from, count);
  std::vector<std::unique_ptr<TStyleInfoRec>>& runs = v.fStyleInfo;
  runs.erase(runs.begin() + (k - 1));
  if (k <= static_cast<int32_t>(v.fRunBreaks.size())) v.fRunBreaks.erase(v.fRunBreaks.begin() + (k - 1));
  for (int32_t r = k; r <= v.RunCount(); ++r) v.Run(r)->stStartChar = std::max(from, v.Run(r)->stStartChar - count);
  if (v.RunCount() > 0) v.Run(1)->stStartChar = 0;
  v.fNumStyles = v.RunCount();
}

}  // namespace

std::string FontFamilyOf(const std::string& fontSpec) {
  std::string family, face;
  ParseFontSpec(fontSpec, family, face);
  return family.empty() ? fontSpec : family;
}

int16_t LanguageOfFont(const std::string& fontSpec) {
  const std::string f = FontFamilyOf(fontSpec);
  if (f == "Corvessa") return kScriptGreek;
  if (f == "Orthane") return kScriptUncial;
  if (f == "Tamberin") return kScriptHebrew;
  if (f == "Qubrith") return kScriptSyriac;
  if (f == "Fennari") return kScriptArabic;
  if (f == "Olvanis") return kScriptTranslit;
  if (f == "Scrivel") return kScriptManuscript;
  if (f == "Tobrenn") return kScriptPaleoHebrew;
  return kScriptLatin;
}

std::string FontOfLanguage(int16_t language) {
  switch (language) {
    case kScriptGreek: return "Corvessa";
    case kScriptHebrew: return "Tamberin";
    case kScriptTranslit: return "Olvanis";
    case kScriptManuscript: return "Scrivel";
    case kScriptSyriac: return "Qubrith";
    case kScriptArabic: return "Fennari";
    case kScriptPaleoHebrew: return "Tobrenn";
    case kScriptUncial: return "Orthane";
    default: return SystemFont();
  }
}

void LegacyTextToUTF8(const std::string& text, int16_t language, std::string& utf8) {
  utf8.clear();
  if (text.empty()) return;
  if (language == kScriptLatin) {
    utf8 = MacRomanToUTF8(text);
    return;
  }
  LegacyTextToUnicode(text, language, utf8);
}

void AppendVerseMenuItem(TMenu* menu, const TSingleVerse& fragment) {
  std::u16string prefix;
  fragment.GetUnicodePrefix(50, prefix);
  if (!prefix.empty()) AppendMenuItem(menu, prefix);
  else AppendMenuItemMac(menu, fragment.Text());
}

void TSingleVerse::AppendStyledString(const std::string& text, const std::string& fontName,
                                      bool isRef, bool rev, uint8_t face, int16_t size) {
  AppendStyledStringMarked(text, fontName, false, isRef, rev, face, size);
}

void TSingleVerse::AppendStyledStringMarked(const std::string& text, const std::string& fontName,
                                            bool textIsUTF8, bool isRef, bool rev, uint8_t face,
                                            int16_t size) {
  AppendStyledStringWithColor(text, fontName, textIsUTF8, isRef, rev, 1, face, size);
}

void TSingleVerse::AppendStyledStringWithColor(const std::string& text, const std::string& fontName,
                                               bool textIsUTF8, bool isRef, bool rev,
                                               int32_t colorCode, uint8_t face, int16_t size) {
  std::string converted = text;
  std::string font = fontName;
  ConvertStringForVerse(converted, font, textIsUTF8, size);
  AppendString(converted);
  RGBColor color;
  GetColorCodeRGB(colorCode, color);
  ApplyStyle(0, static_cast<int32_t>(converted.size()), font, size, face, rev, isRef, color, 0, 0,
             false, false, false);
}

void TSingleVerse::ConvertStringForVerse(std::string& text, std::string& fontName, bool textIsUTF8,
                                         int16_t& size) {
  if (!fHasUTF8Chars) {
    if (!textIsUTF8) return;
    if (MacRomanCanHold(text)) text = AnsiToMacRoman(text);
    else ConvertToUTF8();
    return;
  }
  const int16_t language = LanguageOfFont(fontName);
  if (language == kScriptLatin) {
    if (!textIsUTF8) text = MacRomanToUTF8(text);
    return;
  }
  // Text already in UTF-8 needs no decoding, but a legacy script font cannot
  // show it: it takes the Unicode font of its script like converted text.
  if (!textIsUTF8) {
    std::string utf8;
    LegacyTextToUTF8(text, language, utf8);
    text = utf8;
  }
  // The script fonts of the appearance settings, whether or not they are
  // chosen for export.
  TExportScriptFonts fonts = GetExportScriptFonts();
  if (gExportScriptFontsHook != nullptr) gExportScriptFontsHook(fonts);
  switch (language) {
    case kScriptGreek: fontName = fonts.greek; break;
    case kScriptUncial: fontName = fonts.uncial; break;
    case kScriptHebrew:
    case kScriptPaleoHebrew:
      fontName = fonts.hebrew;
      size = StepSizeDown(size, 3);
      break;
    case kScriptSyriac:
      fontName = fonts.syriac;
      size = StepSizeDown(size, 4);
      break;
    case kScriptArabic:
      fontName = fonts.arabic;
      size = StepSizeDown(size, 6);
      break;
    default: fontName = kInterfaceFont; break;  // transliteration, manuscripts
  }
}

void TSingleVerse::ConvertToUTF8() {
  if (fHasUTF8Chars) return;
  TSingleVerse copy;
  copy.Assign(*this);
  copy.Clear();
  copy.fHasUTF8Chars = true;
  if (RunCount() == 0) {
    copy.AppendString(MacRomanToUTF8(Text()));
  }
  for (int32_t r = 1; r <= RunCount(); ++r) {
    const TStyleInfoRec& run = *Run(r);
    const int32_t from = r == 1 ? 0 : std::clamp(run.stStartChar, 0, fNumChars);
    const int32_t to = std::clamp(RunEnd(r), from, fNumChars);
    // A run forced to Unicode already holds UTF-8.
    copy.AppendStyledStringMarked(fChars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)),
                                  run.stFontName, run.stForceUnicode, run.stIsRef, run.stRev,
                                  run.stFace, run.stSize);
  }
  Assign(copy);
}

void TSingleVerse::AppendTextChars(const std::string& text, int16_t language, bool noBrackets) {
  AppendString(text);
  const std::string systemFont = SystemFont();
  const std::string font = FontOfLanguage(language);
  const bool rev = language == kScriptHebrew || language == kScriptSyriac || language == kScriptArabic ||
                   language == kScriptPaleoHebrew;
  const RGBColor black{0, 0, 0};
  const auto n = static_cast<int32_t>(text.size());
  ApplyStyle(0, n, font, 12, 0, rev, false, black, 0, 0, false, false, false);
  if (noBrackets || font == systemFont) return;
  size_t at = 0;
  while (true) {
    const size_t open = text.find('[', at);
    if (open == std::string::npos) break;
    const size_t close = text.find(']', open);
    if (close == std::string::npos) break;
    ApplyStyle(static_cast<int32_t>(open), static_cast<int32_t>(close + 1), systemFont, 12, 0, false,
               false, black, 0, 0, false, false, false);
    at = close + 1;
  }
}

void TSingleVerse::MarkNonBreakingSpaces(bool remove) {
  const std::string systemFont = SystemFont();
  for (int32_t p = 0; p < fNumChars; ++p) {
    if (static_cast<uint8_t>(fChars[static_cast<size_t>(p)]) != kNonBreakingSpaceByte) continue;
    if (remove) {
      fChars[static_cast<size_t>(p)] = '\0';
      continue;
    }
    TStyleInfoRec like;
    int32_t first = 1, last = 1;
    FindRunRange(p, p + 1, first, last);
    if (Run(first) != nullptr) like.CopyFrom(*Run(first));
    like.stFontName = systemFont;
    like.stSize = 1;
    ApplyRunStyle(p, p + 1, like);
  }
}

void TSingleVerse::FontMetricsForRun(const std::string& fontName, int16_t size, float& ascent, float& height,
                                     uint8_t face) {
  float descent = 0, leading = 0;
  ascent = 0;
  GetFontMetrics(fontName, face, ascent, descent, leading, size);
  height = ascent + descent + leading;
}

void TSingleVerse::PrepareForCitation(int32_t colorA, int32_t colorB) {
  if (colorA != colorB) {
    for (auto& run : fStyleInfo) {
      if (NearestPaletteCode(run->stColor) == 4) run->stFace = 0;
    }
    NormalizeRuns();
    for (int32_t r = RunCount(); r >= 1; --r) {
      const int32_t from = r == 1 ? 0 : Run(r)->stStartChar;
      const int32_t to = std::min(RunEnd(r), fNumChars);
      if (to - from <= 2 || NearestPaletteCode(Run(r)->stColor) != colorB) continue;
      std::string body = fChars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
      const size_t b = body.find_first_not_of(" \t\r");
      const size_t e = body.find_last_not_of(" \t\r");
      if (b == std::string::npos) continue;
      const char first = body[b];
      const char last = body[e];
      if ((first != '[' && first != '{') || (last != ']' && last != '}')) continue;
      int32_t count = to - from;
      const bool blankBefore =
          from > 0 && IsCitationBlank(static_cast<uint8_t>(fChars[static_cast<size_t>(from - 1)]));
      const bool blankAfter =
          to < fNumChars && IsCitationBlank(static_cast<uint8_t>(fChars[static_cast<size_t>(to)]));
      if (blankBefore && blankAfter) ++count;
      RemoveRunAndChars(*this, r, from, count);
    }
  }
  const bool scale = GetBoolSetting(kSettingCitToolScaleFontSize);
  const auto step = static_cast<int32_t>(GetIntSetting(kSettingCitToolTheScaledFontSize));
  int32_t largest = 0;
  GetFontSizeForStep(19, largest);
  for (auto& run : fStyleInfo) {
    run->stFace = static_cast<uint8_t>(run->stFace & 2);
    run->stColor = RGBColor{0, 0, 0};
    if (!scale) continue;
    const std::string f = FontFamilyOf(run->stFontName);
    int32_t s = step;
    if (f == "Tamberin" || f == "Qubrith" || f == "Tobrenn") s += 4;
    else if (f == "Corvessa") s += 1;
    else if (f == "Fennari") s += 5;
    int32_t size = 0;
    GetFontSizeForStep(s, size);
    run->stSize = static_cast<int16_t>(std::min(size, largest));
  }
}

void TSingleVerse::LoadFromText(const TText& text, int32_t from, int32_t to) {
  Clear();
  fHasUTF8Chars = text.fUTF8;
  from = std::clamp(from, 0, text.fLength);
  to = std::clamp(to, from, text.fLength);
  AppendString(text.GetTextRange(from, to - from));
  for (int32_t run = 1; run <= static_cast<int32_t>(text.fRuns.size()); ++run) {
    const int32_t start = text.RunStart(run);
    const int32_t end = text.fRuns[static_cast<size_t>(run - 1)].fEnd;
    if (end > from) {
      if (const TStyleElem* style = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle)) {
        const int16_t language = LanguageOfFont(style->stFontName);
        const bool scriptText = language == kScriptGreek || language == kScriptHebrew || language == kScriptSyriac ||
                                language == kScriptArabic || language == kScriptPaleoHebrew;
        ApplyStyle(std::max(start - from, 0), std::min(end, to) - from, style->stFontName, style->stSize,
                   style->stFace, style->stRev, !scriptText, style->stColor, style->stSuperScript,
                   style->stStyleID, style->stUseSmallCaps, false, style->stForceUnicode);
      }
    }
    if (end >= to) break;
  }
  if (text.fParaFormats) {
    std::vector<int32_t> marks;
    for (int32_t i = 1; i <= text.fParaFormats->Count(); ++i) marks.push_back(text.fParaFormats->Get(i));
    AppendParaMarks(marks, static_cast<int32_t>(marks.size()));
  }
}

void TSingleVerse::CopyToText(TText& text, bool withMarks) const {
  text.fUTF8 = fHasUTF8Chars;
  const int32_t at = text.fSelStart;
  text.InsertString(Text());
  for (int32_t r = 1; r <= RunCount(); ++r) {
    const TStyleInfoRec& run = *Run(r);
    const int32_t from = r == 1 ? 0 : run.stStartChar;
    const int32_t to = std::min(RunEnd(r), fNumChars);
    if (to <= from) continue;
    TStyleElem style;
    text.MakeStyle(run.stFontName, 0, run.stSize, run.stFace, run.stRev, run.stColor, run.stSuperScript,
                   run.stStyleID, run.stUseSmallCaps, run.stForceUnicode, style);
    text.SetStyleForRange(at + from, at + to, style);
  }
  if (withMarks) {
    auto formats = std::make_unique<TLongIntArray>();
    auto starts = std::make_unique<TLongIntArray>();
    for (int32_t i = 0; i < std::min<int32_t>(fNumParaMarks, static_cast<int32_t>(fParaMarks.size())); ++i) {
      formats->Add(fParaMarks[static_cast<size_t>(i)]);
      starts->Add(0);
    }
    text.fParaCount = formats->Count();
    text.fParaFormats = text.fParaCount > 0 ? std::move(formats) : nullptr;
    text.fParaStarts = text.fParaCount > 0 ? std::move(starts) : nullptr;
  }
  text.MergeRuns();
}

void TSingleVerse::LoadFromTextWithUnicode(const TText& text, bool bytesOnly) {
  if (bytesOnly) {
    Clear();
    AppendString(text.GetText());
  } else {
    LoadFromText(text, 0, text.fLength);
  }
  fHasUTF8Chars = text.fUTF8;
  const std::string unconverted = Text();
  ConvertToUnicode(false);
  // The Unicode form follows the settings; the bytes stay as the text has them.
  if (!bytesOnly) {
    fChars = unconverted;
    fNumChars = static_cast<int32_t>(unconverted.size());
  }
}

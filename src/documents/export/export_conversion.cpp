// Legacy-font text on its way out: the export settings and the conversion to
// UTF-16 with direction marks.

#include <algorithm>

#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/fonts/font_cache.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/legacy_to_utf8.h"
#include "foundation/char_array.h"
#include "text/scripts/script_codes.h"

namespace {

// The script of one of the program's own fonts; 0 for any other font.
int16_t ScriptOfFont(const std::string& spec) {
  const int16_t language = LanguageOfFont(spec);
  return language == kLangLatin ? 0 : language;
}

bool IsRightToLeftFont(const std::string& spec) {
  const int16_t s = ScriptOfFont(spec);
  return s == kScriptHebrew || s == kScriptPaleoHebrew || s == kScriptSyriac || s == kScriptArabic;
}

}  // namespace

void TSingleVerse::ReadExportSettings() {
  fUseUnicode = GetBoolSetting(kSettingExportUnicode);
  fGreekExportMode = static_cast<int16_t>(GetIntSetting(kSettingGreekExportConvert));
  fHebrewExportMode = static_cast<int16_t>(GetIntSetting(kSettingHebrewExportConvert));
  fHebrewStripLevel = static_cast<int16_t>(GetIntSetting(kSettingNewStripHebrewExport));
  fStripGreek = GetBoolSetting(kSettingStripGreekExport);
  fForceTransliteration = gCopyingAsTransliteration;
  fReverseHebrew = GetBoolSetting(kSettingReverseHebrewClip) && !fUseUnicode &&
                   fHebrewExportMode != 6 && fHebrewExportMode != 7;
}

void TSingleVerse::PrepareExport(int32_t wrapWidth, bool justify) {
  ReadExportSettings();
  if (fGreekExportMode > 1 && !HasFont("Corvessa") && !HasFont("Orthane")) fGreekExportMode = 1;
  if (fHebrewExportMode >= 2 && fHebrewExportMode <= 5 && !HasFont("Tamberin")) fHebrewExportMode = 1;
  if ((fHebrewExportMode == 6 || fHebrewExportMode == 7) && !HasFont("Tamberin") &&
      !HasFont("Qubrith") && !HasFont("Fennari") && !HasFont("Tobrenn"))
    fHebrewExportMode = 1;
  if (fReverseHebrew) {
    fIsLeftJust = justify;
    fLineWidth = 0;
    const double width = fHebrewExportMode > 1 ? wrapWidth * 1.1 + 0.5 : wrapWidth;
    fMaxLineWidth = static_cast<int16_t>(std::clamp<double>(width, 0, INT16_MAX));
  }
}

void TSingleVerse::ConvertForExport() {
  if (fUseUnicode || fHasUTF8Chars) ConvertToUnicode(true);
}

void TSingleVerse::ConvertToUnicode(bool withMarks) {
  fUnicode.clear();
  fRunUnicodeStarts.clear();
  fLinkUnicodeRanges.assign(fLinkRanges.size(), TLinkRange{});
  fLinkUnicodeTextPositions.assign(fLinkTextPositions.size(), 0);
  std::vector<int32_t> unicodeAt(static_cast<size_t>(fNumChars) + 1, 0);

  // Each byte position learns the UTF-16 index its character starts at, so
  // links find their places in the Unicode form.
  auto decode = [&](int32_t from, int32_t to, int16_t script, bool utf8) {
    const std::string bytes = fChars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    const int32_t n = to - from;
    auto mark = [&](int32_t p) { unicodeAt[static_cast<size_t>(from + p)] = static_cast<int32_t>(fUnicode.size()); };
    if (utf8) {
      int32_t p = 0;
      while (p < n) {
        int32_t len = 1;
        const auto b = static_cast<unsigned char>(bytes[static_cast<size_t>(p)]);
        if (b >= 0xF0) len = 4;
        else if (b >= 0xE0) len = 3;
        else if (b >= 0xC0) len = 2;
        len = std::min(len, n - p);
        for (int32_t k = 0; k < len; ++k) mark(p + k);
        fUnicode += AnsiToUStr(bytes.substr(static_cast<size_t>(p), static_cast<size_t>(len)));
        p += len;
      }
    } else if (script == 0) {
      for (int32_t p = 0; p < n; ++p) {
        mark(p);
        fUnicode += MacRomanToUnichar(static_cast<uint8_t>(bytes[static_cast<size_t>(p)]));
      }
    } else {
      TCharArray buffer(bytes);
      // Marks are stored before their letter; Unicode wants them after.
      if (script == kScriptHebrew || script == kScriptPaleoHebrew) ReorderHebrewMarks(0, n, buffer);
      int32_t p = 0;
      while (p < n) {
        const int32_t at = p;
        std::string piece;
        DecodeLegacyChar(script, buffer, n, piece, p);
        p = std::max(p, at) + 1;  // the decoder stops on the last byte it took
        for (int32_t k = at; k < std::min(p, n); ++k) mark(k);
        fUnicode += AnsiToUStr(piece);
      }
    }
    unicodeAt[static_cast<size_t>(to)] = static_cast<int32_t>(fUnicode.size());
  };

  if (fStyleInfo.empty()) {
    decode(0, fNumChars, 0, fHasUTF8Chars);
  } else {
    for (int32_t r = 1; r <= RunCount(); ++r) {
      const TStyleInfoRec& run = *Run(r);
      const int32_t from = r == 1 ? 0 : std::clamp(run.stStartChar, 0, fNumChars);
      const int32_t to = std::clamp(RunEnd(r), from, fNumChars);
      if (!fHasUTF8Chars) {
        const bool rtl = IsRightToLeftFont(run.stFontName);
        if (!withMarks) {
          if (r == 1 && rtl) fUnicode += u'\u200E';
        } else if (r > 1) {
          // Marks only where right-to-left text is common around the run.
          int32_t rtlCount = 0;
          for (int32_t k = std::max(1, r - 4); k <= std::min(RunCount(), r + 4); ++k)
            if (IsRightToLeftFont(Run(k)->stFontName)) ++rtlCount;
          const bool prevRtl = IsRightToLeftFont(Run(r - 1)->stFontName);
          if (rtlCount >= 3 && rtl && !prevRtl) fUnicode += u'\u200F';
          if (rtlCount >= 3 && !rtl && prevRtl) fUnicode += u'\u200E';
        }
      }
      fRunUnicodeStarts.push_back(static_cast<int32_t>(fUnicode.size()));
      decode(from, to, fHasUTF8Chars || run.stForceUnicode ? 0 : ScriptOfFont(run.stFontName),
             fHasUTF8Chars || run.stForceUnicode);
    }
  }
  fNumUnicode = static_cast<int32_t>(fUnicode.size());
  auto at = [&](int32_t p) { return unicodeAt[static_cast<size_t>(std::clamp(p, 0, fNumChars))]; };
  for (size_t n = 0; n < fLinkRanges.size(); ++n) {
    fLinkUnicodeRanges[n] = {at(fLinkRanges[n].first), at(fLinkRanges[n].last)};
    fLinkUnicodeTextPositions[n] = at(fLinkTextPositions[n]);
  }
}

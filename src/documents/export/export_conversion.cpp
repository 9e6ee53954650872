// Legacy-font text on its way out: the export settings and the conversion to
// UTF-16 with direction marks.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "platform/fonts/font_cache.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/legacy_to_utf8.h"
#include "foundation/char_array.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/greek_export.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/hebrew_export.h"
#include "text/scripts/hebrew_translit.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/syriac_chars.h"
#include "text/scripts/uncial_chars.h"

namespace {

// The script of one of the program's own fonts; 0 for any other font.
int16_t ScriptOfFont(const std::string& spec) {
  const int16_t language = LanguageOfFont(spec);
  return language == kScriptLatin ? 0 : language;
}

bool IsRightToLeftScriptFont(const std::string& spec) {
  const int16_t s = ScriptOfFont(spec);
  return s == kScriptHebrew || s == kScriptPaleoHebrew || s == kScriptSyriac || s == kScriptArabic;
}

}  // namespace

void TSingleVerse::ReadExportSettings() {
  fUseUnicode = fForceUnicodeExport || GetBoolSetting(kSettingExportUnicode);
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
  if (fUseUnicode || fHasUTF8Chars) {
    ConvertToUnicode(true);
    return;
  }
  for (int16_t script : {kScriptGreek, kScriptUncial, kScriptHebrew, kScriptSyriac, kScriptArabic,
                         kScriptPaleoHebrew})
    ConvertScriptForExport(script);
  if (fReverseHebrew && HasReversedRun()) ReverseRightToLeft();
}

void TSingleVerse::ConvertToUnicode(bool withMarks) {
  if (!fHasUTF8Chars && fNumChars > 0 && !fStyleInfo.empty()) {
    // Small capitals print as capitals; the strip and transliteration settings
    // apply before the characters are decoded.
    for (int32_t r = 1; r <= RunCount(); ++r) {
      if (!Run(r)->stUseSmallCaps) continue;
      const int32_t from = r == 1 ? 0 : std::clamp(Run(r)->stStartChar, 0, fNumChars);
      for (int32_t p = from; p < std::min(RunEnd(r), fNumChars); ++p) {
        auto ch = static_cast<uint8_t>(fChars[static_cast<size_t>(p)]);
        bool changed = false;
        UpperCaseMacRomanChar(ch, changed);
        fChars[static_cast<size_t>(p)] = static_cast<char>(ch);
      }
    }
    MergeEqualRunsLoose(nullptr);
    if (fHebrewStripLevel > 1) {
      for (int16_t script : {kScriptHebrew, kScriptSyriac, kScriptArabic, kScriptPaleoHebrew})
        StripDiacritics(script);
    }
    if (fStripGreek) {
      StripDiacritics(kScriptGreek);
      StripDiacritics(kScriptUncial);
    }
    if (fForceTransliteration) {
      ClearDivineNamePoints();
      for (int16_t script : {kScriptGreek, kScriptUncial, kScriptHebrew, kScriptSyriac, kScriptArabic,
                             kScriptPaleoHebrew})
        Transliterate(script, 6);
    }
  }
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
        const bool rtl = IsRightToLeftScriptFont(run.stFontName);
        if (!withMarks) {
          if (r == 1 && rtl) fUnicode += u'\u200E';
        } else if (r > 1) {
          // Marks only where right-to-left text is common around the run.
          int32_t rtlCount = 0;
          for (int32_t k = std::max(1, r - 4); k <= std::min(RunCount(), r + 4); ++k)
            if (IsRightToLeftScriptFont(Run(k)->stFontName)) ++rtlCount;
          const bool prevRtl = IsRightToLeftScriptFont(Run(r - 1)->stFontName);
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
  // Footnotes are placed by byte; the Unicode writer counts UTF-16 units.
  fFootnoteUnicodeStarts.clear();
  fFootnoteUnicodeEnds.clear();
  for (int32_t p : fFootnoteStarts) fFootnoteUnicodeStarts.push_back(at(p));
  for (int32_t p : fFootnoteEnds) fFootnoteUnicodeEnds.push_back(at(p));
}

// ---- 8-bit export: stripping, re-encoding, transliteration, visual order ----------

namespace {

constexpr const char* kExportInterfaceFontSpec = "QuorvandelPS-400/FMT";

bool IsSemitic(int16_t script) {
  return script == kScriptHebrew || script == kScriptPaleoHebrew || script == kScriptSyriac ||
         script == kScriptArabic;
}

// The byte range of run r, clamped to the text.
void RunRange(const TSingleVerse& v, int32_t r, int32_t& from, int32_t& to) {
  from = r == 1 ? 0 : std::clamp(v.Run(r)->stStartChar, 0, v.fNumChars);
  to = std::clamp(v.RunEnd(r), from, v.fNumChars);
}

uint8_t At(const TSingleVerse& v, int32_t p) {
  return p >= 0 && p < v.fNumChars ? static_cast<uint8_t>(v.fChars[static_cast<size_t>(p)]) : ' ';
}

void Put(TSingleVerse& v, int32_t p, uint8_t b) { v.fChars[static_cast<size_t>(p)] = static_cast<char>(b); }

bool IsHebrewClusterMark(uint8_t b) {
  if (b == 'e' || b == 'i' || b == 'u') return false;  // these marks count as letters
  if (b == 0) return true;                              // room left for a two-byte result
  return !IsHebrewConsonant(b) && b != ' ' && !(b >= '0' && b <= '9') &&
         !(b < 128 && std::ispunct(b) != 0);
}

int16_t SemiticTransliteratedSize(int16_t size) {
  switch (size) {
    case 12: return 10;
    case 14: return 12;
    case 18: return 14;
    case 24: return 18;
    case 36: return 24;
    case 48: return 36;
    case 72: return 48;
    default: return static_cast<int16_t>(std::lround(size * 0.8));
  }
}

}  // namespace

void TSingleVerse::ConvertScriptForExport(int16_t script) {
  switch (script) {
    case kScriptGreek:
      if (fStripGreek) StripDiacritics(script);
      if (fForceTransliteration) Transliterate(script, 6);
      else if (!fUseUnicode && fGreekExportMode >= 2 && fGreekExportMode <= 4) ReencodeGreek(fGreekExportMode);
      else if (!fUseUnicode && (fGreekExportMode == 6 || fGreekExportMode == 7))
        Transliterate(script, fGreekExportMode);
      break;
    case kScriptUncial:
      if (fStripGreek) StripDiacritics(script);
      if (fUseUnicode) break;
      if (fForceTransliteration || fGreekExportMode == 6) Transliterate(script, 6);
      else if (fGreekExportMode == 7) Transliterate(script, 7);
      break;
    case kScriptHebrew:
      if (fHebrewStripLevel > 1 || fHebrewExportMode > 1) StripDiacritics(script);
      if (fForceTransliteration) {
        ClearDivineNamePoints();
        Transliterate(script, 6);
      } else if (!fUseUnicode && fHebrewExportMode >= 2 && fHebrewExportMode <= 4) {
        ReencodeHebrew(fHebrewExportMode);
      } else if (!fUseUnicode && (fHebrewExportMode == 6 || fHebrewExportMode == 7)) {
        ClearDivineNamePoints();
        Transliterate(script, fHebrewExportMode);
      }
      break;
    case kScriptSyriac:
    case kScriptArabic:
    case kScriptPaleoHebrew:
      StripDiacritics(script);
      if (fForceTransliteration) Transliterate(script, 6);
      else if (!fUseUnicode && (fHebrewExportMode == 6 || fHebrewExportMode == 7))
        Transliterate(script, fHebrewExportMode);
      break;
    default: break;
  }
}

void TSingleVerse::StripDiacritics(int16_t script) {
  const int16_t level = fHebrewStripLevel;
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != script) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    for (int32_t p = from; p < to; ++p) {
      const uint8_t b = At(*this, p);
      bool drop = false;
      switch (script) {
        case kScriptGreek: drop = IsGreekMark(b) || b == '[' || b == ']' || b == '{' || b == '}'; break;
        case kScriptUncial: drop = IsUncialMark(b); break;
        case kScriptHebrew:
          if (IsHebrewAccent(b)) drop = true;
          else if (level >= 3 && b != '\\' && IsHebrewPoint(b)) drop = true;
          else if (level >= 3 && b == '_') Put(*this, p, ' ');
          if (!drop && level > 3) {
            const uint8_t c = At(*this, p);
            if (c == ':') Put(*this, p, ' ');
            else if (c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == 178 ||
                     c == 179)
              drop = true;
            else if (c == 'c' || c == 'v') Put(*this, p, 'C');
          }
          break;
        case kScriptSyriac: drop = SyriacRemovedAtLevel(b, level); break;
        case kScriptArabic: drop = level >= 3 && IsArabicMark(b); break;
        default: break;  // paleo-Hebrew keeps everything
      }
      if (drop) Put(*this, p, 0);
    }
  }
  RemoveNulls();
}

void TSingleVerse::StripScriptMarks(int16_t language) {
  switch (language) {
    case kScriptGreek:
      // Both Greek font families are read by the Greek voice.
      StripDiacritics(kScriptGreek);
      StripDiacritics(kScriptUncial);
      break;
    case kScriptHebrew:
    case kScriptSyriac: StripDiacritics(language); break;
    default: break;
  }
}

void TSingleVerse::StripHebrewAccents(bool maqafToHyphen) {
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != kScriptHebrew) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    for (int32_t p = from; p < to; ++p) {
      const uint8_t b = At(*this, p);
      if (IsHebrewAccent(b)) Put(*this, p, 0);
      else if (maqafToHyphen && b == '_') Put(*this, p, '-');
    }
  }
  RemoveNulls();
}

void TSingleVerse::ClearDivineNamePoints() {
  static const char kName[] = {'y', 'h', 'w', 'h'};
  bool changed = false;
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != kScriptHebrew) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    for (int32_t p = from; p < to; ++p) {
      if (At(*this, p) != 'y') continue;
      // The four letters in sequence with only points and accents between.
      int32_t q = p + 1;
      int32_t matched = 1;
      while (q < to && matched < 4) {
        const uint8_t b = At(*this, q);
        if (b == static_cast<uint8_t>(kName[matched])) ++matched;
        else if (!IsHebrewPoint(b) && !IsHebrewAccent(b)) break;
        ++q;
      }
      if (matched < 4) continue;
      for (int32_t k = p + 1; k < to; ++k) {
        const uint8_t b = At(*this, k);
        if (IsHebrewPoint(b) || IsHebrewAccent(b)) {
          if (k < q) {
            Put(*this, k, 0);
            changed = true;
          } else {
            Put(*this, k, 0);  // the points after the last letter belong to it
            changed = true;
          }
        } else if (k >= q) {
          break;
        }
      }
      p = q - 1;
    }
  }
  if (changed) RemoveNulls();
}

void TSingleVerse::ReencodeGreek(int16_t mode) {
  void (*convert)(uint8_t&) = mode == 2 ? &GreekToSPIonic : mode == 3 ? &GreekToTekniaGreek : &GreekToGraecaII;
  std::string font;
  GetGreekExportFontName(mode, font);
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != kScriptGreek) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    for (int32_t p = from; p < to; ++p) {
      uint8_t b = At(*this, p);
      convert(b);
      if (b != 0) Put(*this, p, b);
    }
    Run(r)->stFontName = font;
  }
}

void TSingleVerse::ReencodeHebrew(int16_t mode) {
  if (mode == 2) {
    // Room for the layout's two-byte results.
    for (int32_t r = RunCount(); r >= 1; --r) {
      if (ScriptOfFont(Run(r)->stFontName) != kScriptHebrew) continue;
      int32_t from = 0, to = 0;
      RunRange(*this, r, from, to);
      for (int32_t p = to - 1; p >= from; --p) {
        const uint8_t b = At(*this, p);
        if (b != 99 && b != 118 && b != 209) continue;
        fChars.insert(static_cast<size_t>(p + 1), 1, '\0');
        ++fNumChars;
        for (int32_t k = r + 1; k <= RunCount(); ++k) ++Run(k)->stStartChar;
        MoveLinksForInsert(p + 1, 1);
        for (int32_t& t : fLinkTextPositions) {
          if (t > p) ++t;
        }
      }
    }
  }
  std::string font;
  GetHebrewExportFontName(mode, font);
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != kScriptHebrew) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    int32_t p = from;
    while (p < to) {
      int32_t q = p + 1;
      while (q < to && IsHebrewClusterMark(At(*this, q))) ++q;
      std::string cluster = fChars.substr(static_cast<size_t>(p), static_cast<size_t>(q - p));
      bool swap = false;
      if (mode == 2) HebrewClusterToSPTiberian(cluster, swap);
      else HebrewClusterToHebraica(cluster, mode == 3, swap);
      if (swap && p > 0 && !cluster.empty()) {
        // A lone point goes before the character in front of it.
        const uint8_t before = At(*this, p - 1);
        Put(*this, p - 1, static_cast<uint8_t>(cluster[0]));
        Put(*this, p, before);
        for (int32_t k = p + 1; k < q; ++k) Put(*this, k, 0);
      } else {
        for (int32_t k = p; k < q; ++k) {
          const size_t at = static_cast<size_t>(k - p);
          Put(*this, k, at < cluster.size() ? static_cast<uint8_t>(cluster[at]) : 0);
        }
      }
      p = q;
    }
    Run(r)->stFontName = font;
  }
  RemoveNulls();
}

void TSingleVerse::Transliterate(int16_t script, int16_t variant) {
  const bool plain = variant == 7;
  // Two bytes per character, so a letter can become two.
  std::string wide;
  wide.reserve(static_cast<size_t>(fNumChars) * 2);
  for (int32_t p = 0; p < fNumChars; ++p) {
    wide += fChars[static_cast<size_t>(p)];
    wide += '\0';
  }
  const std::string original = fChars.substr(0, static_cast<size_t>(fNumChars));
  fChars = wide;
  fNumChars *= 2;
  for (auto& run : fStyleInfo) run->stStartChar *= 2;
  for (TLinkRange& link : fLinkRanges) link = {link.first * 2, link.last * 2 + 1};
  for (int32_t& t : fLinkTextPositions) t *= 2;

  auto source = [&](int32_t i) -> uint8_t {
    return i >= 0 && i < static_cast<int32_t>(original.size()) ? static_cast<uint8_t>(original[static_cast<size_t>(i)])
                                                              : ' ';
  };
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (ScriptOfFont(Run(r)->stFontName) != script) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    for (int32_t p = from; p + 1 < to + 1 && p < to; p += 2) {
      const int32_t i = p / 2;
      uint8_t ch = source(i);
      uint8_t second = 0;
      switch (script) {
        case kScriptGreek: GreekTransliterateChar(ch, second, source(i - 1), source(i + 1), plain, false); break;
        case kScriptUncial: UncialTransliterateChar(ch, second, source(i - 1), source(i + 1), plain); break;
        case kScriptHebrew:
        case kScriptPaleoHebrew:
          HebrewTransliterateChar(ch, second, source(i - 2), source(i - 1), source(i + 1), source(i + 2), plain,
                                  false);
          break;
        case kScriptSyriac: SyriacTransliterateChar(ch, second, source(i + 1), plain); break;
        case kScriptArabic: ArabicTransliterateChar(ch, second, source(i + 1), plain); break;
        default: break;
      }
      Put(*this, p, ch);
      if (p + 1 < fNumChars) Put(*this, p + 1, second);
    }
  }
  RemoveNulls();
  for (int32_t r = 1; r <= RunCount(); ++r) {
    TStyleInfoRec& run = *Run(r);
    if (ScriptOfFont(run.stFontName) != script) continue;
    int32_t from = 0, to = 0;
    RunRange(*this, r, from, to);
    if (script == kScriptGreek) {
      for (int32_t p = from; p + 1 < to; ++p) {
        const uint8_t next = At(*this, p + 1);
        // A rough breathing before a capital makes it "H" plus the small letter.
        if (At(*this, p) == 'h' && next >= 'A' && next <= 'Z') {
          Put(*this, p, 'H');
          Put(*this, p + 1, static_cast<uint8_t>(next + 32));
        }
      }
      for (int32_t p = from + 1; p < to; ++p) {
        const uint8_t before = At(*this, p - 1);
        if (At(*this, p) != 'h' || before < 'a' || before > 'z' || before == 'r') continue;
        int32_t k = p;
        while (k > from && At(*this, k - 1) >= 'a' && At(*this, k - 1) <= 'z') {
          Put(*this, k, At(*this, k - 1));
          --k;
        }
        Put(*this, k, 'h');
      }
    }
    run.stFontName = variant == 6 ? "Olvanis" : kExportInterfaceFontSpec;
    run.stRev = false;
    if (IsSemitic(script)) run.stSize = SemiticTransliteratedSize(run.stSize);
  }
}

void TSingleVerse::ReverseRightToLeft() {
  auto reverse = [&](int32_t from, int32_t to) {
    std::reverse(fChars.begin() + from, fChars.begin() + to);
  };
  if (fIsLeftJust) {
    for (int32_t r = 1; r <= RunCount(); ++r) {
      if (!Run(r)->stRev) continue;
      int32_t from = 0, to = 0;
      RunRange(*this, r, from, to);
      int32_t p = from;
      while (p < to) {
        while (p < to && (At(*this, p) == '\t' || At(*this, p) == '\r')) ++p;
        int32_t q = p;
        while (q < to && At(*this, q) != '\t' && At(*this, q) != '\r') ++q;
        reverse(p, q);
        p = q;
      }
    }
    return;
  }
  // Wrapped lines: words of 128 units each (there is no render to measure
  // with); a line ends where the width reaches the wrap width or after a
  // return. The right-to-left runs of each line are put in visual order.
  std::vector<std::pair<int32_t, int32_t>> lines;
  int32_t lineStart = 0;
  fLineWidth = 0;
  int32_t p = 0;
  while (p < fNumChars) {
    int32_t q = p;
    while (q < fNumChars && At(*this, q) != ' ' && At(*this, q) != '\t' && At(*this, q) != '\r') ++q;
    const bool hardBreak = q < fNumChars && At(*this, q) == '\r';
    fLineWidth = static_cast<int16_t>(std::min<int32_t>(fLineWidth + 128, INT16_MAX));
    const int32_t end = std::min(q + 1, fNumChars);
    if (hardBreak || (fMaxLineWidth > 0 && fLineWidth >= fMaxLineWidth) || end >= fNumChars) {
      lines.emplace_back(lineStart, end);
      lineStart = end;
      fLineWidth = 0;
    }
    p = end;
  }
  for (size_t n = 0; n < lines.size(); ++n) {
    const int32_t from = lines[n].first;
    int32_t to = lines[n].second;
    const bool last = n + 1 == lines.size();
    const uint8_t breakByte = At(*this, to - 1);
    if (breakByte == '\r' || breakByte == ' ') --to;  // the break stays where it is
    // The stretch from the first to the last right-to-left run of the line.
    int32_t s = to, e = from;
    for (int32_t r = 1; r <= RunCount(); ++r) {
      int32_t a = 0, b = 0;
      RunRange(*this, r, a, b);
      if (!Run(r)->stRev || b <= from || a >= to) continue;
      s = std::min(s, std::max(a, from));
      e = std::max(e, std::min(b, to));
    }
    if (s >= e) continue;
    // Runs split at the stretch's ends, so each lies inside or outside it.
    for (int32_t cut : {s, e}) {
      int32_t first = 1, lastRun = 1;
      FindRunRange(cut, cut + 1, first, lastRun);
      if (TStyleInfoRec* run = Run(first); run != nullptr && cut > (first == 1 ? 0 : run->stStartChar) &&
                                            cut < RunEnd(first)) {
        std::unique_ptr<TStyleInfoRec> tail(static_cast<TStyleInfoRec*>(run->Clone()));
        tail->stStartChar = cut;
        InsertRun(first + 1, std::move(tail));
      }
    }
    reverse(s, e);
    for (auto& run : fStyleInfo) {
      const int32_t a = run.get() == fStyleInfo.front().get() ? 0 : run->stStartChar;
      if (a < s || a >= e) continue;
      const int32_t b = RunEnd(static_cast<int32_t>(&run - fStyleInfo.data()) + 1);
      run->stStartChar = s + (e - b);
    }
    std::stable_sort(fStyleInfo.begin(), fStyleInfo.end(),
                     [](const auto& x, const auto& y) { return x->stStartChar < y->stStartChar; });
    if (!last && breakByte == ' ') Put(*this, to, '\r');
  }
  NormalizeRuns();
}

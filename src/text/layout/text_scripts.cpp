// TText scripts and directions: decoding runs to Unicode, the direction of
// runs and ranges, and finding text.

#include <algorithm>
#include <cctype>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/style_records.h"
#include "foundation/text_convert.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/script_classes.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/script_codes.h"
#include "text/layout/text_object.h"

namespace {

// Hebrew, Syriac, Arabic and paleo-Hebrew legacy fonts read right to left.
bool IsRightToLeftFontCode(int16_t code) { return code == 3 || code == 6 || code == 7 || code == 8; }

bool IsNeutral(char16_t c) {
  return c < 0x80 ? !std::isalpha(c) : (c >= 0x2000 && c <= 0x206F);
}

}  // namespace

bool TText::RunIsUTF8(int32_t run) const {
  if (fUTF8) return true;
  if (run < 1 || run > fRunCount) return false;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  return s != nullptr && s->stForceUnicode;
}

std::u16string TText::GetUTextRange(int32_t start, int32_t count) const {
  std::u16string out;
  start = std::clamp(start, 0, fLength);
  int32_t end = std::clamp(start + std::max(count, 0), start, fLength);
  int32_t runStart = 0;
  for (int32_t run = 1; run <= fRunCount && runStart < end; ++run) {
    const TRunPair& r = fRuns[static_cast<size_t>(run - 1)];
    int32_t a = std::max(runStart, start), b = std::min(r.fEnd, end);
    runStart = r.fEnd;
    if (b <= a) continue;
    std::string bytes = fChars->GetStr(a, b - a);
    const TStyleElem* s = Style(r.fStyle);
    if (RunIsUTF8(run)) {
      out += AnsiToUStr(bytes);
    } else if (s != nullptr && s->stFontCode >= 2) {
      std::string utf8;
      LegacyTextToUnicode(bytes, s->stFontCode, utf8);
      out += AnsiToUStr(utf8);
    } else {
      out += MacRomanToUStr(bytes);
    }
  }
  return out;
}

bool TText::FirstStrongIsRTL(int32_t start, int32_t count) const {
  // Decoded in growing windows: the first strong character is usually near
  // the start, and a run may be the whole text.
  start = std::clamp(start, 0, fLength);
  int32_t end = std::clamp(start + std::max(count, 0), start, fLength);
  for (int32_t window = 64;; window *= 2) {
    int32_t stop = std::min(end, start + window);
    std::u16string u = GetUTextRange(start, stop - start);
    // The window's last unit may be a character cut in two: trust it only at
    // the range's end.
    size_t usable = stop == end ? u.size() : u.size() - std::min<size_t>(u.size(), 2);
    for (size_t k = 0; k < usable; ++k) {
      char16_t c = u[k];
      if (IsNeutral(c) || IsCombiningMark(c)) continue;
      return IsRightToLeftChar(c);
    }
    if (stop == end) return false;
  }
}

bool TText::IsRunRTL(int32_t run) const {
  if (run < 1 || run > fRunCount) return false;
  if (fLength == 0) return fRightToLeft;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (s == nullptr) return false;
  if (s->stRev) return true;
  if (!RunIsUTF8(run)) return IsRightToLeftFontCode(s->stFontCode);
  int32_t start = RunStart(run);
  return FirstStrongIsRTL(start, fRuns[static_cast<size_t>(run - 1)].fEnd - start);
}

TTextModuleReferenceHook gTextModuleReference = nullptr;

bool TText::IsDisplayRunRTL(int32_t run) const {
  if (run < 1 || run > fRunCount || fRunCount < 3 || gTextModuleReference == nullptr) return IsRunRTL(run);
  int32_t runEnd = fRuns[static_cast<size_t>(run - 1)].fEnd;
  for (int32_t n = run; n >= 1; --n) {
    int32_t start = RunStart(n);
    if (start >= fLength || fChars->GetByte(start) != '[') continue;
    int32_t blank = start + 1;
    while (blank < runEnd && fChars->GetByte(blank) != ' ') ++blank;
    if (blank >= runEnd) continue;
    std::string word = GetTextRange(start + 1, blank - start - 1);
    if (word.empty() || !gTextModuleReference(word)) continue;
    // Still inside the brackets at the end of the run: the reference reads
    // left to right.
    int32_t depth = 1;
    for (int32_t p = start + 1; p < runEnd && depth > 0; ++p) {
      uint8_t b = fChars->GetByte(p);
      if (b == '[') ++depth;
      else if (b == ']') --depth;
    }
    if (depth > 0) return false;
    break;
  }
  return IsRunRTL(run);
}

int32_t TText::FindText(const std::string& what, int32_t from, bool caseSensitive) const {
  if (what.empty()) return -1;
  from = std::max(from, 0);
  auto fold = [caseSensitive](uint8_t b) {
    return caseSensitive ? b : static_cast<uint8_t>(std::tolower(b));
  };
  // Unicode runs are searched with the string itself; legacy runs, when the
  // string is not plain ASCII, with its legacy form and only in runs of its
  // script (converted once).
  bool ascii = std::all_of(what.begin(), what.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  std::string legacy;
  int16_t legacyScript = -1;
  if (!ascii && !fUTF8) UnicodeToLegacyText(what, legacyScript, legacy);
  // For each run: 0 searches the string, 1 its legacy form, -1 nothing.
  std::vector<int8_t> kinds(static_cast<size_t>(fRunCount), 0);
  for (int32_t n = 1; n <= fRunCount; ++n) {
    if (ascii || RunIsUTF8(n)) continue;
    int16_t script = 1;
    bool rtl = false;
    GetRunScript(n, script, rtl);
    kinds[static_cast<size_t>(n - 1)] = !legacy.empty() && script == legacyScript ? 1 : -1;
  }
  bool hebrew = legacyScript == 3;
  int32_t run = std::clamp(RunOfChar(from + 1), 1, std::max(fRunCount, 1));
  for (int32_t p = from; p < fLength; ++p) {
    while (run < fRunCount && fRuns[static_cast<size_t>(run - 1)].fEnd <= p) ++run;
    int8_t kind = kinds[static_cast<size_t>(run - 1)];
    if (kind < 0) continue;
    const std::string& needle = kind == 1 ? legacy : what;
    int32_t n = static_cast<int32_t>(needle.size());
    if (p + n > fLength) continue;
    // The bytes are searched as one stretch of runs of the same kind, so a
    // match may cross style runs.
    int32_t k = 0, r = run;
    while (k < n) {
      while (r < fRunCount && fRuns[static_cast<size_t>(r - 1)].fEnd <= p + k) ++r;
      if (kinds[static_cast<size_t>(r - 1)] != kind) break;
      uint8_t have = fChars->GetByte(p + k), want = static_cast<uint8_t>(needle[static_cast<size_t>(k)]);
      bool same = kind == 1 ? have == want || (hebrew && IsHebrewAccent(have) && IsHebrewAccent(want))
                            : fold(have) == fold(want);
      if (!same) break;
      ++k;
    }
    if (k == n) return p;
  }
  return -1;
}

namespace {

// The program's eight script fonts with their scripts; the right-to-left
// ones are Hebrew, Syriac, Arabic and paleo-Hebrew.
struct TScriptFont {
  const char* name;
  int16_t script;
};
constexpr TScriptFont kScriptFonts[] = {{"Corvessa", 2}, {"Orthane", 10}, {"Tamberin", 3}, {"Qubrith", 6},
                                        {"Fennari", 7},  {"Tobrenn", 8},  {"Olvanis", 4},  {"Scrivel", 5}};

int16_t ScriptOfFontName(const std::string& name) {
  for (const TScriptFont& f : kScriptFonts)
    if (name == f.name || name.rfind(std::string(f.name) + "-", 0) == 0) return f.script;
  return 0;
}

}  // namespace

bool TText::CharIsRTL(int32_t p, int16_t& script) const {
  uint8_t lead = fChars->GetByte(p);
  char16_t c = 0;
  if (lead >= 192 && lead <= 223) {
    c = static_cast<char16_t>((lead & 0x1F) << 6 | (fChars->GetByte(p + 1) & 0x3F));
  } else if (lead >= 224 && lead <= 239) {
    c = static_cast<char16_t>((lead & 0x0F) << 12 | (fChars->GetByte(p + 1) & 0x3F) << 6 |
                              (fChars->GetByte(p + 2) & 0x3F));
  }
  script = 1;
  if (c != 0) ScriptOfChar(c, script);
  return IsRightToLeftScript(script);
}

void TText::GetRunScript(int32_t run, int16_t& script, bool& rightToLeft) const {
  script = 1;
  rightToLeft = false;
  if (run < 1 || run > fRunCount) return;
  if (RunIsUTF8(run)) {
    rightToLeft = CharIsRTL(RunStart(run), script);
    return;
  }
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  int16_t found = s != nullptr ? ScriptOfFontName(s->stFontName) : 0;
  if (found == 2 || found == 10 || IsRightToLeftScript(found)) {
    script = found;
    rightToLeft = IsRightToLeftScript(found);
  }
}

bool TText::RunDirAt(int32_t p, int32_t& run) const {
  run = fRunCount;
  for (int32_t n = 1; n < fRunCount; ++n) {
    bool rtl = IsRunRTL(n);
    int32_t end = fRuns[static_cast<size_t>(n - 1)].fEnd;
    if (rtl == fRightToLeft ? end >= p : end > p) {
      run = n;
      break;
    }
  }
  return IsRunRTL(run);
}

bool TText::IsPlainRun(int32_t run) const {
  if (run < 1 || run > fRunCount) return false;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (s == nullptr || s->stRev) return false;
  return ScriptOfFontName(s->stFontName) == 0;
}

bool TText::PlainRangeAt(int32_t p, int32_t& start, int32_t& length) const {
  start = length = 0;
  int32_t own = std::clamp(RunOfChar(p + 1), 1, fRunCount);
  int32_t run = own;
  while (run <= fRunCount && !IsPlainRun(run)) ++run;
  if (run > fRunCount) return false;
  start = run == own ? p : std::max(RunStart(run) - 1, 0);
  length = fRuns[static_cast<size_t>(run - 1)].fEnd - start;
  return length > 0;
}

std::u16string TText::GetUnicodeText(int32_t from, int32_t to) const {
  std::u16string u = GetUTextRange(from, to - from);
  u.erase(std::remove(u.begin(), u.end(), u'\0'), u.end());
  return u;
}

TTextUnicodeFontsHook gTextUnicodeFonts = nullptr;

namespace {

// Where a script's Unicode font sits in the font lists (-1: no font of its
// own; transliteration and manuscripts take the export default, 5).
int32_t UnicodeFontSlot(int16_t script) {
  switch (script) {
    case 2: return 0;
    case 3: case 8: return 1;
    case 6: return 2;
    case 7: return 3;
    case 10: return 4;
    case 4: case 5: return 5;
    default: return -1;
  }
}

}  // namespace

void TText::LoadUnicodeFonts(std::string fonts[6]) const {
  for (int k = 0; k < 6; ++k) fonts[k].clear();
  if (!fUTF8) return;
  if (gTextUnicodeFonts == nullptr || !gTextUnicodeFonts(fonts)) {
    for (int k = 0; k < 5; ++k) fonts[k].clear();
  }
  fonts[5] = GetStrSetting(kSettingUnicodeExportDefaultFont);
}

void TText::MapPastedFont(const TStyleInfoRec& record, bool& rightToLeft, std::string& fontName,
                          const std::string fonts[6]) const {
  fontName = record.stFontName;
  int16_t script = ScriptOfFontName(record.stFontName);
  if (!fUTF8) {
    rightToLeft = record.stRev || IsRightToLeftScript(script);
    return;
  }
  // The characters carry their own direction; a legacy script font gives
  // way to the user's Unicode font of its script (an unknown one keeps it).
  int32_t slot = UnicodeFontSlot(script);
  if (slot >= 0 && !fonts[slot].empty()) fontName = fonts[slot];
  rightToLeft = false;
}

const std::string& TText::UnicodeFontFor(int16_t fontCode) {
  if (!fUnicodeFontsLoaded) {
    fUnicodeFontsLoaded = true;
    if (gTextUnicodeFonts == nullptr || !gTextUnicodeFonts(fUnicodeFonts))
      for (std::string& f : fUnicodeFonts) f.clear();
    for (std::string& f : fUnicodeFonts)
      if (f.empty()) f = kFallbackUnicodeFont;
  }
  static const std::string kNone;
  int32_t slot = UnicodeFontSlot(fontCode);
  return slot >= 0 && slot < 5 ? fUnicodeFonts[slot] : kNone;
}

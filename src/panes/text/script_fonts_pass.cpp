#include "panes/text/script_fonts_pass.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/utf8_chars.h"
#include "text/conversion/script_classes.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "text/scripts/script_codes.h"

namespace {

// The stretch's script for a character: a script code, 0 for other letters,
// -1 for neutral characters.
int16_t ScriptOfCodePoint(char32_t c) {
  if (c > 0xFFFF) return 0;
  const auto u = static_cast<char16_t>(c);
  int16_t script = -1;
  NonLatinScriptOfChar(u, script);
  if (script >= 0) return script;
  if (IsCombiningMark(u)) return -1;
  if (c < 0x80) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? 0 : -1;
  }
  if (IsPunctuationCodeUnit(u) || c == 0xA0 || (c >= 0x2000 && c <= 0x206F)) return -1;
  return 0;
}

bool IsDigitCodePoint(char32_t c) { return c >= '0' && c <= '9'; }

// The character at p and its length.
char32_t DecodeAt(const std::string& bytes, int32_t p, int32_t& length) {
  const auto lead = static_cast<uint8_t>(bytes[static_cast<size_t>(p)]);
  length = UTF8CharLength(lead);
  if (length < 1 || length > 4 || p + length > static_cast<int32_t>(bytes.size())) {
    length = 1;
    return lead;
  }
  if (length == 1) return lead;
  char32_t c = lead & (0x7F >> length);
  for (int32_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<uint8_t>(bytes[static_cast<size_t>(p + k)]) & 0x3F);
  return c;
}

const std::string* FontOfScript(int16_t script, const std::string fonts[5], const std::string& defaultFont) {
  switch (script) {
    case kScriptGreek: return &fonts[0];
    case kScriptHebrew:
    case kScriptPaleoHebrew: return &fonts[1];
    case kScriptSyriac: return &fonts[2];
    case kScriptArabic: return &fonts[3];
    case kScriptUncial: return &fonts[4];
    default: return &defaultFont;
  }
}

// The font each byte was drawn in before the pass, run by run (names, not
// style indices: setting fonts may renumber the styles).
class TOwnFonts {
 public:
  explicit TOwnFonts(const TText& text) {
    for (const TRunPair& r : text.fRuns) {
      const TStyleElem* style = text.Style(r.fStyle);
      fRuns.emplace_back(r.fEnd, style != nullptr ? style->stFontName : std::string());
    }
  }
  // Asked with rising positions only.
  const std::string& At(int32_t p) {
    while (fNext + 1 < fRuns.size() && p >= fRuns[fNext].first) ++fNext;
    static const std::string kNone;
    return fNext < fRuns.size() ? fRuns[fNext].second : kNone;
  }

 private:
  std::vector<std::pair<int32_t, std::string>> fRuns;
  size_t fNext = 0;
};

}  // namespace

TFontShowsCharHook gFontShowsChar = nullptr;

void ApplyUnicodeScriptFonts(TText* text, const std::string& defaultFont) {
  if (text == nullptr) return;
  if (text->fUTF8 && text->fLength > 0) {
    std::string fonts[5];
    if (gTextUnicodeFonts == nullptr || !gTextUnicodeFonts(fonts))
      for (std::string& f : fonts) f = kFallbackUnicodeFont;
    const std::string bytes = text->GetText();
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t stretchStart = 0;
    int16_t stretchScript = -1;
    TOwnFonts own(*text);
    auto close = [&](int32_t end) {
      const std::string* font = FontOfScript(stretchScript, fonts, defaultFont);
      if (end > stretchStart && !font->empty()) text->SetRangeFont(0, *font, stretchStart, end);
    };
    for (int32_t p = 0; p < length;) {
      int32_t n = 1;
      const char32_t c = DecodeAt(bytes, p, n);
      int16_t script = ScriptOfCodePoint(c);
      if (IsDigitCodePoint(c) && IsRightToLeftScript(stretchScript)) script = -1;
      // A letter its own font cannot show is better drawn in the stretch's
      // script font than as a missing glyph.
      if (script == 0 && stretchScript > 0 && gFontShowsChar != nullptr && !gFontShowsChar(own.At(p), c))
        script = -1;
      if (script >= 0 && stretchScript >= 0 && script != stretchScript) {
        close(p);
        stretchStart = p;
        stretchScript = script;
      } else if (script >= 0 && stretchScript < 0) {
        stretchScript = script;
      }
      p += n;
    }
    close(length);
    text->MergeRuns();
  }
  text->MarkNeedsLayout();
  text->UpdateLayout();
}

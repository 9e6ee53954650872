#include "modules/notes/note_text.h"

#include <algorithm>

#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"

TNotesNightModeProc gNotesNightModeHook = nullptr;

namespace {

constexpr int32_t kColorBlack = 1;
constexpr int32_t kColorWhite = 13;

RGBColor ColorOfCode(int32_t code) {
  RGBColor c;
  GetColorCodeRGB(code, c);
  return c;
}

bool SameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void FillTextFromNote(const TNoteTextInfoRec& note, TText& text, bool isUTF8) {
  text.fUTF8 = isUTF8;
  text.SetText(note.chars.data(), static_cast<int32_t>(note.chars.size()), false);
  const int32_t length = static_cast<int32_t>(note.chars.size());
  for (size_t k = 0; k < note.styles.size(); ++k) {
    const TNewNotesStyleRec& s = note.styles[k];
    const int32_t from = std::clamp(s.startChar, 0, length);
    const int32_t to = k + 1 < note.styles.size() ? std::clamp(note.styles[k + 1].startChar, from, length) : length;
    if (to <= from) continue;
    const RGBColor color{s.color.red, s.color.green, s.color.blue};
    const bool rightToLeft = !isUTF8 && IsRightToLeftFont(s.fontName);
    text.SetRangeStyle(from, to, s.fontName, s.size, s.fontCode, static_cast<uint8_t>(s.face & 0xff), color,
                       s.superScript, 0, s.useSmallCaps != 0, false, rightToLeft, false);
  }
}

void NoteFromText(const TText& text, TNoteTextInfoRec& note) {
  const std::string chars = text.GetText();
  note.chars.assign(chars.begin(), chars.end());
  note.styles.clear();
  note.hyperlinks.clear();
  const bool night = gNotesNightModeHook != nullptr && gNotesNightModeHook();
  const RGBColor white = ColorOfCode(kColorWhite);
  for (int32_t run = 1; run <= static_cast<int32_t>(text.fRuns.size()); ++run) {
    const TRunPair& pair = text.fRuns[static_cast<size_t>(run - 1)];
    const int32_t start = text.RunStart(run);
    if (pair.fStyle < 1 || pair.fStyle > static_cast<int32_t>(text.fStyles.size())) continue;
    const TStyleElem& e = *text.fStyles[static_cast<size_t>(pair.fStyle - 1)];
    TNewNotesStyleRec s;
    s.startChar = start;
    s.fontName = e.stFontName;
    s.fontCode = e.stFontCode;
    s.size = e.stSize;
    s.face = static_cast<int16_t>(static_cast<int8_t>(e.stFace));
    s.superScript = e.stSuperScript;
    RGBColor c = e.stColor;
    if (night && SameColor(c, white)) c = ColorOfCode(kColorBlack);
    s.color = RGBColor16{c.red, c.green, c.blue};
    s.useSmallCaps = e.stUseSmallCaps ? 1 : 0;
    note.styles.push_back(s);
    if (IsLinkStyleElem(&e) && pair.fEnd > start) note.hyperlinks.push_back({start, pair.fEnd, 0, kNoteLinkPlain});
  }
}

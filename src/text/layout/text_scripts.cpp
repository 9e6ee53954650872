// TText scripts and directions: decoding runs to Unicode, the direction of
// runs and ranges, and finding text.

#include <algorithm>
#include <cctype>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/script_classes.h"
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

bool TText::RunIsRTL(int32_t run) const {
  if (run < 1 || run > fRunCount) return false;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (s == nullptr) return false;
  if (s->stRev) return true;
  if (!RunIsUTF8(run)) return IsRightToLeftFontCode(s->stFontCode);
  int32_t start = RunStart(run);
  return FirstStrongIsRTL(start, fRuns[static_cast<size_t>(run - 1)].fEnd - start);
}

int32_t TText::FindText(const std::string& what, int32_t from, bool caseSensitive) const {
  if (what.empty()) return -1;
  from = std::max(from, 0);
  auto fold = [caseSensitive](uint8_t b) {
    return caseSensitive ? b : static_cast<uint8_t>(std::tolower(b));
  };
  // The bytes are searched as one stretch, so a match may cross style runs.
  int32_t n = static_cast<int32_t>(what.size());
  for (int32_t p = from; p + n <= fLength; ++p) {
    int32_t k = 0;
    while (k < n && fold(fChars->GetByte(p + k)) == fold(static_cast<uint8_t>(what[static_cast<size_t>(k)]))) ++k;
    if (k == n) return p;
  }
  return -1;
}

#include "text/scripts/translit_encoder.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <unordered_map>

#include "foundation/char_array.h"

namespace {

struct TPrecomposedRow {
  char16_t mark;
  uint8_t glyph;
  const char* letters;
};

// Which mark glyph each letter takes for a precomposed letter.
constexpr TPrecomposedRow kPrecomposedRows[] = {
    {0x0304, 206, "AEOUYG"}, {0x0304, 207, "aeouyg"}, {0x0304, 128, "I"}, {0x0304, 138, "i"},
    {0x0306, 227, "AEGOU"}, {0x0306, 183, "aegou"}, {0x0306, 236, "I"}, {0x0306, 149, "i"},
    {0x0301, 131, "CLNRSZGKMPW"}, {0x0301, 142, "cnrszgkmpw"}, {0x0301, 146, "l"},
    {0x0300, 233, "NWY"}, {0x0300, 143, "nwy"},
    {0x0302, 228, "CGHSWYZ"}, {0x0302, 168, "cghswyz"}, {0x0302, 235, "J"}, {0x0302, 148, "j"},
    {0x0307, 255, "ABCDEFGHMNOPRSTWXYZ"}, {0x0307, 160, "abcdefghmnoprstwxyz"}, {0x0307, 230, "I"},
    {0x030C, 231, "ACDEGHKLNORSTUZ"}, {0x030C, 180, "acdeghknorsuz"}, {0x030C, 158, "ilt"},
    {0x030C, 243, "I"},
    {0x0327, 130, "DEGHKLNRSTdeghknrs"}, {0x0327, 141, "lt"},
    {0x0303, 132, "EUVY"}, {0x0303, 150, "euvy"}, {0x0303, 204, "I"}, {0x0303, 139, "i"},
    {0x030A, 129, "U"}, {0x030A, 140, "uwy"},
    {0x0308, 134, "HWX"}, {0x0308, 159, "hwx"}, {0x0308, 216, "t"},
    {0x0323, 252, "ABDHKMNORTUVWYmw"}, {0x0323, 189, "ELSZabdehknorsuvyz"}, {0x0323, 195, "Iilt"},
    {0x0331, 254, "BDKNRTZ"}, {0x0331, 197, "bdhknrz"}, {0x0331, 215, "t"},
    {0x032E, 238, "Hh"},
};

struct TPrecomposed {
  uint8_t letter;
  uint8_t mark;
};

uint8_t PrecomposedGlyph(char16_t mark, char letter) {
  for (const TPrecomposedRow& r : kPrecomposedRows) {
    if (r.mark != mark) continue;
    for (const char* p = r.letters; *p != 0; ++p)
      if (*p == letter) return r.glyph;
  }
  return 0;
}

// Every precomposed letter of the Latin blocks whose decomposition is an ASCII
// letter and one mark of the table above.
const std::unordered_map<char16_t, TPrecomposed>& PrecomposedLetters() {
  static const std::unordered_map<char16_t, TPrecomposed> table = [] {
    std::unordered_map<char16_t, TPrecomposed> t;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || nfd == nullptr) return t;
    auto scan = [&](char16_t from, char16_t to) {
      for (char32_t c = from; c <= to; ++c) {
        icu::UnicodeString d;
        if (!nfd->getRawDecomposition(static_cast<UChar32>(c), d) || d.length() != 2) continue;
        char16_t base = d.charAt(0);
        char16_t mark = d.charAt(1);
        if (base > 0x7F) continue;
        uint8_t glyph = PrecomposedGlyph(mark, static_cast<char>(base));
        if (glyph == 0) continue;
        uint8_t letter = static_cast<uint8_t>(base);
        // The font's dotless i carries the marks drawn above an i.
        if (base == 'i' && (mark == 0x0304 || mark == 0x0303 || mark == 0x0306 || mark == 0x030C))
          letter = 246;
        t[static_cast<char16_t>(c)] = {letter, glyph};
      }
    };
    scan(0x00C0, 0x024F);
    scan(0x1E00, 0x1EFF);
    return t;
  }();
  return table;
}

// Combining marks above a letter: other, after i, after I, after a capital.
struct TAboveRow {
  char16_t mark;
  uint8_t other, afterI, afterCapitalI, afterCapital;
};
constexpr TAboveRow kAbove[] = {
    {0x0300, 143, 147, 237, 233}, {0x0301, 142, 146, 234, 131}, {0x0302, 168, 148, 235, 228},
    {0x0303, 150, 139, 204, 132}, {0x0304, 207, 138, 128, 206}, {0x0306, 183, 149, 236, 227},
    {0x0307, 160, 230, 230, 255}, {0x0308, 159, 216, 217, 134}, {0x030A, 140, 140, 129, 129},
    {0x030C, 180, 158, 243, 231},
};

// Combining marks below (and a few others): other, narrow (i, I), wide (m, M, w, W).
struct TBelowRow {
  char16_t mark;
  uint8_t other, narrow, wide;
};
constexpr TBelowRow kBelow[] = {
    {0x0323, 189, 195, 252}, {0x0327, 130, 141, 130}, {0x032E, 238, 250, 238},
    {0x0331, 197, 215, 254}, {0x0345, 240, 251, 240}, {0x0357, 136, 157, 136},
};

bool SingleChar(char16_t unit, uint8_t& byte) {
  switch (unit) {
    case 0x031E: byte = 186; return true;
    case 0x032F: byte = 181; return true;
    case 0x035D: byte = 133; return true;
    case 0x035E: byte = 154; return true;
    case 0x00DE: byte = 253; return true;
    case 0x00F0: byte = 153; return true;
    case 0x00FE: byte = 169; return true;
    case 0x0142: byte = 194; return true;
    case 0x0259: byte = 171; return true;
    case 0x02B0: case 0x1D34: byte = 166; return true;
    case 0x02B7: case 0x1D42: byte = 187; return true;
    case 0x02B8: byte = 188; return true;
    case 0x02BE: byte = '}'; return true;
    case 0x02BF: byte = '{'; return true;
    case 0x02F9: byte = 239; return true;
    case 0x02FA: byte = 184; return true;
    case 0x02FB: byte = 198; return true;
    case 0x02FC: byte = 185; return true;
    case 0x1D43: byte = 176; return true;
    case 0x1D49: byte = 164; return true;
    case 0x1D52: byte = 165; return true;
    case 0x1D55: byte = 162; return true;
    case 0x2032: byte = 192; return true;
    case 0x2042: byte = 224; return true;
    case 0x2190: byte = 248; return true;
    case 0x2191: byte = 179; return true;
    case 0x2192: byte = 249; return true;
    case 0x2193: byte = 178; return true;
    case 0x231C: byte = 239; return true;
    case 0x231D: byte = 198; return true;
    case 0x231E: byte = 184; return true;
    case 0x231F: byte = 185; return true;
    case 0x25E0: byte = 218; return true;
    case 0x261E: byte = 177; return true;
    case 0x2A2A: byte = 214; return true;
    case 0xA722: case 0xA723: byte = 199; return true;
    case 0xA724: case 0xA725: byte = '{'; return true;
    case 0xE500: byte = 199; return true;
    case 0xE501: byte = 244; return true;
    case 0xE502: byte = 188; return true;
    default: return false;
  }
}

}  // namespace

bool UnicodeToTranslitChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  byte = 0;
  if (unit == 0x1E9A) {
    out.PutByte('a', position++);
    byte = 157;
    return true;
  }
  const auto& pre = PrecomposedLetters();
  auto it = pre.find(unit);
  if (it != pre.end()) {
    out.PutByte(it->second.letter, position++);
    byte = it->second.mark;
    return true;
  }
  uint8_t before = position > 0 ? out.GetByte(position - 1) : ' ';
  for (const TAboveRow& r : kAbove) {
    if (r.mark != unit) continue;
    if (before == 'i') byte = r.afterI;
    else if (before == 'I') byte = r.afterCapitalI;
    else if (before >= 'A' && before <= 'X') byte = r.afterCapital;
    else byte = r.other;
    return true;
  }
  for (const TBelowRow& r : kBelow) {
    if (r.mark != unit) continue;
    if (before == 'i' || before == 'I') byte = r.narrow;
    else if (before == 'm' || before == 'M' || before == 'w' || before == 'W') byte = r.wide;
    else byte = r.other;
    return true;
  }
  return SingleChar(unit, byte);
}

bool IsTranslitChar(char16_t unit) {
  switch (unit) {
    case 0x0131: case 0x0178: return true;
    case 0x02B0: case 0x02B7: case 0x02B8: case 0x2032: case 0xA724:
    case 0xE500: case 0xE501: case 0xE502:
      return false;
    default: break;
  }
  if (unit == 0x1E9A || PrecomposedLetters().count(unit) != 0) return true;
  for (const TAboveRow& r : kAbove)
    if (r.mark == unit) return true;
  for (const TBelowRow& r : kBelow)
    if (r.mark == unit) return true;
  uint8_t b;
  return SingleChar(unit, b);
}

#include "text/scripts/greek_chars.h"

#include <array>

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"

namespace {

struct TGreekMarkInfo {
  uint8_t glyphs[4];  // form before a capital, narrow, medium, wide
  char16_t spacing;
  char16_t combining1;
  char16_t combining2;
};

// Indexed by EGreekMark.
constexpr TGreekMarkInfo kGreekMarks[] = {
    {{0x00, 0xD6, 0x2F, 0xC0}, 0x1FFD, 0x0301, 0},       // acute
    {{0x00, 0xC7, 0x5C, 0xC8}, 0x1FEF, 0x0300, 0},       // grave
    {{0x00, 0xC3, 0x76, 0xD7}, 0x1FC0, 0x0342, 0},       // circumflex
    {{0xC6, 0xFA, 0x6A, 0xEE}, 0x1FBD, 0x0313, 0},       // smooth
    {{0xEF, 0xFB, 0x4A, 0xF0}, 0x1FFE, 0x0314, 0},       // rough
    {{0xDA, 0xA6, 0xC1, 0xE0}, 0x1FCE, 0x0313, 0x0301},  // smooth + acute
    {{0xDC, 0xBB, 0xA3, 0xE1}, 0x1FCD, 0x0313, 0x0300},  // smooth + grave
    {{0xDB, 0xA5, 0xAA, 0xA1}, 0x1FCF, 0x0313, 0x0342},  // smooth + circumflex
    {{0xDD, 0xBC, 0xA2, 0xE2}, 0x1FDE, 0x0314, 0x0301},  // rough + acute
    {{0xDF, 0xAD, 0xA4, 0xB1}, 0x1FDD, 0x0314, 0x0300},  // rough + grave
    {{0xDE, 0xD0, 0xB0, 0xD1}, 0x1FDF, 0x0314, 0x0342},  // rough + circumflex
    {{0x00, 0xBF, 0xAF, 0xF6}, 0x037A, 0x0345, 0},       // iota subscript
    {{0x00, 0xCF, 0xAC, 0x00}, 0x00A8, 0x0308, 0},       // diaeresis
    {{0x00, 0xCE, 0xCE, 0x00}, 0x1FEE, 0x0308, 0x0301},  // diaeresis + acute
    {{0x00, 0xB7, 0xB7, 0x00}, 0x1FED, 0x0308, 0x0300},  // diaeresis + grave
    {{0x00, 0xE3, 0xE3, 0x00}, 0x1FC1, 0x0308, 0x0342},  // diaeresis + circumflex
    {{0x00, 0x00, 0x00, 0x00}, 0x02D8, 0x0306, 0},       // breve
};

// Glyph -> mark + 1 (0: not one of the marks above).
constexpr std::array<uint8_t, 256> MakeMarkOfGlyph() {
  std::array<uint8_t, 256> t{};
  for (int m = 0; m < static_cast<int>(std::size(kGreekMarks)); ++m)
    for (uint8_t g : kGreekMarks[m].glyphs)
      if (g != 0) t[g] = static_cast<uint8_t>(m + 1);
  // Further glyphs of the same marks.
  t[0x87] = gmAcute + 1;
  t[0x8E] = gmGrave + 1;
  t[0x92] = gmCircumflex + 1;
  t[0x97] = gmDiaeresis + 1;
  t[0x8A] = gmDiaeresisAcute + 1;
  t[0x91] = gmDiaeresisGrave + 1;
  t[0x9A] = gmDiaeresisCircumflex + 1;
  for (int g : {0xA8, 0x9F, 0xA0, 0xB4}) t[static_cast<size_t>(g)] = gmBreve + 1;
  return t;
}
constexpr auto kMarkOfGlyph = MakeMarkOfGlyph();

// Marks that look the same alone and after a letter.
constexpr auto kPlainMarks = MakeByteValueTable(
    {
        {{0x5E}, 0x0302},
        {{0x9C, 0xAB, 0xE4, 0xE7, 0xFF}, 0x0305},
        {{0xA9, 0xB6, 0xC4}, 0x0323},
        {{0xB5}, 0x030A},
        {{0xEB, 0xEC, 0xFD}, 0x0325},
        {{0xC2}, 0x02F9},
        {{0xF1}, 0x02FA},
    },
    false);

constexpr char16_t kCapitals[26] = {
    // A      B       C       D       E       F       G       H       I      J
    0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0,
    // K      L       M       N       O       P       Q       R       S      T
    0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4,
    // U      V  W       X       Y       Z
    0x03A5, 0, 0x03A9, 0x039E, 0x03A8, 0x0396};

// Signs and further letters; unlisted bytes give their own value.
constexpr auto kGreekSigns = MakeByteValueTable(
    {
        {{0xA7}, 0x03C2},
        {{0x82}, 0x03DA},
        {{0x8D, 0xF5}, 0x03DB},
        {{0xBD}, 0x03DD},
        {{0xC5}, 0x03E1},
        {{0xFC}, 0x03D9},
        {{0xEA}, 0x03F9},
        {{0x56}, 0x2E14},
        {{0x3A}, 0x0387},
        {{0x3C}, 0x00AB},
        {{0x3E}, 0x00BB},
        {{0x7B}, 0x27E6},
        {{0x7D}, 0x27E7},
        {{0xAE}, 0x005C},
        {{0xB3}, 0x00B7},
        {{0xB8}, 0x25FD},
        {{0xB9}, 0x00B6},
        {{0xBE}, 0x002F},
        {{0xCA}, 0x00A0},
        {{0xD2}, 0x201C},
        {{0xD3}, 0x201D},
        {{0xD4}, 0x2018},
        {{0xD5}, 0x2019},
        {{0xE5}, 0x007D},
        {{0xF2}, 0x003A},
        {{0xF7}, 0x007B},
        {{0xF8}, 0x003C},
        {{0xF9}, 0x003E},
        {{0xFE}, 0x203B},
    },
    true);

constexpr TByteSet kMarkGlyphs = MakeByteSet(
    {0x2F, 0x4A, 0x5C, 0x5E, 0x6A, 0x76, 0x7C, 0x87, 0x8A, 0x8E, 0x91, 0x92, 0x97, 0x9A, 0x9C,
     {0x9F, 0xA6}, {0xA8, 0xAD}, {0xAF, 0xB1}, {0xB4, 0xB7}, 0xBB, 0xBC, {0xBF, 0xC1}, 0xC3, 0xC4,
     {0xC6, 0xC8}, {0xCE, 0xD1}, 0xD6, 0xD7, {0xDA, 0xE4}, 0xE7, 0xEB, 0xEC, {0xEE, 0xF0}, 0xF6,
     0xFA, 0xFB, 0xFD, 0xFF});

constexpr TByteSet kMarkCarriers =
    MakeByteSet({{0x30, 0x39}, {0x41, 0x49}, {0x4B, 0x55}, {0x57, 0x5A}, {0x61, 0x69}, {0x6B, 0x75},
                 {0x77, 0x7A}, 0x82, 0x8D, 0xA7, 0xB3, 0xBD, 0xC5, 0xEA, 0xF5, 0xFC, 0xFE});

bool IsGreekCapitalLetter(uint8_t b) { return b >= 'A' && b <= 'Z' && b != 'J' && b != 'V'; }

// The code units of a mark glyph, combining or spacing.
void MarkUnits(uint8_t glyph, bool combining, char16_t& u1, char16_t& u2) {
  u1 = u2 = 0;
  uint8_t m = kMarkOfGlyph[glyph];
  if (m != 0) {
    const TGreekMarkInfo& info = kGreekMarks[m - 1];
    if (combining) {
      u1 = info.combining1;
      u2 = info.combining2;
    } else {
      u1 = info.spacing;
    }
  } else if (kPlainMarks[glyph] != 0) {
    u1 = static_cast<char16_t>(kPlainMarks[glyph]);
  } else {
    u1 = glyph;
  }
}

}  // namespace

uint8_t GreekMarkGlyph(EGreekMark mark, int width) {
  if (mark < 0 || mark > gmBreve || width < 0 || width > 3) return 0;
  return kGreekMarks[mark].glyphs[width];
}

EGreekMark GreekMarkOfGlyph(uint8_t glyph) {
  return static_cast<EGreekMark>(static_cast<int>(kMarkOfGlyph[glyph]) - 1);
}

EGreekMark CombineGreekMarks(EGreekMark first, EGreekMark second) {
  // Either order: breathing or diaeresis with an accent.
  if (first == gmAcute || first == gmGrave || first == gmCircumflex) std::swap(first, second);
  int accent = second == gmAcute ? 0 : second == gmGrave ? 1 : second == gmCircumflex ? 2 : -1;
  if (accent < 0) return gmNone;
  switch (first) {
    case gmSmooth: return static_cast<EGreekMark>(gmSmoothAcute + accent);
    case gmRough: return static_cast<EGreekMark>(gmRoughAcute + accent);
    case gmDiaeresis: return static_cast<EGreekMark>(gmDiaeresisAcute + accent);
    default: return gmNone;
  }
}

char16_t GreekLetterUnit(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return kCapitals[b - 'A'];
  if (b >= 'a' && b <= 'z') {
    char16_t cap = kCapitals[b - 'a'];
    if (cap == 0) return 0;
    return static_cast<char16_t>(cap + 0x20);
  }
  return 0;
}

bool IsGreekMark(uint8_t b) { return kMarkGlyphs[b]; }
bool IsGreekMarkCarrier(uint8_t b) { return kMarkCarriers[b]; }

void GreekCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                        char16_t& second, char16_t& third) {
  first = second = third = 0;
  uint8_t c = chars.GetByte(position);
  uint8_t n = position + 1 < count ? chars.GetByte(position + 1) : 0;
  if (kMarkGlyphs[c] && IsGreekCapitalLetter(n)) {
    // A mark before a capital belongs to it: letter first, as Unicode orders it.
    first = GreekLetterUnit(n);
    MarkUnits(c, true, second, third);
    ++position;
    return;
  }
  char16_t letter = GreekLetterUnit(c);
  if (letter != 0 && c != 'j' && c != 'v') {
    first = letter;
    return;
  }
  if (kMarkGlyphs[c] || kPlainMarks[c] != 0) {
    uint8_t p = position >= 1 ? chars.GetByte(position - 1) : 0;
    uint8_t pp = position >= 2 ? chars.GetByte(position - 2) : 0;
    bool combining = (kMarkCarriers[pp] && kMarkGlyphs[p]) || kMarkCarriers[p];
    MarkUnits(c, combining, first, second);
    return;
  }
  first = static_cast<char16_t>(kGreekSigns[c]);
}

void GreekSplitMarks(std::string& word) {
  for (size_t k = word.size(); k-- > 0;) {
    uint8_t b = static_cast<uint8_t>(word[k]);
    uint8_t one = 0;
    uint8_t two = 0;
    switch (b) {
      case 0x2F: case 0xC0: one = 0xD6; break;
      case 0x5C: case 0xC8: one = 0xC7; break;
      case 0x76: case 0xD7: one = 0xC3; break;
      case 0xA0: case 0xB4: one = 0xA8; break;
      case 0x6A: case 0xEE: case 0xFA: one = 0xC6; break;
      case 0x4A: case 0xF0: case 0xFB: one = 0xEF; break;
      case 0xA6: case 0xC1: case 0xDA: case 0xE0: one = 0xC6; two = 0xD6; break;
      case 0xA3: case 0xBB: case 0xDC: case 0xE1: one = 0xC6; two = 0xC7; break;
      case 0xA1: case 0xA5: case 0xAA: case 0xDB: one = 0xC6; two = 0xC3; break;
      case 0xA2: case 0xBC: case 0xDD: case 0xE2: one = 0xEF; two = 0xD6; break;
      case 0xA4: case 0xAD: case 0xB1: case 0xDF: one = 0xEF; two = 0xC7; break;
      case 0xB0: case 0xD0: case 0xD1: case 0xDE: one = 0xEF; two = 0xC3; break;
      case 0xAC: one = 0xCF; break;
      case 0xCE: one = 0xD6; two = 0xCF; break;
      case 0xB7: one = 0xC7; two = 0xCF; break;
      case 0xE3: one = 0xC3; two = 0xCF; break;
      case 0xAF: case 0xF6: one = 0xBF; break;
      case 0xE7: case 0xFF: one = 0xE4; break;
      default: continue;
    }
    word[k] = static_cast<char>(one);
    if (two != 0) word.insert(k + 1, 1, static_cast<char>(two));
  }
}

int GreekVowelWidth(uint8_t letter) {
  if (letter == 'a' || letter == 'w') return kGreekWide;
  if (letter == 'e' || letter == 'i') return kGreekNarrow;
  return kGreekMedium;
}

uint8_t GreekIotaSubscriptGlyph(uint8_t letter) {
  if (letter == 'a' || letter == 'w') return 0xF6;
  if (letter == 'h') return 0xAF;
  return 0xBF;
}

namespace {

uint8_t BreathingGlyph(uint8_t letter, uint8_t followingMark, EGreekMark alone) {
  EGreekMark mark = alone;
  if (followingMark == '/') mark = CombineGreekMarks(alone, gmAcute);
  else if (followingMark == '=') mark = CombineGreekMarks(alone, gmCircumflex);
  else if (followingMark == '\\') mark = CombineGreekMarks(alone, gmGrave);
  bool small = letter >= 'a' && letter <= 'z';
  return GreekMarkGlyph(mark, small ? GreekVowelWidth(letter) : 0);
}

}  // namespace

uint8_t GreekSmoothBreathingGlyph(uint8_t letter, uint8_t followingMark) {
  return BreathingGlyph(letter, followingMark, gmSmooth);
}

uint8_t GreekRoughBreathingGlyph(uint8_t letter, uint8_t followingMark) {
  return BreathingGlyph(letter, followingMark, gmRough);
}

uint8_t GreekAccentGlyph(uint8_t letter, uint8_t mark) {
  EGreekMark m = mark == '/' ? gmAcute : mark == '=' ? gmCircumflex : gmGrave;
  return GreekMarkGlyph(m, GreekVowelWidth(letter));
}

uint8_t GreekDiaeresisGlyph(uint8_t previous, bool& append) {
  append = false;
  switch (previous) {
    case '/': return 0xCE;
    case '=': return 0xE3;
    case '\\': return 0xB7;
    default: append = true; return previous == 'I' ? 0xCF : 0xAC;
  }
}

#include "text/scripts/latin_chars.h"

#include <array>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "text/scripts/byte_tables.h"

namespace {

char16_t LatinUnit(uint8_t b) {
  switch (b) {
    case 0xBA: return 0x0283;
    case 0xC6: return 0x0394;
    case 0xF3: return 0x00D8;
    case 0xF9: return 0x00D8;
    case 0xFA: return 0x00D9;
    default: return MacRomanToUnichar(b);
  }
}

// 0: the byte goes through the Latin table.
constexpr auto kTranslitUnits = MakeByteValueTable(
    {
        {{0x7B}, 0x02BF},
        {{0x7D}, 0x02BE},
        {{0x80, 0x8A, 0xCE, 0xCF}, 0x0304},
        {{0x81, 0x8C}, 0x030A},
        {{0x82, 0x8D}, 0x0327},
        {{0x83, 0x8E, 0x92, 0xEA}, 0x0301},
        {{0x84, 0x8B, 0x96, 0xCC}, 0x0303},
        {{0x85}, 0x035D},
        {{0x86, 0x9F, 0xD8, 0xD9}, 0x0308},
        {{0x88, 0x9D}, 0x0357},
        {{0x8F, 0x93, 0xE9, 0xED}, 0x0300},
        {{0x94, 0xA8, 0xE4, 0xEB}, 0x0302},
        {{0x95, 0xB7, 0xE3, 0xEC}, 0x0306},
        {{0x99}, 0x00F0},
        {{0x9A}, 0x035E},
        {{0x9E, 0xB4, 0xE7, 0xF3}, 0x030C},
        {{0xA0, 0xE6, 0xFF}, 0x0307},
        {{0xA2}, 0x1D55},
        {{0xA4}, 0x1D49},
        {{0xA5}, 0x1D52},
        {{0xA6}, 0x1D34},
        {{0xA9}, 0x00FE},
        {{0xAB}, 0x0259},
        {{0xAF}, 0x00F8},
        {{0xB0}, 0x1D43},
        {{0xB1}, 0x261E},
        {{0xB2}, 0x2193},
        {{0xB3}, 0x2191},
        {{0xB5}, 0x032F},
        {{0xB8}, 0x231E},
        {{0xB9}, 0x231F},
        {{0xBA}, 0x031E},
        {{0xBB}, 0x1D42},
        {{0xBC}, 0xE502},
        {{0xBD, 0xC3, 0xFC}, 0x0323},
        {{0xC0}, 0x2032},
        {{0xC2}, 0x0142},
        {{0xC5, 0xD7, 0xFE}, 0x0331},
        {{0xC6}, 0x231D},
        {{0xC7}, 0xA722},
        {{0xC8}, 0x007C},
        {{0xD6, 0xF1}, 0x2A2A},
        {{0xDA}, 0x25E0},
        {{0xE0}, 0x2042},
        {{0xEE, 0xFA}, 0x032E},
        {{0xEF}, 0x231C},
        {{0xF0, 0xFB}, 0x0345},
        {{0xF4}, 0xE501},
        {{0xF5}, 0x03B8},
        {{0xF6}, 0x0131},
        {{0xF8}, 0x2190},
        {{0xF9}, 0x2192},
        {{0xFD}, 0x00DE},
    },
    false);

// 0: the byte goes through the Latin table. The two-byte forms are handled in
// the converter.
constexpr auto kManuscriptPoints = MakeByteValueTable(
    {
        {{0x60}, 0x00B7},
        {{0x81}, 0x1D504},
        {{0xF5}, 0x1D505},
        {{0x82}, 0x212D},
        {{0xAB}, 0x1D508},
        {{0xFD}, 0x1D50A},
        {{0xEE}, 0x210C},
        {{0xFB}, 0x1D50E},
        {{0xF1}, 0x1D50F},
        {{0xE5}, 0x1D510},
        {{0xB8}, 0x1D513},
        {{0xCE}, 0x1D514},
        {{0xEA}, 0x1D516},
        {{0xFF}, 0x1D517},
        {{0xD7}, 0x1D518},
        {{0x87}, 0x03B1}, {{0x8A}, 0x03B2}, {{0x91}, 0x03B3}, {{0x8E}, 0x03B5},
        {{0x95}, 0x03B8}, {{0x92}, 0x03B9}, {{0x9A}, 0x03BB}, {{0x9E}, 0x03BC},
        {{0x97}, 0x03BF}, {{0x89}, 0x03C0}, {{0x90}, 0x03C1}, {{0x94}, 0x03C3},
        {{0x99}, 0x03C4}, {{0x9C}, 0x03C5}, {{0x9B}, 0x03C9},
        {{0xA9}, 0x0393}, {{0xB6}, 0x0394}, {{0xCF}, 0x0398}, {{0xC2}, 0x039B},
        {{0xC5}, 0x039E}, {{0xB9}, 0x03A0}, {{0xA7}, 0x03A3}, {{0xC4}, 0x03A6},
        {{0xB4}, 0x03A8}, {{0xB7}, 0x03A9},
        {{0x8C}, 0x2135},
        {{0x8D}, 0x00D7},
        {{0xA1}, 0x2731},
        {{0xA2}, 0x2E09},
        {{0xA3}, 0x2E06},
        {{0xAA}, 0x2E00},
        {{0xC1}, 0x2E02},
        {{0xAD}, 0x0305},
        {{0xAE}, 0x00B4},
        {{0xAF}, 0x29BF},
        {{0xB0}, 0x00B0},
        {{0xB2}, 0x27E6},
        {{0xB3}, 0x27E7},
        {{0xBA}, 0x25CA},
        {{0xBE}, 0x0060},
        {{0xBF}, 0x25CB},
        {{0xC7}, 0x2E0C},
        {{0xC8}, 0x00A6},
        {{0xD6}, 0x2AFD},
        {{0xDA}, 0x2E03},
        {{0xDC}, 0x2E0B},
        {{0xDD}, 0x2E0A},
        {{0xE0}, 0x271D},
        {{0xE3}, 0x214F},
        {{0xEC}, 0x0192},
        {{0xF2}, 0x2113},
        {{0xFA}, 0x2B2A},
        {{0xFE}, 0x203B},
    },
    false);

// The MacRoman byte of every unit of the table from 128 on, 0 when none.
const std::array<uint8_t, 65536>& LatinBytes() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    for (int b = 0x80; b <= 0xFF; ++b) t[kMacRomanToUnicode[b]] = static_cast<uint8_t>(b);
    return t;
  }();
  return table;
}

}  // namespace

void LatinCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& unit) {
  unit = LatinUnit(chars.GetByte(position));
}

void TranslitCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& unit) {
  uint8_t b = chars.GetByte(position);
  uint32_t u = kTranslitUnits[b];
  unit = u != 0 ? static_cast<char16_t>(u) : LatinUnit(b);
}

void ManuscriptCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& first,
                             char16_t& second, char16_t& third) {
  first = second = third = 0;
  uint8_t b = chars.GetByte(position);
  uint8_t next = chars.GetByte(position + 1);  // 0 past the end: the one-byte form
  uint32_t cp = kManuscriptPoints[b];
  if (next == 0x60) {
    uint32_t dotted = 0;
    switch (b) {
      case 0xA2: dotted = 0x2E08; break;
      case 0xA3: dotted = 0x2E07; break;
      case 0xAA: dotted = 0x2E01; break;
      case 0xC1: dotted = 0x2E04; break;
      default: break;
    }
    if (dotted != 0) {
      cp = dotted;
      ++position;
    }
  }
  if (b == 0x7E) {
    if (next == 0xDA) {
      first = 0x2E05;
      ++position;
    } else if (next == 0xDD) {
      first = 0x00B7;
      second = 0x2E0A;
      ++position;
    }
    return;
  }
  if (b == 0xFC) {
    CodePointToUnits(0x1D504, first, second);
    third = 0x0308;
    return;
  }
  if (cp == 0) {
    first = LatinUnit(b);
    return;
  }
  CodePointToUnits(cp, first, second);
}

bool UnicodeToLatinChar(char16_t c, uint8_t& byte) {
  byte = 0;
  if (c == 0x0283) byte = 186;
  else if (c == 0x0394) byte = 198;
  else if (c >= 0x2000 && c <= 0x200A) byte = 32;
  else if (c >= 0x2010 && c <= 0x2012) byte = 45;
  else if (c == 0x2015) byte = 209;
  else if (c >= 0x80) byte = LatinBytes()[c];
  return byte != 0;
}

bool UnicodeToManuscriptChar(char16_t c, uint8_t& byte) {
  byte = 0;
  switch (c) {
    case 0xD835: return true;  // lead of the Fraktur capitals: written as nothing
    case 0x0060: byte = 190; break;
    case 0x00A6: byte = 200; break;
    case 0x00B0: byte = 176; break;
    case 0x00B7: byte = 96; break;
    case 0x00D7: byte = 141; break;
    case 0x00FC: byte = 159; break;
    case 0x0192: byte = 236; break;
    case 0x0305: byte = 173; break;
    case 0x0393: byte = 169; break;
    case 0x0394: byte = 182; break;
    case 0x0398: byte = 207; break;
    case 0x039B: byte = 194; break;
    case 0x039E: byte = 197; break;
    case 0x03A0: byte = 185; break;
    case 0x03A3: byte = 167; break;
    case 0x03A6: byte = 196; break;
    case 0x03A8: byte = 180; break;
    case 0x03A9: byte = 183; break;
    case 0x03B1: byte = 135; break;
    case 0x03B2: byte = 138; break;
    case 0x03B3: byte = 145; break;
    case 0x03B5: byte = 142; break;
    case 0x03B8: byte = 149; break;
    case 0x03B9: byte = 146; break;
    case 0x03BB: byte = 154; break;
    case 0x03BC: byte = 158; break;
    case 0x03BF: byte = 151; break;
    case 0x03C0: byte = 137; break;
    case 0x03C1: byte = 144; break;
    case 0x03C2: byte = 148; break;
    case 0x03C4: byte = 153; break;
    case 0x03C5: byte = 156; break;
    case 0x03C9: byte = 155; break;
    case 0x210C: byte = 238; break;
    case 0x2113: byte = 242; break;
    case 0x212D: byte = 130; break;
    case 0x2135: byte = 140; break;
    case 0x214F: byte = 227; break;
    case 0x221A: byte = 195; break;
    case 0x22C4: case 0x25C6: case 0x29EB: case 0x2B25: case 0x2B27: case 0x2B29: case 0x2B2A:
      byte = 250;
      break;
    case 0x25CA: byte = 186; break;
    case 0x25CB: byte = 191; break;
    case 0x271D: byte = 224; break;
    case 0x2731: byte = 161; break;
    case 0x27E6: byte = 178; break;
    case 0x27E7: byte = 179; break;
    case 0x29BF: byte = 175; break;
    case 0x2AFD: byte = 214; break;
    case 0x2E00: byte = 170; break;
    case 0x2E02: byte = 193; break;
    case 0x2E03: byte = 218; break;
    case 0x2E06: byte = 163; break;
    case 0x2E09: byte = 162; break;
    case 0x2E0A: byte = 221; break;
    case 0x2E0B: byte = 220; break;
    case 0x2E0C: byte = 199; break;
    case 0x2020: byte = 160; break;
    case 0x203B: byte = 254; break;
    default: return false;
  }
  return true;
}

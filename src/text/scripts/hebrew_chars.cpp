#include "text/scripts/hebrew_chars.h"

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "text/scripts/byte_tables.h"

namespace {

constexpr uint32_t kUpperDotMark = 0xFFFF;  // the upper dot: by the export setting
constexpr uint32_t kNothing = 0xFFFE;       // a byte that gives no character

constexpr auto kHebrewUnits = MakeByteValueTable(
    {
        // consonants
        {{'a'}, 0x05D0}, {{'b'}, 0x05D1}, {{'g'}, 0x05D2}, {{'d'}, 0x05D3}, {{'h'}, 0x05D4},
        {{'w'}, 0x05D5}, {{'z'}, 0x05D6}, {{'j'}, 0x05D7}, {{'f'}, 0x05D8}, {{'y'}, 0x05D9},
        {{'K'}, 0x05DA}, {{'k'}, 0x05DB}, {{'l'}, 0x05DC}, {{'M'}, 0x05DD}, {{'m'}, 0x05DE},
        {{'N'}, 0x05DF}, {{'n'}, 0x05E0}, {{'s'}, 0x05E1}, {{'o'}, 0x05E2}, {{'P'}, 0x05E3},
        {{'p'}, 0x05E4}, {{'X'}, 0x05E5}, {{'x'}, 0x05E6}, {{'q'}, 0x05E7}, {{'r'}, 0x05E8},
        {{'C', 'c', 'v'}, 0x05E9}, {{'t'}, 0x05EA},
        // points
        {{0x56, 0x4A, 0xC3, 0xD7}, 0x05B0},
        {{0x54, 0xA0, 0xBA, 0xFF}, 0x05B1},
        {{0x53, 0xA7, 0xC5, 0xEA}, 0x05B2},
        {{0x46, 0x8D, 0xC4, 0xEC}, 0x05B3},
        {{0x49, 0x94, 0xE6, 0xF6}, 0x05B4},
        {{0x45, 0x8E, 0xAB, 0xFB}, 0x05B5},
        {{0x52, 0xA8, 0xE4, 0xF0}, 0x05B6},
        {{0x41, 0x81, 0x8C, 0xC6}, 0x05B7},
        {{0x44, 0xB6, 0xEB, 0xEF}, 0x05B8},
        {{0x4F, 0xBF}, 0x05B9},
        {{0x55, 0x9F, 0xAC}, 0x05BB},
        {{0x3B, 0xAE, 0xB4, 0xBD, 0xC9, 0xF2}, 0x05BC},
        {{0x60, 0x87, 0x88, 0x8F, 0x92, 0x93}, 0x05BD},
        {{0xD0}, 0x05BF},
        {{0xAF, 0xC7}, kUpperDotMark},
        {{0x7C, 0xC8}, 0x05AF},
        // accents
        {{0x97, 0x9C, 0xC1}, 0x0591},
        {{0x7E}, 0x0592},
        {{0xDA, 0xFC}, 0x0593},
        {{0x24, 0x59}, 0x0594},
        {{0xDD, 0xE7}, 0x0595},
        {{0x8A, 0x91, 0xAA}, 0x0596},
        {{0x23, 0x42, 0x47, 0xF5}, 0x0597},
        {{0x82, 0xE3}, 0x0598},
        {{0xDC}, 0x0599},
        {{0x95, 0xA3}, 0x059A},
        {{0x9A, 0xA2, 0xD8}, 0x059B},
        {{0x25, 0xFD}, 0x059C},
        {{0xCE}, 0x059D},
        {{0x48, 0xDE}, 0x059E},
        {{0xE0, 0xF1}, 0x059F},
        {{0xDF}, 0x05A0},
        {{0x26, 0xEE}, 0x05A1},
        {{0x89, 0x90, 0xB0}, 0x05A3},
        {{0x99, 0x9E, 0xA4}, 0x05A4},
        {{0x96, 0x9B, 0xA6}, 0x05A5},
        {{0x8B, 0xA5, 0xCC}, 0x05A6},
        {{0xB5, 0xBB, 0xC2}, 0x05A7},
        {{0xA1, 0xB8, 0xE2}, 0x05A8},
        {{0xE1}, 0x05A9},
        {{0xA9, 0xBC, 0xFA}, 0x05AA},
        {{0x51, 0x5A}, 0x05AB},
        {{0x57, 0xFE}, 0x05AC},
        {{0xB7, 0xCF}, 0x05AD},
        {{0xDB}, 0x05AE},
        // punctuation and signs
        {{0x5F}, 0x05BE},
        {{0x3A}, 0x05C3},
        {{0xD1}, 0x05C0},  // after a blank
        {{0x69}, 0x05F3},
        {{0x28}, 0x0029}, {{0x29}, 0x0028}, {{0x3C}, 0x003E}, {{0x3E}, 0x003C},
        {{0x5B}, 0x005D}, {{0x5D}, 0x005B}, {{0x7B}, 0x007D}, {{0x7D}, 0x007B},
        {{0xB2}, 0x27E7}, {{0xB3}, 0x27E6},
        {{0x5C}, 0x25E6},
        {{0x5E}, 0x2038},
        {{0xAD}, 0x2014},
        {{0xB1}, 0x00B7},
        {{0xB9}, 0x00B6},
        {{0xBE}, 0x003B},
        {{0xC0}, 0x2020},
        {{0xD2}, 0x201C}, {{0xD3}, 0x201D}, {{0xD4}, 0x2018}, {{0xD5}, 0x2019},
        {{0xD6}, 0x003A},
        {{0xF8}, 0x231C},
        {{0xF9}, 0x231D},
        {{0xCA}, kNothing},
    },
    true);

constexpr TByteSet kConsonants = MakeByteSet({{'a', 'd'}, {'f', 'h'}, {'j', 't'}, {'v', 'z'}, 'C', 'K', 'M', 'N', 'P', 'X'});
constexpr TByteSet kAccents = MakeByteSet(
    {{0x23, 0x26}, 'B', 'G', 'H', 'Q', 'W', 'Y', 'Z', 0x60, 0x7E, 0x82, {0x87, 0x8B}, {0x8F, 0x93},
     {0x95, 0x97}, {0x99, 0x9C}, 0x9E, {0xA1, 0xA6}, 0xA9, 0xAA, 0xB0, 0xB5, 0xB7, 0xB8, 0xBB, 0xBC,
     0xC1, 0xC2, 0xCC, {0xCE, 0xD1}, 0xD8, {0xDA, 0xE3}, 0xE7, 0xEE, 0xF1, 0xF5, 0xFA, {0xFC, 0xFE}});
constexpr TByteSet kPoints = MakeByteSet(
    {';', 'A', 'D', 'E', 'F', 'I', 'J', 'O', 'R', 'S', 'T', 'U', 'V', 0x5C, 0x5E, 0x7C, 0x81, 0x8C,
     0x8E, 0x94, 0x9F, 0xA0, 0xA7, 0xA8, 0xAB, 0xAC, 0xAE, 0xAF, 0xB4, 0xB6, 0xBD, 0xBF, 0xC0, 0xC3,
     0xC4, {0xC6, 0xC9}, 0xD7, 0xE4, 0xE6, {0xEA, 0xEC}, 0xEF, 0xF0, 0xF2, 0xF6, 0xF8, 0xF9, 0xFB,
     0xFF});
constexpr TByteSet kVowels = MakeByteSet(
    {0x41, {0x44, 0x46}, 0x49, 0x4A, 0x4F, {0x52, 0x56}, 0x81, 0x8C, 0x8E, 0x94, 0x9F, 0xA0, 0xA7,
     0xA8, 0xAB, 0xAC, 0xB6, 0xBF, 0xC3, 0xC4, 0xC6, 0xD7, 0xE4, 0xE6, {0xEA, 0xEC}, 0xEF, 0xF0,
     0xF6, 0xFB, 0xFF});
constexpr TByteSet kShevaOrHataf =
    MakeByteSet({'F', 'J', 'S', 'T', 'V', 0xA0, 0xA7, 0xC3, 0xC4, 0xD7, 0xEA, 0xEC, 0xFF});
constexpr TByteSet kHataf = MakeByteSet({'F', 'S', 'T', 0xA0, 0xA7, 0xC4, 0xEA, 0xEC, 0xFF});
constexpr TByteSet kDagesh = MakeByteSet({0x3B, 0xAE, 0xB4, 0xBD, 0xC9, 0xF2});

// Point variant -> canonical glyph.
constexpr auto kCanonicalPoints = MakeByteMap(
    {
        {{0x4A, 0xC3, 0xD7}, 0x56},
        {{0xA0, 0xBA, 0xFF}, 0x54},
        {{0xA7, 0xC5, 0xEA}, 0x53},
        {{0x8D, 0xC4, 0xEC}, 0x46},
        {{0x94, 0xE6, 0xF6}, 0x49},
        {{0x8E, 0xAB, 0xFB}, 0x45},
        {{0xA8, 0xE4, 0xF0}, 0x52},
        {{0x81, 0x8C, 0xC6}, 0x41},
        {{0xB6, 0xEB, 0xEF}, 0x44},
        {{0xBF}, 0x4F},
        {{0x9F, 0xAC}, 0x55},
        {{0xAE, 0xB4, 0xBD, 0xC9, 0xF2}, 0x3B},
    },
    true);

bool IsAsciiDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool IsAccentOrPoint(uint8_t b) { return kAccents[b] || kPoints[b]; }

}  // namespace

bool IsHebrewConsonant(uint8_t b) { return kConsonants[b]; }
bool IsHebrewAccent(uint8_t b) { return kAccents[b]; }
bool IsHebrewPoint(uint8_t b) { return kPoints[b]; }
bool IsHebrewVowel(uint8_t b) { return kVowels[b]; }
bool IsHebrewSheva(uint8_t b) { return b == 0x56 || b == 0xC3 || b == 0xD7; }
bool IsHebrewShevaOrHataf(uint8_t b) { return kShevaOrHataf[b]; }
bool IsHebrewHataf(uint8_t b) { return kHataf[b]; }
bool IsHebrewPatah(uint8_t b) { return b == 0x41 || b == 0x81 || b == 0x8C; }
bool IsHebrewDagesh(uint8_t b) { return kDagesh[b]; }
bool IsHebrewCircleOrUpperDot(uint8_t b) { return b == 0x7C || b == 0xAF || b == 0xC7 || b == 0xC8; }
bool IsHebrewGuttural(uint8_t b) { return b == 'a' || b == 'h' || b == 'j' || b == 'o'; }
bool IsHebrewNarrowLetter(uint8_t b) {
  switch (b) {
    case 'g': case 'n': case 'w': case 'y': case 'z':
    case 'G': case 'N': case 'W': case 'Y': case 'Z':
      return true;
    default:
      return false;
  }
}
bool IsHebrewWordStart(uint8_t b) { return b == 13 || b == ' ' || b == '[' || b == '_'; }
bool IsHebrewHiriq(uint8_t b) { return b == 73 || b == 148 || b == 230 || b == 246; }
bool IsHebrewHolam(uint8_t b) { return b == 0x4F || b == 0xBF; }

void HebrewCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second) {
  first = second = 0;
  uint8_t c = chars.GetByte(position);
  if (IsAsciiDigit(c)) {
    // Numbers are stored as drawn: the reading-order digit at this position is
    // the one mirrored about the middle of the run.
    int32_t start = position;
    while (start > 0 && IsAsciiDigit(chars.GetByte(start - 1))) --start;
    int32_t last = position;
    while (last + 1 < count && IsAsciiDigit(chars.GetByte(last + 1))) ++last;
    first = chars.GetByte(start + last - position);
    return;
  }
  if (IsHebrewHolam(c)) {
    // A holam written before its vav (with only points and accents between)
    // is given after the vav.
    int32_t k = position + 1;
    while (k < count && IsAccentOrPoint(chars.GetByte(k))) ++k;
    if (k < count && chars.GetByte(k) == 'w') return;
    first = 0x05B9;
    return;
  }
  if (c == 'w') {
    first = 0x05D5;
    int32_t k = position;
    while (k > 0 && IsAccentOrPoint(chars.GetByte(k - 1))) {
      --k;
      if (IsHebrewHolam(chars.GetByte(k))) second = 0x05B9;
    }
    return;
  }
  switch (c) {
    case 'c': first = 0x05E9; second = 0x05C2; return;
    case 'v': first = 0x05E9; second = 0x05C1; return;
    case 0xD1: first = 0x0020; second = 0x05C0; return;
    default: break;
  }
  uint32_t u = kHebrewUnits[c];
  if (u == kNothing) return;
  if (u == kUpperDotMark) {
    first = GetBoolSetting(kSettingConvertHebDamagedLetterToSbl) ? 0x0307 : 0x05C4;
    return;
  }
  first = static_cast<char16_t>(u);
}

uint8_t HebrewCanonicalPoint(uint8_t b) { return kCanonicalPoints[b]; }

void HebrewCanonicalPoints(std::string& word) {
  for (size_t k = word.size(); k-- > 0;)
    if (static_cast<uint8_t>(word[k]) == 0xCA) word.erase(k, 1);
  for (char& ch : word) ch = static_cast<char>(kCanonicalPoints[static_cast<uint8_t>(ch)]);
}

void IsDivineName(std::string& word, bool& found) {
  found = false;
  if (word.size() < 2 || word[0] != 'y') return;
  static constexpr char kRest[] = {'h', 'w', 'h'};
  size_t matched = 0;
  for (size_t k = 1; k < word.size(); ++k) {
    uint8_t b = static_cast<uint8_t>(word[k]);
    if (IsAccentOrPoint(b)) continue;
    if (matched >= 3 || b != static_cast<uint8_t>(kRest[matched])) return;
    ++matched;
  }
  if (matched != 3) return;
  word = "yhwh";
  found = true;
}

#include "text/scripts/syriac_chars.h"

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"

namespace {

constexpr auto kSyriacUnits = MakeByteValueTable(
    {
        {{'A', 'a'}, 0x0710},
        {{0x8C}, 0x0711},
        {{'B', 'b', 0xBA, 0xF5}, 0x0712},
        {{'G', 'g', 0xA9, 0xFD}, 0x0713},
        {{'C', 'c', 0x82, 0x8D}, 0x0714},
        {{'D', 'd'}, 0x0715},
        {{0xB6, 0xEB}, 0x0716},
        {{'H', 'h'}, 0x0717},
        {{'W', 'w'}, 0x0718},
        {{'Z', 'z'}, 0x0719},
        {{'J', 'j', 0xC6, 0xEF}, 0x071A},
        {{'F', 'f', 0xC4, 0xEC}, 0x071B},
        {{'U', 'u', 0xAC, 0xFF}, 0x071C},
        {{'Y', 'y', 0xB4, 0xE7}, 0x071D},
        {{0xA0}, 0x071E},
        {{'K', 'k', 0xE4, 0xFB}, 0x071F},
        {{'L', 'l', 0xC2, 0xF1}, 0x0720},
        {{'M', 'm', 0xB5, 0xE5}, 0x0721},
        {{'N', 'n', 0xF7, 0xFA}, 0x0722},
        {{'S', 's', 0xA7, 0xEA}, 0x0723},
        {{'E', 'e', 0xAB, 0xE3}, 0x0724},
        {{'O', 'o', 0xAF, 0xBF}, 0x0725},
        {{'P', 'p', 0xB8, 0xB9}, 0x0726},
        {{'I', 'i', 0xEE, 0xF6}, 0x0727},
        {{'X', 'x'}, 0x0728},
        {{'Q', 'q', 0xCE, 0xCF}, 0x0729},
        {{'R', 'r'}, 0x072A},
        {{'V', 'v', 0xC3, 0xD7}, 0x072B},
        {{'T', 't'}, 0x072C},
        {{0x80, 0x87, 0x88, 0x89, 0x8A, 0x8B}, 0x0730},
        {{0x85, 0x97, 0x98, 0x99, 0x9A, 0x9B}, 0x0733},
        {{0x8E, 0x8F, 0x90, 0x91, 0x96, 0xE8}, 0x0736},
        {{0x84, 0x92, 0x93, 0x94, 0x95, 0xD9}, 0x073A},
        {{0x86, 0x9C, 0x9D, 0x9E, 0x9F, 0xCC}, 0x073D},
        {{0x23, 0x24}, 0x0308},
        {{';', 0xC9, 0xF2}, 0x0741},
        {{'\\', 0xC7, 0xC8}, 0x0742},
        {{0xC1}, 0x0747},
        {{0xAA}, 0x0748},
        {{':'}, 0x0700},
        {{0xB3}, 0x0701},
        {{0xB2}, 0x0702},
        {{0xCA}, 0x00A0},
        {{'('}, ')'}, {{')'}, '('}, {{'<'}, '>'}, {{'>'}, '<'},
        {{'['}, ']'}, {{']'}, '['}, {{'{'}, '}'}, {{'}'}, '{'},
    },
    true);

constexpr TByteSet kSyriacLetters = MakeByteSet(
    {{'A', 'Z'}, {'a', 'z'}, 0x82, 0x8C, 0x8D, 0xA0, 0xA7, 0xA9, 0xAB, 0xAC, 0xAF, {0xB4, 0xB6},
     {0xB8, 0xBA}, 0xBF, {0xC2, 0xC4}, 0xC6, 0xCE, 0xCF, 0xD7, {0xE3, 0xE5}, 0xE7, {0xEA, 0xEC},
     0xEE, 0xEF, 0xF1, {0xF5, 0xF7}, 0xFA, 0xFB, 0xFD, 0xFF});
constexpr TByteSet kSyriacVowels = MakeByteSet({0x80, {0x84, 0x8B}, {0x8E, 0x9F}, 0xCC, 0xD9, 0xE8});
constexpr TByteSet kSyriacMarks = MakeByteSet({0x80, {0x84, 0x8B}, {0x8E, 0x9F}, 0xCC, 0xD9, 0xE8, 0x23,
                                         0x24, ';', '\\', 0xAA, 0xC1, {0xC7, 0xC9}, 0xF2});

constexpr auto kSyriacBaseLetters = MakeByteMap(
    {
        {{0x8C}, 'a'},
        {{0xBA, 0xF5}, 'b'},
        {{0x82, 0x8D, 0xA9, 0xFD}, 'g'},
        {{0xB6, 0xEB}, 'd'},
        {{0xAC, 0xC4, 0xEC, 0xFF}, 'f'},
        {{0xC6, 0xEF}, 'j'},
        {{0xE4, 0xFB}, 'k'},
        {{0xC2, 0xF1}, 'l'},
        {{0xB5, 0xE5}, 'm'},
        {{0xF7, 0xFA}, 'n'},
        {{0xAF, 0xBF}, 'o'},
        {{0xB8, 0xB9, 0xEE, 0xF6}, 'p'},
        {{0xCE, 0xCF}, 'q'},
        {{0xA7, 0xAB, 0xE3, 0xEA}, 's'},
        {{0xC3, 0xD7}, 'v'},
        {{0xA0, 0xB4, 0xE7}, 'y'},
    },
    true);

constexpr auto kSyriacCanonicalMarks = MakeByteMap(
    {
        {{0x80, 0x88, 0x89, 0x8A, 0x8B}, 0x87},
        {{0x8F, 0x90, 0x91, 0x96, 0xE8}, 0x8E},
        {{0x84, 0x93, 0x94, 0x95, 0xD9}, 0x92},
        {{0x85, 0x98, 0x99, 0x9A, 0x9B}, 0x97},
        {{0x86, 0x9D, 0x9E, 0x9F, 0xCC}, 0x9C},
        {{0x23}, '$'},
        {{0xC9, 0xF2}, ';'},
        {{0xC7, 0xC8}, '\\'},
    },
    true);


}  // namespace

void SyriacCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& unit) {
  unit = static_cast<char16_t>(kSyriacUnits[chars.GetByte(position)]);
}

bool IsSyriacLetter(uint8_t b) { return kSyriacLetters[b]; }
bool IsSyriacVowel(uint8_t b) { return kSyriacVowels[b]; }
bool IsSyriacMark(uint8_t b) { return kSyriacMarks[b]; }

void SyriacBaseLetter(uint8_t& b) {
  if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 0x20);
  else b = kSyriacBaseLetters[b];
}

void SyriacCanonicalForm(std::string& word) {
  for (char& ch : word) {
    uint8_t b = static_cast<uint8_t>(ch);
    if (kSyriacLetters[b]) SyriacBaseLetter(b);
    else b = kSyriacCanonicalMarks[b];
    ch = static_cast<char>(b);
  }
}

bool SyriacRemovedAtLevel(uint8_t b, int16_t level) {
  bool level2 = b == ';' || b == '\\' || (b >= 0xC7 && b <= 0xC9) || b == 0xF2;
  bool level3 = level2 || kSyriacVowels[b] || b == 0xAA || b == 0xC1;
  switch (level) {
    case 2: return level2;
    case 3: return level3;
    case 4:
    case 5: return level3 || b == 0x23 || b == 0x24;
    default: return false;
  }
}

void SyriacTransliterateChar(uint8_t& character, uint8_t& second, uint8_t next, bool plain) {
  uint8_t c = character;
  second = 0;
  uint16_t out = 0;
  uint8_t base = c;
  if (kSyriacLetters[c]) SyriacBaseLetter(base);
  if (kSyriacLetters[c]) {
    switch (base) {
      case 'a': out = plain ? BytePair('\xD5') : BytePair('}'); break;
      case 'b': out = BytePair('b'); break;
      case 'c': case 'g': out = BytePair('g'); break;
      case 'd': out = BytePair('d'); break;
      case 'h': out = BytePair('h'); break;
      case 'w': out = BytePair('w'); break;
      case 'z': out = BytePair('z'); break;
      case 'j': out = plain ? BytePair('c', 'h') : BytePair('h', '\xBD'); break;
      case 'f': case 'u': out = plain ? BytePair('t') : BytePair('t', '\xC3'); break;
      case 'y': out = c == 0xA0 ? BytePair('y', 'h') : BytePair('y'); break;
      case 'k': out = (next == ';' || next == 0xC9 || next == 0xF2) ? BytePair('k') : BytePair('k', 'h'); break;
      case 'l': out = BytePair('l'); break;
      case 'm': out = BytePair('m'); break;
      case 'n': out = BytePair('n'); break;
      case 's': case 'e': out = BytePair('s'); break;
      case 'o': out = plain ? BytePair('\xD4') : BytePair('{'); break;
      case 'p': case 'i': out = BytePair('p'); break;
      case 'x': out = plain ? BytePair('t', 'z') : BytePair('s', '\xBD'); break;
      case 'q': out = BytePair('q'); break;
      case 'r': out = BytePair('r'); break;
      case 'v': out = plain ? BytePair('s', 'h') : BytePair('s', '\x9E'); break;
      case 't': out = BytePair('t'); break;
      default: break;
    }
    // Dotless dalath rish folds to d above; gamal garshuni glyphs to g.
  } else if (kSyriacVowels[c]) {
    switch (kSyriacCanonicalMarks[c]) {
      case 0x87: out = BytePair('a'); break;
      case 0x8E: out = BytePair('e'); break;
      case 0x92: out = BytePair('i'); break;
      case 0x97: out = BytePair('o'); break;
      case 0x9C: out = BytePair('u'); break;
      default: break;
    }
  } else if (c == 0xB2) {
    out = BytePair(',');
  } else if (c == 0xB3) {
    out = BytePair('.');
  } else if (c == ' ' || c == '(' || c == ')' || c == '[' || c == ']' || c == '_' || c == '{' ||
             c == '}' || c == 0xCA || c == ':' || (c >= '0' && c <= '9')) {
    out = c;
  }
  character = static_cast<uint8_t>(out & 0xFF);
  second = static_cast<uint8_t>(out >> 8);
}

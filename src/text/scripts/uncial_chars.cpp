#include "text/scripts/uncial_chars.h"

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"

namespace {

// Capital code point of each Latin letter position (0: not a letter there).
constexpr char16_t kUncialCapitals[26] = {
    // A      B       C       D       E       F       G       H       I      J
    0x2C80, 0x2C82, 0x2CAC, 0x2C86, 0x2C88, 0x2CAA, 0x2C84, 0x2C8E, 0x2C92, 0x03EA,
    // K      L       M       N       O       P       Q       R       S      T
    0x2C94, 0x2C96, 0x2C98, 0x2C9A, 0x2C9E, 0x2CA0, 0x2C90, 0x2CA2, 0x2CA4, 0x2CA6,
    // U      V       W       X       Y       Z
    0x2CA8, 0x03E6, 0x2CB0, 0x2C9C, 0x2CAE, 0x2C8C};

constexpr auto kUncialUnits = MakeByteValueTable(
    {
        {{0xEA}, 0x03E2}, {{0xA7}, 0x03E3},
        {{0xEC}, 0x03E4}, {{0xC4}, 0x03E5},
        {{0xD7}, 0x03E6}, {{0xC3}, 0x03E7},
        {{0xEE}, 0x03E8}, {{0xFA}, 0x03E9},
        {{0xEF}, 0x03EC}, {{0xC6}, 0x03ED},
        {{0xFF}, 0x03EE}, {{0xA0}, 0x03EF},
        {{0x82}, 0x2CE9},
        {{0xF5}, 0x2CE8},
        {{0xC2, 0xF1}, 0x2CE4},
        {{0x8D}, 0x03DB},
        {{0xBD}, 0x03DD},
        {{0xC5}, 0x03E1},
        {{0xFC}, 0x03D9},
        {{0x23, 0x24, 0xA2, 0xA3, 0xDC, 0xDD}, 0x0304},
        {{0x26, 0xA6}, 0x0331},
        {{'\\', 0xAD, 0xB1, 0xC7, 0xC8, 0xD1}, 0x0300},
        {{0x81, 0x8C, 0xA9, 0xB6, 0xEB, 0xFD}, 0x0307},
        {{0xA1, 0xA5, 0xBB}, 0x0323},
        {{0xA8, 0xAB, 0xB7, 0xCE, 0xE3, 0xE4}, 0x0305},
        {{0xAC, 0xAF, 0xB4, 0xBF, 0xE7, 0xF6}, 0x0308},
        {{0xAA, 0xC1, 0xDA}, 0x1FFE},
        {{0xE0}, 0x0332},
        {{':'}, 0x00B7},
        {{'<'}, 0x00AB},
        {{'>'}, 0x00BB},
        {{'{'}, 0x27E6},
        {{'}'}, 0x27E7},
        {{'_'}, 0x2014},
        {{0xAE}, '\\'},
        {{0xB8}, 0x25FD},
        {{0xB9}, 0x00B6},
        {{0xBE}, '/'},
        {{0xCA}, 0x00A0},
        {{0xD2}, 0x201C}, {{0xD3}, 0x201D}, {{0xD4}, 0x2018}, {{0xD5}, 0x2019},
        {{0xE5}, '}'},
        {{0xF2}, ':'},
        {{0xF7}, '{'},
        {{0xF8}, '<'},
        {{0xF9}, '>'},
    },
    true);

constexpr TByteSet kUncialMarks = MakeByteSet(
    {0x23, 0x24, 0x26, '\\', 0x81, 0x8C, {0xA1, 0xA3}, 0xA5, 0xA6, {0xA8, 0xAD}, 0xAF, 0xB1, 0xB4,
     0xB6, 0xB7, 0xBB, 0xBF, 0xC1, 0xC7, 0xC8, 0xCE, 0xD1, 0xDA, 0xDC, 0xDD, 0xE0, 0xE3, 0xE4, 0xE7,
     0xEB, 0xF6, 0xFD});


bool IsVowelBefore(uint8_t b) {
  switch (b) {
    case 'A': case 'E': case 'H': case 'O': case 'W':
    case 'a': case 'e': case 'h': case 'o': case 'w':
      return true;
    default:
      return false;
  }
}

}  // namespace

void UncialCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second) {
  first = second = 0;
  uint8_t c = chars.GetByte(position);
  if (c >= 'A' && c <= 'Z') {
    first = kUncialCapitals[c - 'A'];
  } else if (c >= 'a' && c <= 'z') {
    first = static_cast<char16_t>(kUncialCapitals[c - 'a'] + 1);
  } else if (c == 0xB5 || c == 0xBA) {
    first = 0x03BC;
    second = 0x03C5;
  } else if (c == 0xFB) {
    first = 0x03B1;
    second = 0x03B9;
  } else {
    first = static_cast<char16_t>(kUncialUnits[c]);
  }
}

bool IsUncialMark(uint8_t b) { return kUncialMarks[b]; }

uint8_t UncialToLower(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return static_cast<uint8_t>(b + 0x20);
  switch (b) {
    case 0xD7: return 0xC3;
    case 0xEA: return 0xA7;
    case 0xEC: return 0xC4;
    case 0xEE: return 0xFA;
    case 0xEF: return 0xC6;
    case 0xF1: return 0xC2;
    case 0xFF: return 0xA0;
    default: return b;
  }
}

void UncialTransliterateChar(uint8_t& character, uint8_t& second, uint8_t previous, uint8_t next,
                             bool plain) {
  uint8_t c = character;
  uint16_t out = 0;
  bool cap = c >= 'A' && c <= 'Z';
  auto pick = [cap](char upper, char lower) { return cap ? upper : lower; };
  switch (c) {
    case 'A': case 'B': case 'D': case 'E': case 'G': case 'I': case 'K': case 'L': case 'M':
    case 'N': case 'O': case 'P': case 'R': case 'S': case 'T': case 'X': case 'Z':
    case 'a': case 'b': case 'd': case 'e': case 'g': case 'i': case 'k': case 'l': case 'm':
    case 'n': case 'o': case 'p': case 'r': case 's': case 't': case 'x': case 'z':
      out = c;
      break;
    case ':': out = BytePair(';'); break;
    case ';': out = BytePair('?'); break;
    case 'C': case 'c': out = BytePair(pick('C', 'c'), 'h'); break;
    case 'F': case 'f': out = BytePair(pick('P', 'p'), 'h'); break;
    case 'Q': case 'q': out = BytePair(pick('T', 't'), 'h'); break;
    case 'Y': case 'y': out = BytePair(pick('P', 'p'), 's'); break;
    case 'H': case 'h':
      out = plain ? BytePair(pick('E', 'e')) : BytePair(pick('E', 'e'), cap ? '\xCE' : '\xCF');
      break;
    case 'W': case 'w':
      out = plain ? BytePair(pick('O', 'o')) : BytePair(pick('O', 'o'), cap ? '\xCE' : '\xCF');
      break;
    case 'U': case 'u':
      if (plain || next == 'I' || next == 'i' || IsVowelBefore(previous)) out = c;
      else out = BytePair(pick('Y', 'y'));
      break;
    case 'V': case 0xD7: out = plain ? BytePair('K', 'h') : BytePair('H', '\xC5'); break;
    case 'v': case 0xC3: out = plain ? BytePair('k', 'h') : BytePair('h', '\xC5'); break;
    case 0xEA: out = plain ? BytePair('S', 'h') : BytePair('S', '\xF3'); break;
    case 0xA7: out = plain ? BytePair('s', 'h') : BytePair('s', '\x9E'); break;
    case 0xEF: out = plain ? BytePair('C', 'h') : BytePair('C', '\xF3'); break;
    case 0xC6: out = plain ? BytePair('c', 'h') : BytePair('c', '\x9E'); break;
    case 0xEC: out = BytePair('F'); break;
    case 0xC4: out = BytePair('f'); break;
    case 0xEE: out = BytePair('H'); break;
    case 0xFA: case 0xAA: case 0xC1: case 0xDA: out = BytePair('h'); break;
    case 0xFF: out = BytePair('T', 'i'); break;
    case 0xA0: out = BytePair('t', 'i'); break;
    case 0xF1: out = BytePair('K', 'i'); break;
    case 0xC2: out = BytePair('k', 'i'); break;
    case 0x82: out = BytePair('X', 'R'); break;
    case 0xF5: out = BytePair('T', 'R'); break;
    case 0xB5: case 0xBA: out = BytePair('m', 'u'); break;
    case 0xFB: out = BytePair('a', 'i'); break;
    case 9: case 13: case ' ': case '(': case ')': case ',': case '-': case '.': case '[':
    case ']': case '{': case '}': case 0xD2: case 0xD3: case 0xD4: case 0xD5:
      out = c;
      break;
    default:
      if (c >= '0' && c <= '9') out = c;
      break;
  }
  character = static_cast<uint8_t>(out & 0xFF);
  second = static_cast<uint8_t>(out >> 8);
}

#include "text/scripts/hebrew_translit.h"

#include "text/scripts/hebrew_chars.h"

namespace {

bool IsWordBoundary(uint8_t b) { return b == 13 || b == ' ' || b == ']' || b == '_'; }
bool IsTsereHiriqOrSegol(uint8_t b) {
  switch (HebrewCanonicalPoint(b)) {
    case 0x45: case 0x49: case 0x52: return true;
    default: return false;
  }
}

}  // namespace

void HebrewTransliterateChar(uint8_t& character, uint8_t& second, uint8_t previous2, uint8_t previous1,
                             uint8_t next1, uint8_t next2, bool plain, bool wordMode) {
  const uint8_t c = character;
  second = 0;
  uint8_t p1 = previous1;
  uint8_t p2 = previous2;
  if (IsHebrewAccent(previous1)) {
    p1 = previous2;
    p2 = ' ';
  }
  const uint8_t nextLetter = IsHebrewAccent(next1) ? next2 : next1;
  const bool dageshNext = IsHebrewDagesh(next1);
  const bool doubling = dageshNext && !IsWordBoundary(p1) && !IsHebrewShevaOrHataf(p1);
  auto out = [&](uint8_t first, uint8_t extra = 0) {
    character = first;
    second = extra;
  };
  auto withDoubling = [&](uint8_t letter) { out(letter, doubling ? letter : 0); };

  switch (c) {
    case 'a': out(plain && !wordMode ? 0xD5 : 0x7D); return;
    case 'o': out(plain && !wordMode ? 0xD4 : 0x7B); return;
    case 'b': case 'g': case 'd': case 'k': case 'p': case 't': case 'P': {
      bool stopDoubling = doubling && !(next2 == 13 || next2 == ' ' || next2 == '[' || next2 == '_');
      uint8_t letter = c == 'P' ? 'p' : c;
      if (plain) {
        if (c == 'P') letter = 'f';
        else if (!dageshNext && p1 != ' ') {
          if (c == 'b') letter = 'v';
          else if (c == 'p') letter = 'f';
          else if (c == 'k') {
            out('k', 'h');
            return;
          }
        }
        out(letter, stopDoubling ? letter : 0);
        return;
      }
      if (!dageshNext) {
        out(letter, c == 't' ? 0xD7 : 0xC5);
        return;
      }
      out(letter, stopDoubling ? letter : 0);
      return;
    }
    case 'l': case 'm': case 'n': case 'q': case 'r': case 's': case 'z': withDoubling(c); return;
    case 'M': withDoubling('m'); return;
    case 'N': withDoubling('n'); return;
    case 'K': plain ? out('k', 'h') : out('k', 0xC5); return;
    case 'j': plain ? out('c', 'h') : out('h', 0xBD); return;
    case 'f': plain ? withDoubling('t') : out('t', 0xC3); return;
    case 'x': case 'X': plain ? out('t', 'z') : out('s', 0xBD); return;
    case 'v': plain ? out('s', 'h') : out('s', 0x9E); return;
    case 'c': case 'C': plain ? out('s') : out('s', 0x92); return;
    case 'h':
      if (IsHebrewWordStart(nextLetter) && !IsHebrewConsonant(p1)) out(plain ? 0 : 0xA8);
      else out('h');
      return;
    case 'w':
      if (IsHebrewHolam(p1) && !IsHebrewVowel(next1)) out(plain ? 0 : 0xA8);
      else if (dageshNext && !IsHebrewVowel(p1)) plain ? out('u') : out('u', 0xA8);
      else withDoubling('w');
      return;
    case 'y':
      if (dageshNext) withDoubling('y');
      else if (IsTsereHiriqOrSegol(p1)) out(0);
      else out('y');
      return;
    default:
      break;
  }

  switch (c) {
    case 0x41: case 0x81: case 0x8C: case 0xC6: out('a'); return;
    case 0x44: case 0xB6: case 0xEB: {
      bool shortO = !IsHebrewAccent(next1) &&
                    (IsHebrewShevaOrHataf(next2) || IsHebrewDagesh(next2) || IsHebrewWordStart(next2)) &&
                    p1 != 'h' && (p1 == 'a' || (next1 != 'a' && next1 != 'h'));
      if (shortO) out('o');
      else out('a', plain || nextLetter == 'h' ? 0 : 0xCF);
      return;
    }
    case 0xEF: out('a', plain ? 0 : 0xCF); return;
    case 0x45: case 0x8E: case 0xAB: case 0xFB:
      if (plain) out('e');
      else out('e', next1 == 'y' ? 0xA8 : 0xCF);
      return;
    case 0x52: case 0xA8: case 0xE4: case 0xF0: out('e'); return;
    case 0x49: case 0x94: case 0xE6: case 0xF6:
      if (!plain && next1 == 'y') out(0xF6, 0x94);
      else out('i');
      return;
    case 0x4F: case 0xBF: out('o', plain || nextLetter == 'w' ? 0 : 0xCF); return;
    case 0x55: case 0x9F: case 0xAC: out('u'); return;
    case 0x53: case 0xA7: case 0xEA: out(plain ? 'a' : 0xB0); return;
    case 0x54: case 0xA0: case 0xFF: out(plain ? 'e' : 0xA4); return;
    case 0x46: case 0xC4: case 0xEC: out(plain ? 'o' : 0xA5); return;
    case 0x56: case 0xC3: case 0xD7: {
      bool spoken = IsHebrewDagesh(previous1) || IsHebrewWordStart(previous2) ||
                    !(IsHebrewAccent(previous2) || IsHebrewVowel(previous2));
      out(spoken ? (plain ? 'e' : 0xA4) : 0);
      return;
    }
    default:
      break;
  }

  if (IsHebrewDagesh(c)) {
    uint8_t doubled = 0, mark = 0;
    if (!plain && !IsWordBoundary(p2) && !IsHebrewShevaOrHataf(p2)) {
      switch (p1) {
        case 'c': doubled = 's'; mark = 0x92; break;
        case 'f': doubled = 't'; mark = 0xC3; break;
        case 'j': doubled = 'h'; mark = 0xBD; break;
        case 'v': doubled = 's'; mark = 0x9E; break;
        case 'x': doubled = 's'; mark = 0xBD; break;
        default: break;
      }
    }
    out(doubled, mark);
    return;
  }

  switch (c) {
    case 9: case 13: case ' ': case ',': case '-': case '.': case ':': case '/': case '\\':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return;
    case '(': out(')'); return;
    case ')': out('('); return;
    case '[': out(']'); return;
    case ']': out('['); return;
    case '{': out('}'); return;
    case '}': out('{'); return;
    case 0xD2: out(0xD3); return;
    case 0xD3: out(0xD2); return;
    case 0xD4: out(0xD5); return;
    case 0xD5: out(0xD4); return;
    case '_': out('-'); return;
    case 0xAD: out(0xD1); return;
    case 0xB1: out(plain ? ' ' : 0xE1); return;
    case 0xB9: out(0xA6); return;
    case 0xBE: out(';'); return;
    case 0xD6: out(':'); return;
    case 0xCA: out(next1 >= 'a' && next1 <= 'z' ? 0xCA : 0); return;
    default: out(0); return;
  }
}

#include "text/scripts/arabic_chars.h"

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"

namespace {

constexpr uint32_t kAlef = 0x0627;
constexpr uint32_t kWaw = 0x0648;

// 0: nothing. Bytes below 0x81 not listed give their own value.
constexpr std::array<uint32_t, 256> MakeArabicUnits() {
  auto t = MakeByteValueTable(
      {
          {{'#'}, 0x0621},
          {{'A', 'a', 0xA2, 0xAA}, kAlef},
          {{'\\', 0x7C, 0xC7, 0xC8}, 0x0626},
          {{'B', 'b', 0xBA, 0xF5}, 0x0628},
          {{0xB7, 0xE3}, 0x0629},
          {{'T', 't', 0xA0, 0xFF}, 0x062A},
          {{0xA8, 0xBD, 0xE4, 0xFC}, 0x062B},
          {{'G', 'g', 0xA9, 0xFD}, 0x062C},
          {{'J', 'j', 0xC6, 0xEF}, 0x062D},
          {{'X', 'x', 0xC5, 0xFE}, 0x062E},
          {{'D', 'd'}, 0x062F},
          {{0xB6, 0xEB}, 0x0630},
          {{'R', 'r'}, 0x0631},
          {{'Z', 'z'}, 0x0632},
          {{'C', 'c', 0x82, 0x8D}, 0x0633},
          {{'V', 'v', 0xC3, 0xD7}, 0x0634},
          {{'S', 's', 0xA7, 0xEA}, 0x0635},
          {{'I', 'i', 0x94, 0xF6}, 0x0636},
          {{'F', 'f', 0xC4, 0xEC}, 0x0637},
          {{'U', 'u', 0x9F, 0xAC}, 0x0638},
          {{'O', 'o', 0xAF, 0xBF}, 0x0639},
          {{'E', 'e', 0x8E, 0xAB}, 0x063A},
          {{0xD0}, 0x0640},
          {{'P', 'p', 0xB8, 0xB9}, 0x0641},
          {{'Q', 'q', 0xCE, 0xCF}, 0x0642},
          {{'K', 'k', 0xF3, 0xFB}, 0x0643},
          {{'L', 'l', 0xA3, 0xC1, 0xC2, 0xF1}, 0x0644},
          {{'M', 'm', 0xB5, 0xE5}, 0x0645},
          {{'N', 'n', 0x96, 0xF7}, 0x0646},
          {{'H', 'h', 0xEE, 0xFA}, 0x0647},
          {{'W', 'w'}, kWaw},
          {{0x81, 0x8C}, 0x0649},
          {{'Y', 'y', 0xB4, 0xE7}, 0x064A},
          {{0x80, 0x8A, 0xE8}, 0x064B},
          {{0x85, 0x86, 0x9A}, 0x064C},
          {{0x8B, 0x95, 0xD8, 0xD9}, 0x064D},
          {{0x87, 0x88, 0x89}, 0x064E},
          {{0x97, 0x98, 0x99}, 0x064F},
          {{0x84, 0x92, 0x93, 0x9B, 0xE6}, 0x0650},
          {{0x9C, 0x9D, 0x9E}, 0x0651},
          {{0x8F, 0x90, 0x91}, 0x0652},
          {{0xCC}, 0x0653},
          {{'$', 0xCD, 0xDD}, 0x0654},
          {{'%'}, 0x0655},
          {{0xDA, 0xDC}, 0x0670},
          {{','}, 0x060C},
          {{';'}, 0x061B},
          {{'?'}, 0x061F},
          {{'_'}, 0x2014},
          {{0xA6}, 0x00B6},
          {{0xD2}, 0x00BB},
          {{0xD3}, 0x00AB},
          // Brackets are stored mirrored, as in the other right-to-left fonts.
          {{'('}, ')'}, {{')'}, '('}, {{'<'}, '>'}, {{'>'}, '<'},
          {{'['}, ']'}, {{']'}, '['}, {{'{'}, '}'}, {{'}'}, '{'},
      },
      true);
  for (int d = 0; d <= 9; ++d) t['0' + d] = static_cast<uint32_t>(0x0660 + d);
  for (int b = 0x81; b <= 0xFF; ++b)
    if (t[static_cast<size_t>(b)] == static_cast<uint32_t>(b)) t[static_cast<size_t>(b)] = 0;
  return t;
}
constexpr auto kArabicUnits = MakeArabicUnits();

constexpr TByteSet kLetters = MakeByteSet(
    {'#', {'A', 'Z'}, '\\', {'a', 'z'}, 0x7C, 0x81, 0x82, {0x8C, 0x8E}, 0x94, 0x96, 0x9F, 0xA0,
     0xA2, 0xA3, {0xA7, 0xAC}, 0xAF, {0xB4, 0xBA}, 0xBD, 0xBF, {0xC1, 0xC8}, 0xCE, 0xCF, 0xD7,
     {0xE3, 0xE5}, 0xE7, {0xEA, 0xEC}, 0xEE, 0xEF, 0xF1, 0xF3, {0xF5, 0xF7}, {0xFA, 0xFF}});
constexpr TByteSet kMarks = MakeByteSet({'$', '%', 0x80, {0x84, 0x8B}, {0x8F, 0x93}, 0x95, {0x97, 0x9E},
                                         0xCC, 0xCD, 0xD0, {0xD8, 0xDA}, 0xDC, 0xDD, 0xE6, 0xE8});

constexpr auto kBaseLetters = MakeByteMap(
    {
        {{'#', 0x81, 0x8C, 0xA2, 0xAA}, 'a'},
        {{0xBA, 0xF5}, 'b'},
        {{0x82, 0x8D}, 'c'},
        {{0x8E, 0xAB}, 'e'},
        {{0xC4, 0xEC}, 'f'},
        {{0xA9, 0xFD}, 'g'},
        {{0xEE, 0xFA}, 'h'},
        {{0x94, 0xF6}, 'i'},
        {{0xC6, 0xEF}, 'j'},
        {{0xF3, 0xFB}, 'k'},
        {{0xA3, 0xC1, 0xC2, 0xF1}, 'l'},
        {{0xB5, 0xE5}, 'm'},
        {{0x96, 0xF7}, 'n'},
        {{0xAF, 0xBF}, 'o'},
        {{0xB8, 0xB9}, 'p'},
        {{0xCE, 0xCF}, 'q'},
        {{0xA7, 0xEA}, 's'},
        {{0xA0, 0xB7, 0xE3, 0xFF}, 't'},
        {{0x9F, 0xAC}, 'u'},
        {{0xC3, 0xD7}, 'v'},
        {{0xC5, 0xFE}, 'x'},
        {{'\\', 0x7C, 0xB4, 0xC7, 0xC8, 0xE7}, 'y'},
        {{0xBD, 0xE4, 0xFC}, 0xA8},
        {{0xEB}, 0xB6},
    },
    true);

constexpr auto kCanonicalMarks = MakeByteMap(
    {
        {{0x87, 0x88}, 0x89},
        {{0x80, 0xE8}, 0x8A},
        {{0x8F, 0x91}, 0x90},
        {{0x8B, 0xD8, 0xD9}, 0x95},
        {{0x97, 0x98}, 0x99},
        {{0x85, 0x86}, 0x9A},
        {{0x9C, 0x9D}, 0x9E},
        {{0xDC}, 0xDA},
        {{0x84, 0x92, 0x93, 0x9B}, 0xE6},
        {{'%', 0xCD, 0xDD}, '$'},
    },
    true);


}  // namespace

void ArabicCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second) {
  first = second = 0;
  uint8_t c = chars.GetByte(position);
  uint32_t u = kArabicUnits[c];
  if ((u == kAlef || u == kWaw) && position + 1 < count) {
    uint8_t n = chars.GetByte(position + 1);
    uint32_t joined = 0;
    if (u == kAlef) {
      joined = n == '%' ? 0x0625 : n == 0xCC ? 0x0622 : n == 0xCD ? 0x0671 : n == 0xDD ? 0x0623 : 0;
    } else if (n == '$') {
      joined = 0x0624;
    }
    if (joined != 0) {
      first = static_cast<char16_t>(joined);
      ++position;
      return;
    }
  }
  if (c == 0xDC) {
    first = 0x0670;
    second = 0x0651;
    return;
  }
  first = static_cast<char16_t>(u);
}

bool IsArabicLetter(uint8_t b) { return kLetters[b]; }
bool IsArabicMark(uint8_t b) { return kMarks[b]; }

void ArabicBaseLetter(uint8_t& b) {
  if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 0x20);
  else b = kBaseLetters[b];
}

void ArabicCanonicalForm(std::string& word) {
  for (char& ch : word) {
    uint8_t b = static_cast<uint8_t>(ch);
    if (kLetters[b]) ArabicBaseLetter(b);
    else b = kCanonicalMarks[b];
    ch = static_cast<char>(b);
  }
}

void ArabicTransliterateChar(uint8_t& character, uint8_t& second, uint8_t next, bool plain) {
  uint8_t c = character;
  uint16_t out = 0;
  uint8_t base = c;
  if (kLetters[c] && c != '#') ArabicBaseLetter(base);
  if (c == '#') {
    out = BytePair('a');
  } else if (kLetters[c]) {
    switch (base) {
      case 'a': out = plain ? BytePair('\xD5') : BytePair('}'); break;
      case 'b': out = BytePair('b'); break;
      case 'c': out = plain ? BytePair('s') : BytePair('s', '\x92'); break;
      case 'd': out = BytePair('d'); break;
      case 'e': out = BytePair('g', 'h'); break;
      case 'f': out = plain ? BytePair('t') : BytePair('t', '\xC3'); break;
      case 'g': out = BytePair('j'); break;
      case 'h': out = BytePair('h'); break;
      case 'i': out = plain ? BytePair('d') : BytePair('d', '\xC3'); break;
      case 'j': out = BytePair('h', 'h'); break;
      case 'k': out = BytePair('k'); break;
      case 'l': out = BytePair('l'); break;
      case 'm': out = BytePair('m'); break;
      case 'n': out = BytePair('n'); break;
      case 'o': out = plain ? BytePair('\xD4') : BytePair('{'); break;
      case 'p': out = BytePair('f'); break;
      case 'q': out = plain ? BytePair('q', 'u') : BytePair('q'); break;
      case 'r': out = BytePair('r'); break;
      case 's': out = BytePair('s'); break;
      case 't': out = BytePair('t'); break;
      case 'u': out = BytePair('d', 'h'); break;
      case 'v': out = plain ? BytePair('s', 'h') : BytePair('s', '\x9E'); break;
      case 'w': out = plain ? BytePair('w', 'a') : BytePair('w'); break;
      case 'x': out = plain ? BytePair('k', 'h') : BytePair('h', '\xBD'); break;
      case 'y':
        if (c == '\\' || c == 0x7C || c == 0xC7 || c == 0xC8) out = plain ? BytePair('y') : BytePair('y', '\xFF');
        else out = BytePair('y');
        break;
      case 'z': out = BytePair('z'); break;
      case 0xA8: case 0xB6: out = BytePair('t', 'h'); break;
      default: break;
    }
  } else {
    switch (c) {
      case 0x80: case 0x8A: case 0xE8: out = BytePair('a', 'n'); break;
      case 0x8B: case 0x95: case 0xD8: case 0xD9: out = BytePair('i', 'n'); break;
      case 0x85: case 0x86: case 0x9A: out = BytePair('o', 'n'); break;
      case 0x87: case 0x88: case 0x89: case 0xDA: case 0xDC: out = BytePair('a'); break;
      case 0x84: case 0x92: case 0x93: case 0x9B: case 0xE6: out = BytePair('i'); break;
      case 0x97: case 0x98: case 0x99: out = BytePair('o'); break;
      case 0xCC: out = BytePair('a', 'a'); break;
      case '(': out = BytePair(')'); break;
      case ')': out = BytePair('('); break;
      case '<': out = BytePair('>'); break;
      case '>': out = BytePair('<'); break;
      case '[': out = BytePair(']'); break;
      case ']': out = BytePair('['); break;
      case 0xD2: out = BytePair('\xD3'); break;
      case 0xD3: out = BytePair('\xD2'); break;
      default:
        if (c < '!' || c == '!' || c == '"' || c == '\'' || c == ',' || c == '.' || c == ':' ||
            c == ';' || c == '?' || (c >= '0' && c <= '9'))
          out = c;
        break;
    }
  }
  character = static_cast<uint8_t>(out & 0xFF);
  second = static_cast<uint8_t>(out >> 8);
  if (second == 0 && character != 0 && next >= 0x9C && next <= 0x9E) second = character;
}

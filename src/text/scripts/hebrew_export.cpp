#include "text/scripts/hebrew_export.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/scripts/hebrew_chars.h"

namespace {

uint8_t CharCodeAt(const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }
void Put(std::string& s, size_t i, uint8_t b) {
  if (i < s.size()) s[i] = static_cast<char>(b);
}

bool IsSingleHebrewPoint(const std::string& cluster) {
  return cluster.size() == 1 && IsHebrewPoint(CharCodeAt(cluster, 0));
}

// SPTiberian vowel of a glyph; 0 when the glyph is not one of its vowels.
uint8_t SPTiberianVowel(uint8_t glyph, uint8_t consonant) {
  switch (glyph) {
    case 0x41: case 0xC6: return 'a';
    case 0x81: case 0x8C: return 'A';
    case 0x44: case 0xEF: return consonant == 'K' ? '1' : 'f';
    case 0xB6: case 0xEB: return 'F';
    case 0x45: case 0xFB: return '\'';
    case 0x8E: case 0xAB: return '"';
    case 0x46: return '/';
    case 0x8D: case 0xC4: case 0xEC: return '?';
    case 0x49: return 'i';
    case 0x94: case 0xE6: case 0xF6: return 'I';
    case 0x4A: case 0x56: return consonant == 'K' ? '7' : ';';
    case 0xC3: case 0xD7: return ':';
    case 0x4F: return IsHebrewNarrowLetter(consonant) ? 'O' : 'o';
    case 0xBF: return 'O';
    case 0x52: case 0xF0: return 'e';
    case 0xA8: case 0xE4: return 'E';
    case 0x53: return 'j';
    case 0xA7: case 0xC5: case 0xEA: return 'J';
    case 0x54: return 'v';
    case 0xA0: case 0xBA: case 0xFF: return 'V';
    case 0x55: return 'u';
    case 0x9F: case 0xAC: return 'U';
    case 0x7C: return 'G';
    case 0xC8: return 'H';
    case 0xAF: case 0xC7: return ' ';
    default: return 0;
  }
}

uint8_t SPTiberianConsonant(uint8_t c) {
  switch (c) {
    case 'a': return ')';
    case 'c': case 'v': case 'C': return '#';
    case 'f': return '+';
    case 'j': return 'x';
    case 'o': return '(';
    case 'x': return 'c';
    case 'X': return 'C';
    case ':': return '.';
    case '[': case 0xB2: case 0xF8: return '[';
    case ']': case 0xB3: case 0xF9: return ']';
    case '_': return '-';
    case 0xAD: return '_';
    case '!': case '(': case ')': case ',': case '<': case '>': case '\\': case '^': case '{': case '}':
    case 0xB9: case 0xBE: case 0xC0: case 0xD6:
      return ' ';
    default:
      if (c >= '.' && c <= '9') return ' ';
      return c;
  }
}

// Hebraica vowel; 0 when the glyph is not one of its vowels.
uint8_t HebraicaVowel(uint8_t glyph, uint8_t consonant) {
  bool dqr = consonant == 'd' || consonant == 'q' || consonant == 'r';
  bool dr = consonant == 'd' || consonant == 'r';
  switch (glyph) {
    case 0x41: return '\'';
    case 0x81: return '"';
    case 0x8C: return dqr ? '"' : '\'';
    case 0x44: return ';';
    case 0xB6: return dqr ? ':' : ';';
    case 0xEB: return ':';
    case 0x45: return 'e';
    case 0x8E: return dqr ? 'E' : 'e';
    case 0xAB: return 'E';
    case 0x46: return 0xD5;
    case 0xC4: return dqr ? 0x86 : 0xD5;
    case 0xEC: return 0x86;
    case 0x49: case 0xE6: return 'i';
    case 0x94: return dr ? 'I' : 'i';
    case 0xF6: return 'I';
    case 0x4F: return IsHebrewNarrowLetter(consonant) ? 'O' : 'o';
    case 0xBF: return IsHebrewNarrowLetter(consonant) ? 'o' : 0xBF;
    case 0x52: return ',';
    case 0xA8: return dqr ? '<' : ',';
    case 0xE4: return '<';
    case 0x53: return '}';
    case 0xA7: return dqr ? 0x80 : '}';
    case 0xEA: return 0x80;
    case 0x54: return 0xD4;
    case 0xA0: return dqr ? 0x85 : 0xD4;
    case 0xFF: return 0x85;
    case 0x55: return 'u';
    case 0x9F: return dqr ? 'U' : 'u';
    case 0xAC: return 'U';
    case 0x56: return ']';
    case 0xC3: return dr ? 0xD2 : ']';
    case 0xD7: return 0xD2;
    case 0x7C: return 0xE2;
    case 0xC8: return '_';
    case 0xAF: case 0xC7: return 'O';
    default: return 0;
  }
}

// Hebraica consonant without regard to a dagesh; 0 when it has no entry.
uint8_t HebraicaConsonant(uint8_t c, bool hebraica) {
  switch (c) {
    case '!': return hebraica ? 0xE4 : 0xE5;
    case '(': case '<': return 0x96;
    case ')': case '>': return 0x84;
    case ',': return hebraica ? 0xE9 : 0xC6;
    case '.': return 0xB3;
    case '/': case '{': case '}': return 0xD6;
    case ':': return '.';
    case 'C': return 0x8D;
    case 'M': return 0xB5;
    case 'N': return hebraica ? 0xF7 : 0xF6;
    case 'P': return 0xB9;
    case 'X': return 0xC5;
    case '[': case 0xB2: case 0xF8: return '?';
    case '\\': return 0xA8;
    case ']': case 0xB3: case 0xF9: return 0xC0;
    case '^': return '=';
    case '_': return 'A';
    case 'o': return '[';
    case 0xAD: return 0xEB;
    case 0xB9: return hebraica ? 0xB6 : ' ';
    case 0xBE: return 0xF9;
    case 0xC0: return 0xB4;
    case 0xD6: return '>';
    default: return 0;
  }
}

}  // namespace

void HebrewClusterToSPTiberian(std::string& cluster, bool& swap) {
  swap = false;
  if (cluster.empty()) return;
  const uint8_t consonant = CharCodeAt(cluster, 0);
  size_t d = 0;  // 1-based position of the dagesh, 0 without one
  size_t probe = CharCodeAt(cluster, 1) == 0 && cluster.size() > 2 ? 3 : 2;
  if (cluster.size() >= probe && IsHebrewDagesh(CharCodeAt(cluster, probe - 1))) d = probe;
  if (d != 0) {
    uint8_t glyph = '@';
    if (consonant == 'a') glyph = '^';
    else if (consonant == 'g' || consonant == 'n' || consonant == 'w') glyph = '%';
    else if (consonant == 'x') glyph = '=';
    else if (consonant == 'y') glyph = ',';
    Put(cluster, d - 1, glyph);
  }
  bool single = IsSingleHebrewPoint(cluster);
  if (!single) {
    Put(cluster, 0, SPTiberianConsonant(consonant));
    if ((consonant == 'c' || consonant == 'v') && cluster.size() > 1 && CharCodeAt(cluster, 1) == 0) {
      Put(cluster, 1, consonant == 'c' ? '&' : '$');
      if (d == 0) d = 2;
    }
  }
  size_t v = d != 0 ? d + 1 : (cluster.size() == 1 ? 1 : 2);
  bool vowelStep = d != 0 ? d < cluster.size() : (cluster.size() > 1 || single);
  swap = single;
  if (vowelStep) {
    uint8_t glyph = CharCodeAt(cluster, v - 1);
    uint8_t vowel = SPTiberianVowel(glyph, consonant);
    if (single) {
      if (vowel != 0) Put(cluster, 0, vowel);
    } else if (vowel != 0) {
      Put(cluster, v - 1, vowel);
      if (glyph == 0xBF || glyph == 0xE6) {
        if (d != 0) std::rotate(cluster.begin(), cluster.begin() + static_cast<long>(d - 1),
                                cluster.begin() + static_cast<long>(d));
      } else {
        std::swap(cluster[0], cluster[v - 1]);
      }
    } else {
      if (d != 0) std::swap(cluster[0], cluster[d - 1]);
      --v;
    }
  }
  if (v < cluster.size()) {
    size_t a = v;  // 0-based index of the character at v + 1
    uint8_t accent = CharCodeAt(cluster, a);
    uint8_t front = 0;
    switch (accent) {
      case 0x51: front = '0'; break;
      case 0x5A: front = '2'; break;
      case 0x60: case 0x8F: case 0x92: case 0x93: front = '|'; break;
      case 0x87: case 0x88: front = '\\'; break;
      case 0x97: front = '3'; break;
      case 0x9C: case 0xC1: front = '4'; break;
      case 0xD0: front = '{'; break;
      default: break;
    }
    if (front != 0) {
      cluster.erase(a, 1);
      cluster.insert(cluster.begin(), static_cast<char>(front));
    } else if (accent == 0xD1) {
      Put(cluster, a, ' ');
      if (CharCodeAt(cluster, a + 1) == 0 && a + 1 < cluster.size()) Put(cluster, a + 1, '!');
      else cluster.insert(a + 1, 1, '!');
    } else if (accent == 0xE6) {
      Put(cluster, a, 'I');
    } else if (accent != ' ') {
      Put(cluster, a, 0);
    }
  }
}

void HebrewClusterToHebraica(std::string& cluster, bool hebraica, bool& swap) {
  swap = false;
  if (cluster.empty()) return;
  const bool single = IsSingleHebrewPoint(cluster);
  const bool dagesh = cluster.size() > 1 && IsHebrewDagesh(CharCodeAt(cluster, 1));
  const bool vowelStep = dagesh ? cluster.size() > 2 : (cluster.size() > 1 || single);
  swap = single;
  if (single) {
    uint8_t vowel = HebraicaVowel(CharCodeAt(cluster, 0), ' ');
    if (vowel != 0) Put(cluster, 0, vowel);
    return;
  }
  uint8_t c = CharCodeAt(cluster, 0);
  uint8_t converted = c;
  size_t vowelAt = 1;
  if (c == 'K') {
    converted = 0xFB;
    uint8_t next = CharCodeAt(cluster, 1);
    uint8_t merged = 0;
    if (dagesh) merged = 0xF0;
    else if (next == 0x4A) merged = hebraica ? 'J' : 0xE8;
    else if (next == 0xC6) merged = hebraica ? 0xC6 : 0xAE;
    else if (next == 0xEF) merged = 0xF2;
    else if (next == 0xF0) merged = 0xF8;
    else if (next == 0xFB) merged = hebraica ? 0xEF : 0xE4;
    if (merged != 0) {
      converted = merged;
      Put(cluster, 1, 0);
      vowelAt = 2;
    }
  } else {
    uint8_t entry = HebraicaConsonant(c, hebraica);
    if (entry != 0) converted = entry;
    if (dagesh) {
      if (c == 'a') converted = 0x81;
      else if (c == 'w') converted = 'W';
      else if (entry == 0 && c >= 'a' && c <= 'z') converted = static_cast<uint8_t>(c - 0x20);
      if (c != 'o' && c != 'C' && (entry == 0 || c == 'M' || c == 'N' || c == 'P' || c == 'X')) {
        Put(cluster, 1, 0);
        vowelAt = 2;
      }
    }
  }
  Put(cluster, 0, converted);
  if (!vowelStep || vowelAt >= cluster.size()) return;
  uint8_t vowel = HebraicaVowel(CharCodeAt(cluster, vowelAt), converted);
  if (vowel == 0) return;
  Put(cluster, vowelAt, vowel);
  std::swap(cluster[0], cluster[vowelAt]);
}

namespace {

// The import layout, each result in the order it has in the final text.
const std::array<std::string, 256>& ImportMap() {
  static const std::array<std::string, 256> map = [] {
    std::array<std::string, 256> m;
    for (int b = 0; b < 256; ++b) m[static_cast<size_t>(b)] = std::string(1, static_cast<char>(b));
    auto set = [&](std::initializer_list<int> from, std::initializer_list<int> to) {
      std::string s;
      for (int t : to) s.push_back(static_cast<char>(t));
      for (int f : from) m[static_cast<size_t>(f)] = s;
    };
    set({'!'}, {'N'}); set({'"'}, {0xEB}); set({'#'}, {'X'}); set({'$'}, {'K'}); set({'%'}, {'K', 'J'});
    set({'&'}, {'K', ';'}); set({'\'', ']'}, {'D'}); set({'('}, {0x92}); set({')', 0xA0}, {0x8F});
    set({'*'}, {0x88}); set({'+', '=', '_', 0xE4}, {0xC1}); set({','}, {'R'}); set({'-', 0xE3}, {'_'});
    set({'.'}, {'V'}); set({'/'}, {'T'}); set({':'}, {0x81}); set({';'}, {'A'}); set({'<'}, {0xE4});
    set({'>'}, {0xD7}); set({'?'}, {0xFF}); set({'@'}, {'P'}); set({'A'}, {0xBF, 'w'});
    set({'B'}, {'b', ';'}); set({'C'}, {'x', 0xC9}); set({'D'}, {'d', ';'}); set({'E'}, {0xAB});
    set({'F'}, {'c', 0xF2}); set({'G'}, {'g', 0xC9}); set({'H'}, {'h', ';'}); set({'I'}, {0xF6});
    set({'J'}, {'f', 0xF2}); set({'K'}, {'k', ';'}); set({'L'}, {'l', ';'}); set({'M'}, {'m', ';'});
    set({'N'}, {'n', 0xC9}); set({'P'}, {'p', 0xF2}); set({'Q'}, {'q', ';'}); set({'R'}, {'r', ';'});
    set({'S'}, {'s', ';'}); set({'T'}, {'t', ';'}); set({'U'}, {0xAC}); set({'V'}, {'v', 0xF2});
    set({'W'}, {'w', 0xC9}); set({'X'}, {'C'}); set({'Y'}, {'y', 0xC9}); set({'Z'}, {'z', 0xC9});
    set({'['}, {'o'}); set({'\\'}, {'F'}); set({'^'}, {'K', 0xEF}); set({'`'}, {':'}); set({'c'}, {'x'});
    set({'e'}, {'E'}); set({'f'}, {'c'}); set({'i'}, {'I'}); set({'j'}, {'f'}); set({'o'}, {0xBF});
    set({'u'}, {'U'}); set({'x'}, {'j'}); set({'{', 0x98, 0x99}, {'O'}); set({'|'}, {0xEC});
    set({'}'}, {0xEA}); set({'~'}, {'M'}); set({0x80, 0xA9}, {'#'}); set({0x82}, {'a', 'I'});
    set({0x84, 0xFE}, {0xC9}); set({0x85, 0xDB, 0xDC, 0xDD}, {0xA3}); set({0x88, 0xB0, 0xB1, 0xB2}, {0xA2});
    set({0x8A, 0xF3, 0xF4, 0xF5}, {0xBB}); set({0x8B, 0x9A, 0x9B}, {0xC8}); set({0x8C}, {'i'});
    set({0x91, 0x92, 0x93}, {0xDC}); set({0x94, 0x95}, {0xE1}); set({0x96, 0xA2, 0xFD}, {0xA5});
    set({0x97, 0xE1, 0xE7, 0xF6}, {0xBC}); set({0x9C}, {0xB2}); set({0x9F, 0xD5}, {0xD1});
    set({0xA1}, {0xE0}); set({0xA5}, {'`'}); set({0xA6}, {0xFC}); set({0xA7, 0xA8}, {0xE7});
    set({0xAA}, {'B'}); set({0xAB, 0xAC, 0xE9}, {0x82}); set({0xB6}, {0xB9}); set({0xB7}, {0xB1});
    set({0xB8}, {'!'});
    const char kRun1[] = {'(', ')', '*', '+', ',', '-', '.', '/'};
    for (int k = 0; k < 8; ++k) set({0xBF + k}, {kRun1[k]});
    const char kRun2[] = {'<', '=', '>', '?', '@', '['};
    for (int k = 0; k < 6; ++k) set({0xC9 + k}, {kRun2[k]});
    set({0xD4}, {'{'}); set({0xD6}, {'}'}); set({0xDA}, {0xB3}); set({0xDE, 0xDF, 0xE0, 0xE2}, {0xAA});
    set({0xE5, 0xE6}, {0xB0}); set({0xE8}, {'~'}); set({0xEA, 0xEB}, {'$'}); set({0xEC, 0xED}, {'W'});
    set({0xEE, 0xEF, 0xF0}, {0xA6}); set({0xF1, 0xF2}, {'Z'}); set({0xF7, 0xF8}, {'%'});
    set({0xF9, 0xFA}, {'H'}); set({0xFB, 0xFC}, {0xDF});
    return m;
  }();
  return map;
}

bool IsImportConsonant(uint8_t b) {
  for (char c : ImportMap()[b])
    if (IsHebrewConsonant(static_cast<uint8_t>(c))) return true;
  return false;
}

bool IsImportMark(uint8_t b) {
  const std::string& m = ImportMap()[b];
  for (char c : m) {
    uint8_t x = static_cast<uint8_t>(c);
    if (!(IsHebrewPoint(x) || IsHebrewAccent(x))) return false;
  }
  return !m.empty();
}

bool IsShevaGlyph(uint8_t b) { return b == 'V' || b == 0xD7; }

// The width glyph of a point for the consonant it stands on; 0 when it keeps
// its glyph.
uint8_t WidthGlyph(uint8_t point, uint8_t consonant) {
  static constexpr uint8_t kCanonical[] = {'A', 'D', 'E', 'F', 'I', 'R', 'T', 'U', 'V'};
  static constexpr uint8_t kRightStem[] = {0x8C, 0xB6, 0x8E, 0xC4, 0x94, 0xA8, 0xA0, 0x9F, 0xC3};
  static constexpr uint8_t kNarrow[] = {0x81, 0xEB, 0xAB, 0xEC, 0xF6, 0xE4, 0xFF, 0xAC, 0xD7};
  const uint8_t* table = nullptr;
  if (consonant == 'd' || consonant == 'q' || consonant == 'r') table = kRightStem;
  else if (consonant == 'g' || consonant == 'n' || consonant == 'w' || consonant == 'y' || consonant == 'z')
    table = kNarrow;
  uint8_t canonical = HebrewCanonicalPoint(point);
  for (size_t k = 0; k < std::size(kCanonical); ++k) {
    if (kCanonical[k] == canonical) return table != nullptr ? table[k] : canonical;
  }
  return 0;
}

}  // namespace

void HebrewImportToLegacy(const std::string& source, std::string& result) {
  // 1. Each consonant with the marks typed after it: marks (last first), then
  //    the consonant, so that reversing the line puts them in reading order.
  std::string clustered;
  clustered.reserve(source.size());
  for (size_t k = 0; k < source.size();) {
    uint8_t b = static_cast<uint8_t>(source[k]);
    size_t end = k + 1;
    if (IsImportConsonant(b)) {
      while (end < source.size() && IsImportMark(static_cast<uint8_t>(source[end]))) ++end;
    }
    for (size_t m = end; m-- > k + 1;) clustered.push_back(source[m]);
    clustered.push_back(source[k]);
    k = end;
  }
  // 2. The byte map; two-byte results go in reverse, as the line is reversed later.
  std::string text;
  text.reserve(clustered.size() * 2);
  for (char ch : clustered) {
    const std::string& m = ImportMap()[static_cast<uint8_t>(ch)];
    text.append(m.rbegin(), m.rend());
  }
  // 3. Width glyphs, chosen while marks still stand before their consonant.
  for (size_t k = 0; k < text.size(); ++k) {
    uint8_t b = static_cast<uint8_t>(text[k]);
    uint8_t next = CharCodeAt(text, k + 1);
    if (IsShevaGlyph(b)) {
      // A sheva followed by one other mark takes the glyph of the consonant
      // after that mark; a sheva that is the only mark of its cluster, the
      // glyph of its own consonant right after it.
      bool onlyMark = k == 0 || !(IsHebrewPoint(CharCodeAt(text, k - 1)) || IsHebrewAccent(CharCodeAt(text, k - 1)));
      uint8_t consonant = IsHebrewPoint(next) ? CharCodeAt(text, k + 2) : (onlyMark ? next : 0);
      if (IsHebrewConsonant(consonant)) text[k] = static_cast<char>(WidthGlyph(b, consonant));
      continue;
    }
    if (!IsShevaGlyph(next) || !IsHebrewPoint(b)) continue;
    uint8_t consonant = CharCodeAt(text, k + 2);
    if (b == 'O') {
      if (consonant == 'l') {
        text[k] = static_cast<char>(0xBF);
      } else if (consonant == 'a' || consonant == 'w') {
        // The holam of alef and vav stands before its letter.
        text[k] = text[k + 1];
        text[k + 1] = static_cast<char>(consonant);
        text[k + 2] = static_cast<char>(0xBF);
      }
      continue;
    }
    uint8_t glyph = WidthGlyph(b, consonant);
    if (glyph != 0) text[k] = static_cast<char>(glyph);
  }
  // 4. Every line from visual to reading order.
  result.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    result.append(text.rbegin() + static_cast<long>(text.size() - end),
                  text.rbegin() + static_cast<long>(text.size() - start));
    if (end == text.size()) break;
    result.push_back('\n');
    start = end + 1;
  }
}

#include "text/speech/phonemes.h"

#include <cstdint>

#include "text/scripts/hebrew_chars.h"
#include "text/scripts/hebrew_translit.h"

namespace {

constexpr const char* kWordBreak = "<<<<<%";

uint8_t At(const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

// The phoneme string being built, with the start of the phoneme last added.
struct TPhonemes {
  std::string result = "_";
  std::string last;
  bool stressed = false;

  size_t Pos() const { return result.size() - last.size(); }
  void Append(const std::string& p) {
    if (p.empty()) return;
    result += p;
    last = p;
  }
  void InsertStress(char digit) { result.insert(Pos(), 1, digit); }
  void InsertAfterStart(const std::string& p) { result.insert(1, p); }
};

uint8_t GreekLower(uint8_t b) {
  return (b >= 'A' && b <= 'Z' && b != 'J' && b != 'V') ? static_cast<uint8_t>(b + 0x20) : b;
}

bool IsOneOf(uint8_t b, std::initializer_list<int> set) {
  for (int x : set)
    if (x == b) return true;
  return false;
}

}  // namespace

void GreekPhonemes(std::string& word, bool isLast) {
  TPhonemes ph;
  for (size_t i = 0; i < word.size(); ++i) {
    uint8_t c = GreekLower(At(word, i));
    uint8_t n = GreekLower(At(word, i + 1));
    std::string p;
    auto consume = [&](const char* phoneme) {
      p = phoneme;
      ++i;
    };
    if (IsOneOf(c, {47, 192, 206, 214, 92, 183, 199, 200, 118, 195, 215, 227})) {
      ph.InsertStress(ph.stressed ? '2' : '1');
      ph.stressed = true;
      continue;
    }
    if (IsOneOf(c, {161, 163, 165, 166, 170, 187, 193, 218, 219, 220, 224, 225})) {
      ph.Append("1");
      continue;
    }
    if (IsOneOf(c, {162, 164, 173, 176, 177, 188, 208, 209, 221, 222, 223, 226})) {
      ph.InsertAfterStart("1>>h");
      continue;
    }
    if (IsOneOf(c, {74, 239, 240, 251})) {
      ph.InsertAfterStart(">>h");
      continue;
    }
    if (IsOneOf(c, {106, 198, 238, 250, 175, 191, 246})) continue;
    switch (c) {
      case 9: case 13: case 44: case 46: case 58: case 210: case 211: case 212: case 213: p = ","; break;
      case 59: p = "?"; break;
      case 'a':
        if (n == 'i') consume("AY");
        else if (n == 'u') consume("OW");
        else p = "AA";
        break;
      case 'c': p = i == 0 ? ">>>h" : ">>h"; break;
      case 'e':
        if (n == 'i') consume("EY");
        else p = "EH";
        break;
      case 'g':
        if (n == 'c') consume("N>>h");
        else if (n == 'g') consume("Ng");
        else if (n == 'k') consume("Nk");
        else if (n == 'x') consume("Nks");
        else p = ">g";
        break;
      case 'h':
        if (n == 'u') consume("EYw");
        else p = "EY";
        break;
      case 'i': p = IsOneOf(n, {'a', 'e', 'h', 'o', 'u', 'w'}) ? "IY" : "IH"; break;
      case 'o':
        if (n == 'i') consume("OY");
        else if (n == 'u') consume("UW");
        else p = "AA";
        break;
      case 'q': p = "T"; break;
      case 'r': p = "=<r"; break;
      case 'u':
        if (n == 'i') consume("wIY");
        else p = "UW";
        break;
      case 'w': p = "OW"; break;
      case 'x': p = "ks"; break;
      case 'y': p = "ps"; break;
      case 'z': p = i == 0 ? "z" : "dz"; break;
      case 130: case 141: case 167: case 234: p = "s"; break;
      default: p = std::string(1, static_cast<char>(c)); break;
    }
    ph.Append(p);
  }
  word = ph.result;
  if (!isLast) word += kWordBreak;
}

namespace {

bool IsHiriqGlyph(uint8_t b) { return IsOneOf(b, {73, 148, 230, 246}); }
bool IsDageshGlyph(uint8_t b) { return IsOneOf(b, {59, 174, 180, 189, 201, 242}); }
bool IsPointOrAccent(uint8_t b) { return IsHebrewPoint(b) || IsHebrewAccent(b); }

// The phoneme of the vowel glyph at index k (0-based) of the word.
std::string VowelPhoneme(const std::string& word, size_t k) {
  uint8_t g = At(word, k);
  size_t p = k + 1;
  switch (g) {
    case 65: case 129: case 140: case 198: case 239: return "<AA";
    case 68: case 182: case 235: {
      uint8_t c = g, second = 0;
      HebrewTransliterateChar(c, second, ' ', k > 0 ? At(word, k - 1) : ' ', k + 1 < word.size() ? At(word, k + 1) : ' ',
                              k + 2 < word.size() ? At(word, k + 2) : ' ', true, false);
      return c == 'o' ? "<OW" : "<AA";
    }
    case 69: case 142: case 171: case 251: return "<IH";
    case 82: case 168: case 228: case 240: return "<EH";
    case 73: case 148: case 230: case 246: return "<IY";
    case 79: case 191: return "<OW";
    case 85: case 159: case 172: return "<UW";
    case 83: case 167: case 234: return p > 2 ? "<<<UX<AA" : "<AA";
    case 84: case 160: case 255: return p > 2 ? "<<<UX<EH" : "<EH";
    case 70: case 196: case 236: return p > 2 ? "<<<UX<AA" : "<OW";
    case 74: case 86: case 195: case 215: {
      if (k + 1 >= word.size()) return "";
      if (k + 2 == word.size() && (At(word, k + 1) == 'a' || At(word, k + 1) == 'o')) return "";
      uint8_t before = k > 0 ? At(word, k - 1) : 0;
      if (p > 1 && (IsOneOf(before, {'h', 'j', 'l', 'm', 'n', 'y'}) || IsDageshGlyph(before))) return "<<EH";
      return "=";
    }
    default: return "";
  }
}

// Step-by-step reading of the letters from index from to the end.
std::string ReadHebrew(const std::string& word, bool isLast) {
  TPhonemes ph;
  uint8_t lastVowel = ' ';
  const size_t n = word.size();
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = At(word, i);
    uint8_t next = At(word, i + 1);
    const bool isLastByte = i + 1 == n;
    const bool lastButOne = i + 2 == n;
    std::string p;
    switch (c) {
      case 9: case 13: case ',': case '.': case ':': case 210: case 211: case 212: case 213: p = ","; break;
      case 'C': case 'c': p = "s"; break;
      case 'v': p = "S"; break;
      case 'b':
        if (IsDageshGlyph(next)) {
          p = "b";
          ++i;
        } else {
          p = isLastByte ? "v" : ">v";
        }
        break;
      case 'd': p = ">d"; break;
      case 'f': p = (i > 0 && IsOneOf(At(word, i - 1), {'J', 'V', 'y', 195, 215})) ? ">>t" : ">t"; break;
      case 'g': p = ">g"; break;
      case 'h':
        if (isLastByte || (lastButOne && IsDageshGlyph(next))) break;
        p = IsHiriqGlyph(next) ? "h" : "<h";
        break;
      case 'j':
        if (lastButOne && IsOneOf(next, {65, 129, 140})) {
          p = "AA>h";
          ++i;
        } else {
          p = ">>h";
        }
        break;
      case 'K': case 'k':
        if (IsDageshGlyph(next)) {
          p = ">k";
          ++i;
        } else {
          p = ">h";
        }
        break;
      case 'l': p = "<<l"; break;
      case 'M': p = "m"; break;
      case 'N': p = "n"; break;
      case 'm': case 'n': case 's': case 'z': p = std::string(">") + static_cast<char>(c); break;
      case 'P': case 'p':
        if (IsDageshGlyph(next)) {
          p = "p";
          ++i;
        } else {
          p = "f";
        }
        break;
      case 'q': p = ">k"; break;
      case 'r': p = "<<r"; break;
      case 't': p = (i == 0 || isLastByte) ? ">t" : "t"; break;
      case 'X': case 'x': p = "ts"; break;
      case 'w': {
        bool consonantal = isLastByte || IsOneOf(next, {'A', 'D', 'E', 'I', 'R', 'U', 'V', 'v', 129, 140, 142, 148,
                                                        159, 168, 171, 172, 182, 195, 215, 228, 230, 235, 246});
        bool dagesh = IsDageshGlyph(next);
        if (dagesh) ++i;
        uint8_t after = At(word, i + 1);
        if (!dagesh || consonantal) {
          if (IsHebrewHolam(lastVowel)) break;
          p = IsOneOf(after, {'J', 'V', 195, 215}) ? "vEH" : "v";
        } else {
          p = "UW";
        }
        break;
      }
      case 'y':
        if (lastButOne && At(word, i + 1) == 'w') break;
        p = "y";
        break;
      case 'a': case 'o':
        if (IsHebrewVowel(next)) {
          p = VowelPhoneme(word, i + 1);
          lastVowel = next;
          ++i;
        }
        break;
      case '_': p = kWordBreak; break;
      default:
        if (IsDageshGlyph(c)) break;
        if (IsHebrewAccent(c)) {
          ph.Append("1");
          ph.stressed = true;
          continue;
        }
        if (IsHebrewVowel(c)) {
          p = VowelPhoneme(word, i);
          lastVowel = c;
        }
        break;
    }
    ph.Append(p);
  }
  if (!ph.stressed && n > 0 && At(word, n - 1) != 'h' && At(word, n - 1) != 201) ph.InsertStress('1');
  std::string result = ph.result;
  if (!isLast) result += kWordBreak;
  return result;
}

}  // namespace

void HebrewPhonemes(std::string& word, bool& linking, bool& pausal, bool isLast) {
  linking = (!word.empty() && word[0] == 'w') ||
            (word.size() == 4 && word[0] == 'k' && IsDageshGlyph(At(word, 1)) && IsHiriqGlyph(At(word, 2)) &&
             word[3] == 'y');
  pausal = false;
  for (char ch : word)
    if (IsOneOf(static_cast<uint8_t>(ch), {193, 151, 156, 219, 36, 89})) pausal = true;

  // The divine name, perhaps after a prefix of up to three letters, is read
  // as one of its two spoken substitutes.
  size_t firstY = word.find('y');
  if (firstY != std::string::npos) {
    size_t prefixLetters = 0;
    for (size_t k = 0; k < firstY; ++k)
      if (!IsPointOrAccent(At(word, k))) ++prefixLetters;
    static constexpr char kName[] = {'y', 'h', 'w', 'h'};
    size_t matched = 0;
    size_t wAt = 0;
    for (size_t k = firstY; k < word.size() && matched < 4; ++k) {
      uint8_t b = At(word, k);
      if (matched > 0 && IsPointOrAccent(b)) continue;
      if (b != static_cast<uint8_t>(kName[matched])) break;
      if (matched == 2) wAt = k;
      ++matched;
    }
    if (matched == 4 && prefixLetters <= 3) {
      std::string name = IsHiriqGlyph(At(word, wAt + 1)) ? "EHlOWhIYm" : "AAdOWn1AYy";
      std::string prefix = firstY > 0 ? ReadHebrew(word.substr(0, firstY), true) : "_";
      word = prefix + name;
      if (!isLast) word += kWordBreak;
      return;
    }
  }
  word = ReadHebrew(word, isLast);
}

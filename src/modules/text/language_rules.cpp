#include "modules/text/language_rules.h"

#include <array>
#include <cstring>
#include <mutex>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "foundation/utf8_chars.h"
#include "text/conversion/script_classes.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/syriac_chars.h"
#include "text/scripts/uncial_chars.h"

namespace {

bool IsSyntaxChar(uint8_t c) { return c != 0 && std::strchr("()*,-=?", c) != nullptr; }
bool IsLower(uint8_t c) { return c >= 'a' && c <= 'z'; }
bool IsDecimalDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool InList(uint8_t c, std::initializer_list<int> list) {
  for (int v : list)
    if (c == v) return true;
  return false;
}

// Font letter -> order code, one row per alphabet.
const char kGreekPairs[] = {'c', 'x', 'f', 'w', 'g', 'c', 'h', 'g', 'o', 'p',
                            'q', 'h', 'w', 'z', 'x', 'o', 'z', 'f', 'p', 'q'};
const char kHebrewPairs[] = {'C', 'u', 'c', 'v', 'f', 'i', 'g', 'c', 'h', 'e', 'j', 'h',
                             'o', 'p', 'p', 'q', 'q', 's', 'r', 't', 's', 'o', 't', 'x',
                             'v', 'w', 'w', 'f', 'x', 'r', 'y', 'j', 'z', 'g'};
const unsigned char kArabicPairs[] = {'a', '1', 'b', '2', 'c', 'j', 'd', 'f', 'e', 'q', 'f', 'n',
                                      'g', 'c', 'h', 'x', 'i', 'm', 'j', 'd', 'k', 't', 'l', 'u',
                                      'm', 'v', 'n', 'w', 'o', 'p', 'p', 'r', 'q', 's', 'r', 'h',
                                      's', 'l', 't', 'a', 'u', 'o', 'v', 'k', 'w', 'y', 'x', 'e',
                                      'y', 'z', 'z', 'i', 168, 'b', 182, 'g'};

struct TOrderMaps {
  std::array<uint8_t, 256> toOrder[3];
  std::array<uint8_t, 256> toFont[3];
};

template <size_t N, class C>
void FillRow(TOrderMaps& maps, int row, const C (&pairs)[N]) {
  for (int i = 0; i < 256; ++i) maps.toOrder[row][i] = maps.toFont[row][i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i + 1 < N; i += 2) {
    const auto font = static_cast<uint8_t>(pairs[i]), code = static_cast<uint8_t>(pairs[i + 1]);
    maps.toOrder[row][font] = code;
    maps.toFont[row][code] = font;
  }
}

// Built once, read by any thread afterwards.
const TOrderMaps& OrderMaps() {
  static TOrderMaps maps;
  static std::once_flag once;
  std::call_once(once, [] {
    FillRow(maps, 0, kGreekPairs);
    FillRow(maps, 1, kHebrewPairs);
    FillRow(maps, 2, kArabicPairs);
  });
  return maps;
}

int OrderRow(int32_t language, bool toFont) {
  switch (language) {
    case kLangGreek: return 0;
    case kLangGreek2: return toFont ? -1 : 0;
    case kLangHebrew:
    case kLangSyriac:
    case kLangPaleoHebrew: return 1;
    case kLangArabic: return 2;
    default: return -1;
  }
}

// The maker's module names and codes.
constexpr const char* kScrollsPrefixes[] = {"DSS", "QMRN", "QHEB", "QSCRL"};
constexpr const char* kTaggedMasoreticName = "HMT-T";
constexpr const char* kSyntaxDatabaseCode = "HSYN";
constexpr const char* kSecondSyntaxDatabaseCode = "HSY2";

}  // namespace

bool IsStrippedChar(int32_t language, const TWordListFlags* list, uint8_t ch, bool digitAfterMark,
                    bool keepSyntax) {
  switch (language) {
    case kLangGreek: {
      if (IsLower(ch) || (IsDecimalDigit(ch) && !digitAfterMark)) return ch == 'j' || ch == 'v';
      if (InList(ch, {130, 141, 179, 189, 197, 245, 252, 254})) return false;
      if (IsSyntaxChar(ch)) return ch == '-' && !keepSyntax;
      return true;
    }
    case kLangHebrew:
    case kLangPaleoHebrew:
      if (IsLower(ch) || InList(ch, {'K', 'M', 'N', 'P', 'X'})) return InList(ch, {'e', 'i', 'u'});
      return !(ch == ' ' || IsSyntaxChar(ch) || ch == 'C' || ch == '\\');
    case kLangTranslit:
      if (ch == '\'' || ch == ',' || ch == 213) return true;
      if (ch == '-') return !keepSyntax;
      if (ch < 128) return false;
      return !(InList(ch, {161, 169, 177, 178, 179, 184, 185, 198, 199, 200, 214, 218, 224, 239, 241,
                           244, 245, 248, 249, 253}) ||
               (ch >= 208 && ch <= 212));
    case kLangManuscript:
      if (ch == '\'' || ch == ',' || ch == 173 || ch == 213) return true;
      return ch == '-' && !keepSyntax;
    case kLangSyriac:
    case kLangArabic:
      if (language == kLangSyriac ? IsSyriacLetter(ch) : IsArabicLetter(ch)) return false;
      return !(ch == ' ' || IsSyntaxChar(ch));
    case kLangGreek2:
      return IsUncialMark(ch);
    default:
      break;
  }
  if (digitAfterMark && IsDecimalDigit(ch)) return true;
  if (list != nullptr && list->fSuffixed && ch == '_') return true;
  if (list != nullptr && list->fHyphenOnly) return ch == '-';
  if (ch == '\'' || ch == ',' || ch == 212 || ch == 213) return true;
  return list != nullptr && !list->fKeyDigits && ch == '-' && !keepSyntax;
}

bool ConvertCharForLanguage(int32_t language, uint8_t& ch, bool mergeShinSin, bool suffixed) {
  const uint8_t old = ch;
  auto lower = [&] {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<uint8_t>(ch + 32);
  };
  switch (language) {
    case kLangGreek:
      lower();
      if (ch == 130) ch = 141;
      if (ch == 167 || ch == 234) ch = 's';
      break;
    case kLangHebrew:
    case kLangPaleoHebrew:
      if (InList(ch, {'K', 'M', 'N', 'P', 'X'}))
        ch = static_cast<uint8_t>(ch + 32);
      else if (mergeShinSin && !suffixed && (ch == 'c' || ch == 'v'))
        ch = 'C';
      break;
    case kLangTranslit:
      if (InList(ch, {153, 175, 191})) ch = 'o';
      else if (ch == 171) ch = 'e';
      else if (ch == 194) ch = 'l';
      else if (ch == 246) ch = 'i';
      else lower();
      break;
    case kLangManuscript:
      break;
    case kLangSyriac:
      SyriacBaseLetter(ch);
      break;
    case kLangArabic:
      ArabicBaseLetter(ch);
      break;
    case kLangGreek2:
      ch = UncialToLower(ch);
      break;
    default: {
      bool folded = false;
      MacRomanFoldAccent(ch, folded);
      if (!folded) lower();
      break;
    }
  }
  return ch != old;
}

bool UsesLetterOrder(int32_t language) {
  switch (language) {
    case kLangGreek: case kLangHebrew: case kLangSyriac: case kLangArabic:
    case kLangPaleoHebrew: case kLangGreek2:
      return true;
    default:
      return false;
  }
}

void ToOrderLetter(int32_t language, uint8_t& ch) {
  const int row = OrderRow(language, false);
  if (row >= 0) ch = OrderMaps().toOrder[row][ch];
}

void ToFontLetter(int32_t language, uint8_t& ch) {
  const int row = OrderRow(language, true);
  if (row >= 0) ch = OrderMaps().toFont[row][ch];
}

void StripUnicodePunctuation(std::string& word) {
  std::string out;
  out.reserve(word.size());
  for (size_t i = 0; i < word.size();) {
    size_t n = static_cast<size_t>(std::max<int32_t>(1, UTF8CharLength(static_cast<uint8_t>(word[i]))));
    n = std::min(n, word.size() - i);
    const std::string_view ch(word.data() + i, n);
    if (!IsUTF8PunctuationChar(ch)) out.append(ch);
    i += n;
  }
  word = std::move(out);
}

void StripMarksUTF8(std::string& word) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status) || nfkd == nullptr) return;
  const icu::UnicodeString decomposed = nfkd->normalize(icu::UnicodeString::fromUTF8(word), status);
  if (U_FAILURE(status)) return;
  icu::UnicodeString kept;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    i += U16_LENGTH(c);
  }
  std::string out;
  kept.toUTF8String(out);
  word = std::move(out);
}

void NormalizeUnicodeWord(std::string& word) {
  if (word.empty()) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(word.data());
  char16_t first = bytes[0];
  const size_t n = ValidUTF8SequenceLength(word, 0);
  if (n > 1) {
    const icu::UnicodeString decoded = icu::UnicodeString::fromUTF8(std::string_view(word.data(), n));
    if (decoded.length() > 0) first = decoded.charAt(0);
  }
  int16_t script = 1;
  ScriptOfChar(first, script);
  switch (script) {
    case kLangGreek:
    case kLangHebrew:
    case kLangSyriac:
    case kLangPaleoHebrew:
      StripMarksUTF8(word);
      break;
    case kLangArabic: {
      StripMarksUTF8(word);
      // Alef with madda, hamza above or hamza below counts as plain alef.
      for (const char* variant : {"\xD8\xA2", "\xD8\xA3", "\xD8\xA5"}) {
        for (size_t at = word.find(variant); at != std::string::npos; at = word.find(variant, at))
          word.replace(at, 2, "\xD8\xA7");
      }
      break;
    }
    default:
      StripUnicodePunctuation(word);
      break;
  }
}

bool IsScrollsHebrewText(const std::string& moduleName, bool isTool, bool tagged, int32_t language) {
  if (language != kLangHebrew || isTool || !tagged) return false;
  for (const char* prefix : kScrollsPrefixes)
    if (moduleName.rfind(prefix, 0) == 0) return true;
  return false;
}

bool IsTaggedMasoreticText(const std::string& moduleName, int32_t language) {
  return language == kLangHebrew && moduleName == kTaggedMasoreticName;
}

bool IsSyntaxDatabaseText(const std::string& moduleName, int32_t language) {
  return language == kLangHebrew && moduleName.find(kSyntaxDatabaseCode) != std::string::npos;
}

bool IsSecondSyntaxDatabaseText(const std::string& moduleName, int32_t language) {
  return language == kLangHebrew && moduleName.find(kSecondSyntaxDatabaseCode) != std::string::npos;
}

void FixSyntaxDatabaseWord(std::string& word) {
  if (word.empty() || (word[0] != 'V' && word[0] != 'v')) return;
  const size_t at = word.find("0000");
  if (at != std::string::npos) word.erase(at, 1);
  if (word.size() >= 3 && (word[2] == 'V' || word[2] == 'v') && word.size() >= 6) word.insert(6, "0");
}

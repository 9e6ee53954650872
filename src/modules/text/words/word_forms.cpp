#include "modules/text/words/word_forms.h"

#include <atomic>
#include <utility>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "modules/text/companion_modules.h"
#include "modules/text/language_rules.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/arabic_syriac_encoder.h"
#include "text/scripts/greek_export.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/hebrew_translit.h"
#include "text/scripts/syriac_chars.h"
#include "text/scripts/uncial_chars.h"

namespace {

std::atomic<TRootModuleGetter> gRootModuleGetter{nullptr};
std::atomic<THebrewWordPreparer> gHebrewWordPreparer{nullptr};

bool IsHebrewCombiningMark(uint8_t ch) { return IsHebrewVowel(ch) || IsHebrewAccent(ch); }

bool IsLowerAscii(uint8_t ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpperAscii(uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }

// One character through its script's routine.
void TransliterateChar(int16_t language, uint8_t& ch, uint8_t& second, uint8_t p2, uint8_t p1, uint8_t p0,
                       uint8_t next, uint8_t afterNext, bool hebrewOption) {
  second = 0;
  switch (language) {
    case kLangHebrew:
    case kLangPaleoHebrew:
      (void)p2;
      HebrewTransliterateChar(ch, second, p1, p0, next, afterNext, hebrewOption, true);
      break;
    case kLangSyriac:
      SyriacTransliterateChar(ch, second, next, false);
      break;
    case kLangArabic:
      ArabicTransliterateChar(ch, second, next, false);
      break;
    case kLangGreek2:
      UncialTransliterateChar(ch, second, p0, next, true);
      break;
    default:
      GreekTransliterateChar(ch, second, p0, next, true, true);
      break;
  }
}

}  // namespace

bool IsHebrewLetterMark(uint8_t ch) {
  return ch == 0x3B || ch == 0xAE || ch == 0xB4 || ch == 0xBD || ch == 0xC9 || ch == 0xF2;
}
bool IsHebrewGutturalLetter(uint8_t ch) { return ch == 'a' || ch == 'h' || ch == 'j' || ch == 'o'; }
bool IsHebrewFinalVowelSign(uint8_t ch) { return ch == 'A' || ch == 0x81 || ch == 0x8C; }

void SetRootModuleGetter(TRootModuleGetter getter) { gRootModuleGetter = getter; }
void SetHebrewWordPreparer(THebrewWordPreparer preparer) { gHebrewWordPreparer = preparer; }

void AppendRoot(int16_t language, std::string& word, bool tabSeparator, bool rootFirst) {
  if (language != kLangGreek && language != kLangHebrew) return;
  TRootModuleGetter getter = gRootModuleGetter.load();
  AppendRoot(getter != nullptr ? getter(language) : nullptr, language, word, tabSeparator, rootFirst);
}

void AppendRoot(TRoot* roots, int16_t language, std::string& word, bool tabSeparator, bool rootFirst) {
  if (language != kLangGreek && language != kLangHebrew) return;
  if (roots == nullptr || roots->fLists[0] == nullptr || roots->fLists[1] == nullptr) return;
  TWdGroup group;
  int32_t index = 0;
  bool found = false;
  std::string term = word;
  roots->fLists[0]->FindTerm(true, term, &group, index, found);
  if (group.GetHitCount() == 0) {
    term = word;
    roots->fLists[0]->FindTerm(false, term, &group, index, found);
  }
  if (group.GetHitCount() == 0) return;
  std::string root;
  roots->fLists[1]->ReadWord(group.fHits.Get(1), root);
  if (!root.empty() && root.back() == '\t') root.pop_back();
  if (root.empty() || root == word) return;
  const char* separator = tabSeparator ? "\t" : " ";
  if (language == kLangGreek) word = word + separator + "(" + root + ")";
  else if (rootFirst) word = word + separator + ")" + root + "(";
  else word = ")" + root + "(" + separator + word;
}

void MoveRoughBreathing(std::string& text, size_t position) {
  if (position >= text.size()) return;
  bool capital = false;
  while (position > 0) {
    std::swap(text[position - 1], text[position]);
    --position;
    text[position] = capital ? 'H' : 'h';
    uint8_t before = position > 0 ? static_cast<uint8_t>(text[position - 1]) : ' ';
    if (IsUpperAscii(before)) {
      text[position - 1] = static_cast<char>(before - 'A' + 'a');
      capital = true;
    } else if (!IsLowerAscii(before)) {
      return;
    }
  }
}

void ArabicToLegacyBytes(std::string& word) {
  if (word.empty()) return;
  std::u16string units = AnsiToUStr(word);
  TCharArray out(static_cast<int32_t>(units.size() * 2 + 2));
  int32_t count = 0;
  for (char16_t unit : units) {
    int32_t position = count;
    uint8_t byte = 0;
    if (UnicodeToArabicChar(unit, 0, byte, position, out)) count = position + 1;
  }
  std::string result;
  for (int32_t i = 0; i < count; ++i) result += static_cast<char>(out.GetByte(i));
  word = result;
}

void TransliterateWord(std::string& word, int16_t language, bool hebrewOption, bool arabicPreConvert) {
  const bool hebrew = language == kLangHebrew || language == kLangPaleoHebrew;
  if (hebrew) {
    THebrewWordPreparer preparer = gHebrewWordPreparer.load();
    const bool done = preparer != nullptr && preparer(word, hebrewOption);
    for (size_t i = 1; i < word.size(); ++i) {
      if (IsHebrewLetterMark(static_cast<uint8_t>(word[i])) &&
          IsHebrewCombiningMark(static_cast<uint8_t>(word[i - 1])))
        std::swap(word[i - 1], word[i]);
    }
    if (done) return;
  }
  if (language == kLangArabic && arabicPreConvert) ArabicToLegacyBytes(word);

  std::string result;
  uint8_t p0 = ' ', p1 = ' ', p2 = ' ', lastProducing = ' ';
  for (size_t i = 0; i < word.size(); ++i) {
    const uint8_t current = static_cast<uint8_t>(word[i]);
    const uint8_t next = i + 1 < word.size() ? static_cast<uint8_t>(word[i + 1]) : 0;
    const uint8_t afterNext = i + 2 < word.size() ? static_cast<uint8_t>(word[i + 2]) : 0;
    uint8_t first = current, second = 0;
    TransliterateChar(language, first, second, p2, p1, p0, next, afterNext, hebrewOption);
    if (first != 0) result += static_cast<char>(first);
    if (second != 0) result += static_cast<char>(second);

    if (hebrew && IsHebrewGutturalLetter(lastProducing) &&
        (next == 0 || next == '\r' || next == ' ' || next == '[' || next == '_') && p1 != '\r' && p1 != ' ' &&
        p1 != ']' && p1 != '_' && IsHebrewFinalVowelSign(current) && second == 0) {
      // A final guttural with its vowel sign is read vowel first.
      uint8_t g1 = lastProducing, g2 = 0;
      TransliterateChar(language, g1, g2, p2, p1, lastProducing, next, afterNext, hebrewOption);
      const size_t length = result.size();
      if (g1 != 0 && g2 == 0 && length >= 2) {
        result[length - 2] = 'a';
        result[length - 1] = static_cast<char>(g1);
      } else if (g1 != 0 && g2 != 0 && length >= 3) {
        result[length - 3] = 'a';
        result[length - 2] = static_cast<char>(g1);
        result[length - 1] = static_cast<char>(g2);
      }
    }
    if (language == kLangGreek && first != 0) {
      if (IsUpperAscii(first) && !result.empty() && result.back() == 'h') result.back() = 'H';
      if (first == 'h' && IsLowerAscii(p0))
        MoveRoughBreathing(result, result.size() - (second != 0 ? 2 : 1));
    }
    p2 = p1;
    if (!(hebrew && IsHebrewLetterMark(current))) p1 = p0;
    p0 = current;
    if (first != 0) lastProducing = current;
  }
  word = result;
}

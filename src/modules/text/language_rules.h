#pragma once
// Per-language rules for the legacy 8-bit letters of Greek, Hebrew, Syriac,
// Arabic and Latin-script modules: which characters a normalised word drops,
// case folding, the letter-order maps, and tests that recognise a few modules
// by their names.

#include <cstdint>
#include <string>

// Language codes of modules and word lists.
enum ELanguageCode : int32_t {
  kLangPlain = 1,
  kLangGreek = 2,
  kLangHebrew = 3,
  kLangTranslit = 4,
  kLangManuscript = 5,
  kLangSyriac = 6,
  kLangArabic = 7,
  kLangPaleoHebrew = 8,
  kLangGreek2 = 10,
};

// The word-list flags the rules read.
struct TWordListFlags {
  bool fKeyDigits = false;
  bool fSuffixed = false;
  bool fHyphenOnly = false;
  bool fMergeShinSin = false;
};

// True when a normalised word drops the character. digitAfterMark: a digit
// right after "-" or "_"; keepSyntax keeps the search-syntax characters.
bool IsStrippedChar(int32_t language, const TWordListFlags* list, uint8_t ch, bool digitAfterMark,
                    bool keepSyntax);
// Case and letter-form folding; answers whether the character changed.
bool ConvertCharForLanguage(int32_t language, uint8_t& ch, bool mergeShinSin, bool suffixed);
// Greek, Hebrew, Syriac, Arabic, paleo-Hebrew and second Greek: letters have
// an alphabetical order of their own.
bool UsesLetterOrder(int32_t language);
// Between font letters and letter codes in alphabetical order.
void ToOrderLetter(int32_t language, uint8_t& ch);
void ToFontLetter(int32_t language, uint8_t& ch);

// Deletes every UTF-8 punctuation character of the word.
void StripUnicodePunctuation(std::string& word);
// Compatibility decomposition with every non-spacing mark dropped (UTF-8).
void StripMarksUTF8(std::string& word);
// By the script of the first character: Greek, Hebrew, Syriac and paleo-Hebrew
// words lose their marks, Arabic ones also their alef variants; any other
// word loses its punctuation.
void NormalizeUnicodeWord(std::string& word);

// Module-code tests.
bool IsScrollsHebrewText(const std::string& moduleName, bool isTool, bool tagged, int32_t language);
bool IsTaggedMasoreticText(const std::string& moduleName, int32_t language);
bool IsSyntaxDatabaseText(const std::string& moduleName, int32_t language);
bool IsSecondSyntaxDatabaseText(const std::string& moduleName, int32_t language);
void FixSyntaxDatabaseWord(std::string& word);

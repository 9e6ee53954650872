#include "modules/text/language_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LanguageRulesTest, StrippedCharacters) {
  TWordListFlags plainList;
  TWordListFlags keyDigits;
  keyDigits.fKeyDigits = true;
  TWordListFlags hyphenOnly;
  hyphenOnly.fHyphenOnly = true;
  TWordListFlags suffixed;
  suffixed.fSuffixed = true;
  struct Case {
    int32_t language;
    const TWordListFlags* list;
    uint8_t ch;
    bool digitAfterMark, keepSyntax, stripped;
  };
  const Case cases[] = {
      // Greek: j and v drop; "-" only stays for search syntax; other syntax always stays.
      {kLangGreek, nullptr, 'a', false, false, false},
      {kLangGreek, nullptr, 'j', false, false, true},
      {kLangGreek, nullptr, '-', false, false, true},
      {kLangGreek, nullptr, '-', false, true, false},
      {kLangGreek, nullptr, '(', false, false, false},
      {kLangGreek, nullptr, '?', false, false, false},
      {kLangGreek, nullptr, '3', false, false, false},
      {kLangGreek, nullptr, '3', true, false, true},
      {kLangGreek, nullptr, 141, false, false, false},
      {kLangGreek, nullptr, '.', false, false, true},
      // Hebrew: vowels e, i, u drop; C, backslash and blanks stay.
      {kLangHebrew, nullptr, 'e', false, false, true},
      {kLangHebrew, nullptr, 'K', false, false, false},
      {kLangHebrew, nullptr, 'C', false, false, false},
      {kLangHebrew, nullptr, '\\', false, false, false},
      {kLangHebrew, nullptr, 'A', false, false, true},
      {kLangPaleoHebrew, nullptr, 'u', false, false, true},
      // Transliteration and manuscripts.
      {kLangTranslit, nullptr, 213, false, false, true},
      {kLangTranslit, nullptr, 210, false, false, false},
      {kLangTranslit, nullptr, 130, false, false, true},
      {kLangTranslit, nullptr, 'Q', false, false, false},
      {kLangManuscript, nullptr, 173, false, false, true},
      {kLangManuscript, nullptr, 200, false, false, false},
      // Latin-script lists by their flags.
      {kLangPlain, &plainList, '-', false, false, true},
      {kLangPlain, &plainList, '-', false, true, false},
      {kLangPlain, &keyDigits, '-', false, false, false},
      {kLangPlain, &hyphenOnly, '\'', false, false, false},
      {kLangPlain, &hyphenOnly, '-', false, false, true},
      {kLangPlain, &suffixed, '_', false, false, true},
      {kLangPlain, &plainList, '7', true, false, true},
      {kLangPlain, nullptr, '-', false, false, false},
      {kLangPlain, nullptr, 212, false, false, true},
      {99, nullptr, ',', false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " char " << int(c.ch));
    EXPECT_EQ(IsStrippedChar(c.language, c.list, c.ch, c.digitAfterMark, c.keepSyntax), c.stripped);
  }
}

TEST(LanguageRulesTest, ConvertsCharacters) {
  struct Case {
    int32_t language;
    uint8_t in;
    bool merge, suffixed;
    uint8_t out;
  };
  const Case cases[] = {
      {kLangGreek, 'A', false, false, 'a'},   {kLangGreek, 130, false, false, 141},
      {kLangGreek, 234, false, false, 's'},   {kLangHebrew, 'K', false, false, 'k'},
      {kLangHebrew, 'X', true, false, 'x'},   {kLangHebrew, 'c', true, false, 'C'},
      {kLangHebrew, 'v', true, false, 'C'},   {kLangHebrew, 'v', true, true, 'v'},
      {kLangHebrew, 'c', false, false, 'c'},  {kLangTranslit, 175, false, false, 'o'},
      {kLangTranslit, 194, false, false, 'l'}, {kLangTranslit, 'B', false, false, 'b'},
      {kLangManuscript, 'B', false, false, 'B'}, {kLangPlain, 'Q', false, false, 'q'},
      {kLangPlain, 'q', false, false, 'q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " char " << int(c.in));
    uint8_t ch = c.in;
    EXPECT_EQ(ConvertCharForLanguage(c.language, ch, c.merge, c.suffixed), c.in != c.out);
    EXPECT_EQ(ch, c.out);
  }
}

TEST(LanguageRulesTest, LetterOrderMapsRoundTrip) {
  struct Case {
    int32_t language;
    std::string letters;
  };
  const Case cases[] = {
      {kLangGreek, "abcdefghiklmnopqrstuwxyz"},
      {kLangHebrew, "abCcdfghjklmnopqrstvwxyz"},
      {kLangArabic, std::string("abcdefghijklmnopqrstuvwxyz") + char(168) + char(182)},
  };
  for (const Case& c : cases) {
    for (char letter : c.letters) {
      SCOPED_TRACE(testing::Message() << "language " << c.language << " letter " << letter);
      uint8_t ch = static_cast<uint8_t>(letter);
      ToOrderLetter(c.language, ch);
      ToFontLetter(c.language, ch);
      EXPECT_EQ(ch, static_cast<uint8_t>(letter));
    }
  }
  uint8_t ch = 'g';
  ToOrderLetter(kLangGreek, ch);
  EXPECT_EQ(ch, 'c');
  ch = 't';
  ToOrderLetter(kLangArabic, ch);
  EXPECT_EQ(ch, 'a');
  ch = 'c';  // the second Greek maps forward only
  ToFontLetter(kLangGreek2, ch);
  EXPECT_EQ(ch, 'c');
  ToOrderLetter(kLangGreek2, ch);
  EXPECT_EQ(ch, 'x');
  ch = 'g';
  ToOrderLetter(kLangPlain, ch);
  EXPECT_EQ(ch, 'g');
}

TEST(LanguageRulesTest, UnicodePunctuationAndModuleCodes) {
  std::string word = "\xE2\x80\x9C" "Don't\xE2\x80\x9D, l\xC3\xA9gal!";
  StripUnicodePunctuation(word);
  EXPECT_EQ(word, "Dont l\xC3\xA9gal");

  EXPECT_TRUE(IsScrollsHebrewText("QSCRL-B", false, true, kLangHebrew));
  EXPECT_TRUE(IsScrollsHebrewText("DSSBIB", false, true, kLangHebrew));
  EXPECT_FALSE(IsScrollsHebrewText("DSSBIB", true, true, kLangHebrew));
  EXPECT_FALSE(IsScrollsHebrewText("DSSBIB", false, false, kLangHebrew));
  EXPECT_FALSE(IsScrollsHebrewText("DSSBIB", false, true, kLangGreek));
  EXPECT_TRUE(IsTaggedMasoreticText("HMT-T", kLangHebrew));
  EXPECT_FALSE(IsTaggedMasoreticText("HMT-T2", kLangHebrew));
  EXPECT_TRUE(IsSyntaxDatabaseText("X-HSYN-1", kLangHebrew));
  EXPECT_FALSE(IsSyntaxDatabaseText("X-HSYN-1", kLangArabic));
  EXPECT_TRUE(IsSecondSyntaxDatabaseText("HSY2", kLangHebrew));

  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"V10000a", "V1000a"}, {"a0000", "a0000"}, {"vxVabcdef", "vxVabc0def"},
                        {"Vx0000", "Vx000"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string w = c.in;
    FixSyntaxDatabaseWord(w);
    EXPECT_EQ(w, c.out);
  }
}

}  // namespace

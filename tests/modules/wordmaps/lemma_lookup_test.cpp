#include "modules/wordmaps/lemma_lookup.h"

#include <gtest/gtest.h>

namespace {

TEST(HebrewSuffixGlossTest, PersonGenderAndNumberChooseTheGloss) {
  struct Case {
    const char* tag;
    const char* gloss;
  } cases[] = {
      {"SUF 3 m s", "his, him; its, it"}, {"SUF 3 f s", "her; its, it"}, {"SUF 3 m p", "their, them"},
      {"SUF 1 c s", "my, me"},           {"SUF 1 c p", "our, us"},     {"SUF 2 m s", "your, you"},
      {"SUF d", "to"},                   {"SUF 4 m s", ""},            {"SUF", ""},
      {"ART 3 m s", ""},
  };
  for (const Case& c : cases) {
    std::string tag = c.tag, gloss = "old";
    GetHebrewSuffixGloss(tag, gloss);
    EXPECT_EQ(gloss, c.gloss) << c.tag;
  }
  std::string tag = "SUF 3 m s", gloss;
  GetHebrewSuffixGloss(tag, gloss);
  EXPECT_EQ(tag, "s");  // the tag's words are consumed
}

TEST(LemmaPrefixTest, LanguagePrefixAndKeyNumberForms) {
  struct Case {
    const char* typed;
    const char* word;
    int16_t language;
    bool plain;
  } cases[] = {
      {"G  Logos ", "logos", 2, true}, {"h dabar", "dabar", 3, true}, {"h123", "h123", 0, false},
      {"G3056", "g3056", 0, false},    {"Logos", "logos", 0, true},   {"g", "g", 0, true},
  };
  for (const Case& c : cases) {
    std::string word = c.typed;
    int16_t language = -1;
    bool plain = false;
    SplitLanguagePrefix(word, language, plain);
    EXPECT_EQ(word, c.word) << c.typed;
    EXPECT_EQ(language, c.language) << c.typed;
    EXPECT_EQ(plain, c.plain) << c.typed;
  }
}

TEST(LemmaPrefixTest, RangesAndApostrophes) {
  int32_t first = 0, last = 0;
  GetLemmaRange(2, 10, 25, last, first);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 10);
  GetLemmaRange(3, 10, 25, last, first);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(last, 25);
  GetLemmaRange(0, 10, 25, last, first);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 25);
  std::string word = "a'b\xD4" "c\xD5";
  StripApostrophes(word);
  EXPECT_EQ(word, "abc");
}

}  // namespace

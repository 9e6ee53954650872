// Word characters of legacy and UTF-8 text, and splitting a phrase into words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "text/layout/text_object.h"
#include "text/user/word_chars.h"
#include "../layout/fixed_metrics_render.h"

TEST(WordChars, LegacyBytesByLanguage) {
  struct Case {
    int byte;
    int16_t language;
    bool wildcards;
    bool want;
  };
  const Case cases[] = {
      {'a', 1, false, true},   {' ', 1, false, false}, {'#', 1, false, true},  {'&', 1, false, true},
      {'*', 1, false, false},  {'*', 1, true, true},   {'?', 1, false, false}, {'?', 1, true, true},
      {';', 3, false, true},   {';', 6, false, true},  {';', 2, false, false}, {'_', 1, false, true},
      {'_', 3, false, false},  {166, 2, false, true},  {166, 1, false, false}, {177, 2, false, true},
      {177, 3, false, false},  {185, 1, false, true},  {185, 2, false, false}, {185, 8, false, false},
      {':', 3, false, false},  {'=', 1, false, false}, {'[', 2, false, false}, {210, 1, false, false},
      {178, 3, false, false},  {178, 1, false, true},  {'\\', 1, false, false}, {'\\', 2, false, true},
      {192, 7, false, true},   {227, 1, false, false}, {213, 1, false, true},  {213, 3, false, true},
      {'/', 1, false, true},   {'.', 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.byte) + " in language " + std::to_string(c.language));
    EXPECT_EQ(IsWordChar(static_cast<uint8_t>(c.byte), 0, c.language, c.wildcards, nullptr, nullptr), c.want);
  }
}

TEST(WordChars, UTF8CharactersAndTheirContainers) {
  const std::string text = "a\xE2\x80\x94\xCE\xB1, z\r";  // a, em dash, alpha, comma, blank, z, return
  EXPECT_TRUE(IsStringWordChar('a', 1, -1, text));
  EXPECT_FALSE(IsStringWordChar(0xE2, 2, -1, text));
  EXPECT_TRUE(IsStringWordChar(0xCE, 5, -1, text));
  EXPECT_FALSE(IsStringWordChar(',', 7, -1, text));
  EXPECT_FALSE(IsStringWordChar(' ', 8, -1, text));
  EXPECT_FALSE(IsStringWordChar('\r', 10, -1, text));
  TCharArray buffer(text);
  EXPECT_FALSE(IsBufferWordChar(0xE2, 1, -1, buffer));
  EXPECT_TRUE(IsBufferWordChar(0xCE, 4, -1, buffer));
  // A lead byte cut off by the text's end is judged on what is there.
  TCharArray cut(std::string("\xE2\x80"));
  (void)IsBufferWordChar(0xE2, 0, -1, cut);
}

TEST(WordChars, SplitIntoWords) {
  struct Case {
    const char* phrase;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"in the  beginning", {"in", "the", "beginning"}},
      {"  word, and; more.  ", {"word", "and", "more"}},
      {"...", {""}},
      {"", {""}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    std::unique_ptr<TStrArray> words(SplitIntoWords(c.phrase));
    std::vector<std::string> got;
    for (int32_t n = 1; n <= words->Count(); ++n) got.push_back(words->Get(n));
    EXPECT_EQ(got, c.want);
  }
}

TEST(WordChars, LaidOutTextJudgesByItsRuns) {
  textlay::FixedMetricsScope metrics;
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    TText text;
    text.Init(nullptr, nullptr, BWRect{0, 100, 0, 100}, "Test", 10, RGBColor{}, rightToLeft);
    const uint8_t bytes[] = {';', 'a'};
    text.SetText(bytes, 2, false);
    // In a right-to-left run ";" is a Hebrew letter, whatever language is asked.
    EXPECT_EQ(IsTextWordChar(text, ';', 0, false, 2), rightToLeft);
    EXPECT_TRUE(IsTextWordChar(text, 'a', 1, false, 2));
  }
  TText utf8;
  utf8.Init(nullptr, nullptr, BWRect{0, 100, 0, 100}, "Test", 10, RGBColor{}, false);
  utf8.SetTextString("a;", false);
  EXPECT_FALSE(IsTextWordChar(utf8, ';', 1, false, 3));
}

// The engine's small services: feature positions in tags, reading command
// arguments, word character ranges, brackets around words and plain phrases.
#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "support/shipped_string_lists.h"

namespace {

TEST(SearchServicesTest, FeaturePositionsOfGreekAndHebrewTags) {
  struct GreekCase {
    int16_t feature;
    char letter;
    bool participle;
    int16_t want;
  };
  const GreekCase greek[] = {
      {1, 'A', false, 2}, {3, 'A', false, 4}, {4, 'A', false, 0},  {11, 'B', false, 3},
      {10, 'C', false, 3}, {4, 'J', false, 5}, {11, 'J', false, 7}, {3, 'P', false, 2},
      {3, 'N', false, 4},  {9, 'N', false, 5}, {2, 'O', false, 5},  {10, 'O', false, 3},
      {9, 'T', false, 2},  {1, 'V', false, 0}, {1, 'V', true, 7},   {2, 'V', false, 3},
      {2, 'V', true, 8},   {3, 'V', true, 9},  {8, 'V', false, 6},  {11, 'V', true, 10},
      {4, 'V', true, 0},   {2, 'X', false, 0}, {0, 'A', false, 0},
  };
  for (const GreekCase& c : greek) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.feature));
    int16_t position = -1;
    GreekTagFeaturePos(c.feature, c.letter, position, c.participle);
    EXPECT_EQ(position, c.want);
  }
  struct HebrewCase {
    int16_t feature;
    char letter;
    char stem;
    int16_t want;
  };
  const HebrewCase hebrew[] = {
      {2, 'A', ' ', 3}, {3, 'A', ' ', 0}, {5, 'N', ' ', 2}, {3, 'O', ' ', 3}, {10, 'P', ' ', 3},
      {3, 'S', ' ', 2}, {1, 'V', 'q', 5}, {1, 'V', 'a', 0}, {2, 'V', 'c', 0}, {3, 'V', 'w', 4},
      {3, 'V', 'q', 0}, {4, 'V', 't', 7}, {4, 'V', 'i', 0}, {8, 'V', 'p', 7}, {6, 'V', 'x', 2},
  };
  for (const HebrewCase& c : hebrew) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.feature) + c.stem);
    int16_t position = -1;
    HebrewTagFeaturePos(c.feature, c.letter, c.stem, position);
    EXPECT_EQ(position, c.want);
  }
}

TEST(SearchServicesTest, KeyNumbersAreFilledUnlessPatterns) {
  struct Case {
    const char* in;
    bool five;
    const char* want;
  };
  const Case cases[] = {
      {"g25", false, "G0025"}, {"g25", true, "G00025"}, {"h430 g25", false, "H0430 G0025"},
      {"g25*", false, "G25*"}, {"g2 ] more", false, "G0002 "}, {"G12345", false, "G12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    NormalizeKeyNumberText(text, c.five);
    EXPECT_EQ(text, c.want);
  }
}

TEST(SearchServicesTest, CommandWordsAndBracketTexts) {
  struct Case {
    const char* entry;
    int16_t from;
    const char* want;
    int16_t stop;
  };
  const Case words[] = {
      {"  abc def]", 0, "  abc", 5},
      {"abc]", 0, "abc", 3},
      {"+abc", 0, "", 0},
      {"key 25]", 0, "key", 3},
      {"abcdef", 0, "abc", 3},  // the limit
  };
  for (const Case& c : words) {
    SCOPED_TRACE(c.entry);
    int16_t position = c.from;
    std::string text;
    ReadCommandWord(position, c.entry, 3 + (std::string(c.entry) == "abcdef" ? 0 : 100), text);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(position, c.stop);
  }
  const Case brackets[] = {
      {"[freq  5+ ] x", 5, "5+", 10},
      {"<dist 3>", 5, "3", 7},
      {"[freq 5", 5, "5", 6},  // no closing bracket: the last byte is kept
      {"[freq]", 5, "", 5},
  };
  for (const Case& c : brackets) {
    SCOPED_TRACE(c.entry);
    int16_t position = c.from;
    std::string text;
    ReadBracketText(c.entry, position, text);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(position, c.stop);
  }
}

TEST(SearchServicesTest, WordCharacterRanges) {
  // Words end at 3, 3 (an empty word), 9 and 5 (a reversed one).
  const std::vector<int32_t> offsets = {3, 3, 9, 5};
  struct Case {
    int32_t n;
    int32_t forwardStart, forwardEnd, backwardStart, backwardEnd;
  };
  const Case cases[] = {
      {1, 0, 3, 0, 3},
      {2, 3, 9, 0, 3},  // empty: forward runs to the next larger end, backward to 0
      {3, 3, 9, 3, 9},
      {4, 9, 5, 3, 5},  // reversed: forward keeps the table's last entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    int32_t start = -1, end = -1;
    WordCharRangeForward(c.n, offsets, end, start);
    EXPECT_EQ(start, c.forwardStart);
    EXPECT_EQ(end, c.forwardEnd);
    WordCharRangeBackward(c.n, offsets, start, end);
    EXPECT_EQ(start, c.backwardStart);
    EXPECT_EQ(end, c.backwardEnd);
  }
  int32_t start = -1, end = -1;
  WordCharRangeForward(9, offsets, end, start);
  EXPECT_EQ(end, 0);
}

class SearchServicesTextTest : public EnglishTextTest {
 protected:
  std::unique_ptr<TParseUnit> Parse(const std::string& entry) {
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    if (!parser.Parse(cancelled)) return nullptr;
    return parser.TakeRoot();
  }

  TFakeSearchDoc fDoc;
};

TEST_F(SearchServicesTextTest, WordsInsideBrackets) {
  struct Case {
    int16_t language;
    const char* text;
    int32_t start, end;
    bool want;
  };
  const Case cases[] = {
      {2, "a [b] c", 1, 5, true},    // enclosed in one pair
      {2, "a [b] c", 5, 7, false},   // after the closing bracket
      {2, "a b] c", 0, 1, true},     // opened in an earlier verse
      {2, "a b c", 1, 3, false},
      {1, "x [y z] w", 4, 6, true},
      {3, "a ]b[ c", 1, 5, true},    // Hebrew exchanges the brackets
      {3, "a [b] c", 1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.text + " " + std::to_string(c.start));
    fText->fLang = c.language;
    const std::string text = c.text;
    EXPECT_EQ(WordInBrackets(c.start, c.end, text, fText.get(), static_cast<int32_t>(text.size())), c.want);
  }
  fText->fLang = 1;
  EXPECT_FALSE(WordInBrackets(0, 0, "", fText.get(), 0));
  EXPECT_TRUE(WordInBrackets(0, 50, "[a", fText.get(), 99));  // lengths past the text are cut
}

TEST_F(SearchServicesTextTest, PlainPhraseEntries) {
  struct Case {
    const char* entry;
    bool want;
  };
  const Case cases[] = {
      {"love of god", true},
      {"love", false},
      {"(love of god)", false},
      {"love <AND> god", false},
      {"love [key g25]", false},
      {"love/god is", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto root = Parse(c.entry);
    if (root == nullptr) {
      EXPECT_FALSE(c.want);
      continue;
    }
    EXPECT_EQ(IsPlainPhraseEntry(root.get(), c.entry), c.want);
  }
  EXPECT_FALSE(IsPlainPhraseEntry(nullptr, "love of god"));
}

}  // namespace

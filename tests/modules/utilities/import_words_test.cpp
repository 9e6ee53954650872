#include "modules/utilities/import_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/char_array.h"

namespace {

struct Piece {
  std::string text;
  bool isWord;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> ReadAll(const std::string& source, bool utf8, bool markup, bool join, int16_t language) {
  TCharArray buffer(source);
  std::vector<Piece> pieces;
  int32_t position = 0;
  const auto end = static_cast<int32_t>(source.size());
  while (position < end) {
    const int32_t before = position;
    Piece piece;
    ReadNextWord(position, buffer, end, piece.isWord, piece.text, utf8, markup, join, language);
    if (position <= before) {
      ADD_FAILURE() << "no progress at " << before;
      break;
    }
    if (!piece.text.empty()) pieces.push_back(piece);
  }
  return pieces;
}

TEST(ImportWords, EightBitTextSplitsIntoWordsAndOtherRuns) {
  const struct {
    const char* source;
    bool markup;
    int16_t language;
    std::vector<Piece> want;
  } cases[] = {
      // An apostrophe between letters stays in the word; after a blank it opens other text.
      {"don't 'quote'", false, 1, {{"don't", true}, {"'", false}, {"quote", true}, {"'", false}}},
      {"a, b", false, 1, {{"a", true}, {",", false}, {"b", true}}},
      {"end.\r  next", false, 1, {{"end", true}, {".", false}, {"next", true}}},
      // Markup characters end a run of other characters only when asked.
      {"x ..<b>", true, 1, {{"x", true}, {"..", false}, {"<", false}, {"b", true}, {">", false}}},
      {"x ..<b>", false, 1, {{"x", true}, {"..<", false}, {"b", true}, {">", false}}},
      // MacRoman accented letters are letters; the Greek font never takes "V".
      {"caf\x8E!", false, 1, {{"caf\x8E", true}, {"!", false}}},
      {"aV", false, 2, {{"a", true}, {"V", false}}},
      // Hebrew font: "e" is no letter, a final-form capital is.
      {"abeM", false, 3, {{"ab", true}, {"e", false}, {"M", true}}},
      // A run starting with a control byte stops at the next blank or control byte.
      {"\x02..\x05z", false, 1, {{"\x02..", false}, {"\x05", false}, {"z", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ReadAll(c.source, false, c.markup, true, c.language), c.want);
  }
}

TEST(ImportWords, UTF8TextReadsWholeCharactersAndCJKOneByOne) {
  const struct {
    const char* source;
    std::vector<Piece> want;
  } cases[] = {
      {"\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xE2\x80\x94 x", {{"\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", true},
                                                               {"\xE2\x80\x94", false}, {"x", true}}},
      // Right single quotation mark between letters joins them.
      {"it\xE2\x80\x99s", {{"it\xE2\x80\x99s", true}}},
      {"\xE4\xB8\xAD\xE6\x96\x87", {{"\xE4\xB8\xAD", true}, {"\xE6\x96\x87", true}}},
      {"ab-", {{"ab", true}, {"-", false}}},  // a joiner at the end is other text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ReadAll(c.source, true, false, true, 1), c.want);
  }
}

TEST(ImportWords, ReadingStopsAtTheEndAndNeverPastIt) {
  TCharArray buffer(std::string("word rest"));
  int32_t position = 0;
  bool isWord = false;
  std::string word;
  ReadNextWord(position, buffer, 3, isWord, word, false, false, false, 1);
  EXPECT_EQ(word, "wor");
  EXPECT_TRUE(isWord);
  EXPECT_EQ(position, 3);
  ReadNextWord(position, buffer, 3, isWord, word, false, false, false, 1);
  EXPECT_EQ(word, "");
  EXPECT_FALSE(isWord);
  EXPECT_EQ(position, 3);
}

TEST(ImportWords, JoinersDependOnTheGreekFlag) {
  EXPECT_TRUE(IsWordJoinChar('\'', false));
  EXPECT_TRUE(IsWordJoinChar('-', false));
  EXPECT_FALSE(IsWordJoinChar('/', false));
  EXPECT_TRUE(IsWordJoinChar('/', true));
  EXPECT_FALSE(IsWordJoinChar(',', true));
  EXPECT_FALSE(IsWordJoinChar(' ', true));
  EXPECT_FALSE(IsWordJoinChar(208, true));
}

TEST(ImportWords, TabbedLinesGiveTheirFields) {
  const struct {
    const char* line;
    std::vector<std::string> want;  // 1, 2, 4, 5, 6
    bool hasThird;
  } cases[] = {
      {"a\tb\tc\td\te\tf\tg", {"a", "b", "d", "e", "f"}, true},
      {"a\tb\t\td", {"a", "b", "d", "", ""}, false},
      {"only", {"only", "", "", "", ""}, false},
      {"", {"", "", "", "", ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string f1 = "x", f2 = "x", f4 = "x", f5 = "x", f6 = "x";
    bool third = !c.hasThird;
    SplitTabbedFields(c.line, f1, f2, third, f6, f5, f4);
    EXPECT_EQ((std::vector<std::string>{f1, f2, f4, f5, f6}), c.want);
    EXPECT_EQ(third, c.hasThird);
  }
}

}  // namespace

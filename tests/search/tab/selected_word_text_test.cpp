// The selected characters of a pane as a search word: joined again at the
// verse's word boundaries where a right-to-left text runs words together,
// and without search syntax.

#include "search/tab/selected_word_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/tab/selection_tag_texts.h"

namespace {

TEST(SelectedWordText, OnlyRightToLeftAndTransliteratedTextModulesAreJoined) {
  struct Case {
    int16_t language;
    bool tagged, flagBit11, toolOrParallel, literal, want;
  };
  const Case cases[] = {
      {3, false, true, false, false, true},    // untagged Hebrew with flag bit 11
      {3, true, false, false, false, true},    // tagged Hebrew
      {3, false, false, false, false, false},  // neither tagged nor flagged
      {4, false, true, false, false, true},    // transliteration
      {7, true, false, false, false, true},
      {1, true, true, false, false, false},    // English never
      {2, true, true, false, false, false},    // nor Greek
      {3, true, true, true, false, false},     // a tool or parallel text
      {3, true, true, false, true, false},     // literal words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(JoinsSelectedWords(c.language, c.tagged, c.flagBit11, c.toolOrParallel, c.literal), c.want);
  }
}

TEST(SelectedWordText, BoundariesCountFromTheSelectionAndStayInsideIt) {
  // Words of the verse begin at 0, 4, 9 and 15; the selection is [3, 12).
  const std::vector<int32_t> starts = {0, 4, 9, 15};
  EXPECT_EQ(BoundariesInSelection(starts, 3, 12), (std::vector<int32_t>{1, 6}));
  // A word beginning at the selection's start or end is no boundary inside it.
  EXPECT_EQ(BoundariesInSelection(starts, 4, 9), std::vector<int32_t>{});
  EXPECT_EQ(BoundariesInSelection({}, 0, 10), std::vector<int32_t>{});
}

// A transliterated Hebrew selection whose words the display ran together
// gets its blanks back before the joining, at the verse's own boundaries.
TEST(SelectedWordText, RunTogetherWordsAreSplitAtTheVersesBoundaries) {
  // "bre$ytbra" selected from character 10 of the verse; words begin at 10,
  // 16 and 19.
  const std::string selected = "bre$ytbra";
  const std::vector<int32_t> boundaries = BoundariesInSelection({10, 16, 19}, 10, 10 + 9);
  ASSERT_EQ(boundaries, (std::vector<int32_t>{6}));
  EXPECT_EQ(JoinAtWordBoundaries(selected, boundaries, 3, false), "bre$yt bra");
}

TEST(SelectedWordText, SearchSyntaxIsRemoved) {
  struct Case {
    std::string text;
    bool transliteration, utf8;
    std::string want;
  };
  const Case cases[] = {
      {"(love) <of> [god]", false, false, "love of god"},
      {"{a}b", false, false, "ab"},
      {"{a}b", true, false, "{a}b"},                          // braces are transliterated letters
      {"a\xB2" "b\xB3", false, false, "ab"},                   // MacRoman <= and >=
      {"a\xB2" "b", false, true, "a\xB2" "b"},                 // not in UTF-8
      {"a\xE2\x89\xA4" "b\xE2\x89\xA5", false, true, "ab"},    // U+2264, U+2265
      {"a\xE2\x89\xA0" "b", false, true, "a\xE2\x89\xA0" "b"},  // U+2260 stays
      {"a\xE2\x89", false, true, "a\xE2\x89"},                 // cut short: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StripSearchSyntax(c.text, c.transliteration, c.utf8), c.want);
  }
}

}  // namespace

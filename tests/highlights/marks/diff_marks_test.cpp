#include "highlights/marks/diff_marks.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "text/scripts/greek_chars.h"

namespace {

std::vector<TDiffHiliteRec> Marks(const std::string& a, const std::string& b, int16_t language = 0,
                                  const TDiffOptions& options = {}) {
  TDiffHiliteArray marks;
  CompareVerseBytes(a, b, language, options, marks);
  return marks.Marks();
}

TDiffHiliteRec Mark(int32_t start, int32_t stop, bool addition) { return {start, stop, 0, 0, addition}; }

struct DiffCase {
  const char* name;
  std::string a, b;
  std::vector<TDiffHiliteRec> expected;
};

TEST(DiffMarks, KindsOfDifferenceInLatinText) {
  const DiffCase cases[] = {
      {"identical", "in the beginning God created", "in the beginning God created", {}},
      {"extra word in A is an addition over it", "in the beginning God created", "in the beginning created",
       {Mark(18, 21, true)}},
      {"extra word in B is an omission before the next word", "in the beginning created",
       "in the beginning God created", {Mark(18, 18, false)}},
      {"replaced word is a change over the whole word", "a cat sat down", "a car sat down", {Mark(3, 6, false)}},
      {"A ends in extra words", "a b c d", "a b", {Mark(5, 8, true)}},
      {"B ends in extra words", "a b", "a b c d", {Mark(4, 4, false)}},
      {"last word replaced", "a b c", "a b x", {Mark(5, 6, false)}},
      {"several differences in one verse", "the big cat sat on the mat", "the cat sat upon the mat",
       {Mark(5, 8, true), Mark(17, 19, false)}},
      {"comma counts when punctuation is not ignored", "and God said, let there be", "and God said let there be",
       {Mark(13, 14, true)}},
  };
  for (const DiffCase& c : cases) EXPECT_EQ(Marks(c.a, c.b), c.expected) << c.name;
}

TEST(DiffMarks, IgnoredPunctuationAndCaseLeaveNoMark) {
  TDiffOptions punctuation;
  punctuation.ignorePunctuation = true;
  EXPECT_TRUE(Marks("and God said, let there be", "and God said let there be", 0, punctuation).empty());

  TDiffOptions upper;
  upper.ignoreUppercase = true;
  EXPECT_EQ(Marks("And God said", "and God said").size(), 1u);
  EXPECT_TRUE(Marks("And God said", "and God said", 0, upper).empty());
}

TEST(DiffMarks, OptionsComeFromTheCallNotFromTheUsersSettings) {
  SetBoolSetting(kSettingIgnoreDiffUppercase, false, true);
  SetIntSetting(kSettingDiffWordType, 1, true);
  TDiffHiliteArray marks;
  CompareVerseBytes("And God said", "and God said", 0, TDiffOptions::Maximal(), marks);
  EXPECT_EQ(marks.Count(), 0);
  // The maximal compare leaves the user's choices as they were.
  EXPECT_FALSE(GetBoolSetting(kSettingIgnoreDiffUppercase));
  EXPECT_EQ(GetIntSetting(kSettingDiffWordType), 1);
  EXPECT_EQ(TDiffOptions::FromSettings(), TDiffOptions{});

  SetBoolSetting(kSettingIgnoreDiffUppercase, true, true);
  EXPECT_TRUE(TDiffOptions::FromSettings().ignoreUppercase);
  SetBoolSetting(kSettingIgnoreDiffUppercase, false, true);
}

TEST(DiffMarks, GreekDiacriticVariantsAreNoDifference) {
  const uint8_t alpha = 'a';
  ASSERT_TRUE(IsGreekMark(161) && IsGreekMark(170));
  const std::string a = {'l', 'o', 'g', char(161), 'o', 's'};
  const std::string sameClass = {'l', 'o', 'g', char(170), 'o', 's'};
  EXPECT_TRUE(Marks(a, sameClass, 2).empty());
  EXPECT_FALSE(Marks(a, sameClass, 0).empty()) << "only Greek text folds diacritic forms";

  ASSERT_TRUE(IsGreekMark(160) && IsGreekMark(164));
  const std::string stacked = {char(alpha), char(160), char(164), 'n'};
  const std::string swapped = {char(alpha), char(164), char(160), 'n'};
  EXPECT_TRUE(Marks(stacked, swapped, 2).empty());
}

TEST(DiffMarks, UTF8TextComparesWholeCharacters) {
  TDiffHiliteArray marks;
  CompareVerseUTF8("caf\xC3\xA9 au lait", "caf\xC3\xA9 lait", {}, marks);
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_EQ(*marks.GetDiff(1), Mark(7, 9, true));
  EXPECT_EQ(marks.GetDiff(2), nullptr);

  marks.Clear();
  CompareVerseUTF8("caf\xC3\xA9", "caf\xC3\xA8", {}, marks);
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_FALSE(marks.GetDiff(1)->isAddition);
  EXPECT_EQ(marks.GetDiff(1)->startChar, 1);
}

TEST(DiffMarks, VerseNumbersAreLeftOutAndHeadingParagraphsKeepVersePositions) {
  TDiffVerse a{"12 In the beginning", {{0, 0, true}, {3, 0, false}}, 0, false};
  TDiffVerse b{"In the beginning", {}, 0, false};
  TDiffHiliteArray marks;
  ComputeVerseDifferences(a, b, {}, marks);
  EXPECT_EQ(marks.Count(), 0);

  // Second paragraph after a heading: "X" at byte 16 of the whole verse.
  TDiffVerse headed{"one two\rone two X", {{0, 0, false}, {4, -1, false}, {7, 0, false}}, 0, false};
  TDiffVerse plain{"one two", {}, 0, false};
  ComputeVerseDifferences(headed, plain, {}, marks);
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_EQ(*marks.GetDiff(1), Mark(17, 18, true));
}

TEST(DiffMarks, MovedRunsOfThreeWordsLoseTheirMarks) {
  struct MovedCase {
    const char* name;
    std::vector<TDiffHiliteRec> before, after;
  };
  // "one two three" sits at 1-based 3..15 of A; B has it elsewhere.
  const std::string a = "a one two three b c";
  const std::string b = "b c one two three";
  const MovedCase cases[] = {
      {"mark over the run goes", {Mark(3, 16, true)}, {}},
      {"mark reaching past the run is cut at its start", {Mark(1, 16, true)}, {Mark(1, 3, true)}},
      {"following mark inside the run goes, the one beyond starts at its end",
       {Mark(3, 8, true), Mark(8, 12, true), Mark(12, 20, true)}, {Mark(16, 20, true)}},
      {"omissions are kept", {Mark(3, 3, false)}, {Mark(3, 3, false)}},
  };
  for (const MovedCase& c : cases) {
    TDiffHiliteArray marks;
    for (const auto& m : c.before) marks.Add(m);
    RemoveMovedTextMarks(a, b, marks);
    EXPECT_EQ(marks.Marks(), c.after) << c.name;
  }
  TDiffHiliteArray two;
  two.Add(Mark(3, 10, true));
  RemoveMovedTextMarks("a one two x", "one two y", two);
  EXPECT_EQ(two.Count(), 1) << "two words in a row are not a moved run";
}

TEST(DiffMarks, DebugTextListsTheFields) {
  EXPECT_EQ(Mark(3, 5, true).ToUString(" "),
            "TDiffHiliteRec\r \t startChar:  3,     stopChar:  5\r \t   wordNum:  0,  fromWordNum:  0\r"
            " \tisAddition:  TRUE\r");
}

}  // namespace

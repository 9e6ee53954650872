#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "modules/text/words/syntax_word_info.h"
#include "support/string_list_fakes.h"

namespace {

// Holders clear the array before it goes.
struct TParsed {
  explicit TParsed(const std::vector<std::string>& words, bool af = false) {
    int32_t start = 0;
    if (af) ParseAFWords(words, fArray, start);
    else ParseTellwickWords(words, fArray, start);
  }
  ~TParsed() { fArray.Clear(); }
  TSyntaxWdInfo& operator[](int32_t n) { return *fArray.Get(n); }
  TSyntaxArray fArray;
};

TEST(SyntaxWordInfoTest, NumbersWrittenInAnnotations) {
  struct Case {
    const char* text;
    int32_t j;
    bool want;
    int32_t n, endJ;
  };
  const Case cases[] = {{"[5", 2, true, 105, 2},   {" 5", 2, false, 0, 2},   {"[12]", 2, true, 112, 3},
                        {"[123", 2, true, 123, 4}, {"5", 1, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t j = c.j, n = -1;
    EXPECT_EQ(ReadSyntaxNumber(j, c.text, n), c.want);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(j, c.endJ);
  }
}

TEST(SyntaxWordInfoTest, BracketsAndLevelsOpenAndCloseAcrossWords) {
  TParsed words({"N", "[X", "]"});
  ASSERT_EQ(words.fArray.Count(), 3);
  EXPECT_EQ(words[1].fL, 1);
  EXPECT_EQ(words[1].fD, 1);
  EXPECT_TRUE(words[1].fSentenceStart);
  EXPECT_EQ(words[1].GetDepthLabel(1), 'N');
  EXPECT_EQ(words[1].LevelKind(1), 'N');
  EXPECT_EQ(words[2].fD, 2);
  EXPECT_EQ(words[2].GetDepthLabel(2), 'X');
  EXPECT_EQ(words[2].GetDepthNumber(2), 2);
  EXPECT_FALSE(words[2].fSentenceStart);  // carried units, not the flag
  EXPECT_EQ(words[3].fD, 1);
  EXPECT_EQ(words[3].GetDepthLabel(2), ' ');
  EXPECT_EQ(words[3].GetDepthNumber(2), 0);

  TParsed levels({"N", "[S L", "]"});
  EXPECT_EQ(levels[2].fL, 2);
  EXPECT_EQ(levels[2].LevelKind(2), 'L');
  EXPECT_EQ(levels[2].LevelParent(2), 'N');
  EXPECT_EQ(levels[2].LevelDepth(2), 2);
  EXPECT_EQ(levels[2].LevelNumber(2), 2);
  EXPECT_EQ(levels[2].LevelsAtDepth(1), 1);
  EXPECT_EQ(levels[2].LevelsAtDepth(2), 2);
  EXPECT_EQ(levels[2].LevelsAtDepth(0), 1);
  // Closing the bracket closes the level opened inside it.
  EXPECT_EQ(levels[3].fL, 1);
  EXPECT_EQ(levels[3].LevelKind(2), ' ');
  EXPECT_TRUE(levels[1].SameUpTo(1, levels[2]));
  EXPECT_FALSE(levels[3].SameUpTo(2, levels[2]) && levels[2].SameUpTo(2, levels[3]));
  EXPECT_FALSE(levels[2].SameUpTo(2, levels[3]));
}

TEST(SyntaxWordInfoTest, LevelsInsideClauseBracketsDropTheBracket) {
  // A level opened right inside an "S" bracket takes the bracket's depth.
  TParsed words({"N", "[S", "[S L", "x"});
  EXPECT_EQ(words[3].fD, 2);
  EXPECT_EQ(words[3].GetDepthLabel(2), 'L');
  EXPECT_EQ(words[3].GetDepthNumber(2), 3);
  EXPECT_EQ(words[3].GetDepthLabel(3), ' ');
  EXPECT_EQ(words[3].LevelDepth(2), 2);
  EXPECT_EQ(words[3].LevelParent(2), 'S');
  EXPECT_EQ(words[4].fD, 2);
  // Inside a "P" bracket nothing moves.
  TParsed plain({"N", "[P", "[S L"});
  EXPECT_EQ(plain[3].fD, 3);
}

TEST(SyntaxWordInfoTest, AlternativesOfAWord) {
  TParsed none({"N", "[X 099"});
  int32_t count = -1;
  std::array<TSyntaxWdInfo*, 3> alts{};
  none.fArray.GetAlternatives(2, count, alts);
  EXPECT_EQ(count, 0);

  // A "0" right after a bracket label is its number. A final "0" closes the innermost bracket in the word and in its
  // alternative, which keeps the closed bracket's label one depth up.
  TParsed closing({"N", "[X 0"});
  closing.fArray.GetAlternatives(2, count, alts);
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(alts[0]->fAlternative);
  EXPECT_EQ(alts[0]->fD, 1);
  EXPECT_EQ(alts[0]->GetDepthLabel(1), 'X');
  EXPECT_EQ(closing[2].fD, 1);
  EXPECT_FALSE(closing[2].fAlternative);

  TParsed many({"N", "[X 0 0 0 0"});
  many.fArray.GetAlternatives(2, count, alts);
  EXPECT_EQ(count, 3);
  many.fArray.GetAlternatives(1, count, alts);
  EXPECT_EQ(count, 0);
}

std::vector<int32_t> Links(TSyntaxWdInfo& word) {
  std::vector<int32_t> links;
  auto& af = static_cast<TAFWdInfo&>(word);
  if (af.fLinkedWords != nullptr)
    for (int32_t i = 1; i <= af.fLinkedWords->Count(); ++i) links.push_back(af.fLinkedWords->Get(i));
  return links;
}

TEST(SyntaxWordInfoTest, ThirdDialectElementsMarksLinksAndCopies) {
  TParsed words({"N[", "Lxyab.e", "Lxyab.e0", "Sxyab.zcd.f", "Lxyab.ea"}, true);
  ASSERT_EQ(words.fArray.Count(), 5);
  EXPECT_TRUE(words[1].fSentenceStart);
  EXPECT_EQ(words[3].GetDepthNumber(2), 0);  // an element lives in its own word
  EXPECT_EQ(static_cast<TAFWdInfo&>(words[3]).fMarks, "0  ");
  EXPECT_EQ(Links(words[5]), std::vector<int32_t>{3});
  EXPECT_TRUE(Links(words[4]).empty());

  // No link across a sentence start.
  TParsed apart({"N[", "Lxyab.e0", "N[", "Lxyab.ea"}, true);
  EXPECT_TRUE(Links(apart[4]).empty());

  // A third mark letter copies the units of the word whose second mark is
  // its base-36 digit ("b" -> "1").
  TParsed copies({"N[", "[Dp.e_1", "]Lxyab.e__b"}, true);
  EXPECT_EQ(copies[2].fL, 1);
  EXPECT_EQ(copies[2].LevelKind(1), 'D');
  EXPECT_EQ(copies[2].LevelParent(1), 'p');
  EXPECT_EQ(copies[3].fL, 1);
  EXPECT_EQ(copies[3].LevelKind(1), 'D');
  EXPECT_EQ(copies[3].fD, 3);
}

TEST(SyntaxWordInfoTest, SecondDialectLevelCodesAndBrackets) {
  TMapStrResource lists;
  lists.fTexts[{5604, 1}] = "Ajn0";
  lists.fTexts[{5604, 2}] = "WXQt";
  gLocalizableStrResource = &lists;
  TSyntaxArray array;
  int32_t start = 0;
  ParseETCBCWords({"N-5", "LaWXQtk1", "[C3", "]"}, array, start);
  gLocalizableStrResource = nullptr;
  ASSERT_EQ(array.Count(), 4);
  auto& first = static_cast<TETCBCWdInfo&>(*array.Get(1));
  EXPECT_EQ(first.LevelNumber(1), 105);
  EXPECT_EQ(first.GetDepthNumber(1), 105);
  auto& level = static_cast<TETCBCWdInfo&>(*array.Get(2));
  EXPECT_EQ(level.fL, 2);
  EXPECT_EQ(level.LevelKind(2), 'L');
  EXPECT_EQ(level.LevelParent(2), 'a');
  EXPECT_EQ(level.fCodeNumbers[1], 2);
  EXPECT_EQ(level.fLevelCodes[1], 'k');
  EXPECT_EQ(level.GetLevelLabel(2), 'A');  // the digit moved into the letters
  auto& bracket = *array.Get(3);
  EXPECT_EQ(bracket.fD, 2);
  EXPECT_EQ(bracket.GetDepthLabel(2), 'C');
  EXPECT_EQ(bracket.GetDepthNumber(2), 103);
  EXPECT_EQ(array.Get(4)->fD, 1);
  EXPECT_EQ(array.Get(4)->GetDepthLabel(2), ' ');
  array.Clear();
}

TEST(SyntaxWordInfoTest, RunningTextSplitIntoWordStrings) {
  using Words = std::vector<std::string>;
  Words words;
  // Ends are stream offsets; the first verse's text starts at 100.
  SplitSyntaxWords("[N L1 ]x [Ny", {102, 106, 108, 111}, 100, false, words);
  EXPECT_EQ(words, (Words{"[N", " L1 ", "]x", " [N"}));
  // The second and third dialects fold a bracket-only string before a new
  // sentence into the word before it.
  SplitSyntaxWords("ab[c ] [Nd", {2, 7, 10}, 0, true, words);
  EXPECT_EQ(words, (Words{"ab[c", "[Nd"}));
  SplitSyntaxWords("ab[c ] [Nd", {2, 7, 10}, 0, false, words);
  EXPECT_EQ(words, (Words{"ab", "[c ] ", "[Nd"}));
  // Ends beyond the text, or running backwards, stay inside it.
  SplitSyntaxWords("abc", {2, 1, 90}, 0, false, words);
  EXPECT_EQ(words, (Words{"ab", "", "c"}));
}

TEST(SyntaxWordInfoTest, TrimmingLeadingWordsMovesLinksAndAlternatives) {
  TParsed words({"N", "[X 0", "L", "[Y 0"});
  words.fArray.TrimLeadingWords(2);
  ASSERT_EQ(words.fArray.Count(), 2);
  int32_t count = -1;
  std::array<TSyntaxWdInfo*, 3> alts{};
  words.fArray.GetAlternatives(2, count, alts);
  EXPECT_EQ(count, 1);
  words.fArray.GetAlternatives(4, count, alts);
  EXPECT_EQ(count, 0);

  TParsed af({"N[", "Lxyab.e0", "Lxyab.e", "Lxyab.ea"}, true);
  af.fArray.TrimLeadingWords(1);
  EXPECT_EQ(Links(af[3]), std::vector<int32_t>{1});
}

TEST(SyntaxWordInfoTest, ClearBeyondAndOutOfRangePositions) {
  TETCBCWdInfo etcbc;
  etcbc.fL = 2;
  etcbc.fD = 3;
  etcbc.fLevelKinds[2] = 'L';
  etcbc.fLevelLabels[2] = 'q';
  etcbc.fBracketLabels[3] = 'P';
  etcbc.ClearBeyond(3);
  EXPECT_EQ(etcbc.LevelKind(3), ' ');
  EXPECT_EQ(etcbc.GetLevelLabel(3), ' ');
  EXPECT_EQ(etcbc.GetDepthLabel(4), ' ');
  EXPECT_EQ(etcbc.GetDepthLabel(65), ' ');
  EXPECT_EQ(etcbc.GetDepthNumber(0), 0);
  etcbc.ClearBeyond(-1);
  EXPECT_EQ(etcbc.fD, 0);

  TAFWdInfo af;
  af.fMarks = "0  ";
  af.fMarkDepths = {1, 0, 0};
  af.fLinkedWords = std::make_unique<TLongIntArray>();
  af.fLinkedWords->Add(5);
  af.ShiftLinks(2);
  EXPECT_EQ(af.fLinkedWords->Get(1), 3);
  af.ClearBeyond(0);
  EXPECT_TRUE(af.fMarks.empty());
  EXPECT_EQ(af.fLinkedWords, nullptr);

  TSyntaxWdInfo base;
  EXPECT_EQ(base.GetDepthLabel(1), ' ');
  EXPECT_FALSE(base.IsDepthContinued(1));
}

}  // namespace

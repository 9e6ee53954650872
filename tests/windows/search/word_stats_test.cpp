// The word tally of a search term: its word order, the counting of repeated
// occurrences and the comparisons of hit-word records.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/typed_arrays.h"
#include "panes/browse/word_stat_arrays.h"
#include "windows/search/word_stats.h"

namespace {

TWdStatInfo StatWord(int32_t word) {
  TWdStatInfo w;
  w.Word = word;
  w.nullHitChar = 32;
  return w;
}

TWdStatInfo Phrase(std::vector<int32_t> words) {
  TWdStatInfo w = StatWord(words.front());
  w.numPhraseWds = static_cast<int32_t>(words.size());
  for (size_t k = 0; k < words.size(); ++k) w.phraseWds[k] = words[k];
  return w;
}

TWdStatInfo Variants(int32_t word, std::vector<int32_t> variants) {
  TWdStatInfo w = StatWord(word);
  w.numVariants = static_cast<int32_t>(variants.size());
  for (size_t k = 0; k < variants.size(); ++k) w.variantWds[k] = variants[k];
  return w;
}

std::vector<int32_t> WordsOf(const TStatWords& tally) {
  std::vector<int32_t> out;
  for (int32_t n = 1; n <= tally.GetWordCount(); ++n) out.push_back(tally.fWords->GetWord(n));
  return out;
}

TEST(WordStats, HitWordOrder) {
  struct Case {
    const char* what;
    TWdStatInfo a, b;
    bool greater;
  };
  const std::vector<Case> cases = {
      {"plain words", StatWord(7), StatWord(5), true},
      {"one variant after none whatever the word", Variants(1, {3}), StatWord(900), true},
      {"variant words compare in order", Variants(4, {4, 9}), Variants(4, {4, 2}), true},
      {"variant words, reversed", Variants(4, {4, 2}), Variants(4, {4, 9}), false},
      {"one word before the phrase it begins", StatWord(3), Phrase({3, 8}), false},
      {"phrase after its first word", Phrase({3, 8}), StatWord(3), true},
      {"longer phrase after its prefix", Phrase({3, 8, 1}), Phrase({3, 8}), true},
      {"phrases at the first difference", Phrase({3, 2, 9}), Phrase({3, 8}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitWordsGreater(c.a, c.b), c.greater);
    EXPECT_FALSE(SameHitWords(c.a, c.b));
  }
  EXPECT_TRUE(SameHitWords(Phrase({3, 8}), Phrase({3, 8})));
  EXPECT_FALSE(HitWordsGreater(Variants(4, {4, 2}), Variants(4, {4, 2})));
}

TEST(WordStats, SyntaxArraysSortNilFirst) {
  TPhraseWdArray a, b;
  const int32_t one[10] = {1};
  const int32_t two[10] = {2};
  a.AddRecord(one);
  b.AddRecord(two);
  EXPECT_TRUE(SameWordArrays(0, nullptr, nullptr));
  EXPECT_FALSE(SameWordArrays(0, &a, nullptr));
  EXPECT_FALSE(WordArrayGreater(0, nullptr, &a));
  EXPECT_TRUE(WordArrayGreater(0, &a, nullptr));
  EXPECT_TRUE(WordArrayGreater(0, &b, &a));
  EXPECT_FALSE(WordArrayGreater(0, &a, &b));
}

TEST(WordStats, EntriesAreKeptInWordOrder) {
  TStatWords tally(false, false, false);
  for (int32_t w : {7, 5, 9, 5, 1, 7}) tally.AddOccurrence(StatWord(w), 10 + w, w);
  EXPECT_EQ(WordsOf(tally), (std::vector<int32_t>{1, 5, 7, 9}));
  TWdStatInfo five;
  tally.fWords->GetInfo(2, five);
  EXPECT_EQ(five.numHits, 2);
  EXPECT_EQ(tally.UnitsOf(2).Count(), 2);
  EXPECT_EQ(tally.fLastIndex, 3);  // the last word, 7

  // Variants and phrases land after the plain words they outrank.
  tally.AddOccurrence(Variants(2, {4}), 1, 1);
  tally.AddOccurrence(Phrase({5, 6}), 1, 2);
  EXPECT_EQ(WordsOf(tally), (std::vector<int32_t>{1, 5, 5, 7, 9, 2}));
}

TEST(WordStats, RepeatedOccurrenceCountsOnlyWithoutSyntax) {
  for (bool syntax : {true, false}) {
    SCOPED_TRACE(syntax);
    TStatWords tally(false, false, syntax);
    tally.AddOccurrence(StatWord(4), 100, 12);
    tally.AddOccurrence(StatWord(4), 101, 20);
    tally.AddOccurrence(StatWord(4), 100, 12);
    TWdStatInfo info;
    tally.fWords->GetInfo(1, info);
    EXPECT_EQ(info.numHits, syntax ? 2 : 3);
    EXPECT_EQ(tally.PositionsOf(1).Count(), syntax ? 2 : 3);
    EXPECT_EQ(tally.fLastIndex, 1);
  }
}

TEST(WordStats, LemmasAndTagsTakePartOnlyWhenAsked) {
  TWdStatInfo a = StatWord(4), b = StatWord(4);
  a.Lex = 10;
  a.Tag2 = 0;
  b.Lex = 11;
  b.Tag2 = 77;
  {
    TStatWords tally(false, false, false);
    tally.AddOccurrence(a, 1, 1);
    tally.AddOccurrence(b, 2, 2);
    ASSERT_EQ(tally.GetWordCount(), 1);
    TWdStatInfo info;
    tally.fWords->GetInfo(1, info);
    EXPECT_EQ(info.Lex, 10);   // the first hit's lemma stays
    EXPECT_EQ(info.Tag2, 77);  // an empty second tag is filled in
  }
  {
    TStatWords tally(true, false, false);
    tally.AddOccurrence(b, 1, 1);
    tally.AddOccurrence(a, 2, 2);
    EXPECT_EQ(tally.GetWordCount(), 2);
    TWdStatInfo info;
    tally.fWords->GetInfo(1, info);
    EXPECT_EQ(info.Lex, 10);
  }
}

}  // namespace

// The phrase commands: their arguments, the phrase table cut from another
// window's verses, and phrases carried into another text's word numbers.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "search/phrases/phrase_commands.h"
#include "search/search_term.h"

namespace {

std::vector<int32_t> ArrayValues(const TLongIntArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= a.Count(); ++i) out.push_back(a.Get(i));
  return out;
}

TEST(PhraseArgumentsTest, LengthMissingWordsAndSpreadGiveTheWindow) {
  struct Case {
    const char* text;
    int16_t error, length, missing, window;
  };
  const Case cases[] = {
      {"3 Search 2", 0, 3, 1, 4},    {"8 Search 2", 0, 8, 2, 10},  {"8,3 Search 2", 0, 8, 3, 11},
      {"8,4 Search 2", 174, 0, 0, 0}, {"2,0,200 S", 0, 2, 0, 202},  {"2,0,201 S", 163, 0, 0, 0},
      {"16 S", 161, 0, 0, 0},        {"1 S", 161, 0, 0, 0},        {"3Search", 177, 0, 0, 0},
      {"3", 177, 0, 0, 0},           {"3,x S", 177, 0, 0, 0},      {" 5 , 1 S", 0, 5, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TPhraseArgs args;
    EXPECT_EQ(ReadInterTextPhraseArgs(c.text, false, args), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(args.length, c.length);
    EXPECT_EQ(args.maxMissing, c.missing);
    EXPECT_EQ(args.window, c.window);
  }
}

TEST(PhraseArgumentsTest, OptionPlusAndWindowName) {
  TPhraseArgs args;
  ASSERT_EQ(ReadInterTextPhraseArgs("3+ Search 2", true, args), 0);
  EXPECT_TRUE(args.plus);
  EXPECT_EQ(args.windowName, "Search 2");
  EXPECT_EQ(args.kind, kPhraseLexicalForms);
  ASSERT_EQ(ReadInterTextPhraseArgs("=keys 4 Other", true, args), 0);
  EXPECT_EQ(args.kind, kPhraseKeyNumbers);
  EXPECT_FALSE(args.plus);
  ASSERT_EQ(ReadInterTextPhraseArgs("=i 4 Other", true, args), 0);
  EXPECT_EQ(args.kind, kPhraseWordForms);
  EXPECT_EQ(ReadInterTextPhraseArgs("=x 4 Other", true, args), 160);
  EXPECT_EQ(ReadInterTextPhraseArgs("=K", true, args), 160);
}

TEST(PhraseArgumentsTest, PartialPhraseCountAndWindowChecks) {
  int16_t skipped = 0;
  EXPECT_EQ(ReadPartialPhraseArg("", skipped), 168);
  EXPECT_EQ(ReadPartialPhraseArg("0", skipped), 169);
  EXPECT_EQ(ReadPartialPhraseArg("14", skipped), 169);
  EXPECT_EQ(ReadPartialPhraseArg(" 13 ", skipped), 0);
  EXPECT_EQ(skipped, 13);

  const TPhraseTextInfo keys{1, false, true};
  const TPhraseTextInfo noKeys{1, false, false};
  EXPECT_EQ(CheckPhraseWindows(true, true, keys, noKeys, kPhraseKeyNumbers), 166);
  EXPECT_EQ(CheckPhraseWindows(true, true, keys, keys, kPhraseKeyNumbers), 0);
  EXPECT_EQ(CheckPhraseWindows(true, true, keys, keys, kPhraseLexicalForms), 165);
  EXPECT_EQ(CheckPhraseWindows(true, true, keys, TPhraseTextInfo{2, false, true}, kPhraseWordForms), 78);
  EXPECT_EQ(CheckPhraseWindows(false, true, keys, keys, kPhraseWordForms), 164);
}

TEST(PhraseTableTest, PhrasesStayInTheirVerseAndMostlyStopWordsAreDropped) {
  // Stop words 1 and 2.
  TPhraseCollector collector(4, {1, 2}, {});
  collector.AddVerse({1, 2, 10, 11});     // two of four: taken
  collector.AddVerse({1, 2, 1, 12});      // three of four: dropped
  collector.AddVerse({20, 21, 22});       // too short
  collector.AddVerse({23, 24});           // does not join the verse before
  collector.AddVerse({10, 11, 12, 13, 10, 11, 12, 13});
  TLongIntArray phrases;
  const int32_t count = collector.Finish(phrases);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(ArrayValues(phrases), (std::vector<int32_t>{1,  2,  10, 11,  //
                                                    10, 11, 12, 13,  //
                                                    11, 12, 13, 10,  //
                                                    12, 13, 10, 11,  //
                                                    13, 10, 11, 12}));
  const int32_t inTable[] = {12, 13, 10, 11};
  const int32_t notInTable[] = {20, 21, 22, 23};
  EXPECT_TRUE(PhraseTableHolds(phrases, 4, inTable));
  EXPECT_FALSE(PhraseTableHolds(phrases, 4, notInTable));
}

TEST(PhraseTableTest, IgnoredWordsNeverEnterAPhrase) {
  TPhraseCollector collector(2, {}, {0, 5});
  collector.AddVerse({3, 5, 4, 0, 6});
  TLongIntArray phrases;
  EXPECT_EQ(collector.Finish(phrases), 2);
  EXPECT_EQ(ArrayValues(phrases), (std::vector<int32_t>{3, 4, 4, 6}));
}

TEST(PhraseTableTest, CarriedPhrasesAreTranslatedOnceAndResorted) {
  TLongIntArray phrases;
  for (int32_t v : {1, 2, 3, 1, 9, 9, 2, 3, 1}) phrases.Add(v);
  int calls = 0;
  const int32_t count = CarryPhrasesOver(phrases, 3, 1, [&](int32_t w) {
    ++calls;
    return w == 9 ? 0 : 100 - w;  // reverses the order
  });
  EXPECT_EQ(calls, 4);
  // 1 9 9 has two words without a counterpart: dropped.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ArrayValues(phrases), (std::vector<int32_t>{98, 97, 99, 99, 98, 97}));
  const int32_t carried[] = {98, 97, 99};
  EXPECT_TRUE(PhraseTableHolds(phrases, 3, carried));
}

TEST(PhraseTableTest, TheTermTakesTheTableAndAtMost32StopWords) {
  TWdSequence term;
  TPhraseArgs args;
  ASSERT_EQ(ReadInterTextPhraseArgs("8,3 S", false, args), 0);
  std::vector<int32_t> stops(40);
  for (size_t i = 0; i < stops.size(); ++i) stops[i] = static_cast<int32_t>(i + 1);
  ApplyPhraseTable(term, args, std::make_unique<TLongIntArray>(), 0, stops);
  EXPECT_EQ(term.fPhraseLength, 8);
  EXPECT_EQ(term.fPhraseMaxMissing, 3);
  EXPECT_EQ(term.fPhraseWindow, 11);
  EXPECT_EQ(term.fNumStopWords, 32);
  EXPECT_EQ(term.fStopWords[32], 32);
}

}  // namespace
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "search/search_fixtures.h"

namespace {

constexpr int32_t kGen11 = -32766;

class TextPhrasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  int32_t Word(const char* text) {
    int32_t index = 0;
    EXPECT_TRUE(fText->WordListOfKind(0)->FindExactWord(text, index)) << text;
    return index;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(TextPhrasesTest, EnglishStopWordsKeepPhrasesHalfMadeOfThem) {
  TProtoWordList* list = PhraseWordList(*fText, kPhraseWordForms);
  const std::vector<int32_t> stops = CollectStopWords(list, 1, kPhraseWordForms, false, 0);
  // "to" is not in the text.
  EXPECT_EQ(stops, (std::vector<int32_t>{Word("the"), Word("of"), Word("and"), 0}));
  TPhraseCollector collector(2, stops, {});
  int calls = 0;
  // Genesis 1:1 and 1:2, as reference lists hold them.
  ASSERT_EQ(CollectTextPhrases(*fText, {kGen11, kGen11 + 1}, kPhraseWordForms, collector,
                               [&](int32_t done, int32_t total) {
                                 ++calls;
                                 return done <= total;
                               }),
            0);
  EXPECT_EQ(calls, 2);
  TLongIntArray phrases;
  const int32_t count = collector.Finish(phrases);
  const int32_t theEarth[] = {Word("the"), Word("earth")};
  const int32_t andThe[] = {Word("and"), Word("the")};
  const int32_t earthWas[] = {Word("earth"), Word("was")};
  EXPECT_TRUE(PhraseTableHolds(phrases, 2, theEarth));
  EXPECT_TRUE(PhraseTableHolds(phrases, 2, earthWas));
  EXPECT_FALSE(PhraseTableHolds(phrases, 2, andThe));
  // 9 + 5 word pairs, less "and the" twice, "the earth" once more: 11 kept.
  EXPECT_EQ(count, 11);
}

TEST_F(TextPhrasesTest, StoppingTheBuildEndsItWithoutAnError) {
  TPhraseCollector collector(2, {}, {});
  EXPECT_EQ(CollectTextPhrases(*fText, {kGen11, kGen11 + 1, kGen11 + 2}, kPhraseWordForms, collector,
                               [](int32_t done, int32_t) { return done < 2; }),
            -10000);
  EXPECT_EQ(CollectTextPhrases(*fText, {kGen11}, 99, collector, nullptr), 240);
}

}  // namespace

#include "modules/text/word_group.h"

namespace {

TEST_F(TextPhrasesTest, WindowWordsAreTranslatedIntoTheSearchingText) {
  TVerseWords otherWords;
  otherWords.verses = {{"god", "made", "earth"}, {"earth", "and", "light"}};
  otherWords.chapterVerses = {{2}};
  otherWords.bookNames = {"Genesis"};
  otherWords.bookAbbrevs = {"Gen"};
  auto other = OpenSpec(MakeWordsSpec(otherWords), fFolder.Path(), "other.qvt");
  ASSERT_NE(other, nullptr);
  TProtoWordList* otherList = PhraseWordList(*other, kPhraseWordForms);
  TProtoWordList* thisList = PhraseWordList(*fText, kPhraseWordForms);
  const auto otherWord = [&](const char* text) {
    int32_t index = 0;
    EXPECT_TRUE(otherList->FindExactWord(text, index));
    return index;
  };
  // Repeats in a row and numbers below 1 are passed over; "made" is not in this text.
  TWdGroup group;
  EXPECT_EQ(FillWindowWordGroup(group,
                                {otherWord("god"), otherWord("god"), 0, otherWord("made"), otherWord("earth"),
                                 otherWord("light")},
                                thisList, otherList, false, kPhraseWordForms, 0),
            0);
  std::vector<int32_t> words = group.HitWords();
  std::sort(words.begin(), words.end());
  std::vector<int32_t> want{Word("god"), Word("earth"), Word("light")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(words, want);

  // The same text keeps the numbers of any kind but word forms.
  TWdGroup same;
  EXPECT_EQ(FillWindowWordGroup(same, {3, 2, 3}, thisList, thisList, true, kPhraseLexicalForms, 0), 0);
  EXPECT_EQ(same.GetHitCount(), 2);

  // A number past the other list is damage, unless it is the special key number.
  TWdGroup damaged;
  EXPECT_EQ(FillWindowWordGroup(damaged, {otherList->GetCount() + 1}, thisList, otherList, false,
                                kPhraseWordForms, 0),
            158);
  EXPECT_EQ(FillWindowWordGroup(damaged, {otherList->GetCount() + 1}, thisList, otherList, false,
                                kPhraseKeyNumbers, otherList->GetCount() + 1),
            0);
}

}  // namespace

namespace {

TEST_F(TextPhrasesTest, PhrasesOfAnotherTextAreCarriedOverOrDropped) {
  TVerseWords otherWords;
  otherWords.verses = {{"god", "made", "the", "earth"}, {"earth", "and", "light"}};
  otherWords.chapterVerses = {{2}};
  otherWords.bookNames = {"Genesis"};
  otherWords.bookAbbrevs = {"Gen"};
  auto other = OpenSpec(MakeWordsSpec(otherWords), fFolder.Path(), "other.qvt");
  ASSERT_NE(other, nullptr);
  TPhraseArgs args;
  ASSERT_EQ(ReadInterTextPhraseArgs("2,0 Search 2", false, args), 0);
  TWdSequence term;
  ASSERT_EQ(BuildPhraseTable(*fText, *other, {kGen11, kGen11 + 1}, term, args, nullptr), 0);
  // "god made" and "made the" lose "made", which this text lacks and no word may be
  // missing; a phrase half made of stop words ("the earth") stays.
  EXPECT_EQ(term.fNumPhrases, 3);
  ASSERT_NE(term.fPhrases, nullptr);
  const int32_t theEarth[] = {Word("the"), Word("earth")};
  const int32_t earthAnd[] = {Word("earth"), Word("and")};
  const int32_t andLight[] = {Word("and"), Word("light")};
  EXPECT_TRUE(PhraseTableHolds(*term.fPhrases, 2, theEarth));
  EXPECT_TRUE(PhraseTableHolds(*term.fPhrases, 2, earthAnd));
  EXPECT_TRUE(PhraseTableHolds(*term.fPhrases, 2, andLight));
  EXPECT_EQ(term.fPhraseLength, 2);
  EXPECT_EQ(term.fNumStopWords, 4);

  // A build stopped from the progress dialog leaves the term as it was.
  TWdSequence untouched;
  EXPECT_EQ(BuildPhraseTable(*fText, *other, {kGen11}, untouched, args, [](int32_t, int32_t) { return false; }),
            -10000);
  EXPECT_EQ(untouched.fPhraseLength, 0);
  EXPECT_EQ(untouched.fPhrases, nullptr);
}

}  // namespace

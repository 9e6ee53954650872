// The word look-up behind the term reader: key numbers, roots, exact forms,
// Hebrew consonant classes and word frequencies.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "support/shipped_string_lists.h"

namespace {

class WordLookupTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
  }
  void TearDown() override {
    gSearchServiceHooks = TSearchServiceHooks();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  std::vector<int32_t> Verses(TVersion* text, const std::string& entry) {
    TSearchResult result;
    return SearchVerses(fDoc, text, entry, result);
  }
  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
};

TEST(KeyNumberTextTest, TypedKeyNumbersBecomeTheStoredForm) {
  struct Case {
    const char* typed;
    const char* want;
  };
  const Case cases[] = {{"g25", "G0025"},       {"G0025", "G0025"},   {"h7225", "H7225"},
                        {"h430 g25", "H0430 G0025"}, {"g25*", "G25*"},   {"g2 ]more", "G0002 "},
                        {"G26a", "G0026a"},     {"g123456", "G123456"}};
  for (const Case& c : cases) {
    std::string text = c.typed;
    NormalizeKeyNumberText(text, false);
    EXPECT_EQ(text, c.want) << c.typed;
  }
}

TEST_F(WordLookupTest, KeyNumbersAreFoundInTheFourthListOrThroughTheKeyIndex) {
  TVerseWords words = EnglishVerses();
  words.keys.assign(words.verses.size(), {});
  words.keys[6] = {"G0026", "", "G2316"};           // love of god
  words.keys[7] = {"G2316", "", "G0026", "", "G0026"};  // god is love and love
  auto text = OpenSpec(MakeWordsSpec(words), fFolder.Path());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Verses(text.get(), "[KEY G26]"), (V{7, 8}));
  EXPECT_EQ(Verses(text.get(), "[KEY g0026] <AND> [KEY G2316]"), (V{7, 8}));
  // A key number runs on over its "]" to the next stopping character: "god" is part of it.
  EXPECT_EQ(Verses(text.get(), "[KEY G26] god"), (V{7, 8}));
  EXPECT_EQ(Verses(text.get(), "god is [KEY G26]"), (V{8}));
  EXPECT_EQ(Verses(text.get(), "[KEY G9999]"), (V{123}));
  // A key the fourth list lacks but the text's key index holds.
  gSearchServiceHooks.lookUpKeyNumberIndex = [](TProtoVersion* module, TWdGroup& group, const std::string& key,
                                                int32_t& index) {
    if (key != "G9999") return false;
    group.AddHit(1);  // the words of G0026
    return true;
  };
  EXPECT_EQ(Verses(text.get(), "[KEY G9999]"), (V{7, 8}));
}

// A roots module held in memory.
class TMemoryWordList : public TProtoWordList {
 public:
  explicit TMemoryWordList(const std::vector<std::string>& words) {
    for (const std::string& w : words) InsertWord(w, GetCount() + 1);
  }
  bool FindWord(const std::string& word, int32_t& index) override {
    index = 1;
    std::string stored;
    while (index <= GetCount()) {
      ReadWord(index, stored);
      if (stored >= word) return stored == word;
      ++index;
    }
    return false;
  }
};

class TFakeRoots : public TSearchRoots {
 public:
  TProtoWordList* RootList() override { return &fRoots; }
  TProtoWordList* SecondList() override { return &fSecond; }
  std::string RootText(int32_t root) override { return root == 1 ? "agape" : root == 2 ? "agapao_7" : "logos"; }
  TMemoryWordList fRoots{{"agap", "agapa", "log"}};
  TMemoryWordList fSecond{{"agaph"}};
};

TFakeRoots gFakeRoots;

TEST_F(WordLookupTest, RootsAddEachLexicalFormOnceInAscendingOrder) {
  auto text = OpenSpec(GreekLexicalSpec(), fFolder.Path());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->fLexicalForms, nullptr);
  TCharArray entry(std::string(""));
  TParseBuild build(&entry, 0, 0, text.get(), &fDoc, false, nullptr);
  auto look = [&](const std::string& typed, int16_t& error) {
    std::string t = typed;
    std::unique_ptr<TWdGroup> group(build.BuildWordGroup(t, -1, error, 0, &fDoc));
    return group ? group->HitWords() : std::vector<int32_t>{-1};
  };
  int16_t error = 0;
  EXPECT_EQ(look("+agap", error), (std::vector<int32_t>{-1}));
  EXPECT_EQ(error, 149);  // no roots module yet
  gSearchServiceHooks.rootsModule = [](int16_t language) -> TSearchRoots* { return &gFakeRoots; };
  EXPECT_EQ(look("+agap*", error), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(look("+log", error), (std::vector<int32_t>{3}));
  EXPECT_EQ(look("+agaph", error), (std::vector<int32_t>{}));  // only a further spelling: no forms
  EXPECT_EQ(error, 0);
  EXPECT_EQ(look("+zeta", error), (std::vector<int32_t>{-1}));
  EXPECT_EQ(std::abs(error), 150);
}

TEST_F(WordLookupTest, PatternsFindTheFormsOfGreekAndHebrewTexts) {
  TVerseWords greekWords;
  greekWords.language = 2;
  greekWords.verses = {{"o", "qeos", "agaph"}, {"agapaw", "ton", "qeon"}, {"agaqos", "logos"},
                       {"logos"},           {"agapw", "se"},          {"aggelos"},
                       {"zwh"},             {"agaph", "kai", "zwh"},  {"telos"}};
  TVerseWords hebrewWords;
  hebrewWords.language = 3;
  hebrewWords.verses = {{"ahb"}, {"ahbh"}, {"dbr"}, {"dbry", "ahl"}, {"twrh"}, {"ahbt"}, {"dwd"}, {"mlk"}, {"dbr", "mlk"}};
  auto greek = OpenSpec(MakeWordsSpec(greekWords), fFolder.Path(), "greek.qvt");
  auto hebrew = OpenSpec(MakeWordsSpec(hebrewWords), fFolder.Path(), "hebrew.qvt");
  ASSERT_NE(greek, nullptr);
  ASSERT_NE(hebrew, nullptr);
  struct Case {
    TVersion* text;
    const char* entry;
    V want;
  };
  const Case cases[] = {
      {greek.get(), "agap*", {1, 2, 5, 8}},    {greek.get(), "agaph", {1, 8}},
      {greek.get(), "aga*", {1, 2, 3, 5, 8}},  {greek.get(), "qeo?", {1, 2}},
      {greek.get(), "z*", {7, 8}},             {greek.get(), "agapw*", {5}},
      {hebrew.get(), "ahb*", {1, 2, 6}},       {hebrew.get(), "dbr*", {3, 4, 9}},
      {hebrew.get(), "t*", {5}},               {hebrew.get(), "dbr", {3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.text, c.entry), c.want);
  }
}

TEST(WordTextTest, HebrewClassesMarksAndRootSuffixes) {
  std::string text = "CaC";
  ExpandHebrewConsonantClass(text);
  EXPECT_EQ(text, "?(cvC)a?(cvC)");
  text = "ab\xC8" "c\\";
  StripHebrewMarks(text);
  EXPECT_EQ(text, "abc");
  for (auto [in, want] : std::vector<std::pair<std::string, std::string>>{
           {"logos_12", "logos"}, {"agape1", "agape"}, {"123", "123"}, {"word", "word"}}) {
    std::string t = in;
    StripTrailingDigits(t);
    EXPECT_EQ(t, want) << in;
  }
}

TEST(FrequencyRangeTest, CountRangesOfTheFrequencyCommand) {
  struct Case {
    const char* text;
    int16_t error;
    int32_t minimum, maximum;
  };
  const Case cases[] = {{"5", 0, 5, 5},       {"5+", 0, 5, 100000}, {"+5", 0, 5, 100000}, {"-5", 0, 1, 5},
                        {"5-", 0, 1, 5},      {"5-9", 0, 5, 9},     {"9-5", 141, 0, 0},   {"0", 140, 0, 0},
                        {"x", 139, 0, 0},     {"-5-9", 139, 0, 0},  {"+5+", 139, 0, 0},   {"5 =W", 0, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t minimum = 0, maximum = 0;
    std::string rest;
    EXPECT_EQ(ReadFrequencyRange(c.text, minimum, maximum, rest), c.error);
    if (c.error == 0) {
      EXPECT_EQ(minimum, c.minimum);
      EXPECT_EQ(maximum, c.maximum);
    }
  }
}

TEST_F(WordLookupTest, TheFrequencyCommandFindsWordsByTheirCount) {
  auto text = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
  ASSERT_NE(text, nullptr);
  // "of" stands twice in the text; "earth", "love" and "is" three times.
  EXPECT_EQ(Verses(text.get(), "[FREQUENCY 2]"), (V{7, 8}));
  EXPECT_EQ(Verses(text.get(), "[FREQUENCY 2-3]"), (V{1, 2, 4, 7, 8}));
  EXPECT_EQ(Verses(text.get(), "[FREQUENCY 9-5]"), (V{-141}));
}

TEST_F(WordLookupTest, AFrequencyCountTheModuleCannotReadIsItsError) {
  auto text = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
  ASSERT_NE(text, nullptr);
  // The file loses its tail after opening: the counts read from it fail.
  std::filesystem::resize_file(fFolder.Path() + "text.qvt", 600);
  EXPECT_EQ(Verses(text.get(), "[FREQUENCY 2]"), (V{-kModuleReadErrorIndex}));
  EXPECT_EQ(fDoc.fError.fInsert, text->fModuleName);
}

}  // namespace

#include "panes/tagparse/key_numbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"
#include "support/recording_alert_sink.h"
#include "text/records/text_records.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

void Fill(TLongIntArray& codes, const std::vector<int32_t>& values) {
  codes.ResetCount();
  for (int32_t v : values) codes.Add(v);
}

TEST(KeyNumberTexts, SplitWordAlternativesGivesAtMostFour) {
  struct Case {
    const char* in;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"logos", {"logos"}},
      {"a, b, c", {"a", "b", "c"}},
      {"a,b c", {"a", "b", "c"}},
      {"a b c d e f", {"a", "b", "c", "d e f"}},
      {"a,", {"a", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::vector<std::string> got;
    SplitWordAlternatives(c.in, got);
    EXPECT_EQ(got, c.want);
  }
}

TEST(KeyNumberTexts, TrimKeyVariantDropsDashAndSuffix) {
  const std::pair<const char*, const char*> cases[] = {
      {"-G3056.2", "G3056"}, {"G3056", "G3056"}, {".5", ""}, {"-.5", ""}, {"-", ""}, {"H12a.", "H12a"}};
  for (const auto& [in, want] : cases) {
    SCOPED_TRACE(in);
    std::string text = in;
    TrimKeyVariant(text);
    EXPECT_EQ(text, want);
  }
}

TEST(KeyNumberTexts, SearchTextPadsAndJoinsKeys) {
  struct Case {
    const char* in;
    bool hebrew;
    const char* want;
  };
  const Case cases[] = {
      {"1234a", false, "G1234a"},
      {"25", false, "G0025"},
      {"25B", false, "G0025B"},
      {"3056, 2316", false, "G3056 <AND> G2316"},
      {"(12,7)", true, "H0012 <AND> H0007"},
      {"123456", false, "G123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    MakeKeyNumberSearchText(nullptr, false, c.hebrew, text);
    EXPECT_EQ(text, c.want);
  }
}

TEST(KeyNumberTexts, DisplayTextMirrorsBracketsForHebrew) {
  std::string greek = "12,34";
  MakeKeyNumberSearchText(nullptr, true, false, greek);
  EXPECT_EQ(greek, "(G0012, G0034)");
  std::string hebrew = "12,34";
  MakeKeyNumberSearchText(nullptr, true, true, hebrew);
  EXPECT_EQ(hebrew, ")H0012, H0034(");
  std::string single = "7";
  MakeKeyNumberSearchText(nullptr, true, false, single);
  EXPECT_EQ(single, "G0007");
}

TEST(KeyNumberTexts, StripLanguageMarksKeepsPlainLetters) {
  std::string greek = "lo/goj";
  StripLanguageMarks(false, greek);
  EXPECT_EQ(greek, "logo");
}

// A tagged Greek text whose lexical forms the matcher reads.
class KeyWordMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    fText = OpenTagged(2, "GNTT");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fText->fLexicalForms, nullptr);
  }
  std::unique_ptr<TVersion> OpenTagged(int32_t language, const std::string& name) {
    TTextModuleSpec spec;
    spec.language = language;
    spec.moduleName = name;
    spec.tagged = true;
    spec.textWords = {"kai", "logos", "qeos"};
    spec.codes = {2, 1, 3, 2, 1, 3};
    spec.tags = {"N", "V3"};
    spec.tagCodes = {1, 1, 2, 1, 1, 2};
    spec.lexicalForms = {"kai", "logos", "qeos"};
    spec.lexicalCodes = {2, 1, 3, 2, 1, 3};
    spec.entries = {{"#logos kai qeos", {6, 10, 15}, {{0, 0, 0, 0}}}, {"#kai", {4}, {}}, {"", {}, {}}};
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }
  void TearDown() override { SetAlertSink(nullptr); }

  bool Find(const std::vector<int32_t>& codes, const std::string& typed, TKeyWordHits& hits, int32_t occurrence = 1,
            int32_t context = 0) {
    Fill(fCodes, codes);
    TKeyWordQuery query;
    query.module = fText.get();
    query.codes = &fCodes;
    query.wordCount = static_cast<int32_t>(codes.size());
    query.typed = typed;
    query.occurrence = occurrence;
    query.contextCode = context;
    return FindKeyWordsInVerse(query, hits);
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  std::unique_ptr<TVersion> fText;
  TLongIntArray fCodes;
};

TEST_F(KeyWordMatchTest, ExactAlternativeMatchesInFirstPass) {
  TKeyWordHits hits;
  ASSERT_TRUE(Find({1, 2, 3}, "xyz, logos", hits));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({2}));
  EXPECT_FALSE(hits.secondPass);
  EXPECT_EQ(hits.shortenedTo, 0);
}

TEST_F(KeyWordMatchTest, UnknownFormIsShortenedUntilAWordBeginsWithIt) {
  TKeyWordHits hits;
  ASSERT_TRUE(Find({1, 2, 3}, "logoi", hits));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({2}));
  EXPECT_EQ(hits.shortenedTo, 4);
  // Shortening stops below three characters.
  EXPECT_FALSE(Find({1, 2, 3}, "lxx", hits));
  EXPECT_FALSE(Find({1, 2, 3}, "lo", hits));
  EXPECT_TRUE(hits.hits.empty());
}

TEST_F(KeyWordMatchTest, OccurrencePicksOneOfEqualWords) {
  TKeyWordHits hits;
  ASSERT_TRUE(Find({2, 1, 2}, "logos", hits, 2));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({3}));
  ASSERT_TRUE(Find({2, 1, 2}, "logos", hits, 1));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({1}));
  // More occurrences asked than words matched clears the result.
  EXPECT_FALSE(Find({2, 1, 2}, "logos", hits, 3));
}

TEST_F(KeyWordMatchTest, ContextWordTwoAwayJoinsTheHits) {
  const int32_t special = -101;  // a punctuation code of a 32-bit text
  ASSERT_TRUE(fText->fWideCodes);
  TKeyWordHits hits;
  ASSERT_TRUE(Find({1, special, 3}, "qeos", hits, 1, 1));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({1, 3}));
  ASSERT_TRUE(Find({2, special, 3}, "qeos", hits, 1, 1));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({3}));
}

TEST_F(KeyWordMatchTest, DamagedCodesReadNothingOutsideTheLists) {
  TKeyWordHits hits;
  EXPECT_FALSE(Find({999, -5000, 0}, "logos", hits));
  TKeyWordQuery query;
  query.module = fText.get();
  query.typed = "logos";
  query.wordCount = 5;  // no codes at all
  EXPECT_FALSE(FindKeyWordsInVerse(query, hits));
}

TEST_F(KeyWordMatchTest, WordCharRangeInsideAnElement) {
  TIntArray display;
  for (int16_t end : {3, 8, 8, 12}) display.Add(end);
  const std::string text = "ab cdefg hij";
  int32_t start = 0, end = 0, word = 2;
  GetWordCharRange(nullptr, 1, *fText, display, end, start, word, &text);
  // A tagged Greek word: one back from the stored ends, a leading blank skipped.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  // A second code of the same display word steps back to the word before.
  word = 3;
  GetWordCharRange(nullptr, 1, *fText, display, end, start, word, &text);
  EXPECT_EQ(word, 1);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  // The first word starts at the first-word value (1 for a Greek text).
  word = 1;
  GetWordCharRange(nullptr, 1, *fText, display, end, start, word, nullptr);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  // Inserted pieces before the word and the element's own start move both.
  TIndexInfo info;
  info.AddPair(0, 0);
  info.AddPair(100, 4);
  info.AddSkipRange(0, 5, 2, kSkipTypeRef);
  word = 2;
  GetWordCharRange(&info, 2, *fText, display, end, start, word, nullptr);
  EXPECT_EQ(start, 107);
  EXPECT_EQ(end, 112);
}

TEST_F(KeyWordMatchTest, SourceWordByTypedText) {
  TLongIntArray codes;
  Fill(codes, {2, 1, 2});
  int32_t hitCount = 0, occurrence = 0;
  FindSourceWordByText(*fText, "logos", fText->fLexicalForms.get(), hitCount, occurrence, nullptr, codes, 3);
  EXPECT_EQ(hitCount, 2);
  EXPECT_EQ(occurrence, 1);
  FindSourceWordByText(*fText, "none", fText->fLexicalForms.get(), hitCount, occurrence, nullptr, codes, 3);
  EXPECT_EQ(hitCount, 0);
  EXPECT_EQ(occurrence, 0);
}

TEST_F(KeyWordMatchTest, LexicalFormOccurrenceTakesTheCodeAfterAMarker) {
  TLongIntArray codes;
  Fill(codes, {-1, 2, 1, 2});
  int32_t extra = 0, sameForm = 0, sameCode = 0;
  std::string form;
  CountLexicalFormOccurrence(4, 4, *fText, extra, sameForm, sameCode, form, false, codes);
  EXPECT_EQ(form, "logos");
  EXPECT_EQ(sameCode, 2);  // the part after the marker counts in a Greek text
  // Asked at the marker itself, the word is the code after it.
  CountLexicalFormOccurrence(1, 4, *fText, extra, sameForm, sameCode, form, false, codes);
  EXPECT_EQ(extra, 2);
  EXPECT_EQ(form, "logos");
  EXPECT_EQ(sameCode, 1);
}

TEST_F(KeyWordMatchTest, HebrewMultiPartWordsAreNotCounted) {
  std::unique_ptr<TVersion> hebrew = OpenTagged(3, "BHST");
  ASSERT_NE(hebrew, nullptr);
  ASSERT_NE(hebrew->fLexicalForms, nullptr);
  TLongIntArray codes;
  // The word after the stepped-over pair still counts; the pair's part does not.
  Fill(codes, {-1, 2, 2, 2});
  int32_t extra = 0, sameForm = 0, sameCode = 0;
  std::string form;
  CountLexicalFormOccurrence(4, 4, *hebrew, extra, sameForm, sameCode, form, false, codes);
  EXPECT_EQ(sameCode, 2);
  EXPECT_EQ(extra, 0);
}

TEST_F(KeyWordMatchTest, LexicalFormOccurrenceCountsEarlierWords) {
  TLongIntArray codes;
  Fill(codes, {2, 1, 2, 3});
  int32_t extra = 0, sameForm = 0, sameCode = 0;
  std::string form;
  CountLexicalFormOccurrence(3, 4, *fText, extra, sameForm, sameCode, form, false, codes);
  EXPECT_EQ(form, "logos");
  EXPECT_EQ(sameCode, 2);
  EXPECT_EQ(sameForm, 2);
  EXPECT_EQ(extra, 0);
}

// A key-numbered English text: key texts by code, the key index (Greek
// keys, then Hebrew), the dictionary words, and a second key list.
class KeyNumberedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    TTextModuleSpec spec;
    spec.moduleName = "KJVK";
    spec.tags = {"G2316", "G3056", "H0430"};
    spec.tagCodes = {1, 2, 3, 1, 2, 3};
    spec.keys = {"G2316", "G3056", "H0430"};
    spec.greekKeyWords = {"qeos1", "logos"};
    spec.hebrewKeyWords = {"elohim"};
    spec.combinedKeyWords = {"-eis.2", "eis", "logos"};
    spec.entries = {{"In the beginning", {2, 6, 16}, {{0, 0, 0, 0}}}, {"God", {3}, {}}, {"", {}, {}}};
    const std::string path = fTemp.Path() + "KJVK.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    ASSERT_TRUE(fText->fKeyNumbers);
    ASSERT_TRUE(fText->fWideCodes);
  }
  void TearDown() override { SetAlertSink(nullptr); }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  std::unique_ptr<TVersion> fText;
};

TEST_F(KeyNumberedTextTest, KeysOfAWordOfSeveralCodes) {
  TLongIntArray codes;
  Fill(codes, {2, -1, 1, 3, 2});
  struct Case {
    int32_t position;
    bool all;
    const char* keys;
    bool continued;
    int32_t after;
  };
  const Case cases[] = {{1, true, "G3056", false, 1},        {2, true, "G2316,H0430", true, 4},
                        {2, false, "G2316", true, 3},        {0, true, "", false, 0},
                        {9, true, "", false, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int32_t position = c.position, code = -7;
    bool continued = !c.continued;
    std::string keys = "old";
    ReadWordKeyNumbers(position, *fText, codes, c.all, continued, keys, code);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(continued, c.continued);
    EXPECT_EQ(position, c.after);
  }
}

TEST_F(KeyNumberedTextTest, KeyOccurrenceCountsEarlierWordsOfTheKey) {
  TLongIntArray codes;
  Fill(codes, {2, 1, 2, 2});
  int32_t position = 3, occurrence = 0, code = 0;
  bool continued = false;
  std::string keys;
  GetKeyOccurrence(position, 4, *fText, occurrence, true, continued, keys, code, codes);
  EXPECT_EQ(keys, "G3056");
  EXPECT_EQ(occurrence, 2);
  // A word of several keys counts the earlier words of each key.
  Fill(codes, {1, 2, -1, 2, 1});
  position = 3;
  GetKeyOccurrence(position, 5, *fText, occurrence, true, continued, keys, code, codes);
  EXPECT_EQ(keys, "G3056,G2316");
  EXPECT_TRUE(continued);
  EXPECT_EQ(occurrence, 2);
}

TEST_F(KeyNumberedTextTest, KeySideTextsGiveTheLemmas) {
  TLongIntArray codes;
  Fill(codes, {1, -1, 1, 3});
  int32_t offset = 0, occurrence = 0, parts = 0;
  std::string keys, hebrew, greek;
  GetKeySideTexts(2, 4, *fText, offset, occurrence, parts, keys, hebrew, greek, codes);
  EXPECT_EQ(keys, "G2316,H0430");
  EXPECT_EQ(greek, "qeos");  // the final digit of the dictionary word dropped
  EXPECT_EQ(hebrew, "elohiM");  // display forms: the final letter
  EXPECT_EQ(parts, 2);
  EXPECT_EQ(offset, 2);
}

TEST_F(KeyNumberedTextTest, SearchTextTakesTheDictionaryWordsOfKnownKeys) {
  std::string one = "3056";
  MakeKeyNumberSearchText(fText.get(), true, false, one);
  EXPECT_EQ(one, "logo\xA7");  // shown with the final sigma
  std::string two = "3056, 9999";
  MakeKeyNumberSearchText(fText.get(), true, false, two);
  EXPECT_EQ(two, "(logo\xA7, G9999)");
  std::string hebrew = "430";
  MakeKeyNumberSearchText(fText.get(), false, true, hebrew);
  EXPECT_EQ(hebrew, "elohim");  // search texts keep the stored form
}

TEST_F(KeyNumberedTextTest, KeyWordsMatchByDictionaryWord) {
  TLongIntArray codes;
  Fill(codes, {1, 2, 3});
  TKeyWordQuery query;
  query.module = fText.get();
  query.codes = &codes;
  query.wordCount = 3;
  query.keyNumbered = true;
  query.typed = "logos";
  TKeyWordHits hits;
  ASSERT_TRUE(FindKeyWordsInVerse(query, hits));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({2}));
  query.typed = "qeos";  // the dictionary word without its final digit
  ASSERT_TRUE(FindKeyWordsInVerse(query, hits));
  EXPECT_EQ(hits.hits, std::vector<int32_t>({1}));
}

TEST_F(KeyNumberedTextTest, WordsSharingASecondKey) {
  TProtoWordList* second = fText->fKeyLists[3].get();
  ASSERT_NE(second, nullptr);
  TLongIntArray secondCodes, main;
  Fill(secondCodes, {2, 0, 0, 1});  // "eis" at 1, "-eis.2" at 4
  TIntArray display;
  for (int16_t d : {1, 2, 2, 2}) display.Add(d);
  std::vector<int32_t> outline, words;
  // The dashed word after a continued word outlines its whole display word.
  Fill(main, {-1, 1, 1, 2});
  CollectSameKeyWords(*fText, 1, 4, outline, words, second, &display, main, secondCodes);
  EXPECT_EQ(words, std::vector<int32_t>({1, 4}));
  EXPECT_EQ(outline, std::vector<int32_t>({2, 3, 4}));
  // A tail without a key of its own takes the key of its display word's end.
  Fill(main, {1, -1, 1, 2});
  outline.clear();
  words.clear();
  CollectSameKeyWords(*fText, 3, 4, outline, words, second, &display, main, secondCodes);
  EXPECT_EQ(words, std::vector<int32_t>({1, 4}));
  EXPECT_EQ(outline, std::vector<int32_t>({4}));
  outline.clear();
  words.clear();
  CollectSameKeyWords(*fText, 3, 4, outline, words, second, nullptr, main, secondCodes);
  EXPECT_TRUE(words.empty());
}

}  // namespace

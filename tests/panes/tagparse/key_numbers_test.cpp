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
    TTextModuleSpec spec;
    spec.language = 2;
    spec.moduleName = "GNTT";
    spec.tagged = true;
    spec.textWords = {"kai", "logos", "qeos"};
    spec.codes = {2, 1, 3, 2, 1, 3};
    spec.tags = {"N", "V3"};
    spec.tagCodes = {1, 1, 2, 1, 1, 2};
    spec.lexicalForms = {"kai", "logos", "qeos"};
    spec.lexicalCodes = {2, 1, 3, 2, 1, 3};
    spec.entries = {{"#logos kai qeos", {6, 10, 15}, {{0, 0, 0, 0}}}, {"#kai", {4}, {}}, {"", {}, {}}};
    const std::string path = fTemp.Path() + "GNTT.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fText->fLexicalForms, nullptr);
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

}  // namespace

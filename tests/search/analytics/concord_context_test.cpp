// Concordance context lines: the steps and target widths, English windows
// measured with fixed metrics (characters 5 units wide at 10 points), word
// windows of Greek texts borrowing from the verse before, and the hit word
// cut to its first letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "support/concord_test_source.h"
#include "search/analytics/concord_context.h"

namespace {

constexpr float kPointSize = 10;  // 5 units a character

struct Line {
  std::string text;
  std::string hit;
};

// The context lines of the form in a verse.
std::vector<Line> ContextLines(TFakeConcordSource& source, int32_t verse, const std::string& form,
                               const TConcordContextText& text) {
  textlay::TFixedMetricsRender render;
  TRenderConcordMeasure measure(render, "", kPointSize, text.utf8);
  TConcordContext context(source, measure, text);
  TRecordingConcordWriter out;
  context.WriteVerse(verse, {source.KeyOf(form)}, TConcordVersePass{}, out);
  std::vector<Line> lines(1);
  for (const auto& piece : out.fPieces) {
    for (char c : piece.text) {
      if (c == '\r') {
        if (!lines.back().text.empty()) lines.emplace_back();
        continue;
      }
      if (c == '\t') continue;
      lines.back().text += c;
      if (piece.style == EConcordStyle::kHit || piece.style == EConcordStyle::kScriptHit) lines.back().hit += c;
    }
  }
  if (lines.back().text.empty()) lines.pop_back();
  return lines;
}

TConcordContextText English(int16_t step) {
  TConcordContextText text;
  text.language = 1;
  text.contextLength = step;
  return text;
}

TEST(ConcordContext, StepsAndTargetWidths) {
  struct StepCase {
    int16_t length, numContext, want;
  };
  const StepCase steps[] = {{4, 3, 4}, {0, 1, 1}, {0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 5, 4},
                            {0, 6, 5}, {0, 7, 5}, {0, 9, 3}, {0, -3, -2}, {-2, 7, -2}};
  for (const StepCase& c : steps) {
    SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.numContext));
    EXPECT_EQ(ConcordContextStep(c.length, c.numContext), c.want);
  }
  struct WidthCase {
    int16_t step;
    int32_t prefix, want;
  };
  // Step 1 has no minimum; the others never go below 80 after the prefix.
  const WidthCase widths[] = {{1, 0, 50},   {1, 60, 0},   {2, 0, 110},  {2, 20, 90},  {2, 40, 80},
                              {-2, 0, 110}, {3, 0, 155},  {4, 0, 200},  {5, 0, 250},  {9, 0, 155},
                              {5, 300, 80}};
  for (const WidthCase& c : widths) {
    SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.prefix));
    EXPECT_EQ(ConcordTargetWidth(c.step, c.prefix), c.want);
  }
  const int32_t words[][2] = {{1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 7}, {0, 4}, {-5, 7}};
  for (const auto& w : words) EXPECT_EQ(ConcordWordsEachSide(static_cast<int16_t>(w[0])), w[1]);
}

TEST(ConcordContext, EnglishWindowsAreCutByMeasuredWidthAtBreaksAndConjunctions) {
  struct Case {
    const char* name;
    const char* verse;
    const char* form;
    int16_t step;
    const char* want;
  };
  const Case cases[] = {
      // The width shrinks word by word to the target; step 1 keeps 10
      // characters at most around the hit.
      {"step 1", "And Moses spoke unto all the people of the land of Egypt.", "spoke", 1, "spoke unto"},
      // A leading conjunction narrower than an eighth of the width goes.
      {"conjunction cut", "And Moses spoke unto all the people of the land of Egypt.", "Moses", 3,
       "Moses spoke unto all the"},
      // A wider stretch before the conjunction stays.
      {"conjunction kept", "Then Aaron and Moses spoke unto the people of the land.", "Moses", 3,
       "Then Aaron and Moses spoke unto"},
      // The comma of 10,000 does not break: the window grows past it.
      {"digits comma", "there fell of them 10,000 men, in that day", "men", 2, "10,000 men, in that"},
      // The end of the sentence before the hit is cut off with it.
      {"sentence", "He went out. Moses spoke unto them all.", "Moses", 3, "Moses spoke unto them"},
      // Superscript verse numbers never show.
      {"superscript", "^12^Moses spoke.", "Moses", 3, "Moses spoke."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeConcordSource source;
    const int32_t verse = source.AddVerse(c.verse);
    const std::vector<Line> lines = ContextLines(source, verse, c.form, English(c.step));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.want);
    // The hit keeps the punctuation stored with its word.
    EXPECT_EQ(lines[0].hit.substr(0, std::string(c.form).size()), c.form);
    EXPECT_LE(static_cast<int32_t>(lines[0].text.size()) * 5, std::max(ConcordTargetWidth(c.step, 0),
                                                                      static_cast<int32_t>(lines[0].hit.size()) * 5));
  }
}

TEST(ConcordContext, OnlyTheFirstLetterOfTheHitUnlessADigitLeads) {
  struct Case {
    const char* verse;
    const char* form;
    const char* wantHit;
  };
  const Case cases[] = {{"and Moses spoke.", "Moses", "M"}, {"about 3000 men fell.", "3000", "3000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TFakeConcordSource source;
    const int32_t verse = source.AddVerse(c.verse);
    TConcordContextText text = English(3);
    text.onlyFirstLetter = true;
    const std::vector<Line> lines = ContextLines(source, verse, c.form, text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].hit, c.wantHit);
  }
}

TEST(ConcordContext, TwoOccurrencesInAVerseGiveTwoLines) {
  TFakeConcordSource source;
  const int32_t verse = source.AddVerse("Moses spoke and Moses went.");
  const std::vector<Line> lines = ContextLines(source, verse, "Moses", English(3));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].hit, "Moses");
  EXPECT_EQ(lines[1].hit, "Moses");
}

TEST(ConcordContext, GreekWordWindowsAndNeighbourVerses) {
  struct Case {
    const char* name;
    int16_t corpus;
    int32_t bookOfFirst;
    const char* want;
  };
  // Step 2: three words a side. A corpus text takes W + 1 words from the
  // verse before (its separator 0xAE and a blank); another corpus adds W on
  // the right; a verse of another book is never borrowed from.
  const Case cases[] = {
      {"corpus", 1, 1, "c d e f\xAE X g h i"},
      {"other corpus", 0, 1, "X g h i j k l"},
      {"other book", 1, 2, "X g h i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeConcordSource source;
    source.AddVerse("a b c d e f", c.bookOfFirst);
    const int32_t verse = source.AddVerse("X g h i j k l m n", 1);
    TConcordContextText text;
    text.language = 2;
    text.corpus = c.corpus;
    text.contextLength = 2;
    const std::vector<Line> lines = ContextLines(source, verse, "X", text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.want);
    EXPECT_EQ(lines[0].hit, "X");
  }
}

TEST(ConcordContext, CorpusHitAtTheLastWordTakesTheNextVerse) {
  TFakeConcordSource source;
  const int32_t verse = source.AddVerse("a b c d X", 1);
  source.AddVerse("p q r s t", 1);
  TConcordContextText text;
  text.language = 2;
  text.corpus = 1;
  text.contextLength = 1;  // one word a side
  const std::vector<Line> lines = ContextLines(source, verse, "X", text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "d X\xAE p");
}

}  // namespace

TEST(ConcordContext, KeyTagsBecomeSpeechPrefixes) {
  struct Case {
    const char* tag;
    int32_t second;
    const char* want;
    bool subjunctive;
  };
  const Case cases[] = {
      {"G3056", 0, "G3056", false},
      // Padding zeros go one by one; a zero after another digit stays.
      {"G0025", 0, "G25", false},
      {"H0002", 0, "H2", false},
      {"G1005", 0, "G1005", false},
      // Further keys join with "+", a subjunctive ends in "S".
      {"G0025,G5719", 0, "G25+5719", false},
      {"G3004,SUB,G5725", 0, "G3004+5725S", true},
      {"H0559,NDT", 0, "H559", false},
      {"", 0, "NDT", false},
      {"", 4, "AIT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    bool subjunctive = !c.subjunctive;
    EXPECT_EQ(ConcordSpeechPrefix(c.tag, c.second, subjunctive), c.want);
    EXPECT_EQ(subjunctive, c.subjunctive);
  }
}

TEST(ConcordContext, ASpeechPrefixNarrowsTheEnglishWindow) {
  // Step 2 aims at 110 units; the prefix "NDT" (15 units) leaves 95. Words
  // of one letter shrink the window two characters at a time.
  TFakeConcordSource source;
  const int32_t verse = source.AddVerse("a b c d e f g h i j Moses k l m n o p q r s t");
  TConcordContextText text = English(2);
  const std::vector<Line> plain = ContextLines(source, verse, "Moses", text);
  text.speechPrefixes = true;
  const std::vector<Line> prefixed = ContextLines(source, verse, "Moses", text);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(prefixed.size(), 1u);
  const std::string& line = prefixed[0].text;
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.substr(line.size() - 3), "NDT");
  const auto window = static_cast<int32_t>(line.size()) - 3;
  EXPECT_GT(static_cast<int32_t>(plain[0].text.size()) * 5, 95) << plain[0].text;
  EXPECT_LE(window * 5, 95) << line;
}

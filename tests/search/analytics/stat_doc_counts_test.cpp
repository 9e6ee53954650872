// The numbers of the statistics report: the scope a count is measured against
// and the count text of each count mode.

#include <gtest/gtest.h>

#include "foundation/typed_arrays.h"
#include "modules/text/word_group.h"
#include "search/analytics/stat_doc_counts.h"

namespace {

TEST(StatDocCounts, CountTextInEachMode) {
  struct Case {
    const char* what;
    int16_t mode;
    int32_t n;
    int32_t moduleCount;
    double scopeWords;
    double ratio;
    const char* want;
    bool marker;
  };
  const Case cases[] = {
      {"plain count", 1, 7, 40, 5000, 1, "7", false},
      {"mode 0 counts like mode 1", 0, 3, 1, 5000, 1, "3", false},
      {"7 hits in 5,000 words", 2, 7, 40, 5000, 1, "1.400", false},
      {"per thousand, two places from 10", 2, 70, 40, 5000, 1, "14.00", false},
      {"per thousand, none from 1000", 2, 7, 40, 5, 1, "1400", false},
      {"per thousand, five places below 0.1", 2, 1, 40, 100000, 1, "0.01000", false},
      {"relative frequency", 3, 4, 8, 5000, 2, "1.000", false},
      {"relative frequency times hits", 4, 4, 8, 5000, 2, "4.000", false},
      {"whole-text count 0 gives 1.0", 3, 5, 0, 5000, 3, "1.000", false},
      {"whole-text count 0 gives 1.0 in mode 4", 4, 5, 0, 5000, 3, "1.000", false},
      {"once found, once in the text", 2, 1, 1, 1000, 1, "1.000", true},
      {"once found, once in the text, mode 3", 3, 1, 1, 1000, 1, "1.000", true},
      {"no mark in mode 1", 1, 1, 1, 1000, 1, "1", false},
      {"no number in mode 5", 5, 9, 1, 1000, 1, "", false},
      {"no words in the scope", 2, 7, 40, 0, 1, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStatScope scope;
    scope.words = c.scopeWords;
    scope.ratio = c.ratio;
    bool marker = !c.marker;
    EXPECT_EQ(StatCountNumber(c.mode, c.n, c.moduleCount, scope, marker), c.want);
    EXPECT_EQ(marker, c.marker);
  }
}

TEST(StatDocCounts, ScopeOfTextsAndTools) {
  struct Case {
    const char* what;
    int16_t mode;
    int64_t total;
    bool ranges;
    int64_t rangeWords;
    double words;
    double ratio;
  };
  const Case cases[] = {
      {"counts need no scope", 1, 5000, true, 100, 1, 1},
      {"whole text", 2, 5000, false, 0, 5000, 1},
      {"ranges", 3, 5000, true, 1250, 1250, 4},
      {"empty ranges keep the ratio", 2, 5000, true, 0, 0, 1},
      // A tool search counts against the tool's words, not a single word.
      {"tool", 2, 800, false, 0, 800, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TStatScope scope = StatScopeFor(c.mode, c.total, c.ranges, c.rangeWords);
    EXPECT_DOUBLE_EQ(scope.words, c.words);
    EXPECT_DOUBLE_EQ(scope.ratio, c.ratio);
  }
}

TEST(StatDocCounts, RangeWordsFromTheVerseTable) {
  // Five verses of 10, 20, 30, 40 and 50 words (starts 0, 10, 30, 60, 100).
  TLongIntArray starts;
  for (int32_t start : {0, 10, 30, 60, 100}) starts.Add(start);
  const int64_t total = 150;
  auto verse = [](int32_t index) { return static_cast<int16_t>(index - 32767); };
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    int64_t want;
  };
  const Case cases[] = {
      {"one verse", {{2, 2}}, 20},
      {"two ranges", {{1, 2}, {4, 5}}, 30 + 90},
      {"last verse runs to the end", {{5, 5}}, 50},
      {"last verse past the table", {{4, 9}}, 90},
      {"reversed range counts nothing", {{3, 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVsGroupArray ranges;
    for (auto [first, last] : c.ranges) ranges.AddRange(verse(first), verse(last));
    EXPECT_EQ(RangeScopeWords(starts, starts.Count(), total, ranges), c.want);
  }
}

}  // namespace

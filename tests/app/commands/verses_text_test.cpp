#include "app/commands/verses_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/text/word_group.h"

namespace {

std::vector<int16_t> Flat(const TVsGroupArray& ranges) {
  std::vector<int16_t> out;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) {
    int16_t first = 0, last = 0;
    ranges.GetRange(n, first, last);
    out.push_back(first);
    out.push_back(last);
  }
  return out;
}

TEST(VersesAsTextTest, AtMostFiveHundredVerses) {
  struct Case {
    const char* what;
    std::vector<int16_t> ranges;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {"one long range", {1, 600}, {1, 500}},
      {"second range cut", {1, 300, 1001, 1300}, {1, 300, 1001, 1200}},
      {"later ranges dropped", {1, 500, 601, 610, 701, 720}, {1, 500}},
      {"within the limit", {5, 9, 20, 20}, {5, 9, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVsGroupArray ranges;
    for (size_t i = 0; i < c.ranges.size(); i += 2) ranges.AddRange(c.ranges[i], c.ranges[i + 1]);
    CutVerseRanges(ranges, kMaxVersesAsText);
    EXPECT_EQ(Flat(ranges), c.want);
  }
}

}  // namespace

// The statistics view's reading of a report line: its level from the tabs
// the report indents it with, and the word position of its paragraph.

#include <gtest/gtest.h>

#include "search/analytics/stat_doc_view_lines.h"

namespace {

TEST(StatDocViewLines, LevelAndWordPosition) {
  struct LevelCase {
    const char16_t* line;
    int32_t level;
  };
  const LevelCase levels[] = {
      {u"Hits = 3", 0},          // a header or a count on a line of its own
      {u"\tx", 1},
      {u"\t\tlogos = 3", 1},
      {u"\t\t\t\t\tlogou = 2", 2},
      {u"\t\t\t\t\t\t\t\tN = 1", 3},
      {u"", 0},
  };
  for (const LevelCase& c : levels) {
    SCOPED_TRACE(std::u16string(c.line).size());
    EXPECT_EQ(StatLineLevel(c.line), c.level);
  }

  std::array<int32_t, 15> starts{};
  EXPECT_EQ(StatWordPositionOf(starts, 40), 1) << "no sections recorded: every line is word 1";
  starts[0] = 10;  // word 2 begins at paragraph 10
  starts[1] = 20;  // word 3 at 20
  struct PositionCase {
    int32_t paragraph;
    int32_t position;
  };
  for (const PositionCase& c : {PositionCase{3, 1}, {10, 2}, {19, 2}, {20, 3}, {500, 3}}) {
    SCOPED_TRACE(c.paragraph);
    EXPECT_EQ(StatWordPositionOf(starts, c.paragraph), c.position);
  }

  EXPECT_TRUE(IsCaptionedElement(1101));
  EXPECT_TRUE(IsCaptionedElement(1238));
  EXPECT_FALSE(IsCaptionedElement(1000));
  EXPECT_FALSE(IsCaptionedElement(1));
}

}  // namespace

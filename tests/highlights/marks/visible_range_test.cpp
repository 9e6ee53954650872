#include "highlights/marks/visible_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/layout/text_object.h"

namespace {

struct ThreeLines {
  TLineInfoArray lines;
  BWRect frame{0, 100, 40, 70};  // left, right, top, bottom
  ThreeLines() {
    for (auto [end, total] : {std::pair{5, 10}, {12, 20}, {20, 30}}) {
      TLinePos line;
      line.cEndPos = end;
      line.total = total;
      lines.fLines.push_back(line);
    }
  }
};

TEST(VisibleRange, CharactersOfTheLinesARectangleTouches) {
  ThreeLines t;
  struct Case {
    const char* name;
    BWRect rect;
    bool meets;
    int32_t first, last;
  } cases[] = {
      {"inside the first line", {10, 20, 42, 48}, true, 0, 5},
      {"second and third lines", {10, 20, 55, 65}, true, 5, 20},
      {"reaching past the frame is clipped", {-10, 200, 0, 500}, true, 0, 20},
      {"outside the frame", {10, 20, 80, 90}, false, 0, 0},
  };
  for (const Case& c : cases) {
    BWRect r = c.rect;
    int32_t first = -1, last = -1;
    EXPECT_EQ(GetRectCharRange(t.frame, t.lines, first, last, r), c.meets) << c.name;
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
  }
  BWRect r{-10, 200, 0, 500};
  int32_t first, last;
  GetRectCharRange(t.frame, t.lines, first, last, r);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 100);
}

TEST(VisibleRange, VersesHoldingTheCharacters) {
  const std::vector<int32_t> starts{0, 6, 13};
  auto startAt = [&](int32_t k) { return starts[static_cast<size_t>(k - 1)]; };
  int32_t firstVerse = 0, lastVerse = 0;
  GetRowVerseRange(100, 3, startAt, 5, 20, firstVerse, lastVerse);
  EXPECT_EQ(firstVerse, 100);
  EXPECT_EQ(lastVerse, 102);
  GetRowVerseRange(100, 3, startAt, 7, 9, firstVerse, lastVerse);
  EXPECT_EQ(firstVerse, 101);
  GetRowVerseRange(100, 3, startAt, 15, 20, firstVerse, lastVerse);
  EXPECT_EQ(firstVerse, 102) << "past the last verse start: the row's last verse";
  EXPECT_EQ(lastVerse, 102);
  GetRowVerseRange(0, 0, startAt, 0, 0, firstVerse, lastVerse);
  EXPECT_LE(firstVerse, 0) << "a row without verses";
}

}  // namespace

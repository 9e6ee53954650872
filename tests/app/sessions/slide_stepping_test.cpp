// Stepping through the pictures a research window lists.

#include "app/sessions/slide_stepping.h"

#include <gtest/gtest.h>

namespace {

// Entries show targets 10, 20, 10, 30; hyperlink 2 is not a picture.
TSlideSource Source() {
  TSlideSource s;
  s.fEntryTargets = {10, 20, 10, 30};
  s.fEntryTextPositions = {32767 + 4, 32767 + 8, 32767 + 12, 32767 + 16};
  s.fHyperlinks = {{2001, 10}, {5, 0}, {2002, 20}, {2003, 10}, {-2005, 30}};
  s.fGroupStarts = {1, 3, 5};
  s.fPageGroups = {1, 0, 3};
  return s;
}

TEST(SlideStepping, StepsAndWrapsInBothDirections) {
  struct Case {
    const char* what;
    int32_t from;
    bool forward;
    int32_t entry;
    int32_t hyperlink;
    int32_t group;
    int32_t page;
  };
  const Case cases[] = {
      {"forward skips links that are not pictures", 1, true, 2, 3, 2, 1},
      {"backward before the first wraps to the last", 1, false, 4, 5, 3, 3},
      {"forward past the last wraps to the first", 4, true, 1, 1, 1, 1},
      {"a second entry of the same target is its own picture", 3, true, 4, 5, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSlideSource s = Source();
    s.fCurrentEntry = c.from;
    const TSlideAnswer a = FindNextSlide(s, c.forward);
    ASSERT_TRUE(a.fFound);
    EXPECT_EQ(a.fEntry, c.entry);
    EXPECT_EQ(s.fCurrentEntry, c.entry);
    EXPECT_EQ(a.fHyperlink, c.hyperlink);
    EXPECT_EQ(a.fGroup, c.group);
    EXPECT_EQ(a.fPage, c.page);
    EXPECT_EQ(a.fTextPosition, 4 * c.entry);
  }
}

TEST(SlideStepping, MoreResultsAreAskedForBeforeWrapping) {
  TSlideSource s = Source();
  s.fCurrentEntry = 4;
  int refreshes = 0;
  s.fRefresh = [&](TSlideSource& source) {
    ++refreshes;
    source.fHyperlinks.push_back({2006, 40});
    source.fEntryTargets.push_back(40);
    source.fEntryTextPositions.push_back(32767 + 20);
  };
  const TSlideAnswer a = FindNextSlide(s, true);
  EXPECT_EQ(refreshes, 1);
  ASSERT_TRUE(a.fFound);
  EXPECT_EQ(a.fEntry, 5);
  EXPECT_EQ(a.fTarget, 40);
}

TEST(SlideStepping, NoPictureMeansNotFoundAndNothingMoves) {
  TSlideSource s = Source();
  s.fHyperlinks = {{5, 0}, {7, 10}};
  s.fCurrentEntry = 2;
  EXPECT_FALSE(FindNextSlide(s, true).fFound);
  EXPECT_EQ(s.fCurrentEntry, 2);
  // A picture whose target no entry shows.
  s.fHyperlinks = {{2002, 20}, {2001, 99}};
  EXPECT_FALSE(FindNextSlide(s, true).fFound);
  EXPECT_EQ(s.fCurrentEntry, 2);
  s.fCurrentEntry = 0;
  EXPECT_FALSE(FindNextSlide(s, false).fFound);
}

TEST(SlideStepping, PageOfAGroup) {
  TSlideSource s;
  s.fPageGroups = {1, 0, 4, 9};
  struct Case {
    int32_t group;
    int32_t page;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 3}, {8, 3}, {9, 4}, {50, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(FindPageOfGroup(s, c.group), c.page);
  }
  EXPECT_EQ(FindPageOfGroup(TSlideSource{}, 3), 1);
}

}  // namespace

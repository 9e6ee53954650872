// Stepping between the pictures of a module: direction, wrapping over the
// module's entries, reader errors and the end of a search that finds no
// other picture link.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "windows/picture/picture_navigation.h"

namespace {

class TFakeLinks : public TPictureLinkSource {
 public:
  int32_t EntryCount() override { return static_cast<int32_t>(fEntries.size()); }
  bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) override {
    ++fReads;
    if (entry == fBrokenEntry) return false;
    links = fEntries[size_t(entry - 1)];
    return true;
  }
  TQuorvaPic* ReadPicture(int32_t) override { return nullptr; }
  std::vector<std::vector<TPictureLink>> fEntries;
  int32_t fBrokenEntry = 0;
  int fReads = 0;
};

}  // namespace

TEST(PictureNavigation, StepsThroughPictureLinksAndWrapsOverTheEntries) {
  TFakeLinks links;
  links.fEntries = {
      {{2000, 11}, {1, 99}, {-2011, 12}},  // entry 1: pictures 11 and 12 (negative types count)
      {{5, 0}},                            // entry 2: no picture
      {{2003, 31}},                        // entry 3
  };
  struct Case {
    int32_t entry, link;
    bool next;
    int32_t wantEntry, wantLink, wantNumber;
  };
  const Case cases[] = {
      {1, 1, true, 1, 3, 12},    // within the entry, skipping a plain link
      {1, 3, true, 3, 1, 31},    // over an entry without pictures
      {3, 1, true, 1, 1, 11},    // from the last entry to the first
      {1, 1, false, 3, 1, 31},   // backwards from the first to the last
      {3, 1, false, 1, 3, 12},   // backwards into an entry's last link
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << ":" << c.link << (c.next ? " next" : " previous"));
    const TPictureStep step = FindAdjacentPicture(links, c.entry, c.link, c.next);
    ASSERT_TRUE(step.found);
    EXPECT_EQ(step.entry, c.wantEntry);
    EXPECT_EQ(step.linkIndex, c.wantLink);
    EXPECT_EQ(step.pictureNumber, c.wantNumber);
  }
}

TEST(PictureNavigation, ASearchWithoutPictureLinksEndsAfterOneRound) {
  TFakeLinks links;
  links.fEntries = {{{1, 0}}, {{2, 0}, {3, 0}}, {{2012, 5}}};
  const TPictureStep step = FindAdjacentPicture(links, 2, 1, true);
  EXPECT_FALSE(step.found);
  EXPECT_FALSE(step.error);
  EXPECT_LE(links.fReads, 4);
  // The only picture link is the current one: the round comes back to it.
  TFakeLinks one;
  one.fEntries = {{{2000, 7}}, {{4, 0}}};
  const TPictureStep self = FindAdjacentPicture(one, 1, 1, true);
  EXPECT_TRUE(self.found);
  EXPECT_EQ(self.pictureNumber, 7);
}

TEST(PictureNavigation, AReaderErrorEndsTheSearch) {
  TFakeLinks links;
  links.fEntries = {{{1, 0}}, {{2000, 3}}};
  links.fBrokenEntry = 2;
  const TPictureStep step = FindAdjacentPicture(links, 1, 1, true);
  EXPECT_TRUE(step.error);
  EXPECT_FALSE(step.found);
  EXPECT_TRUE(FindAdjacentPicture(links, 5, 1, true).error);
}

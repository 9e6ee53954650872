// Tool-search slots that must follow one another, the Hebrew spellings a tool
// field is searched with, and the verse index of an inter-text item's hits.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "search/tools/tool_slot_match.h"

namespace {

TToolSlotList Slot(std::vector<int64_t> positions) { return TToolSlotList{std::move(positions), false}; }
TToolSlotList Any() { return TToolSlotList{{}, true}; }

TEST(ToolSlotMatchTest, SlotsMustFollowOneAnotherWordByWord) {
  struct Case {
    const char* name;
    std::vector<TToolSlotList> slots;
    std::vector<std::vector<int64_t>> kept;
  };
  const Case cases[] = {
      {"adjacent", {Slot({3, 10, 20}), Slot({4, 12, 21})}, {{3, 20}, {4, 21}}},
      {"reversed order only", {Slot({5, 9}), Slot({4, 8})}, {{}, {}}},
      // Slot 1 positions that start no sequence come before the one that does.
      {"first start not matched", {Slot({1, 2, 7}), Slot({8})}, {{7}, {8}}},
      {"any word between", {Slot({3, 10}), Any(), Slot({5, 13})}, {{3}, {4}, {5}}},
      {"three words, one gap", {Slot({1, 5}), Slot({2, 6}), Slot({3, 8})}, {{1}, {2}, {3}}},
      // A leading "*" is any word just before the first word slot.
      {"any word before", {Any(), Slot({4, 12})}, {{3, 11}, {4, 12}}},
      {"two words before", {Any(), Any(), Slot({2, 9}), Slot({10})}, {{7}, {8}, {9}, {10}}},
      {"any word after", {Slot({3, 8}), Any()}, {{3, 8}, {4, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TToolSlotList> slots = c.slots;
    MatchConsecutiveSlots(slots);
    ASSERT_EQ(slots.size(), c.kept.size());
    for (size_t k = 0; k < slots.size(); ++k) {
      EXPECT_EQ(slots[k].fPositions, c.kept[k]) << "slot " << k + 1;
      EXPECT_FALSE(slots[k].fEntire);
    }
  }
  std::vector<TToolSlotList> all = {Any(), Any()};
  MatchConsecutiveSlots(all);
  EXPECT_TRUE(all[0].fEntire);

  // The first word of an entry has no word before it for a leading "*".
  std::vector<TToolSlotList> entryStart = {Any(), Slot({2001, 2005, 3001})};
  MatchConsecutiveSlots(entryStart, 1000);
  EXPECT_EQ(entryStart[0].fPositions, (std::vector<int64_t>{2004}));
  EXPECT_EQ(entryStart[1].fPositions, (std::vector<int64_t>{2005}));

  std::vector<TToolSlotList> matched = {Slot({3, 10}), Any(), Slot({5, 12})};
  MatchConsecutiveSlots(matched);
  EXPECT_EQ(UniteSlotPositions(matched), (std::vector<int64_t>{3, 4, 5, 10, 11, 12}));
}

TEST(ToolSlotMatchTest, HebrewConsonantClassIsTriedDepthFirst) {
  std::vector<std::string> tried;
  std::string word = "aCbC";
  EXPECT_FALSE(TryHebrewConsonantVariants(word, [&](const std::string& w) {
    tried.push_back(w);
    return false;
  }));
  EXPECT_EQ(tried, (std::vector<std::string>{"avbC", "avbv", "avbc", "acbc"}));
  EXPECT_EQ(word, "aCbC");

  const std::set<std::string> known = {"avbc", "acbc"};
  EXPECT_TRUE(TryHebrewConsonantVariants(word, [&](const std::string& w) { return known.count(w) > 0; }));
  EXPECT_EQ(word, "avbc");
}

TEST(VerseIndexMapTest, HitsAreIndexedByVerseWithOneCursor) {
  // Other verses 2, 3, 5, 9 (word starts 10 per verse); verse 3 has no counterpart.
  const std::vector<int32_t> verses = {2, 3, 5, 9};
  const std::vector<int64_t> hits = {12, 15, 33, 51, 55, 60, 95};
  std::vector<int32_t> result;
  std::vector<TVerseIndexEntry> map;
  BuildVerseIndexMap(
      verses, hits,
      [](int32_t other, int32_t& searched) {
        searched = other + 100;
        return other != 3;
      },
      [](int32_t verse) { return verse * 10; }, result, map);
  EXPECT_EQ(result, (std::vector<int32_t>{102, 105, 109}));
  ASSERT_EQ(map.size(), 3u);
  struct Want {
    int32_t other, firstWord, first, last;
  };
  // Verse 2 runs over words 21-30: no hit there (12 and 15 lie before it, 33
  // after), so its last hit stands below its first; the last verse is open-ended.
  const Want want[] = {{2, 20, 3, 2}, {5, 50, 4, 6}, {9, 90, 7, 7}};
  for (size_t i = 0; i < map.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(map[i].fOtherVerse, want[i].other);
    EXPECT_EQ(map[i].fFirstWord, want[i].firstWord);
    EXPECT_EQ(map[i].fFirstHit, want[i].first);
    EXPECT_EQ(map[i].fLastHit, want[i].last);
  }
}

}  // namespace

namespace {

TEST(ToolScanTest, PatternCharactersGiveTheWordTheyStandIn) {
  // "in. the, end." with boundaries after each word's end.
  TToolScanUnit unit{"in. the, end.", {3, 8, 13}, 2, 5};
  std::vector<int64_t> found;
  ScanToolUnit(unit, ".,", false, 1000, found);
  // '.' at 2 lies before boundary 1; ',' at 7 before boundary 2; '.' at 12 before boundary 3.
  EXPECT_EQ(found, (std::vector<int64_t>{2006, 2007, 2008}));

  // Past the last boundary the boundary count stands in.
  TToolScanUnit tail{"ab;", {1}, 0, 0};
  found.clear();
  ScanToolUnit(tail, ";", false, 1000, found);
  EXPECT_EQ(found, (std::vector<int64_t>{1}));

  // A Unicode tool matches whole characters: the pattern's "·" does not match the "¡" that shares its lead byte.
  TToolScanUnit greek{"a\xC2\xB7 b\xC2\xA1", {4, 7}, 0, 0};
  found.clear();
  ScanToolUnit(greek, "\xC2\xB7", true, 1000, found);
  EXPECT_EQ(found, (std::vector<int64_t>{1}));
}

}  // namespace

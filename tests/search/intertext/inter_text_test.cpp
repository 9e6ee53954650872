// Inter-text conditions: which mapping a pair of texts gets, the caches of
// mapped texts, and hit positions of another text mapped onto this one.
#include <gtest/gtest.h>

#include <set>

#include "foundation/typed_arrays.h"
#include "search/intertext/inter_text_alignment.h"
#include "search/intertext/inter_text_records.h"

namespace {

std::vector<int32_t> Values(const TLongIntArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= a.Count(); ++i) out.push_back(a.Get(i));
  return out;
}

TEST(InterTextMappingTest, KindFollowsWhatLinksTheTwoTexts) {
  struct Case {
    const char* name;
    TMappingTexts texts;
    int32_t kind;
  };
  const Case cases[] = {
      {"word map first", {1, 2, true, true, true, true, true}, kMapWordMap},
      {"Hebrew and Greek", {3, 2, false, false, false, true, true}, kMapInterlinear},
      {"Greek and Hebrew", {2, 3, true, true, false, true, true}, kMapInterlinear},
      {"interlinear misses a text", {2, 3, true, true, false, true, false}, kMapNone},
      {"same-language tagged", {2, 2, true, true, false, false, false}, kMapProportional},
      {"one untagged", {2, 2, true, false, false, false, false}, kMapNone},
      {"languages differ", {1, 2, true, true, false, false, false}, kMapNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseMappingKind(c.texts), c.kind) << c.name;
}

TEST(InterTextMappingTest, VersesDifferingByMoreThanThirtyPercentAreNotAligned) {
  EXPECT_FALSE(ProportionalAlignmentRefused(10, 10));
  EXPECT_FALSE(ProportionalAlignmentRefused(7, 10));   // -30 %
  EXPECT_TRUE(ProportionalAlignmentRefused(6, 10));
  EXPECT_FALSE(ProportionalAlignmentRefused(13, 10));  // 3 of 13
  EXPECT_TRUE(ProportionalAlignmentRefused(15, 10));   // 5 of 15
  EXPECT_TRUE(ProportionalAlignmentRefused(1, 0));
}

TEST(InterTextMappingTest, AHitOnAnEndMarkerStandsForTheWordBefore) {
  // Codes 1 word, 2 end marker, 3 word, 4 end marker, 5 word ...
  const auto marker = [](std::set<int32_t> at) { return [at](int32_t p) { return at.count(p) > 0; }; };
  EXPECT_EQ(StepBackOverEndMarkers(3, 2, marker({2})), 2);
  EXPECT_EQ(StepBackOverEndMarkers(5, 2, marker({3})), 3);
  EXPECT_EQ(StepBackOverEndMarkers(7, 2, marker({6, 4, 2})), 2);
  EXPECT_EQ(StepBackOverEndMarkers(3, 3, marker({2})), 3);  // Hebrew has none
  EXPECT_EQ(StepBackOverEndMarkers(4, 1, marker({})), 4);
}

TEST(InterTextMappingTest, PositionsOutsideTheCountRangeAddNothing) {
  TLongIntArray mapped;
  TLongIntArray sources;
  TInterTextResults results{&mapped, &sources};
  AddMappedPositions(results, 3, 10, {1, 2}, TCountRange{1, 2});
  AddMappedPositions(results, 4, 10, {1, 2, 3}, TCountRange{1, 2});
  AddMappedPositions(results, 5, 10, {}, TCountRange{});
  AddMappedPositions(results, 6, 0, {4, 5, 6}, TCountRange{});
  EXPECT_EQ(Values(mapped), (std::vector<int32_t>{11, 12, 0, 4, 5, 6, 0}));
  EXPECT_EQ(Values(sources), (std::vector<int32_t>{3, 6}));
  // A word-map answer is capped.
  TLongIntArray many;
  TLongIntArray manySources;
  TInterTextResults big{&many, &manySources};
  AddMappedPositions(big, 1, 0, std::vector<int32_t>(300, 1), TCountRange{});
  EXPECT_EQ(many.Count(), kMaxWordMapPositions + 1);
}

TEST(InterTextMappingTest, ProportionalAlignmentMapsCoveredWordsThroughTheirRows) {
  // Other verse words start at bytes 0, 4, 8, 12; this verse's at 0, 5, 10, 15.
  const std::vector<int32_t> otherStarts{0, 4, 8, 12};
  const std::vector<int32_t> thisStarts{0, 5, 10, 15};
  const std::vector<TCompareSegment> segments{
      {0, 3, 0, 4, false},    // word 1 -> word 1
      {4, 11, 5, 14, false},  // words 2-3 -> words 2-3
      {12, 15, 1, 0, false},  // word 4 has no counterpart
  };
  std::vector<TAlignmentRow> table;
  BuildProportionalAlignment(table, segments, otherStarts, [](int32_t) { return false; });
  std::vector<int32_t> positions;
  int32_t rows = 0;
  ASSERT_TRUE(AlignedPositions(table, 1, thisStarts, positions, rows));
  EXPECT_EQ(positions, std::vector<int32_t>{1});
  ASSERT_TRUE(AlignedPositions(table, 3, thisStarts, positions, rows));
  EXPECT_EQ(positions, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(rows, 2);
  ASSERT_TRUE(AlignedPositions(table, 4, thisStarts, positions, rows));
  EXPECT_TRUE(positions.empty());
  EXPECT_FALSE(AlignedPositions(table, 5, thisStarts, positions, rows));
}

TEST(MappedTextsTest, EntriesOpenTheListedTextsAndReleaseThem) {
  std::vector<std::string> opened;
  std::vector<std::string> released;
  int dummy[3];
  TMappedTextOpener opener;
  opener.open = [&](const std::string& name) -> TProtoVersion* {
    opened.push_back(name);
    if (name == "Missing") return nullptr;
    return reinterpret_cast<TProtoVersion*>(&dummy[opened.size() % 3]);
  };
  opener.release = [&](TProtoVersion*) { released.push_back("x"); };
  {
    TWordMapParseInfo info({"KJV", "Missing", "NASB"}, opener);
    EXPECT_NE(info.Text(1).fModule, nullptr);
    EXPECT_NE(info.Text(1).fPart1Words, nullptr);
    EXPECT_EQ(info.Text(2).fModule, nullptr);
    EXPECT_EQ(info.Text(2).fPart1Words, nullptr);
    EXPECT_NE(info.Text(3).fModule, nullptr);
    for (int16_t i = 4; i <= kMaxMappedTexts; ++i) EXPECT_EQ(info.Text(i).fModule, nullptr);
    EXPECT_NE(info.fVerseWords, nullptr);
  }
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(released.size(), 2u);
}

TEST(MappedTextsTest, InterTextListsAreMadePerCriterionOnFirstUse) {
  TInterTextArrayRec rec;
  EXPECT_EQ(rec.fItemPart1[2], nullptr);
  rec.ItemPart(1, 2).Add(5);
  ASSERT_NE(rec.fItemPart1[2], nullptr);
  EXPECT_EQ(rec.fItemPart1[2]->Get(1), 5);
  EXPECT_EQ(rec.fItemPart0[2], nullptr);
}

}  // namespace

namespace {

TEST(InterTextArgumentTest, LimitsPrefixAndNestedCommands) {
  const auto isText = [](const std::string& name) { return name == "KJV"; };
  struct Case {
    const char* text;
    int16_t error;
    TInterTextLimits limits;
    const char* rest;
  };
  const Case cases[] = {
      {"god", 0, {}, "god"},
      {"#2 god", 0, {2, 2, 0, 0}, "god"},
      {"#1-3=#2-4 god and earth", 0, {1, 3, 2, 4}, "god and earth"},
      {"=#5 god", 0, {0, 0, 5, 5}, "god"},
      {"#40000 god", 0, {32766, 32766, 0, 0}, "god"},
      {"#0 god", 197, {}, ""},
      {"#1-0 god", 197, {}, ""},
      {"# god", 197, {}, ""},
      {"=5 god", 197, {}, ""},
      {"   ", 194, {}, ""},
      {"#2 ", 194, {}, ""},
      {"god [KJV lord]", 196, {}, ""},
      {"god [WORDS Search 2]", 0, {}, "god [WORDS Search 2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string argument = c.text;
    TInterTextLimits limits;
    EXPECT_EQ(ReadInterTextArgument(argument, limits, isText), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(argument, c.rest);
    EXPECT_EQ(limits.firstFrom, c.limits.firstFrom);
    EXPECT_EQ(limits.firstTo, c.limits.firstTo);
    EXPECT_EQ(limits.secondFrom, c.limits.secondFrom);
    EXPECT_EQ(limits.secondTo, c.limits.secondTo);
  }
}

}  // namespace

namespace {

// Two verses of a same-language tagged pair: four words each, word n against word n.
TVersePairWords FourAgainstFour() {
  TVersePairWords pair;
  pair.thisWordStarts = {0, 5, 10, 15};
  pair.otherWordStarts = {0, 4, 8, 12};
  pair.otherWordCount = 4;
  return pair;
}

std::vector<TCompareSegment> WordForWord() {
  return {{0, 3, 0, 4, false}, {4, 7, 5, 9, false}, {8, 11, 10, 14, false}, {12, 15, 15, 19, false}};
}

TEST(InterTextMappingTest, SimilarVersesAlignProportionallyOthersFallBackForTheUnit) {
  int generalCalls = 0;
  TMappingServices services;
  services.compare = WordForWord;
  services.general = [&](int32_t source, int32_t& spread) {
    ++generalCalls;
    spread = 1;
    return std::vector<int32_t>{100 + source};
  };
  TLongIntArray mapped;
  TLongIntArray sources;
  TInterTextResults results{&mapped, &sources};
  std::vector<TAlignmentRow> table;
  int32_t kind = kMapProportional;
  MapVerseEntry(kind, 2, {}, {}, FourAgainstFour(), {2, 4}, 10, services, table, results);
  EXPECT_EQ(kind, kMapProportional);
  EXPECT_EQ(generalCalls, 0);
  EXPECT_EQ(Values(mapped), (std::vector<int32_t>{12, 0, 14, 0}));

  // Six words against four: more than 30 % longer, so the look-up by tagging
  // maps this entry and every later one of the unit.
  TVersePairWords longer = FourAgainstFour();
  longer.thisWordStarts = {0, 5, 10, 15, 20, 25};
  MapVerseEntry(kind, 2, {}, {}, longer, {3}, 20, services, table, results);
  EXPECT_EQ(kind, kMapNone);
  MapVerseEntry(kind, 2, {}, {}, FourAgainstFour(), {1}, 30, services, table, results);
  EXPECT_EQ(generalCalls, 2);
  EXPECT_EQ(Values(mapped), (std::vector<int32_t>{12, 0, 14, 0, 123, 0, 131, 0}));
  EXPECT_EQ(Values(sources), (std::vector<int32_t>{2, 4, 3, 1}));
}

TEST(InterTextMappingTest, WordMapAnswersAreCappedAndRangesHold) {
  TMappingServices services;
  services.mapped = [](int32_t source, int32_t& spread) {
    spread = source;
    return std::vector<int32_t>(source == 9 ? 400 : static_cast<size_t>(source), source);
  };
  TLongIntArray mapped;
  TLongIntArray sources;
  TInterTextResults results{&mapped, &sources};
  std::vector<TAlignmentRow> table;
  int32_t kind = kMapWordMap;
  // At most two positions, a spread of at least two.
  MapVerseEntry(kind, 3, TCountRange{1, 2}, TCountRange{2, 5}, FourAgainstFour(), {1, 2, 3}, 0, services, table,
                results);
  EXPECT_EQ(Values(sources), (std::vector<int32_t>{2}));
  TLongIntArray many;
  TLongIntArray manySources;
  TInterTextResults big{&many, &manySources};
  MapVerseEntry(kind, 3, {}, {}, FourAgainstFour(), {9}, 0, services, table, big);
  EXPECT_EQ(many.Count(), kMaxWordMapPositions + 1);
}

}  // namespace

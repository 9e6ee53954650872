#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/references/book_names.h"
#include "modules/text/references/reference_parser.h"
#include "modules/text/word_group.h"
#include "modules/text/references/reference_fixture.h"
#include "text/user/error_record.h"

namespace {

using TRange = std::pair<int16_t, int16_t>;

class ReferenceParserTest : public ::testing::Test {
 protected:
  std::vector<TRange> Parse(const std::string& typed, bool normalise = false) {
    std::string text = typed;
    TVsGroupArray list;
    fError.Reset(nullptr, 0, false);
    fErr = false;
    fText.ParseReferences(text, list, fErr, false, normalise, fError);
    std::vector<TRange> ranges;
    for (int32_t n = 1; n <= list.GetRangeCount(); ++n)
      ranges.emplace_back(list.GetFirstVerse(n), list.GetLastVerse(n));
    return ranges;
  }
  TRange R(int32_t b1, int32_t c1, int32_t v1, int32_t b2, int32_t c2, int32_t v2) const {
    return {fText.V(b1, c1, v1), fText.V(b2, c2, v2)};
  }

  TReferenceTestText fText;
  TError fError{nullptr, 0, false};
  bool fErr = false;
};

TEST_F(ReferenceParserTest, ReferencesGiveTheirVerseRanges) {
  ASSERT_TRUE(fText.fLoadedOK);
  const struct {
    const char* typed;
    std::vector<TRange> want;
  } cases[] = {
      {"Gen 1:5f", {R(1, 1, 5, 1, 1, 6)}},
      {"Gen 1:10f", {R(1, 1, 10, 1, 2, 1)}},  // "f" at a chapter's end goes on into the next
      {"Gen 1:5ff", {R(1, 1, 5, 1, 1, 10)}},
      {"Gen", {R(1, 1, 1, 1, 50, 10)}},
      {"Gen 1", {R(1, 1, 1, 1, 1, 10)}},
      {"Gen 1f", {R(1, 1, 1, 1, 2, 10)}},
      {"Gen 1ff", {R(1, 1, 1, 1, 50, 10)}},
      {"Gen 1:3, 5", {R(1, 1, 3, 1, 1, 3), R(1, 1, 5, 1, 1, 5)}},
      {"Gen 1:3; 5", {R(1, 1, 3, 1, 1, 3), R(1, 5, 1, 1, 5, 10)}},
      {"Gen 1:3-2:5", {R(1, 1, 3, 1, 2, 5)}},
      {"Gen 1:3-5", {R(1, 1, 3, 1, 1, 5)}},
      {"Gen 1-3", {R(1, 1, 1, 1, 3, 10)}},
      {"Jude 5", {R(6, 1, 5, 6, 1, 5)}},
      {"Jude 3-5", {R(6, 1, 3, 6, 1, 5)}},
      {"Gen 60", {R(1, 50, 1, 1, 50, 10)}},  // within a fifth past the last chapter
      {"  ex 2:4; matt 1:2 ", {R(2, 2, 4, 2, 2, 4), R(4, 1, 2, 4, 1, 2)}},
      {"Gen 1:2\xD0" "4", {R(1, 1, 2, 1, 1, 4)}},  // MacRoman en dash
      {"I John 2:1", {R(8, 2, 1, 8, 2, 1)}},
      {"1 Jn 3", {R(8, 3, 1, 8, 3, 4)}},
      {"Jn 2:1", {R(5, 2, 1, 5, 2, 1)}},  // JN fits John and Jonah: John ends in N
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Parse(c.typed), c.want);
    EXPECT_FALSE(fErr);
  }
}

TEST_F(ReferenceParserTest, AllOrNothingTypedIsTheWholeText) {
  for (const char* typed : {"*", "", "   "}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(Parse(typed), std::vector<TRange>{R(1, 1, 1, 8, 5, 4)});
    EXPECT_EQ(Parse(typed)[0].first, -32766);
  }
}

TEST_F(ReferenceParserTest, NormalisingSortsAndJoinsRanges) {
  EXPECT_EQ(Parse("Gen 1:5-10; Gen 1:1-6", true), std::vector<TRange>{R(1, 1, 1, 1, 1, 10)});
  EXPECT_EQ(Parse("Gen 1:1-3, 1:4-6", true), std::vector<TRange>{R(1, 1, 1, 1, 1, 6)});
  EXPECT_EQ(Parse("Exod 1:1; Gen 2:1-3; Gen 1:1", true),
            (std::vector<TRange>{R(1, 1, 1, 1, 1, 1), R(1, 2, 1, 1, 2, 3), R(2, 1, 1, 2, 1, 1)}));
  // Without normalising the order and the overlaps stay.
  EXPECT_EQ(Parse("Gen 1:5-10; Gen 1:1-6").size(), 2u);
}

TEST_F(ReferenceParserTest, EuropeanNotation) {
  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  const std::vector<TRange> got = Parse("John 3,1.4");
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
  EXPECT_EQ(got, (std::vector<TRange>{R(5, 3, 1, 5, 3, 1), R(5, 3, 4, 5, 3, 4)}));
}

TEST_F(ReferenceParserTest, FaultsAreReportedWithTheirPlace) {
  const struct {
    const char* typed;
    int16_t index;
    int32_t start, end;  // marked characters of the prepared text
    const char* insert;
    size_t rangesBefore;
  } cases[] = {
      {"Gen 1:3-2", 9, 8, 9, "2", 0},
      {"Gen 1:3-4-5", 8, 9, 10, "-", 0},
      {"Gen 1:3,", 4, 7, 8, ",", 0},
      {"Gen 61", 15, 4, 6, "61", 0},
      {"Gen 1:12345", 7, 10, 11, "5", 0},
      {"Xyz 1", 2, 0, 3, "Xyz", 0},
      {"5", 3, 0, 1, "5", 0},
      {"Gen 1:", 5, 5, 6, ":", 0},
      {"Gen 1x3", 6, 5, 6, "X", 0},
      {"Gen 1f-3", 17, 5, 7, "f-", 0},
      {"J 1", 1, 0, 1, "J", 0},
      {"Gen 1:1; Foo 2", 2, 9, 12, "Foo", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<TRange> got = Parse(c.typed);
    EXPECT_TRUE(fErr);
    EXPECT_EQ(fError.fListID, kReferenceErrorList);
    EXPECT_EQ(fError.fIndex, c.index);
    EXPECT_EQ(fError.fStart, c.start);
    EXPECT_EQ(fError.fEnd, c.end);
    EXPECT_EQ(fError.fInsert, c.insert);
    EXPECT_EQ(got.size(), c.rangesBefore);
  }
}

TEST_F(ReferenceParserTest, GoingOnAfterErrorsKeepsTheGoodItems) {
  std::string text = "Gen 1:1; Xyz 2; Exod 1:2";
  TVsGroupArray list;
  fError.Reset(nullptr, 0, false);
  fError.fContinue = true;
  fText.ParseReferences(text, list, fErr, false, false, fError);
  EXPECT_TRUE(fErr);
  ASSERT_EQ(list.GetRangeCount(), 2);
  EXPECT_EQ(list.GetFirstVerse(2), fText.V(2, 1, 2));
}

TEST_F(ReferenceParserTest, KeepAddsToTheList) {
  TVsGroupArray list;
  list.AddRange(fText.V(2, 1, 1), fText.V(2, 1, 1));
  std::string text = "Gen 1:1";
  fText.ParseReferences(text, list, fErr, true, false, fError);
  EXPECT_EQ(list.GetRangeCount(), 2);
  text = "Gen 1:1";
  fText.ParseReferences(text, list, fErr, false, false, fError);
  EXPECT_EQ(list.GetRangeCount(), 1);
}

TEST_F(ReferenceParserTest, OneReferenceGivesOneVerse) {
  const struct {
    const char* typed;
    int16_t want;
  } cases[] = {{"Gen 2:3", fText.V(1, 2, 3)},  {" 1 John 4:2 ", fText.V(8, 4, 2)},
               {"Exod 3", fText.V(2, 3, 1)},    {"Jude 7", fText.V(6, 1, 7)},
               {"Lev", fText.V(3, 1, 1)},       {"Xyz 3", 0},
               {"Gen 2:3x", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string text = c.typed;
    int16_t verse = -1;
    fError.Reset(nullptr, 0, false);
    fText.ParseReference(text, verse, fError);
    EXPECT_EQ(verse, c.want);
  }
}

TEST_F(ReferenceParserTest, TextWithoutBooksRefusesEverything) {
  TReferenceTestText empty(std::vector<TFixtureBook>{});
  for (const char* typed : {"Gen 1", "*", ""}) {
    SCOPED_TRACE(typed);
    std::string text = typed;
    TVsGroupArray list;
    fErr = false;
    empty.ParseReferences(text, list, fErr, false, true, fError);
    EXPECT_TRUE(fErr);
    EXPECT_EQ(list.GetRangeCount(), 0);
  }
}

}  // namespace

// The checks an entry passes before the parser: pairs of delimiters with the
// message and range of the first fault, the free argument of the text
// command, trailing blanks, and the warning about chains of operators.

#include "search/tab/entry_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/search_operators.h"
#include "support/shipped_string_lists.h"
#include "text/user/error_record.h"

namespace {

class EntryChecksTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
  }
  void TearDown() override {
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
};

TEST_F(EntryChecksTest, TheFirstUnpairedDelimiterIsReportedWithItsRange) {
  struct Case {
    const char* entry;
    bool escape;
    int16_t index;  // 0: passes
    int16_t detail;
    int32_t start, end;
  };
  const Case cases[] = {
      {"love <AND> (god)", false, 0, 0, 0, 0},
      {"(love", false, 3, 4, 5, 5},
      {"love)", false, 1, 2, 4, 5},
      {"love <AND", false, 8, 0, 9, 9},
      {"[RANGE Gen", false, 68, 0, 10, 10},
      {"\"love of", false, 86, 0, 8, 8},
      {"{love", false, 211, 210, 5, 5},
      {"[RA<NGE]", false, 71, 0, 3, 4},
      {"<AN[D>", false, 71, 0, 3, 4},
      {"love]", false, 67, 0, 4, 5},
      {"love>", false, 6, 0, 4, 5},
      {"{(}", false, 212, 0, 1, 2},
      {"[{]", false, 208, 0, 1, 2},
      {"\"(\" )", false, 0, 0, 0, 0},  // a parenthesis in quotes still counts
      {".( love", true, 0, 0, 0, 0},   // "." makes the next character a letter
      {".( love", false, 3, 4, 7, 7},
      // After the text command's name and a blank, brackets are text.
      {"[TEXT a<b[c] love", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TError error(nullptr, 0, false);
    std::string entry = c.entry;
    const bool ok = CheckEntryBeforeSearch(nullptr, entry, false, c.escape, nullptr, error);
    EXPECT_EQ(ok, c.index == 0);
    if (c.index == 0) continue;
    EXPECT_EQ(error.fListID, kSearchErrorList);
    EXPECT_EQ(error.fIndex, c.index);
    EXPECT_EQ(error.fDetailIndex, c.detail);
    EXPECT_EQ(error.fStart, c.start);
    EXPECT_EQ(error.fEnd, c.end);
  }
}

TEST_F(EntryChecksTest, TrailingBlanksGoAndUnderscoresOfARightToLeftEntryWithoutATextBecomeBlanks) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case trims[] = {{"love  ", "love"}, {"   ", ""}, {"a b", "a b"}, {"", ""}};
  for (const Case& c : trims) {
    std::string entry = c.in;
    TrimEntryEnd(entry);
    EXPECT_EQ(entry, c.out) << c.in;
  }
  const Case joins[] = {{"ab_cd", "ab cd"}, {"ab_1", "ab_1"}, {"ab_*", "ab_*"}, {"ab_c0d", "ab_c0d"},
                        {"[x_y]", "[x_y]"}, {"a._b", "a._b"}};
  for (const Case& c : joins) {
    std::string entry = c.in;
    ResolveUnderscoreJoins(nullptr, entry);
    EXPECT_EQ(entry, c.out) << c.in;
  }
}

TEST(OperatorChain, TwoFollowedByOperatorsWithOnlyNotOperatorsBetweenAskForTheWarning) {
  struct Case {
    const char* entry;
    bool warn;
  };
  const Case cases[] = {
      {"a <FOLLOWED BY> b <FOLLOWED BY> c", true},
      {"a <FOLLOWED BY> b <NOT> c <FOLLOWED BY> d", true},
      {"a <FOLLOWED BY> b <AND> c <FOLLOWED BY> d", false},
      {"a <FOLLOWED BY> b", false},
      {"a <PRECEDED BY> b <PRECEDED BY> c", false},
      {"a <F> b <F> c <P> d", true},
      {"a <f> b <w> c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OperatorChainNeedsWarning(c.entry), c.warn) << c.entry;
}

}  // namespace

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "framework/services/focus_references.h"
#include "framework/services/services_fixture.h"

namespace {

class FocusReferencesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Text(kFocusBookCodesList, 1, "GEN");
    Text(kFocusBookCodesList, 43, "JHN");
    Text(kFocusBookCodesList, 46, "1CO");
    LoadFocusBookCodes();
  }
  void TearDown() override {
    ReleaseFocusBookCodes();
    ServicesTest::TearDown();
  }
};

TEST_F(FocusReferencesTest, FormatsKnownBooksOnly) {
  std::string text = "unchanged";
  EXPECT_TRUE(FormatFocusReference(43, 3, 16, text));
  EXPECT_EQ(text, "JHN 3:16");
  EXPECT_TRUE(FormatFocusReference(46, 13, 1000, text));
  EXPECT_EQ(text, "1CO 13:1000");
  text = "unchanged";
  for (int16_t book : {0, 2, 85, -1}) {
    SCOPED_TRACE(book);
    EXPECT_FALSE(FormatFocusReference(book, 1, 1, text));
    EXPECT_EQ(text, "unchanged");
  }
}

TEST_F(FocusReferencesTest, ParsesReferencesAndRefusesUnknownCodes) {
  struct Case {
    const char* text;
    bool ok;
    int32_t book, chapter, verse;
  };
  const Case cases[] = {
      {"JHN 3:16", true, 43, 3, 16},
      {"  jhn 3:16  ", true, 43, 3, 16},
      {"Gen 1.1", true, 1, 1, 1},
      {"GEN\t12 : 3", true, 1, 12, 3},
      {"GEN 1:1-5", true, 1, 1, 1},      // a range is its first verse, never verse 15
      {"GEN 1:12-15", true, 1, 1, 12},
      {"1CO 13:4b", true, 46, 13, 4},
      {"GEN 1:", true, 1, 1, 0},
      {"GEN 50", true, 1, 50, 0},        // a whole chapter
      {"GEN 1:99999999999", true, 1, 1, 999999999},  // stops growing, never wraps
      {"EXO 3:16", false, -7, -7, -7},
      {"GE", false, -7, -7, -7},
      {"", false, -7, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t book = -7, chapter = -7, verse = -7;
    EXPECT_EQ(ParseFocusReference(c.text, book, chapter, verse), c.ok);
    EXPECT_EQ(book, c.book);
    EXPECT_EQ(chapter, c.chapter);
    EXPECT_EQ(verse, c.verse);
  }
}

TEST_F(FocusReferencesTest, FormattedTextReadsBackAndReleaseForgetsTheExchange) {
  std::string text;
  ASSERT_TRUE(FormatFocusReference(1, 50, 26, text));
  int32_t book = 0, chapter = 0, verse = 0;
  ASSERT_TRUE(ParseFocusReference(text, book, chapter, verse));
  EXPECT_EQ(std::vector<int32_t>({book, chapter, verse}), std::vector<int32_t>({1, 50, 26}));

  gFocusLastSent = text;
  gFocusLastReceived = "JHN 1:1";
  ReleaseFocusBookCodes();
  EXPECT_TRUE(gFocusLastSent.empty());
  EXPECT_TRUE(gFocusLastReceived.empty());
  EXPECT_FALSE(ParseFocusReference("GEN 1:1", book, chapter, verse));
}

}  // namespace

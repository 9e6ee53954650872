// Search entries built from selected words, key numbers and selected text.

#include "search/tab/selection_search_text.h"

#include <gtest/gtest.h>

#include "platform/text/search_operators.h"
#include "support/shipped_string_lists.h"

namespace {

class SelectionSearchTextTest : public ShippedStringListsTest {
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

TEST_F(SelectionSearchTextTest, WordsOfAVerseBecomeALemmaListOrKeyCommands) {
  EXPECT_EQ(JoinSelectionWords({{"logos"}}, false, false), "logos");
  EXPECT_EQ(JoinSelectionWords({{"en"}, {"arche"}, {"logos"}}, false, false), "(en, arche, logos)");
  bool hebrew = false;
  const std::string a = KeyNumberEntryText("G0026", true, hebrew);
  const std::string b = KeyNumberEntryText("G3588", true, hebrew);
  EXPECT_EQ(a, "[KEY G0026]");
  EXPECT_EQ(JoinSelectionWords({{a}, {b, true}}, true, true), "[KEY G0026]@[KEY G3588]");
  EXPECT_EQ(JoinSelectionWords({{a}, {b}}, true, true), "[KEY G0026] [KEY G3588]");
  struct Case {
    const char* stored;
    const char* plain;
    bool hebrew;
  };
  const Case cases[] = {{"G0026", "26", false}, {"H00031", "31", true}, {"G0000", "0", false}, {"X", "X", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KeyNumberEntryText(c.stored, false, hebrew), c.plain) << c.stored;
    EXPECT_EQ(hebrew, c.hebrew) << c.stored;
  }
  EXPECT_EQ(KeyNumberInNumberForm(31, true, true), "H00031") << "five digits for G/K numbering";
  EXPECT_EQ(KeyNumberInNumberForm(31, true, false), "H0031");
  EXPECT_EQ(KeyNumberInNumberForm(26, false, true), "G0026");
  EXPECT_EQ(KeyNumberInNumberForm(12345, false, false), "G12345");
}

TEST_F(SelectionSearchTextTest, ExactFormsAndCleanedText) {
  struct Mark {
    bool hebrew;
    const char* in;
    const char* out;
  };
  const Mark marks[] = {{false, "logos", "=logos"}, {false, "en arche", "en arche"}, {true, "b_rxyt", "=b_=rxyt"},
                        {true, "dbr [x] 1", "=dbr [x] 1"}};
  for (const Mark& m : marks) {
    std::string text = m.in;
    MarkExactForm(m.hebrew, text);
    EXPECT_EQ(text, m.out) << m.in;
  }
  struct Clean {
    int16_t language;
    bool wildcard;
    const char* in;
    const char* out;
  };
  const Clean cleans[] = {
      {1, false, "don't,", "don't"},        // an apostrophe between letters stays; a trailing comma goes
      {1, false, "'twas", "twas"},          // at the start it breaks
      {1, true, "love_of", "love * of"},    // wildcard mode: "_" becomes a blank and "* "
      {1, false, "love_of", "love of"},
      {1, false, "word_1", "word_1"},       // a digit after "_" keeps it
      {1, true, "a, b", "a * b"},
      {1, false, "God-fearing", "Godfearing"},
  };
  for (const Clean& c : cleans) {
    std::string text = c.in;
    EXPECT_TRUE(CleanSearchWord(text, c.language, c.wildcard, false)) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
  std::string nothing = ", . ;";
  EXPECT_FALSE(CleanSearchWord(nothing, 1, false, false));
}

TEST_F(SelectionSearchTextTest, WordsOfATextAreJoinedWithTheSeparator) {
  EXPECT_EQ(JoinWordsOfText("in the beginning", " <AND> ", 1, false, false), "in <AND> the <AND> beginning");
  EXPECT_EQ(JoinWordsOfText("a b", ", ", 1, true, false), "(a, b)");
  EXPECT_EQ(JoinWordsOfText("a b", ", ", 3, true, false), ")a, b(");
  EXPECT_EQ(JoinWordsOfText("a [G26] b", " ", 1, false, true), "a b");
  EXPECT_EQ(JoinWordsOfText("one", ", ", 1, true, false), "one");
}

}  // namespace

// The English flex search: plain words become the forms the text has, and
// the terms are joined with " <AND>" unless the entry has its own operators.

#include "search/tab/flex_rewriting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "framework/services/word_forms.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "search/search_fixtures.h"
#include "support/temp_path_override.h"

namespace {

TEST(InsertImplicitAnd, TermsAreJoinedAndWordsBecomeTheirFormsInTheText) {
  TTempFolder folder;
  std::unique_ptr<TVersion> text = OpenSpec(MakeWordsSpec(EnglishVerses()), folder.Path());
  ASSERT_NE(text, nullptr);
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"god earth created", "god <AND> earth <AND> created"},
      // Both forms in the text: a comma list in parentheses.
      {"heaven", "(heaven, heavens)"},
      {"heaven god", "(heaven, heavens) <AND> god"},
      // A plural the text lacks: the singular alone.
      {"forms", "form"},
      {"\"love of god\" earth", "\"love of god\" <AND> earth"},
      // Own operators: no joins, the words still expanded.
      {"god <OR> heaven", "god <OR> (heaven, heavens)"},
      // Wildcards are left as typed; a wildcard-only term takes no join on either side.
      {"lov* god", "lov* <AND> god"},
      {"god * earth", "god * earth"},
      // Inside a comma list nothing is joined nor wrapped.
      {"(heaven, earth)", "(heaven, heavens, earth)"},
      {"zebra god", "zebra <AND> god"},
  };
  for (const Case& c : cases) {
    std::string entry = c.in;
    InsertImplicitAnd(entry, text->WordListOfKind(0));
    EXPECT_EQ(entry, c.out) << c.in;
  }
}

// The word-form table adds the irregular forms the spelling rules cannot
// make; the word's own plural and singular come first.
TEST(InsertImplicitAnd, WordsTakeTheFormsOfTheirWordFormGroup) {
  TTempFolder folder;
  std::unique_ptr<TVersion> text = OpenSpec(MakeWordsSpec(EnglishVerses()), folder.Path());
  ASSERT_NE(text, nullptr);
  ReleaseWordFormTable();
  gWordFormGroups = ParseWordFormTable("end/ends/ending/ended\nsay/says/saying/said\nbe/is/are/was/were\n");
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"end", "(end, ended)"},
      {"ended", "(ended, end)"},
      {"heavens", "(heavens, heaven)"},
      {"say", "said"},
      {"was god", "(was, be, is, are, were) <AND> god"},
  };
  for (const Case& c : cases) {
    std::string entry = c.in;
    InsertImplicitAnd(entry, text->WordListOfKind(0));
    EXPECT_EQ(entry, c.out) << c.in;
  }
  ReleaseWordFormTable();
}

}  // namespace

namespace {

// A tagged Hebrew text's forms, in the letters the module uses.
class HebrewFlexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVerseWords words;
    words.verses = {{"dbr", "hdbr", "mlk", "hmlk", "bmlk"}, {"ysr", "hysr", "ab", "hab"}, {"qwl", "hqwl"},
                    {"ywm", "hywm"}, {"am", "ham"}, {"lb"}, {"x"}, {"y"}, {"z"}};
    fText = OpenSpec(MakeWordsSpec(words), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(HebrewFlexTest, WordsBecomeAQuotedOrListOfTheirSegmentations) {
  TProtoWordList* list = fText->WordListOfKind(0);
  std::string entry = "lb";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kRewritten);
  EXPECT_EQ(entry, "\"lb\"") << "one word found only as typed";
  entry = "hdbr";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kRewritten);
  EXPECT_EQ(entry, "\"hdbr <OR> h dbr\"");
  entry = "hdbr lb";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kRewritten);
  EXPECT_EQ(entry, "\"hdbr lb <OR> h dbr lb\"") << "the words keep the entry's order";
  entry = "bmlk";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kRewritten);
  EXPECT_NE(entry.find("b mlk"), std::string::npos) << entry;
}

TEST_F(HebrewFlexTest, SyntaxTooManyWordsOrCombinationsOrNothingFoundFallBack) {
  TProtoWordList* list = fText->WordListOfKind(0);
  std::string entry = "=dbr";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kHasSyntax);
  EXPECT_EQ(entry, "=dbr");
  entry = "qqq";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kFallBack);
  EXPECT_EQ(entry, "qqq");
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += "lb ";
  entry = fifteen;
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kFallBack);
  // Four words of two forms each: 16 combinations; five: 32, over the cap.
  entry = "hdbr hysr hqwl hywm";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kRewritten);
  EXPECT_EQ(std::count(entry.begin(), entry.end(), '<'), 15);
  entry = "hdbr hysr hqwl hywm ham";
  EXPECT_EQ(RewriteHebrewFlexEntry(entry, list), EHebrewFlex::kFallBack);
  EXPECT_EQ(entry, "hdbr hysr hqwl hywm ham");
}

}  // namespace

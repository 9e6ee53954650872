// The English flex search: plain words become the forms the text has, and
// the terms are joined with " <AND>" unless the entry has its own operators.

#include "search/tab/flex_rewriting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "search/search_fixtures.h"
#include "support/temp_path_override.h"

namespace {

TEST(EnglishForms, PluralAndSingularFollowTheSpellingRules) {
  struct Case {
    const char* word;
    const char* plural;
    const char* singular;
  };
  const Case cases[] = {{"verse", "verses", ""},    {"city", "cities", ""},      {"cities", "citieses", "city"},
                        {"church", "churches", ""}, {"churches", "churcheses", "church"},
                        {"day", "days", ""},        {"heavens", "heavenses", "heaven"}, {"glass", "glasses", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(EnglishPluralOf(c.word), c.plural);
    EXPECT_EQ(EnglishSingularOf(c.word), c.singular);
  }
}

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

}  // namespace

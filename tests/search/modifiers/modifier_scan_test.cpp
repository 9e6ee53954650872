// Relations on a term decide which of its matches the word-level scan keeps.
#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/final_parse.h"
#include "search/modifiers/search_modifiers.h"
#include "search/parse_unit.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "support/shipped_string_lists.h"

namespace {

class ModifierScanTest : public EnglishTextTest {
 protected:
  std::unique_ptr<TParseUnit> ParseEntry(const std::string& entry) {
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    EXPECT_TRUE(parser.Parse(cancelled)) << entry;
    return parser.TakeRoot();
  }
  // The verses (1-based) whose words the tree's term matched.
  std::vector<int32_t> HitVerses(TParseUnit* root) {
    return FinalHitVerses(root, fText.get());
  }

  TFakeSearchDoc fDoc;
};

TEST_F(ModifierScanTest, AWithinRelationKeepsOnlyMatchesAtItsDistance) {
  // Only Genesis 1:3 holds "and god" side by side.
  auto plain = ParseEntry("and god");
  ASSERT_EQ(HitVerses(plain.get()), (V{3}));
  auto near = ParseEntry("and god");
  near->fTerm->AddModifier(new TWithinModifier(1, 2, 1, 0, false, nullptr, nullptr));
  EXPECT_EQ(HitVerses(near.get()), (V{3}));
  // Verse 8 holds "and" four words before "god" ("and love is of god").
  auto far = ParseEntry("and god");
  far->fTerm->AddModifier(new TWithinModifier(1, 2, 2, 4, false, nullptr, nullptr));
  EXPECT_EQ(HitVerses(far.get()), (V{8}));
}

TEST_F(ModifierScanTest, ANegatedWordBeforeTheTermDropsItsMatches) {
  // "god" stands in verses 1, 3, 5, 7 and 8; "of" right before it in 7 and 8.
  auto sub = ParseEntry("of");
  auto root = ParseEntry("god");
  ASSERT_EQ(HitVerses(root.get()), (V{1, 3, 5, 7, 8}));
  auto negated = ParseEntry("god");
  negated->fTerm->AddModifier(
      new TPrePostModifier(1, std::move(sub->fTerm), 0, 1, true, false, nullptr, nullptr));
  // Verse 8 also has "god" after "love is ... and": its first "god" is not after "of".
  EXPECT_EQ(HitVerses(negated.get()), (V{1, 3, 5, 8}));
}

}  // namespace

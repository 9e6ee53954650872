// The scan of a term with relations: how far each word slot may lie after the
// first, and how many matches one first word gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/final_parse.h"
#include "search/modifiers/relation_scan.h"
#include "search/modifiers/search_modifiers.h"
#include "search/parse_unit.h"
#include "search/scan_hit.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/word_hit.h"
#include "support/shipped_string_lists.h"

namespace {

std::unique_ptr<TWdSequence> Slots(int n) {
  auto term = std::make_unique<TWdSequence>();
  for (int k = 0; k < n; ++k) term->AddTagSet(new TTagSet());
  return term;
}

TEST(SlotAllowanceTest, RelationsWidenTheirSlotAndTheSlotsBeforeIt) {
  struct Case {
    const char* name;
    int slots;
    std::vector<std::array<int32_t, 4>> withins;  // from, to, distance, second bound
    std::vector<int32_t> want;
  };
  const std::vector<Case> cases = {
      {"a phrase: each next word", 3, {}, {0, 1, 2}},
      {"within 3 on the second", 3, {{1, 2, 3, 0}}, {0, 3, 2}},
      {"the larger bound counts", 2, {{1, 2, 2, 4}}, {0, 4}},
      {"on the last: the middle may lie just before it", 3, {{1, 3, 5, 0}}, {0, 4, 5}},
      {"chained: from the reach of the earlier slot", 3, {{1, 2, 2, 0}, {2, 3, 3, 0}}, {0, 2, 5}},
      {"past the last slot: the last", 2, {{1, 4, 6, 0}}, {0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto term = Slots(c.slots);
    for (const auto& w : c.withins)
      term->AddModifier(new TWithinModifier(static_cast<int16_t>(w[0]), static_cast<int16_t>(w[1]), w[2], w[3],
                                            false, nullptr, nullptr));
    EXPECT_EQ(SlotAllowances(*term), c.want);
  }
  // A slot of syntax units has no practical limit in words.
  auto syntax = Slots(2);
  int16_t error = 0;
  syntax->GetTagSet(2)->AddGroup(kCondSyntax, new TWdGroup(), error, false, false);
  syntax->AddModifier(new TWithinModifier(1, 2, 1, 0, false, nullptr, nullptr));
  EXPECT_EQ(SlotAllowances(*syntax), (std::vector<int32_t>{0, 10000}));
  EXPECT_TRUE(TermNeedsRelationScan(*syntax));
  EXPECT_FALSE(TermNeedsRelationScan(*Slots(2)));
}

class RelationScanTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    // The last verse: "a" and then 25 times "b"; the one before it a long
    // verse of "c", "d" at its end and "c" again.
    TVerseWords words;
    words.verses.assign(9, {"x"});
    words.verses[8] = {"a"};
    for (int i = 0; i < 25; ++i) words.verses[8].push_back("b");
    words.verses[7].assign(400, "c");
    words.verses[7][380] = "d";
    fText = OpenSpec(MakeWordsSpec(words), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  // The hits of the entry's term in the last verse with a within relation of the distance.
  int32_t HitsWithin(int32_t distance, const std::string& entry = "a b") {
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    EXPECT_TRUE(parser.Parse(cancelled));
    std::unique_ptr<TParseUnit> root = parser.TakeRoot();
    root->fTerm->AddModifier(new TWithinModifier(1, 2, distance, 0, false, nullptr, nullptr));
    std::unique_ptr<TRefList> list;
    EXPECT_TRUE(EvaluateUnit(root.get(), list, false, run));
    bool error = false;
    auto final = CreateFinalParse(root.get(), list.get(), fText->fTextList.get(), run, error);
    EXPECT_TRUE(final->Run());
    EXPECT_EQ(list->GetCount(), 1) << entry;
    return root->fScanHit ? root->fScanHit->fHits->fNumHits : -1;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
};

TEST_F(RelationScanTest, OneFirstWordGivesAtMostTwentyFurtherMatches) {
  EXPECT_EQ(HitsWithin(3), 3);  // "b" one, two and three words on
  EXPECT_EQ(HitsWithin(100), 1 + kMaxFurtherCombinations);
}

TEST_F(RelationScanTest, ALongUnitFindsTheSameMatchesFromItsListedWords) {
  // 380 words of "c" before the one "d": each "c" within reach gives one match;
  // those further back than the distance give none.
  EXPECT_EQ(HitsWithin(5, "c d"), 5);
  EXPECT_EQ(HitsWithin(1000, "c d"), 380);
}

}  // namespace

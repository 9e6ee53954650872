// Relations between the words of a search term: distances, the words between,
// negated words near the others and agreement names.
#include <gtest/gtest.h>

#include <set>

#include "search/modifiers/search_modifiers.h"
#include "search/scan_record.h"
#include "modules/text/word_list.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "support/shipped_string_lists.h"

namespace {

// A term of two slots that matched the given words.
std::unique_ptr<TWdSequence> MatchedTerm(int32_t first, int32_t second) {
  auto term = std::make_unique<TWdSequence>();
  for (int32_t w : {first, second}) {
    auto* set = new TTagSet;
    set->fMatchedWord = w;
    term->AddTagSet(set);
  }
  return term;
}

TEST(WithinModifierTest, DistanceLiesWithinTheBoundsAndNotInverts) {
  struct Case {
    int32_t distance, distanceTo, d;
    bool holds;
  };
  const Case cases[] = {{2, 0, 0, false}, {2, 0, 1, true},  {2, 0, 2, true},  {2, 0, 3, false},
                        {2, 4, 1, false}, {2, 4, 2, true},  {2, 4, 3, true},  {2, 4, 4, true},
                        {2, 4, 5, false}, {2, 0, -1, false}};
  ScanDataRec rec;
  TVerseWordIndex index;
  for (const Case& c : cases) {
    for (bool negated : {false, true}) {
      SCOPED_TRACE(std::to_string(c.distance) + "," + std::to_string(c.distanceTo) + " d=" + std::to_string(c.d) +
                   (negated ? " not" : ""));
      TWithinModifier within(1, 2, c.distance, c.distanceTo, negated, nullptr, nullptr);
      auto term = MatchedTerm(10, 10 + c.d);
      EXPECT_EQ(within.Test(rec, index, term.get()), c.holds != negated);
    }
  }
}

TEST(WithinModifierTest, ABoundTooSmallForTheColumnsBetweenIsRefused) {
  TModifierError error;
  // Three columns apart: one word can never reach.
  EXPECT_EQ(TWithinModifier::FromItemText("1", 1, 4, false, nullptr, nullptr, error), nullptr);
  EXPECT_EQ(error.index, 16);
  EXPECT_EQ(error.end, 1);
  // The larger of two bounds counts.
  auto within = TWithinModifier::FromItemText("1-5", 1, 4, false, nullptr, nullptr, error);
  ASSERT_NE(within, nullptr);
  EXPECT_EQ(error.index, 0);
  EXPECT_EQ(within->fDistance, 1);
  EXPECT_EQ(within->fDistanceTo, 5);
  EXPECT_NE(TWithinModifier::FromItemText("3 words", 1, 4, false, nullptr, nullptr, error), nullptr);
}

TEST(WithinModifierTest, AFailedRelationSendsTheScanBackToItsFirstWord) {
  std::vector<std::unique_ptr<TParseModifier>> modifiers;
  modifiers.push_back(std::make_unique<TWithinModifier>(1, 2, 5, 0, false, nullptr, nullptr));
  modifiers.push_back(std::make_unique<TWithinModifier>(2, 3, 1, 0, false, nullptr, nullptr));
  auto term = MatchedTerm(1, 4);
  auto* third = new TTagSet;
  third->fMatchedWord = 9;
  term->AddTagSet(third);
  ScanDataRec rec;
  TVerseWordIndex index;
  int16_t backTo = 0;
  EXPECT_TRUE(TestModifiersAt(modifiers, 2, rec, index, term.get(), backTo));
  EXPECT_FALSE(TestModifiersAt(modifiers, 3, rec, index, term.get(), backTo));
  EXPECT_EQ(backTo, 2);
}

TEST(InterModifierTest, WordsBetweenMustAllMatchOrNoneWhenNegated) {
  const auto matchAt = [](std::set<int32_t> hits) { return [hits](int32_t w) { return hits.count(w) > 0; }; };
  // Adjacent words hold either way.
  EXPECT_TRUE(InterWordsHold(3, 4, false, matchAt({})));
  EXPECT_TRUE(InterWordsHold(3, 4, true, matchAt({})));
  EXPECT_TRUE(InterWordsHold(3, 6, false, matchAt({4, 5})));
  EXPECT_FALSE(InterWordsHold(3, 6, false, matchAt({4})));
  EXPECT_FALSE(InterWordsHold(3, 6, true, matchAt({5})));
  EXPECT_TRUE(InterWordsHold(3, 6, true, matchAt({3, 6})));
}

TEST(PrePostModifierTest, TheNegatedWordIsSoughtOnlyWithinItsWindow) {
  struct Case {
    const char* name;
    int32_t pivot, minD, maxD;
    bool backward;
    int32_t span, negatedAt;
    bool holds;
  };
  const Case cases[] = {
      {"at the bound", 5, 0, 3, false, -1, 8, false},
      {"one past the bound", 5, 0, 3, false, -1, 9, true},
      {"before, at the bound", 5, 0, 3, true, -1, 2, false},
      {"before, one past", 5, 0, 3, true, -1, 1, true},
      {"closer than the least distance", 5, 2, 3, false, -1, 6, true},
      {"at the least distance", 5, 2, 3, false, -1, 7, false},
      {"past the verse", 19, 0, 5, false, -1, 21, true},
      {"between, inside", 8, 0, kDefaultPrePostWindow, true, 3, 6, false},
      {"between, on the first word", 8, 0, kDefaultPrePostWindow, true, 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int visited = 0;
    const bool holds = PrePostWindowHolds(c.pivot, 20, c.minD, c.maxD, c.backward, c.span,
                                          [&](int32_t w, int32_t) {
                                            ++visited;
                                            return w == c.negatedAt;
                                          });
    EXPECT_EQ(holds, c.holds);
    EXPECT_LE(visited, 20);
  }
}

class AgreeNamesTest : public ShippedStringListsTest {};

TEST_F(AgreeNamesTest, FeatureWordsMatchOneNameByItsBeginning) {
  const TAgreeNames greek = LoadAgreeNames(2, false);
  const TAgreeNames simple = LoadAgreeNames(1, false);
  struct Case {
    const TAgreeNames* names;
    const char* text;
    bool simple, keys;
    std::vector<int16_t> features;
    int16_t error, start, end;
  };
  const Case cases[] = {
      {&greek, "GEN  num", false, false, {4, 5}, 0, 0, 0},
      {&greek, "lemma word", false, false, {1, 2}, 0, 0, 0},
      {&greek, "case k", false, false, {}, 1, 5, 6},      // key or kind
      {&greek, "gender gend", false, false, {}, 4, 7, 11},
      {&greek, "colour", false, false, {}, 2, 0, 6},
      {&greek, "genders", false, false, {}, 2, 0, 7},      // longer than the name
      {&greek, "   ", false, false, {}, 3, 0, 3},
      {&simple, "w key", true, true, {1, 2}, 0, 0, 0},
      {&simple, "keynumber", true, false, {}, 28, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TModifierError error;
    const auto features = ReadAgreeFeatures(c.text, *c.names, c.simple, c.keys, error);
    EXPECT_EQ(error.index, c.error);
    if (c.error != 0) {
      EXPECT_EQ(error.start, c.start);
      EXPECT_EQ(error.end, c.end);
    } else {
      EXPECT_EQ(features, c.features);
    }
  }
  // Root features come only with a roots module.
  const TAgreeNames withRoots = LoadAgreeNames(3, true);
  TModifierError error;
  EXPECT_EQ(ReadAgreeFeatures("root", withRoots, false, false, error), std::vector<int16_t>{15});
  ReadAgreeFeatures("root", LoadAgreeNames(3, false), false, false, error);
  EXPECT_EQ(error.index, 2);
}

TEST(AgreeModifierTest, WordsAgreeInTheirCodesAndNotInverts) {
  ScanDataRec rec;
  rec.fWords[0] = std::make_unique<TLongIntArray>();
  rec.fWords[1] = std::make_unique<TLongIntArray>();
  for (int32_t c : {7, -7, 8}) rec.fWords[0]->Add(c);
  for (int32_t c : {30, 31, 30}) rec.fWords[1]->Add(c);
  TVerseWordIndex index;
  for (int32_t p : {1, 2, 3}) index.fPositions.Add(p);
  struct Case {
    std::vector<int16_t> features;
    int32_t a, b;
    bool agree;
  };
  const Case cases[] = {
      {{1}, 1, 2, true},      // the same word, one code marked
      {{1}, 1, 3, false},
      {{2}, 1, 3, true},      // the same key number
      {{1, 2}, 1, 2, false},  // the key number differs
  };
  for (const Case& c : cases) {
    for (bool negated : {false, true}) {
      TAgreeModifier agree(1, 2, c.features, true, false, negated, nullptr, nullptr);
      auto term = MatchedTerm(c.a, c.b);
      EXPECT_EQ(agree.Test(rec, index, term.get()), c.agree != negated) << c.a << "-" << c.b;
    }
  }
}

TEST(ModifierNeedsTest, EachRelationAsksForTheWordDataItReads) {
  TModifierNeeds needs;
  TAgreeModifier simple(1, 2, {1, 2}, true, false, false, nullptr, nullptr);
  simple.NoteDataNeeds(needs);
  EXPECT_TRUE(needs.part0 && needs.code17);
  EXPECT_FALSE(needs.part1 || needs.part2);
  TModifierNeeds full;
  TAgreeModifier greek(1, 2, {1, 2, 5}, false, false, false, nullptr, nullptr);
  greek.NoteDataNeeds(full);
  EXPECT_TRUE(full.part0 && full.part1 && full.part2);
  EXPECT_FALSE(full.code17);
}

}  // namespace

namespace {

TEST(AgreeModifierTest, ParseCodesAgreeByTheFeaturesPlaceInEachCode) {
  struct Case {
    int16_t feature;
    const char* a;
    const char* b;
    bool hebrew, agree;
  };
  const Case cases[] = {
      {3, "NNSM", "NGPF", false, true},     // both nouns
      {3, "NNSM", "V-PAI", false, false},
      {3, "", "NNSM", false, false},        // no parse code
      {4, "NNSM", "NGSM", false, false},    // Greek noun: feature 4 at byte 2
      {5, "NNSM", "NGSM", false, true},     // feature 5 at byte 3
      {12, "NNSM", "NGSF", false, true},    // byte 5: both too short
      {12, "NNSM", "NGSFX", false, false},  // one too short
      {4, "XNSM", "XNSM", false, false},    // no such feature
      {4, "Amsa", "Afsa", true, false},
      {4, "Abs", "Afsa", true, true},       // Hebrew "both" gender agrees with either
      {5, "Ampa", "Amda", true, true},      // plural and dual
      {5, "Ampa", "Amsa", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseCodesAgree(c.feature, c.a, c.b, c.hebrew), c.agree)
        << c.feature << " " << c.a << " " << c.b;
}

}  // namespace

namespace {

TEST(AgreeModifierTest, RootTextsShareAPartOrMatchInOrder) {
  const std::vector<std::string> none;
  const std::vector<std::string> prefixes{"ek", "apo"};
  EXPECT_TRUE(RootTextsAgree("ek, ballo", "ballo", false, none));
  EXPECT_FALSE(RootTextsAgree("ek, ballo", "apo, lego", false, none));
  // A shared prefix alone does not count when prefixes are skipped.
  EXPECT_TRUE(RootTextsAgree("ek, ballo", "ek, lego", false, none));
  EXPECT_FALSE(RootTextsAgree("ek, ballo", "ek, lego", false, prefixes));
  // In order: the last pair compared decides.
  EXPECT_TRUE(RootTextsAgree("ek,ballo", "ek, ballo, x", true, none));
  EXPECT_FALSE(RootTextsAgree("ek, ballo", "ballo", true, none));
}

}  // namespace

namespace {

TEST(PrePostModifierTest, TheConstructPlacesAndBoundsTheNegatedWord) {
  // Four columns; the negated word stands in column 3 of them.
  TPrePostPlan between = PlanPrePost(3, 3, 0, 4, {});
  EXPECT_TRUE(between.between);
  EXPECT_EQ(between.maxDistance, kDefaultPrePostWindow);
  EXPECT_EQ(between.position, 2);

  TPrePostPlan within = PlanPrePost(3, 3, 0, 4, {{101, 2, 3, "2-5"}});
  EXPECT_FALSE(within.between);
  EXPECT_FALSE(within.backward);
  EXPECT_EQ(within.minDistance, 2);
  EXPECT_EQ(within.maxDistance, 5);

  // A relation starting at the negated column looks back from the next word.
  TPrePostPlan back = PlanPrePost(3, 3, 0, 4, {{101, 3, 4, "3"}, {103, 3, 4, "gender"}});
  EXPECT_TRUE(back.backward);
  EXPECT_EQ(back.position, 3);
  EXPECT_EQ(back.minDistance, 0);
  EXPECT_EQ(back.maxDistance, 3);
  ASSERT_EQ(back.agreements.size(), 1u);
  EXPECT_EQ(back.agreements[0], (std::pair<int16_t, int16_t>{3, 4}));

  // Before the first word.
  TPrePostPlan first = PlanPrePost(1, 1, 0, 3, {});
  EXPECT_TRUE(first.backward);
  EXPECT_FALSE(first.between);
  EXPECT_EQ(first.position, 1);
}

}  // namespace

namespace {

// A word list held in memory.
class TListOfWords : public TProtoWordList {
 public:
  explicit TListOfWords(const std::vector<std::string>& words) {
    for (const std::string& w : words) InsertWord(w, GetCount() + 1);
  }
};

// Roots whose lexical forms are "agape", "agapao" (numbered) and "logos".
class TThreeRoots : public TSearchRoots {
 public:
  TProtoWordList* RootList() override { return &fRoots; }
  TProtoWordList* SecondList() override { return &fRoots; }
  std::string RootText(int32_t root) override { return root == 1 ? "agape" : root == 2 ? "agapao_7" : "logos"; }
  TListOfWords fRoots{{"agap", "agap, ag", "log"}};
};

TEST(AgreeModifierTest, RootsComeFromTheRootsModuleByLexicalForm) {
  TThreeRoots roots;
  auto rootOf = RootsOfLexicalForms(&roots);
  ASSERT_TRUE(rootOf);
  std::string root;
  EXPECT_TRUE(rootOf("agapao", root));
  EXPECT_EQ(root, "agap, ag");
  EXPECT_TRUE(rootOf("logos_2", root));
  EXPECT_EQ(root, "log");
  EXPECT_FALSE(rootOf("zeta", root));
  EXPECT_FALSE(RootsOfLexicalForms(nullptr));

  // Words 1 and 2 share the part "agap" of their roots; word 3's root is another.
  TListOfWords lexical({"agape", "agapao", "logos"});
  ScanDataRec rec;
  rec.fWords[2] = std::make_unique<TLongIntArray>();
  for (int32_t c : {1, 2, 3}) rec.fWords[2]->Add(c);
  TAgreeModifier agree(1, 2, {15}, false, false, false, nullptr, nullptr);
  agree.fLexList = &lexical;
  EXPECT_FALSE(agree.WordsAgree(rec, 1, 2)) << "no roots module: no agreement";
  agree.fRootOf = rootOf;
  EXPECT_TRUE(agree.WordsAgree(rec, 1, 2));
  EXPECT_FALSE(agree.WordsAgree(rec, 1, 3));
}

}  // namespace

// Syntax matching at one word against hand-built syntax records of the
// general and the third Hebrew syntax database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/text/word_group.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/text/search_operators.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/syntax/syntax_items.h"
#include "search/syntax/syntax_match.h"
#include "search/syntax/syntax_unit.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "support/string_list_fakes.h"

namespace {

// A fine node (letter, number) per level.
struct TNode {
  char letter;
  int16_t number;
};

class SyntaxMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    // The list of that number holds parse categories, never the kind letters.
    for (int16_t i = 1; i <= 5; ++i) fLists.fTexts[{3002, i}] = std::string(1, "PNARV"[i - 1]);
  }
  void TearDown() override {
    fWords.Clear();
    gLocalizableStrResource = fSaved;
  }

  // A general-kind word under one coarse clause 'L' 1 with the given fine nodes.
  void AddWord(std::initializer_list<TNode> nodes, bool startsUnit = false) {
    auto* w = new TTellwickWdInfo();
    w->fL = 1;
    w->fLevelKinds[0] = 'L';
    w->fLevelNumbers[0] = 1;
    w->fLevelDepths[0] = 1;
    for (const TNode& n : nodes) {
      w->fBracketLabels[static_cast<size_t>(w->fD)] = n.letter;
      w->fBracketNumbers[static_cast<size_t>(w->fD)] = n.number;
      ++w->fD;
    }
    w->fSentenceStart = startsUnit;
    fWords.Add(w);
  }

  TSyntaxMatchState State() {
    TSyntaxMatchState s;
    s.fSyntaxNodes = &fWords;
    s.fSyntaxWordCount = fWords.Count();
    return s;
  }

  // Whether a condition of these codes holds at the word; hits in fHits.
  bool Holds(int16_t kind, std::initializer_list<int64_t> codes, int32_t position, bool negated = false) {
    TWdGroup group;
    for (int64_t code : codes) {
      TOperatorRec item;
      item.fCode = code;
      AddSyntaxItem(group, item);
    }
    fState = State();
    bool special = false;
    char element = ' ';
    int16_t level = 0;
    return MatchSyntaxCondition(fState, kind, group, negated, position, special, element, level);
  }

  // The condition of one item with its depth list, tested against inner hits
  // (word lists) that all get the level entry 0.
  bool HoldsOnHits(int64_t code, std::initializer_list<int16_t> depths,
                   std::initializer_list<std::vector<int32_t>> hits, int32_t position, int16_t kind = 0) {
    TWdGroup group;
    TOperatorRec item;
    item.fCode = code;
    int16_t k = 1;
    for (int16_t d : depths) item.fDepth->Put(d, k++);
    AddSyntaxItem(group, item);
    fInner.clear();
    for (const auto& words : hits) {
      THitEntry h;
      h.numWdHits = static_cast<int32_t>(words.size());
      for (size_t i = 0; i < words.size(); ++i) h.wdHits[i] = words[i];
      fInner.push_back(h);
    }
    fState = State();
    fState.fReferenceHits = &fInner;
    bool special = false;
    char element = ' ';
    int16_t level = 0;
    return MatchSyntaxCondition(fState, kind, group, false, position, special, element, level);
  }
  std::vector<int32_t> ClauseHitWords(size_t n) const {
    const THitEntry& h = fState.fClauseHits.at(n);
    return {h.wdHits.begin(), h.wdHits.begin() + h.numWdHits};
  }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  std::vector<THitEntry> fInner;
  TSyntaxArray fWords;
  TSyntaxMatchState fState;
};

// Numbered code, letter 'S', with the level digit given.
int64_t NumberedSubject(int level) { return -5000 + level * 1000 + 200; }

TEST_F(SyntaxMatchTest, NumberedCodesTestTheShapeOfTheConstituent) {
  // Subject 1 interrupted by a predicate: two ranges.
  AddWord({{'S', 1}});
  AddWord({{'P', 2}});
  AddWord({{'S', 1}});
  AddWord({{'P', 3}});
  struct Case {
    int level;
    int32_t position;
    bool holds;
  };
  const Case interrupted[] = {{1, 1, true}, {3, 1, false}, {2, 1, true}, {2, 3, true}, {1, 2, false}};
  for (const Case& c : interrupted) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.position));
    EXPECT_EQ(Holds(0, {NumberedSubject(c.level)}, c.position), c.holds);
  }
  EXPECT_EQ(fState.fSyntaxMatchCount, 0);

  // Without the interruption the subject is one range.
  fWords.Clear();
  AddWord({{'S', 1}});
  AddWord({{'S', 1}});
  AddWord({{'P', 3}});
  EXPECT_TRUE(Holds(0, {NumberedSubject(3)}, 1));
  ASSERT_EQ(fState.fSyntaxMatchCount, 1);
  EXPECT_EQ(fState.fSyntaxMatchPos[0], 0);
  EXPECT_EQ(fState.fSyntaxMatchNode[0], 2);
  // The node begins at word 1 only.
  EXPECT_FALSE(Holds(0, {NumberedSubject(3)}, 2));
}

TEST_F(SyntaxMatchTest, NodeRangesEndAtTheVerseAndAtAUnitStart) {
  AddWord({{'S', 1}});
  AddWord({{'P', 2}});
  AddWord({{'S', 1}}, true);
  AddWord({{'P', 3}});
  const TSyntaxMatchState s = State();
  TScanLimits ranges;
  CollectNodeRanges(1, 4, ranges, false, true, s);
  EXPECT_EQ(ranges, (TScanLimits{{4, 4}}));
  // Word 3 starts a new unit: it ends the walk from word 1.
  CollectNodeRanges(1, 1, ranges, false, true, s);
  EXPECT_EQ(ranges, (TScanLimits{{1, 1}}));
  // Searching back from word 3 starts at its own unit.
  CollectNodeRanges(1, 3, ranges, true, true, s);
  EXPECT_EQ(ranges, (TScanLimits{{3, 3}}));
  bool inside = false;
  EXPECT_EQ(FindRangeOfWord(2, TScanLimits{{1, 1}, {3, 4}}, inside), 1);
  EXPECT_FALSE(inside);
  EXPECT_EQ(FindRangeOfWord(4, TScanLimits{{1, 1}, {3, 4}}, inside), 2);
  EXPECT_TRUE(inside);
  // Positions past the records never match.
  EXPECT_FALSE(Holds(0, {NumberedSubject(1)}, 9));
}

TEST_F(SyntaxMatchTest, AnyItemSufficesAndHitsStopAtThirtyTwo) {
  AddWord({{'S', 1}, {'C', 2}});
  AddWord({{'S', 1}, {'C', 2}});
  // Object, predicate, then the subject: the third item alone holds.
  // The word's own level is 'C': neither a subject nor a predicate word.
  EXPECT_FALSE(Holds(0, {-5030, -5040}, 1));
  EXPECT_TRUE(Holds(0, {-5030, -5050}, 1));
  EXPECT_TRUE(Holds(0, {NumberedSubject(5) + 100, -5040, NumberedSubject(1)}, 1));
  EXPECT_FALSE(Holds(0, {NumberedSubject(5) + 100, -5040, NumberedSubject(1)}, 1, true));

  // Forty levels that all begin at the word keep the first 32 hits.
  fWords.Clear();
  auto* w = new TTellwickWdInfo();
  w->fL = 1;
  w->fLevelKinds[0] = 'L';
  w->fLevelDepths[0] = 1;
  for (int16_t n = 0; n < 40; ++n) {
    w->fBracketLabels[static_cast<size_t>(n)] = 'S';
    w->fBracketNumbers[static_cast<size_t>(n)] = static_cast<int16_t>(n + 1);
  }
  w->fD = 40;
  fWords.Add(w);
  EXPECT_TRUE(Holds(0, {-5000 + 1000 + 100}, 1));  // any of the eight letters
  EXPECT_EQ(fState.fSyntaxMatchCount, kMaxSyntaxHits);
  EXPECT_EQ(fState.fSyntaxMatchPos[31], 31);
}

TEST_F(SyntaxMatchTest, OwnConstituentDHoldsOnADeepestCoarseR) {
  const int64_t wd = std::stoll("710000000000000") - kSyntax4CodeBase;
  for (char deepest : {'R', 'D'}) {
    SCOPED_TRACE(deepest);
    fWords.Clear();
    auto* w = new TAFWdInfo();
    w->fL = 2;
    w->fLevelKinds[0] = 'D';
    w->fLevelKinds[1] = deepest;
    w->fLevelDepths[0] = 1;
    w->fLevelDepths[1] = 2;
    w->fD = 2;
    w->fElementKinds[0] = 'S';
    w->fElementKinds[1] = 'W';
    fWords.Add(w);
    EXPECT_EQ(Holds(4, {wd}, 1), deepest == 'R');
  }
}

// A word of the second Hebrew database: one coarse level (letter, function)
// over fine levels (letter, function).
TETCBCWdInfo* PhraseWord(char levelLetter, char levelFunction, const std::vector<std::pair<char, char>>& nodes) {
  auto* w = new TETCBCWdInfo();
  w->fL = 1;
  w->fLevelKinds[0] = levelLetter;
  w->fLevelParents[0] = levelFunction;
  w->fLevelNumbers[0] = 1;
  w->fLevelDepths[0] = 1;
  for (const auto& [letter, function] : nodes) {
    w->fBracketLabels[static_cast<size_t>(w->fD)] = letter;
    w->fBracketSubLabels[static_cast<size_t>(w->fD)] = function;
    w->fBracketNumbers[static_cast<size_t>(w->fD)] = static_cast<int16_t>(w->fD + 1);
    ++w->fD;
  }
  return w;
}

TEST_F(SyntaxMatchTest, PhraseKindElementsSubphrasesAndLevels) {
  fLists.fTexts[{5614, 2}] = "PS";
  fLists.fTexts[{5615, 2}] = "rP";
  const int64_t objectLevel = 100050000 - 1000000000LL;  // function number 5: 'O'
  struct Case {
    const char* what;
    char levelFunction;
    std::vector<std::pair<char, char>> nodes;
    int64_t code;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"subject phrase", 'O', {{'P', 'S'}}, -102, true},
      {"object phrase", 'O', {{'P', 'O'}}, -102, false},
      {"subphrase under the subject", 'O', {{'P', 'S'}, {'Y', 'x'}}, -102, true},
      {"any element", 'O', {{'P', 'O'}}, -100, true},
      {"any element is no clause", 'O', {{'L', 'O'}}, -100, false},
      {"subphrase relation", 'O', {{'P', 'S'}, {'Y', 'P'}}, -30000 + 3101, true},
      {"relation in the other case", 'O', {{'P', 'S'}, {'Y', 'p'}}, -30000 + 3101, false},
      {"object clause level", 'O', {{'P', 'S'}}, objectLevel, true},
      {"subject clause level", 'S', {{'P', 'S'}}, objectLevel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fWords.Clear();
    fWords.Add(PhraseWord('L', c.levelFunction, c.nodes));
    EXPECT_EQ(Holds(3, {c.code}, 1), c.holds);
  }
}

TEST_F(SyntaxMatchTest, ElementKindWordLettersAndLevels) {
  fLists.fTexts[{3162, 1}] = "W";
  fLists.fTexts[{3042, 2}] = "P";
  const int64_t wordW = std::stoll("610000000000000") - kSyntax4CodeBase;
  const int64_t levelP = std::stoll("202000000000000") - kSyntax4CodeBase;  // 'L' with function 'P'
  struct Case {
    const char* what;
    char textLetter;
    char fineLetter;
    char fineFunction;
    int64_t code;
    bool holds;
  };
  const Case cases[] = {
      {"word letter", 'W', 'S', 'O', wordW, true},
      {"other word letter", 'X', 'S', 'O', wordW, false},
      {"level with its function", 'W', 'L', 'P', levelP, true},
      {"level with another function", 'W', 'L', 'A', levelP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fWords.Clear();
    auto* w = new TAFWdInfo();
    w->fL = 1;
    w->fLevelKinds[0] = 'D';
    w->fLevelDepths[0] = 1;
    w->fD = 1;
    w->fElementKinds[0] = c.fineLetter;
    w->fElementTypes[0] = c.fineFunction;
    w->fTextChars[0] = c.textLetter;
    fWords.Add(w);
    EXPECT_EQ(Holds(4, {c.code}, 1), c.holds);
  }
}

TEST_F(SyntaxMatchTest, GroupPartnersAreSoughtInsideTheUnit) {
  auto add = [this](char mark, bool startsUnit) {
    auto* w = new TTellwickWdInfo();
    w->fD = 1;
    w->fBracketLabels[0] = 'S';
    w->fDepthMarks[0] = mark;
    w->fSentenceStart = startsUnit;
    fWords.Add(w);
  };
  // Marks: 1 '2', 2 ' ', 3 '2', 4 (unit start) '2', 5 '3'.
  add('2', true);
  add(' ', false);
  add('2', false);
  add('2', true);
  add('3', false);
  const TSyntaxMatchState s = State();
  bool fromRelated = true;
  struct Case {
    int32_t position;
    int32_t partner;
  };
  // Word 3 looks back first; word 4 starts a unit and finds nobody beyond it.
  const Case cases[] = {{1, 3}, {3, 1}, {4, 0}, {5, 0}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(FindGroupPartner(s, c.position, fromRelated), c.partner);
  }
  EXPECT_FALSE(fromRelated);
}

TEST_F(SyntaxMatchTest, GeneralKindClauseLevelsAndMarks) {
  struct Case {
    const char* what;
    char levelFunction;
    char levelExtra;
    char mark;
    int64_t code;
    bool holds;
  };
  const Case cases[] = {
      {"clause level of a subject", 'S', ' ', ' ', -38960, true},
      {"clause level of an adverbial", 'A', ' ', ' ', -38960, false},
      {"any clause level with an extra letter", 'A', 'R', ' ', -50000 + 31010, true},
      {"any clause level without one", 'A', ' ', ' ', -50000 + 31010, false},
      {"word of a group", 'S', ' ', '4', -5140, true},
      {"word of no group", 'S', ' ', ' ', -5140, false},
      {"word with a dash mark", 'S', ' ', '-', -5150, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fWords.Clear();
    auto* w = new TTellwickWdInfo();
    w->fL = 1;
    w->fLevelKinds[0] = 'L';
    w->fLevelParents[0] = c.levelFunction;
    w->fLevelLabels[0] = c.levelExtra;
    w->fLevelNumbers[0] = 1;
    w->fLevelDepths[0] = 1;
    w->fD = 1;
    w->fBracketLabels[0] = 'L';
    w->fDepthMarks[0] = c.mark;
    fWords.Add(w);
    EXPECT_EQ(Holds(0, {c.code}, 1), c.holds);
  }
}

}  // namespace

namespace {

using ClauseWords = std::vector<int32_t>;

TEST_F(SyntaxMatchTest, InnerHitsAreAcceptedInsideTheElementOfTheirWindow) {
  AddWord({{'C', 1}, {'S', 1}, {'X', 1}});
  AddWord({{'C', 1}, {'S', 1}, {'X', 2}});
  AddWord({{'C', 1}, {'P', 2}});
  struct Case {
    const char* what;
    std::initializer_list<int16_t> depths;
    std::vector<int32_t> hit;
    int32_t position;
    bool holds;
  };
  const Case cases[] = {
      {"both words in the subject", {2, 1}, {1, 2}, 1, true},
      {"second word deeper than its depth allows", {2, 0}, {1, 2}, 1, false},
      {"a window of depth 0 tries only the word's own level", {0, 5}, {1, 2}, 1, false},
      {"a word outside the subject", {2, 5, 5}, {1, 3}, 1, false},
      {"a hit that begins elsewhere", {2, 1}, {2, 1}, 1, false},
      {"one word needs no containment", {1}, {2}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoldsOnHits(NumberedSubject(1), c.depths, {c.hit}, c.position), c.holds);
    EXPECT_EQ(fState.fClauseHits.empty(), !c.holds);
    // The word-alone hits stay untouched.
    EXPECT_EQ(fState.fSyntaxMatchCount, 0);
  }
  ASSERT_TRUE(HoldsOnHits(NumberedSubject(1), {2, 1}, {{1, 2}}, 1));
  ASSERT_EQ(fState.fClauseHits.size(), 1u);
  EXPECT_EQ(ClauseHitWords(0), (ClauseWords{1, 2}));
  // Raised to the subject's level (2), less one.
  EXPECT_EQ(fState.fClauseHits[0].hitLevels[0], 1);
  EXPECT_EQ(fState.fClauseHits[0].hitLevels[1], 1);
  // Without an inner construct the same item tests the word alone.
  EXPECT_TRUE(Holds(0, {NumberedSubject(1)}, 1));
  EXPECT_TRUE(fState.fClauseHits.empty());
}

TEST_F(SyntaxMatchTest, RecordsAndHitsThatPointPastTheirDataNeverMatch) {
  // Word 1 has one other analysis; word 2 none.
  AddWord({{'C', 1}, {'S', 1}, {'X', 1}}, true);
  auto* other = new TTellwickWdInfo();
  other->Assign(*fWords.Get(1), true);
  fWords.AddAlternative(other);
  AddWord({{'C', 1}, {'S', 1}, {'X', 2}});
  AddWord({{'C', 1}, {'P', 2}});
  struct RelatedCase {
    int64_t code;
    int32_t position;
    bool holds;
  };
  const RelatedCase related[] = {
      {-5130, 1, true},   // a first other analysis
      {-5131, 1, false},  // a second one it lacks
      {-5132, 1, false},  // a third
      {-5130, 2, false},
  };
  for (const RelatedCase& c : related) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.position));
    EXPECT_EQ(Holds(0, {c.code}, c.position), c.holds);
  }

  // Inner hits over both subject words, each damaged in one way.
  struct HitCase {
    const char* what;
    std::function<void(THitEntry&)> damage;
    bool holds;
  };
  const HitCase hits[] = {
      {"sound", [](THitEntry&) {}, true},
      {"a level far past the record", [](THitEntry& h) { h.hitLevels[0] = 200; }, false},
      {"an analysis the word lacks", [](THitEntry& h) {
         h.nullTypes[0] = '0';
         h.nullHitIndex[0] = 3;
       }, false},
      {"a word past the records", [](THitEntry& h) { h.wdHits[1] = 9; }, false},
      {"a word count past the entry", [](THitEntry& h) { h.numWdHits = 40; }, false},
  };
  for (const HitCase& c : hits) {
    SCOPED_TRACE(c.what);
    TWdGroup group;
    TOperatorRec item;
    item.fCode = NumberedSubject(1);
    item.fDepth->Put(2, 1);
    for (int16_t k = 2; k <= 16; ++k) item.fDepth->Put(1, k);
    AddSyntaxItem(group, item);
    THitEntry h;
    h.numWdHits = 2;
    h.wdHits[0] = 1;
    h.wdHits[1] = 2;
    c.damage(h);
    fInner = {h};
    fState = State();
    fState.fReferenceHits = &fInner;
    bool special = false;
    char element = ' ';
    int16_t level = 0;
    EXPECT_EQ(MatchSyntaxCondition(fState, 0, group, false, 1, special, element, level), c.holds);
    EXPECT_EQ(fState.fClauseHits.size(), c.holds ? 1u : 0u);
  }
}

TEST_F(SyntaxMatchTest, AnAcceptedInnerHitGainsItsGroupPartnerInsideTheUnit) {
  auto add = [this](std::initializer_list<TNode> nodes, char mark, bool startsUnit) {
    AddWord(nodes, startsUnit);
    auto* w = static_cast<TTellwickWdInfo*>(fWords.Get(fWords.Count()));
    w->fDepthMarks[static_cast<size_t>(w->fD - 1)] = mark;
  };
  // Subject word 1 marked '2'; the next '2' stands two words on.
  add({{'C', 1}, {'S', 1}}, '2', true);
  add({{'C', 1}, {'P', 2}}, ' ', false);
  add({{'C', 1}, {'P', 2}}, '2', false);
  const int64_t withPartner = NumberedSubject(1) + 2;
  ASSERT_TRUE(HoldsOnHits(withPartner, {1}, {{1}}, 1));
  ASSERT_EQ(fState.fClauseHits.size(), 1u);
  EXPECT_EQ(ClauseHitWords(0), (ClauseWords{1, 3}));
  EXPECT_EQ(fState.fClauseHits[0].hitLevels[1], fState.fClauseHits[0].hitLevels[0]);
  ASSERT_TRUE(HoldsOnHits(NumberedSubject(1), {1}, {{1}}, 1));
  EXPECT_EQ(ClauseHitWords(0), (ClauseWords{1}));

  // A word that starts a unit ends the search.
  fWords.Clear();
  add({{'C', 1}, {'S', 1}}, '2', true);
  add({{'C', 1}, {'P', 2}}, ' ', false);
  add({{'C', 2}, {'P', 2}}, '2', true);
  ASSERT_TRUE(HoldsOnHits(withPartner, {1}, {{1}}, 1));
  EXPECT_EQ(ClauseHitWords(0), (ClauseWords{1}));
}

TEST_F(SyntaxMatchTest, AWordOfAnAlternativesListContinuesTheNodeOfTheEntryBeforeIt) {
  AddWord({{'S', 1}});
  AddWord({{'S', 1}});
  AddWord({{'P', 2}});
  AddWord({{'S', 1}});
  TSyntaxMatchState s = State();
  EXPECT_TRUE(NodeBeginsAtWord(s, 4, 1));
  EXPECT_FALSE(NodeBeginsAtWord(s, 2, 1));
  s.fAlternatives = {2, 4};
  EXPECT_FALSE(NodeBeginsAtWord(s, 4, 1));
  // The list's first entry still looks at the word before it.
  s.fAlternatives = {3, 1};
  EXPECT_TRUE(NodeBeginsAtWord(s, 3, 1));
}

TEST_F(SyntaxMatchTest, ASlotWithAnInnerConstructTakesItsHitsInCodePositions) {
  AddWord({{'C', 1}, {'S', 1}});
  AddWord({{'C', 1}, {'S', 1}});
  AddWord({{'C', 1}, {'P', 2}});
  ScanDataRec rec;
  rec.fSyntaxNodes = &fWords;
  rec.fSyntaxWordCount = fWords.Count();
  // Word n stands at code position 2n (a marker before each word).
  rec.fWordIndex = std::make_unique<TVerseWordIndex>();
  for (int32_t n = 1; n <= 3; ++n) rec.fWordIndex->fPositions.Add(2 * n);
  rec.fWordIndexBuilt = true;
  TTagSet slot;
  auto* group = new TWdGroup();
  TOperatorRec item;
  item.fCode = NumberedSubject(1);
  item.fDepth->Put(1, 1);
  item.fDepth->Put(1, 2);
  AddSyntaxItem(*group, item);
  int16_t error = 0;
  slot.AddGroup(kCondSyntax, group, error, false, false);
  ASSERT_EQ(error, 0);
  THitEntry inner;
  inner.numWdHits = 2;
  inner.wdHits[0] = 2;
  inner.wdHits[1] = 4;
  auto test = [&](int32_t codePos) {
    slot.fSyntaxHits->Clear();
    bool special = false;
    return MatchUnitSyntax(rec, slot, *slot.Condition(1), codePos, special);
  };

  // Without an inner construct the hits are ignored: the word alone holds.
  slot.fReferenceHits->AppendEntry(inner);
  EXPECT_TRUE(test(2));
  EXPECT_EQ(slot.fSyntaxHits->fHitIndex->GetCount(), 0);

  slot.fClauseUnit = std::make_unique<TParseUnit>(nullptr, nullptr);
  EXPECT_TRUE(test(2));
  ASSERT_EQ(slot.fSyntaxHits->fHitIndex->GetCount(), 1);
  EXPECT_EQ(slot.fSyntaxHits->fHitIndex->GetWdHit(1, 1), 2);
  EXPECT_EQ(slot.fSyntaxHits->fHitIndex->GetWdHit(2, 1), 4);
  EXPECT_EQ(slot.fSyntaxHits->fHitIndex->GetHitLevel(2, 1), 1);
  // Word 2 holds the subject too, but no inner hit begins there.
  EXPECT_FALSE(test(4));
  // An inner hit reaching the predicate is refused.
  slot.fReferenceHits->Clear();
  inner.wdHits[1] = 6;
  slot.fReferenceHits->AppendEntry(inner);
  EXPECT_FALSE(test(2));
  rec.fSyntaxNodes = nullptr;
}

TEST_F(SyntaxMatchTest, PhraseKindInnerHitsStepOverSubphrases) {
  fLists.fTexts[{5614, 2}] = "PS";
  const int64_t subjectPhrase = 1200 - 20000;  // class 1, entry 2
  fWords.Add(PhraseWord('L', 'O', {{'P', 'S'}, {'Y', 'x'}}));
  fWords.Add(PhraseWord('L', 'O', {{'P', 'S'}, {'Y', 'x'}}));
  fWords.Add(PhraseWord('L', 'O', {{'V', 'O'}}));
  // The subphrase level counts as its phrase, and so does the phrase level.
  ASSERT_TRUE(HoldsOnHits(subjectPhrase, {1, 0}, {{1, 2}}, 1, 3));
  ASSERT_EQ(fState.fClauseHits.size(), 2u);
  EXPECT_EQ(fState.fClauseHits[0].hitLevels[0], 1);
  EXPECT_EQ(fState.fClauseHits[1].hitLevels[0], 0);
  EXPECT_EQ(ClauseHitWords(1), (ClauseWords{1, 2}));
  // The verb phrase lies outside the subject.
  EXPECT_FALSE(HoldsOnHits(subjectPhrase, {1, 5}, {{1, 3}}, 1, 3));
}

TEST_F(SyntaxMatchTest, ElementKindCoarseLevelsInTheWindowTakeInnerHits) {
  auto add = [this](int16_t clause) {
    auto* w = new TAFWdInfo();
    w->fL = 2;
    w->fLevelKinds[0] = 'D';
    w->fLevelNumbers[0] = clause;
    w->fLevelDepths[0] = 1;
    w->fLevelKinds[1] = 'R';
    w->fLevelNumbers[1] = 1;
    w->fLevelDepths[1] = 2;
    w->fD = 3;
    w->fElementKinds[0] = 'S';
    w->fElementKinds[1] = 'L';
    w->fElementKinds[2] = 'P';
    fWords.Add(w);
  };
  add(1);
  add(1);
  add(2);
  const int64_t anyD = std::stoll("100000000000000") - kSyntax4CodeBase;
  struct Case {
    const char* what;
    std::initializer_list<int16_t> depths;
    std::vector<int32_t> hit;
    bool holds;
  };
  const Case cases[] = {
      {"both words in the D node", {2, 2}, {1, 2}, true},
      {"the second word too deep", {2, 1}, {1, 2}, false},
      {"the D node above the window", {1, 2}, {1, 2}, false},
      {"a word of the next D node", {2, 2}, {1, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoldsOnHits(anyD, c.depths, {c.hit}, 1, 4), c.holds);
    EXPECT_TRUE(fState.fCoarseWithClause);
    EXPECT_FALSE(fState.fCoarseWithoutClause);
  }
  ASSERT_TRUE(HoldsOnHits(anyD, {2, 2}, {{1, 2}}, 1, 4));
  EXPECT_EQ(fState.fClauseHits.at(0).hitLevels[1], 0);
}

}  // namespace

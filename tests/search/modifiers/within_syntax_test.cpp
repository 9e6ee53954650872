// Relations over syntax units: a within relation whose side is a syntax
// condition measures from the end of that side's unit, and a negated word of
// an inner construct is sought inside the unit its clause slot matched in.
#include <gtest/gtest.h>

#include <memory>

#include "modules/text/word_group.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/text/search_operators.h"
#include "search/modifiers/search_modifiers.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_term.h"
#include "search/syntax/syntax_items.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

namespace {

class WithinSyntaxTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fRec.fSyntaxNodes = nullptr;
    fWords.Clear();
  }
  // A general-kind word under clause 'L' 1 in one fine node (letter, number).
  void AddWord(char letter, int16_t number) {
    fIndex.fPositions.Add(fWords.Count() + 1);
    auto* w = new TTellwickWdInfo();
    w->fL = 1;
    w->fLevelKinds[0] = 'L';
    w->fLevelNumbers[0] = 1;
    w->fLevelDepths[0] = 1;
    w->fBracketLabels[0] = letter;
    w->fBracketNumbers[0] = number;
    w->fD = 1;
    w->fSentenceStart = fWords.Count() == 0;
    fWords.Add(w);
  }
  // A term of two slots: the first with a syntax condition of the code (0: a plain word).
  std::unique_ptr<TWdSequence> Term(int64_t fromCode, int32_t fromWord, int32_t toWord) {
    auto term = std::make_unique<TWdSequence>();
    auto* first = new TTagSet();
    if (fromCode != 0) {
      auto* group = new TWdGroup();
      TOperatorRec item;
      item.fCode = fromCode;
      AddSyntaxItem(*group, item);
      int16_t error = 0;
      first->AddGroup(kCondSyntax, group, error, false, false);
    }
    first->fMatchedWord = fromWord;
    auto* second = new TTagSet();
    second->fMatchedWord = toWord;
    term->AddTagSet(first);
    term->AddTagSet(second);
    fRec.fSyntaxNodes = &fWords;
    fRec.fSyntaxWordCount = fWords.Count();
    fRec.fSyntaxKind = 0;
    return term;
  }

  TSyntaxArray fWords;
  ScanDataRec fRec;
  TVerseWordIndex fIndex;
};

TEST_F(WithinSyntaxTest, ASyntaxSideCountsFromTheEndOfItsUnit) {
  // A subject of two words, a predicate, an object.
  AddWord('S', 1);
  AddWord('S', 1);
  AddWord('P', 1);
  AddWord('O', 1);
  struct Case {
    int64_t code;  // 0: the first slot is a plain word
    int32_t distance;
    bool holds;
  };
  const Case cases[] = {
      {0, 2, false},     // plain words: three apart
      {0, 3, true},
      {-3800, 2, true},  // the numbered subject ends at word 2: two apart
      {-3800, 1, false},
      {-5030, 2, false},  // a word-level code: the word itself again
      {-38960, 1, true},  // a clause-level unit holds the other word: zero apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " within " + std::to_string(c.distance));
    auto term = Term(c.code, 1, 4);
    TWithinModifier within(1, 2, c.distance, 0, false, nullptr, nullptr);
    EXPECT_EQ(within.Test(fRec, fIndex, term.get()), c.holds);
    TWithinModifier negated(1, 2, c.distance, 0, true, nullptr, nullptr);
    EXPECT_EQ(negated.Test(fRec, fIndex, term.get()), !c.holds);
  }
}

TEST_F(WithinSyntaxTest, ASyntaxUnitTouchingTheOtherWordMayBeZeroApart) {
  AddWord('S', 1);
  AddWord('S', 1);
  AddWord('P', 1);
  // The second slot's word lies inside the subject: distance 0 is allowed for units.
  auto inside = Term(-3800, 1, 2);
  TWithinModifier within(1, 2, 1, 0, false, nullptr, nullptr);
  EXPECT_TRUE(within.Test(fRec, fIndex, inside.get()));
  // Records missing for the word: the unit cannot be measured.
  auto past = Term(-3800, 7, 8);
  EXPECT_FALSE(within.Test(fRec, fIndex, past.get()));
}

TEST_F(WithinSyntaxTest, ANegatedInnerWordCountsOnlyInsideTheUnitOfItsHit) {
  // Two units of three words.
  for (int16_t n : {1, 1, 1, 2, 2, 2}) AddWord('C', n);
  fRec.fSyntaxNodes = &fWords;
  fRec.fSyntaxWordCount = fWords.Count();
  // The inner construct: one word, and a negated word (any word) after it.
  TWdSequence inner;
  inner.AddTagSet(new TTagSet());
  auto negated = std::make_unique<TWdSequence>();
  negated->AddTagSet(new TTagSet());
  TPrePostModifier after(1, std::move(negated), 0, 100, false, false, nullptr, nullptr);
  struct Case {
    std::vector<int32_t> hitWords;  // the clause slot's hits, one word each
    bool holds;
    int32_t left;
  };
  const Case cases[] = {
      {{3}, true, 1},      // the last word of its unit: nothing after it there
      {{4}, false, 0},     // words 5 and 6 follow inside its unit
      {{4, 3}, true, 1},   // the hit at word 4 is dropped, the one at 3 stays
      {{}, false, 0},      // no hit to look in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitWords.size());
    TTagSet slot;
    for (int32_t w : c.hitWords) {
      THitEntry h;
      h.numWdHits = 1;
      h.wdHits[0] = w;
      h.hitLevels[0] = 0;  // accepted at the fine node of level 1 (held as the level less one)
      slot.fSyntaxHits->AppendEntry(h);
    }
    inner.GetTagSet(1)->fMatchedWord = 2;
    EXPECT_EQ(PrePostHoldsInClauseHits(after, fRec, fIndex, inner, slot), c.holds);
    EXPECT_EQ(slot.fSyntaxHits->fHitIndex->GetCount(), c.left);
    EXPECT_EQ(inner.GetTagSet(1)->fMatchedWord, 2) << "the inner slot's own word comes back";
  }
  // Over the whole unit instead, the word after 3 would count.
  inner.GetTagSet(1)->fMatchedWord = 3;
  EXPECT_FALSE(after.Test(fRec, fIndex, &inner));
}

// A general-kind word: one coarse level over fine nodes (letter, number).
TTellwickWdInfo* NodesWord(const std::vector<std::pair<char, int16_t>>& nodes) {
  auto* w = new TTellwickWdInfo();
  w->fL = 1;
  w->fLevelKinds[0] = 'L';
  w->fLevelNumbers[0] = 1;
  w->fLevelDepths[0] = 1;
  for (const auto& [letter, number] : nodes) {
    w->fBracketLabels[static_cast<size_t>(w->fD)] = letter;
    w->fBracketNumbers[static_cast<size_t>(w->fD)] = number;
    ++w->fD;
  }
  return w;
}

// A slot whose only condition is one syntax item of the code and depth.
TTagSet* SyntaxSlot(int64_t code, int16_t depth) {
  auto* set = new TTagSet();
  auto* group = new TWdGroup();
  TOperatorRec item;
  item.fCode = code;
  item.fDepth->Put(depth, 1);
  AddSyntaxItem(*group, item);
  int16_t error = 0;
  set->AddGroup(kCondSyntax, group, error, false, false);
  return set;
}

TEST_F(WithinSyntaxTest, ANegatedInnerWordIsHeldToTheClausesDepthAndToThePivotsKindOfConstituent) {
  // One clause (level 2) of four words: a subject, a predicate, an object
  // whose first word opens a subject of its own one level deeper.
  fWords.Add(NodesWord({{'U', 1}, {'C', 1}, {'S', 1}}));
  fWords.Add(NodesWord({{'U', 1}, {'C', 1}, {'P', 2}}));
  fWords.Add(NodesWord({{'U', 1}, {'C', 1}, {'O', 3}, {'S', 4}}));
  fWords.Add(NodesWord({{'U', 1}, {'C', 1}, {'O', 3}}));
  fWords.Get(1)->fSentenceStart = true;
  for (int32_t n = 1; n <= 4; ++n) fIndex.fPositions.Add(n);
  fRec.fSyntaxNodes = &fWords;
  fRec.fSyntaxWordCount = fWords.Count();
  fRec.fSyntaxKind = 0;
  fRec.fNeedSyntax = true;
  fRec.fWordIndex = std::make_unique<TVerseWordIndex>();
  for (int32_t n = 1; n <= 4; ++n) fRec.fWordIndex->fPositions.Add(n);
  fRec.fWordIndexBuilt = true;
  const int64_t numberedSubject = -3800;
  const int64_t subjectWord = -5030;  // the word's own constituent is a subject

  struct Case {
    const char* name;
    int16_t clauseDepth;     // of the clause slot's item
    int64_t negatedCode;     // 0: the negated word is any word
    bool negatedHasClause;   // the negated word is read through an inner construct of its own
    int32_t pivot;           // the clause hit's word
    bool holds;
    int16_t hitLevel = 1;    // held less one: 1 is the clause at level 2
  };
  const Case cases[] = {
      // The subject at word 3 lies at level 4: the clause (level 2) reaches it with depth 2.
      {"a subject within the depth", 2, subjectWord, false, 1, false},
      {"a subject past the depth", 1, subjectWord, false, 1, true},
      {"any depth", 9, subjectWord, false, 1, false},
      {"a plain word is not held to levels", 0, 0, false, 1, false},
      // Through an inner construct of its own only the pivot's kind of constituent counts.
      {"the pivot's kind: a subject", 0, 0, true, 1, false},
      {"the pivot's kind: a predicate", 0, 0, true, 2, true},
      // A hit accepted at the top level is sought in all of it, not in the pivot's own node.
      {"a hit at the top level", 0, 0, false, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWdSequence inner;
    inner.AddTagSet(new TTagSet());
    auto negatedTerm = std::make_unique<TWdSequence>();
    negatedTerm->AddTagSet(c.negatedCode != 0 ? SyntaxSlot(c.negatedCode, 0) : new TTagSet());
    if (c.negatedHasClause) negatedTerm->GetTagSet(1)->fClauseUnit = std::make_unique<TParseUnit>(nullptr, nullptr);
    TPrePostModifier after(1, std::move(negatedTerm), 0, 100, false, false, nullptr, nullptr);
    std::unique_ptr<TTagSet> slot(SyntaxSlot(numberedSubject, c.clauseDepth));
    THitEntry h;
    h.numWdHits = 1;
    h.wdHits[0] = c.pivot;
    h.hitLevels[0] = c.hitLevel;
    slot->fSyntaxHits->AppendEntry(h);
    EXPECT_EQ(PrePostHoldsInClauseHits(after, fRec, fIndex, inner, *slot), c.holds);
    EXPECT_EQ(slot->fSyntaxHits->fHitIndex->GetCount(), c.holds ? 1 : 0);
  }
  fRec.fWordIndex.reset();
}

TEST_F(WithinSyntaxTest, AClauseMatchedAtACoarseLevelSeeksTheNegatedWordInItsCoarseUnit) {
  // Two words of one coarse clause (level 2) whose fine nodes at level 2 differ.
  for (int16_t fineNumber : {1, 2}) {
    TTellwickWdInfo* w = NodesWord({{'U', 1}, {'C', fineNumber}});
    w->fL = 2;
    w->fLevelKinds[1] = 'L';
    w->fLevelNumbers[1] = 7;
    w->fLevelDepths[1] = 2;
    fWords.Add(w);
  }
  fWords.Get(1)->fSentenceStart = true;
  for (int32_t n = 1; n <= 2; ++n) fIndex.fPositions.Add(n);
  fRec.fSyntaxNodes = &fWords;
  fRec.fSyntaxWordCount = fWords.Count();
  for (bool coarse : {false, true}) {
    SCOPED_TRACE(coarse ? "coarse" : "fine");
    TWdSequence inner;
    inner.AddTagSet(new TTagSet());
    auto negatedTerm = std::make_unique<TWdSequence>();
    negatedTerm->AddTagSet(new TTagSet());
    TPrePostModifier after(1, std::move(negatedTerm), 0, 100, false, false, nullptr, nullptr);
    TTagSet slot;
    slot.fCoarseWithClause = coarse;
    THitEntry h;
    h.numWdHits = 1;
    h.wdHits[0] = 1;
    h.hitLevels[0] = 1;
    slot.fSyntaxHits->AppendEntry(h);
    // Fine, word 2 lies in another node; coarse, in the same clause.
    EXPECT_EQ(PrePostHoldsInClauseHits(after, fRec, fIndex, inner, slot), !coarse);
  }
}

}  // namespace

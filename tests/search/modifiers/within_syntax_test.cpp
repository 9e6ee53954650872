// Relations over syntax units: a within relation whose side is a syntax
// condition measures from the end of that side's unit, and a negated word of
// an inner construct is sought inside the unit its clause slot matched in.
#include <gtest/gtest.h>

#include <memory>

#include "modules/text/word_group.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/text/search_operators.h"
#include "search/modifiers/search_modifiers.h"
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

}  // namespace

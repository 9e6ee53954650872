// Hit entries, their flat storage and the word-level combination functions.
#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/word_hit.h"

namespace {

THitEntry Entry(TWdSequence* term, int32_t pos, int32_t delta = 0, int32_t firstWord = 0) {
  THitEntry e;
  e.fromWdSequence = term;
  e.hitPos = pos;
  e.absHitPos = firstWord != 0 ? firstWord : pos;
  e.deltaHit = delta;
  e.numWdHits = 1;
  e.wdHits[0] = firstWord != 0 ? firstWord : pos;
  return e;
}

std::vector<int32_t> HitPositionsOf(const TWordHit& hits) {
  std::vector<int32_t> out;
  for (int32_t n = 1; n <= hits.fHitIndex->GetCount(); ++n) out.push_back(hits.fHitIndex->GetHitPos(n));
  return out;
}

TEST(HitIndexTest, EntriesOccupyNinetyFourValuesAndSixteenReferences) {
  TWdSequence term;
  THitIndexArray index(20);
  THitEntry e = Entry(&term, 7, 0, 9);
  e.nSyntaxWds[0] = 3;
  e.hitLevels[0] = 2;
  e.nullHitIndex[0] = 4;
  e.nullCPos[0] = -5;
  e.nullTypes[0] = 'S';
  index.PutEntry(e, 1);
  index.PutEntry(Entry(&term, 12), 2);
  EXPECT_EQ(index.GetCount(), 2);
  EXPECT_EQ(index.fValues.Count(), 2 * 94);
  EXPECT_EQ(index.fObjects.Count(), 2 * 16);
  const int32_t expected[] = {7, 9, 0, 1, 9};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(index.fValues.Get(i + 1), expected[i]);
  EXPECT_EQ(index.fValues.Get(20), 3);   // nSyntaxWds of word 1
  EXPECT_EQ(index.fValues.Get(35), 2);   // hitLevels
  EXPECT_EQ(index.fValues.Get(50), 4);   // nullHitIndex
  EXPECT_EQ(index.fValues.Get(65), -5);  // nullCPos
  EXPECT_EQ(index.fValues.Get(80), 'S');
  EXPECT_EQ(index.fValues.Get(81), ' ');  // word 2's letter is a blank
  EXPECT_EQ(index.fValues.Get(95), 12);   // entry 2 begins
  EXPECT_EQ(index.fObjects.Get(1), reinterpret_cast<TObj*>(&term));
  std::unique_ptr<TUStrArray> names(index.fValues.GetFieldNames());
  ASSERT_EQ(names->Count(), 94);
  EXPECT_EQ(names->Get(5), u"wdHits");
  EXPECT_EQ(names->Get(94), u"nullTypes");
  // Reading past the stored entries gives an empty entry.
  THitEntry past;
  index.GetEntry(3, past);
  EXPECT_EQ(past.fromWdSequence, nullptr);
  EXPECT_EQ(past.hitPos, 0);
  EXPECT_EQ(past.nullTypes[0], ' ');
}

TEST(HitIndexTest, TheDebugDescriptionListsEveryWordOfEveryHit) {
  TWdSequence term;
  THitIndexArray index(20);
  THitEntry e = Entry(&term, 7, 0, 9);
  index.PutEntry(e, 1);
  const std::u16string text = index.ToUString(u">");
  const std::u16string body = text.substr(text.find(u"\r>\tArray size"));
  char termHex[16];
  std::snprintf(termHex, sizeof termHex, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(&term)));
  const std::string hex(termHex);
  const std::u16string want = u"\r>\tArray size: 1"
                              u"\r\r>\tHit Index: 1"
                              u"\r>\t\tfromWdSequence: 0x" + std::u16string(hex.begin(), hex.end()) +
                              u"\r>\t\thitPos: 7    absHitPos: 9"
                              u"\r>\t\tdeltaHit: 0    numWdHits: 1"
                              u"\r\r>\t\tWord 1: "
                              u"\r>\t\t\twdHits: 9    nSyntaxWds: 0"
                              u"\r>\t\t\tlocalHits: 0x00000000"
                              u"\r>\t\t\thitLevels: 0    nullHitIndex: 0"
                              u"\r>\t\t\tnullCPos: 0    nullTypes: \" \"";
  EXPECT_EQ(body, want);
}

TEST(WordHitTest, CopiesOwnTheirNestedHits) {
  TWdSequence term;
  auto source = std::make_unique<TWordHit>();
  THitEntry e = Entry(&term, 3);
  TWordHit nested;
  nested.AppendEntry(Entry(&term, 4));
  e.localHits[0] = &nested;
  source->AppendEntry(e);  // takes a deep copy of the nested hits
  TWordHit copy;
  source->CopyTo(copy);
  EXPECT_NE(copy.fHitIndex->GetLocalHit(1, 1), source->fHitIndex->GetLocalHit(1, 1));
  source.reset();  // the copy's nested hits stay alive (the sanitizer run checks)
  ASSERT_NE(copy.fHitIndex->GetLocalHit(1, 1), nullptr);
  EXPECT_EQ(copy.fHitIndex->GetLocalHit(1, 1)->fHitIndex->GetHitPos(1), 4);

  TWordHit whole;
  whole.SetWholeVerse();
  TWordHit wholeCopy;
  whole.CopyTo(wholeCopy);
  EXPECT_EQ(wholeCopy.fNumHits, 1);
  EXPECT_TRUE(wholeCopy.fWholeVerse);
  EXPECT_EQ(wholeCopy.fHitIndex->GetCount(), 0);
}

TEST(WordHitTest, AllOthersMatchComparesEveryOtherEntry) {
  TWdSequence term;
  TWordHit one;
  one.AppendEntry(Entry(&term, 3));
  THitEntry a = Entry(&term, 3);
  EXPECT_TRUE(one.AllOthersMatch(a, 1));
  TWordHit two;
  two.AppendEntry(Entry(&term, 3));
  two.AppendEntry(Entry(&term, 3));
  EXPECT_TRUE(two.AllOthersMatch(a, 2));
  TWordHit three;
  three.AppendEntry(Entry(&term, 3));
  three.AppendEntry(Entry(&term, 3));
  three.AppendEntry(Entry(&term, 5));
  for (int32_t skip = 1; skip <= 3; ++skip) {
    THitEntry e;
    three.fHitIndex->GetEntry(skip, e);
    EXPECT_FALSE(three.AllOthersMatch(e, skip)) << skip;
  }
}

class CombineTest : public ::testing::Test {
 protected:
  const TWordHit& Hits(std::initializer_list<int32_t> positions) {
    fKept.push_back(std::make_unique<TWordHit>());
    for (int32_t p : positions) fKept.back()->AppendEntry(Entry(&fTerm, p));
    return *fKept.back();
  }
  std::vector<int32_t> Combine(TFunction& f, const TWordHit& left, const TWordHit& right) {
    TWordHit result;
    bool stop = false;
    f.CombineWordHits(result, left, right, stop);
    if (result.fWholeVerse) return {-1};
    return HitPositionsOf(result);
  }
  TWdSequence fTerm;
  std::vector<std::unique_ptr<TWordHit>> fKept;
};

TEST_F(CombineTest, OrderAndDistanceDecideByTheGapBetweenHits) {
  TANDFunction after(0, nullptr, kOpAfter);
  EXPECT_EQ(Combine(after, Hits({3}), Hits({4})), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(Combine(after, Hits({3}), Hits({3})), (std::vector<int32_t>{}));
  TANDFunction within(0, nullptr, kOpWithin);
  within.fMinDistance = 2;
  within.fMaxDistance = 0;
  EXPECT_EQ(Combine(within, Hits({5}), Hits({7})), (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(Combine(within, Hits({5}), Hits({8})), (std::vector<int32_t>{}));
  within.fMinDistance = 3;
  within.fMaxDistance = 5;
  EXPECT_EQ(Combine(within, Hits({5}), Hits({7})), (std::vector<int32_t>{}));
  EXPECT_EQ(Combine(within, Hits({5}), Hits({9})), (std::vector<int32_t>{5, 9}));
}

TEST_F(CombineTest, ExclusionsMergesAndWholeVerses) {
  TANDFunction andNot(0, nullptr, kOpAndNot);
  EXPECT_EQ(Combine(andNot, Hits({2, 6}), Hits({})), (std::vector<int32_t>{2, 6}));
  TWordHit whole;
  whole.SetWholeVerse();
  EXPECT_EQ(Combine(andNot, Hits({2, 6}), whole), (std::vector<int32_t>{}));
  andNot.fRightAfter = true;
  EXPECT_EQ(Combine(andNot, Hits({2, 6}), whole), (std::vector<int32_t>{}));
  // Ordered exclusion: 2 is followed by the right hit at 4, 6 is not.
  EXPECT_EQ(Combine(andNot, Hits({2, 6}), Hits({4})), (std::vector<int32_t>{6}));

  TORFunction orFunction(0, nullptr, kOpOr);
  EXPECT_EQ(Combine(orFunction, Hits({4}), Hits({4})), (std::vector<int32_t>{4}));
  EXPECT_EQ(Combine(orFunction, Hits({1, 5}), Hits({3})), (std::vector<int32_t>{1, 3, 5}));

  TXORFunction xorFunction(0, nullptr, kOpXor);
  EXPECT_EQ(Combine(xorFunction, Hits({4}), Hits({6})), (std::vector<int32_t>{}));
  EXPECT_EQ(Combine(xorFunction, Hits({4}), Hits({})), (std::vector<int32_t>{4}));

  TANDFunction plain(0, nullptr, kOpAnd);
  EXPECT_EQ(Combine(plain, whole, Hits({3})), (std::vector<int32_t>{-1}));
  TANDFunction ordered(0, nullptr, kOpAfter);
  EXPECT_EQ(Combine(ordered, whole, Hits({3})), (std::vector<int32_t>{3}));
}

TEST_F(CombineTest, PairWalksStayLinearOnLongUnits) {
  // A book unit holds thousands of hits: the merge and the pairs walk with cursors.
  TWordHit left, right;
  for (int32_t p = 1; p <= 6000; p += 2) left.AppendEntry(Entry(&fTerm, p));
  for (int32_t p = 2; p <= 6000; p += 2) right.AppendEntry(Entry(&fTerm, p));
  TORFunction orFunction(0, nullptr, kOpOr);
  EXPECT_EQ(Combine(orFunction, left, right).size(), 6000u);
  TANDFunction after(0, nullptr, kOpAfter);
  EXPECT_EQ(Combine(after, left, right).size(), 6000u);
}

}  // namespace

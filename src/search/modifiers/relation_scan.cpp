#include "search/modifiers/relation_scan.h"

#include <algorithm>

#include "search/parse_unit.h"
#include "search/modifiers/search_modifiers.h"
#include "search/scan_hit.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

namespace {

// Relations on a slot holding a syntax condition count in syntax units, not
// words: its allowance has no practical limit.
constexpr int32_t kUnitAllowance = 10000;
// Slot tests one first word may cost before its search is given up; only
// pathological relations between many slots come near it.
constexpr int64_t kSlotTestBudget = 200000;
// Units longer than this (chapters, books) first list where each later slot
// matches, so a slot whose word is rare is not sought word by word again for
// every first word.
constexpr int32_t kListedSlotWords = 256;

bool CountsInUnits(const TTagSet* set) {
  if (set == nullptr) return false;
  const TTagCondition* first = set->Condition(1);
  return set->fClauseUnit != nullptr || (first != nullptr && first->code == kCondSyntax);
}

TTagSet* SlotOf(TWdSequence& term, int32_t k) { return term.GetTagSet(k); }

class TRelationMatch {
 public:
  TRelationMatch(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index, TWordHit& hits, bool topLevel)
      : fTopLevel(topLevel),
        fRec(rec),
        fTerm(term),
        fIndex(index),
        fHits(hits),
        fWords(index.WordCount()),
        fSlots(term.fNumTagSets),
        fAllow(SlotAllowances(term)),
        fPos(static_cast<size_t>(fSlots) + 1, 0) {
    if (fWords > kListedSlotWords) ListSlotMatches();
  }

  void ScanFrom(int32_t first) {
    fBudget = kSlotTestBudget;
    if (!TestCandidate(1, first)) {
      DropExtraMatches();
      return;
    }
    fPos[1] = first;
    if (fSlots == 1 || MatchFrom(2, first + 1)) {
      AddHit();
      int32_t combos = 0;
      if (fSlots > 1) Further(1, combos);
    }
    DropExtraMatches();
  }

 private:
  // Slot k at word w: the slot itself, the relations that end at it and,
  // for the last slot, the negated words of the term.
  bool TestCandidate(int32_t k, int32_t w, int16_t* backTo = nullptr) {
    --fBudget;
    if (!fTerm.MatchSlot(w, static_cast<int16_t>(k), &fTerm, nullptr, fRec, fIndex)) return false;
    int16_t back = 0;
    // Relations are tested from the second slot on: the first has nothing before it.
    if (k > 1 && !fTerm.fModifiers.empty() &&
        !TestModifiersAt(fTerm.fModifiers, static_cast<int16_t>(k), fRec, fIndex, &fTerm, back)) {
      if (backTo != nullptr) *backTo = back;
      return false;
    }
    if (k == fSlots && !PostChecksHold()) return false;
    return true;
  }

  // The negated words of the term (a leaf's only: an inner construct's are
  // sought inside the syntax units its clause slot matched in).
  bool PostChecksHold() {
    if (fTopLevel && !fTerm.fModifiers.empty() && !TestPrePostModifiers(fTerm.fModifiers, fRec, fIndex, &fTerm))
      return false;
    for (int32_t s = 1; s <= fSlots; ++s) {
      TTagSet* slot = SlotOf(fTerm, s);
      if (slot->fClauseUnit == nullptr || slot->fClauseUnit->fTerm == nullptr) continue;
      TWdSequence& inner = *slot->fClauseUnit->fTerm;
      for (const auto& m : inner.fModifiers) {
        auto* prePost = dynamic_cast<TPrePostModifier*>(m.get());
        if (prePost != nullptr && !PrePostHoldsInClauseHits(*prePost, fRec, fIndex, inner, *slot)) return false;
      }
    }
    return true;
  }

  // Slots j.. from word start on; the slots before j stay where they are.
  bool MatchFrom(int32_t j, int32_t start) {
    int32_t k = j;
    int32_t from = start;
    while (k <= fSlots) {
      if (fBudget <= 0) return false;
      const int32_t end = std::min<int64_t>(static_cast<int64_t>(fPos[1]) + fAllow[static_cast<size_t>(k - 1)],
                                            fWords);
      bool found = false;
      int16_t back = 0;
      const std::vector<int32_t>* listed = fListed ? &fMatches[static_cast<size_t>(k)] : nullptr;
      size_t at = listed != nullptr
                      ? static_cast<size_t>(std::lower_bound(listed->begin(), listed->end(), from) - listed->begin())
                      : 0;
      for (int32_t w = from;; ++w) {
        if (listed != nullptr) {
          if (at >= listed->size()) break;
          w = (*listed)[at++];
        }
        if (w > end || fBudget <= 0) break;
        int16_t backTo = 0;
        if (TestCandidate(k, w, &backTo)) {
          fPos[static_cast<size_t>(k)] = w;
          found = true;
          break;
        }
        // A relation from an earlier slot failed: that slot tries its next word.
        if (backTo > 1 && backTo >= j && backTo < k) {
          back = backTo;
          break;
        }
      }
      if (found) {
        from = fPos[static_cast<size_t>(k)] + 1;
        ++k;
      } else if (back != 0) {
        k = back;
        from = fPos[static_cast<size_t>(k)] + 1;
      } else {
        return false;
      }
    }
    return true;
  }

  // Other places for the slots after m, the later slots first.
  void Further(int32_t m, int32_t& combos) {
    for (int32_t k = fSlots - 1; k >= m && combos < kMaxFurtherCombinations; --k) {
      const std::vector<int32_t> saved = fPos;
      while (combos < kMaxFurtherCombinations && fBudget > 0) {
        if (fPos[static_cast<size_t>(k + 1)] + (fSlots - k) > fWords) break;
        if (!MatchFrom(k + 1, fPos[static_cast<size_t>(k + 1)] + 1)) break;
        AddHit();
        ++combos;
        Further(k + 1, combos);
      }
      fPos = saved;
      for (int32_t s = 1; s <= fSlots; ++s) SlotOf(fTerm, s)->fMatchedWord = fPos[static_cast<size_t>(s)];
    }
  }

  // The words each slot after the first matches by itself (relations aside).
  void ListSlotMatches() {
    fMatches.assign(static_cast<size_t>(fSlots) + 1, {});
    for (int32_t k = 2; k <= fSlots; ++k) {
      std::vector<int32_t>& list = fMatches[static_cast<size_t>(k)];
      for (int32_t w = 1; w <= fWords; ++w)
        if (fTerm.MatchSlot(w, static_cast<int16_t>(k), &fTerm, nullptr, fRec, fIndex)) list.push_back(w);
    }
    DropExtraMatches();
    fListed = true;
  }

  void AddHit() { AddTermHits(fHits, &fTerm, fIndex, fRec.fWordOffset, fRec.fWordCount); }

  void DropExtraMatches() {
    for (int32_t k = 1; k <= fSlots; ++k)
      if (SlotOf(fTerm, k)->fExtraMatches) SlotOf(fTerm, k)->fExtraMatches->Truncate(0);
  }

  bool fTopLevel;
  ScanDataRec& fRec;
  TWdSequence& fTerm;
  const TVerseWordIndex& fIndex;
  TWordHit& fHits;
  int32_t fWords;
  int32_t fSlots;
  std::vector<int32_t> fAllow;
  std::vector<int32_t> fPos;
  int64_t fBudget = 0;
  bool fListed = false;
  std::vector<std::vector<int32_t>> fMatches;
};

}  // namespace

bool TermNeedsRelationScan(const TWdSequence& term) {
  if (!term.fModifiers.empty()) return true;
  for (int32_t k = 1; k <= term.fNumTagSets; ++k)
    if (term.GetTagSet(k)->fClauseUnit != nullptr) return true;
  return false;
}

std::vector<int32_t> SlotAllowances(const TWdSequence& term) {
  const int32_t slots = term.fNumTagSets;
  std::vector<int32_t> allow(static_cast<size_t>(std::max<int32_t>(slots, 0)));
  for (int32_t k = 1; k <= slots; ++k) allow[static_cast<size_t>(k - 1)] = k - 1;
  if (slots == 0) return allow;
  for (const auto& m : term.fModifiers) {
    const auto* within = dynamic_cast<const TWithinModifier*>(m.get());
    if (within == nullptr) continue;
    const int32_t k = std::clamp<int32_t>(within->fToPos, 1, slots);
    const int32_t ref = std::clamp<int32_t>(within->fFromPos, 1, slots);
    int64_t reach = 0;
    if (CountsInUnits(term.GetTagSet(k))) {
      reach = kUnitAllowance;
    } else {
      reach = static_cast<int64_t>(within->fDistanceTo != 0 ? within->fDistanceTo : within->fDistance) +
              allow[static_cast<size_t>(ref - 1)];
    }
    int32_t& a = allow[static_cast<size_t>(k - 1)];
    a = static_cast<int32_t>(std::max<int64_t>(a, std::min<int64_t>(reach, INT32_MAX / 2)));
  }
  // A slot without a relation of its own may lie up to just before the next one.
  for (int32_t k = slots - 1; k >= 2; --k) {
    int32_t& a = allow[static_cast<size_t>(k - 1)];
    if (a == k - 1) a = std::max(a, allow[static_cast<size_t>(k)] - 1);
  }
  return allow;
}

void ScanRelatedTerm(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index, TWordHit& hits,
                     bool topLevel) {
  // Inner constructs first: the outer slots' syntax conditions start from their hits.
  for (int32_t k = 1; k <= term.fNumTagSets; ++k) {
    TTagSet* set = term.GetTagSet(k);
    if (set->fClauseUnit == nullptr || set->fClauseUnit->fTerm == nullptr) continue;
    set->fReferenceHits->Clear();
    const bool savedTop = rec.fTopLevelScan;
    rec.fTopLevelScan = false;
    ScanRelatedTerm(rec, *set->fClauseUnit->fTerm, index, *set->fReferenceHits, false);
    rec.fTopLevelScan = savedTop;
    if (rec.fCancelled) return;
  }
  const int32_t slots = term.fNumTagSets;
  const int32_t words = index.WordCount();
  if (slots <= 0 || slots > words) return;
  rec.fTopLevelScan = topLevel;
  TRelationMatch match(rec, term, index, hits, topLevel);
  for (int32_t n = 1; n + slots - 1 <= words; ++n) {
    if ((n & 511) == 0 && rec.fRun != nullptr && rec.fRun->CancelRequested()) {
      rec.fCancelled = true;
      return;
    }
    if ((words > 1000 || (topLevel && !rec.fLargeScan)) && !ReportScanProgress(rec, n, words, rec.fUnitIndex, false))
      return;
    match.ScanFrom(n);
  }
}

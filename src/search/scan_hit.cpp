#include "search/scan_hit.h"

#include <algorithm>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/modifiers/relation_scan.h"
#include "search/modifiers/search_modifiers.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

TScanHit::TScanHit(TParseUnit* node, TFinalParse* owner, TTextList* textList, const TVersion* version)
    : fNode(node), fScanOwner(owner), fTextList(textList), fVersion(version), fHits(std::make_unique<TWordHit>()) {}

TScanHit::~TScanHit() = default;

void AddTermHits(TWordHit& hits, TWdSequence* term, const TVerseWordIndex& index, int32_t wordOffset,
                 int32_t wordCount) {
  const int32_t slots = std::min<int32_t>(term->fNumTagSets, kMaxHitWords);
  if (slots <= 0) return;
  TTagSet* first = term->GetTagSet(1);
  TTagSet* last = term->GetTagSet(slots);
  const int32_t span = slots > 1 ? last->fMatchedWord - first->fMatchedWord : 0;
  // One entry, and one more for every further position a divided word matched at.
  int32_t entries = 1;
  for (int32_t k = 1; k <= slots; ++k) {
    const TTagSet* set = term->GetTagSet(k);
    if (set->fExtraMatches && set->fExtraMatches->Count() > 1) entries += set->fExtraMatches->Count() - 1;
  }
  int32_t reserved = 0;
  for (int32_t r = 1; r <= entries; ++r) {
    THitEntry e;
    e.fromWdSequence = term;
    e.hitPos = first->fMatchedWord;
    e.absHitPos = WordCodePosition(first->fMatchedWord, index);
    e.deltaHit = span;
    e.numWdHits = slots;
    for (int32_t k = 1; k <= slots; ++k) {
      const TTagSet* set = term->GetTagSet(k);
      const size_t i = static_cast<size_t>(k - 1);
      int32_t position = WordCodePosition(set->fMatchedWord, index);
      if (set->fExtraMatches && set->fExtraMatches->Count() > 0) {
        // Entry 1 takes the first matching position, each reserved entry one more.
        const int32_t pick = r == 1 ? 1 : (reserved < set->fExtraMatches->Count() - 1 ? reserved + 2 : 0);
        if (pick > 0) position = set->fExtraMatches->Get(pick);
      }
      e.wdHits[i] = position;
      e.nullCPos[i] = static_cast<int16_t>(set->fAtLastSyntaxWord ? -set->fMatchedPosition : set->fMatchedPosition);
      e.nullTypes[i] = set->fLastSyntaxElement;
      e.hitLevels[i] = set->fSyntaxLevel;
      e.nullHitIndex[i] = set->fMatchedLevel;
    }
    if (r > 1) ++reserved;
    hits.AppendEntry(e);
  }
  for (int32_t k = 1; k <= slots; ++k) {
    TTagSet* set = term->GetTagSet(k);
    if (set->fExtraMatches) set->fExtraMatches->Truncate(0);
  }
}

void ShiftWordHits(TWordHit& hits, int32_t delta) {
  if (delta == 0) return;
  THitIndexArray& index = *hits.fHitIndex;
  for (int32_t n = 1; n <= index.GetCount(); ++n) {
    THitEntry e;
    index.GetEntry(n, e);
    e.hitPos += delta;
    e.absHitPos += delta;
    for (int32_t k = 0; k < e.numWdHits && k < kMaxHitWords; ++k) {
      if (e.wdHits[static_cast<size_t>(k)] > 0)
        e.wdHits[static_cast<size_t>(k)] += delta;
      else if (e.wdHits[static_cast<size_t>(k)] < 0)
        e.wdHits[static_cast<size_t>(k)] -= delta;
      if (e.localHits[static_cast<size_t>(k)] != nullptr) ShiftWordHits(*e.localHits[static_cast<size_t>(k)], delta);
    }
    index.PutEntry(e, n);
  }
}

void TBkChapScanHit::AdjustHits() { ShiftWordHits(*fHits, fScanOwner != nullptr ? fScanOwner->fScanOffset : 0); }

void TScanHit::PhraseScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index) {
  // Related words and inner constructs need more than adjacent words.
  if (TermNeedsRelationScan(term)) {
    ScanRelatedTerm(rec, term, index, *fHits, rec.fTopLevelScan);
    return;
  }
  const int32_t slots = term.fNumTagSets;
  const int32_t words = index.WordCount();
  TTagSet* first = term.GetTagSet(1);
  for (int32_t n = 1; n + slots - 1 <= words; ++n) {
    // Long units look at the cancel now and then.
    if ((n & 511) == 0 && rec.fRun != nullptr && rec.fRun->CancelRequested()) {
      rec.fCancelled = true;
      return;
    }
    if ((words > 1000 || (rec.fTopLevelScan && !rec.fLargeScan)) &&
        !ReportScanProgress(rec, n, words, rec.fUnitIndex, false))
      return;
    if (!term.MatchSlot(n, 1, &term, first, rec, index)) continue;
    int16_t backTo = 0;
    bool all = term.fModifiers.empty() || TestModifiersAt(term.fModifiers, 1, rec, index, &term, backTo);
    for (int32_t k = 2; k <= slots && all; ++k) {
      all = term.MatchSlot(n + k - 1, static_cast<int16_t>(k), &term, nullptr, rec, index);
      if (all && !term.fModifiers.empty())
        all = TestModifiersAt(term.fModifiers, static_cast<int16_t>(k), rec, index, &term, backTo);
    }
    if (all && !term.fModifiers.empty()) all = TestPrePostModifiers(term.fModifiers, rec, index, &term);
    if (all) {
      AddTermHits(*fHits, &term, index, rec.fWordOffset, rec.fWordCount);
    } else {
      for (int32_t k = 1; k <= slots; ++k)
        if (term.GetTagSet(k)->fExtraMatches) term.GetTagSet(k)->fExtraMatches->Truncate(0);
    }
  }
}

void TScanHit::Scan(ScanDataRec& rec) {
  fHits->Clear();
  rec.fScanHit = this;
  TWdSequence& term = *fNode->fTerm;
  const TVerseWordIndex& index = rec.WordIndex();
  if (term.fNumTagSets > 0 && term.fNumTagSets <= index.WordCount() && !term.fPartialPhrase)
    PhraseScan(rec, term, index);
  else if (term.fNumPhrases > 0 && term.fPhraseLength > 0)
    WordSetScan(rec, term, index);
  else if (term.fPartialPhrase && term.fNumTagSets > 0)
    ApproximatePhraseScan(rec, term, index);
  if (fHits->fNumHits > 0) AdjustHits();
}

int32_t TScanHit::CountUnitWords(const ScanDataRec& rec, const TFunction* parent) const {
  const TLongIntArray* codes = rec.fPrimaryWords;
  const int32_t n = rec.fWordCount;
  if (codes == nullptr || fVersion == nullptr) return n;
  int32_t d = 0;
  if (const auto* f = dynamic_cast<const TANDFunction*>(parent); f != nullptr && f->fWithin)
    d = f->fMaxDistance != 0 ? f->fMaxDistance : f->fMinDistance;
  int32_t trailing = 0;
  for (int32_t p = n; p >= 1 && n - d - trailing < p; --p) {
    const int32_t c = codes->Get(p);
    if (!fVersion->IsSpecialWordCode(c) && !fVersion->IsEndWordCode(c)) break;
    trailing += fVersion->IsEndWordCode(c) ? 2 : 1;
  }
  int32_t leading = 0;
  for (int32_t p = 1; p <= n && p < n - d - trailing; ++p) {
    const int32_t c = codes->Get(p);
    if (!fVersion->IsSpecialWordCode(c) && !fVersion->IsEndWordCode(c)) break;
    ++leading;
    if (fVersion->IsEndWordCode(c) && fVersion->fTagged) {
      ++leading;
      ++p;
    }
  }
  return std::max(n - leading - trailing, 0);
}

// ---- the tree ---------------------------------------------------------------------

namespace {

bool CreateScanHit(TParseUnit* unit, TFinalParse* finalParse) {
  if (unit->fScanHit) return true;
  const TVersion* text = dynamic_cast<const TVersion*>(unit->fModule);
  const int16_t scope = unit->fDocument != nullptr ? unit->fDocument->GetScope() : 0;
  TTextList* textList = finalParse != nullptr ? finalParse->fTextList : nullptr;
  if (scope == 1 || scope == 2)
    unit->fScanHit = std::make_unique<TBkChapScanHit>(unit, finalParse, textList, text);
  else
    unit->fScanHit = std::make_unique<TScanHit>(unit, finalParse, textList, text);
  return true;
}

TWordHit& HitsOf(TParseUnit* unit) { return *unit->fScanHit->fHits; }

bool ScanLeaf(TParseUnit* unit, ScanDataRec& rec, TFinalParse* finalParse, TFunction* parent, bool& stop) {
  if (unit->fOtherDoc != nullptr && !unit->fMarked)
    return unit->fRefs != nullptr && finalParse != nullptr && finalParse->UnitInList(*unit->fRefs);
  if (unit->fMarkerKind != 0) {
    HitsOf(unit).Clear();
    const int32_t position = unit->fMarkerKind == 5 ? 0 : unit->fScanHit->CountUnitWords(rec, parent) + 1;
    HitsOf(unit).SetSingleEntry(unit->fTerm.get(), position);
    return true;
  }
  if (unit->fMarked && unit->fRefs && finalParse != nullptr && !finalParse->UnitInList(*unit->fRefs)) {
    HitsOf(unit).Clear();
    return false;
  }
  unit->fScanHit->Scan(rec);
  stop = rec.fCancelled;
  return !stop && HitsOf(unit).fNumHits > 0;
}

bool ScanOperator(TParseUnit* unit, ScanDataRec& rec, TFinalParse* finalParse, bool& stop) {
  TParseUnit* left = unit->Left();
  TParseUnit* right = unit->Right();
  TFunction* function = unit->fFunction.get();
  HitsOf(unit).Clear();
  const bool leftAnswer = ScanUnit(left, rec, finalParse, function, stop);
  if (stop) return false;
  if (function->fIsAnd && !leftAnswer) return false;
  if (function->fIsAnd) {
    for (TParseUnit* operand : {left, right}) {
      if (operand->fMarked && operand->fRefs && finalParse != nullptr && !finalParse->UnitInList(*operand->fRefs))
        return false;
    }
  }
  const bool rightAnswer = ScanUnit(right, rec, finalParse, function, stop);
  if (stop) return false;
  HitsOf(unit).Clear();
  if (!leftAnswer) HitsOf(left).fNumHits = 0;
  if (!rightAnswer) HitsOf(right).fNumHits = 0;
  auto* andFunction = dynamic_cast<TANDFunction*>(function);
  if (left->fOtherDoc != nullptr || right->fOtherDoc != nullptr) {
    int16_t scope = 0;
    const TVsTable* table = nullptr;
    GetFunctionScope(unit->fDocument, unit->fModule, scope, table);
    TORFunction unite(scope, table, kOpOr);
    unite.CombineWordHits(HitsOf(unit), HitsOf(left), HitsOf(right), stop);
    if (andFunction != nullptr)
      return andFunction->fNot ? leftAnswer && !rightAnswer : leftAnswer && rightAnswer;
    return leftAnswer || rightAnswer;
  }
  if (andFunction != nullptr && andFunction->fPlainAnd && HitsOf(left).fNumHits == 1 &&
      HitsOf(right).fNumHits == 1 && !HitsOf(left).fWholeVerse && !HitsOf(right).fWholeVerse &&
      HitsOf(left).fHitIndex->GetHitPos(1) == HitsOf(right).fHitIndex->GetHitPos(1))
    return false;
  function->CombineWordHits(HitsOf(unit), HitsOf(left), HitsOf(right), stop);
  return !stop && HitsOf(unit).fNumHits > 0;
}

}  // namespace

bool ScanUnit(TParseUnit* unit, ScanDataRec& rec, TFinalParse* finalParse, TFunction* parentFunction, bool& stop) {
  if (unit == nullptr) return false;
  if (!CreateScanHit(unit, finalParse)) {
    stop = true;
    return false;
  }
  const bool answer = unit->IsLeaf() ? ScanLeaf(unit, rec, finalParse, parentFunction, stop)
                                     : ScanOperator(unit, rec, finalParse, stop);
  return answer && !stop;
}

void CollectDataNeeds(TParseUnit* unit, ScanDataRec& rec) {
  if (unit == nullptr) return;
  if (!unit->IsLeaf()) {
    CollectDataNeeds(unit->Left(), rec);
    CollectDataNeeds(unit->Right(), rec);
    return;
  }
  const TWdSequence& term = *unit->fTerm;
  if (term.fNumPhrases > 0) {
    switch (term.fPhraseWordKind) {
      case kCondThirdList: rec.fNeedPart3 = true; break;
      case kCondLexical: rec.fNeedPart2 = true; break;
      case kCondKeyNumber: rec.fNeedCode17 = true; break;
      default: rec.fNeedPart0 = true; break;
    }
    return;
  }
  for (const auto& modifier : term.fModifiers) {
    TModifierNeeds needs;
    modifier->NoteDataNeeds(needs);
    rec.fNeedPart0 = rec.fNeedPart0 || needs.part0;
    rec.fNeedPart1 = rec.fNeedPart1 || needs.part1;
    rec.fNeedPart2 = rec.fNeedPart2 || needs.part2;
    rec.fNeedCode17 = rec.fNeedCode17 || needs.code17;
    rec.fNeedSyntax = rec.fNeedSyntax || needs.syntax;
    rec.fNeedInterText = rec.fNeedInterText || needs.interText;
  }
  for (int32_t s = 1; s <= term.fNumTagSets; ++s) {
    const TTagSet& slot = *term.GetTagSet(s);
    CollectDataNeeds(slot.fClauseUnit.get(), rec);
    for (int32_t n = 1; n <= slot.fCount; ++n) {
      switch (slot.Condition(n)->code) {
        case kCondKeyNumber: rec.fNeedCode17 = true; break;
        case kCondTagPattern:
        case kCondTagName: rec.fNeedPart1 = true; break;
        case kCondSyntax: rec.fNeedSyntax = true; break;
        case kCondInterText: rec.fNeedPart0 = rec.fNeedInterText = true; break;
        case kCondPunctuation:
        case kCondInflected: rec.fNeedPart0 = true; break;
        case kCondThirdList: rec.fNeedPart3 = true; break;
        case kCondLexical: rec.fNeedPart2 = true; break;
        default: break;
      }
    }
  }
}

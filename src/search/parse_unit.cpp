#include "search/parse_unit.h"

#include <algorithm>
#include <vector>

#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "search/document_commands.h"
#include "search/highlight_search.h"
#include "search/intertext/inter_text_search.h"
#include "search/scan_hit.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"

TProtoParseUnit::TProtoParseUnit(TSearchDocument* document, TProtoVersion* module)
    : fDocument(document), fModule(module), fTerm(std::make_unique<TWdSequence>()) {
  const auto* text = dynamic_cast<const TVersion*>(module);
  fSearchType3 = document != nullptr && document->GetSearchType() == kSearchFlex && text != nullptr && text->fHasPart6;
}

TProtoParseUnit::~TProtoParseUnit() {
  fLeft.reset();
  fRight.reset();
  fFunction.reset();
  fDataIds.reset();
  fTerm.reset();
  fRefs.reset();
}

TParseUnit::TParseUnit(TSearchDocument* document, TProtoVersion* module) : TProtoParseUnit(document, module) {}

TParseUnit::~TParseUnit() { fScanHit.reset(); }

void GetFunctionScope(TSearchDocument* doc, const TProtoVersion* module, int16_t& scope, const TVsTable*& table) {
  scope = 0;
  table = nullptr;
  if (doc == nullptr || doc->GetDocKind() != kSearchTabKind) return;
  scope = doc->GetScope();
  table = doc->GetUnitTable();
  if (table == nullptr && module != nullptr) table = module->fVsTable.get();
}

namespace {

std::unique_ptr<TRefList> NewList(TParseUnit* unit) { return std::make_unique<TRefList>(unit->fModule); }

int32_t FormCount(const TTagCondition& c) {
  if (c.group == nullptr) return 0;
  if (c.group->fMatchesAll) return 32767;
  return static_cast<int32_t>(c.group->HitWords().size());
}

int32_t IndexPartOf(int16_t code) {
  switch (code) {
    case kCondKeyNumber:
    case kCondTagPattern:
    case kCondTagName: return 1;
    case kCondLexical: return 2;
    case kCondThirdList: return 3;
    default: return 0;
  }
}

void ChooseDriverItem(TTagSet& slot) {
  if (slot.fCount == 1) {
    slot.Condition(1)->frequent = FormCount(*slot.Condition(1)) > 1000;
    return;
  }
  int32_t best = 1;
  int32_t bestCount = FormCount(*slot.Condition(1));
  if (bestCount == 0) bestCount = 32767;
  for (int32_t n = 2; n <= slot.fCount; ++n) {
    const TTagCondition* c = slot.Condition(n);
    const int32_t count = static_cast<int16_t>(FormCount(*c));
    if (!c->negated && count > 0 && count < bestCount) {
      best = n;
      bestCount = count;
    }
  }
  slot.SwapConditions(1, best);
  if (bestCount > 1000) {
    for (int32_t n = 1; n <= slot.fCount; ++n) slot.Condition(n)->frequent = true;
  } else {
    for (int32_t n = 2; n <= slot.fCount; ++n) slot.Condition(n)->frequent = FormCount(*slot.Condition(n)) > 20;
  }
}

bool FillItemList(TParseUnit* unit, TTagCondition& item, TRefList& list, bool severalSlots, TSearchRun& run) {
  if (IsHighlightCondition(item)) {
    HighlightVerses(item, dynamic_cast<TVersion*>(unit->fModule), list);
    const TVsGroupArray* range = unit->fDocument != nullptr ? unit->fDocument->GetSearchRange() : nullptr;
    if (range != nullptr && range->GetRangeCount() > 0) list.RestrictToVerseGroups(*range);
    return true;
  }
  // Another text's search on a worker answers an inter-text item.
  if (item.code == kCondInterText) return FillInterTextList(unit, item, list, run);
  switch (item.code) {
    case kCondSyntax:
    case kCondPunctuation:
      FillCandidates(unit, list);
      return true;
    default: break;
  }
  if (item.frequent || item.group == nullptr || item.group->fMatchesAll) {
    list.Clear(false);
    list.fTooCommon = true;
    return true;
  }
  auto* text = dynamic_cast<TVersion*>(unit->fModule);
  TIndexList* index = text != nullptr ? text->fIndexLists[static_cast<size_t>(IndexPartOf(item.code))].get() : nullptr;
  if (index == nullptr) {
    // No word index: the words decide.
    list.Clear(false);
    list.fTooCommon = true;
    return true;
  }
  TIndexRestriction restriction;
  restriction.verseGroups = unit->fDocument != nullptr ? unit->fDocument->GetSearchRange() : nullptr;
  bool ok = true;
  list.fTooCommon = false;
  index->GetTermRefs(*item.group, list, ok, severalSlots, &restriction);
  if (!ok) {
    run.Fail(ESearchFailure::kReadError);
    PostSearchError(unit->fDocument, kModuleReadErrorIndex, 0, 0, text->fModuleName);
  }
  return ok;
}

bool EvaluateSlot(TParseUnit* unit, TTagSet& slot, std::unique_ptr<TRefList>& result, bool severalSlots,
                  std::unique_ptr<TANDFunction>& andFunction, TSearchRun& run) {
  if (slot.fCount == 0) {
    result = NewList(unit);
    FillCandidates(unit, *result);
    return true;
  }
  ChooseDriverItem(slot);
  for (int32_t n = 1; n <= slot.fCount; ++n) {
    TTagCondition& item = *slot.Condition(n);
    auto list = NewList(unit);
    if (!FillItemList(unit, item, *list, severalSlots, run)) return false;
    if (list->fTooCommon) item.frequent = true;
    if (n == 1) {
      result = std::move(list);
    } else if (!item.negated) {
      if (!andFunction) {
        int16_t scope = 0;
        const TVsTable* table = nullptr;
        GetFunctionScope(unit->fDocument, unit->fModule, scope, table);
        andFunction = std::make_unique<TANDFunction>(scope, table, kOpAnd);
      }
      andFunction->CombineRefLists(result, list, false);
    }
  }
  if (slot.fCount > 1) {
    bool allFrequent = true;
    for (int32_t n = 1; n <= slot.fCount; ++n)
      if (!slot.Condition(n)->negated && !slot.Condition(n)->frequent) allFrequent = false;
    if (!allFrequent && result) result->fTooCommon = false;
  }
  return true;
}

void SetPositionFlags(TParseUnit* unit) {
  TWdSequence& term = *unit->fTerm;
  unit->fUsesPositions = false;
  if (term.fNumTagSets > 1) {
    unit->fUsesPositions = true;
  } else if (term.fNumTagSets == 1) {
    const TTagSet& slot = *term.GetTagSet(1);
    bool special = slot.fCount > 1;
    for (int32_t n = 1; n <= slot.fCount; ++n) {
      const int16_t code = slot.Condition(n)->code;
      if (code == 20 || code == kCondPunctuation || code == kCondSyntax || slot.Condition(n)->special) special = true;
    }
    unit->fUsesPositions = special;
  }
}

// A partial phrase of n words with m allowed missing can only hit a verse
// that holds at least n - m of its words: the verses so counted are the
// candidates of the final pass (every verse when units are not verses, since a
// run may then cross from one verse into the next).
bool EvaluatePartialPhrase(TParseUnit* unit, std::unique_ptr<TRefList>& list, TSearchRun& run) {
  TWdSequence& term = *unit->fTerm;
  list = NewList(unit);
  const bool verseUnits =
      unit->fDocument == nullptr || (unit->fDocument->GetScope() == 0 && unit->fDocument->UsesVerseUnits());
  int32_t needed = term.fNumTagSets - term.fMaxSkipped;
  if (!verseUnits || needed <= 0) {
    FillCandidates(unit, *list);
    return true;
  }
  std::unique_ptr<TANDFunction> andFunction;
  std::vector<int64_t> all;
  for (int32_t s = 1; s <= term.fNumTagSets; ++s) {
    std::unique_ptr<TRefList> slotList;
    if (!EvaluateSlot(unit, *term.GetTagSet(s), slotList, true, andFunction, run)) return false;
    // A slot whose list does not bound its verses counts for every verse.
    if (!slotList || slotList->fTooCommon || slotList->fEntireModule) {
      --needed;
      continue;
    }
    for (int32_t n = 1; n <= slotList->GetCount(); ++n) all.push_back(slotList->RefAt(n));
  }
  if (needed <= 0) {
    FillCandidates(unit, *list);
    return true;
  }
  std::sort(all.begin(), all.end());
  std::vector<int64_t> verses;
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    while (j < all.size() && all[j] == all[i]) ++j;
    if (static_cast<int32_t>(j - i) >= needed) verses.push_back(all[i]);
    i = j;
  }
  list->SetItems(verses);
  const TVsGroupArray* range = unit->fDocument != nullptr ? unit->fDocument->GetSearchRange() : nullptr;
  if (range != nullptr && range->GetRangeCount() > 0) list->RestrictToVerseGroups(*range);
  // A bound of the hits, as a phrase's verse list is: the final pass scans these verses.
  list->fTooCommon = false;
  return true;
}

bool EvaluateTerm(TParseUnit* unit, std::unique_ptr<TRefList>& list, bool underNot, TSearchRun& run) {
  SetPositionFlags(unit);
  unit->fDeferred = unit->fUsesPositions && underNot;
  if (unit->fDeferred) {
    list = NewList(unit);
    return true;
  }
  TWdSequence& term = *unit->fTerm;
  if (term.fPartialPhrase) return EvaluatePartialPhrase(unit, list, run);
  if (term.fNumPhrases > 0) {
    list = NewList(unit);
    FillCandidates(unit, *list);
    return true;
  }
  unit->fUnresolved = true;
  std::unique_ptr<TANDFunction> andFunction;
  std::unique_ptr<TRefList> accumulated;
  const bool several = term.fNumTagSets > 1;
  for (int32_t s = 1; s <= term.fNumTagSets; ++s) {
    std::unique_ptr<TRefList> slotList;
    if (!EvaluateSlot(unit, *term.GetTagSet(s), slotList, several, andFunction, run)) {
      list = std::move(accumulated);
      return false;
    }
    if (slotList && !slotList->fTooCommon) unit->fUnresolved = false;
    if (!accumulated) {
      accumulated = std::move(slotList);
    } else {
      if (!andFunction) {
        int16_t scope = 0;
        const TVsTable* table = nullptr;
        GetFunctionScope(unit->fDocument, unit->fModule, scope, table);
        andFunction = std::make_unique<TANDFunction>(scope, table, kOpAnd);
      }
      andFunction->CombineRefLists(accumulated, slotList, false);
    }
  }
  list = accumulated ? std::move(accumulated) : NewList(unit);
  if (unit->fUnresolved) list->fTooCommon = true;
  return true;
}

bool EvaluateOperator(TParseUnit* unit, std::unique_ptr<TRefList>& list, bool underNot, TSearchRun& run) {
  TParseUnit* left = unit->Left();
  TParseUnit* right = unit->Right();
  auto* andFunction = dynamic_cast<TANDFunction*>(unit->fFunction.get());
  std::unique_ptr<TRefList> leftList, rightList;
  bool leftOk = left != nullptr && EvaluateUnit(left, leftList, underNot, run);
  bool rightOk = false;
  if (leftOk && right != nullptr)
    rightOk = EvaluateUnit(right, rightList, (andFunction != nullptr && andFunction->fNot) || underNot, run);
  if (left != nullptr && left->fOtherDoc != nullptr) unit->fOtherDoc = left->fOtherDoc;
  const bool positional = andFunction != nullptr && andFunction->IsPositional();
  const bool leftPositions = left != nullptr && left->fUsesPositions;
  const bool rightPositions = right != nullptr && right->fUsesPositions;
  unit->fUsesPositions = leftPositions || rightPositions || positional;
  unit->fDeferred = (left != nullptr && left->fDeferred) || (right != nullptr && right->fDeferred);
  if (andFunction != nullptr && !unit->fDeferred && andFunction->fNot && unit->fUsesPositions)
    unit->fDeferred = true;
  const bool leftUnresolved = left != nullptr && left->fUnresolved;
  const bool rightUnresolved = right != nullptr && right->fUnresolved;
  if (leftOk && rightOk && (andFunction == nullptr || !unit->fDeferred)) {
    const bool other = (left != nullptr && left->fOtherDoc != nullptr) || (right != nullptr && right->fOtherDoc != nullptr);
    unit->fFunction->CombineRefLists(leftList, rightList, andFunction != nullptr && other);
    if (andFunction != nullptr)
      unit->fUnresolved = andFunction->fNot ? leftUnresolved : leftUnresolved && rightUnresolved;
    else
      unit->fUnresolved = leftUnresolved || rightUnresolved;
  } else {
    unit->fUnresolved = leftUnresolved;
  }
  if (leftList) leftList->fTooCommon = unit->fUnresolved;
  list = std::move(leftList);
  return leftOk && rightOk;
}

}  // namespace

void FillCandidates(TParseUnit* unit, TRefList& list) {
  list.Clear(false);
  list.FillEntireModule();
  const TVsGroupArray* range = unit->fDocument != nullptr ? unit->fDocument->GetSearchRange() : nullptr;
  if (range != nullptr && range->GetRangeCount() > 0) list.RestrictToVerseGroups(*range);
  list.fEntireModule = false;
  list.fTooCommon = true;
}

static void TakeOtherWindowVerses(TParseUnit* unit) {
  if (!unit->fRefs) unit->fRefs = NewList(unit);
  const TRefList* shown = unit->fOtherDoc->GetResultRefs();
  std::vector<int64_t> verses;
  const auto* text = dynamic_cast<const TVersion*>(unit->fModule);
  const TVersion* from = shown != nullptr ? dynamic_cast<const TVersion*>(shown->GetVersion()) : nullptr;
  for (int32_t n = 1; shown != nullptr && n <= shown->GetCount(); ++n) {
    auto verse = static_cast<int32_t>(shown->RefAt(n));
    bool ok = true;
    if (from != nullptr && text != nullptr && from != text) TVersion::ConvertVerseBetweenTexts(from, text, verse, ok);
    if (ok) verses.push_back(verse);
  }
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
  unit->fRefs->SetItems(verses);
}

bool EvaluateUnit(TParseUnit* unit, std::unique_ptr<TRefList>& list, bool underNot, TSearchRun& run) {
  if (unit == nullptr) return false;
  if (!unit->IsLeaf()) return EvaluateOperator(unit, list, underNot, run);
  if (unit->fOtherDoc == nullptr) return EvaluateTerm(unit, list, underNot, run);
  // Another window's unit takes that window's verses, in this text's numbering.
  if (unit->fDataUnit)
    FillDataUnitVerses(unit);
  else if (!unit->fIsRange)
    TakeOtherWindowVerses(unit);
  // A range unit answers its own verses.
  list = NewList(unit);
  if (unit->fRefs) list->Assign(*unit->fRefs);
  const TVsGroupArray* range = unit->fDocument != nullptr ? unit->fDocument->GetSearchRange() : nullptr;
  if (range != nullptr && range->GetRangeCount() > 0) list->RestrictToVerseGroups(*range);
  return true;
}

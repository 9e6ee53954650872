#include "search/tools/tool_unit_eval.h"

#include <vector>

#include "modules/text/word_group.h"
#include "search/search_term.h"
#include "search/tag_set.h"

TToolSlotItem ToolSlotItemOf(const TTagSet& slot) {
  TToolSlotItem item;
  const TTagCondition* first = slot.Condition(1);
  if (first != nullptr && first->group != nullptr) {
    item.fGroup = first->group;
    item.fAllWords = first->group->fMatchesAll;
    item.fScan = first->code == kCondPunctuation;
    if (item.fScan) item.fScanText = first->group->fText;
  }
  for (int32_t n = 1; n <= slot.fCount; ++n) {
    const TTagCondition* c = slot.Condition(n);
    if (c != nullptr && c->special && item.fHighlightCondition == 0) item.fHighlightCondition = static_cast<int32_t>(n);
  }
  return item;
}

bool EvaluateToolTerm(TToolSearchWindow& window, int32_t field, const TWdSequence* term, TToolSlotList& result) {
  std::vector<TToolSlotItem> items;
  if (term != nullptr) {
    for (int32_t n = 1; n <= term->fNumTagSets; ++n) {
      if (const TTagSet* slot = term->GetTagSet(n)) items.push_back(ToolSlotItemOf(*slot));
    }
  }
  return EvaluateToolTerm(window, field, items, result);
}

void SetToolField(THelpsParseUnit* unit, int32_t field) {
  if (unit == nullptr) return;
  unit->fField = field;
  SetToolField(unit->Left(), field);
  SetToolField(unit->Right(), field);
}

namespace {

bool EvaluateToolOperator(THelpsParseUnit* unit, TToolTreeWindow& window, TToolSlotList& list) {
  if (!EvaluateToolUnit(unit->Left(), window, list)) return false;
  TToolSlotList right;
  if (!EvaluateToolUnit(unit->Right(), window, right)) return false;
  const int16_t leftKind = unit->Left()->fMarkerKind;
  const int16_t rightKind = unit->Right()->fMarkerKind;
  const bool filter = leftKind == kToolPositionMarker || rightKind == kToolPositionMarker;
  return window.CombineToolRefLists(*unit, list, right, filter, leftKind, rightKind);
}

bool EvaluateToolOtherDoc(THelpsParseUnit* unit, TToolTreeWindow& window, TToolSlotList& list) {
  if (!window.MapOtherDocToToolEntries(*unit, list)) return false;
  return !unit->fOtherIsTab || window.ExpandByLanguageFields(*unit, list);
}

}  // namespace

bool EvaluateToolUnit(THelpsParseUnit* unit, TToolTreeWindow& window, TToolSlotList& list) {
  list = TToolSlotList{};
  if (unit == nullptr) return false;
  if (!unit->IsLeaf()) {
    if (unit->Left() == nullptr || unit->Right() == nullptr) return false;
    return EvaluateToolOperator(unit, window, list);
  }
  bool ok = true;
  if (unit->fMarked) {
    ok = EvaluateToolTerm(window, unit->fField, unit->fTerm.get(), list);
    if (!ok) {
      window.ReportToolSearchFailure();
    } else if (!list.fPositions.empty()) {
      window.ClearToolPaneMark();
    }
  } else if (unit->fOtherDoc != nullptr) {
    ok = EvaluateToolOtherDoc(unit, window, list);
  } else {
    ok = EvaluateToolTerm(window, unit->fField, unit->fTerm.get(), list);
  }
  if (!ok) return false;
  if (unit->fHitKind == 2) {
    window.ConvertToolHits2(list);
  } else if (unit->fHitKind == 3) {
    window.ConvertToolHits3(list);
  }
  return true;
}

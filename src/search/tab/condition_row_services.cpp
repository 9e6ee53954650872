#include "search/tab/condition_row_services.h"

#include "search/tab/condition_rows.h"
#include "search/tab/search_doc.h"

TConditionRowViewHooks gConditionRowViewHooks;

namespace {

int16_t ValueOfKind(const TSearchDoc& tab, int16_t kind) {
  switch (kind) {
    case kRangeRow: return tab.fRangeChoice;
    case kOptionModeRow: return tab.fFieldType;
    default: return tab.fThirdOption;
  }
}

void StoreValue(TSearchDoc& tab, int16_t kind, int16_t value) {
  switch (kind) {
    case kRangeRow: tab.fRangeChoice = value; break;
    // The option mode's setter also sets the scope and unit table.
    case kOptionModeRow: tab.SetFieldType(value); break;
    default: tab.fThirdOption = value; break;
  }
}

bool HasRowOfKind(const TSearchDoc& tab, int16_t kind) {
  for (int32_t n = 1; n <= tab.fRows.Count(); ++n)
    if (tab.fRows.Row(n).kind == kind) return true;
  return false;
}

}  // namespace

void AddConditionRow(int16_t kind, int16_t value, bool& added, bool flag, TSearchDoc* tab) {
  added = true;
  if (tab == nullptr) return;
  const int16_t choice = value < 1 ? int16_t{1} : value;
  if (!tab->fRows.AddOfKind(kind, choice)) return;
  tab->fConditionCount = static_cast<int16_t>(tab->fRows.Count());
  StoreValue(*tab, kind, choice);
  if (!flag && gConditionRowViewHooks.relayout != nullptr) gConditionRowViewHooks.relayout(tab);
  if (gConditionRowViewHooks.rowsShown != nullptr) gConditionRowViewHooks.rowsShown(tab);
}

void ShowConditionRows(TSearchDoc* tab, bool flag) {
  if (tab == nullptr) return;
  for (int32_t n = 1; n <= tab->fRows.Count(); ++n)
    tab->fRows.SetChoice(n, ValueOfKind(*tab, tab->fRows.Row(n).kind));
  bool added = false;
  for (int16_t kind = kRangeRow; kind <= kThirdOptionRow; ++kind) {
    const int16_t value = ValueOfKind(*tab, kind);
    if (value > 1 && !HasRowOfKind(*tab, kind)) AddConditionRow(kind, value, added, true, tab);
  }
  tab->fConditionCount = static_cast<int16_t>(tab->fRows.Count());
  if (added && !flag && gConditionRowViewHooks.relayout != nullptr) gConditionRowViewHooks.relayout(tab);
  if (gConditionRowViewHooks.rowsShown != nullptr) gConditionRowViewHooks.rowsShown(tab);
}

void SetOptionModeShown(TSearchDoc* tab, int16_t mode) {
  if (tab == nullptr || mode == tab->fFieldType) return;
  tab->SetFieldType(mode);
  ShowConditionRows(tab, false);
  tab->ContentChanged();
}

void ReadConditionRows(TSearchDoc* tab) {
  if (tab == nullptr) return;
  int16_t range = 1, mode = 1, third = 1;
  tab->fRows.ReadValues(range, mode, third);
  tab->fRangeChoice = range;
  tab->SetFieldType(mode);
  tab->fThirdOption = third;
}

#include "panes/panetext/text_differences.h"

#include "framework/documents/item_operations.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/diff_text_verse.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/pane_lookup.h"

bool PaneKindMarksDifferences(int32_t kind) {
  return kind == kTextPane || kind == kParallelPane || kind == kHorizParallelPane || kind == kTextBrowserPane;
}

TProtoPane* TextDifferencesPartner(TProtoPane* pane) {
  if (pane == nullptr || !PaneKindMarksDifferences(pane->GetPaneKind())) return nullptr;
  TProtoPaneDoc* doc = pane->GetDoc();
  TQuorvaView* view = doc != nullptr ? doc->GetView() : nullptr;
  if (view == nullptr || !doc->HasTextPanes() || GetItemValue(view, kTextCompareSwitchItem) <= 0) return nullptr;
  TProtoPane* partner = nullptr;
  return FindComparePartner(pane, partner) ? partner : nullptr;
}

bool GetPaneUnitDifferences(TProtoPane* pane, TProtoPane* partner, int32_t unit, TDiffHiliteArray& marks) {
  if (pane == nullptr || partner == nullptr) return false;
  auto* text = dynamic_cast<TVersion*>(pane->fModule);
  auto* other = dynamic_cast<TVersion*>(partner->fModule);
  if (text == nullptr || other == nullptr) return false;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  const int32_t listVerse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  // Both verses come from the same list verse, each in its own text.
  int32_t verse = listVerse, otherVerse = listVerse;
  bool converted = false, otherConverted = false;
  pane->ConvertReference(verse, converted);
  partner->ConvertReference(otherVerse, otherConverted);
  if (!converted || !otherConverted) return false;
  return ComputeTextVerseDifferences(*text, verse, *other, otherVerse, TDiffOptions::FromSettings(), marks);
}

// Highlights applied from a pane's selection: paragraph highlights of tools,
// word highlights of texts over several units, the record next to the
// eraser, and the diagram lines of tool elements.

#include <algorithm>

#include "framework/application/application.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_selection.h"
#include "modules/tools/helps_version.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_text.h"
#include "panes/swatch/pane_hilite_buttons.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

// The far end of a unit for a look-up from an offset to the unit's end.
constexpr int32_t kSelectionSearchEnd = 20000;

// The row of a group that shows the unit; nil when none.
TMultiText* RowHoldingUnit(TUserTextGrp* group, int32_t unit) {
  for (int32_t n = 1; group != nullptr && n <= group->RowCount(); ++n) {
    TMultiText* row = group->Row(n);
    if (unit >= row->fFirstVerse && unit < row->fFirstVerse + row->fVerseCount) return row;
  }
  return nullptr;
}

// Display length of unit element k of a row.
int32_t UnitLength(TMultiText* row, int32_t k) {
  if (row->fIndex == nullptr || k < 1 || k > row->fIndex->GetPairCount()) return 0;
  const int32_t start = row->fIndex->VerseStartChar(k);
  int32_t end = 0;
  if (k < row->fVerseCount && k < row->fIndex->GetPairCount()) {
    end = row->fIndex->VerseStartChar(k + 1);
  } else {
    for (int32_t c = 1; c <= row->fTextCount; ++c)
      if (TText* t = row->Text(c)) end += t->fLength + (c > 1 ? 1 : 0);
  }
  return std::max(end - start, 0);
}

// Whether a display offset of the unit lies in its verse label.
bool InLabel(TMultiText* row, int32_t unit, int32_t offset) {
  if (row == nullptr || row->fIndex == nullptr) return false;
  TVerseIndexRec info;
  row->GetVerseIndexInfo(unit - row->fFirstVerse + 1, info);
  return info.refLength > 0 && offset >= info.refStart && offset < info.refStart + info.refLength;
}

// The verse a unit of a text pane stands for in the pane's text.
bool PaneUnitVerse(TProtoPane* pane, int32_t unit, int32_t& verse) {
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  verse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  bool converted = true;
  pane->ConvertReference(verse, converted);
  return converted;
}

}  // namespace

void TrimHiliteEntries(int32_t unit, TProtoPane* pane, bool tool, bool trimBefore, bool trimAfter) {
  if (gColorHilite == nullptr || pane == nullptr || pane->fModule == nullptr) return;
  int32_t index = 0;
  if (tool) {
    gColorHilite->FindToolInfo(pane->fModule->GetModuleName(), true, index);
    if (THiliteToolInfoRec* rec = index > 0 ? gColorHilite->GetToolInfo(index) : nullptr)
      TrimToolHiliteRuns(*rec, ToolEntryOfUnit(pane, unit), trimBefore, trimAfter);
    return;
  }
  const auto* text = dynamic_cast<const TVersion*>(pane->fModule);
  if (text == nullptr) return;
  gColorHilite->FindCorpus(text->fCorpus, true, index);
  THiliteVerseInfoRec* rec = index > 0 ? gColorHilite->GetCorpusInfo(index) : nullptr;
  if (rec == nullptr) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  const int32_t verse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  TrimVerseHiliteRuns(*rec, text, verse, trimBefore, trimAfter);
}

void ApplyToolHilite(int16_t style, TProtoPane* pane) {
  auto* text = pane != nullptr ? dynamic_cast<TPaneText*>(pane->GetPaneText()) : nullptr;
  if (text == nullptr || pane->fModule == nullptr || !pane->fModule->IsToolModule()) return;
  int32_t first = 0, last = 0, start = 0, end = 0;
  pane->GetSelectionRange(first, last, start, end);
  bool ok = false;
  CheckToolHiliteSelection(style, first, start, last, end, ok);
  if (!ok) return;
  text->HandleCommandCharAt(style == 0 ? '^' : '*', 0);
  // Each unit is redrawn as it changes.
  pane->ApplyToolHilite(style, pane, first, last, start, end, false);
  FinishHiliteUndo(pane->GetDoc(), true);
}

void ApplyWordHilite(int16_t style, TProtoPane* pane, const std::vector<TUserTextGrp*>* rows, int32_t& endUnit,
                     bool toEnd, bool direct) {
  endUnit = 0;
  if (pane == nullptr) return;
  TUserTextGrp* firstRows = rows != nullptr && !rows->empty() ? rows->front() : pane->GetPaneText();
  TUserTextGrp* lastRows = rows != nullptr && !rows->empty() ? rows->back() : pane->GetPaneText();
  if (firstRows == nullptr || lastRows == nullptr) return;
  const int32_t startUnit = firstRows->fSelStartVerse, stopUnit = lastRows->fSelEndVerse;
  endUnit = toEnd ? stopUnit : startUnit;
  if (stopUnit - startUnit > kMaxHiliteUnits) return;
  auto* text = dynamic_cast<TVersion*>(pane->fModule);
  bool nothingErased = false;
  for (int32_t unit = startUnit; unit <= stopUnit; ++unit) {
    TUserTextGrp* group = unit == startUnit ? firstRows : lastRows;
    TMultiText* row = RowHoldingUnit(group, unit);
    if (row == nullptr) row = RowHoldingUnit(unit == startUnit ? lastRows : firstRows, unit);
    if (row == nullptr) continue;
    const int32_t k = unit - row->fFirstVerse + 1;
    int32_t from = unit == startUnit ? firstRows->fSelStartOffset : 0;
    int32_t to = unit == stopUnit ? lastRows->fSelEndOffset : UnitLength(row, k);
    from -= CountInsertedBefore(from, unit, *row);
    to -= CountInsertedBefore(to, unit, *row);
    if (from < 0 && to < 0) continue;
    // A verse the pane's text lacks (a parallel document leads with another
    // text) is left alone.
    int32_t verse = 0;
    if (text != nullptr && !PaneUnitVerse(pane, unit, verse)) continue;
    bool done = false;
    if (direct) {
      if (gColorHilite == nullptr || text == nullptr) continue;
      THiliteVerseInfoRec* set = GetVerseHiliteInfo(*gColorHilite, text);
      if (set == nullptr) continue;
      int32_t entry = 0;
      if (FindVerseHiliteEntry(*set, text, verse, entry)) {
        bool nothing = false;
        ApplyVerseHilite(*set, text->GetModuleName(), style, entry, verse, from, to, false, startUnit == stopUnit,
                         false, nothing);
        done = !nothing;
      } else if (style != 0) {
        TRefListInfoRec place;
        TAbsRefList::VerseToPair(verse, text, place);
        int32_t at = 0;
        set->fAbsRefList.FindPair(place, at);
        InsertHiliteVerse(*set, style, text, text->GetModuleName(), at, verse, from, to, false, false);
        done = true;
      }
    } else {
      pane->ApplyHilite(style, unit, unit, from, to, 0, 0, done);
    }
    if (style == 0 && !done) nothingErased = true;
  }
  if (nothingErased) ErrorBeep();
}

bool FindHiliteNearSelection(TProtoPane* pane, const TPanePosition& first, const TPanePosition& second,
                             THiliteToolInfoRec*& toolSet, THiliteVerseInfoRec*& verseSet, int32_t& run,
                             int32_t& entry, bool towardsStart) {
  toolSet = nullptr;
  verseSet = nullptr;
  run = entry = 0;
  if (gColorHilite == nullptr || pane == nullptr || pane->fModule == nullptr) return false;
  int32_t from = 0, to = 0;
  if (first.unit == second.unit) {
    from = std::min(first.offset, second.offset);
    to = std::max(first.offset, second.offset);
  } else if (towardsStart) {
    to = second.offset;
  } else {
    from = second.offset;
    to = kSelectionSearchEnd;
  }
  int32_t index = 0;
  bool found = false;
  if (pane->fModule->IsToolModule()) {
    gColorHilite->FindToolInfo(pane->fModule->GetModuleName(), false, index);
    THiliteToolInfoRec* set = index > 0 ? gColorHilite->GetToolInfo(index) : nullptr;
    if (set == nullptr || !set->FindParagraph(ToolEntryOfUnit(pane, second.unit), entry)) return false;
    set->FindHiliteInRange(entry, from, to, 0, run, found);
    if (found) toolSet = set;
    return found;
  }
  const auto* text = dynamic_cast<const TVersion*>(pane->fModule);
  if (text == nullptr) return false;
  gColorHilite->FindCorpus(text->fCorpus, false, index);
  THiliteVerseInfoRec* set = index > 0 ? gColorHilite->GetCorpusInfo(index) : nullptr;
  int32_t verse = 0;
  if (set == nullptr || !PaneUnitVerse(pane, second.unit, verse) || !FindVerseHiliteEntry(*set, text, verse, entry))
    return false;
  TMultiText* row = RowHoldingUnit(pane->GetPaneText(), second.unit);
  bool label = false;
  if (row != nullptr) {
    label = InLabel(row, second.unit, from) || InLabel(row, second.unit, to);
    from -= CountInsertedBefore(from, second.unit, *row);
    to -= CountInsertedBefore(to, second.unit, *row);
  }
  const std::string name = text->GetModuleName();
  if (label) set->FindHiliteInRange(name, entry, found, run, true, true, 0, to, from);
  if (!found) set->FindHiliteInRange(name, entry, found, run, true, false, 0, to, from);
  if (found) verseSet = set;
  return found;
}

bool FindHiliteNearSelection(const TPanePosition& first, const TPanePosition& second, TProtoPaneDoc* document,
                             THiliteToolInfoRec*& toolSet, THiliteVerseInfoRec*& verseSet, int32_t& run,
                             int32_t& entry, bool towardsStart) {
  return FindHiliteNearSelection(document != nullptr ? document->GetCurrentPane() : nullptr, first, second, toolSet,
                                 verseSet, run, entry, towardsStart);
}

void ApplyDiagramLines(TMultiText& element, const std::vector<int32_t>& lines, const TDiagramDataArray* diagrams) {
  TText* text = element.Text(1);
  if (text == nullptr || lines.empty() || diagrams == nullptr) return;
  text->SetDiagrams(lines.data(), diagrams);
}

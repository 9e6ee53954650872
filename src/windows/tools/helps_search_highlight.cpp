// The tool search window's highlighting of all its hits: the question, its
// answer and the run against the program's highlight file.

#include "windows/tools/helps_search_highlight.h"

#include <vector>

#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "settings/records/highlight_records.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/tool_hit_highlight.h"

bool AskToHighlightToolHits(THelpsSearchDoc& doc, int32_t styleIndex) {
  TProtoPane* pane = doc.GetCurrentPane();
  if (pane == nullptr || pane->fModule == nullptr) return false;
  int16_t style = 0;
  if (styleIndex > 0) {
    const THiliteStyle* chosen =
        gColorHilite != nullptr && gColorHilite->fTheStyles ? gColorHilite->fTheStyles->GetStyle(styleIndex) : nullptr;
    if (chosen == nullptr) return false;
    style = static_cast<int16_t>(chosen->absStyleNum);
  }
  pane->fPendingHiliteStyle = style;
  ShowAlertButtonsMac(&doc, kToolHighlightAlertList, style > 0 ? kToolHighlightHitsIndex : kToolEraseHitsIndex,
                      kToolHighlightButtonSet, "", "");
  return true;
}

void THelpsSearchDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                                  int16_t button) {
  if (list == kToolHighlightAlertList && (index == kToolHighlightHitsIndex || index == kToolEraseHitsIndex)) {
    TProtoPane* pane = fCurrentPane;
    if (pane == nullptr) return;
    const int16_t style = pane->fPendingHiliteStyle;
    pane->fPendingHiliteStyle = 0;
    if (button == 1 && pane->fModule != nullptr) HighlightToolHits(pane, pane->fModule, style);
    return;
  }
  THelpsMainDoc::AlertResult(list, index, data, model, button);
}

void THelpsSearchDoc::HighlightToolHits(TProtoPane* pane, TProtoVersion* module, int16_t style) {
  auto* tool = dynamic_cast<THelpsVersion*>(module);
  if (tool == nullptr || gColorHilite == nullptr) return;
  SetCursorByID(kWaitCursor);
  const int32_t entryCount = fHitRefList != nullptr ? fHitRefList->GetCount() : 0;
  const int32_t hitCount = fHitList != nullptr ? fHitList->fCount : 0;
  // Both refusals come before the highlight file is touched.
  if (entryCount <= 0 || hitCount <= 0) {
    ErrorBeep();
    SetCursorByID(kArrowCursor);
    return;
  }
  if (hitCount > kMaxToolHitsToHighlight) {
    ShowAlertForDocMac(kToolHighlightLimitList, kToolHighlightLimitIndex, "", this);
    SetCursorByID(kArrowCursor);
    return;
  }
  std::vector<int32_t> entries;
  entries.reserve(static_cast<size_t>(entryCount));
  for (int32_t n = 1; n <= entryCount; ++n) entries.push_back(static_cast<int32_t>(fHitRefList->GetRef(n, true)));
  std::vector<int64_t> hits;
  hits.reserve(static_cast<size_t>(hitCount));
  for (int32_t n = 1; n <= hitCount; ++n) hits.push_back(fHitList->PositionAt(n));
  const int64_t stride = tool->fPositionsPerArticle > 0 ? tool->fPositionsPerArticle : 1;
  const TToolHitsRun run = HighlightToolHitList(*gColorHilite, tool->GetModuleName(), tool, hits, entries, stride,
                                                style, ToolDisplayListReader(tool));
  WriteDebugLog("Tool search hits " + std::string(style > 0 ? "highlighted" : "erased") + " in " +
                tool->GetModuleName() + ": " + (run.changed ? "changed" : "unchanged"));
  if (run.changed) {
    if (auto* application = dynamic_cast<TApplication*>(gApplication)) application->RedrawHighlights(0);
    if (pane != nullptr)
      if (TQuorvaView* view = pane->GetView()) view->Invalidate();
    bool error = false;
    gColorHilite->WriteFile(error);
  }
  SetCursorByID(kArrowCursor);
}

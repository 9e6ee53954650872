#include "panes/swatch/pane_hilite_buttons.h"

#include "documents/views/text_undo.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "framework/documents/window.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/undo/hilite_undo.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "framework/services/alert_routing.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/highlight_buttons.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"

THiliteFrontDocumentHook gHiliteFrontDocumentHook = nullptr;
// Someone who has highlighted needs no tip on highlighting.
THiliteTipsDoneHook gHiliteTipsDoneHook = [] { MarkWarningShown(6); };

namespace {

TDocument* FrontDocument() {
  if (gHiliteFrontDocumentHook != nullptr) return gHiliteFrontDocumentHook();
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
}

int32_t HiliteStyleCount() { return gColorHilite != nullptr ? gColorHilite->fNumStyles : 0; }

void NotifySelectionChanged(TProtoPane* pane) {
  if (TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr) doc->TextSelectionChanged();
}

}  // namespace

void GetRecentHiliteStyles(int16_t styles[3]) {
  styles[0] = styles[1] = styles[2] = 0;
  if (gColorHilite == nullptr) return;
  styles[0] = gColorHilite->fLastHiliteStyle1;
  styles[1] = gColorHilite->fLastHiliteStyle2;
  styles[2] = gColorHilite->fLastHiliteStyle3;
}

void InstallPaneHiliteButtons() { gRecentHighlightStylesHook = GetRecentHiliteStyles; }

void RecordRecentHiliteStyle(int16_t style) {
  if (gColorHilite == nullptr) return;
  gColorHilite->RememberRecentHiliteStyle(style);
  ShowRecentHiliteStyles();
}

void ShowRecentHiliteStyles() {
  int16_t styles[3];
  GetRecentHiliteStyles(styles);
  for (int32_t n = 1; n <= gPaneList.Count(); ++n) {
    TProtoPane* pane = gPaneList.Get(n);
    TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
    if (view == nullptr) continue;
    for (int32_t slot = 0; slot < 3; ++slot)
      if (TControl* swatch = GetItemControl(view, kPaneRecentHighlightItem1 + slot)) swatch->SetValue(styles[slot]);
  }
}

void DoPaneHiliteCommand(int16_t command, TProtoPane* pane) {
  switch (command) {
    case kPaneRecentHighlightItem1:
    case kPaneRecentHighlightItem2:
    case kPaneRecentHighlightItem3: {
      int16_t styles[3];
      GetRecentHiliteStyles(styles);
      int16_t style = styles[command - kPaneRecentHighlightItem1];
      // An empty slot or a style the file no longer has is left alone.
      if (style > 0 && style <= HiliteStyleCount()) ApplyHiliteStyle(style);
      NotifySelectionChanged(pane);
      break;
    }
    case kPaneClearHighlightItem:
      ApplyHiliteStyle(0);
      NotifySelectionChanged(pane);
      break;
    case kPaneMoreHighlightsItem: {
      if (TApplication* app = TheApplication()) {
        app->fRequestHilitePalette[0] = true;
        app->fRequestHilitePalette[1] = false;
      }
      if (TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr) doc->DisablePaneButtons();
      break;
    }
    default:
      break;
  }
}

bool GetHiliteTarget(bool silent, TProtoPaneDoc*& doc, TProtoPane*& pane) {
  doc = nullptr;
  pane = nullptr;
  auto refuse = [&](bool withAlert) {
    doc = nullptr;
    pane = nullptr;
    if (silent) return false;
    if (withAlert)
      ShowListAlertMac(kHiliteTargetAlertList, kHiliteTargetAlertIndex, std::string());
    else
      ErrorBeep();
    return false;
  };
  TDocument* front = FrontDocument();
  if (front == nullptr) return refuse(false);
  if (TWindow* window = front->GetWindow(); window != nullptr && window->HasModalChild()) return refuse(false);
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(front);
  if (paneDoc == nullptr || (!paneDoc->HasTextPanes() && paneDoc->GetDocKind() != kEntryTool)) return refuse(true);
  TProtoPane* current = paneDoc->GetCurrentPane();
  if (current == nullptr) return refuse(true);
  if (silent && static_cast<TUserText*>(current->GetPaneText()) != paneDoc->fMainText) return false;
  TProtoVersion* module = current->fModule;
  if (module == nullptr) return refuse(true);
  bool horizToolLike = IsHorizToolPane(current) || IsHorizNotesPane(current);
  if (horizToolLike && !(silent && module->IsToolModule())) return refuse(true);
  if (!silent) {
    int16_t kind = paneDoc->GetDocKind();
    bool accepts = kind == kEntryTool || (kind == kEntrySearchTab && paneDoc->IsHitModule(module));
    if (!accepts) return refuse(true);
  }
  doc = paneDoc;
  pane = current;
  return true;
}

void TProtoPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item >= kPaneRecentHighlightItem1 && item <= kPaneMoreHighlightsItem)
    DoPaneHiliteCommand(item, this);
  else
    TQuorvaHybrid::DoItemHit(item, event);
}

void ApplyHiliteStyle(int16_t style) {
  TProtoPaneDoc* doc = nullptr;
  TProtoPane* pane = nullptr;
  if (!GetHiliteTarget(true, doc, pane)) {
    ErrorBeep();
    return;
  }
  TUserTextGrp* text = pane->GetPaneText();
  if (style != 0)
    RecordRecentHiliteStyle(style);
  else if (text != nullptr)
    text->HandleCommandChar('^');
  bool applied = pane->HiliteSelection(style);
  if (style != 0) {
    if (gHiliteTipsDoneHook != nullptr) gHiliteTipsDoneHook();
  } else {
    FinishHiliteUndo(doc, applied);
  }
  if (style > 0 && text != nullptr) text->HandleCommandChar('&');
  DropModuleHiliteCache(pane);
}

void FinishHiliteUndo(TDocument* doc, bool applied) {
  TUndoManager* history = doc != nullptr ? doc->fUndoManager : nullptr;
  if (history == nullptr || history->Count() == 0) return;
  TUndo* newest = history->GetEntry(history->Count());
  if (applied) {
    if (auto* hilite = dynamic_cast<TProtoHiliteUndo*>(newest))
      hilite->CaptureState(true);
    else if (auto* textUndo = dynamic_cast<TTextUndo*>(newest))
      textUndo->ResetAfterState();
    return;
  }
  // Nothing was cleared: the entry prepared for the erase would undo nothing.
  history->Delete(history->Count());
  delete newest;
  history->fCurrentIndex = history->Count();
}

void DropModuleHiliteCache(TProtoPane* pane) {
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if (module == nullptr || gColorHilite == nullptr) return;
  THiliteInsertCache* cache = nullptr;
  int32_t index = 0;
  if (module->IsToolModule()) {
    gColorHilite->FindToolInfo(module->GetModuleName(), false, index);
    if (index > 0) cache = gColorHilite->GetToolInfo(index);
  } else {
    gColorHilite->FindCorpus(module->fCorpus, false, index);
    if (index > 0) cache = gColorHilite->GetCorpusInfo(index);
  }
  if (cache != nullptr && (cache->fCachedHilitePos != nullptr || cache->fCachedHiliteVerse != nullptr))
    cache->DiscardCache();
}

bool GetHideWordHilite(TProtoPane* pane) {
  TPaneDisplayRec* record = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  return record != nullptr && record->hidewordhilite;
}

void SetHideWordHilite(TProtoPane* pane, bool hide) {
  if (TPaneDisplayRec* record = pane != nullptr ? pane->GetDisplayRec() : nullptr) record->hidewordhilite = hide;
}

void ShowWordHilitesAgain(TProtoPane* pane) {
  if (!GetHideWordHilite(pane)) return;
  SetHideWordHilite(pane, false);
  TProtoPaneDoc* doc = pane->GetDoc();
  TUserTextGrp* text = pane->GetPaneText();
  if (doc == nullptr || text == nullptr) return;
  BWRect bounds;
  text->GetBounds(bounds);
  Rect r{static_cast<int16_t>(bounds.top), static_cast<int16_t>(bounds.left), static_cast<int16_t>(bounds.bottom),
         static_cast<int16_t>(bounds.right)};
  Rect frame{};
  pane->GetPaneFrameInDoc(frame);
  r.top = static_cast<int16_t>(r.top + frame.top);
  r.bottom = static_cast<int16_t>(r.bottom + frame.top);
  r.left = static_cast<int16_t>(r.left + frame.left);
  r.right = static_cast<int16_t>(r.right + frame.left);
  doc->InvalRect(r);
}

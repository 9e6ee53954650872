#include "panes/document/text_pane_view.h"

#include <cstdlib>

#include "documents/core/document_hooks.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/text_pane.h"

TTextPaneViewHooks gTextPaneViewHooks;

namespace {

// Rows of the document's pane header: the module popup's height.
constexpr int16_t kModulePopupBaseHeight = 18;

bool AnyClickLookupEnabled() {
  return GetBoolSetting(kSettingHoverPickUsageLookup) || GetBoolSetting(kSettingHoverPickWordStudy) ||
         !GetBoolSetting(kSettingHoverPickNoLexiconLookup) || !GetBoolSetting(kSettingHoverPickNoVerseLookup);
}

}  // namespace

int16_t TPaneView::ModulePopupHeight() {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  int16_t height = kModulePopupBaseHeight;
  if (doc != nullptr && !doc->fStackedPanes) height = static_cast<int16_t>(height + 2);
  if (auto* text = dynamic_cast<TPane*>(pane); text != nullptr && text->fLayoutFlag)
    height = static_cast<int16_t>(height + 1);
  return height;
}

void TPaneView::ArrangeControls() {
  if (TControl* popup = FindItemControl(this, kPaneModulePopupItem)) {
    Rect r{};
    popup->GetBounds(r);
    r.bottom = static_cast<int16_t>(r.top + ModulePopupHeight());
    popup->SetFrame(r);
  }
  TProtoPaneView::ArrangeControls();
}

void TPaneView::MouseUp(PointF p, int16_t trackingKind) {
  TProtoPane* pane = GetPane();
  const bool special =
      trackingKind == kTrackPaneDivider || trackingKind == kTrackGroupDivider || trackingKind == kTrackHighlightPen;
  if (!special && pane != nullptr && fLinkPressed) {
    int16_t kind = 0;
    // The press found the link in the pane text's own coordinates; the
    // release comes in the view's, so the text's place is taken off.
    Point at{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
    if (FindItemControl(this, kPaneTextItem) != nullptr) {
      Rect text{};
      GetItemBounds(this, kPaneTextItem, text);
      at.v = static_cast<int16_t>(at.v - text.top);
      at.h = static_cast<int16_t>(at.h - text.left);
    }
    const bool sameLink = gPaneLinkAtHook != nullptr && gPaneLinkAtHook(pane, at, kind) && kind == fPressedLinkKind;
    fLinkPressed = false;
    if (sameLink) {
      if (IsHorizToolPane(pane) || pane->GetPaneKind() == kToolPane) {
        if (gTextPaneViewHooks.openToolLink != nullptr) gTextPaneViewHooks.openToolLink(this, kind);
      } else if (IsHorizNotesPane(pane)) {
        if (gTextPaneViewHooks.followNotesLink != nullptr) gTextPaneViewHooks.followNotesLink(this, kind);
      } else if (auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication)) {
        app->ShowSelectionInTool(pane->fDoc, pane, kind);
      }
      return;
    }
  }
  TProtoPaneView::MouseUp(p, trackingKind);
}

void TPaneView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                           bool& handled) {
  handled = false;
  TProtoPane* pane = GetPane();
  if (pane == nullptr) return TProtoPaneView::ChildClick(child, event, arg, trackingKind, handled);
  if (event.clickCount == 1 && fWordPressed && gTextPaneViewHooks.lookUpMarkedWord != nullptr &&
      gTextPaneViewHooks.lookUpMarkedWord(this, fPressedWord)) {
    handled = true;
    return;
  }
  if (fLinkPressed || fWordPressed) {
    handled = true;
    return;
  }
  if (pane->GetPaneKind() == kTextPane && gTextPaneViewHooks.selectVerseRange != nullptr &&
      gTextPaneViewHooks.selectVerseRange(this, event)) {
    handled = true;
    return;
  }
  if (IsHorizToolPane(pane) && gTextPaneViewHooks.diagramLinkUnit != nullptr && pane->fDoc != nullptr) {
    int32_t unit = 0;
    if (gTextPaneViewHooks.diagramLinkUnit(this, event.where, unit)) {
      pane->fDoc->ScrollPaneToUnit(pane, 0, unit);
      handled = true;
      return;
    }
  }
  TProtoPaneView::ChildClick(child, event, arg, trackingKind, handled);
  if (handled) return;
  const bool still = std::abs(event.where.h - fMouseDownPoint.h) <= kClickLookupSlop &&
                     std::abs(event.where.v - fMouseDownPoint.v) <= kClickLookupSlop;
  if (still) ClickLookup(event);
}

bool TPaneView::ClickLookup(const QuorvaEvent& event) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return false;
  TQuorvaView* docView = doc->GetView();
  if (docView == nullptr || !HasItem(docView, kHoverPickItem) || GetItemValue(docView, kHoverPickItem) <= 0) return false;
  if (!AnyClickLookupEnabled()) return false;
  const bool modified = event.shift || event.control || event.alt || event.command;
  if (GetIntSetting(kSettingHoverPickInteraction) == 2) {
    // Waits out the double-click time: a double click stops the timer.
    TDocumentLayerState& state = gDocumentLayerState;
    state.sourceClickDoc = pane;
    state.sourceClickFlag = modified;
    state.sourceClickValues[0] = event.where.h;
    state.sourceClickValues[1] = event.where.v;
    doc->StartTimer(kClickLookupTimer);
    return true;
  }
  doc->LookUpSourceClick(pane, modified, event.where.h, event.where.v);
  return true;
}

void TPaneView::ChildDoubleClick(int16_t itemNumber, const QuorvaEvent& event) {
  if (TProtoPaneDoc* doc = GetPaneDoc()) doc->StopTimer(kClickLookupTimer);
  TProtoPaneView::ChildDoubleClick(itemNumber, event);
}

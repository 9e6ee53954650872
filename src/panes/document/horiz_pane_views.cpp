#include "panes/document/horiz_pane_views.h"

#include "app/core/registries.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/document/horiz_panes.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/windows/model.h"

THorizPaneViewHooks gHorizPaneViewHooks;

PointF PointInPaneText(TQuorvaView* view, Point p) {
  Rect item{};
  if (TControl* control = FindItemControl(view, kPaneTextItem)) control->GetBounds(item);
  return PointF{static_cast<float>(p.h - item.left), static_cast<float>(p.v - item.top)};
}

// ---- THorizHelpsPaneView ---------------------------------------------------------------

THorizHelpsPane* THorizHelpsPaneView::HelpsPane() { return dynamic_cast<THorizHelpsPane*>(GetPane()); }

void THorizHelpsPaneView::SetZoomButtonsHidden(bool hidden) {
  for (int16_t item : {kDiagramZoomInItem, kDiagramZoomOutItem})
    if (HasItem(this, item)) SetItemHidden(this, item, hidden);
}

bool THorizHelpsPaneView::HyperAtPoint(Point p, TObj*& link, bool& flag) {
  link = nullptr;
  flag = false;
  THorizHelpsPane* pane = HelpsPane();
  if (pane == nullptr) return false;
  TProtoDiagramViewer* found = nullptr;
  bool overLink = false;
  const bool hit = pane->GetPaneText() != nullptr &&
                   FindDiagramViewerAtPoint(PointInPaneText(this, p), pane->GetPaneText(), found, overLink);
  pane->fDiagram = hit ? dynamic_cast<TDiagramViewer*>(found) : nullptr;
  SetZoomButtonsHidden(pane->fDiagram == nullptr);
  link = pane->fDiagram;
  flag = overLink;
  return pane->fDiagram != nullptr;
}

void THorizHelpsPaneView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event,
                                         int16_t& trackingKind, bool& cont) {
  TObj* link = nullptr;
  bool overLink = false;
  if (HyperAtPoint(p, link, overLink) && !overLink) {
    trackingKind = kDiagramDragTracking;
    cont = true;
    if (THorizHelpsPane* pane = HelpsPane()) pane->fSparePoint = p;
    return;
  }
  TPaneView::ChildMouseDown(p, child, event, trackingKind, cont);
}

void THorizHelpsPaneView::ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                                          int16_t trackingKind) {
  THorizHelpsPane* pane = HelpsPane();
  if (trackingKind != kDiagramDragTracking || pane == nullptr || pane->fDiagram == nullptr) {
    TPaneView::ChildMouseTrack(p, previous, child, event, trackingKind);
    return;
  }
  // The diagram's picture follows the mouse.
  pane->fDiagram->fHScroll -= p.h - previous.h;
  pane->fDiagram->fVScroll -= p.v - previous.v;
  Invalidate();
}

void THorizHelpsPaneView::ArrangeControls() {
  TPaneView::ArrangeControls();
  THorizHelpsPane* pane = HelpsPane();
  SetZoomButtonsHidden(pane == nullptr || pane->fDiagram == nullptr);
}

void THorizHelpsPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                               TDictionary* results) {
  THorizHelpsPane* pane = HelpsPane();
  if (pane == nullptr) return;
  bool expanded = false, force = false;
  GetDictionaryBooleanOK(params, kDetailsExpandedKey, expanded);
  GetDictionaryBooleanOK(params, kDetailsForceKey, force);
  TProtoPaneApplication* app = GetPaneApplication();
  bool done = app != nullptr && app->UpdateInstantDetailsFor(pane->GetDoc(), params, pane, expanded);
  if (!done && gHorizPaneViewHooks.showToolDetails != nullptr) {
    const Point at = arg != 0 ? UnpackDetailsPoint(arg) : Point{};
    gHorizPaneViewHooks.showToolDetails(pane, force, params, results, details, PointInPaneText(this, at));
  }
  bool updated = false;
  if ((results == nullptr || !GetDictionaryBooleanOK(results, kDetailsDidUpdateKey, updated) || !updated) &&
      gHorizPaneViewHooks.clearDetailsItem != nullptr)
    gHorizPaneViewHooks.clearDetailsItem();
}

// ---- THorizNotesPaneView ---------------------------------------------------------------

THorizNotesPane* THorizNotesPaneView::NotesPane() { return dynamic_cast<THorizNotesPane*>(GetPane()); }

void THorizNotesPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                               TDictionary* results) {
  THorizNotesPane* pane = NotesPane();
  if (pane == nullptr || gHorizPaneViewHooks.showNoteDetailsAtPoint == nullptr) return;
  bool expanded = false, force = false;
  GetDictionaryBooleanOK(params, kDetailsForceKey, force);
  GetDictionaryBooleanOK(params, kDetailsExpandedKey, expanded);
  const Point at = arg != 0 ? UnpackDetailsPoint(arg) : Point{};
  gHorizPaneViewHooks.showNoteDetailsAtPoint(pane, pane->DocumentModule(), pane->fNotesModule, details, expanded,
                                             force, PointInPaneText(this, at), results);
}

void InstallHorizPaneViewClasses() {
  RegisterViewClass(kPaneViewKindBase + kHorizToolPane, ViewClassOf<THorizHelpsPaneView>());
  RegisterViewClass(kPaneViewKindBase + kHorizNotesPane, ViewClassOf<THorizNotesPaneView>());
}

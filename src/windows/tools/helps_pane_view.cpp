#include "windows/tools/helps_pane_view.h"

#include "app/core/registries.h"
#include "documents/export/single_verse.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "framework/target/proto_pane_application.h"
#include "platform/data/dictionary.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/core/proto_pane.h"
#include "panes/diagram/diagram_viewer.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/document/horiz_pane_views.h"
#include "panes/navigation/tool_pane.h"
#include "platform/windows/model.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/helps_main_doc_view.h"

namespace {

// The view class tool panes had before tool windows took theirs.
TQuorvaViewClass gOtherToolPaneViews;

}  // namespace

THelpsPaneView::THelpsPaneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TPaneView(parent, bounds, model) {}

THelpsPane* THelpsPaneView::HelpsPane() {
  // The view is made while its pane is still being built.
  if (fPane == nullptr) fPane = dynamic_cast<THelpsPane*>(GetModel());
  return fPane;
}

THelpsMainDoc* THelpsPaneView::ToolDoc() {
  if (fToolDoc == nullptr && GetModel() != nullptr) fToolDoc = dynamic_cast<THelpsMainDoc*>(GetModel()->GetOwner());
  return fToolDoc;
}

TQuorvaView* THelpsPaneView::BrowserView() {
  THelpsMainDoc* doc = ToolDoc();
  auto* main = doc != nullptr ? dynamic_cast<THelpsMainDocView*>(doc->GetView()) : nullptr;
  return main != nullptr ? main->BrowserView() : nullptr;
}

void THelpsPaneView::ArrangeControls() {
  TPaneView::ArrangeControls();
  if (HelpsPane() != nullptr) HelpsPane()->SetZoomButtonsHidden(HelpsPane()->fDiagram == nullptr);
}

void THelpsPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                          TDictionary* results) {
  THelpsPane* pane = HelpsPane();
  if (pane == nullptr) return;
  bool expanded = false, force = false;
  GetDictionaryBooleanOK(params, kDetailsExpandedKey, expanded);
  GetDictionaryBooleanOK(params, kDetailsForceKey, force);
  TProtoPaneApplication* app = GetPaneApplication();
  const bool taken = app != nullptr && app->UpdateInstantDetailsFor(pane->GetDoc(), params, pane, expanded);
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  if (!taken && verse != nullptr) {
    const Point at = arg != 0 ? UnpackDetailsPoint(arg) : Point{};
    THelpsPane::ShowInstantDetails(pane, force, params, results, *verse, PointInPaneText(this, at));
  }
  bool updated = false;
  if ((results == nullptr || !GetDictionaryBooleanOK(results, kDetailsDidUpdateKey, updated) || !updated) &&
      gHorizPaneViewHooks.clearDetailsItem != nullptr)
    gHorizPaneViewHooks.clearDetailsItem();
}

bool THelpsPaneView::HyperAtPoint(Point p, TObj*& link, bool& flag) {
  link = nullptr;
  flag = false;
  if (HelpsPane() == nullptr) return false;
  TProtoDiagramViewer* found = nullptr;
  bool overLink = false;
  const bool hit = HelpsPane()->GetPaneText() != nullptr &&
                   FindDiagramViewerAtPoint(PointInPaneText(this, p), HelpsPane()->GetPaneText(), found, overLink);
  HelpsPane()->fDiagram = hit ? found : nullptr;
  HelpsPane()->SetZoomButtonsHidden(HelpsPane()->fDiagram == nullptr);
  link = HelpsPane()->fDiagram;
  flag = overLink;
  return HelpsPane()->fDiagram != nullptr;
}

void THelpsPaneView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  fBrowserDivider = false;
  if (THelpsMainDoc* doc = ToolDoc(); doc != nullptr && doc->fFocusItem == kToolBrowserFilterItem)
    doc->FocusItem(kEntryFieldItem, 1);
  if (TQuorvaView* browser = BrowserView()) {
    PointF q = p;
    ConvertPointFloatTo(browser, q);
    int16_t kind = 0;
    if (browser->HitTestDivider(kind, Point{static_cast<int16_t>(q.v), static_cast<int16_t>(q.h)})) {
      browser->MouseDown(q, event, trackingKind, autoScrollOff);
      trackingKind = kTrackBrowserDivider;
      fBrowserDivider = true;
      return;
    }
  }
  TPaneView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void THelpsPaneView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TQuorvaView* browser = trackingKind == kTrackBrowserDivider && fBrowserDivider ? BrowserView() : nullptr;
  if (browser == nullptr) return TPaneView::MouseTrack(trackingKind, previous, current, handled);
  PointF from = previous, to = current;
  ConvertPointFloatTo(browser, from);
  ConvertPointFloatTo(browser, to);
  browser->MouseTrack(trackingKind, from, to, handled);
}

void THelpsPaneView::MouseUp(PointF p, int16_t trackingKind) {
  TQuorvaView* browser = trackingKind == kTrackBrowserDivider && fBrowserDivider ? BrowserView() : nullptr;
  fBrowserDivider = false;
  if (browser == nullptr) return TPaneView::MouseUp(p, trackingKind);
  PointF q = p;
  ConvertPointFloatTo(browser, q);
  browser->MouseUp(q, trackingKind);
}

void THelpsPaneView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                                    bool& cont) {
  TObj* link = nullptr;
  bool overLink = false;
  if (HelpsPane() != nullptr && HyperAtPoint(p, link, overLink) && !overLink) {
    // The diagram is panned while the mouse is down.
    trackingKind = kTrackPanObject;
    cont = true;
    fLinkPressed = false;
    if (!GetBoolSetting(kSettingSuppressInstantClickAndHold)) {
      HelpsPane()->fSparePoint = p;
      if (HelpsPane()->fDoc != nullptr) HelpsPane()->fDoc->StartTimer(kToolClickHoldTimer);
    }
    return;
  }
  TPaneView::ChildMouseDown(p, child, event, trackingKind, cont);
}

void THelpsPaneView::ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                                     int16_t trackingKind) {
  auto* viewer = HelpsPane() != nullptr ? dynamic_cast<TProtoDiagramViewer*>(HelpsPane()->fDiagram) : nullptr;
  if (trackingKind != kTrackPanObject || viewer == nullptr)
    return TPaneView::ChildMouseTrack(p, previous, child, event, trackingKind);
  // The diagram's picture follows the mouse.
  viewer->fHScroll -= p.h - previous.h;
  viewer->fVScroll -= p.v - previous.v;
  Invalidate();
}

void THelpsPaneView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                                bool& handled) {
  handled = false;
  TObj* link = nullptr;
  bool overLink = false;
  if (HelpsPane() != nullptr && event.clickCount == 1 && !fLinkPressed && HyperAtPoint(event.where, link, overLink) &&
      overLink && gTextPaneViewHooks.diagramLinkUnit != nullptr && HelpsPane()->fDoc != nullptr) {
    // A linked element of the diagram takes the pane to the unit it names.
    int32_t unit = 0;
    if (gTextPaneViewHooks.diagramLinkUnit(this, event.where, unit)) {
      HelpsPane()->fDoc->ScrollPaneToUnit(HelpsPane(), 0, unit);
      handled = true;
      return;
    }
  }
  TPaneView::ChildClick(child, event, arg, trackingKind, handled);
}

namespace {

TQuorvaView* MakeToolPaneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) {
  // The pane is still being built: its window is its owner.
  if (model != nullptr && dynamic_cast<THelpsMainDoc*>(model->GetOwner()) != nullptr)
    return new THelpsPaneView(parent, bounds, model);
  return gOtherToolPaneViews.create != nullptr ? gOtherToolPaneViews.create(parent, bounds, model)
                                               : new TPaneView(parent, bounds, model);
}

}  // namespace

void InstallHelpsPaneViews() {
  const auto kind = static_cast<int16_t>(kPaneViewKindBase + kToolPane);
  const TQuorvaViewClass current = ViewClassFor(kind);
  if (current.create != &MakeToolPaneView) gOtherToolPaneViews = current;
  TQuorvaViewClass view = gOtherToolPaneViews;
  view.create = &MakeToolPaneView;
  RegisterViewClass(kind, view);
}

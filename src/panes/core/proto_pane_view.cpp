#include "panes/core/proto_pane_view.h"

#include <cmath>

#include "text/layout/text_object.h"

#include "documents/entry/entry_doc.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/document/pane_layout.h"
#include "panes/lookup/lookup_tools.h"
#include "panes/margin/pane_margin.h"
#include "text/user/text_chars.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/data/dictionary.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/render.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "framework/application/application.h"
#include "text/user/text_group.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "highlights/pen/pen_tracker.h"
#include "panes/text/text_hit_test.h"
#include "settings/records/pane_display_rec.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

TPaneDividerDrag gPaneDividerDrag;
TPaneLinkAtHook gPaneLinkAtHook = nullptr;
TPaneWordAtHook gPaneWordAtHook = nullptr;
TPaneOpenToolHook gPaneOpenToolHook = nullptr;
TPaneToolLookupHook gPaneToolLookupHook = nullptr;
TDrawPaneMarkersHook gDrawPaneMarkersHook = nullptr;
TPaneBookmarkClickHook gPaneBookmarkClickHook = nullptr;
TPaneMakePenHook gPaneMakePenHook = nullptr;
TPaneClickModeHook gPaneClickModeHook = nullptr;

int16_t GetPaneClickMode() { return gPaneClickModeHook != nullptr ? gPaneClickModeHook() : 0; }
TPaneDragStartHook gPaneDragStartHook = nullptr;

namespace {

constexpr int32_t kDividerSlop = 4;
constexpr int32_t kSideMinimum = 161;
constexpr int32_t kStackedMinimum = 32;

Rect ViewBounds(TQuorvaView* view) {
  Rect r{};
  if (view != nullptr) view->GetBounds(r);
  return r;
}

}  // namespace

TProtoPaneView::TProtoPaneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(parent, bounds, model) {}

TProtoPaneView::TProtoPaneView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(window, bounds, model) {}

TProtoPaneView::~TProtoPaneView() {
  delete fPenHilite;
  fPenHilite = nullptr;
}

TProtoPane* TProtoPaneView::GetPane() const { return dynamic_cast<TProtoPane*>(GetModel()); }

TProtoPaneDoc* TProtoPaneView::GetPaneDoc() const {
  TProtoPane* pane = GetPane();
  return pane != nullptr ? pane->GetDoc() : nullptr;
}

void TProtoPaneView::ItemChanged(int16_t itemNumber) {
  if (itemNumber == kPaneTextItem) Invalidate();
}

void TProtoPaneView::Activate(bool active) {
  if (TQuorvaView* parent = GetParent()) parent->Activate(active);
}

void TProtoPaneView::ArrangeControls() {
  ArrangePaneHeaderItems(this);
  UpdatePaneCloseButtons(this);
  UpdatePageSizes(this);
}

void TProtoPaneView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  DrawPane(render);
}

void TProtoPaneView::DrawPane(TRender* render) {
  DrawPaneFrame(render);
  TProtoPane* pane = GetPane();
  if (render == nullptr || pane == nullptr || pane->GetPaneText() == nullptr || !IsPaneShown(pane)) return;
  if (gDrawPaneMarkersHook != nullptr) gDrawPaneMarkersHook(pane, render);
  DrawMarkedWords(render, pane);
}

void TProtoPaneView::DrawPaneFrame(TRender* render) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (render == nullptr || pane == nullptr || doc == nullptr) return;
  Rect bounds = pane->fFrame;
  int16_t height = static_cast<int16_t>(bounds.bottom - bounds.top);
  int16_t width = static_cast<int16_t>(bounds.right - bounds.left);
  Rect local{0, 0, height, width};
  bool active = IsActive();
  RGBColor c;
  if (doc->GetDocKind() != kEntryTool) {
    GetThemeBkgrColor(1, active, c);
    render->SetForeColor(c);
    render->DoPaintRect(local);
  }
  TProtoPane* zoomed = doc->GetZoomedPane();
  if (zoomed != nullptr && zoomed != pane) return;
  pane->GetBackgroundColor(c);
  render->SetForeColor(c);
  render->DoPaintRect(local);
  int32_t kind = pane->GetPaneKind();
  bool stacked = doc->fStackedPanes;
  bool current = doc->GetCurrentPane() == pane;
  auto line = [&](int32_t theme, int16_t h1, int16_t v1, int16_t h2, int16_t v2) {
    RGBColor lineColor;
    GetThemeBkgrColor(theme, active, lineColor);
    render->SetPenColor(lineColor);
    render->DoDrawLine(h1, v1, h2, v2);
  };
  if (kind != kHorizParallelPane) {
    Rect band = stacked ? Rect{0, 0, height, 135} : Rect{0, 0, 27, width};
    GetThemeBkgrColor(current ? 4 : 1, active, c);
    render->SetForeColor(c);
    render->DoPaintRect(band);
    if (stacked)
      line(current ? 4 : 9, 134, 0, 134, height);
    else
      line(current ? 4 : 9, 0, 26, width, 26);
  }
  if (stacked) {
    line(9, 0, 28, 135, 28);
    if (kind != kTextBrowserPane) line(9, 106, 0, 106, 29);
  }
  int32_t index = doc->GetPaneIndex(pane);
  if (stacked) {
    bool divider = doc->GetPaneCount() > 1 && (doc->GetDocKind() != kEntryTextBrowser || index >= 2);
    if (divider) line(9, 0, 0, width, 0);
  } else {
    int32_t groupStart = pane->fInSecondGroup && doc->HasPaneSplit() ? doc->fSplitIndex : 1;
    if (index > groupStart) line(9, 0, 0, 0, height);
    if (pane->fInSecondGroup && doc->HasPaneSplit()) {
      render->SetPenSize(2, 2);
      line(9, 0, 0, width, 0);
      render->SetPenSize(1, 1);
    }
  }
}

void TProtoPaneView::MouseMovedIn(const QuorvaEvent& event, Point p) {
  TProtoPaneDoc* doc = GetPaneDoc();
  TQuorvaView* docView = doc != nullptr ? doc->GetView() : nullptr;
  if (docView == nullptr) return;
  Rect frame = ViewBounds(this);
  Point q{static_cast<int16_t>(p.v + frame.top), static_cast<int16_t>(p.h + frame.left)};
  docView->MouseMoved(event, q);
}

bool TProtoPaneView::GetClickedDocument(Point p, TQuorvaModel*& document) {
  document = GetPaneDoc();
  return !ClickGoesToVerseLookup(p);
}

bool TProtoPaneView::ClickGoesToVerseLookup(Point p) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr || pane->GetPaneKind() != kTextPane) return false;
  TUserTextGrp* text = pane->GetPaneText();
  if (text == nullptr || GetIntSetting(kSettingHoverPickVsRefOpen) != 2 ||
      GetStrSetting(kSettingHoverPickVersesGroup).empty() || GetItemValue(doc->GetView(), 93) <= 0)
    return false;
  Rect item{};
  if (TControl* control = FindItemControl(this, kPaneTextItem)) control->GetBounds(item);
  PointF local{static_cast<float>(p.h - item.left), static_cast<float>(p.v - item.top)};
  int32_t row = 0, position = 0;
  FindTextPosAtPoint(text, pane->fModule, row, local, position);
  TMultiText* multi = row > 0 ? text->Row(row) : nullptr;
  if (multi == nullptr || multi->fIndex == nullptr) return false;
  const TIndexInfo& index = *multi->fIndex;
  for (int32_t n = 1; n <= index.fSkipRanges->RangeCount() && n <= index.fSkipTypes->GetCount(); ++n)
    if (index.fSkipRanges->RangeHolds(position, n)) return index.fSkipTypes->GetItem(n) == kSkipTypeRef;
  return false;
}

bool TProtoPaneView::PenStartsAt(Point p) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr || GetPaneClickMode() != kClickModePen) return false;
  int32_t kind = pane->GetPaneKind();
  if (kind < kTextPane || kind > kHorizToolPane) return false;
  if (pane->fModule == nullptr || pane->fModule->IsUserModule()) return false;
  // The text area: below the header band, or right of it when stacked.
  return doc->fStackedPanes ? p.h >= 135 : p.v >= 27;
}

// ---- dividers ----

int16_t TProtoPaneView::HitDivider(Point p, int32_t& divider) {
  divider = 0;
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return 0;
  Rect frame = pane->fFrame;
  int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
  int32_t i = doc->GetPaneIndex(pane), c = doc->GetPaneCount(), s = doc->fSplitIndex;
  if (doc->fStackedPanes) {
    if (i < c && p.v >= height - kDividerSlop) divider = i;
    else if (i > 1 && p.v < kDividerSlop) divider = i - 1;
  } else {
    bool hasLeft = i >= 2 && i != s, hasRight = i != s - 1 && i != c;
    if (hasLeft && p.h < kDividerSlop) divider = i;
    else if (hasRight && p.h >= width - kDividerSlop) divider = i + 1;
  }
  if (divider != 0) return kTrackPaneDivider;
  if (doc->HasPaneSplit()) {
    Rect docBounds = ViewBounds(doc->GetView());
    int32_t v = p.v + frame.top, h = p.h + frame.left;
    int32_t top = doc->fSecondGroupTop - 2;
    if (v >= top && v < top + 8 && h < docBounds.right - 15) return kTrackGroupDivider;
  }
  return 0;
}

void TProtoPaneView::GetDividerLimits(int32_t divider, Rect& limits, Rect& dividerRect) {
  limits = dividerRect = Rect{};
  TProtoPaneDoc* doc = GetPaneDoc();
  if (doc == nullptr) return;
  if (doc->fStackedPanes) {
    TProtoPane* upper = doc->GetPane(divider);
    TProtoPane* lower = doc->GetPane(divider + 1);
    if (upper == nullptr || lower == nullptr) return;
    dividerRect = Rect{upper->fFrame.top, upper->fFrame.left, lower->fFrame.bottom, upper->fFrame.right};
    limits = Rect{static_cast<int16_t>(upper->fFrame.top + kStackedMinimum), upper->fFrame.left,
                  static_cast<int16_t>(lower->fFrame.bottom - kStackedMinimum), upper->fFrame.right};
    return;
  }
  TProtoPane* right = doc->GetPane(divider);
  TProtoPane* left = doc->GetPane(divider - 1);
  if (left == nullptr || right == nullptr) return;
  bool second = right->fInSecondGroup && doc->HasPaneSplit();
  int32_t first = second ? doc->fSplitIndex : 1;
  Rect docBounds = ViewBounds(doc->GetView());
  double width = docBounds.right - docBounds.left - 15;
  double before = 0;
  for (int32_t n = first; n < divider - 1; ++n) before += doc->GetPane(n)->fWidthShare;
  int32_t leftEdge = docBounds.left + RoundHalfAway(before * width);
  int32_t rightEdge =
      docBounds.left + RoundHalfAway((before + left->fWidthShare + right->fWidthShare) * width);
  int16_t top, bottom;
  if (second) {
    top = doc->fSecondGroupTop;
    bottom = right->fFrame.bottom;
  } else {
    top = static_cast<int16_t>(doc->GetContentTop() + 2);
    bottom = doc->HasPaneSplit() ? doc->fSecondGroupTop : right->fFrame.bottom;
  }
  dividerRect = Rect{top, left->fFrame.left, bottom, right->fFrame.right};
  limits = Rect{top, static_cast<int16_t>(leftEdge + kSideMinimum), bottom,
                static_cast<int16_t>(rightEdge - kSideMinimum)};
}

int32_t TProtoPaneView::MovePaneDivider(int32_t pointer) {
  TProtoPaneDoc* doc = GetPaneDoc();
  TPaneDividerDrag& drag = gPaneDividerDrag;
  if (doc == nullptr) return 0;
  bool stacked = doc->fStackedPanes;
  // The across coordinate only has to lie inside the limits.
  Point at = stacked ? Point{static_cast<int16_t>(pointer), static_cast<int16_t>(drag.limits.left + 1)}
                     : Point{static_cast<int16_t>(drag.limits.top + 1), static_cast<int16_t>(pointer)};
  int32_t step = 0;
  // The limits are where the divider may stand.
  if (!stacked) {
    if (pointer > drag.limits.right) at.h = drag.limits.right;
    if (pointer < drag.limits.left) at.h = drag.limits.left;
  } else {
    if (pointer > drag.limits.bottom) at.v = drag.limits.bottom;
    if (pointer < drag.limits.top) at.v = drag.limits.top;
  }
  int32_t along = stacked ? at.v : at.h;
  step = along - drag.start;
  if (step == 0) return 0;
  Rect docBounds = ViewBounds(doc->GetView());
  if (stacked) {
    double size = docBounds.bottom - doc->GetContentTop() - 30;
    TProtoPane* upper = doc->GetPane(drag.divider);
    TProtoPane* lower = doc->GetPane(drag.divider + 1);
    if (upper == nullptr || lower == nullptr || size <= 0) return 0;
    upper->fHeightShare += step / size;
    lower->fHeightShare -= step / size;
  } else {
    double size = docBounds.right - docBounds.left - 15;
    TProtoPane* left = doc->GetPane(drag.divider - 1);
    TProtoPane* right = doc->GetPane(drag.divider);
    if (left == nullptr || right == nullptr || size <= 0) return 0;
    left->fWidthShare += step / size;
    right->fWidthShare -= step / size;
    doc->SyncPaneGroups(true);
  }
  doc->ArrangePanes();
  doc->InvalRect(drag.dividerRect);
  drag.start += step;
  return step;
}

int32_t TProtoPaneView::MoveGroupDivider(int32_t pointerV, int32_t pointerH) {
  TProtoPaneDoc* doc = GetPaneDoc();
  TPaneDividerDrag& drag = gPaneDividerDrag;
  if (doc == nullptr) return 0;
  if (pointerH <= drag.limits.left || pointerH >= drag.limits.right) return 0;
  int32_t v = pointerV;
  if (v > drag.limits.bottom) v = drag.limits.bottom;
  if (v < drag.limits.top) v = drag.limits.top;
  int32_t delta = v - drag.start;
  if (delta == 0) return 0;
  int32_t base = doc->GetContentTop() + 26;
  double span = drag.dividerRect.bottom - base;
  if (span <= 0) return 0;
  doc->fSplitRatio = (doc->fSecondGroupTop + delta - base) / span;
  doc->UpdateSecondGroupTop();
  doc->ArrangePanes();
  doc->InvalRect(drag.dividerRect);
  drag.start += delta;
  return delta;
}

void TProtoPaneView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  Point local{static_cast<int16_t>(std::lround(p.v)), static_cast<int16_t>(std::lround(p.h))};
  int32_t divider = 0;
  int16_t kind = (pane != nullptr && doc != nullptr) ? HitDivider(local, divider) : 0;
  TPaneDividerDrag& drag = gPaneDividerDrag;
  if (kind == kTrackPaneDivider) {
    drag = TPaneDividerDrag();
    drag.divider = divider;
    drag.vertical = doc->fStackedPanes;
    GetDividerLimits(divider, drag.limits, drag.dividerRect);
    drag.start = doc->fStackedPanes ? local.v + pane->fFrame.top : local.h + pane->fFrame.left;
    trackingKind = kTrackPaneDivider;
    return;
  }
  if (kind == kTrackGroupDivider) {
    drag = TPaneDividerDrag();
    drag.vertical = true;
    Rect bounds = ViewBounds(doc->GetView());
    drag.dividerRect = Rect{doc->GetContentTop(), bounds.left,
                            static_cast<int16_t>(bounds.bottom - doc->GetBottomBarHeight()),
                            static_cast<int16_t>(bounds.right - 15)};
    drag.limits = Rect{static_cast<int16_t>(drag.dividerRect.top + 48), drag.dividerRect.left,
                       static_cast<int16_t>(drag.dividerRect.bottom - 70), drag.dividerRect.right};
    drag.start = local.v + pane->fFrame.top;
    trackingKind = kTrackGroupDivider;
    return;
  }
  if (PenStartsAt(local) && gPaneMakePenHook != nullptr) {
    delete fPenHilite;
    fPenHilite = gPaneMakePenHook(this, p);
    if (fPenHilite != nullptr) {
      fPenHilite->BeginStroke(p, false);
      fPenPoint = p;
      trackingKind = kTrackHighlightPen;
      return;
    }
  }
  TTargetCustomView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TProtoPaneView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TProtoPane* pane = GetPane();
  if (pane == nullptr || (trackingKind != kTrackPaneDivider && trackingKind != kTrackGroupDivider &&
                          trackingKind != kTrackHighlightPen)) {
    TTargetCustomView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  int32_t v = static_cast<int32_t>(std::lround(current.v)) + pane->fFrame.top;
  int32_t h = static_cast<int32_t>(std::lround(current.h)) + pane->fFrame.left;
  if (trackingKind == kTrackPaneDivider)
    MovePaneDivider(gPaneDividerDrag.vertical ? v : h);
  else if (trackingKind == kTrackGroupDivider)
    MoveGroupDivider(v, h);
  else if (fPenHilite != nullptr && (current.h != fPenPoint.h || current.v != fPenPoint.v)) {
    fPenHilite->TrackStroke(current);
    fPenPoint = current;
  }
}

void TProtoPaneView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kTrackPaneDivider) {
    SetCursorByID(0);
    return;
  }
  if (trackingKind == kTrackHighlightPen) {
    FinishPen();
    return;
  }
  if (trackingKind == kTrackGroupDivider) return;
  TTargetCustomView::MouseUp(p, trackingKind);
}

void TProtoPaneView::FinishPen() {
  TPenHilite* pen = fPenHilite;
  fPenHilite = nullptr;
  if (pen == nullptr) return;
  pen->EndStroke();
  delete pen;
  // Highlights hidden while the pen drew show again.
  TProtoPane* pane = GetPane();
  TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (display == nullptr || !display->hidewordhilite) return;
  display->hidewordhilite = false;
  display->hideversehilite = false;
  if (TProtoPaneDoc* doc = GetPaneDoc()) {
    Rect r{};
    if (TControl* control = FindItemControl(this, kPaneTextItem)) control->GetBounds(r);
    doc->InvalRect(Rect{static_cast<int16_t>(r.top + pane->fFrame.top), static_cast<int16_t>(r.left + pane->fFrame.left),
                        static_cast<int16_t>(r.bottom + pane->fFrame.top),
                        static_cast<int16_t>(r.right + pane->fFrame.left)});
  }
}

void TProtoPaneView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                                    bool& cont) {
  TTargetCustomView::ChildMouseDown(p, child, event, trackingKind, cont);
  if (!cont) return;
  fPressedLinkKind = 0;
  fPressedLinkStart = 0;
  fPressedLinkIndex = 0;
  fPressedWord.clear();
  fLinkPressed = false;
  fWordPressed = false;
  fMouseDownPoint = p;
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return;
  doc->StopTimer(kPanePressStopsTimer);
  if (trackingKind != 1) return;
  if (TQuorvaView* docView = doc->GetView())
    if (FindItemControl(docView, kPanePressHidesItem) != nullptr) ShowItem(docView, kPanePressHidesItem, false);
  Point inPane = p;
  if (child != nullptr) {
    Rect childBounds{};
    child->GetBounds(childBounds);
    inPane.v = static_cast<int16_t>(p.v + childBounds.top);
    inPane.h = static_cast<int16_t>(p.h + childBounds.left);
    doc->TrackMouse(Point{static_cast<int16_t>(inPane.v + pane->fFrame.top),
                          static_cast<int16_t>(inPane.h + pane->fFrame.left)});
    // A press on the bottom edge of a control is a press on the divider.
    if ((doc->fStackedPanes || (doc->HasPaneSplit() && !pane->fInSecondGroup)) &&
        p.v >= childBounds.bottom - childBounds.top - kDividerSlop) {
      int32_t divider = 0;
      if (HitDivider(inPane, divider) != 0) {
        bool autoScrollOff = true;
        MouseDown(PointF{static_cast<float>(inPane.h), static_cast<float>(inPane.v)}, event, trackingKind,
                  autoScrollOff);
        return;
      }
    }
  }
  // A press in the pane's text makes that text the keyboard and selection
  // target. The current pane of a one-pane window is never made current
  // again, so without this the entry kept the keyboard. The menus are
  // refreshed only on keys and window changes, so they are refreshed here:
  // else they went on taking the keyboard for the entry's.
  if (child != nullptr && child == FindItemControl(this, kPaneTextItem) && pane->GetPaneText() != nullptr) {
    if (doc->fFocusItem != kPaneTextItem || static_cast<TUserText*>(pane->GetPaneText()) != doc->fMainText)
      doc->ActivatePane(pane);
    if (TApplication* app = TheApplication()) app->RebuildMenus(0);
  }
  // Shift+Alt in a text is the bookmark click: the text must not take it.
  if (!IsGraphicPane(pane) && !IsHorizNotesPane(pane) && event.shift && event.alt) cont = false;
  // What the press landed on, unless Alt or a click tool has the press.
  bool clickTool = GetPaneClickMode() != 0 && pane->fModule != nullptr && !pane->fModule->IsUserModule();
  if (event.alt || clickTool) return;
  int32_t kind = pane->GetPaneKind();
  int16_t linkKind = 0;
  if ((IsHorizPane(pane) || kind == kToolPane) && gPaneLinkAtHook != nullptr && gPaneLinkAtHook(pane, p, linkKind)) {
    fPressedLinkKind = linkKind;
    fLinkPressed = true;
    return;
  }
  if ((kind == kTextPane || kind == kParallelPane || kind == kHorizParallelPane || kind == kTextBrowserPane) &&
      gPaneWordAtHook != nullptr && gPaneWordAtHook(pane, p, fPressedWord))
    fWordPressed = !fPressedWord.empty();
}

void TProtoPaneView::ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                                     int16_t trackingKind) {
  if (trackingKind != kTrackPaneDivider && trackingKind != kTrackGroupDivider && trackingKind != kTrackHighlightPen) {
    TTargetCustomView::ChildMouseTrack(p, previous, child, event, trackingKind);
    return;
  }
  Rect childBounds{};
  if (child != nullptr) child->GetBounds(childBounds);
  PointF from{static_cast<float>(previous.h + childBounds.left), static_cast<float>(previous.v + childBounds.top)};
  PointF to{static_cast<float>(p.h + childBounds.left), static_cast<float>(p.v + childBounds.top)};
  bool handled = false;
  MouseTrack(trackingKind, from, to, handled);
}

void TProtoPaneView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                                bool& handled) {
  handled = false;
  TProtoPane* pane = GetPane();
  if (pane != nullptr && event.clickCount == 1 && event.shift && event.alt && !IsGraphicPane(pane) &&
      !IsHorizNotesPane(pane) && gPaneBookmarkClickHook != nullptr && gPaneBookmarkClickHook(this, child, event)) {
    handled = true;
    return;
  }
  TTargetCustomView::ChildClick(child, event, arg, trackingKind, handled);
}

void TProtoPaneView::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr || doc->GetDocKind() == kEntryParallel || doc->GetPaneCount() <= 1) {
    TTargetCustomView::BeginDrag(start, event, dragging);
    return;
  }
  Rect band{};
  pane->GetHeaderRect(band, !event.control);
  Point at{static_cast<int16_t>(std::lround(start.v) + pane->fFrame.top),
           static_cast<int16_t>(std::lround(start.h) + pane->fFrame.left)};
  if (at.v < band.top || at.v >= band.bottom || at.h < band.left || at.h >= band.right) {
    TTargetCustomView::BeginDrag(start, event, dragging);
    return;
  }
  int32_t index = doc->GetPaneIndex(pane);
  doc->fDragPaneIndex = index;
  doc->fDropIndex = index;
  doc->fDragPaneGroup = pane->fInSecondGroup;
  doc->fDropMarkPane = 0;
  doc->fDropMarkAfter = false;
  doc->fDropAtGroupEnd = false;
  doc->fDropMarkGroup = false;
  doc->fDropMarkPastSource = false;
  dragging = true;
  if (gPaneDragStartHook != nullptr && gPaneDragStartHook(this, doc, index)) return;
  if (TQuorvaWindow* window = GetWindow()) DoDrag(window, event, doc, index, kPaneDragKind, true);
}

bool TProtoPaneView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TProtoPaneDoc* doc = GetPaneDoc();
  TQuorvaView* docView = doc != nullptr ? doc->GetView() : nullptr;
  if (docView == nullptr || docView == this) return TTargetCustomView::MouseWheel(event, horizontal, vertical);
  QuorvaEvent outer = event;
  LocalToGlobal(outer.where);
  return docView->MouseWheel(outer, horizontal, vertical);
}

void TProtoPaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  handled = false;
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return;
  if (TQuorvaView* docView = doc->GetView())
    if (FindItemControl(docView, kPanePressHidesItem) != nullptr) ShowItem(docView, kPanePressHidesItem, false);
  if (doc->GetCurrentPane() == pane) {
    Rect margin{};
    pane->GetNotesMarginRect(margin);
    if (p.v < margin.top || p.v >= margin.bottom || p.h < margin.left || p.h >= margin.right) return;
    TObj* notes = nullptr;
    TLongIntArray verses;
    Rect marker{};
    if (FindNotesMarkerAt(this, true, notes, p, verses, marker)) {
      handled = true;
      return;
    }
    int32_t kind = pane->GetPaneKind();
    TUserTextGrp* text = pane->GetPaneText();
    if (text == nullptr || kind == kParallelPane || kind == kTextBrowserPane) return;
    doc->ActivatePane(pane);
    pane->fClickPosition = text->VerseAtPoint(PointF{static_cast<float>(p.h), static_cast<float>(p.v)});
    TDictionary params;
    SetDictionaryPointer(&params, u"generic.document TDocument", static_cast<TDocument*>(doc));
    if (TApplication* app = TheApplication()) app->HandleActionResponseWithObject(knOpenEditUserNotes, &params);
    handled = true;
    return;
  }
  bool inHeader = doc->fStackedPanes ? p.h < 135 : p.v < 30;
  if (inHeader) {
    doc->ActivatePane(pane);
    handled = true;
  }
}

void TProtoPaneView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (itemNumber != kPaneTextItem || pane == nullptr || doc == nullptr || IsGraphicPane(pane) ||
      IsHorizNotesPane(pane)) {
    if (TQuorvaView* parent = GetParent()) parent->TripleClick(event, itemNumber, p);
    return;
  }
  LookUpClickedWord(event, false);
}

namespace {

TObj* OpenLookupTool(const std::string& name) {
  return gPaneOpenToolHook != nullptr ? gPaneOpenToolHook(name) : GetToolModule(name, 0);
}

// Keeps a tool in the document's used modules while a lookup uses it; only
// its own entry is taken out again, so a registration the lookup itself
// made stays.
class TUsedToolScope {
 public:
  TUsedToolScope(TDocument* doc, TObj* tool) : fDoc(doc), fTool(tool) {
    if (fDoc != nullptr && fTool != nullptr) fDoc->AddUsedModule(fTool);
  }
  ~TUsedToolScope() {
    int32_t at = 0;
    if (fDoc != nullptr && fTool != nullptr && fDoc->fUsedModules != nullptr &&
        fDoc->fUsedModules->Find(fTool, 0, at))
      fDoc->fUsedModules->Delete(at);
  }
  TUsedToolScope(const TUsedToolScope&) = delete;
  TUsedToolScope& operator=(const TUsedToolScope&) = delete;

 private:
  TDocument* fDoc;
  TObj* fTool;
};

}  // namespace

void TProtoPaneView::LookUpClickedWord(const QuorvaEvent& event, bool byDocument) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  TProtoPaneApplication* app = GetPaneApplication();
  if (pane == nullptr || doc == nullptr || app == nullptr) return;
  // The lookup opens new windows while Ctrl is held.
  app->fOpenInNewWindow = event.control;
  TLookupSubject subject = LookupSubjectOfText(pane->fModule, false);
  subject.shift = event.shift;
  const std::vector<TLookupTool> tools = InstalledLookupTools();
  bool found = false;
  LookUpInChosenTools(subject, tools, [&](const std::string& tool) {
    bool reference = false;
    for (const TLookupTool& t : tools)
      if (t.name == tool) reference = t.kind == kLookupReferenceTool;
    TObj* module = OpenLookupTool(tool);
    if (module == nullptr) return true;  // no tool to open: the lookup ends
    TUsedToolScope used(byDocument ? nullptr : doc, module);
    std::string toolName = tool;
    TTextChars buffer(false, false);
    bool gathered = false;
    if (reference) {
      gathered = app->GetSelectedVerseRefs(doc, module, &buffer, true);
    } else {
      std::string named;
      int16_t value = 0, kind = 0;
      app->SearchKeyNumber(doc, module, gathered, named, value, kind, &buffer, false, false);
      if (kind == 3) {
        std::string cleaned = buffer.GetText();
        CleanLookupText(cleaned);
        buffer.Clear();
        buffer.Append(cleaned);
      }
      if (byDocument && !named.empty()) {
        module = OpenLookupTool(named);
        if (module == nullptr) return true;
        toolName = named;
      }
    }
    const std::string text = buffer.GetText();
    if (!gathered || text.empty()) return true;
    bool done = true;
    if (gPaneToolLookupHook != nullptr)
      done = gPaneToolLookupHook(this, module, text, reference);
    else
      app->LookUpInTool(doc, module, &buffer, 0, toolName, 0, std::string());
    found = found || done;
    return done;
  });
  app->fOpenInNewWindow = false;
  if (found && gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("tripleClick");
}

bool TProtoPaneView::TrackHover(HoverHitRec& hit) {
  TProtoPane* pane = GetPane();
  TProtoPaneDoc* doc = GetPaneDoc();
  if (pane == nullptr || doc == nullptr) return false;
  Point p{static_cast<int16_t>(hit.point.v - pane->fFrame.top), static_cast<int16_t>(hit.point.h - pane->fFrame.left)};
  Rect textRect{};
  bool hasText = false;
  if (TControl* control = FindItemControl(this, kPaneTextItem)) {
    control->GetBounds(textRect);
    hasText = true;
  }
  bool inText = hasText && p.v >= textRect.top && p.v < textRect.bottom && p.h >= textRect.left &&
                p.h < textRect.right;
  if (!inText) {
    if (doc->GetCurrentPane() != pane) return false;
    TObj* notes = nullptr;
    TLongIntArray verses;
    Rect marker{};
    if (!FindNotesMarkerAt(this, false, notes, p, verses, marker)) return false;
    hit.linkOrWord = true;
    hit.rect = marker;
    return true;
  }
  if (IsGraphicPane(pane)) return false;
  Point inItem{static_cast<int16_t>(p.v - textRect.top), static_cast<int16_t>(p.h - textRect.left)};
  int32_t kind = pane->GetPaneKind();
  if (IsHorizPane(pane) || kind == kToolPane) {
    int16_t linkKind = 0;
    if (gPaneLinkAtHook != nullptr && gPaneLinkAtHook(pane, inItem, linkKind)) {
      if ((linkKind >= 2000 && linkKind <= 2020) || (linkKind <= -2000 && linkKind >= -2020))
        hit.rangeLink = true;
      else if (linkKind == 996)
        hit.programLink = !doc->HasGoToBar();
      else
        hit.linkOrWord = true;
      return true;
    }
    TObj* link = nullptr;
    bool flag = false;
    if (HyperAtPoint(inItem, link, flag)) {
      if (flag)
        hit.linkOrWord = true;
      else
        hit.headerOrLink = true;
    }
    return true;
  }
  std::string word;
  if (gPaneWordAtHook != nullptr && gPaneWordAtHook(pane, inItem, word) && word != "\xA5") hit.linkOrWord = true;
  return true;
}

// ---- lookup text ----

void CleanLookupText(std::string& text) {
  if (text.find(' ') == std::string::npos) return;
  for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
  if (!text.empty() && text.back() == '[') {
    size_t last = text.rfind(' ');
    if (last != std::string::npos) text.erase(last);
  }
  size_t first = text.find(' ');
  if (first != std::string::npos) {
    size_t second = text.find(' ', first + 1);
    if (second != std::string::npos && second + 1 < text.size()) {
      if (second - first < first)
        text.erase(first, second - first);  // the shorter second word and its blank
      else
        text.erase(0, first + 1);
    }
  }
  first = text.find(' ');
  if (first != std::string::npos) {
    if (static_cast<int32_t>(first) > static_cast<int32_t>(text.size()) / 2 + 1) {
      if (first >= 1) text.erase(first - 1);
    } else {
      text.erase(0, first + 1);
    }
  }
  if (!text.empty() && text.front() == '(') text.erase(0, 1);
  if (!text.empty() && text.back() == ')') text.pop_back();
}

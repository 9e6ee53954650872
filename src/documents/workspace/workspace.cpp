#include "documents/workspace/workspace.h"

#include <algorithm>
#include <cmath>

#include "controls/tab_strip.h"
#include "documents/workspace/drag_ids.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_section.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/target/toolbar.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kWorkspaceTitleList = 500;
constexpr int16_t kWorkspaceTitleIndex = 100;

bool Contains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

Rect Inset(Rect r, int16_t d) {
  r.top = static_cast<int16_t>(r.top + d);
  r.left = static_cast<int16_t>(r.left + d);
  r.bottom = static_cast<int16_t>(r.bottom - d);
  r.right = static_cast<int16_t>(r.right - d);
  return r;
}

TZone* ZoneOfLink(TLayoutZone* link) {
  return link != nullptr ? &static_cast<TZoneLayoutLink*>(link)->Zone() : nullptr;
}

bool IsSpecialDocument(TDocument* document) {
  if (document == nullptr) return false;
  const int16_t kind = document->GetDocKind();
  return kind == kLibraryDocumentKind || kind == kInstantDetailsDocumentKind;
}

TLayoutDocument LayoutDocumentOf(TDocument* document) {
  TLayoutDocument d;
  d.fKind = document->GetDocKind();
  d.fMinWidth = document->GetMinWindowExtent(false);
  d.fMinHeight = document->GetMinWindowExtent(true);
  return d;
}

TObj* LinkedObjectOf(TQuorvaModel* model) {
  TObj* object = nullptr;
  if (TApplication* app = TheApplication()) app->GetLinkedObject(model, object);
  return object;
}

// Re-lays out one zone into a rectangle.
void LayOutZoneIn(TZone* zone, const Rect& r) {
  zone->Layout()->SetViewBounds(r);
  if (zone->GetView() != nullptr) zone->GetView()->ArrangeControls();
  for (int32_t i = 1; i <= zone->CountDocuments(); ++i) {
    TDocument* d = zone->GetDocument(i);
    if (d->GetDocKind() == 14) d->FitPicture(true, false);
  }
}

}  // namespace

// ---- Layout host ----

Rect TWorkspaceLayoutHost::GetContentRect() const {
  Rect r;
  fWorkspace.GetContentRect(r);
  return r;
}

bool TWorkspaceLayoutHost::IsMagnified() const { return fWorkspace.fMagnified; }

TLayoutZone* TWorkspaceLayoutHost::GetActiveZone() const {
  TZone* zone = fWorkspace.ActiveZone();
  return zone != nullptr ? zone->Layout() : nullptr;
}

int32_t TWorkspaceLayoutHost::CountZones() const { return GetSubModelCount(fWorkspace.GetRootModel()); }

void TWorkspaceLayoutHost::ActivateZone(TLayoutZone* zone) { fWorkspace.MakeActiveZone(ZoneOfLink(zone)); }

// ---- The window ----

TWorkspace::TWorkspace() : TTargetWindow(kWorkspaceWindowKind, nullptr, false, false, false, false) {
  fActiveZone = nullptr;
  fPreviousZone = nullptr;
  fLayoutRoot = new TZoneManager();
}

TWorkspace::~TWorkspace() {
  ForgetDragId(this);
  if (TApplication* app = TheApplication()) {
    for (int32_t i = GetSubModelCount(fRootModel); i >= 1; --i) {
      TZone* zone = AsZone(GetSubModel(fRootModel, i));
      if (zone == nullptr || zone->GetZoneKind() != kOrdinaryZoneKind) continue;
      for (int32_t k = 1; k <= zone->CountDocuments(); ++k) app->CloseLinkZones(zone->GetDocument(k));
    }
  }
  delete fLayoutRoot;
  fLayoutRoot = nullptr;
  fForcedZone = nullptr;
  SetTarget(nullptr);
  // The base frees the zones, each with its documents.
  fActiveZone = nullptr;
}

TZone* TWorkspace::ActiveZone() const { return AsZone(fActiveZone); }

void TWorkspace::MakeActiveZone(TZone* zone) {
  if (zone == nullptr || zone == fActiveZone) return;
  if (fActiveZone != nullptr && fActiveZone->GetView() != nullptr) fActiveZone->GetView()->Activate(false);
  fPreviousZone = fActiveZone;
  TZone* previous = ActiveZone();
  fActiveZone = zone;
  if (fMagnified && previous != nullptr) MoveMagnification(this, previous);
  if (zone->GetView() != nullptr) zone->GetView()->Activate(true);
}

TQuorvaModel* TWorkspace::GetCurrentModel() {
  if (fLibraryActive) {
    if (TDocument* library = GetWorkspaceLibraryDocument(this)) return library;
  }
  return GetTarget();
}

void TWorkspace::FindModelAt(TQuorvaModel*& model, bool& found, Point p) {
  if (IsSingleZoneMode(this)) {
    model = fActiveZone;
    Rect r;
    GetModelBounds(fActiveZone, r);
    found = fActiveZone != nullptr && Contains(r, p);
    return;
  }
  TWindow::FindModelAt(model, found, p);
}

TQuorvaModel* TWorkspace::ModelAtPoint(Point screen) {
  if (!IsSingleZoneMode(this)) return TWindow::ModelAtPoint(screen);
  if (TQuorvaView* content = GetContentView()) content->GlobalToLocal(screen);
  Rect r;
  GetModelBounds(fActiveZone, r);
  return Contains(r, screen) ? fActiveZone : nullptr;
}

bool TWorkspace::ChooseZoneFor(TDocument* document, int32_t& index, bool& found) {
  index = 0;
  found = false;
  if (document == nullptr) return false;
  TZone* before = ActiveZone();
  TApplication* app = TheApplication();
  bool ok = false;
  TZone* chosen = nullptr;
  if (fForcedZone != nullptr) {
    chosen = fForcedZone;
    ok = true;
  } else {
    const bool special = IsSpecialDocument(document);
    TObj* linked = special ? nullptr : LinkedObjectOf(document);
    if (!special) {
      uint32_t kinds = 0;
      uint32_t modes = 0;
      TMenuItemFlags tools{};
      GetOwnMenuFlags(document, kinds, modes, tools);
      // Strict match first (kind, mode and tools), then a kind alone.
      for (int pass = 1; pass <= 2 && chosen == nullptr; ++pass) {
        for (int32_t i = 1; i <= GetSubModelCount(fRootModel) && chosen == nullptr; ++i) {
          TZone* zone = AsZone(GetSubModel(fRootModel, i));
          if (zone == nullptr || zone->IsSpecial() || LinkedObjectOf(zone) != linked) continue;
          if (zone->CountDocuments() == 0) {
            chosen = zone;
            break;
          }
          uint32_t zk = 0;
          uint32_t zm = 0;
          TMenuItemFlags zt{};
          GetSubMenuFlags(zone, zk, zm, zt);
          bool match = (kinds & zk) != 0;
          if (pass == 1) match = match && (modes & zm) != 0 && MenuItemFlagsCovered(tools, zt);
          if (match) chosen = zone;
        }
      }
    }
    if (chosen != nullptr) {
      ok = true;
    } else {
      TZone* zone = NewZoneFor(this, app != nullptr ? app->fNextZoneKind : kOrdinaryZoneKind, nullptr);
      bool allowed = true;
      const int64_t most = GetIntSetting(kSettingMaxNumZones);
      if (most < 9 && !special) {
        int32_t normal = 0;
        for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
          TZone* z = AsZone(GetSubModel(fRootModel, i));
          if (z != nullptr && !z->IsSpecial()) ++normal;
        }
        allowed = normal < most;
      }
      const TLayoutDocument d = LayoutDocumentOf(document);
      if (allowed) allowed = InsertZoneIntoLayout(fLayoutRoot, fHost, zone->Layout(), &d);
      if (allowed) {
        AppendSubModel(fRootModel, zone);
        chosen = zone;
        ok = true;
      } else {
        delete zone;
        if (!special) {
          // The widest zone that can still hold the document.
          TZone* widest = nullptr;
          Rect best{};
          int32_t bestWidth = 0;
          TZone* pendingZone = nullptr;
          if (app != nullptr && app->fNextSourceZone != nullptr) pendingZone = AsZone(app->fNextSourceZone);
          for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
            TZone* z = AsZone(GetSubModel(fRootModel, i));
            if (z == nullptr || z->IsSpecial()) continue;
            if (pendingZone != nullptr ? z != pendingZone : LinkedObjectOf(z) != linked) continue;
            Rect r;
            if (!GetZoneLayoutRect(fLayoutRoot, fHost, z->Layout(), r)) continue;
            const int32_t width = r.right - r.left;
            if (width > bestWidth) {
              bestWidth = width;
              best = r;
              widest = z;
            }
          }
          if (widest != nullptr && bestWidth >= d.fMinWidth && best.bottom - best.top >= d.fMinHeight) {
            chosen = widest;
            ok = true;
          }
        }
      }
    }
  }
  if (!ok) return false;
  if (chosen != before) {
    if (before != nullptr && before->GetView() != nullptr) before->GetView()->Activate(false);
    fPreviousZone = before;
    fActiveZone = chosen;
    if (fMagnified && before != nullptr) MoveMagnification(this, before);
  }
  TDocument* front = GetWindowDocument(this);
  found = FindSubModel(fActiveZone, front, index);
  return true;
}

bool TWorkspace::HitTestDivider(Point p) {
  int32_t index = 0;
  bool vertical = false;
  TZoneManager* node = nullptr;
  return HitTestLayoutDivider(fLayoutRoot, fHost, p, index, vertical, node);
}

void TWorkspace::SelectDocument(TDocument* document, bool activate, bool show) {
  TZone* zone = nullptr;
  if (!FindZoneOfDocument(this, document, zone) || zone->IsSpecial()) return;
  if (fLibraryActive) {
    if (TDocument* library = GetWorkspaceLibraryDocument(this)) {
      if (library->GetView() != nullptr) library->GetView()->Activate(false);
    }
    fLibraryActive = false;
  }
  TDocument* front = GetWindowDocument(this);
  TZone* frontZone = nullptr;
  if (front != document && FindZoneOfDocument(this, front, frontZone)) {
    if (frontZone == zone) {
      if (front->GetView() != nullptr) {
        front->GetView()->Show(false);
        front->GetView()->Activate(false);
      }
    } else if (frontZone->GetView() != nullptr) {
      frontZone->GetView()->Activate(false);
    }
    if (frontZone->GetView() != nullptr) frontZone->GetView()->Invalidate();
  }
  SetTarget(document);
  if (zone != fActiveZone) {
    fPreviousZone = fActiveZone;
    fActiveZone = zone;
  }
  SelectZoneTab(zone, document, activate, show);
  if (fMagnified && frontZone != nullptr && frontZone != zone) MoveMagnification(this, frontZone);
}

void TWorkspace::SetDocumentTitle(const std::u16string&, TDocument* document) {
  TZone* zone = nullptr;
  if (!FindZoneOfDocument(this, document, zone)) return;
  if (TTabsControl* strip = zone->GetTabStrip()) {
    InvalidateItem(strip, kTabItemBase + zone->IndexOfDocument(document));
    strip->Invalidate();
  }
  zone->ClearTitleCache();
}

void TWorkspace::RemoveDocument(TDocument* document) {
  TZone* zone = nullptr;
  FindZoneOfDocument(this, document, zone);
  if (TApplication* app = TheApplication()) {
    app->fRequestLibraryWindow[0] = false;
    app->fRequestInstantDetails = false;
  }
  CloseDocument(document, false, false);
  if (!IsLiveWindowObject(this) || fClosing) return;
  if (GetSubModelCount(fActiveZone) > 0) return;
  if (TDocument* library = GetWorkspaceLibraryDocument(this)) {
    SetTarget(library);
    return;
  }
  TApplication* app = TheApplication();
  if (app != nullptr && app->fWindows.GetNextVisibleWindow() != nullptr) {
    TWindow::CloseDocument(nullptr, false, false);
    return;
  }
  TWindow::RemoveDocument(nullptr);
}

void TWorkspace::ResizeContent(bool keepSpecialSizes) {
  Rect client;
  GetClientSizeRect(client);
  SetModelBounds(fRootModel, client);
  if (!IsSingleZoneMode(this)) {
    ResizeLayout(fLayoutRoot, fHost, fLayoutRoot, keepSpecialSizes);
    return;
  }
  TZone* active = ActiveZone();
  if (active == nullptr) return;
  Rect r;
  GetContentRect(r);
  if (fPaneZoomed) r = client;
  if (fMagnified) r = Inset(r, kMagnifyMargin);
  active->Layout()->SetViewBounds(r);
}

void TWorkspace::DuplicateAsTab() {
  TDocument* front = GetWindowDocument(this);
  TZone* zone = ActiveZone();
  if (front == nullptr || zone == nullptr) return;
  const int32_t p = zone->IndexOfDocument(front);
  if (p == 0) return;
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  app->fNextTargetZone = zone;
  app->fNextTabIndex = p + 1;
  front->Duplicate();
  if (TDocument* copy = GetWindowDocument(this)) copy->ContentChanged();
  Rect r;
  GetModelBounds(zone, r);
  zone->ResizeSubModels(r);
  if (zone->GetView() != nullptr) zone->GetView()->ArrangeControls();
  app->fNextTargetZone = nullptr;
  app->fNextTabIndex = 0;
  if (TDocument* copy = GetWindowDocument(this)) SelectDocument(copy, true, true);
}

void TWorkspace::CloseDocument(TDocument* document, bool ask, bool others) {
  TZone* zone = nullptr;
  if (!FindZoneOfDocument(this, document, zone)) {
    if (document == nullptr) TWindow::CloseDocument(nullptr, ask, others);
    return;
  }
  if (!others && zone->CountDocuments() <= 1) {
    if (IsOnlyNormalZone(zone, this)) {
      CloseZoneTab(zone, document, ask, false);
    } else {
      if (ask && !zone->CanClose()) return;
      CloseZone(this, zone, false);
    }
    return;
  }
  CloseZoneTab(zone, document, ask, others);
}

bool TWorkspace::CanClose() {
  if (fActiveZone != nullptr && !fActiveZone->CanClose()) return false;
  if (GetSubModelCount(fActiveZone) > 0 && ShouldAskToSave()) {
    TApplication* app = TheApplication();
    std::u16string title;
    GetPlainTitle(title);
    return app == nullptr || app->AskSaveChanges(0, title) == 1;
  }
  return true;
}

bool TWorkspace::NeedsSaving() {
  for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
    TZone* zone = AsZone(GetSubModel(fRootModel, i));
    if (zone == nullptr || zone->GetZoneKind() != kOrdinaryZoneKind) continue;
    for (int32_t k = 1; k <= zone->CountDocuments(); ++k) {
      TDocument* d = zone->GetDocument(k);
      if (!IsSpecialDocument(d) && d->NeedsSaving()) return true;
    }
  }
  return false;
}

void TWorkspace::PrepareToSave() {
  for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
    TDocument* front = nullptr;
    if (GetZoneFrontDocument(AsZone(GetSubModel(fRootModel, i)), front)) front->PrepareToSave();
  }
}

int16_t TWorkspace::GetMinWindowExtent(bool vertical) {
  if (fLayoutRoot == nullptr) return TWindow::GetMinWindowExtent(vertical);
  bool fixed = false;
  return static_cast<int16_t>(std::min<int32_t>(INT16_MAX, GetNodeLayoutMinimum(fLayoutRoot, vertical, fixed)));
}

void TWorkspace::ArrangeControls() {
  if (IsSingleZoneMode(this)) {
    if (fActiveZone != nullptr && fActiveZone->GetView() != nullptr) fActiveZone->GetView()->ArrangeControls();
    return;
  }
  for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
    TQuorvaModel* zone = GetSubModel(fRootModel, i);
    if (zone->GetView() != nullptr) zone->GetView()->ArrangeControls();
  }
}

int16_t TWorkspace::GetPaneCount() {
  TZone* zone = ActiveZone();
  if (zone == nullptr || zone->CountDocuments() == 0) return 1;
  int16_t most = 1;
  for (int32_t i = 1; i <= zone->CountDocuments(); ++i) most = std::max(most, zone->GetDocument(i)->GetTileWeight());
  return most;
}

void TWorkspace::DoContentClick(const QuorvaEvent& event) {
  Point p = event.where;
  if (TQuorvaView* content = GetContentView()) content->GlobalToLocal(p);
  TZone* before = ActiveZone();
  TQuorvaModel* model = nullptr;
  bool found = false;
  FindModelAt(model, found, p);
  TZone* zone = found ? AsZone(model) : nullptr;
  if (zone != nullptr) {
    bool special = false;
    ActivateZone(zone, special);
    if (special) {
      if (TDocument* first = zone->GetDocument(1)) first->DoContentClick(event);
    } else {
      TWindow::DoContentClick(event);
    }
  } else {
    TWindow::DoContentClick(event);
  }
  if (fMagnified && before != nullptr && ActiveZone() != before) SetZoneShown(before, false);
}

void TWorkspace::DoKeyDown(const QuorvaEvent& event) {
  if (fLibraryActive) {
    if (TDocument* library = GetWorkspaceLibraryDocument(this)) {
      library->DoKeyDown(event);
      return;
    }
  }
  TWindow::DoKeyDown(event);
}

void TWorkspace::AdjustLayout(bool flag) {
  TWindow::AdjustLayout(flag);
  if (IsSingleZoneMode(this)) {
    InvalidateTabRow(ActiveZone(), true);
    return;
  }
  for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) InvalidateTabRow(AsZone(GetSubModel(fRootModel, i)), true);
}

void TWorkspace::GetSaveRecords(TWorkspaceSaveRec& window, TWorkspaceExtraSaveRec& extra) {
  std::u16string title;
  GetPlainTitle(title);
  window.theTitle = UStrToMacRoman(title);
  if (window.theTitle.size() > 31) window.theTitle.resize(31);
  GetScreenClientRect(window.theSizeRect);
  window.theRestoreRect = window.theSizeRect;
  int32_t active = 0;
  FindSubModel(fRootModel, fActiveZone, active);
  window.frontIndex = active;
  window.tabWindowVersionNumber = kTabWindowVersionNumber;
  window.hasExtraWorkspaceInfo = true;
  window.isMaximized = IsMaximized();
  window.hideToolbar = HasWorkspaceToolbar(this) && !IsWorkspaceToolbarVisible(this);
  // No workspace is the primary window.
  window.isSecondaryWindow = true;
  extra.fName = title;
  extra.fFavoriteIndex = 0;
  if (gFavoriteWorkspacePathsHook != nullptr)
    if (TFile* file = GetWindowFile(this))
      extra.fFavoriteIndex = FindFavoriteWorkspaceIndex(TFileFullPath(file), gFavoriteWorkspacePathsHook());
}

void TWorkspace::SaveToWorkspace(TFile* file, int16_t, bool& error) {
  TWorkspaceSaveRec window;
  TWorkspaceExtraSaveRec extra;
  GetSaveRecords(window, extra);
  SaveWorkspaceSectionToFile(file, window, extra, fLayoutRoot, error);
}

// ---- Content views ----

void TWindowContentView::Draw(bool& drawn) { drawn = false; }

bool TWindowContentView::MouseMoved(const QuorvaEvent& event, Point p) {
  auto* window = dynamic_cast<TWindow*>(GetWindow());
  if (window == nullptr) return false;
  TQuorvaModel* model = nullptr;
  bool found = false;
  window->FindModelAt(model, found, p);
  if (!found) model = GetSubModel(window->GetRootModel(), 1);
  if (model == nullptr || model->GetView() == nullptr) return false;
  Point q = p;
  ConvertPointTo(model->GetView(), q);
  return model->GetView()->MouseMoved(event, q);
}

void TWindowContentView::Activate(bool active) {
  auto* window = dynamic_cast<TWindow*>(GetWindow());
  TQuorvaModel* first = window != nullptr ? GetSubModel(window->GetRootModel(), 1) : nullptr;
  if (first != nullptr && first->GetView() != nullptr) first->GetView()->Activate(active);
}

void TWorkspaceContentView::ArrangeControls() {
  if (auto* window = dynamic_cast<TWindow*>(GetWindow())) window->ArrangeControls();
}

namespace {
bool gFirstWorkspaceLogged = false;
}  // namespace

void TWorkspaceContentView::Draw(bool& drawn) {
  drawn = false;
  if (!gFirstWorkspaceLogged) {
    // Once a run: how long the first workspace took to appear.
    gFirstWorkspaceLogged = true;
    WriteDebugLog("Time since launch to show first workspace = " + FormatTimeSinceLaunch());
  }
}

void TOverlayDocView::Draw(bool& drawn) { drawn = true; }

void TWorkspaceContentView::MouseLeave() {
  auto* window = dynamic_cast<TWindow*>(GetWindow());
  if (window == nullptr) return;
  for (int32_t i = 1; i <= GetSubModelCount(window->GetRootModel()); ++i) {
    TQuorvaModel* zone = GetSubModel(window->GetRootModel(), i);
    if (zone->GetView() != nullptr) zone->GetView()->MouseLeave();
  }
}

namespace {

Point Rounded(PointF p) {
  return Point{static_cast<int16_t>(std::lround(p.v)), static_cast<int16_t>(std::lround(p.h))};
}

Rect UnionOfRects(const Rect& a, const Rect& b) {
  return Rect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
              std::max(a.right, b.right)};
}

}  // namespace

void TWorkspaceContentView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind,
                                      bool& autoScrollOff) {
  TWorkspace* w = AsWorkspace(GetWindow());
  const Point at = Rounded(p);
  int32_t index = 0;
  bool vertical = false;
  TZoneManager* node = nullptr;
  if (w != nullptr && !w->fMagnified && HitTestLayoutDivider(w->fLayoutRoot, w->Host(), at, index, vertical, node) &&
      index > 1) {
    trackingKind = kDividerTracking;
    fBefore = node->At(index - 1);
    fAfter = node->At(index);
    fStacked = node->fVertical;
    GetNodeBounds(w->fLayoutRoot, w->Host(), node, fNodeRect);
    Rect before;
    Rect after;
    GetNodeBounds(w->fLayoutRoot, w->Host(), fBefore, before);
    GetNodeBounds(w->fLayoutRoot, w->Host(), fAfter, after);
    fUnion = UnionOfRects(before, after);
    fLimits = GetDividerLimits(w->fLayoutRoot, w->Host(), node, index);
    fLastPosition = fStacked ? at.v : at.h;
    return;
  }
  trackingKind = 0;
  TWindowContentView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TWorkspaceContentView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TWorkspace* w = AsWorkspace(GetWindow());
  if (trackingKind != kDividerTracking || w == nullptr || fBefore == nullptr) {
    TWindowContentView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  int32_t step = 0;
  if (!GetDividerDeltaOK(fLimits, fLastPosition, step, fStacked, Rounded(current))) return;
  SetCursorByID(fStacked ? kCursorStackedDivider : kCursorSideDivider);
  MoveDivider(step, fNodeRect, fBefore, fStacked, w->fLayoutRoot, w->Host(), fAfter);
  w->PrepareToSave();
  w->ResizeContent(true);
  w->InvalidateRect(fUnion);
  ArrangeControls();
  fLastPosition = static_cast<int16_t>(fLastPosition + step);
}

void TWorkspaceContentView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kDividerTracking) {
    SetCursorByID(kCursorArrow);
    fBefore = fAfter = nullptr;
    return;
  }
  TWindowContentView::MouseUp(p, trackingKind);
}

void TWorkspaceContentView::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  TWorkspace* w = AsWorkspace(GetWindow());
  TZone* zone = w != nullptr ? w->ActiveZone() : nullptr;
  TDocument* first = zone != nullptr ? zone->GetDocument(1) : nullptr;
  if (first == nullptr || zone->IsSpecial() || IsSpecialDocument(first)) {
    TWindowContentView::BeginDrag(start, event, dragging);
    return;
  }
  Rect r;
  GetModelBounds(zone, r);
  const Point at = Rounded(start);
  TTabsControl* strip = zone->GetTabStrip();
  const int16_t band = ZoneShowsTabs(zone) ? 4 : 18;
  const bool inBand = at.h >= r.left && at.h < r.right && at.v >= r.top && at.v < r.top + band;
  Rect sb{};
  if (strip != nullptr) strip->GetBounds(sb);
  // Left of the first tab, the whole height of the tab row.
  const bool beforeTabs = strip != nullptr && at.h >= r.left && at.h < r.left + strip->fFirstTabOffset &&
                          at.v >= r.top && at.v < r.top + (sb.bottom - sb.top);
  if (!inBand && !beforeTabs) {
    TWindowContentView::BeginDrag(start, event, dragging);
    return;
  }
  w->fDropRect = Rect{};
  dragging = DoDrag(w, event, nullptr, 0, kZoneDrag, true);
}

bool GetWorkspaceViewClass(int16_t viewKind, TQuorvaViewClass& viewClass) {
  if (viewKind == 1100) {
    viewClass = ViewClassOf<TWindowContentView>();
  } else if (viewKind == 1101) {
    viewClass = ViewClassOf<TWorkspaceContentView>();
  } else if (viewKind >= kOrdinaryZoneKind && viewKind < 1100) {
    viewClass = ViewClassOf<TZoneView>();
  } else {
    return false;
  }
  return true;
}

// ---- Queries ----

TWorkspace* AsWorkspace(TQuorvaWindow* window) { return dynamic_cast<TWorkspace*>(window); }

TZone* GetWorkspaceZone(TQuorvaWindow* window, int32_t n) {
  auto* w = dynamic_cast<TWindow*>(window);
  return w != nullptr ? AsZone(GetSubModel(w->GetRootModel(), n)) : nullptr;
}

TDocument* GetZoneDocument(const TZone* zone, int32_t n) { return zone != nullptr ? zone->GetDocument(n) : nullptr; }

TZone* GetDocumentZone(TDocument* document) {
  if (document == nullptr) return nullptr;
  TZone* zone = nullptr;
  if (FindZoneOfDocument(document->GetWindow(), document, zone)) return zone;
  return AsZone(document->GetOwner());
}

bool FindZoneOfDocument(TQuorvaWindow* window, const TDocument* document, TZone*& zone) {
  zone = nullptr;
  auto* w = dynamic_cast<TWindow*>(window);
  if (w == nullptr || document == nullptr) return false;
  for (int32_t i = 1; i <= GetSubModelCount(w->GetRootModel()); ++i) {
    TZone* z = AsZone(GetSubModel(w->GetRootModel(), i));
    if (z != nullptr && z->IndexOfDocument(document) > 0) {
      zone = z;
      return true;
    }
  }
  return false;
}

int32_t GetDocumentTabIndex(TDocument* document) {
  if (document == nullptr || AsWorkspace(document->GetWindow()) == nullptr) return 1;
  TZone* zone = nullptr;
  if (!FindZoneOfDocument(document->GetWindow(), document, zone)) return 1;
  return zone->IndexOfDocument(document);
}

TTabsControl* GetDocumentTabStrip(TDocument* document) {
  TZone* zone = nullptr;
  if (document == nullptr || AsWorkspace(document->GetWindow()) == nullptr ||
      !FindZoneOfDocument(document->GetWindow(), document, zone))
    return nullptr;
  return zone->GetTabStrip();
}

bool IsSingleZoneMode(const TWorkspace* workspace) {
  return workspace != nullptr && (workspace->fMagnified || workspace->fPaneZoomed);
}

int32_t CountWorkspaceZones(TQuorvaWindow* window, int32_t& special) {
  special = 0;
  auto* w = dynamic_cast<TWindow*>(window);
  if (w == nullptr) return 0;
  const int32_t count = GetSubModelCount(w->GetRootModel());
  if (!w->IsWorkspace()) return count;
  for (int32_t i = 1; i <= count; ++i) {
    TZone* zone = AsZone(GetSubModel(w->GetRootModel(), i));
    if (zone != nullptr && zone->IsSpecial()) ++special;
  }
  return count;
}

int32_t CountSpecialZones(TQuorvaWindow* window) {
  int32_t special = 0;
  CountWorkspaceZones(window, special);
  return special;
}

int32_t CountNormalZones(TQuorvaWindow* window) {
  int32_t special = 0;
  const int32_t count = CountWorkspaceZones(window, special);
  return count - special;
}

bool IsOnlyNormalZone(TZone* zone, TQuorvaWindow* window) {
  TWorkspace* w = AsWorkspace(window);
  if (w == nullptr) return false;
  if (zone == nullptr) zone = w->ActiveZone();
  return zone != nullptr && zone->GetZoneKind() == kOrdinaryZoneKind && CountNormalZones(w) == 1;
}

TDocument* GetWorkspaceLibraryDocument(TWorkspace* workspace) {
  if (workspace == nullptr || workspace->fLayoutRoot == nullptr) return nullptr;
  if (!HasLibraryZoneFirst(workspace->fLayoutRoot)) return nullptr;
  TZone* zone = ZoneOfLink(FirstLeafZone(workspace->fLayoutRoot));
  return zone != nullptr ? zone->GetDocument(1) : nullptr;
}

TZone* NewZoneFor(TWorkspace* workspace, int32_t kind, TZone*) {
  if (workspace == nullptr) return nullptr;
  TQuorvaHybrid* made = nullptr;
  if (TApplication* app = TheApplication()) app->CreateZone(workspace, kind, made);
  if (TZone* zone = AsZone(made)) return zone;
  delete made;
  return new TZone(workspace->GetRootModel(), kOrdinaryZoneKind);
}

// ---- Procedures ----

void CloseZone(TWorkspace* workspace, TZone* zone, bool allOthers) {
  if (workspace == nullptr || zone == nullptr) return;
  TQuorvaHybrid* content = workspace->GetRootModel();
  if (allOthers && !workspace->fMagnified) {
    for (int32_t i = GetSubModelCount(content); i >= 1; --i) {
      TZone* other = AsZone(GetSubModel(content, i));
      if (other != nullptr && other != zone && !other->IsSpecial()) CloseZone(workspace, other, false);
      if (!IsLiveWindowObject(workspace) || workspace->fClosing) return;
    }
    return;
  }
  if (workspace->fMagnified) ToggleMagnify(workspace, true);
  if (zone->GetZoneKind() == kOrdinaryZoneKind) {
    if (TApplication* app = TheApplication()) {
      for (int32_t k = 1; k <= zone->CountDocuments(); ++k) app->CloseLinkZones(zone->GetDocument(k));
    }
  }
  bool collapsed = false;
  TZoneManager* parent = nullptr;
  TLayoutZone* next = nullptr;
  RemoveZoneFromLayout(workspace->fLayoutRoot, workspace->Host(), zone->Layout(), collapsed, parent, next);
  TZone* replacing = ZoneOfLink(next);
  if (workspace->GetActiveZone() == zone) {
    workspace->SetActiveZone(replacing);
    if (replacing != nullptr) {
      if (replacing->GetView() != nullptr) replacing->GetView()->Activate(true);
      if (workspace->fMagnified) SetZoneShown(replacing, true);
    }
  }
  if (workspace->fPreviousZone == zone) workspace->fPreviousZone = nullptr;
  if (workspace->fForcedZone == zone) workspace->fForcedZone = nullptr;
  TDocument* front = GetWindowDocument(workspace);
  if (front != nullptr && zone->IndexOfDocument(front) > 0) workspace->SetTarget(nullptr);
  RemoveSubModel(content, zone);
  delete zone;
  if (CountNormalZones(workspace) == 0) {
    workspace->SetTarget(nullptr);
    workspace->TWindow::CloseDocument(nullptr, false, false);
    return;
  }
  workspace->ResizeContent(false);
  workspace->ArrangeControls();
  Rect r;
  workspace->GetClientSizeRect(r);
  workspace->InvalidateRect(r);
}

void ToggleMagnify(TWorkspace* workspace, bool skipCheck) {
  if (workspace == nullptr) return;
  TZone* active = workspace->ActiveZone();
  if (active == nullptr) return;
  TQuorvaHybrid* content = workspace->GetRootModel();
  const bool magnifying = !workspace->fMagnified;
  if (!magnifying && !skipCheck) {
    Rect r;
    if (GetZoneLayoutRect(workspace->fLayoutRoot, workspace->Host(), active->Layout(), r)) {
      const int32_t width = static_cast<int32_t>(std::lround(1.1 * (r.right - r.left)));
      const int32_t height = static_cast<int32_t>(std::lround(1.1 * (r.bottom - r.top)));
      for (int32_t i = 1; i <= active->CountDocuments(); ++i) {
        TDocument* d = active->GetDocument(i);
        auto fits = [&] { return width >= d->GetMinWindowExtent(false) && height >= d->GetMinWindowExtent(true); };
        if (fits()) continue;
        const int16_t kind = d->GetDocKind();
        // A tool window may give up its contents strip to fit.
        if (kind == 6 || kind == 17) {
          auto* answer =
              dynamic_cast<TDictionary*>(reinterpret_cast<TObj*>(d->HandleActionResponse(knCloseToolBrowser, {})));
          bool closed = false;
          if (answer != nullptr && !GetDictionaryBooleanOK(answer, u"generic.exists BOOLEAN", closed)) closed = false;
          delete answer;
          if (closed && fits()) continue;
        }
        const bool browser = kind == 6 || kind == 15;
        ShowListAlertDetail(kWorkspaceAlerts, browser ? 178 : 167, browser ? 179 : 168, d->GetName());
        return;
      }
    }
  }
  Rect contentRect;
  workspace->GetContentRect(contentRect);
  for (int32_t i = 1; i <= GetSubModelCount(content); ++i) {
    TZone* zone = AsZone(GetSubModel(content, i));
    if (zone == nullptr) continue;
    if (magnifying) {
      if (zone == active) LayOutZoneIn(zone, Inset(contentRect, kMagnifyMargin));
    } else {
      Rect r;
      if (GetZoneLayoutRect(workspace->fLayoutRoot, workspace->Host(), zone->Layout(), r)) LayOutZoneIn(zone, r);
    }
    if (zone != active) SetZoneShown(zone, !magnifying);
    SetMagnifyButtonIcon(zone, magnifying);
  }
  workspace->fMagnified = magnifying;
  // The shown zone's controls follow its new place, and the whole client
  // area repaints: the content model's bounds leave the hidden zones' tab
  // rows and controls drawn on screen.
  workspace->ArrangeControls();
  if (active->GetView() != nullptr) active->GetView()->ArrangeControls();
  Rect client;
  workspace->GetClientSizeRect(client);
  workspace->InvalidateRect(client);
  if (TApplication* app = TheApplication()) app->AdjustCursor();
}

void MoveMagnification(TWorkspace* workspace, TZone* previous) {
  if (workspace == nullptr) return;
  if (previous != nullptr) SetZoneShown(previous, false);
  TZone* active = workspace->ActiveZone();
  if (active == nullptr) return;
  Rect r;
  workspace->GetContentRect(r);
  LayOutZoneIn(active, Inset(r, kMagnifyMargin));
  SetZoneShown(active, true);
  workspace->InvalidateRect(r);
}

void SelectZoneFront(TZone* zone, bool activate, bool show) {
  TDocument* front = nullptr;
  if (zone == nullptr || zone->GetWorkspace() == nullptr || !GetZoneFrontDocument(zone, front)) return;
  zone->GetWorkspace()->SelectDocument(front, activate, show);
  zone->GetWorkspace()->Select();
}

void ReturnToPreviousZone(TQuorvaWindow* window) {
  TWorkspace* w = AsWorkspace(window);
  if (w != nullptr && w->fPreviousZone != nullptr) SelectZoneFront(AsZone(w->fPreviousZone), true, true);
}

TWorkspace* NewWorkspaceForDocument() {
  auto* workspace = new TWorkspace();
  std::u16string title;
  GetListString(kWorkspaceTitleList, kWorkspaceTitleIndex, title);
  workspace->SetTitle(title.empty() ? u"Workspace" : title, true);
  workspace->MakeUniqueTitle(nullptr, true, nullptr);
  return workspace;
}

TWorkspace* RestoreWorkspace(TByteBuffer& buffer, int32_t& pos, bool swap, std::string& problem) {
  problem.clear();
  if (!gWorkspaceDocumentRecords.read) {
    problem = "no reader for the workspace's documents";
    return nullptr;
  }
  TSavedWorkspace saved;
  int32_t at = pos;
  auto skip = [](TByteBuffer& b, int32_t& p, bool s) { return gWorkspaceDocumentRecords.read(nullptr, b, p, s); };
  if (!ReadWorkspaceSection(buffer, at, swap, skip, saved, problem)) return nullptr;

  auto* workspace = new TWorkspace();
  std::u16string title = saved.fExtra.fName;
  if (title.empty()) title = MacRomanToUStr(saved.fWindow.theTitle);
  workspace->SetTitle(title, true);
  bool failed = false;
  auto makeZone = [&](const TSavedLayoutNode& leaf) -> TLayoutZone* {
    if (failed) return nullptr;
    const int32_t kind = leaf.fRec.GetEffectiveLink() != 0 ? leaf.fRec.fZoneKind : kOrdinaryZoneKind;
    TZone* zone = NewZoneFor(workspace, kind, nullptr);
    zone->SetSavedZoneLink(leaf.fRec.GetEffectiveLink());
    AppendSubModel(workspace->GetRootModel(), zone);
    workspace->fForcedZone = zone;
    for (int32_t offset : leaf.fDocumentOffsets) {
      int32_t p = offset;
      if (!gWorkspaceDocumentRecords.read(workspace, buffer, p, swap)) failed = true;
    }
    workspace->fForcedZone = nullptr;
    int32_t front = leaf.fRec.fFrontTab;
    if (zone->GetDocument(front) == nullptr) front = zone->CountDocuments();
    if (TDocument* d = zone->GetDocument(front)) SelectZoneTab(zone, d, false, true);
    return zone->Layout();
  };
  TZoneManager* root = BuildLayoutFromSaved(*saved.fRoot, makeZone);
  delete workspace->fLayoutRoot;
  workspace->fLayoutRoot = root;
  if (failed || GetSubModelCount(workspace->GetRootModel()) == 0) {
    problem = failed ? "a document of the workspace could not be read" : "the workspace holds no zone";
    workspace->fClosing = true;
    delete workspace;
    return nullptr;
  }
  TZone* active = GetWorkspaceZone(workspace, saved.fWindow.frontIndex);
  if (active == nullptr) active = GetWorkspaceZone(workspace, 1);
  workspace->SetActiveZone(active);
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(active, front)) workspace->SetTarget(front);
  workspace->ResizeContent(false);
  workspace->ArrangeControls();
  pos = at;
  return workspace;
}

namespace {

bool IsPaletteKind(int16_t kind) { return kind >= 50 && kind <= 71; }

TDocument* FrontDocumentOf(TWindow* window) { return window != nullptr ? GetWindowDocument(window) : nullptr; }

}  // namespace

void FindWindowForNewDocument(TDocument* document, bool, TWindow*& window, bool& made, TZone*& zone) {
  made = false;
  zone = nullptr;
  window = nullptr;
  if (document == nullptr) return;
  document->ResetMenuFlags(false);
  TApplication* app = TheApplication();
  const bool special = IsSpecialDocument(document);
  bool ordinary = !IsMainThread() || app == nullptr;
  if (!ordinary) {
    TWindow* found = nullptr;
    for (int32_t i = 1; i <= app->fWindows.Count() && found == nullptr; ++i) {
      TWindow* w = app->fWindows.GetWindow(i);
      if (w == nullptr || w->fClosing || app->fClosingWindows.Contains(w)) continue;
      TDocument* front = FrontDocumentOf(w);
      const int16_t kind = front != nullptr ? front->GetDocKind() : 0;
      if (kind == 50 || kind == 52 || kind == 56 || kind == 59) continue;
      // A pending zone names its window.
      bool holds = true;
      for (TQuorvaHybrid* pending : {app->fNextSourceZone, app->fNextTargetZone}) {
        if (pending == nullptr) continue;
        int32_t at = 0;
        holds = holds && FindSubModel(w->GetRootModel(), pending, at);
      }
      if (holds) found = w;
    }
    if (found != nullptr && !found->IsWorkspace()) {
      TDocument* front = FrontDocumentOf(found);
      if (front == nullptr || IsPaletteKind(front->GetDocKind())) {
        if (found->HasModalChild()) {
          found = nullptr;
        } else {
          TWindow* next = nullptr;
          for (int32_t i = 2; i <= app->fWindows.Count() && next == nullptr; ++i) {
            TWindow* w = app->fWindows.GetWindow(i);
            TDocument* f = FrontDocumentOf(w);
            if (w != nullptr && (f == nullptr || !IsPaletteKind(f->GetDocKind()))) next = w;
          }
          found = next;
          if (found != nullptr && !found->IsWorkspace()) ordinary = true;
        }
      }
    } else if (found != nullptr && found->HasModalChild()) {
      found = nullptr;
    }
    window = found != nullptr && found->IsWorkspace() ? found : nullptr;
    if (!ordinary && (window == nullptr || (app->fOpenInNewWindow && !special))) {
      window = NewWorkspaceForDocument();
      if (!app->fRestoringSession) {
        if (GetBoolSetting(kSettingAddLibraryToNewWorkspace) && !GetBoolSetting(kSettingLibraryAsPopover))
          app->fRequestLibraryWindow[0] = true;
        if (GetBoolSetting(kSettingAddInstantDetailsToNewWorkspace)) app->fRequestInstantDetails = true;
      }
    }
  }
  if (ordinary) {
    TTargetWindow* opened = nullptr;
    TQuorvaHybrid* root = nullptr;
    OpenDocumentWindow(document, kWorkspaceWindowKind, nullptr, false, false, false, false, opened, root);
    window = opened;
    zone = AsZone(root);
    return;
  }
  if (window->AddDocument(document)) {
    zone = AsZone(window->GetActiveZone());
    document->fWindow = window;
  } else {
    TWorkspace* fresh = NewWorkspaceForDocument();
    window = fresh;
    if (!fresh->AddDocument(document)) {
      // The document always gets a window: an ordinary zone outside the layout.
      TZone* forced = NewZoneFor(fresh, 0, nullptr);
      fresh->SetActiveZone(forced);
      AppendSubModel(fresh->GetRootModel(), forced);
      forced->InsertSubModel(1, document);
      fresh->SetTarget(document);
    }
    zone = AsZone(fresh->GetActiveZone());
    document->fWindow = fresh;
  }
  if (special) made = true;
}

TWorkspace* FindWorkspaceByTitle(const std::u16string& title, TQuorvaWindow* excluded) {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWorkspace* w = AsWorkspace(app->fWindows.GetWindow(i));
    if (w == nullptr || w == excluded) continue;
    std::u16string text;
    w->GetPlainTitle(text);
    if (LooseTextMatches(text, title, true)) return w;
  }
  return nullptr;
}

void TWorkspace::DuplicateDocument() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  auto* copy = new TWorkspace();
  Rect r;
  GetScreenClientRect(r);
  r.top = static_cast<int16_t>(r.top + 16);
  r.bottom = static_cast<int16_t>(r.bottom + 16);
  r.left = static_cast<int16_t>(r.left + 16);
  r.right = static_cast<int16_t>(r.right + 16);
  SetWindowNormalRect(copy, r);
  std::u16string title;
  GetPlainTitle(title);
  copy->SetTitle(title, true);
  copy->MakeUniqueTitle(nullptr, true, nullptr);
  TLayoutZone* activeCopy = nullptr;
  TZone* active = ActiveZone();
  app->fDuplicatingWindow = true;
  DuplicateLayout(fLayoutRoot, copy->fLayoutRoot, activeCopy, active != nullptr ? active->Layout() : nullptr,
                  [copy](const TLayoutZone& source) -> TLayoutZone* {
                    TZone& from = static_cast<const TZoneLayoutLink&>(source).Zone();
                    TZone* zone = NewZoneFor(copy, from.GetZoneKind(), &from);
                    AppendSubModel(copy->GetRootModel(), zone);
                    from.DuplicateInto(zone, false);
                    return zone->Layout();
                  });
  if (TZone* zone = ZoneOfLink(activeCopy)) {
    copy->SetActiveZone(zone);
    if (zone->GetView() != nullptr) zone->GetView()->Activate(true);
  }
  app->CloseOrphanLinkZones();
  app->fDuplicatingWindow = false;
  copy->ResizeContent(false);
  copy->ArrangeControls();
  copy->Show();
}

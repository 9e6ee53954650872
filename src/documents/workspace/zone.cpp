#include "documents/workspace/zone.h"

#include <algorithm>
#include <memory>

#include "controls/control_factory.h"
#include "controls/icon_controls.h"
#include "controls/tab_strip.h"
#include "documents/workspace/drag_ids.h"
#include "documents/workspace/workspace.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "platform/data/dialog_items.h"
#include "framework/target/target_application.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

TWorkspaceDocumentRecords gWorkspaceDocumentRecords;
std::u16string (*gToolNameAtPosition)(int32_t position) = nullptr;

namespace {

constexpr int16_t kSearchAllKind = 15;

TDocument* AsDocument(TQuorvaModel* model) {
  return model != nullptr && model->IsDocument() ? static_cast<TDocument*>(model) : nullptr;
}

int32_t Width(const Rect& r) { return r.right - r.left; }
int32_t Height(const Rect& r) { return r.bottom - r.top; }

void ShowView(TQuorvaModel* model, bool shown) {
  if (model != nullptr && model->GetView() != nullptr) model->GetView()->Show(shown);
}

void ActivateView(TQuorvaModel* model, bool active) {
  if (model != nullptr && model->GetView() != nullptr) model->GetView()->Activate(active);
}

TWindow* WindowOf(const TZone* zone) { return zone->GetWorkspace(); }

// The controls anywhere under a windowless view (sub-views of sub-views
// included) follow the zone's shown state; each keeps its own hidden state
// for when the zone shows again.
void ShowZoneControls(TQuorvaView* view, bool shown) {
  if (view == nullptr || view->GetChildren() == nullptr) return;
  TQuorvaViewList* children = view->GetChildren();
  for (int32_t i = 1; i <= children->Count(); ++i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub == nullptr) continue;
    if (dynamic_cast<TControl*>(sub) != nullptr)
      sub->ParentShown(shown, false);
    else if (!sub->HasWindow())
      ShowZoneControls(sub, shown);
  }
}

}  // namespace

// ---- Layout link ----

int32_t TZoneLayoutLink::GetFirstDocumentKind() const {
  TDocument* first = fZone.GetDocument(1);
  return first != nullptr ? first->GetDocKind() : 0;
}

bool TZoneLayoutLink::HasDocuments() const { return fZone.CountDocuments() > 0; }

int32_t TZoneLayoutLink::GetDocumentsMinExtent(bool vertical) const {
  int32_t most = 0;
  for (int32_t i = 1; i <= fZone.CountDocuments(); ++i) {
    most = std::max<int32_t>(most, fZone.GetDocument(i)->GetMinWindowExtent(vertical));
  }
  return most;
}

Rect TZoneLayoutLink::GetViewBounds() const {
  Rect r;
  GetModelBounds(&fZone, r);
  return r;
}

void TZoneLayoutLink::SetViewBounds(const Rect& bounds) {
  SetModelBounds(&fZone, bounds);
  fZone.ResizeSubModels(bounds);
}

int32_t TZoneLayoutLink::GetZoneKind() const { return fZone.GetZoneKind(); }

int64_t TZoneLayoutLink::GetZoneLink() const {
  int32_t first = 0;
  int32_t second = 0;
  fZone.GetZoneLink(first, second);
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                              static_cast<uint32_t>(second));
}

int32_t TZoneLayoutLink::GetFrontTab() const { return fZone.GetFrontTab(); }

int32_t TZoneLayoutLink::CountDocuments() const { return fZone.CountDocuments(); }

void TZoneLayoutLink::WriteDocument(int32_t index, TByteBuffer& buffer, int32_t& pos, bool swap,
                                    bool& error) const {
  TDocument* document = fZone.GetDocument(index);
  if (document == nullptr || !gWorkspaceDocumentRecords.write) {
    error = true;
    return;
  }
  gWorkspaceDocumentRecords.write(document, buffer, pos, swap, error);
}

// ---- The zone ----

namespace {

// Items 5050 and 5052 at their places from the zone view's top-left.
void PlaceZoneButtons(TZone* zone) {
  TQuorvaView* view = zone->GetView();
  if (view == nullptr) return;
  for (const int16_t item : {kCloseZoneItem, kMagnifyZoneItem}) {
    std::unique_ptr<TControlItemInfo> info(zone->GetItemInfo(item));
    if (info != nullptr) MoveItemTo(view, item, Point{info->fPlaceRect.top, info->fPlaceRect.left});
  }
}

}  // namespace

TZone::TZone(TQuorvaModel* contentModel, int32_t kind)
    : TQuorvaHybrid(contentModel, static_cast<int16_t>(kind <= kOrdinaryZoneKind ? kOrdinaryZoneKind : kind)),
      fZoneKind(kind <= kOrdinaryZoneKind ? kOrdinaryZoneKind : kind) {
  TQuorvaView* content = contentModel != nullptr ? contentModel->GetView() : nullptr;
  fWorkspace = content != nullptr ? dynamic_cast<TWorkspace*>(content->GetWindow()) : nullptr;
  if (GetView() != nullptr) {
    Rect r;
    GetView()->GetLocalBounds(r);
    new TTabsControl(GetView(), static_cast<int16_t>(std::max<int32_t>(Width(r), 100)));
    CreateItemControl(GetView(), kCloseZoneItem);
    CreateItemControl(GetView(), kMagnifyZoneItem);
    ShowItem(GetView(), kCloseZoneItem, true);
    ShowItem(GetView(), kMagnifyZoneItem, true);
  }
}

TZone::~TZone() {
  ForgetDragId(this);
  if (GetView() != nullptr) GetView()->SetDestroying(true);
  for (int32_t i = CountDocuments(); i >= 1; --i) {
    TDocument* document = GetDocument(i);
    // Unlisted first: a document that looks at its zone while it goes must
    // not find itself there.
    fSubModels->Delete(i);
    if (document == nullptr) continue;
    ForgetDragId(document);
    if (document->GetView() != nullptr) document->GetView()->SetDestroying(true);
    document->DestroyControlWindows();
    delete document;
  }
}

TTabsControl* TZone::GetTabStrip() const {
  return dynamic_cast<TTabsControl*>(FindItemControl(GetView(), kTabStripItem));
}

int32_t TZone::CountDocuments() const { return GetSubModelCount(this); }

TDocument* TZone::GetDocument(int32_t n) const { return AsDocument(GetSubModel(this, n)); }

int32_t TZone::IndexOfDocument(const TDocument* document) const {
  int32_t position = 0;
  FindSubModel(this, document, position);
  return position;
}

int32_t TZone::GetFrontTab() const {
  if (TTabsControl* strip = GetTabStrip()) return strip->GetValue();
  return fFrontTab;
}

void TZone::SetFrontTab(int32_t tab) {
  fFrontTab = tab;
  if (TTabsControl* strip = GetTabStrip()) strip->SetValue(tab);
}

bool TZone::IsTieShown(int32_t tab) const {
  return tab >= 1 && tab < static_cast<int32_t>(fTieShown.size()) && fTieShown[static_cast<size_t>(tab)];
}

void TZone::SetTieShown(int32_t tab, bool shown) {
  if (tab < 1) return;
  if (static_cast<int32_t>(fTieShown.size()) <= tab) fTieShown.resize(static_cast<size_t>(tab) + 1, false);
  fTieShown[static_cast<size_t>(tab)] = shown;
  if (TTabsControl* strip = GetTabStrip()) SetItemHidden(strip, kTabTieBase + tab, !shown);
}

void TZone::ApplyTieStates() {
  fTieShown.resize(static_cast<size_t>(CountDocuments()) + 1, false);
  TTabsControl* strip = GetTabStrip();
  if (strip == nullptr) return;
  for (int32_t k = 1; k <= CountDocuments(); ++k) SetItemHidden(strip, kTabTieBase + k, !IsTieShown(k));
}

bool TZone::IsSpecial() const {
  TDocument* first = GetDocument(1);
  if (first == nullptr) return false;
  const int16_t kind = first->GetDocKind();
  return kind == kLibraryDocumentKind || kind == kInstantDetailsDocumentKind;
}

void TZone::InsertSubModel(int32_t index, TQuorvaModel* subModel) {
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(this, front)) {
    ShowView(front, false);
    ActivateView(front, false);
  }
  index = std::clamp(index, 1, CountDocuments() + 1);
  TQuorvaHybrid::InsertSubModel(index, subModel);
  // Tie states stay with their documents.
  fTieShown.resize(static_cast<size_t>(CountDocuments()) + 1, false);
  for (int32_t k = CountDocuments(); k >= index + 1; --k) fTieShown[static_cast<size_t>(k)] = fTieShown[static_cast<size_t>(k - 1)];
  fTieShown[static_cast<size_t>(index)] = false;
  // The front document stays in front at its new place.
  if (front != nullptr) SetFrontTab(IndexOfDocument(front));
  UpdateZoneTabStrip(this, true);
  ApplyTieStates();
}

void TZone::DeleteSubModel(int32_t index) {
  const int32_t count = CountDocuments();
  if (index < 1 || index > count) return;
  TDocument* front = nullptr;
  GetZoneFrontDocument(this, front);
  const bool lastShown = IsTieShown(count);
  TQuorvaHybrid::DeleteSubModel(index);
  fTieShown.resize(static_cast<size_t>(count) + 1, false);
  for (int32_t k = index; k < count; ++k) fTieShown[static_cast<size_t>(k)] = fTieShown[static_cast<size_t>(k + 1)];
  if (index < count) fTieShown[static_cast<size_t>(count - 1)] = lastShown;
  fTieShown.resize(static_cast<size_t>(count), false);
  const int32_t at = IndexOfDocument(front);
  if (at > 0) {
    SetFrontTab(at);
  } else if (GetFrontTab() > CountDocuments()) {
    SetFrontTab(CountDocuments());
  }
  UpdateZoneTabStrip(this, true);
  ApplyTieStates();
  if (CountDocuments() == 0 && GetView() != nullptr) GetView()->Invalidate();
}

void TZone::MoveSubModel(int32_t from, int32_t to) {
  const int32_t count = CountDocuments();
  if (from < 1 || from > count || to < 1 || to > count || from == to) return;
  const bool moving = IsTieShown(from);
  TDocument* front = nullptr;
  GetZoneFrontDocument(this, front);
  TQuorvaHybrid::MoveSubModel(from, to);
  if (front != nullptr) {
    const int32_t at = IndexOfDocument(front);
    if (at > 0) SetFrontTab(at);
  }
  fTieShown.resize(static_cast<size_t>(count) + 1, false);
  if (from < to) {
    for (int32_t k = from; k < to; ++k) fTieShown[static_cast<size_t>(k)] = fTieShown[static_cast<size_t>(k + 1)];
  } else {
    for (int32_t k = from; k > to; --k) fTieShown[static_cast<size_t>(k)] = fTieShown[static_cast<size_t>(k - 1)];
  }
  fTieShown[static_cast<size_t>(to)] = moving;
  UpdateZoneTabStrip(this, true);
  ApplyTieStates();
}

void TZone::UpdateTabs() {
  if (ZoneShowsTabs(this)) return;
  UpdateZoneTabStrip(this, false);
  PlaceZoneButtons(this);
  if (TTabsControl* strip = GetTabStrip()) strip->Invalidate();
}

bool TZone::CanClose() {
  for (int32_t i = 1; i <= CountDocuments(); ++i) {
    bool handled = false;
    if (!DocumentCloseOK(this, GetDocument(i), handled)) return false;
  }
  return true;
}

TControlItemInfo* TZone::GetItemInfo(int16_t item) {
  if (item == kTabStripItem) {
    if (GetName().empty() || GetName() == u" ") {
      std::u16string title;
      GetTitle(title);
      SetModelName(title);
    }
    auto* info = new TZoneTabsItemInfo(false);
    info->fText = GetName();
    info->fSingleTab = !ZoneShowsTabs(this);
    return info;
  }
  if (item > kTabItemBase && item <= kTabItemBase + 100) {
    auto* info = new TZoneTabsItemInfo(true);
    info->SetTitleAndHelpRef(300, 149);
    return info;
  }
  auto button = [](int16_t icon, int16_t width, const std::string& name, int16_t list, int16_t index) {
    auto* info = new TIconItemInfo();
    info->fIconNum = icon;
    info->fWidth = width;
    info->fName = name;
    info->SetTitleAndHelpRef(list, index);
    return info;
  };
  auto popup = [](int16_t icon, int16_t size, const std::string& name, int16_t list, int16_t index) {
    auto* info = new TIconPopupInfo();
    info->fIconNum = icon;
    info->fWidth = info->fHeight = size;
    info->fName = name;
    info->SetTitleAndHelpRef(list, index);
    return info;
  };
  TTabsControl* strip = GetTabStrip();
  const int32_t offset = strip != nullptr ? strip->fFirstTabOffset : 30;
  if (item == kCloseZoneItem || item == kMagnifyZoneItem) {
    const bool scrolls = strip != nullptr && strip->fScrolling;
    int32_t h = offset - (scrolls ? 51 : 21);
    if (item == kMagnifyZoneItem) h -= 18;
    const int32_t v = ZoneShowsTabs(this) ? 7 : 0;
    TIconItemInfo* info = item == kCloseZoneItem ? button(496, 18, "closeZoneBtn", 8314, 23)
                                                 : button(fMagnified ? kRestoreIcon : kMagnifyIcon, 18, "magnifyZoneBtn",
                                                          8314, 24);
    // Controls are placed in the coordinates of their parent's bounds, which
    // start at the zone view's top-left, not at 0,0.
    Rect zone{};
    if (GetView() != nullptr) zone = GetView()->Bounds();
    info->fPlaceRect = Rect{static_cast<int16_t>(zone.top + v), static_cast<int16_t>(zone.left + h),
                            static_cast<int16_t>(zone.top + v + 18), static_cast<int16_t>(zone.left + h + 18)};
    return info;
  }
  if (item == kTabScrollLeftItem) return popup(1051, 20, "tabsLeftBtn", 8314, 19);
  if (item == kTabScrollRightItem) return popup(1050, 20, "tabsRightBtn", 8314, 20);
  if (item == kTabAddItem) return popup(1053, 20, "addTabBtn", 8314, 22);
  if (item > kTabCloseBase && item < kTabCloseBase + 100)
    return button(498, 20, "closeTab" + std::to_string(item - kTabCloseBase), 8313, 2);
  if (item > kTabTieBase && item < kTabTieBase + 100)
    return popup(1041, 20, "tabTieMenu" + std::to_string(item - kTabTieBase), 8300, 31);
  if (item > kTabMenuBase && item <= kTabMenuBase + 100)
    return popup(518, 12, "tabMenu" + std::to_string(item - kTabMenuBase), 8314, 21);
  return TQuorvaHybrid::GetItemInfo(item);
}

void TZone::GetTabTitle(int16_t tab, std::u16string& text) {
  if (TDocument* document = GetDocument(tab)) {
    text = document->GetName();
  } else {
    text = GetName();
  }
}

void TZone::PlaceSubModel(TQuorvaModel* subModel) {
  Rect r;
  GetModelBounds(this, r);
  InsetBelowTabStrip(this, r);
  SetModelBounds(subModel, r);
}

void TZone::ResizeSubModels(const Rect& r) {
  if (TTabsControl* strip = GetTabStrip()) {
    Rect local{0, 0, static_cast<int16_t>(Height(r)), static_cast<int16_t>(Width(r))};
    Rect old;
    strip->GetBounds(old);
    local.bottom = static_cast<int16_t>(std::max<int32_t>(Height(old), 0));
    strip->SetBounds(local);
    strip->LayoutTabs(true);
    // Drawn at its new size also when the window itself kept its size (a
    // zone beside it closed or opened).
    strip->Invalidate();
  }
  // The buttons sit by the first tab, which the new size may have moved.
  PlaceZoneButtons(this);
  Rect below = r;
  InsetBelowTabStrip(this, below);
  for (int32_t i = 1; i <= CountDocuments(); ++i) SetModelBounds(GetDocument(i), below);
}

void TZone::GetTitle(std::u16string& text) {
  text.clear();
  if (ZoneShowsTabs(this)) {
    ComputeZoneMixTitle(this, text);
  } else if (TDocument* first = GetDocument(1)) {
    text = first->GetName();
  }
}

bool TZone::IsSubModelShown(TQuorvaModel* subModel) {
  TDocument* front = nullptr;
  if (!GetZoneFrontDocument(this, front) || front != subModel) return false;
  TWorkspace* w = fWorkspace;
  return w == nullptr || !IsSingleZoneMode(w) || w->GetActiveZone() == this;
}

void TZone::FillItemMenu(int16_t item, TMenu* menu) {
  TTabsControl* strip = GetTabStrip();
  if ((item == kTabScrollLeftItem || item == kTabScrollRightItem) && strip != nullptr) {
    // The tabs scrolled out of sight on that side.
    const int32_t first = item == kTabScrollLeftItem ? 1 : strip->fScrolled + strip->fVisible + 1;
    const int32_t last = item == kTabScrollLeftItem ? strip->fScrolled : CountDocuments();
    for (int32_t k = first; k <= last; ++k) {
      if (TDocument* d = GetDocument(k)) AppendMenuItem(menu, d->GetName());
    }
    return;
  }
  if (item == kTabAddItem) {
    FillAddTabMenu(this, menu);
    return;
  }
  if (item > kTabTieBase && item < kTabTieBase + 100) {
    if (TApplication* app = TheApplication()) app->FillDocumentTabMenu(GetDocument(item - kTabTieBase), menu);
    return;
  }
  if (item > kTabMenuBase && item <= kTabMenuBase + 100) {
    BuildZoneTabMenu(item - kTabMenuBase, this, menu, true);
    return;
  }
  TQuorvaHybrid::FillItemMenu(item, menu);
}

void TZone::RefreshControls() {
  if (GetView() != nullptr) GetView()->ArrangeControls();
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(this, front)) front->RefreshControls();
}

bool TZone::DoMouseWheel(const QuorvaEvent& event, int32_t delta) {
  TDocument* front = nullptr;
  return GetZoneFrontDocument(this, front) && front->DoMouseWheel(event, delta);
}

void TZone::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list != kCloseTabStrings) {
    TQuorvaHybrid::AlertResult(list, index, data, model, button);
    return;
  }
  if (button != 1) return;
  TDocument* document = AsDocument(model);
  if (IndexOfDocument(document) == 0) return;
  if (index == 3) {
    RemoveZoneDocument(this, document);
  } else if (index == 5) {
    CloseOtherZoneTabs(this, document);
  }
}

void TZone::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TWindow* window = WindowOf(this);
  if (item == kTabStripItem || (item >= kTabItemBase && item < kTabItemBase + 100)) {
    TDocument* front = GetDocument(GetFrontTab());
    if (front != nullptr && window != nullptr && GetWindowDocument(window) != front) {
      window->SelectDocument(front, true, true);
      window->SetChanged(true);
    }
    return;
  }
  if (item == kCloseZoneItem) {
    if (fWorkspace == nullptr) return;
    if (event.alt) {
      CloseZone(fWorkspace, this, true);
    } else if (IsOnlyNormalZone(this, fWorkspace)) {
      if (TDocument* first = GetDocument(1)) {
        CloseZoneTab(this, first, true, true);
        if (IndexOfDocument(first) > 0) CloseZoneTab(this, first, true, false);
      }
    } else {
      CloseZone(fWorkspace, this, false);
    }
    return;
  }
  if (item == kMagnifyZoneItem) {
    if (fWorkspace == nullptr) return;
    if (fWorkspace->GetActiveZone() != this) fWorkspace->MakeActiveZone(this);
    ToggleMagnify(fWorkspace, false);
    return;
  }
  if (item == kTabAddItem) {
    // The application opens what the add-tab popup's choice names.
    if (TApplication* app = TheApplication()) app->DoZonePopupChoice(this, 0);
    return;
  }
  if (item > kTabCloseBase && item < kTabCloseBase + 100) {
    TDocument* document = GetDocument(item - kTabCloseBase);
    if (document != nullptr && window != nullptr) window->CloseDocument(document, true, event.alt);
    if (TApplication* app = TheApplication()) app->AdjustCursor();
    return;
  }
  if (item > kTabMenuBase && item <= kTabMenuBase + 100) {
    TControl* popup = FindItemControl(GetTabStrip(), item);
    const int32_t value = popup != nullptr ? popup->GetValue() : 0;
    DoZoneTabMenuChoice(item - kTabMenuBase, this, 0, value);
    // Closing the tab may have closed this zone with it.
    if (value == 3) return;
    auto* app = dynamic_cast<TTargetApplication*>(TheApplication());
    if (app != nullptr && app->fCommandCode > 0 && !(app->fCommandGroup == 190 && app->fCommandCode == 3))
      app->DoCommandEvent(event);
    if (popup != nullptr && value != 3) popup->SetValue(0);
    return;
  }
  TQuorvaHybrid::DoItemHit(item, event);
}

void TZone::DuplicateInto(TZone* target, bool copyTitles) {
  TApplication* app = TheApplication();
  if (target == nullptr || app == nullptr) return;
  app->fNextTargetZone = target;
  const int32_t current = GetFrontTab();
  for (int32_t i = 1; i <= CountDocuments(); ++i) {
    TDocument* source = GetDocument(i);
    app->fNextTabIndex = i;
    const int32_t before = target->CountDocuments();
    source->Duplicate();
    TDocument* copy = target->CountDocuments() > before ? target->GetDocument(i) : nullptr;
    if (copy == nullptr) continue;
    int32_t scroll = 0;
    copy->AdoptStateFrom(source, scroll);
    SelectZoneTab(target, copy, false, false);
    if (!copy->fContentChanged && copy->GetDocKind() != kSearchAllKind) {
      bool done = false;
      copy->DoOKButton(false, i == current, done);
      if (done && scroll > 0 && copy->IsProtoPaneDoc()) copy->ScrollToPosition(scroll, true, false, false, false);
    }
    if (copyTitles) copy->SetName(source->GetName());
  }
  if (TDocument* front = target->GetDocument(current)) SelectZoneTab(target, front, true, true);
  app->fNextTargetZone = nullptr;
  app->fNextTabIndex = 0;
}

// ---- The zone's view ----

TZoneView::TZoneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TQuorvaView(parent, bounds, model) {}

TZoneView::TZoneView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TQuorvaView(window, bounds, model) {}

TZone* TZoneView::Zone() const { return AsZone(GetModel()); }

void TZoneView::Activate(bool active) {
  fActive = active;
  TZone* zone = Zone();
  if (zone == nullptr) return;
  if (TTabsControl* strip = zone->GetTabStrip()) strip->Invalidate();
  TDocument* front = nullptr;
  TWindow* window = WindowOf(zone);
  if (GetZoneFrontDocument(zone, front)) {
    ActivateView(front, active);
    if (active) {
      if (front->GetView() != nullptr) front->GetView()->EnableControls(true);
      if (window != nullptr) window->SetTarget(front);
    }
  } else if (active && window != nullptr) {
    window->SetTarget(nullptr);
  }
  InvalidateTabRow(zone, true);
  Invalidate();
}

void TZoneView::ArrangeControls() {
  TZone* zone = Zone();
  if (zone == nullptr) return;
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(zone, front) && front->GetView() != nullptr) front->GetView()->ArrangeControls();
  UpdateZoneTabStrip(zone, false);
}

void TZoneView::Draw(bool& drawn) { drawn = true; }

void TZoneView::MouseLeave() {
  TZone* zone = Zone();
  if (zone == nullptr) return;
  if (ZoneShowsTabs(zone)) {
    if (TTabsControl* strip = zone->GetTabStrip()) {
      for (int32_t k = 1; k <= zone->CountDocuments(); ++k) SetItemHidden(strip, kTabCloseBase + k, true);
    }
  }
  fHoveredTab = 0;
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(zone, front) && front->GetView() != nullptr) front->GetView()->MouseLeave();
}

bool TZoneView::MouseMoved(const QuorvaEvent& event, Point p) {
  TZone* zone = Zone();
  if (zone == nullptr) return false;
  if (ZoneShowsTabs(zone)) {
    TTabsControl* strip = zone->GetTabStrip();
    int32_t hovered = 0;
    if (strip != nullptr) {
      Rect sb;
      strip->GetBounds(sb);
      const Point inStrip{static_cast<int16_t>(p.v - sb.top), static_cast<int16_t>(p.h - sb.left)};
      const int32_t tab = GetTabIndexAt(zone, false, inStrip);
      if (tab >= 1 && tab <= strip->fScrolled + strip->fVisible && tab <= zone->CountDocuments()) hovered = tab;
      for (int32_t k = 1; k <= zone->CountDocuments(); ++k) SetItemHidden(strip, kTabCloseBase + k, k != hovered);
    }
    fHoveredTab = hovered;
  }
  TDocument* front = nullptr;
  if (!GetZoneFrontDocument(zone, front) || front->GetView() == nullptr) return false;
  Point q = p;
  ConvertPointTo(front->GetView(), q);
  return front->GetView()->MouseMoved(event, q);
}

bool TZoneView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TZone* zone = Zone();
  TDocument* front = nullptr;
  if (zone == nullptr || !GetZoneFrontDocument(zone, front) || front->GetView() == nullptr) return false;
  return front->GetView()->MouseWheel(event, horizontal, vertical);
}

void TZoneView::MouseMovedIn(const QuorvaEvent& event, Point p) {
  TZone* zone = Zone();
  if (zone != nullptr && zone->GetWorkspace() != nullptr) {
    TQuorvaHybrid* content = zone->GetWorkspace()->GetRootModel();
    for (int32_t i = 1; i <= GetSubModelCount(content); ++i) {
      TQuorvaModel* other = GetSubModel(content, i);
      if (other != zone && other->GetView() != nullptr) other->GetView()->MouseLeave();
    }
  }
  MouseMoved(event, p);
}

// ---- Procedures ----

TZone* AsZone(TQuorvaModel* model) { return dynamic_cast<TZone*>(model); }

bool ZoneShowsTabs(const TZone* zone) {
  if (zone == nullptr || zone->IsSpecial()) return false;
  const int32_t count = zone->CountDocuments();
  return count > 1 || (count == 1 && !GetBoolSetting(kSettingHideTabAreaForSingleTab));
}

bool GetZoneFrontDocument(const TZone* zone, TDocument*& document) {
  document = zone != nullptr ? zone->GetDocument(zone->GetFrontTab()) : nullptr;
  return document != nullptr;
}

void InsetBelowTabStrip(const TZone* zone, Rect& r) {
  if (zone == nullptr || zone->IsSpecial()) return;
  TTabsControl* strip = zone->GetTabStrip();
  if (strip == nullptr) return;
  Rect sb;
  strip->GetBounds(sb);
  r.top = static_cast<int16_t>(std::min<int32_t>(r.bottom, r.top + std::max(0, Height(sb) - 1)));
}

void SetMagnifyButtonIcon(TZone* zone, bool magnified) {
  if (zone == nullptr || zone->GetView() == nullptr) return;
  zone->fMagnified = magnified;
  if (auto* button = dynamic_cast<TIconControl*>(FindItemControl(zone->GetView(), kMagnifyZoneItem))) {
    button->fFirstPicture = static_cast<int16_t>(10000 + (magnified ? kRestoreIcon : kMagnifyIcon));
    button->Invalidate();
  }
}

void SetZoneShown(TZone* zone, bool shown) {
  if (zone == nullptr) return;
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(zone, front)) {
    ShowView(front, shown);
    ActivateView(front, shown);
  }
  if (!ZoneShowsTabs(zone)) {
    if (!shown) {
      zone->fTieWasHidden = !zone->IsTieShown(1);
      if (TTabsControl* strip = zone->GetTabStrip()) SetItemHidden(strip, kTabTieBase + 1, true);
    } else if (!zone->fTieWasHidden) {
      if (TTabsControl* strip = zone->GetTabStrip()) SetItemHidden(strip, kTabTieBase + 1, false);
    }
  }
  ShowView(zone, shown);
  // The zone view draws no window of its own: the controls on it (the tab
  // strip, the close and magnify buttons, the front document's buttons and
  // fields) hide with it.
  if (zone->fHidden == shown) {
    ShowZoneControls(zone->GetView(), shown);
    if (front != nullptr) ShowZoneControls(front->GetView(), shown);
  }
  zone->fHidden = !shown;
}

void SelectZoneTab(TZone* zone, TDocument* document, bool activate, bool show) {
  if (zone == nullptr) return;
  const int32_t at = zone->IndexOfDocument(document);
  if (at == 0) return;
  TDocument* front = nullptr;
  if (GetZoneFrontDocument(zone, front) && front != document) {
    ShowView(front, false);
    ActivateView(front, false);
  }
  zone->SetFrontTab(at);
  if (activate) {
    if (document->GetView() != nullptr) document->GetView()->ArrangeControls();
    ActivateView(zone, true);
    if (document->GetView() != nullptr) document->GetView()->Invalidate();
  }
  if (show) ShowView(document, true);
}

void RemoveZoneDocument(TZone* zone, TDocument* document) {
  if (zone == nullptr) return;
  const int32_t p = zone->IndexOfDocument(document);
  if (p == 0) return;
  TWindow* window = WindowOf(zone);
  const bool windowFront = window != nullptr && GetWindowDocument(window) == document;
  TDocument* zoneFront = nullptr;
  GetZoneFrontDocument(zone, zoneFront);
  const bool wasZoneFront = zoneFront == document;
  if (windowFront) window->SetTarget(nullptr);

  // Out of the zone first, then freed: what the document does while it goes
  // (closing its dependents, asking its window) never meets itself listed.
  zone->DeleteSubModel(p);
  ForgetDragId(document);
  document->DestroyControlWindows();
  if (document->GetView() != nullptr) document->GetView()->SetDestroying(true);
  delete document;

  if (windowFront || wasZoneFront) {
    const int32_t front = std::clamp(p > 1 ? p - 1 : 1, 1, std::max(1, zone->CountDocuments()));
    if (zone->CountDocuments() > 0) {
      zone->SetFrontTab(front);
      if (windowFront) window->SetTarget(zone->GetDocument(front));
    } else {
      zone->SetFrontTab(0);
      if (window != nullptr && windowFront) window->SetTarget(nullptr);
    }
  } else if (zoneFront != nullptr) {
    const int32_t at = zone->IndexOfDocument(zoneFront);
    if (at > 0) zone->SetFrontTab(at);
  }
  TDocument* newFront = nullptr;
  if ((windowFront || wasZoneFront) && GetZoneFrontDocument(zone, newFront) && newFront->GetView() != nullptr) {
    TQuorvaView* v = newFront->GetView();
    v->ArrangeControls();
    v->Show(true);
    v->Activate(true);
    v->EnableControls(true);
  }
  InvalidateTabRow(zone, true);
  if (!ZoneShowsTabs(zone) && window != nullptr && GetWindowDocument(window) != nullptr) {
    Rect r;
    GetModelBounds(zone, r);
    zone->ResizeSubModels(r);
    if (zone->GetView() != nullptr) zone->GetView()->ArrangeControls();
  }
  CombineSubMenuFlags(zone);
  if (window != nullptr) {
    Rect r;
    GetModelBounds(zone, r);
    window->InvalidateRect(r);
    window->SetChanged(true);
  }
}

void CloseZoneTab(TZone* zone, TDocument* document, bool ask, bool others) {
  if (zone == nullptr || zone->IndexOfDocument(document) == 0) return;
  TWindow* window = WindowOf(zone);
  if (ask) {
    bool handled = false;
    if (!DocumentCloseOK(zone, document, handled)) return;
    if (!handled && window != nullptr && window->ShouldAskToSave()) {
      TApplication* app = TheApplication();
      // The answer 1 closes; anything else keeps the tab.
      if (app == nullptr || app->AskSaveChanges(others ? 5 : 3, document->GetName()) != 1) return;
    }
  }
  if (zone->GetView() != nullptr) zone->GetView()->MouseLeave();
  if (others) {
    CloseOtherZoneTabs(zone, document);
    return;
  }
  if (zone->GetZoneKind() == kOrdinaryZoneKind) {
    if (TApplication* app = TheApplication()) app->CloseLinkZones(document);
  }
  RemoveZoneDocument(zone, document);
}

void CloseOtherZoneTabs(TZone* zone, TDocument* document) {
  if (zone == nullptr) return;
  for (int32_t i = zone->CountDocuments(); i >= 1; --i) {
    TDocument* other = zone->GetDocument(i);
    if (other == nullptr || other == document) continue;
    if (zone->GetZoneKind() == kOrdinaryZoneKind) {
      if (TApplication* app = TheApplication()) app->CloseLinkZones(other);
    }
    RemoveZoneDocument(zone, other);
  }
}

bool DocumentCloseOK(TZone*, TDocument* document, bool& handled) {
  handled = false;
  if (document == nullptr) return true;
  const int16_t kind = document->GetDocKind();
  if (kind == 10) {
    handled = true;
    return document->CloseDependentsOK();
  }
  if (kind == 50 || kind == 52) {
    handled = true;
    return document->CanClose();
  }
  return document->OKToClose();
}

void UpdateZoneTabStrip(TZone* zone, bool recount) {
  if (zone == nullptr) return;
  TTabsControl* strip = zone->GetTabStrip();
  TQuorvaView* view = zone->GetView();
  if (!recount) {
    Rect r;
    GetModelBounds(zone, r);
    zone->ResizeSubModels(r);
    return;
  }
  const int32_t count = zone->CountDocuments();
  int32_t front = zone->GetFrontTab();
  if (front < 1 || front > count) front = count;
  if (strip != nullptr) {
    strip->fSingleTabMode = zone->IsSpecial();
    strip->SetMaximum(count);
  }
  if (front > 0 || count == 0) zone->SetFrontTab(front);
  const bool tieShown = zone->IsTieShown(1);
  if (strip != nullptr) strip->Invalidate();
  if (view != nullptr) {
    ShowItem(view, kZoneLinkItem, !ZoneShowsTabs(zone));
    ShowItem(view, kCloseZoneItem, count > 0);
    ShowItem(view, kMagnifyZoneItem, count > 0);
    if (tieShown && !ZoneShowsTabs(zone) && strip != nullptr) SetItemHidden(strip, kTabTieBase + 1, false);
  }
  zone->ClearTitleCache();
}

void GetTabRowRect(const TZone* zone, bool single, Rect& r) {
  r = Rect{};
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  if (strip == nullptr) return;
  strip->GetBounds(r);
  if (!single) r.top = static_cast<int16_t>(r.top + 4);
  r.bottom = static_cast<int16_t>(r.bottom + 8);
}

void InvalidateTabRow(TZone* zone, bool single) {
  if (zone == nullptr || zone->GetView() == nullptr) return;
  Rect r;
  GetTabRowRect(zone, single, r);
  r.bottom = static_cast<int16_t>(r.bottom + 2);
  zone->GetView()->InvalidateRect(r);
}

Rect GetTabStripWindowRect(const TZone* zone) {
  Rect r{};
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  if (strip == nullptr) return r;
  Rect zb;
  GetModelBounds(zone, zb);
  strip->GetBounds(r);
  r.top = static_cast<int16_t>(r.top + zb.top);
  r.bottom = static_cast<int16_t>(r.bottom + zb.top);
  r.left = static_cast<int16_t>(r.left + zb.left);
  r.right = static_cast<int16_t>(r.right + zb.left);
  return r;
}

int32_t GetTabIndexAt(const TZone* zone, bool insertion, Point p) {
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  if (strip == nullptr) return 0;
  Rect r;
  if (insertion) {
    r = GetTabStripWindowRect(zone);
  } else {
    strip->GetLocalBounds(r);
  }
  if (p.v < r.top || p.v >= r.bottom || p.h < r.left || p.h >= r.right) return 0;
  const int32_t width = std::max<int32_t>(1, strip->fTabWidth);
  int32_t edge = r.left + strip->fFirstTabOffset;
  if (insertion) edge -= width / 2;
  if (p.h < edge) return 0;
  const int32_t index = strip->fScrolled + (p.h - edge) / width + 1;
  const int32_t count = zone->CountDocuments();
  return index > count + 1 ? 0 : index;
}

void FillAddTabMenu(TZone* zone, TMenu* menu) {
  if (zone == nullptr || menu == nullptr) return;
  if (TApplication* app = TheApplication()) app->FillZonePopupMenu(zone, menu);
  int32_t marked = 0;
  for (int32_t i = 1; i <= menu->CountItems(); ++i) {
    TMenu* sub = nullptr;
    if (GetItemSubmenu(menu, static_cast<int16_t>(i), sub) && sub != nullptr) ++marked;
  }
  zone->fMarkedItems = marked;
}

uint32_t ZoneMixMask(const TZone* zone, TMenuItemFlags& tools) {
  ClearMenuItemFlags(tools);
  uint32_t mask = 0;
  for (int32_t i = 1; i <= zone->CountDocuments(); ++i) {
    TDocument* d = zone->GetDocument(i);
    const int16_t kind = d->GetDocKind();
    if (kind == 1) {
      switch (d->GetSubKind()) {
        case 1: mask |= 0x1; break;
        case 2: mask |= 0x100000; break;
        case 4: mask |= 0x80000; break;
        default: mask |= 0x2000000; break;
      }
    } else if (kind >= 2 && kind <= 5) {
      mask |= 0x2u << (kind - 2);
    } else if (kind == 6) {
      mask |= 0x20 | 0x800000;
      MergeMenuItemFlags(d->fMenuItemFlags, tools);
    } else if (kind >= 7 && kind <= 19) {
      mask |= 0x40u << (kind - 7);
    } else if (kind >= 20 && kind <= 24) {
      mask |= 0x4000000u << (kind - 20);
    } else {
      mask |= 0x2000000;
    }
  }
  return mask;
}

int16_t ZoneMixTitleIndex(uint32_t mask) {
  auto within = [mask](uint32_t set) { return mask != 0 && (mask & ~set) == 0; };
  if (mask == 0x1) return 1;
  if (mask == 0x100000) return 2;
  if (mask == 0x80000) return 3;
  if (within(0x1 | 0x80000 | 0x100000)) return 4;
  if (within(0x20 | 0x10000 | 0x800000)) return 10;
  if (mask == 0x2) return 14;
  if (mask == 0x100) return 15;
  if (mask == 0x10100) return 17;
  if (mask == 0x200) return 18;
  if (within(0x20000 | 0x40000)) return 19;
  if (within(0x200 | 0x20000 | 0x40000)) return 20;
  if (mask == 0x2000) return 21;
  if (within(0x4 | 0x400 | 0x800)) return 22;
  if (mask == 0x40) return 23;
  if (mask == 0x4000) return 24;
  if (mask == 0x80) return 25;
  if (mask == 0x10) return 26;
  for (int16_t k = 0; k < 5; ++k) {
    if (mask == (0x4000000u << k)) return static_cast<int16_t>(28 + k);
  }
  return 27;
}

void ComputeZoneMixTitle(const TZone* zone, std::u16string& text) {
  text.clear();
  if (zone == nullptr) return;
  TMenuItemFlags tools{};
  const int16_t k = ZoneMixTitleIndex(ZoneMixMask(zone, tools));
  if (k == 10 && gToolNameAtPosition != nullptr) {
    int32_t only = 0;
    int32_t set = 0;
    for (int32_t p = 1; p <= 50; ++p) {
      if (tools[static_cast<size_t>(p)]) {
        ++set;
        only = p;
      }
    }
    if (set == 1) {
      text = gToolNameAtPosition(only);
      if (!text.empty()) return;
    }
  }
  GetListString(kZoneTitleStrings, k, text);
}

namespace {

constexpr int16_t kTabMenuStrings = 9300;
constexpr int32_t kDocumentTabSubmenu = 3655;

void SetPendingCommand(int16_t group, int16_t code) {
  if (auto* app = dynamic_cast<TTargetApplication*>(TheApplication())) {
    app->fCommandGroup = group;
    app->fCommandCode = code;
  }
}

}  // namespace

void BuildZoneTabMenu(int32_t tab, TZone* zone, TMenu* menu, bool withSubmenu) {
  if (zone == nullptr || menu == nullptr) return;
  TDocument* d = zone->GetDocument(tab);
  const int16_t kind = d != nullptr ? d->GetDocKind() : 0;
  AppendListMenuItem(menu, kTabMenuStrings, kind == 20 ? 70 : kind == 21 ? 69 : 59);
  const bool newEnabled = d == nullptr || (kind >= 1 && kind <= 12) || kind == 14 || kind == 15 || kind == 17 ||
                          kind == 18 || kind == 20 || kind == 21 || kind == 23;
  AppendSeparator(menu);
  AppendListMenuItem(menu, kTabMenuStrings, 20);
  AppendListMenuItem(menu, kTabMenuStrings, 53);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kTabMenuStrings, 18);
  AppendListMenuItem(menu, kTabMenuStrings, 19);
  AppendListMenuItem(menu, kTabMenuStrings, 60);
  AppendListMenuItem(menu, kTabMenuStrings, 21);
  TWorkspace* w = zone->GetWorkspace();
  const bool several = zone->CountDocuments() > 1;
  const bool ownZone = w != nullptr && !w->fMagnified && (CountNormalZones(w) > 1 || several);
  auto enable = [menu](int16_t item, bool on) {
    if (on) {
      EnableMenuItemByNum(menu, item);
    } else {
      DisableMenuItemByNum(menu, item);
    }
  };
  enable(1, newEnabled);
  enable(4, several);
  enable(7, ownZone);
  enable(8, d != nullptr && d->HasRecycleButton());
  bool filled = false;
  if (withSubmenu && d != nullptr && d->GetWindow() != nullptr) {
    if (TMenu* sub = NewPopupMenu(kDocumentTabSubmenu, std::string())) {
      if (TApplication* app = TheApplication()) app->FillDocumentTabMenu(d, sub);
      filled = sub->CountItems() > 0;
      SetItemSubmenu(menu, 9, kDocumentTabSubmenu);
    }
  }
  enable(9, filled);
}

void DoZoneTabMenuChoice(int32_t tab, TZone* zone, int32_t menuNumber, int32_t item) {
  TDocument* d = zone != nullptr ? zone->GetDocument(tab) : nullptr;
  TWindow* window = zone != nullptr ? zone->GetWorkspace() : nullptr;
  if (d == nullptr || window == nullptr) return;
  if ((menuNumber == 0 || menuNumber == 2400) && (item == 3 || item == 4)) {
    window->CloseDocument(d, true, item == 4);
    return;
  }
  window->SelectDocument(d, true, true);
  if (menuNumber == 1 || menuNumber == kDocumentTabSubmenu) {
    SetPendingCommand(3653, static_cast<int16_t>(item));
    return;
  }
  switch (item) {
    case 1: SetPendingCommand(190, 6); break;
    case 6: SetPendingCommand(129, 5); break;
    case 7: SetPendingCommand(190, 3); break;
    case 8: SetPendingCommand(190, 5); break;
    default: break;
  }
}

#include "controls/tab_strip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/control_factory.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/window.h"
#include "platform/data/dialog_items.h"
#include "framework/target/view_procedure.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/fonts/system_font.h"
#include "platform/windows/dragging.h"
#include "platform/windows/window.h"

int32_t (*gTabTitleWidth)(const std::u16string& title, int16_t points) = nullptr;

namespace {

// The bar's title starts this far in; it ends this far before a button.
constexpr int32_t kTitleLeft = 6;
constexpr int32_t kTitleGap = 3;

}  // namespace

namespace {

// The strip's own look: the zone's title in a header bar, tabs as labels
// with rounded tops (the selected one in the strip's colour so that it joins
// the documents below), and a medium plate behind the strip's buttons.
void PaintTabStripBar(TRender* render, const std::u16string& title, const Rect& bar, bool noTabArea,
                      bool active) {
  if (render != nullptr) DrawHeaderBar(*render, title, bar, bar, active, noTabArea);
}

void PaintTabShape(TRender* render, const std::u16string& title, const Rect& r, int32_t position,
                   int32_t selectedPosition, bool active, bool /*front*/, bool /*alone*/) {
  if (render == nullptr) return;
  if (title.empty() && position == 0 && selectedPosition == 0) {
    RGBColor plate{};
    GetThemeBkgrColor(5, active, plate);
    render->SaveState();
    render->SetForeColor(plate);
    render->FillRoundRect(r, 3, 0, kCornerAll, true);
    render->RestoreState();
    return;
  }
  DrawTabLabel(*render, title, r, position, selectedPosition, active);
}

}  // namespace

TTabStripPainter gTabStripPainter{&PaintTabStripBar, &PaintTabShape};

namespace {

bool StartTabDrag(TQuorvaWindow* window, const QuorvaEvent& event, int32_t tab) {
  return DoDrag(window, event, nullptr, tab, 14, false);
}

}  // namespace

bool (*gStartTabDrag)(TQuorvaWindow* window, const QuorvaEvent& event, int32_t tab) = StartTabDrag;

TTabStripHooks gTabStripHooks;

TTabsControl::TTabsControl(TQuorvaView* parent, int16_t width)
    : TTargetControl(parent, kTabStripItem, kKindTabs, MakeRect(0, 0, width, 28)) {
  fOwnerDoc = nullptr;
  fWindowlessClick = true;
  fHidden = false;
  Create();
}

TTabsControl::~TTabsControl() {
  if (gTabStripHooks.gone != nullptr) gTabStripHooks.gone(this);
}

void TTabsControl::Invalidate() {
  TTargetControl::Invalidate();
  if (!HasWindow() && gTabStripHooks.changed != nullptr) gTabStripHooks.changed(this);
}

void TTabsControl::Show(bool visible) {
  // The control invalidates before its hidden state changes: asked then,
  // the toolkit layer would leave a hidden strip on screen.
  const bool changing = IsHidden() == visible;
  TTargetControl::Show(visible);
  if (changing && !HasWindow() && gTabStripHooks.changed != nullptr) gTabStripHooks.changed(this);
}

void TTabsControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
  fCreateAnswer = true;
}

bool TTabsControl::LayoutTabs(bool keepSelectedVisible) {
  int32_t width = 220;
  bool scrolling = false;
  std::u16string title;
  if (auto* zone = dynamic_cast<TQuorvaHybrid*>(GetParent() != nullptr ? GetParent()->GetModel() : nullptr)) {
    zone->GetTitle(title);
  }
  const int16_t points = fSingleTabMode ? 11 : 10;
  int32_t titleWidth = 0;
  if (gTabTitleWidth != nullptr) {
    titleWidth = gTabTitleWidth(title, points);
  } else if (TRender* render = GetRender(); render != nullptr && !title.empty()) {
    // Measured as the bar draws it; a width of 0 put the zone's buttons
    // over its title ("Analyses" under the close box).
    render->SaveState();
    titleWidth = MeasureInterfaceTextWidth(title, *render, points == 11);
    render->RestoreState();
  }
  int32_t offset = titleWidth + 48;
  int32_t available = static_cast<int16_t>(fBounds.right - fBounds.left - offset - 44);
  if (fTabCount > 0 && available > 0 && available < fTabCount * 220) {
    width = available / fTabCount;
    if (width < 110) {
      scrolling = true;
      width = 110;
    }
  }
  if (scrolling) {
    offset += 30;
    available -= 60;
    fVisible = std::max(1, available / width);
    width = available / fVisible;
    if (fScrolled + fVisible > fTabCount) fScrolled = fTabCount - fVisible;
    if (keepSelectedVisible && fVisible > 0 && fSelectedTab > 0) {
      if (fScrolled + fVisible < fSelectedTab) {
        fScrolled = fSelectedTab - fVisible;
      } else if (fScrolled >= fSelectedTab) {
        fScrolled = fSelectedTab - 1;
      }
    }
    fScrolled = std::max(0, fScrolled);
  } else {
    fVisible = fTabCount;
    fScrolled = 0;
  }
  for (int32_t n = 1; n <= fTabCount; ++n) {
    ShowItem(this, kTabItemBase + n, n > fScrolled && n <= fScrolled + fVisible && !fSingleTabMode);
  }
  fFirstTabOffset = static_cast<int16_t>(offset);
  fTabWidth = static_cast<int16_t>(width);
  fScrolling = scrolling;
  return scrolling;
}

int16_t GetTabStripHeight(const TZoneTabsItemInfo& info) {
  if (info.fSingleTab || info.fCompact) return 26;
  return static_cast<int16_t>(info.fTextHeight + info.fMargin + 11);
}

TZoneTabsItemInfo* TTabsControl::GetTabsInfo() {
  auto* model = dynamic_cast<TQuorvaHybrid*>(GetModel());
  TControlItemInfo* info = model != nullptr ? model->GetItemInfo(static_cast<int16_t>(GetItemNumber())) : nullptr;
  if (auto* tabs = dynamic_cast<TZoneTabsItemInfo*>(info)) return tabs;
  delete info;
  return new TZoneTabsItemInfo(false);
}

void TTabsControl::TakeTabsInfo() {
  std::unique_ptr<TZoneTabsItemInfo> info(GetTabsInfo());
  fTitle = info->fText;
  fTopMargin = info->fMargin;
  fTabHeight = info->fTextHeight;
  fNoTabArea = info->fSingleTab || info->fCompact;
}

Rect TTabsControl::GetTabRect(int32_t tab) const {
  Rect r;
  r.top = static_cast<int16_t>(fBounds.top + fTopMargin + 2);
  r.left = static_cast<int16_t>(fBounds.left + fFirstTabOffset + (tab - fScrolled - 1) * fTabWidth);
  r.right = static_cast<int16_t>(r.left + fTabWidth - 3);
  r.bottom = static_cast<int16_t>(fBounds.bottom - 1);
  return r;
}

int32_t TTabsControl::TabAtPoint(Point p) const {
  const int32_t width = fBounds.right - fBounds.left;
  const int32_t height = fBounds.bottom - fBounds.top;
  const int32_t x0 = fFirstTabOffset;
  if (p.v < 0 || p.v >= height || p.h < 0 || p.h >= width || p.h <= x0 || fTabWidth <= 0) return 0;
  const int32_t tab = fScrolled + (p.h - x0) / fTabWidth + 1;
  return tab > fTabCount + 1 ? 0 : tab;
}

void TTabsControl::SetValue(int32_t tab) {
  fSelectedTab = tab;
  UpdateTabItems(LayoutTabs(true), false);
  Invalidate();
}

void TTabsControl::SetFrame(const Rect& r) {
  std::unique_ptr<TZoneTabsItemInfo> info(GetTabsInfo());
  const Rect bounds{fBounds.top, r.left, static_cast<int16_t>(fBounds.top + GetTabStripHeight(*info)), r.right};
  TTargetControl::SetFrame(bounds);
  const bool scrolling = LayoutTabs(false);
  for (int32_t i = 1; i <= fVisible; ++i) SetItemFrame(this, kTabItemBase + fScrolled + i, GetTabRect(fScrolled + i));
  UpdateTabItems(scrolling, true);
}

void TTabsControl::MoveTo(Point p) {
  if (HasWindow()) {
    TTargetControl::MoveTo(p);
  } else {
    const int16_t dv = static_cast<int16_t>(p.v - fBounds.top);
    const int16_t dh = static_cast<int16_t>(p.h - fBounds.left);
    SetBounds(Rect{p.v, p.h, static_cast<int16_t>(fBounds.bottom + dv), static_cast<int16_t>(fBounds.right + dh)});
  }
  UpdateTabItems(LayoutTabs(false), true);
}

bool TTabsControl::GetSelectedTabLeft(int32_t& x) const {
  const bool shown = fSelectedTab > fScrolled && fSelectedTab <= fScrolled + fVisible;
  x = shown ? fFirstTabOffset + fTabWidth * (fSelectedTab - fScrolled - 1) : fFirstTabOffset;
  return shown;
}

void TTabsControl::UpdateTabItems(bool scrolling, bool allItems) {
  if (scrolling && (!IsItemHidden(this, kTabScrollLeftItem) || !IsItemHidden(this, kTabScrollRightItem))) {
    SetItemDisabled(this, kTabScrollLeftItem, fScrolled == 0);
    SetItemDisabled(this, kTabScrollRightItem, fScrolled + fVisible >= fTabCount);
  }
  for (int32_t n = 1; n <= fTabCount; ++n) {
    TControl* tab = GetItemControl(this, kTabItemBase + n);
    ResetItem(kTabItemBase + n, this);
    for (int16_t base : {kTabCloseBase, kTabTieBase, kTabMenuBase}) {
      if (tab != nullptr) ResetItem(base + n, tab);
    }
  }
  if (allItems) ResetItems(kTabScrollLeftItem, kTabAddItem, this);
  if (!fHidden && !fSpecialZone) {
    ShowItem(this, kTabScrollLeftItem, scrolling && !fSingleTabMode);
    ShowItem(this, kTabScrollRightItem, scrolling && !fSingleTabMode);
  }
  int32_t x = 0;
  const bool selectedShown = GetSelectedTabLeft(x);
  for (int32_t n = 1; n <= fTabCount; ++n) {
    TControl* tab = GetItemControl(this, kTabItemBase + n);
    if (tab == nullptr) continue;
    const bool visible = n > fScrolled && n <= fScrolled + fVisible;
    SetItemHidden(tab, kTabTieBase + n, !visible);
    SetItemHidden(tab, kTabMenuBase + n, !visible);
    if (!fHidden) {
      ShowItem(tab, kTabMenuBase + n, !fSpecialZone && n == fSelectedTab && !fSingleTabMode && selectedShown);
    }
  }
}

void TTabsControl::SetMaximum(int32_t count) {
  count = std::max(0, count);
  TakeTabsInfo();
  // One tab's items at a time until the items match the count.
  while (fTabCount < count) {
    const int32_t n = ++fTabCount;
    CreateItemControl(this, static_cast<int16_t>(kTabItemBase + n));
    TControl* tab = GetItemControl(this, kTabItemBase + n);
    if (tab == nullptr) continue;
    tab->fOwnerDoc = nullptr;
    for (int16_t base : {kTabCloseBase, kTabTieBase, kTabMenuBase}) {
      CreateItemControl(tab, static_cast<int16_t>(base + n));
      if (TControl* part = GetItemControl(tab, base + n)) {
        part->fOwnerDoc = nullptr;
        if (base == kTabCloseBase) {
          part->SetHiddenByDocument(true);
        } else {
          part->Show(false);
        }
      }
    }
  }
  while (fTabCount > count) {
    RemoveItem(this, kTabItemBase + fTabCount);
    --fTabCount;
  }
  if (fSelectedTab > fTabCount) fSelectedTab = fTabCount;
  LayoutTabs(true);
  Invalidate();
}

void TTabsControl::DoClick(const QuorvaEvent& event) {
  const int32_t tab = TabAtPoint(event.where);
  if (!IsValidTab(tab)) return;
  fSelectedTab = tab;
  TTargetControl::DoClick(event);
}

bool TTabsControl::DoMouseWheel(const QuorvaEvent&, int32_t horizontal, int32_t) {
  if (horizontal != 0 && fVisible < fTabCount) {
    int32_t step = horizontal / 15;
    if (step == 0) step = horizontal > 0 ? 1 : -1;
    fScrolled = std::clamp(fScrolled - step, 0, fTabCount - fVisible);
    Invalidate();
    UpdateTabItems(LayoutTabs(false), false);
  }
  return true;
}

std::vector<TTabPlacement> TTabsControl::TabDrawOrder() const {
  std::vector<TTabPlacement> order;
  if (fTabCount <= 0 || fNoTabArea) return order;
  const int32_t last = fScrolled + fVisible;
  int32_t x = fFirstTabOffset;
  for (int32_t n = fScrolled + 1; n <= std::min(last, fSelectedTab - 1); ++n, x += fTabWidth) {
    order.push_back({n, x});
  }
  x = fFirstTabOffset + fTabWidth * (fVisible - 1);
  for (int32_t n = last; n >= std::max(fScrolled + 1, fSelectedTab + 1); --n, x -= fTabWidth) {
    order.push_back({n, x});
  }
  if (IsValidTab(fSelectedTab) && fSelectedTab > fScrolled) {
    order.push_back({fSelectedTab, fFirstTabOffset + fTabWidth * (fSelectedTab - fScrolled - 1)});
  }
  return order;
}

void TTabsControl::DrawTab(int32_t x, int32_t tab, bool alone) {
  TRender* render = GetRender();
  if (render == nullptr || (alone && tab == fSelectedTab)) return;
  if (alone) {
    render->SaveState();
    render->SetDefaultFont();
    render->PenNormal();
  }
  std::u16string title;
  GetControlTabTitle(this, static_cast<int16_t>(tab), title);
  if (x == 0) x = fFirstTabOffset + fTabWidth * (tab - fScrolled - 1);
  Rect local;
  GetLocalBounds(local);
  const Rect r{4, static_cast<int16_t>(local.left + x), static_cast<int16_t>(local.bottom - 9),
               static_cast<int16_t>(local.left + x + fTabWidth)};
  if (gTabStripPainter.tab != nullptr) {
    const bool front = GetWindow() != nullptr && GetWindow() == GetFrontWindowObject();
    gTabStripPainter.tab(render, title, r, tab - fScrolled, fSelectedTab - fScrolled, fActive, front, alone);
  }
  if (alone) render->RestoreState();
}

void TTabsControl::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr || fTabCount <= 0) return;
  TakeTabsInfo();
  render->SaveState();
  render->SetDefaultFont();
  render->PenNormal();
  Rect local;
  GetLocalBounds(local);
  RGBColor back{};
  GetThemeBkgrColor(3, fActive, back);
  render->SetForeColor(back);
  render->DoPaintRect(local);
  if (!fHidden) {
    Rect bar = local;
    bar.bottom = static_cast<int16_t>(bar.bottom - 9);
    if (!fSpecialZone && gTabStripPainter.bar != nullptr) {
      // The title keeps left of the zone's magnify and close buttons, which
      // stand just before the first tab: a longer one ends in an ellipsis.
      std::u16string title = fTitle;
      const int32_t buttonsLeft = fFirstTabOffset - (fScrolling ? 51 : 21) - 18;
      render->SaveState();
      std::string font;
      DefaultFontName(font);
      render->SetFont(font, 0, fNoTabArea ? 11 : 10);
      render->TruncateText(static_cast<float>(std::max(0, buttonsLeft - kTitleLeft - kTitleGap)), title);
      render->RestoreState();
      gTabStripPainter.bar(render, title, bar, fNoTabArea, fActive);
    }
    for (const TTabPlacement& p : TabDrawOrder()) DrawTab(p.fX, p.fTab, false);
    for (int16_t item : {kTabAddItem, kTabScrollLeftItem, kTabScrollRightItem}) {
      TControl* button = GetItemControl(this, item);
      if (button == nullptr || button->IsNotShown() || gTabStripPainter.tab == nullptr) continue;
      Rect b;
      button->GetBounds(b);
      const int32_t centre = (b.left - fBounds.left + b.right - fBounds.left) / 2;
      const Rect backdrop{4, static_cast<int16_t>(centre - 15), static_cast<int16_t>(local.bottom - 9),
                          static_cast<int16_t>(centre + 18)};
      gTabStripPainter.tab(render, std::u16string(), backdrop, 0, 0, fActive, false, false);
    }
  }
  render->RestoreState();
}

bool TTabsControl::ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) {
  Point p = event.where;
  if (!IsValidTab(TabAtPoint(p)) && !fNoTabArea) return false;
  TQuorvaView* parent = GetParent();
  if (parent == nullptr) return false;
  QuorvaEvent moved = event;
  ConvertPointTo(parent, moved.where);
  return parent->ShowContextMenu(moved, itemNumber);
}

int32_t TTabsControl::DragTarget(Point p) const {
  const bool inBand = p.v >= 0 && p.v < fTopMargin && p.h >= 0 && p.h < fBounds.right - fBounds.left;
  if (inBand || fNoTabArea || (p.h >= 0 && p.h < fFirstTabOffset && p.v >= 0)) return 1;
  return IsValidTab(TabAtPoint(p)) ? 2 : 0;
}

void TTabsControl::DragFrom(Point p, const QuorvaEvent& event, bool& handled) {
  TQuorvaWindow* window = GetWindow();
  const int32_t target = DragTarget(p);
  Point screen = p;
  LocalToGlobal(screen);
  if (target == 1) {
    if (auto* w = dynamic_cast<TWindow*>(window)) ActivateZoneAtPoint(w, screen);
    if (TQuorvaView* content = window != nullptr ? window->GetContentView() : nullptr) {
      content->BeginDrag(PointF{static_cast<float>(p.h), static_cast<float>(p.v)}, event, handled);
    }
    return;
  }
  if (target != 2) return;
  handled = true;
  if (auto* w = dynamic_cast<TWindow*>(window)) ActivateZoneAtPoint(w, screen);
  if (gStartTabDrag != nullptr) gStartTabDrag(window, event, TabAtPoint(p));
}

void TTabsControl::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  const Point p{static_cast<int16_t>(std::lround(start.v)), static_cast<int16_t>(std::lround(start.h))};
  DragFrom(p, event, dragging);
}

void TTabsControl::ClickThrough(Point p, const QuorvaEvent& event, bool& handled) {
  handled = false;
  DragFrom(p, event, handled);
}

TTabItemControl::TTabItemControl(TTabsControl* strip, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(strip, itemNumber, -105, bounds) {
  fOwnerDoc = nullptr;
  fHidden = false;
  Create();
}

void TTabItemControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                      std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
  fCreateAnswer = true;
}

TTabsControl* TTabItemControl::Strip() const { return dynamic_cast<TTabsControl*>(GetParent()); }

void TTabItemControl::DoClick(const QuorvaEvent& event) {
  TTabsControl* strip = Strip();
  if (strip == nullptr || !strip->IsValidTab(Tab())) return;
  strip->fSelectedTab = Tab();
  ControlHit(this, event);
}

bool TTabItemControl::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TTabsControl* strip = Strip();
  return strip != nullptr && strip->MouseWheel(event, horizontal, vertical);
}

void TTabItemControl::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  TTabsControl* strip = Strip();
  if (strip == nullptr) return;
  ConvertPointFloatTo(strip, start);
  strip->BeginDrag(start, event, dragging);
}

#include "controls/tab_strip.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/geometry.h"

int32_t (*gTabTitleWidth)(const std::u16string& title, int16_t points) = nullptr;

TTabsControl::TTabsControl(TQuorvaView* parent, int16_t width)
    : TTargetControl(parent, kTabStripItem, kKindTabs, MakeRect(0, 0, width, 28)) {
  fOwnerDoc = nullptr;
  fWindowlessClick = true;
  fHidden = false;
  Create();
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
  int32_t offset = (gTabTitleWidth != nullptr ? gTabTitleWidth(title, points) : 0) + 48;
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
  LayoutTabs(true);
  Invalidate();
}

void TTabsControl::SetMaximum(int32_t count) {
  count = std::max(0, count);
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
    LayoutTabs(false);
  }
  return true;
}

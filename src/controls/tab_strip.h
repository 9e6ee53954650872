#pragma once
// The tab strip of a zone (item 5000): one tab per document, laid out at
// 220 units or narrower down to 110, then scrolled. Each tab n has its items
// 5600 + n (the tab), 5200 + n (close box), 5300 + n (tie popup) and
// 5400 + n (tab menu), made through the zone's item descriptions.

#include <string>

#include "controls/target_control.h"

enum : int16_t {
  kTabStripItem = 5000,
  kTabScrollLeftItem = 5001,
  kTabScrollRightItem = 5002,
  kTabAddItem = 5003,
  kTabCloseBase = 5200,
  kTabTieBase = 5300,
  kTabMenuBase = 5400,
  kTabItemBase = 5600,
};

// The width of the zone's title in the interface font at the size (points);
// nil measures 0.
extern int32_t (*gTabTitleWidth)(const std::u16string& title, int16_t points);

class TTabsControl : public TTargetControl {
 public:
  TTabsControl(TQuorvaView* parent, int16_t width);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fSelectedTab; }
  void SetValue(int32_t tab) override;
  // Makes or removes the items of as many tabs as it takes for the items to
  // match the count.
  void SetMaximum(int32_t count) override;
  int32_t GetMaximum() override { return fTabCount; }
  bool SetKeyFocus(int16_t reason, bool focused) override { return false; }
  // A click on a valid tab selects it and reports the strip once, with the
  // new value.
  void DoClick(const QuorvaEvent& event) override;
  bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  std::string ClassName() const override { return "TTabsControl"; }

  bool LayoutTabs(bool keepSelectedVisible);
  Rect GetTabRect(int32_t tab) const;
  // The tab under a point of the strip's local coordinates; tab count + 1
  // right of the last tab within the strip, 0 elsewhere.
  int32_t TabAtPoint(Point p) const;
  bool IsValidTab(int32_t tab) const { return tab >= 1 && tab <= fScrolled + fVisible; }

  int16_t fTabWidth = 220;
  int16_t fFirstTabOffset = 30;
  int16_t fTopMargin = 4;
  int32_t fSelectedTab = 0;
  int32_t fScrolled = 0;
  int32_t fVisible = 0;
  int32_t fTabCount = 0;
  bool fScrolling = false;
  bool fSingleTabMode = false;
};

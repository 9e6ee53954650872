#pragma once
// The tab strip of a zone (item 5000): one tab per document, laid out at
// 220 units or narrower down to 110, then scrolled. Each tab n has its items
// 5600 + n (the tab), 5200 + n (close box), 5300 + n (tie popup) and
// 5400 + n (tab menu), made through the zone's item descriptions.

#include <string>
#include <vector>

#include "controls/target_control.h"

class TRender;
class TTabsControl;
class TZoneTabsItemInfo;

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
// nil measures it with the strip's render (0 without one).
extern int32_t (*gTabTitleWidth)(const std::u16string& title, int16_t points);

// The shapes of the strip: the zone's title bar and one tab (position and
// selected position count from the first shown tab); nil entries draw nothing.
// It starts with the program's own look (header bar, tab labels, button plates).
struct TTabStripPainter {
  void (*bar)(TRender* render, const std::u16string& title, const Rect& bar, bool noTabArea,
              bool active) = nullptr;
  void (*tab)(TRender* render, const std::u16string& title, const Rect& r, int32_t position,
              int32_t selectedPosition, bool active, bool front, bool alone) = nullptr;
};
extern TTabStripPainter gTabStripPainter;
// Starts the drag of a tab (kind 14) from the window; true when it ran.
extern bool (*gStartTabDrag)(TQuorvaWindow* window, const QuorvaEvent& event, int32_t tab);

// A strip without a window of its own (a zone makes it before it stands in
// a window) is shown by the toolkit layer: told when the strip changes
// (its picture is due again) and when it goes. Nil: nobody shows it.
struct TTabStripHooks {
  void (*changed)(TTabsControl* strip) = nullptr;
  void (*gone)(TTabsControl* strip) = nullptr;
};
extern TTabStripHooks gTabStripHooks;

// The transparent window over tab n (item 5600 + n) that takes its clicks,
// drags and wheel turns for the strip.
class TTabItemControl : public TTargetControl {
 public:
  TTabItemControl(TTabsControl* strip, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  // Reports its own item and selects its tab in the strip.
  void DoClick(const QuorvaEvent& event) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  std::string ClassName() const override { return "TTabItemControl"; }
  int32_t Tab() const { return fItemNumber - 5600; }

 private:
  TTabsControl* Strip() const;
};

// Where a tab is drawn, in drawing order.
struct TTabPlacement {
  int32_t fTab = 0;
  int32_t fX = 0;  // from the strip's left edge
};

// The strip's height for its description: 26 without a tab area, else tab
// height + top margin + 11.
int16_t GetTabStripHeight(const TZoneTabsItemInfo& info);

class TTabsControl : public TTargetControl {
 public:
  TTabsControl(TQuorvaView* parent, int16_t width);
  ~TTabsControl() override;
  // Without a window of its own the toolkit layer redraws it.
  void Invalidate() override;
  // The toolkit layer shows or hides it once the new state is set.
  void Show(bool visible) override;
  using TTargetControl::Show;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fSelectedTab; }
  void SetValue(int32_t tab) override;
  // Keeps its top and height, takes the rectangle's left and right, and lays
  // the tabs and their items out again.
  void SetFrame(const Rect& r) override;
  void MoveTo(Point p) override;
  // Makes or removes the items of as many tabs as it takes for the items to
  // match the count.
  void SetMaximum(int32_t count) override;
  int32_t GetMaximum() override { return fTabCount; }
  bool SetKeyFocus(int16_t reason, bool focused) override { return false; }
  // A click on a valid tab selects it and reports the strip once, with the
  // new value.
  void DoClick(const QuorvaEvent& event) override;
  bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override {
    return DoMouseWheel(event, horizontal, vertical);
  }
  // The bar, then the tabs left of the selected one from the left, those right
  // of it from the right, and the selected tab last, over its neighbours.
  void Draw(bool& drawn) override;
  void DrawTab(int32_t x, int32_t tab, bool alone);
  std::vector<TTabPlacement> TabDrawOrder() const;
  // A tab's context menu is the zone's, asked through the parent view.
  bool ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) override;
  // A press on a tab drags the tab; one in the top band, the title area or a
  // strip without tabs drags the zone (through the window's content view).
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  // The same for a click on the strip of a window that is not active.
  void ClickThrough(Point p, const QuorvaEvent& event, bool& handled) override;
  std::string ClassName() const override { return "TTabsControl"; }

  // The model's description of the strip's item, or a new default one when
  // it gives none of that kind; the caller frees it.
  TZoneTabsItemInfo* GetTabsInfo();
  // Takes the title, the top margin, the tab height and the no-tab-area flag
  // from the model's description.
  void TakeTabsInfo();

  bool LayoutTabs(bool keepSelectedVisible);
  // Scroll buttons enabled at the ends, the items placed again, and the
  // per-tab buttons shown for the visible (menu: the selected) tab.
  void UpdateTabItems(bool scrolling, bool allItems);
  // Whether the selected tab is shown; x its left edge from the strip's left
  // (the first-tab offset when it is not).
  bool GetSelectedTabLeft(int32_t& x) const;
  Rect GetTabRect(int32_t tab) const;
  // The tab under a point of the strip's local coordinates; tab count + 1
  // right of the last tab within the strip, 0 elsewhere.
  int32_t TabAtPoint(Point p) const;
  bool IsValidTab(int32_t tab) const { return tab >= 1 && tab <= fScrolled + fVisible; }

  int16_t fTabWidth = 220;
  int16_t fFirstTabOffset = 30;
  int16_t fTopMargin = 4;
  int16_t fTabHeight = 24;
  int32_t fSelectedTab = 0;
  int32_t fScrolled = 0;
  int32_t fVisible = 0;
  int32_t fTabCount = 0;
  bool fScrolling = false;
  bool fSingleTabMode = false;
  bool fNoTabArea = false;
  bool fSpecialZone = false;
  bool fActive = true;
  std::u16string fTitle;

 private:
  // Where a press at a local point goes: 1 the zone, 2 the tab, 0 neither.
  int32_t DragTarget(Point p) const;
  void DragFrom(Point p, const QuorvaEvent& event, bool& handled);
};

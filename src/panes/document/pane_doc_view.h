#pragma once
// TProtoPaneDocView: the main view of a pane document, under which the pane
// views sit. It places the panes when the window or the entry area changes
// size, finds the dividers between panes and between the groups, and sends a
// wheel turn to the document's scroll bar after making the pane under the
// mouse current.

#include <cstdint>

#include "documents/entry/entry_view.h"

class TProtoPaneDoc;

// What a press on a pane divider is: 1 a divider between panes side by side,
// 0 the group divider or a divider between stacked panes.
inline constexpr int16_t kSideBySideDivider = 1;
inline constexpr int16_t kGroupOrStackedDivider = 0;

class TProtoPaneDocView : public TEntryDocView {
 public:
  TProtoPaneDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TProtoPaneDocView"; }

  void Draw(bool& drawn) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void ArrangeItems() override;

  // Places the panes of the groups asked for.
  void ArrangePanes(bool firstGroup, bool secondGroup);
  // The pane dividers under a point of the document's view; false while a
  // pane is zoomed.
  bool HitTestPaneDividers(int16_t& kind, Point p);
  // The pane under a point of the document's view (nil outside the panes).
  int32_t PaneIndexAt(Point p);

  TProtoPaneDoc* fPaneDoc = nullptr;
};

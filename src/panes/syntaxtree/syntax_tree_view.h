#pragma once
// TSyntaxTreePaneView: draws the tree its syntax-tree pane has built, the
// words along one axis and the constituents stacked level by level along the
// other, inside the pane's content area.

#include <cstdint>

#include "foundation/rect_record.h"
#include "panes/graphic/graphic_pane.h"

class TSyntaxTreePane;

// The geometry every drawing pass shares, recomputed from the pane at each
// drawing so a change of size, scroll position or verse shows at once.
struct TSyntaxTreeFrame {
  bool horizontal = false;
  bool rightToLeft = false;
  double scale = 1.0;
  double wordStep = 21.0;
  double levelStep = 15.0;
  // Left- (or top-) based start of the word axis, scroll origin included.
  int32_t origin = 0;
  // Vertical layout: where the words start; levels go leftwards from it.
  int32_t wordColumn = 0;
  // Horizontal layout: the word axis start, its direction and the baseline
  // of level 0.
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t direction = 1;

  // Where a node at that level and word position is drawn.
  Point NodePoint(int32_t level, double position) const;
};

TSyntaxTreeFrame MakeSyntaxTreeFrame(TSyntaxTreePane* pane, const Rect& treeRect, bool rightToLeft);

class TSyntaxTreePaneView : public TGraphicPaneView {
 public:
  using TGraphicPaneView::TGraphicPaneView;
  std::string ClassName() const override { return "TSyntaxTreePaneView"; }
  TSyntaxTreePane* SyntaxPane();

  void Draw(bool& drawn) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;

  // The view's bounds less the pane header and scroll bar; recomputed at
  // every drawing, and all drawing is clipped to it.
  Rect fTreeRect{};

 private:
  void DrawTree(TSyntaxTreePane* pane, TRender* render, const TSyntaxTreeFrame& frame);
};

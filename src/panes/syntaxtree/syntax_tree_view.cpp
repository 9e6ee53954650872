#include "panes/syntaxtree/syntax_tree_view.h"

#include <algorithm>
#include <string>

#include "controls/scroll_control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/render.h"

Point TSyntaxTreeFrame::NodePoint(int32_t level, double position) const {
  if (horizontal)
    return Point{SyntaxCoord(int64_t{y0} - RoundSyntax(levelStep * level)),
                 SyntaxCoord(int64_t{x0} + int64_t{direction} * RoundSyntax(wordStep * position))};
  return Point{SyntaxCoord(int64_t{origin} + RoundSyntax(wordStep * position)),
               SyntaxCoord(int64_t{wordColumn} - RoundSyntax(levelStep * level))};
}

TSyntaxTreeFrame MakeSyntaxTreeFrame(TSyntaxTreePane* pane, const Rect& treeRect, bool rightToLeft) {
  TSyntaxTreeFrame frame;
  if (pane == nullptr) return frame;
  frame.horizontal = IsHorizontalGraphPane(pane);
  frame.rightToLeft = rightToLeft;
  frame.scale = GetGraphScale(pane);
  // The axes always start at the left (or top); a right-to-left text
  // mirrors them below.
  const TSyntaxTreeAxes axes = GetTreeAxes(pane, treeRect, false, frame.horizontal);
  frame.wordStep = frame.horizontal ? axes.horizontalStep : axes.verticalStep;
  frame.levelStep = frame.horizontal ? axes.verticalStep : axes.horizontalStep;
  frame.origin = axes.start + GetWordAxisOrigin(pane);
  const int32_t levelOffset = pane->fHorizOffset;
  if (!frame.horizontal) {
    frame.wordColumn = treeRect.right - RoundSyntax(frame.scale) - pane->WidestLabel() - pane->fGlossMargin +
                       levelOffset;
    return frame;
  }
  frame.direction = rightToLeft ? -1 : 1;
  frame.x0 = rightToLeft ? RoundSyntax(treeRect.right + 0.4 * frame.wordStep) - frame.origin
                         : frame.origin + treeRect.left;
  frame.y0 = treeRect.bottom - RoundSyntax(frame.levelStep + 15 * frame.scale) + levelOffset;
  return frame;
}

TSyntaxTreePane* TSyntaxTreePaneView::SyntaxPane() { return dynamic_cast<TSyntaxTreePane*>(GetPane()); }

void TSyntaxTreePaneView::RecomputeTreeRect() {
  GetLocalBounds(fTreeRect);
  if (TSyntaxTreePane* pane = SyntaxPane()) GetPaneContentRect(pane, fTreeRect);
}

void TSyntaxTreePaneView::PlaceScrollBars() {
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr) return;
  // The bars are framed in the parent's coordinates, as the view is.
  const Rect bounds = Bounds();
  Rect bar = bounds;
  if (IsHorizontalGraphPane(pane)) {
    int16_t margin = 0;
    if (pane->fDoc != nullptr) pane->fDoc->GetContentTopMargin(margin);
    bar.left = SyntaxCoord(bounds.right - 15);
    bar.top = SyntaxCoord(int64_t{bounds.top} + margin + 22);
    SetItemFrame(this, kSyntaxVertBarItem, bar);
  } else {
    bar.top = SyntaxCoord(bounds.bottom - 15);
    bar.left = SyntaxCoord(bounds.left + 1);
    SetItemFrame(this, kSyntaxHorizBarItem, bar);
  }
}

void TSyntaxTreePaneView::ArrangeControls() {
  if (TSyntaxTreePane* pane = SyntaxPane()) AdjustSyntaxScrollBars(pane);
  PlaceScrollBars();
  TGraphicPaneView::ArrangeControls();
}

TControl* TSyntaxTreePaneView::FindScrollBar(bool horizontal, int32_t& horizontalAmount, Point p,
                                             int32_t& verticalAmount) {
  TSyntaxTreePane* pane = SyntaxPane();
  if (pane == nullptr || !IsHorizontalGraphPane(pane))
    return TGraphicPaneView::FindScrollBar(horizontal, horizontalAmount, p, verticalAmount);
  TControl* control = nullptr;
  if (horizontal) {
    control = GetItemControl(this, kSyntaxVertBarItem);
  } else {
    // The words run along the bottom: a turn of the wheel scrolls them,
    // the other way round for a right-to-left text.
    control = GetItemControl(this, kSyntaxWordBarItem);
    if (SyntaxTextRunsRightToLeft(pane)) verticalAmount = -verticalAmount;
  }
  if (auto* bar = dynamic_cast<TScrollControl*>(control)) bar->fBothAxes = true;
  return control;
}

void TSyntaxTreePaneView::Draw(bool& drawn) {
  drawn = true;
  TSyntaxTreePane* pane = SyntaxPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return;
  RecomputeTreeRect();
  if (!IsPaneShown(pane)) return;
  BuildSyntaxTree(pane);
  render->SaveState();
  DrawPaneFrame(render);
  render->ClipRect(fTreeRect);
  if (pane->fTree.fHasSyntax) DrawTree(pane, render);
  render->RestoreState();
  if (gDrawPaneMarkersHook != nullptr) gDrawPaneMarkersHook(pane, render);
}

void TSyntaxTreePaneView::DrawTree(TSyntaxTreePane* pane, TRender* render) {
  TSyntaxDrawing d = MakeSyntaxDrawing(pane, render, fTreeRect);
  render->SaveState();
  DrawWordBrackets(d);
  DrawNodeLabels(d);
  DrawSyntaxWords(d);
  DrawVerseSeparators(d);
  DrawPartLines(d);
  DrawConstituentBrackets(d);
  DrawCrossLinks(d);
  render->RestoreState();
}

void TSyntaxTreePaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  if (TSyntaxTreePane* pane = SyntaxPane(); pane != nullptr && pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  TGraphicPaneView::Click(event, handled, p);
}

#pragma once
// TSyntaxTreePaneView: draws the tree its syntax-tree pane has built, the
// words along one axis and the constituents stacked level by level along the
// other, inside the pane's content area; finds the constituent or word under
// the mouse for the instant details and the other panes' highlights, and
// offers the pane's right-click menu.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/graphic/graphic_pane.h"

class TSyntaxNode;
class TSyntaxTreePane;
class TLongIntArray;
struct TSyntaxDrawing;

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

// The menu's pending commands: the display style dialog and the module's
// about box.
inline constexpr int16_t kSyntaxPaneCommand = -30;
// The document's bar a wheel turn scrolls the words with in the horizontal
// layout.
inline constexpr int16_t kSyntaxWordBarItem = 1000;

// The words a constituent stands for in the instant details: its middle
// word, the verse and at most kMaxSyntaxHoverWords word numbers, linked
// parts included.
inline constexpr int32_t kMaxSyntaxHoverWords = 256;
struct TSyntaxNodeWords {
  int32_t wordNum = 0;
  int32_t verseNum = 0;
  std::vector<int32_t> words;
};
TSyntaxNodeWords CollectNodeWords(TSyntaxTreePane* pane, TSyntaxNode* node);

class TSyntaxTreePaneView : public TGraphicPaneView {
 public:
  using TGraphicPaneView::TGraphicPaneView;
  std::string ClassName() const override { return "TSyntaxTreePaneView"; }
  TSyntaxTreePane* SyntaxPane();

  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  TControl* FindScrollBar(bool horizontal, int32_t& horizontalAmount, Point p, int32_t& verticalAmount) override;
  bool GetRelatedWords(int16_t wordNumber, TObj* text, int32_t verse, int32_t occurrence, TObj* module,
                       TBWRectArray*& rects) override;

  // Runs the tree passes into the render, in drawing order.
  void DrawTree(TSyntaxTreePane* pane, TRender* render);
  // The node of the list (constituents or words) under the point and its
  // 1-based index; nil and 0 when none is, or on an implied word.
  TSyntaxNode* FindSyntaxNodeAt(bool words, Point p, int32_t& index);
  // The rectangle of the list's word (1-based) the other panes outline.
  bool GetSyntaxWordRect(int32_t index, Rect& r);

  // The view's bounds less the pane header and scroll bar; recomputed at
  // every drawing, and all drawing is clipped to it.
  Rect fTreeRect{};
  // The right-click point in the window's content view.
  Point fMenuPoint{};
  // The constituent whose details were shown last, when no tag parse
  // manager keeps it.
  int32_t fLastDetailsNode = 0;

  // The tree rectangle from the view's bounds and the pane's content area.
  void RecomputeTreeRect();

 private:
  void ShowSyntaxNodeDetails(TSyntaxNode* node, int32_t index, bool force, TObj* details, TDictionary* results);
  void ShowSyntaxWordDetails(int32_t wordNum, int32_t verseNum, Point p, TObj* details, TDictionary* results);
};

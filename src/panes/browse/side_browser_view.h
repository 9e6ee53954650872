#pragma once
// The side browser's view: rows laid out from the model, a vertical scroll
// bar, disclosure triangles, the selection band and clicks that expand,
// collapse and select.

#include <cstdint>
#include <vector>

#include "controls/target_custom_view.h"

class TBrowserNode;
class TNewBrowser;
class TControl;

// Areas of the view (GetArea).
enum : int16_t { kBrowserAreaWhole = 1, kBrowserAreaContent = 2, kBrowserAreaContentWithBar = 3, kBrowserAreaBar = 4 };

class TNewBrowserView : public TTargetCustomView {
 public:
  TNewBrowserView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  TNewBrowserView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TNewBrowserView"; }

  void SetupControls() override;
  void Show(bool visible) override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;

  // The model, once its construction is done; the controls are made then.
  void AttachBrowser(TNewBrowser* browser);
  void ScrollToNode(TBrowserNode* node);
  void AdjustScrollBar();
  void SetScrollValue();
  void GetArea(int16_t kind, Rect& r);
  void GetRowRect(const TBrowserNode* node, Rect& r);
  bool GetVisibleRowRect(const TBrowserNode* node, Rect& r);
  bool FindNodeAt(Point p, TBrowserNode*& node);
  bool InParentCollapseArea(Point p);
  void ToggleNode(TBrowserNode* node, bool expand, bool alt);
  // Moves the content by delta pixels, kept within the scroll range.
  void ScrollBy(int32_t delta);
  // The scroll bar's delta for a part (see the model's GetScrollDelta).
  int32_t ScrollDelta(int16_t part, TControl* bar);
  void TrackScroll(const QuorvaEvent& event);
  int32_t VisibleRows();
  int32_t ScrollMaximum() const { return fScrollMax; }

  TNewBrowser* fBrowser = nullptr;
  int16_t fRowHeight = 17;
  int32_t fScrollOffset = 0;
  // The scroll bar's maximum (0: hidden).
  int32_t fScrollMax = 0;

 private:
  void Init(TQuorvaModel* model);
  bool ScrollBarShown();
  void DrawNode(TBrowserNode* node, TBrowserNode* next, std::vector<TBrowserNode*>& list, bool active, bool topLevel);
  void DrawNodeLabel(TBrowserNode* node, const Rect& row, float baseline, bool iconDrawn);
  void DrawMarkBand(TBrowserNode* node, TBrowserNode* next);
  void SetLabelFont(const TBrowserNode* node);
  bool FindNodeIn(TBrowserNode* node, Point p, TBrowserNode*& found);
};

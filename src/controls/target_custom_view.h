#pragma once
// The view under every document, dialog, pane, zone and window-content view:
// one child window of the class "QuorvaViewWindow" and a render of its own,
// a parent window chosen by the kind of the owning window, the default grey
// background, the bubble frame of windows that carry a pointer, and the
// document-level handling of clicks and wheel turns.

#include <array>
#include <cstdint>
#include <string>

#include "framework/documents/zone_divider_view.h"

class TControl;
class TNativeWindow;

// Set by an Alt click that showed instant details: the click goes no further.
extern bool gClickConsumed;

// The pointer of a bubble window: P > 0 on the top edge, P < 0 on the bottom
// edge, P > 10000 on the left edge and P < -10000 on the right edge; 0 none.
void SetWindowPointerPosition(const TQuorvaWindow* window, int32_t position);
int32_t GetWindowPointerPosition(const TQuorvaWindow* window);

struct TWindowPointerShape {
  std::array<Point, 5> corners;  // device pixels (v, h)
  bool topEdge = false;
};
// The five corners of the pointer in device pixels, for the inner rectangle
// inner (device pixels) and the scale s; false for position 0.
bool ComputeWindowPointer(int32_t position, float scale, const Rect& inner, TWindowPointerShape& shape);

// Sets the window's visible region to the rectangle joined with the pointer
// polygon (nil: the rectangle alone); the toolkit side installs it.
using TWindowRegionHook = void (*)(TNativeWindow* window, const Rect& inner, const TWindowPointerShape* pointer);
extern TWindowRegionHook gWindowRegionHook;

class TTargetCustomView : public TZoneDividerTrackingView {
 public:
  // A view inside a parent view.
  TTargetCustomView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  // The top view of a window.
  TTargetCustomView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  ~TTargetCustomView() override;
  std::string ClassName() const override { return "TTargetCustomView"; }

  void DestroyViewWindow() override;
  void SetBounds(const Rect& r) override;
  void DrawWindowFrame() override;
  void Show(bool visible) override;
  void Draw(bool& drawn) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void ClickThrough(Point p, const QuorvaEvent& event, bool& handled) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  bool AcceptsClicks() override { return true; }
  void ActivateOnClick(const QuorvaEvent& event, bool& handled) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;

  // The scroll bar that takes a wheel turn at p: item 1001 horizontally,
  // 1000 vertically; overrides may pick another and change the amounts.
  virtual TControl* FindScrollBar(bool horizontal, int32_t& horizontalAmount, Point p, int32_t& verticalAmount);
  // No parent view, no window, or a hidden one.
  virtual bool IsOffScreen();
  virtual void GetViewTitle(std::u16string& text);

  // Whether the children were told that this view is hidden.
  bool ChildrenHidden() const { return fChildrenHidden; }
  // The number of times the window was moved (each real bounds change once).
  int32_t WindowMoves() const { return fWindowMoves; }

 protected:
  // Makes the view's child window (main thread only) under parent and its
  // render; the view enters its parent's list.
  void CreateViewWindowUnder(TNativeWindow* parent, bool hidden);

 private:
  // A click on a document of the view: Alt (without Shift) shows its instant
  // details and consumes the click; otherwise press-and-hold starts.
  bool DocumentClick(Point contentPoint, TQuorvaModel* document, const QuorvaEvent& event);
  bool fChildrenHidden = false;
  int32_t fWindowMoves = 0;
};

// The view window's parent for a window kind: dialogs and sheets (-1, 200 to
// 204) get the owner window and start hidden; kinds 300 and 315 go inside
// the parent view's window.
bool ViewWindowStartsHidden(int16_t windowKind);
bool ViewWindowInParentView(int16_t windowKind);

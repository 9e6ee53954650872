#pragma once
// THelpsPaneView: the view of a tool pane of a tool window. On the text
// pane's view (which follows the pane's links) it pans a diagram shown in
// the text with the mouse, follows a link of the diagram's elements on a
// click, and hands presses on the contents browser's divider to the
// browser.

#include <cstdint>

#include "panes/document/text_pane_view.h"

class THelpsMainDoc;
class THelpsPane;

// Tracking kinds of the pane view.
enum : int16_t {
  kTrackBrowserDivider = 26,
  kTrackPanObject = 28,
};
// The document's click-and-hold timer on an embedded object.
inline constexpr int16_t kToolClickHoldTimer = 18;

class THelpsPaneView : public TPaneView {
 public:
  THelpsPaneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "THelpsPaneView"; }

  void ArrangeControls() override;
  // The tool pane fills the details of the link or word under the point,
  // unless the application takes the hover itself; without an update the
  // details forget the item they showed.
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  void ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                       int16_t trackingKind) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  // The diagram of the pane's text under the point becomes the pane's (nil
  // when none); the zoom buttons show only while there is one.
  bool HyperAtPoint(Point p, TObj*& link, bool& flag) override;

  THelpsPane* HelpsPane();
  // The pane's tool window (looked up once).
  THelpsMainDoc* ToolDoc();

  THelpsPane* fPane = nullptr;
  THelpsMainDoc* fToolDoc = nullptr;

 private:
  // The browser's view and this view's point in it, while the browser shows.
  TQuorvaView* BrowserView();
  bool fBrowserDivider = false;
};

// Tool panes of tool windows get this view; other tool panes keep theirs.
void InstallHelpsPaneViews();

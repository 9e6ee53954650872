#pragma once
// TInfoPaneView: the view of the info pane. It draws the pane's title, the
// verse's heading and the laid-out sections, and turns the mouse into the
// pane's actions: a click on a header opens or closes its section, a click
// on a row opens what the row stands for, a press near the cross references
// starts their marquee, a drag of a section title moves the section, and
// the row under the mouse fills the instant details.

#include <cstdint>

#include "panes/graphic/graphic_pane.h"
#include "panes/graphic/graphic_services.h"

class TInfoPane;
class TInfoPaneView;

// The document command the context menu's own entries ask for, and the one
// of any other entry.
inline constexpr int16_t kInfoContextMenu = 2400;
inline constexpr int16_t kInfoTopicSubmenu = 501;

class TInfoPaneView : public TGraphicPaneView {
 public:
  using TGraphicPaneView::TGraphicPaneView;
  std::string ClassName() const override { return "TInfoPaneView"; }
  TInfoPane* InfoPane() const;

  // Places items 507..513 again; 511..513 hide while they stand outside the
  // content rectangle (scrolled out).
  void AdjustScrollBars() override;
  void Draw(bool& drawn) override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  bool TrackHover(HoverHitRec& hit) override;
  void MouseMovedIn(const QuorvaEvent& event, Point p) override;

  // The second title was clicked: the text's own outline tool (when the
  // heading came from the text) or the tool "Outlines" opens, in a linked
  // window with Ctrl, else as a horizontal tool pane.
  void OpenOutlineTool(const QuorvaEvent& event);

  // The last mouse-down's hit: section (-1: the second title, 0: none), row
  // (from 1) and whether the click was taken.
  int16_t fHitSection = 0;
  int32_t fHitRow = 0;
  bool fHitTaken = false;
  // Where the mouse last moved (view coordinates), for the details.
  Point fHoverPoint{};
};

// The tool named "Outlines" opened for the second-title click.
inline constexpr char kOutlinesToolName[] = "Outlines";

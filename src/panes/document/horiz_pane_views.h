#pragma once
// The views of the tool and notes panes beside a text: the tool pane's view
// finds the diagram under the mouse, shows its zoom buttons only while one is
// there and drags it; both feed the instant-details area.

#include <cstdint>

#include "panes/document/text_pane_view.h"

class TDictionary;
class THorizHelpsPane;
class THorizNotesPane;
class TProtoUserNotes;
class TProtoVersion;

// What the notes pane's details need from the notes details built beside it:
// the details of the note (or note link) under the point of the pane text.
struct THorizPaneViewHooks {
  bool (*showNoteDetailsAtPoint)(THorizNotesPane* pane, TProtoVersion* mainModule, TProtoUserNotes* notes,
                                 TObj* details, bool expanded, bool force, PointF p, TDictionary* results) = nullptr;
  // The tool pane's own instant details, asked when the pane framework's
  // declined.
  bool (*showToolDetails)(THorizHelpsPane* pane, bool force, TDictionary* params, TDictionary* results,
                          TObj* details, PointF p) = nullptr;
  // Clears the tag parse manager's current item.
  void (*clearDetailsItem)() = nullptr;
};
extern THorizPaneViewHooks gHorizPaneViewHooks;

class THorizHelpsPaneView : public TPaneView {
 public:
  using TPaneView::TPaneView;
  std::string ClassName() const override { return "THorizHelpsPaneView"; }

  // The diagram at the point becomes the pane's; the zoom buttons show only
  // while there is one.
  bool HyperAtPoint(Point p, TObj*& link, bool& flag) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  void ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                       int16_t trackingKind) override;
  void ArrangeControls() override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;

  THorizHelpsPane* HelpsPane();
  // Shows or hides both zoom buttons.
  void SetZoomButtonsHidden(bool hidden);
};

class THorizNotesPaneView : public TPaneView {
 public:
  using TPaneView::TPaneView;
  std::string ClassName() const override { return "THorizNotesPaneView"; }
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  THorizNotesPane* NotesPane();
};

// The point of the pane view in the coordinates of its text item (520).
PointF PointInPaneText(TQuorvaView* view, Point p);
// Registers the two views for pane kinds 3 and 4 (after the pane view classes).
void InstallHorizPaneViewClasses();

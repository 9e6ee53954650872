#pragma once
// THelpsMainDocView: the view of a whole tool window. It lays out the entry
// area with its extra rows, draws the panel behind those rows and the line
// under the entry area, and shares its area with the contents browser: what
// falls inside the browser goes to the browser's view, never to the
// window's document. A press on a range link of the current pane's text
// starts a picture drag of the link (not with Alt held).

#include <cstdint>

#include "panes/navigation/goto_doc_view.h"

class THelpsMainDoc;

// Items of the entry area the view places.
enum : int16_t {
  kToolEntryBoxItem = 265,
  kToolAddConditionItem = 268,
  kToolAddExtraItem = 269,
  kToolRowRemoveItem = 270,  // + row
  kToolGoToTextItem = 302,
};
// The entry box's context menu entry that needs a field of the tool.
inline constexpr int16_t kToolEntryMenuFieldEntry = 8;
// The drag kind of a range link's picture.
inline constexpr int16_t kToolLinkDragKind = 2;

// The link a picture drag takes: its kind, number and where it was pressed
// (document-view coordinates).
struct TToolLinkDrag {
  int16_t kind = 0;
  int32_t number = 0;
  Point origin{};
};

// Runs the picture drag of a range link the view has taken up; the toolkit
// side installs it. False: no drag ran.
using TToolLinkDragHook = bool (*)(THelpsMainDoc* doc, TQuorvaView* source, const TToolLinkDrag& link);
extern TToolLinkDragHook gToolLinkDragHook;

// The range link of the current pane's text under a point of the window's
// view; false when there is none there.
bool FindToolRangeLink(THelpsMainDoc* doc, Point p, TToolLinkDrag& link);

class THelpsMainDocView : public TGoToDocView {
 public:
  THelpsMainDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "THelpsMainDocView"; }

  void Show(bool visible) override;
  void EnableControls(bool enabled) override;
  void Activate(bool active) override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  // The entry box's and the rows' commands, then the tutorial hears which
  // entry was chosen and where.
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  // The pane under the point says what its links and words look like under
  // the mouse.
  bool FindItemAt(TTextViewHit& hit) override;
  bool GetClickedDocument(Point p, TQuorvaModel*& document) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  bool CanDragFrom(TQuorvaView* child, Point p) override;
  void ArrangeItems() override;
  TPanePrintClass GetPrintClass() override;

  // The contents browser's view while the browser is shown; nil otherwise.
  TQuorvaView* BrowserView();
  // Whether a point of this view lies in the shown browser.
  bool InBrowser(Point p);
  // The view's point in the browser view's coordinates.
  Point ToBrowser(Point p);
  // Runs the picture drag of the link taken up by CanDragFrom; false when
  // there is none (the text's own drag goes on). A press with Alt held
  // drags nothing.
  bool StartLinkDrag(TQuorvaView* source, const QuorvaEvent& press);

  // The window (looked up on first use: the view is made while the window
  // is being built).
  THelpsMainDoc* ToolDoc();

  THelpsMainDoc* fToolDoc = nullptr;
  // The link CanDragFrom took up, until its drag runs.
  TToolLinkDrag fDragLink;
  // A press the browser's view is tracking.
  bool fBrowserTracking = false;
  bool fArranged = false;
};

// The entry boxes whose context menu is the entry's text menu: the main
// entry and the extra rows' boxes.
bool IsToolEntryBoxItem(int16_t item);

// Registers the view for tool windows and the pane view for their panes.
void InstallHelpsMainDocViews();

#pragma once
// TProtoPaneView: the main view of every pane. It draws the pane's frame,
// header band and dividers, hosts the header items and the text item, and
// turns mouse actions in the pane into pane and document operations:
// dragging the dividers between panes and between the two groups, dragging a
// pane, painting with the highlight pen, clicks in the notes margin and
// triple-click lookups.

#include <cstdint>
#include <string>

#include "controls/target_custom_view.h"

class TBWRectArray;
class TRender;
class TPenHilite;
class THyperLinkRec;
class TProtoPane;
class TProtoPaneDoc;
class TProtoPaneView;

// Tracking kinds of a pane view.
enum : int16_t {
  kTrackPaneDivider = 15,
  kTrackGroupDivider = 16,
  kTrackHighlightPen = 17,
};

// The drag kind of a pane dragged by its header.
inline constexpr int16_t kPaneDragKind = 15;

// What the document's view passes to TrackHover; the flags choose the cursor.
struct HoverHitRec {
  Point point{};
  Rect rect{};
  bool headerOrLink = false;   // cursor 200
  bool shiftAlt = false;       // cursor 130
  bool linkOrWord = false;     // cursor 131
  bool rangeLink = false;      // cursor 135
  bool otherView = false;      // cursor 202
  bool arrow = false;
  bool programLink = false;    // cursor 210
};

// The divider drag under way (one at a time for all pane views).
struct TPaneDividerDrag {
  Rect limits{};
  Rect dividerRect{};
  int32_t divider = 0;
  int32_t start = 0;
  bool vertical = false;
};
extern TPaneDividerDrag gPaneDividerDrag;

// What lies under a point of a pane's text (item coordinates): the link of
// the pane text (kind and whether there is one) and the word; the run-style
// and hit-testing parts install them. Nil: nothing is found.
using TPaneLinkAtHook = bool (*)(TProtoPane* pane, Point p, int16_t& kind);
using TPaneWordAtHook = bool (*)(TProtoPane* pane, Point p, std::string& word);
extern TPaneLinkAtHook gPaneLinkAtHook;

// Opens a tool module for a triple-click lookup (nil: the module library's
// tool) and performs the lookup of the gathered text in it (nil: the
// application's LookUpInTool, which counts as done).
using TPaneOpenToolHook = TObj* (*)(const std::string& tool);
using TPaneToolLookupHook = bool (*)(TProtoPaneView* view, TObj* tool, const std::string& text, bool reference);
extern TPaneOpenToolHook gPaneOpenToolHook;
extern TPaneToolLookupHook gPaneToolLookupHook;
// Runs the drag of a pane whose header was dragged (the document's drag
// fields are set); the toolkit side installs it. Nil or false: the window's
// own drag.
using TPaneDragStartHook = bool (*)(TProtoPaneView* view, TProtoPaneDoc* doc, int32_t index);
extern TPaneDragStartHook gPaneDragStartHook;
extern TPaneWordAtHook gPaneWordAtHook;
// Draws a pane's notes margin after the view's frame; the notes-margin part
// installs it. Nil: the margin stays as the frame left it.
using TDrawPaneMarkersHook = void (*)(TProtoPane* pane, TRender* render);
extern TDrawPaneMarkersHook gDrawPaneMarkersHook;

// A single Shift+Alt click in a pane's control toggles the bookmark of the
// unit under it; the bookmark part installs it. Answers whether the click was
// taken. Nil: the click goes on as any other.
using TPaneBookmarkClickHook = bool (*)(TProtoPaneView* view, TQuorvaView* child, const QuorvaEvent& event);
extern TPaneBookmarkClickHook gPaneBookmarkClickHook;

// The pane's right-click menu: the menu part installs them. Nil: no menu.
using TPaneBuildContextMenuHook = bool (*)(TProtoPaneView* view, int16_t itemNumber, TMenu* menu, Point p,
                                           TMenuRefArray* menus, TDictionary* options);
using TPaneContextMenuCommandHook = void (*)(TProtoPaneView* view, int16_t menuNumber, int16_t item, Point p,
                                             int16_t itemNumber, TMenu* menu, TMenuRefArray* menus,
                                             TDictionary* options);
extern TPaneBuildContextMenuHook gPaneBuildContextMenuHook;
extern TPaneContextMenuCommandHook gPaneContextMenuCommandHook;

// Makes the highlight pen for a press in a pane's text; the text pane kinds
// install it. The view owns the pen until the release. Nil, or a nil answer:
// the press is not a pen stroke.
using TPaneMakePenHook = TPenHilite* (*)(TProtoPaneView* view, PointF start);
extern TPaneMakePenHook gPaneMakePenHook;
// The application's click tool: 0 none, 2 the highlight pen; the highlight
// palette installs the reader. Nil: 0.
using TPaneClickModeHook = int16_t (*)();
extern TPaneClickModeHook gPaneClickModeHook;
int16_t GetPaneClickMode();
inline constexpr int16_t kClickModePen = 2;
// The document's timer that a press in a pane's control stops, and the item
// of the document's view that it hides.
inline constexpr int16_t kPanePressStopsTimer = 20;
inline constexpr int16_t kPanePressHidesItem = 263;

class TProtoPaneView : public TTargetCustomView {
 public:
  TProtoPaneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  TProtoPaneView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  ~TProtoPaneView() override;
  std::string ClassName() const override { return "TProtoPaneView"; }

  // ---- own operations ----
  virtual bool GetRelatedWords(int16_t wordNumber, TObj* text, int32_t verse, int32_t occurrence, TObj* module,
                               TBWRectArray*& rects) {
    rects = nullptr;
    return false;
  }
  virtual bool HyperAtPoint(Point p, TObj*& link, bool& flag) {
    link = nullptr;
    flag = false;
    return false;
  }
  virtual bool TrackHover(HoverHitRec& hit);

  // ---- view protocol ----
  void ItemChanged(int16_t itemNumber) override;
  void Activate(bool active) override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void MouseMovedIn(const QuorvaEvent& event, Point p) override;
  bool GetClickedDocument(Point p, TQuorvaModel*& document) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  // A divider drag that began on a control's bottom edge goes on as the
  // pane's own tracking; the point comes in the control's coordinates.
  void ChildMouseTrack(Point p, Point previous, TQuorvaView* child, const QuorvaEvent& event,
                       int16_t trackingKind) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  // A wheel turn over the pane goes to the document's view, which makes the
  // pane current and scrolls the document.
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;
  // Looks the clicked word up in the default lookup tools, one after the
  // other until one answers. The pane's own triple click keeps each tool
  // registered with the document while it is used; the document view's
  // (byDocument) does not, and reopens the tool by the name the
  // application gives with the lookup text.
  void LookUpClickedWord(const QuorvaEvent& event, bool byDocument);
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;

  // Whether a press at p (view coordinates) starts the highlight pen.
  bool PenStartsAt(Point p);
  // A click on a verse's reference label that the HoverPick setting gives
  // to the verse lookup instead of the document.
  bool ClickGoesToVerseLookup(Point p);
  // Ends the pen stroke under way and frees the pen.
  void FinishPen();

  // Draws the pane's background, header band and divider lines.
  void DrawPaneFrame(TRender* render);
  // The frame, then, for a shown pane with a pane text, its notes-margin
  // markers and the outlines of its cross-highlighted words.
  void DrawPane(TRender* render);

  // ---- dividers ----
  // Which divider a press at p (view coordinates) hits: kind 15 or 16, or 0.
  int16_t HitDivider(Point p, int32_t& divider);
  // The limits of a divider between panes, in document-view coordinates.
  void GetDividerLimits(int32_t divider, Rect& limits, Rect& dividerRect);
  // Moves a divider by delta (kept inside the limits); answers the delta taken.
  int32_t MovePaneDivider(int32_t delta);
  int32_t MoveGroupDivider(int32_t pointerV, int32_t pointerH);

  TProtoPane* GetPane() const;
  TProtoPaneDoc* GetPaneDoc() const;

  int16_t fPressedLinkKind = 0;
  int32_t fPressedLinkStart = 0;
  int32_t fPressedLinkIndex = 0;
  std::string fPressedWord;
  bool fLinkPressed = false;
  bool fWordPressed = false;
  int16_t fSpareValue = 0;
  Point fSparePoint{};
  Point fMouseDownPoint{};
  int32_t fSpareLong = 0;
  TPenHilite* fPenHilite = nullptr;
  // Where the pen was last extended to.
  PointF fPenPoint{};
};

// The looked-up text cleaned of a second word, brackets and punctuation the
// way the triple-click lookup wants it.
void CleanLookupText(std::string& text);

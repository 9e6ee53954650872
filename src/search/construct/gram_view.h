#pragma once
// TGramDocView: the view of a construct window. It draws the palette strip,
// the bottom bar with the line of linked windows, the columns, their items and
// the connectors, and turns the mouse into the window's interactions:
// selecting, dragging items and palette entries, marquee selection, dragging
// a connector's ends, widening a clause, resizing a connector row and the
// column-depth button.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/entry/entry_view.h"
#include "foundation/rect_record.h"

class TGramDoc;
class TGramObject;
class TPicturePrint;

// Tracking kinds of the view's mouse interactions.
enum : int16_t {
  kGramMarqueeTracking = 3,
  kGramHandleTracking = 20,
  kGramClauseEdgeTracking = 21,
  kGramRowDividerTracking = 22,
};

inline constexpr int16_t kHandleCursor = 129;
inline constexpr int16_t kLinkedNameCursor = 141;
inline constexpr int16_t kGramScrollStepH = 58;
// Where a connector row's divider may go: this far below the row's top and
// this far above the view's bottom.
inline constexpr int16_t kRowDividerMinHeight = 70;
inline constexpr int16_t kRowDividerBottomGap = 50;

// The one mouse tracking of the program's construct windows.
struct TGramTracking {
  TGramObject* fItem = nullptr;    // the connector whose end is dragged
  TGramObject* fClause = nullptr;  // the clause resized (nil: the window's row)
  Rect fArea{};                    // the divider or handle rectangle
  Rect fAllowed{};                 // where the mouse may go
  bool fLeftHandle = false;
  bool fUpright = false;  // the tracked leg is taller than wide
  int16_t fStartColumn = 0;
  int32_t fPosition = 0;  // a column number or a coordinate
};
extern TGramTracking gGramTracking;

// The horizontal control's value for a scroll (right to left: from 29 down).
int32_t HorzScrollControlValue(int32_t scroll, int16_t kind);
// Item 1001's rectangle in a view.
Rect HorzScrollBarRect(const Rect& view, int16_t kind, bool vertBarShown);
// Item 1000's rectangle: 16 wide beside the palette strip (kind 3: at the
// right edge), from the content top + 5 to 36 above the bottom.
inline constexpr int16_t kGramScrollStepV = 16;
Rect GramVertBarRect(const Rect& view, int16_t contentTop, int16_t kind);
// The palette strip from the content top to 36 above the bottom.
Rect PaletteStripRect(const Rect& view, int16_t contentTop, int16_t kind, bool vertBarShown);
// Columns a clause gains (negative: loses) when its outer edge is dragged by
// distance pixels; right to left the sign turns.
int16_t ClauseEdgeSteps(int32_t distance, int16_t kind);
// How far a connector's dragged leg stretches for a mouse step dh.
int32_t HandleStretch(int32_t dh, bool upright, bool leftHandle);
// Where a connector's box belongs for its span of screen columns: its right
// edge (odd spans centre on the boundary after column m, even ones in m).
int16_t ConnectorBoxRight(const Rect& view, int16_t kind, int16_t firstScreen, int16_t lastScreen, int16_t boxWidth,
                          int32_t horzScroll, bool vertBarShown);
// The bottom bar, placed by hand from the right: the search button (item
// 15), the both-directions box (10), the syntax-database popup (16) and its
// label (17). The help button sits at the left; the label is hidden where
// it would reach over it.
inline constexpr int16_t kSyntaxPopupWidth = 80;
inline constexpr int16_t kHelpButtonRight = 30;
Rect GramSearchButtonRect(const Rect& view);
Rect GramBothDirectionsRect(const Rect& view, int16_t width);
// The popup is 80 wide, wider when the database's name needs it (growing
// to the left).
Rect GramSyntaxPopupRect(const Rect& view, int16_t checkBoxWidth, int16_t textWidth);
Rect GramSyntaxLabelRect(const Rect& popup, int16_t labelWidth);
bool GramSyntaxLabelFits(const Rect& view, const Rect& label);

class TGramDocView : public TEntryDocView {
 public:
  TGramDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  ~TGramDocView() override;
  std::string ClassName() const override { return "TGramDocView"; }

  void SetupControls() override;
  // The bars, the palette and the content, without the entry's own drawing
  // (what the construct widget paints).
  void DrawConstruct();
  void Activate(bool active) override;
  // A view moved, resized, shown or hidden takes what shows it along.
  void SetBounds(const Rect& r) override;
  void Show(bool visible) override;
  // What shows the view is redrawn too.
  void Invalidate() override;
  void PlaceScrollBars() override;
  void DrawContent(PointF origin, bool printing, intptr_t arg) override;
  void Draw(bool& drawn) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override;
  void FinishPrinting() override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override {}
  int16_t FindScrollBar(bool horizontal) override;
  bool FindItemAt(TTextViewHit& hit) override;
  void ArrangeItems() override;
  // Re-places the window's controls by their descriptions: the syntax
  // section's caption only while syntax databases are installed, the
  // database label only where it clears the help button; then the scroll
  // bar and the linked-window line.
  void ResetConstructControls();

  // The printing view: a picture printer of the window takes the view's
  // render. False when it could not be made.
  bool PrepareForPrinting();

  // ---- pieces of the algorithms, open to tests ----
  // The connector-row divider under the point: the clause (nil: the
  // window's row), the repainted area and the allowed positions.
  bool HitRowDivider(Point p, TGramObject*& clause, Rect& area, Rect& allowed);
  // The outer edge of a clause under the point, with the inner edge of its
  // columns and the allowed area.
  bool HitClauseEdge(Point p, TGramObject*& clause, int32_t& innerEdge, Rect& allowed);
  // The connector handle under the point (connector row first, then the
  // columns' connectors).
  bool HitHandle(Point p, TGramObject*& connector);
  // The item or connector under the point, with whether it was hit in its
  // text field.
  TGramObject* HitItem(Point p, bool& inText, Rect& r);
  // Index (0-based) of the linked window's name under the point, -1 none.
  int32_t LinkedNameAt(Point p);
  // Shows the depth button over a clause column's header (MouseMoved).
  void UpdateDepthButton(Point p);
  // One step of a clause-edge drag to x; answers the columns added.
  int16_t TrackClauseEdge(int16_t x);

  TGramDoc* fDoc = nullptr;
  std::unique_ptr<TPicturePrint> fPrinter;

 private:
  void DrawBars();
  void DrawLinkedWindows();
  void DrawFrameLines(bool printing, const Rect& area);
  // A printout carries the construct's description at its place, moved by
  // the picture origin.
  void DrawDescription(TRender* render);
  bool StartDrag(int16_t kind, const QuorvaEvent& event);
  Rect ColumnArea();
  void TrackHandle(PointF& previous, PointF& current);
  void TrackRowDivider(int16_t v);
};

// What the view needs of the connector and clause classes, filled by
// InstallConstructView. Nil hooks answer nothing.
struct TGramViewHooks {
  // A connector's handles and legs and the clause whose row holds it.
  bool (*connectorGeometry)(TGramObject* connector, Rect& leftHandle, Rect& rightHandle, Rect& leftLeg,
                            Rect& rightLeg, TGramObject*& owner) = nullptr;
  void (*setConnectorColumns)(TGramObject* connector, int16_t first, int16_t last) = nullptr;
  void (*setConnectorLeg)(TGramObject* connector, bool left, const Rect& leg) = nullptr;
  void (*setClauseColumnCount)(TGramObject* clause, int16_t count) = nullptr;
  void (*setClauseAreaHeight)(TGramObject* clause, int16_t height) = nullptr;
  // Runs a drag of construct items (kind 17) or a palette entry (kind 18)
  // from the view's window; nil: the window's own drag.
  bool (*startDrag)(TGramDocView* view, int16_t kind) = nullptr;
  // The view moved, was resized, shown or hidden; it must be redrawn.
  void (*placed)(TGramDocView* view) = nullptr;
  void (*redraw)(TGramDocView* view) = nullptr;
};
extern TGramViewHooks gGramViewHooks;

// Fills the view's hooks.
void InstallConstructView();

#pragma once
// TProtoPictDoc: the base of every document that shows a scrollable,
// zoomable drawing (pictures, atlas, timelines, papers, diagrams, the
// library). It keeps pixel scroll offsets shown in the bars in steps of 16,
// selects by marquee, scrolls by hand with Control held and answers the
// slots through which its subclasses zoom, lay out and draw.

#include <cstdint>
#include <string>

#include "documents/views/text_view_controller.h"
#include "documents/views/text_view.h"
#include "foundation/rgb_color.h"

class TPicturePrint;
class TPointArray;
class TRender;

// Document kinds of the family.
enum : int16_t {
  kAtlasDocKind = 10,
  kDiagramDocKind = 11,
  kSyntaxChartDocKind = 12,
  kPictureDocKind = 14,
  kTimeDocKind = 18,
  kStackDocKind = 20,
  kPaperDocKind = 21,
  k3DDocKind = 51,
  kOrganizeDocKind = 80,
};
// Scroll bars: 1000 vertical, 1001 horizontal.
enum : int16_t { kPictVBarItem = 1000, kPictHBarItem = 1001 };
inline constexpr int16_t kPictScrollStep = 16;
// Mouse tracking kinds.
enum : int16_t { kTrackText = 1, kTrackMarquee = 3, kTrackHand = 4, kTrackMeasure = 5 };
// The document timer that animates a shown marquee.
inline constexpr int16_t kMarqueeTimerKind = 15;

inline bool PointInRect(Point p, const Rect& r) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

class TProtoPictDoc : public TTextViewController {
 public:
  TProtoPictDoc(TQuorvaModel* owner, int16_t kind, int16_t footerBoxWidth = 0);
  ~TProtoPictDoc() override;
  std::string ClassName() const override { return "TProtoPictDoc"; }
  int16_t GetDocKind() override { return fDocKind; }

  // ---- slots of the subclasses ----
  virtual void GetContentRect(Rect& r);
  virtual void LayoutAfterResize() { UpdateScrollRanges(); }
  virtual void CenterOnRect(const Rect& r);
  virtual void KeepViewCenter();
  virtual void UpdateScrollRanges() {}
  virtual void RedrawRulers() {}
  virtual void SyncScrollBars();
  virtual void GetDrawOrigin(int32_t& horizontal, int32_t& vertical) {
    horizontal = fHOffset;
    vertical = fVOffset;
  }
  virtual bool SelectItemAt(Point p) { return false; }
  virtual void ClearFeedback() {}
  virtual void GetBookmarkInfo(std::u16string& name, double& zoom) {
    name.clear();
    zoom = 1.0;
  }
  virtual void SetSelectionFont(const std::string& spec) {}
  virtual void SetSelectionSize(int16_t size) {}
  virtual void SetSelectionFace(int16_t faceBit, bool flag) {}
  virtual void SetSelectionColor(int16_t code, const RGBColor& colour) {}
  virtual void Zoom(bool in) {}
  virtual int16_t GetZoomItem(bool in) { return 0; }
  virtual void UpdateZoomButtons() {}
  virtual void ShowPointInfo(Point p) {}
  virtual void SetViewMode(int16_t mode) { fViewMode = mode; }
  // May change the default window rectangle of a new window.
  virtual void AdjustDefaultWindowRect(Rect& r) {}
  // Strip above the content (the view's toolbar).
  virtual int16_t GetToolbarHeight() { return 0; }

  // ---- items and scrolling by the bars ----
  // Item 1000 is the vertical bar, 1001 the horizontal one.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  int16_t GetLineHeight() override { return kPictScrollStep; }
  int16_t GetColumnWidth(int16_t) override { return kPictScrollStep; }
  int16_t GetFooterHeight() override { return fFooterBoxWidth; }
  // Pixels a part of bar 1000 or 1001 moves (others as the text base).
  int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) override;
  // The bars count in steps of 16 pixels while the deltas are pixels.
  bool ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) override;
  void WillScroll(int32_t delta) override { HideSelection(true); }
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;

  // ---- document operations ----
  bool CanSave() override;
  bool CanCopy() override { return true; }
  // The active text's selection when it shows one, else the picture.
  void DoCopy(int16_t format) override;
  // Saved as a picture: format 1 JPEG, any other PNG.
  void DoSaveAs(int16_t format) override;
  void GetSaveNameIndex(int16_t& index) override { index = 36; }
  void PrepareToSave() override { HideSelection(true); }
  void DoZoom(bool smaller, bool alternate) override;
  bool DoMenuCommand(int16_t command) override;
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;
  bool HasSelection() override { return MarqueeVisible(); }
  void SelectInRect(const Rect& r) override;
  void GetContentBounds(Rect& r) override { GetContentRect(r); }
  void GetScrollOffset(int32_t& horizontal, int32_t& vertical) override {
    horizontal = fHOffset;
    vertical = fVOffset;
  }
  void HideSelection(bool permanently) override;
  // The content rectangle; with a marquee shown or kept and whole false,
  // only its part inside the marquee.
  void GetPictureRect(bool selectionOnly, bool whole, BWRect& r) override;
  // While a measuring line is active the wheel moves its last corner by the
  // wheel amount (a packed point: vertical in the high half).
  bool DoMouseWheel(const QuorvaEvent& event, int32_t delta) override;
  // A print view that prints the picture rectangle through a picture
  // printer; with "printscalegraphics" on the print scale fits the page for
  // the time of the print.
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override;
  // Draws what is printed, its top-left corner at origin, into render.
  virtual void DrawForPrinting(TRender* render, PointF origin) {}

  // ---- scroll bars ----
  bool HasBar(bool horizontal) const;
  int32_t GetBarMaximum(bool horizontal) const;
  void SetBarMaximum(bool horizontal, int32_t maximum);
  bool IsBarShown(bool horizontal) const { return HasBar(horizontal) && fBarShown[horizontal ? 1 : 0]; }
  void ShowBar(bool horizontal, bool shown);
  void ClampScrollOffset(bool horizontal);
  // Pixels a bar part moves (line 16, page the content less 16, thumb by
  // whole bar steps).
  int32_t GetScrollDelta(bool horizontal, int16_t partCode, int32_t previousValue, int32_t value);
  // Scrolling by a bar: the offset moves by delta and is clamped.
  void ScrollByBar(bool horizontal, int32_t delta);

  // ---- hand scrolling (Control-drag) ----
  void BeginHandScroll();
  // Moves by current - previous, cut at 0 and at 16 x the maxima remembered
  // when the drag began; true when the drawing moved.
  bool TrackHandScroll(Point previous, Point current);

  // ---- measuring line (atlas and timeline start it) ----
  // Starts a line at p: the start point twice, the second following the mouse.
  void StartMeasuringLine(Point p);
  void AddMeasuringCorner(Point p);
  // While the line is active its last corner follows p; false otherwise.
  bool ExtendMeasuringLine(Point p);
  // Erases an active line, forgets its corners and ends it.
  void EndMeasuringLine();

    // The view bounds the document lays out in (model bounds at 0,0).
  void SetModelBounds(const Rect& r) { fModelBounds = r; }
  void InvalidateView();

  int16_t fDocKind;
  int16_t fFooterBoxWidth;
  int16_t fViewMode = 0;
  int32_t fHOffset = 0;
  int32_t fVOffset = 0;
  TPointArray* fMeasurePoints = nullptr;
  float fMeasureLastH = 0;
  float fMeasureLastV = 0;
  double fMeasureLength = 0;
  bool fMeasureActive = false;
  Rect fModelBounds{0, 0, 400, 600};
  // The document was scrolled since the application last stored bookmarks.
  bool fMoved = false;

 protected:
  int32_t fBarMaximum[2] = {0, 0};  // vertical, horizontal
  bool fBarShown[2] = {true, true};
  int32_t fHandMaximum[2] = {0, 0};
};

// The off-screen view that prints a picture-like document: the picture
// printer exists from its making to FinishPrinting.
class TPictPrintView : public TQuorvaView {
 public:
  TPictPrintView(TProtoPictDoc* doc, bool printing, bool& ok);
  ~TPictPrintView() override;
  std::string ClassName() const override { return "TPictPrintView"; }
  void DrawContent(PointF origin, bool printing, intptr_t arg) override;
  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override;
  void FinishPrinting() override;

  TProtoPictDoc* fDocument;
  TPicturePrint* fPrinter = nullptr;
  // The document's print scale before a print scaled to the page.
  double fSavedScale = 0;
};

// The view of every picture-like document: mouse downs, tracks and ups go
// to marquee, hand scrolling or the active text; repaints go through
// Invalidate (update()), never through a nested event loop.
class TProtoPictDocView : public TTextView {
 public:
  TProtoPictDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TProtoPictDocView"; }
  TProtoPictDoc* PictDoc() const;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  // The bars (none in the 3D view, only the vertical one in papers, stacks
  // and the library), placed and shown.
  void SetupControls() override;
  // Bar 1000 along the right from below the toolbar strip, bar 1001 along
  // the bottom from the footer box; each leaves the corner free.
  void PlaceScrollBars() override;
  void EnableControls(bool enabled) override;
  void ArrangeControls() override;
  // Becoming active shows a kept marquee again (its animation runs instead
  // of the text's caret); becoming inactive hides a shown one.
  void Activate(bool active) override;
  // A click in the content deactivates the active text and drops a marquee
  // it does not fall in (diagrams, charts and the library hand it to
  // their text instead).
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  // Erases the footer box at the left end of the horizontal bar (the atlas
  // draws its read-out there); false, nothing erased, without a box or bar.
  bool EraseFooterBox(Rect& erased);
  void Draw(bool& drawn) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
};

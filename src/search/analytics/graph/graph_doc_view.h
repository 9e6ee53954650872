#pragma once
// TNewGraphDocView: the view of the hit-graph window. It paints the control
// band, the plot area and the legend band through the graph drawing, and
// turns the mouse into the window's actions: hover feedback, clicks on bars
// and wedges that narrow the search, a double click that takes the search to
// the nearest hit, dragging a zoomed graph sideways, the wheel to zoom and
// scroll, and clicks on legend entries that drop a kept plot. The toolkit
// side (graph_doc_view_qt) shows it in a widget and hands it its render.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "documents/views/document_view.h"
#include "search/analytics/graph/graph_band.h"

class TCompareBrowserView;
class TDictionary;
class TGraphData;
class TGraphDataView;
class TGraphDrawing;
class TNewCompareBrowser;
class TNewGraphDoc;
class TPicturePrint;
class TProtoRefList;
class TRender;
class TSearchResults;
class TSingleVerse;
class TWdGroupArray;

// Tracking kind of dragging a zoomed graph sideways.
inline constexpr int16_t kGraphDragTracking = 30;
// Tracking kind of dragging the density slider's thumb.
inline constexpr int16_t kGraphSliderTracking = 31;
// Legend entries: cells 110 by 23, one every 150 pixels across the band.
inline constexpr int16_t kGraphLegendCellWidth = 110;
inline constexpr int16_t kGraphLegendCellHeight = 23;
inline constexpr int16_t kGraphLegendPitch = 150;
// Cursors of the view.
inline constexpr int16_t kGraphItemCursor = 131;
inline constexpr int16_t kGraphLegendCursor = 134;
inline constexpr int16_t kGraphDragCursor = 200;
// The right-click menu.
inline constexpr int16_t kGraphContextMenu = 2400;

// The legend entry (1-based) of a band under point, 0 for none. plots: the
// plots drawn; removable: entries that react (plots - 1 for a graph along
// the text, whose last plot is the current search).
int32_t GraphLegendEntryAt(const Rect& band, int32_t removable, Point point);

// The word position along a plotted stretch of total words under horizontal
// coordinate h, for plot area left..right at zoom and scroll offset, held
// within 0..total. A zoomed width of 3 pixels or less gives 0.
int64_t GraphWordPositionAt(int64_t total, int16_t left, int16_t right, double zoom, int32_t offset, int32_t h);

// The verse whose words hold word position word (1-based): the last verse of
// the verse-start table (entry v the words before verse v) that starts
// before it, walked from entry first in steps of 100, then of 1.
int32_t GraphVerseOfWord(const std::vector<int64_t>& verseStarts, int32_t first, int64_t word);

// The hit (1-based index into ascending refs) nearest to verse: the first at
// or after it, the one before when that is strictly nearer; the last when
// none is at or after; 0 without hits.
int32_t GraphNearestHit(const std::vector<int64_t>& refs, int64_t verse);

// The value shown in a bar's or wedge's details: the normalised by-module
// count (value / 100, two decimals), the wedge's share ("25.0%"), or the
// count as a whole number. Trailing zeros are dropped, one decimal kept.
std::u16string GraphDetailValue(int16_t kind, bool normalised, bool percentage, int32_t countClass, double x,
                                double value);

// The position a search window shows hit of the results at: the hit's
// reference found in the list the window shows (a window that shows its
// whole text counts by verse), else its nearest neighbour there; the hit
// itself without a list.
int32_t GraphSearchPosition(const TProtoRefList* results, const TProtoRefList* shown, int32_t hit);

// The hit of a tool search at word position word along the plotted word
// groups: the article at that place in the tool (findArticle, 0 for none)
// and the first hit (tool positions of articles times perArticle) in it or
// after it, the last hit when none is; 0 without an article or hits.
int32_t GraphToolHitAt(const TWdGroupArray& groups, int32_t groupCount, int64_t word,
                       const std::function<int32_t(int64_t)>& findArticle, const TProtoRefList& hits,
                       int32_t perArticle);

// Counts the window's plots on the main thread for a search of one text and
// places them through layout (the worker jobs take this over).
void FillGraphNow(TNewGraphDoc& doc, bool densityStep, const std::function<void(TGraphData&)>& layout, bool& changed,
                  bool& redo);

class TNewGraphDocView : public TDocumentView {
 public:
  TNewGraphDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  // A view that prints the window's graph, for one print job; success is
  // cleared when it cannot.
  TNewGraphDocView(TQuorvaView* parent, TNewGraphDoc* doc, bool& success);
  ~TNewGraphDocView() override;
  std::string ClassName() const override { return "TNewGraphDocView"; }

  void SetBounds(const Rect& r) override;
  void Show(bool visible) override;
  void Invalidate() override;
  // Menus of the band and the plot open where the view stands on the screen.
  void LocalToGlobal(Point& p) override;
  void ArrangeControls() override;
  void DrawContent(PointF origin, bool printing, intptr_t arg) override;
  void Draw(bool& drawn) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  bool GetClickedDocument(Point p, TQuorvaModel*& document) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  void EnableControls(bool enabled) override;

  // The compare browser's column opens (a new browser for the window) or
  // closes, and the view is arranged again.
  void ToggleCompareBrowser(bool open);
  // Its width while it shows, else 0.
  int16_t CompareWidth() const;
  // Where the band's disclosure triangle of the browser sits, and whether
  // the window has one (graphs of a search across the library).
  Rect CompareToggleRect() const;
  bool HasCompareToggle() const;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override;
  void FinishPrinting() override;

  // The window the view shows (a view made before its window knows its
  // document is given it once it is placed).
  void AttachDoc(TNewGraphDoc* doc);
  // A click on the graph makes it the document the window's commands go to
  // (its zone the active one), as a click on any other document does.
  void MakeDocCurrent();
  // A right-click on the graph: the graph becomes current, its menu shows,
  // and the command chosen there is carried out at once for the graph.
  void RightClick(const QuorvaEvent& event);
  // The legend entry under point whose plot a click drops; 0 for none.
  int32_t HitTestLegend(Point p);
  // The hit of the results nearest to the point along the text; 0 for none.
  int32_t PlotPositionAt(Point p);
  // Fills the instant details for the point: the reference of the nearest
  // hit along the text (a tool's article title), or the item, gloss, second
  // text and value of a bar or wedge, each in its language's font. False
  // (the verse left empty) over nothing and while a job runs.
  bool FillInstantDetails(Point p, TSingleVerse& verse, TDictionary* results);
  // The details' text alone.
  std::u16string DetailsAt(Point p);
  // The search window's position of hit n of the results.
  int32_t SearchPositionOfHit(int32_t hit);
  // The graph's content: the view less the control band and legend band.
  void GetGraphContent(Rect& r);
  // The plot area from the view's bounds, then the graph laid out in it.
  void PlaceGraph();
  void LayoutGraph();
  // The render the toolkit draws and measures with (not owned).
  void SetRender(TRender* render);
  TRender* Render() const { return fRender; }
  TNewGraphDoc* Doc() const { return fDoc; }
  // A job is filling the graph: clicks and hovers wait for it.
  bool JobRunning() const;
  // What the chart shows, for the log: its bars (points of the first plot),
  // the hits they count and the class they count by.
  std::string ChartSummary() const;

  // The control band: its items placed for the window's kind and size from
  // the document's state (run whenever the view is arranged).
  void LayoutControls();
  const std::vector<TGraphBandItem>& Band() const { return fBand; }
  // The shown band item under the point, 0 for none.
  int16_t BandItemAt(Point p) const;
  // A click on a band item: buttons act, popups show their menus. Disabled
  // items do nothing. True when the band took the click.
  bool HitBandItem(int16_t item, const QuorvaEvent& event);
  // A line chosen in the menu of popup item (1-based, separators counted).
  void ChooseBandMenuLine(int16_t item, int32_t line);
  // The slider's thumb moved to horizontal coordinate h.
  void TrackSlider(int32_t h);
  // The help of the band item under the point (shown as its tip).
  std::u16string BandHelpAt(Point p) const;

  TGraphDataView* fLayout = nullptr;  // not owned
  TNewGraphDoc* fDoc = nullptr;       // not owned
  std::unique_ptr<TGraphDrawing> fDrawing;
  int16_t fCursor = 0;
  std::unique_ptr<TNewCompareBrowser> fCompareBrowser;
  std::unique_ptr<TCompareBrowserView> fCompareView;
  // The divider's position and limits while it is dragged.
  int16_t fDragPoint = 0;
  Rect fDragLimits{};
  std::unique_ptr<TPicturePrint> fPrint;  // a printing view's; nil on screen
  // How far down the window the printed picture starts (the control band of
  // a graph along the text); 0 on screen.
  int16_t fPrintTop = 0;
  Point fHoverPoint{};                    // where the mouse last moved

 private:
  // The drawing follows the results the window shows now.
  TGraphDrawing& Drawing();
  // Narrows the search tab's results to item n of the chart, or searches
  // for it in a job when the results carry no tags to narrow by.
  // PlotPositionAt for a tool search.
  int32_t ToolPlotPositionAt(Point p);
  // Narrows the search tab's results to item n of the chart.
  void NarrowFromClick(int32_t item, const QuorvaEvent& event);
  void DrawBand(TRender& render);

  std::vector<TGraphBandItem> fBand;
  std::string fBandLogged;

  TRender* fRender = nullptr;
  TSearchResults* fDrawnResults = nullptr;
  // Shared with the window's fill, cleared when the view goes.
  std::shared_ptr<TNewGraphDocView*> fSelf;
};

// The widget that shows a view: made or placed when the view is placed,
// shown or hidden; redrawn; freed with the view. The toolkit side sets them.
struct TGraphViewHooks {
  void (*placed)(TNewGraphDocView* view) = nullptr;
  void (*redraw)(TNewGraphDocView* view) = nullptr;
  void (*gone)(TNewGraphDocView* view) = nullptr;
  // A point of the view on the screen (the view has no window of its own).
  void (*toScreen)(TNewGraphDocView* view, Point& p) = nullptr;
};
extern TGraphViewHooks gGraphViewHooks;

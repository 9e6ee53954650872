#pragma once
// The compare browser: a column at the left of a graph window of a search
// across the library whose rows the user ticks to lay further plots over the
// graph. The first row stands for the current search; the others are the
// searched modules, or, when the graph counts by module, the lexical and
// inflected forms (or key numbers) found across them. TCompareBrowser is the
// list with its scroll state, TNewCompareBrowser binds it to a graph window,
// and TCompareBrowserView draws it into the graph view's render and turns
// the mouse over the column into ticks, scrolling and the divider drag.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"
#include "search/analytics/graph/graph_points.h"

class TGraphData;
class TGraphicsDisplayRec;
class TNewGraphDoc;
class TProtoModule;
class TRender;
class TSearchResults;
struct AnalysisModuleRec;

inline constexpr int16_t kCompareBrowserViewKind = 2505;
inline constexpr int16_t kCompareBrowserWidth = 90;
inline constexpr int16_t kCompareRowHeight = 17;
// The browser's own vertical scroll bar, along its right edge.
inline constexpr int16_t kCompareScrollBarItem = 1004;
inline constexpr int16_t kCompareScrollBarWidth = 16;
// Dragging the divider between the browser and the graph.
inline constexpr int16_t kCompareDividerTracking = 26;
inline constexpr int16_t kCompareDividerCursor = 208;
inline constexpr int16_t kCompareRowCursor = 141;
// Row keys: the current search, and the separator between groups of rows.
inline constexpr int32_t kCompareCurrentSearchKey = -1;
inline constexpr int32_t kCompareSeparatorKey = 0;
// The alert shown when a tick would pass the seven plots a graph holds.
inline constexpr int16_t kCompareAlertList = 7500;
inline constexpr int16_t kCompareTooManyPlots = 214;
inline constexpr int16_t kCompareTooManyPlotsDetail = 215;

// The parts of the scroll bar a click can hit.
enum class ECompareScrollPart { kNone, kUpArrow, kDownArrow, kPageUp, kPageDown, kThumb };

class TCompareBrowser : public TObj {
 public:
  explicit TCompareBrowser(TObj* doc);
  ~TCompareBrowser() override;
  TCompareBrowser(const TCompareBrowser&) = delete;
  TCompareBrowser& operator=(const TCompareBrowser&) = delete;
  std::string ClassName() const override { return "TCompareBrowser"; }

  int16_t GetViewKind() const { return kCompareBrowserViewKind; }
  int16_t GetColumnWidth(int16_t item) const { return item == kCompareScrollBarItem ? 17 : 0; }
  // How far a click on a part of the scroll bar moves the rows, in pixels;
  // the thumb moves whole rows (newValue is the thumb's new row).
  int32_t GetScrollDelta(ECompareScrollPart part, int32_t newValue) const;
  // The rows move by delta pixels, held within the scroll bar's range.
  // True when they moved.
  bool DoItemTrack(int32_t delta);

  virtual void BindData() {}
  virtual void RecomputeGraph(bool densityStep) { (void)densityStep; }
  // The label settings rows are named with, and the results' tagged and
  // syntax flags.
  virtual void GetLabelInfo(AnalysisModuleRec& settings, bool& tagged, bool& syntax);
  // The graph's kind (kinds 2 and 3 list modules by their own rule).
  virtual int16_t GraphKind() const { return 0; }
  // Whether a searched module's row is tagged or carries syntax data.
  virtual void EntryFlags(int32_t entry, bool& tagged, bool& syntax) const;

  // The rows again from the results, the graph's class and its kind.
  void Refill();
  void UpdateScrollRange();
  void SetScrollBarValue();
  int32_t VisibleRows() const;
  // The key of the row under a point of the browser's view (local
  // coordinates); 0 outside the rows.
  int32_t RowKeyAt(Point p) const;
  bool IsTicked(int32_t key) const;
  // A click on the row with key: its plot is added or removed and the graph
  // recomputed. False (nothing changed) for a separator, or when seven plots
  // are there already (the alert is shown).
  bool TickRow(int32_t key);

  int32_t fWidth = kCompareBrowserWidth;
  int32_t fScrollPos = 0;
  TObj* fDoc = nullptr;  // not owned
  TLongIntArray fRowKeys;
  TCompareBrowserLabelArray fRowLabels;
  int32_t fKeptCount = 0;
  const TSearchResults* fResults = nullptr;       // not owned
  TProtoModule* fModule = nullptr;                 // not owned
  const TGraphicsDisplayRec* fDisplay = nullptr;  // not owned
  TLongIntArray* fPlotKeys = nullptr;              // not owned
  TCompareBrowserLabelArray* fPlotLabels = nullptr;  // not owned
  // The scroll bar: its maximum (in rows), whether it shows and is enabled.
  int32_t fBarMax = 0;
  int32_t fBarValue = 0;
  bool fBarShown = false;
  bool fBarEnabled = true;
  // The height of the browser's view, which the visible rows follow.
  int32_t fViewHeight = 0;

 private:
  void AddRow(int32_t key, int16_t language, const std::string& text, bool unicode);
  void ListItems(bool tagged);
  void ListModules(bool tagged, bool syntax);
};

// The browser of a graph window: its rows follow the window's results and
// plots, and a tick recomputes the window.
class TNewCompareBrowser : public TCompareBrowser {
 public:
  explicit TNewCompareBrowser(TNewGraphDoc* doc);
  std::string ClassName() const override { return "TNewCompareBrowser"; }
  void BindData() override;
  void RecomputeGraph(bool densityStep) override;
  void GetLabelInfo(AnalysisModuleRec& settings, bool& tagged, bool& syntax) override;
  int16_t GraphKind() const override;
  void EntryFlags(int32_t entry, bool& tagged, bool& syntax) const override;

  TNewGraphDoc* fGraphDoc = nullptr;  // not owned
  TGraphData* fGraphData = nullptr;   // not owned
};

// Draws a browser and handles the mouse over it. Points are in the graph
// view's coordinates; the browser's column is fBounds there.
class TCompareBrowserView : public TObj {
 public:
  explicit TCompareBrowserView(TCompareBrowser* browser) : fBrowser(browser) {}
  std::string ClassName() const override { return "TCompareBrowserView"; }

  void Place(const Rect& bounds);
  void Draw(TRender& render, bool active) const;
  // The divider between the column and the graph: 5 pixels from one inside
  // the column's right edge.
  Rect Divider() const;
  Rect ScrollBar() const;
  bool OnDivider(Point p) const;
  bool Contains(Point p) const;
  // The cursor over p, and the hovered row; true when the hover changed.
  bool MouseMoved(Point p, int16_t& cursor);
  // A click in the column: a tick, or a click on the scroll bar. True when
  // the click was the browser's.
  bool Click(Point p);
  // The scroll bar's part under p.
  ECompareScrollPart ScrollPartAt(Point p) const;
  // The thumb dragged to vertical position v: the row it stands for.
  int32_t ThumbValueAt(int32_t v) const;
  // The wheel over the column scrolls the rows; true when they moved.
  bool Wheel(int32_t notches);

  TCompareBrowser* fBrowser = nullptr;  // not owned
  int32_t fHoverKey = 0;
  int16_t fDragPos = 0;
  Rect fDragLimits{};
  Rect fBounds{};
};

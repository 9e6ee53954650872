#pragma once
// Paints a hit graph into a render: the graph along the text (bars, lines
// with dots or filled areas, overlaid or stacked in bands, with the total
// plot), its value and book axes, grid, range breaks and legend. Everything
// drawn comes from the graph's model and display settings; drawing never
// changes them.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TDocument;
class TGraphData;
class TGraphDataView;
class TGraphPoints;
class TGraphicsDisplayRec;
class TPtsGroupRec;
class TRender;
class TSearchResults;

// The colour slot of plot n (1..7) from the display's plot colours; an
// unset slot of plots 5..7 takes their own number.
int16_t GraphPlotColorIndex(const TGraphicsDisplayRec* display, int32_t plot);
// A plot title as the legend shows it: titles in languages 1, 4 and 5 longer
// than 20 bytes (40 with at most two plots) are cut, UTF-8 titles on a
// character boundary, and end in an ellipsis.
std::string LegendTitle(const std::string& title, bool utf8, int16_t language, int32_t plots);

class TGraphDrawing : public TObj {
 public:
  TGraphDrawing(TGraphData* graphData, TGraphDataView* dataView, TSearchResults* results, TDocument* searchDoc);
  std::string ClassName() const override { return "TGraphDrawing"; }

  // Graphs along the text (every kind but the item charts). legendRight and
  // legendLimit bound the legend's labels, compareWidth is the compare
  // browser's width while it is shown.
  void DrawDistribution(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth,
                        bool printing);
  // The item charts: the frame they borrow from this drawing (content
  // rectangle, count class language, the one-row legend in a view).
  void DrawWordChart(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth);
  void DrawPieChart(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth);
  // The content rectangle erased in the background colour.
  void DrawBackground(TRender& render, int16_t compareWidth);
  // The plot legend; the item charts use the one-row form (distribution false).
  void DrawLegend(TRender& render, bool distribution, int16_t legendRight, int16_t legendLimit, int16_t compareWidth);

  // In a view: its bounds less the top controls and the legend band, right of
  // the compare browser; without one, the frame.
  void GetContentRect(int16_t compareWidth, Rect& rect) const;
  // The view's bounds, or the frame.
  void GetViewRect(Rect& rect) const;

  TGraphData* fGraphData = nullptr;        // not owned
  TGraphPoints* fThePoints = nullptr;      // not owned
  TGraphDataView* fDataView = nullptr;     // not owned
  TSearchResults* fResults = nullptr;      // not owned
  TDocument* fSearchDoc = nullptr;         // may be nil
  bool fActive = false;

 private:
  void DrawAxes(TRender& render, const Rect& plot, bool stacked, bool printing);
  void DrawValueAxis(TRender& render, const Rect& plot, bool stacked, const RGBColor& axisColor);
  void DrawBookAxis(TRender& render, const Rect& plot, int16_t compareWidth, const RGBColor& axisColor);
  void DrawRangeBreaks(TRender& render, const Rect& plot);
  void DrawPlots(TRender& render, const Rect& plot, bool stacked);
  void DrawOnePlot(TRender& render, const Rect& plot, const TPtsGroupRec& group, int16_t colorIndex, int32_t number,
                   int32_t base, bool stacked);
  void DrawBars(TRender& render, const Rect& plot, const TPtsGroupRec& group, int32_t base);
  void DrawLine(TRender& render, const Rect& plot, const TPtsGroupRec& group, int32_t base, bool area);
  void DrawFrameAndBands(TRender& render, const Rect& plot, bool stacked);
  void GridColor(RGBColor& c) const;
  bool ShowsTotal() const;
  // Scroll and origin in the horizontal and vertical direction.
  int32_t OffsetH() const;
  int32_t OffsetV() const;
  // The scaled base of each plot's band (0 without stacking); 0 is the total.
  void BandBases(const Rect& plot, bool stacked, int32_t (&bases)[8]) const;
  double Scale(const Rect& plot) const;

  int16_t fCompareWidth = 0;
};

#pragma once
// The item charts on a render: the word bar chart (kinds 7 and 13, one row
// per item, one bar per plot) and the pie chart (kind 8, one ring per plot,
// the outer ring's wedges labelled, a title tag per plot). The colour and
// value-text rules and the wedge and label geometry are separate routines
// so the window's hit tests and the report use the same numbers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TGraphData;
class TGraphPoints;
class TRender;
struct TBarLabelPlaces;

// What the chart borrows from the graph drawing that calls it.
struct TGraphChartFrame {
  TGraphData* graph = nullptr;
  // The window is active (the theme's active colours).
  bool active = false;
  // The count class's language and code-page flag (plain text: 1, false).
  int16_t classLanguage = 1;
  bool classCodePage = false;
  // The graph's content rectangle (ContentBounds); the background is erased
  // there and the wedge labels are clipped to it.
  Rect content;
  // The legend of the item charts; nil draws none. Called only in a view.
  std::function<void(TRender&)> legend;
};

// The colour of item `item` (1-based): plot colour slot 1 for the frequency
// bars or with one colour for all, else slot ((item - 1) mod 7) + 1; the
// selected item lighter. slotOverride > 0 takes that slot instead.
void ChartItemColor(const TGraphData& graph, int32_t item, bool selected, RGBColor& color,
                    int32_t slotOverride = 0);
// The colour of plot colour slot `slot` through the display's plot colours.
void ChartSlotColor(const TGraphData& graph, int32_t slot, RGBColor& color);

// The language an item's texts are set in: 1 for the frequency bars and for
// texts in parentheses, else the count class's.
int16_t ChartItemLanguage(const TGraphData& graph, int16_t classLanguage, int32_t item);

// A decimal without trailing zeros or a bare point ("25", "2.5", "0.01").
std::string ChartDecimal(double value, int32_t decimals);
// The value text of a wedge: none with values off, hundredths for
// normalised hits counted by module, a percentage of the circle with
// percentages on, else the value.
std::string WedgeValueText(const TGraphData& graph, int32_t value, float angle);

// One painted wedge of a ring.
struct TPieWedge {
  int32_t item = 0;  // 0 for the rest wedge
  float start = 0;
  float end = 0;  // painted end: a degree past the wedge, at most 360
  int32_t slot = 0;
  bool rest = false;
};
// One ring of the pie.
struct TPieRing {
  int32_t plot = 0;
  int32_t ring = 0;  // 1 is the outermost
  Rect box;          // the ring's circle
  std::vector<TPieWedge> wedges;
};
// The pie's diameter in the graph rectangle.
int32_t PieDiameter(const TGraphData& graph, const Rect& area);
// The rings of the current plots with points, outermost first, each with its
// wedges. In the outer ring a thin wedge (0 < angle < 2.5) that is not the
// last ends the wedges: the rest of the circle after it is one grey wedge.
void PlanPieRings(const TGraphPoints& points, const Point& center, int32_t diameter, std::vector<TPieRing>& rings);

// One wedge label of the outer ring, placed.
struct TWedgeLabel {
  int32_t item = 0;  // 0: the rest wedge's label
  std::string value;
  Point anchor;    // the moved label point (start of the leader line)
  Point leaderTo;  // on the wedge's own middle, just outside the pie
  Rect box;
  int16_t lines = 1;  // 2 above and below the pie, 3 at its sides
  // Where the texts of the label go (item, second, gloss, value).
  Point itemAt, secondAt, glossAt, valueAt;
};
// The labels of the outer ring's wedges, each moved off the one before and
// kept inside area. Measured with render in the item language.
void PlaceWedgeLabels(const TGraphData& graph, TRender& render, const Point& center, int32_t diameter,
                      const Rect& area, int16_t classLanguage, std::vector<TWedgeLabel>& labels);

// The title tag of plot j of n: the point its pointer ends at.
Point PieTitlePoint(const Point& center, int32_t diameter, int32_t j, int32_t n);

// The texts of item `item` at the places of its label: item text, second
// text, gloss (Hebrew for items starting "H", else Greek) and value.
void DrawItemLabel(const TGraphData& graph, TRender& render, int32_t item, int16_t sizeStep,
                   const std::string& valueText, const Point& itemAt, const Point& secondAt, const Point& glossAt,
                   const Point& valueAt, int16_t language);

void DrawWordChart(const TGraphChartFrame& frame, TRender& render);
void DrawPieChart(const TGraphChartFrame& frame, TRender& render);

#pragma once
// The fonts of graph texts by language and size step (scaled down for a graph
// drawn into a small fixed frame), the width of the plot labels, and the
// layout of one bar label (item text, second text, gloss, count) that sizes
// the bar columns and places the texts the bar chart draws.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TGraphData;
class TGraphDataView;
class TGraphPoints;
class TRender;

inline constexpr char kGraphLabelFont[] = "LatoPS-400/FMT";
inline constexpr char kGraphUnicodeItemFont[] = "QuorvandelPS-400/FMT";

// The family and point size of a language at a size step (2, 3 or other);
// with useSystemFont the interface font at the sizes of languages without a
// family of their own.
void FontForLanguage(int16_t language, int16_t sizeStep, std::string& fontName, int32_t& size,
                     bool useSystemFont);
// A graph drawn into a frame of chart size 1, 2 or 3 uses 55, 70 or 80 % of
// the size; other chart sizes keep it.
void ScaleForChartSize(const TGraphData& graph, int32_t& size);
// The render's font (plain) for a graph text; useModuleFont lets a Unicode
// module's own display font replace the family.
void SetGraphFont(const TGraphData& graph, TRender& render, int16_t language, bool useModuleFont,
                  bool useSystemFont, int16_t sizeStep);
// The widest label of plots 1..count that have points.
int32_t MeasurePlotLabels(const TGraphPoints& points, TRender& render, int32_t count);

// Where the four texts of a bar label go, and the label's size.
struct TBarLabelPlaces {
  Point item;
  Point second;
  Point gloss;
  Point count;
  int32_t lineHeight = 0;
  int32_t width = 0;
};

// Lays out the label of item k from start. An empty countText has no count;
// lines > 1 puts the second text under the gloss when both are present.
void MeasureBarLabel(const TGraphPoints& points, int32_t item, int16_t sizeStep, TBarLabelPlaces& places,
                     bool countOnRight, TRender& render, const std::string& countText, int32_t lines,
                     int16_t language, const Point& start);
// The width kept for bar labels in a view: every bar shown is measured, and
// measuring goes on while a narrower label shows more bars.
void MeasureBarLabels(TGraphDataView& dataView, TRender& render);
// The same without a view, from the plot area alone.
void EstimateBarLabels(TGraphDataView& dataView);
// The count text of a bar: none, or the value (thousandths with two decimals
// for the frequency bars counted by class 1).
std::string BarCountText(const TGraphData& graph, int32_t value);

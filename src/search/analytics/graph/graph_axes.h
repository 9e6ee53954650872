#pragma once
// The scale of a hit graph and the place of every point: the value at the top
// of the vertical axis with its grid and tick steps, the frame and plot area,
// pixel coordinates of line points, bar lengths and rows, pie angles and the
// boundaries between stretches of text. Drawing only draws what is placed here.

#include <cstdint>

#include "foundation/rect_record.h"

class TGraphData;
class TGraphPoints;

// Headroom of 8% and at least one unit; with toGrid raised to a multiple of
// the grid step. max becomes the result when that is larger.
void RoundUpValue(const TGraphPoints& points, int32_t value, bool toGrid, int32_t& max);
// The largest value over the plots in use (their sum when stacked). With
// perPlot each plot's own rounded maximum is stored and the result is theirs;
// otherwise the raw largest value gets the headroom.
int32_t PlotsMax(TGraphPoints& points, bool toGrid, bool perPlot, bool stacked);
void SetAxisMax(TGraphPoints& points, bool stacked, bool toGrid);
// Stacked when several plots are drawn on one another (superimpose mode 2).
void RecomputeAxisMax(TGraphPoints& points, bool toGrid);
// Steps of 1, 2, 4, 5 or 10 times a power of ten, so that grid lines stand
// about 30 pixels apart or more: the value step of the horizontal lines, or
// (horizontal) the pixel step of the vertical ones.
void ComputeGridStep(TGraphPoints& points, const Rect& rect, bool horizontal);
// Item charts: the largest first value of the plots of the plot keys (every
// value for the rows of the frequency bars).
void BarAxisMax(TGraphPoints& points);

// The plot area: in a view the data view's area moved by its origin, else
// the frame. PlotFrame also takes the margins off a frame without a view.
void PlotArea(const TGraphData& graph, Rect& rect);
void PlotFrame(const TGraphData& graph, Rect& rect);
// The frame of a graph a report draws without a view, by its chart size.
void SetFrameForSize(TGraphData& graph, int16_t kind, int16_t top, int16_t left);
int32_t FrameTextSize(const TGraphData& graph, bool byChartSize);

// Line graphs: x at the centre of each point's slot over the zoomed width,
// y by value under the axis top; each plot's bar width is its slot.
void PlaceLinePoints(TGraphPoints& points, const Rect& rect, float scale);
// Bar charts: length and row offset of each bar shown; pie charts: the angle
// of each slice. labelWidth is the width kept for bar labels, plotLabelWidth
// the widest plot label (used with several plots).
void PlaceBarsOrSlices(TGraphPoints& points, int32_t plot, const Rect& rect, int32_t labelWidth,
                       int32_t plotLabelWidth);
int32_t BarHeight(const TGraphData* graph);
int32_t BarGroupHeight(const TGraphData* graph, int32_t plots);
// Bars per column, bars of plot `plot` shown and columns, for the plot area.
void BarColumns(const TGraphPoints& points, int32_t plot, const Rect& rect, int32_t labelWidth, int32_t& perColumn,
                int32_t& shown, int32_t& columns);
// The pixel positions of the boundaries between word groups over an axis of
// total length axisLength; an axis of no length places nothing.
void PlaceRangeBreaks(TGraphPoints& points, int32_t axisLength, const Rect& rect);

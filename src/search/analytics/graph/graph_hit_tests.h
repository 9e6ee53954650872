#pragma once
// Which part of an item chart lies under a point: the wedge and ring of a
// pie, the bar or item label of a bar chart, the title tag of a pie's plot.
// Each answers 0 when nothing is hit.

#include <cstdint>

#include "foundation/rect_record.h"

class TGraphData;
class TRender;

// The centre of the graph's area, which the pie is drawn around.
Point GraphCentre(const TGraphData& graph);
// The point a pie title's pointer ends at: plot j of n along the up-left
// diagonal, 6 % of the diameter inside its ring.
Point PieTitlePoint(const TGraphData& graph, int32_t plot, int32_t plots);

void HitTestPie(const TGraphData& graph, int32_t& wedge, int32_t& ring, const Point& point);
void HitTestWordChart(TRender& render, const TGraphData& graph, int32_t& item, int32_t& plot, const Point& point);
void HitTestPieTitle(TRender& render, const TGraphData& graph, int32_t& plot, const Point& point);

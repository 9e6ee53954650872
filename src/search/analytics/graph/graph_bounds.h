#pragma once
// The rectangles of a graph that depend on the view it is shown in: the
// content (the view less the control band above and the legend band below,
// and less the compare browser while it shows) and the legend area. The
// caller hands in the view's local bounds; a graph without a view uses its
// frame for both.

#include <cstdint>

#include "foundation/rect_record.h"

class TGraphData;

// browserWidth is the compare browser's width while it shows, else 0.
void ContentBounds(const TGraphData& graph, const Rect& viewBounds, int32_t browserWidth, Rect& rect);
void ViewBounds(const TGraphData& graph, const Rect& viewBounds, Rect& rect);

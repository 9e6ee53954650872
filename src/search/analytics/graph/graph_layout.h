#pragma once
// Places everything a graph draws, by its kind: bar lengths and rows with the
// bar label width, pie angles, or the points along the text with the scale,
// the books, chapter ticks and the boundaries between stretches.

#include "foundation/rect_record.h"

class TGraphData;
class TGraphPoints;
class TRender;
struct TGraphBookSource;

// scale is the view's zoom of graphs along the text.
void Layout(TGraphData& graph, TRender& render, float scale);
// Graphs along the text in rect, widened by scale; the books come from source.
void LayoutAlongText(TGraphPoints& points, const TGraphBookSource& source, TRender& render, const Rect& rect,
                     float scale);

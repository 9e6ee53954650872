#pragma once
// Ready-made painting on a render: selections in the highlight colour, a
// shadowed highlight box, an inset panel, bracket marks and the outline of a
// rounded rectangle with pierced side ears. Each routine brackets its drawing
// with SaveState/RestoreState so no drawing state leaks.

#include <cstdint>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TRender;

// Fills r less one unit at the right and at the bottom in the selection colour.
void PaintSelectionRect(TRender* render, const Rect& r, bool inactive);
// Fills r as a rounded rectangle (all corners) in the selection colour.
void PaintSelectionRoundRect(TRender* render, const Rect& r, int16_t radius, int16_t secondRadius,
                             bool inactive);
// A yellow box (FEF977) under a soft shadow.
void PaintShadowedHighlight(TRender* render, const BWRect& r);
// A faintly darkened rounded panel with a shadowed light frame.
void PaintInsetPanel(TRender* render, const Rect& r);
// Two L-shaped marks of width length, one below and one above the start level,
// joined at the right-hand end.
void DrawBracketMarks(TRender* render, int16_t length, const Point& start);
// Replaces the render's current path by r with rounded corners (radius
// cornerRadius), an outward ear of height earHeight in the middle of each
// side and a hole of holeDiameter pierced at the middle of each side edge.
// Nothing when r lies outside the drawing rectangle of the paint cycle.
void SetEaredRectPath(int16_t holeDiameter, int16_t earHeight, int16_t cornerRadius, const Rect& r,
                      TRender* render);

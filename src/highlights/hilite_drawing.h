#pragma once
// A highlight style drawn as a band, underline, strike-through or box over a
// stretch of text, solid or dashed; a symbol highlight as a small picture.
// Text panes, the styles dialog and the highlight palettes all draw through
// here, so a sample looks exactly like a highlight in the text.

#include <cstdint>

#include "foundation/rect_record.h"

class THiliteStyle;
class TRender;

// The band of a style's kind over the text rectangle r, with the line's
// leading offset and baseline; count 2 draws it again 2 units lower.
void GetHiliteBand(int16_t vPattern, const BWRect& r, int32_t leading, int32_t baseline, BWRect& band,
                   int32_t& count);
// Fills a band with pattern 1..10 (1 solid).
void FillHiliteBand(TRender& render, const BWRect& band, int16_t hPattern);
// Draws the style's band or box; the render's state is left as found.
void DrawHiliteStyle(TRender& render, const THiliteStyle& style, const BWRect& r, int32_t leading, int32_t baseline);

// Where a symbol's picture goes for a text rectangle and baseline.
Rect GetHiliteSymbolBox(int32_t baseline, const BWRect& r);
// Draws picture `picture` into box; installed by the picture cache's owner.
using TDrawHiliteSymbolHook = void (*)(TRender& render, int16_t picture, const Rect& box);
void SetDrawHiliteSymbolHook(TDrawHiliteSymbolHook hook);
// Nothing is drawn when the picture is missing.
void DrawHiliteSymbol(TRender& render, int16_t picture, int32_t baseline, const BWRect& r);

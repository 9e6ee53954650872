#pragma once
// Colours and small shapes shared by the palette's buttons and the construct
// items: connector colours, the colour of an item kind, the kind chip and the
// shade band at the bottom of a button.

#include <cstdint>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TGradientInfo;
class TRender;

// The render takes corner sizes as diameters; the drawing here speaks of radii.
constexpr int16_t GramCorner(int16_t radius) { return static_cast<int16_t>(2 * radius); }

// Within 1, intervening words 2, agreement 3; others the neutral colour.
void GetConnectorColor(int16_t kind, RGBColor& c);
// The button colour of a kind (button), or its marker colour (not button).
void GetGramKindColor(int16_t kind, bool button, RGBColor& c);
// The 11-unit square showing an item's kind, in the top corner of the item
// rectangle inset by 9 (right or left).
void DrawKindChip(int16_t kind, TGradientInfo& gradient, const Rect& itemRect, TRender& render, bool right);
// Darkens the lower part of r; its top 35 % stays as it is.
void DrawShadeBand(const Rect& r, TGradientInfo& gradient, TRender& render);

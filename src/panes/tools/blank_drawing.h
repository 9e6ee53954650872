#pragma once
// Where a workbook blank's frame and its typed answer are drawn, from the
// pen position at the blank (x, baseline y) and the blank's width and
// height; and the icon of the answer field's keyboard language.

#include <cstdint>

#include "foundation/rect_record.h"

// Blank types that draw a frame.
inline constexpr int32_t kUnderlinedBlank = 1;
inline constexpr int32_t kBoxedBlank = 3;
// The frame stands this far outside the blank.
inline constexpr float kBlankFrameOutset = 4;

// The framed rectangle (already grown by the outset) and its pen size
// (0: the normal pen); false for a blank without width or of a type that has
// no frame. A boxed blank ends 6 before the drawing bounds' right edge.
bool BlankFrameRect(int32_t type, float x, float y, float width, float height, float boundsRight, BWRect& frame,
                    float& penSize);
// The rectangle the answer is laid out in: an underlined blank's from one
// no-break space before x over the blank's width, from the font's ascent
// above the baseline to its descent below; any other blank's the framed
// rectangle with its left and top edges back on the blank.
bool BlankAnswerRect(int32_t type, float x, float y, float width, float height, float boundsRight,
                     float spaceWidth, float ascent, float descent, BWRect& rect);

// Icon of the keyboard-language popup: 351 Greek (2), 352 Hebrew (3), else 350.
int16_t KeyboardLanguageIcon(int32_t language);

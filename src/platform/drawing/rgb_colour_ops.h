#pragma once
// Small operations on the 16-bit-per-channel colour record, packed colour
// values, and the colour selections are painted in.

#include <cstdint>

#include "foundation/rgb_color.h"

void SetRGBColor(RGBColor& c, uint16_t red, uint16_t green, uint16_t blue);
inline uint16_t RGBRed(const RGBColor& c) { return c.red; }
inline uint16_t RGBGreen(const RGBColor& c) { return c.green; }
inline uint16_t RGBBlue(const RGBColor& c) { return c.blue; }
// Each sets one channel and answers the value.
uint16_t SetRGBRed(RGBColor& c, uint16_t value);
uint16_t SetRGBGreen(RGBColor& c, uint16_t value);
uint16_t SetRGBBlue(RGBColor& c, uint16_t value);
bool EqualRGBColor(const RGBColor& a, const RGBColor& b);

// 0x00BBGGRR to 0x00RRGGBB; the opacity is accepted for the callers' sake
// (they pass 1) and plays no part.
uint32_t ColorRefToRGBValue(TColorRef color, float opacity);
// 0xAARRGGBB.
uint32_t MakeARGB(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue);

// The system highlight colour (0x00BBGGRR); the toolkit side installs the
// query. Until then the classic desktop default is answered.
extern TColorRef (*gSystemHighlightColorHook)();
inline constexpr TColorRef kDefaultHighlightColorRef = 0x00D77800;

// The colour selections are painted in: the system highlight colour, or grey
// 808080 for an inactive selection. Answers true.
bool GetSelectionColor(bool inactive, RGBColor& c);

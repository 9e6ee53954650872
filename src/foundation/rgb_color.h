#pragma once
// The program's colour forms and the conversions between them: the 16-bit per
// channel RGBColor, the packed 8-bit colour value 0x00BBGGRR and the float
// colour the drawing back end takes.

#include <cstdint>

struct RGBColor {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};

// 0x00BBGGRR, red in the low byte.
using TColorRef = uint32_t;

struct TFloatColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// Integer multiply-then-divide rounded to nearest (halves away from zero).
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

inline uint8_t ColorRefRed(TColorRef c) { return uint8_t(c & 0xFF); }
inline uint8_t ColorRefGreen(TColorRef c) { return uint8_t((c >> 8) & 0xFF); }
inline uint8_t ColorRefBlue(TColorRef c) { return uint8_t((c >> 16) & 0xFF); }
inline TColorRef MakeColorRef(uint8_t r, uint8_t g, uint8_t b) {
  return TColorRef(r) | (TColorRef(g) << 8) | (TColorRef(b) << 16);
}

// Each channel * 255 / 65535, rounded.
TColorRef RGBToColorRef(const RGBColor& c);
// Each 8-bit channel * 65535 / 255 (= * 257).
RGBColor ColorRefToRGB(TColorRef c);
// Each channel / 65535, alpha 1.
TFloatColor RGBToD2DColor(const RGBColor& c);
// Each channel / 255, alpha 1.
TFloatColor ColorRefToD2DColor(TColorRef c);

#include "foundation/rgb_color.h"

#include <cstdlib>

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  int64_t product = int64_t(number) * numerator;
  int64_t half = std::llabs(int64_t(denominator)) / 2;
  bool negative = (product < 0) != (denominator < 0);
  int64_t magnitude = (std::llabs(product) + half) / std::llabs(int64_t(denominator));
  int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int32_t(result);
}

static uint8_t Channel16To8(uint16_t v) { return uint8_t(MulDiv(v, 255, 65535)); }

TColorRef RGBToColorRef(const RGBColor& c) {
  return MakeColorRef(Channel16To8(c.red), Channel16To8(c.green), Channel16To8(c.blue));
}

RGBColor ColorRefToRGB(TColorRef c) {
  return RGBColor{uint16_t(ColorRefRed(c) * 257), uint16_t(ColorRefGreen(c) * 257),
                  uint16_t(ColorRefBlue(c) * 257)};
}

TFloatColor RGBToD2DColor(const RGBColor& c) {
  return TFloatColor{c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f, 1.0f};
}

TFloatColor ColorRefToD2DColor(TColorRef c) {
  return TFloatColor{ColorRefRed(c) / 255.0f, ColorRefGreen(c) / 255.0f,
                     ColorRefBlue(c) / 255.0f, 1.0f};
}

#include "platform/drawing/rgb_colour_ops.h"

namespace {

TColorRef DefaultHighlight() { return kDefaultHighlightColorRef; }

}  // namespace

TColorRef (*gSystemHighlightColorHook)() = &DefaultHighlight;

void SetRGBColor(RGBColor& c, uint16_t red, uint16_t green, uint16_t blue) {
  c.red = red;
  c.green = green;
  c.blue = blue;
}

uint16_t SetRGBRed(RGBColor& c, uint16_t value) { return c.red = value; }
uint16_t SetRGBGreen(RGBColor& c, uint16_t value) { return c.green = value; }
uint16_t SetRGBBlue(RGBColor& c, uint16_t value) { return c.blue = value; }

bool EqualRGBColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

uint32_t ColorRefToRGBValue(TColorRef color, float) {
  return (uint32_t(ColorRefRed(color)) << 16) | (uint32_t(ColorRefGreen(color)) << 8) |
         uint32_t(ColorRefBlue(color));
}

uint32_t MakeARGB(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}

bool GetSelectionColor(bool inactive, RGBColor& c) {
  if (inactive) {
    SetRGBColor(c, 0x8080, 0x8080, 0x8080);
    return true;
  }
  TColorRef system = gSystemHighlightColorHook != nullptr ? gSystemHighlightColorHook()
                                                          : kDefaultHighlightColorRef;
  SetRGBColor(c, uint16_t(ColorRefRed(system) * 257), uint16_t(ColorRefGreen(system) * 257),
              uint16_t(ColorRefBlue(system) * 257));
  return true;
}

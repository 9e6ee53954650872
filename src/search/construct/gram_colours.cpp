#include "search/construct/gram_colours.h"

#include <cmath>

#include "platform/drawing/geometry.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

void GetConnectorColor(int16_t kind, RGBColor& c) {
  int32_t code = 13;
  if (kind == 1) code = 19;
  else if (kind == 2) code = 18;
  else if (kind == 3) code = 14;
  GetLightenedPaletteColor(code, c, 1.3f);
}

void GetGramKindColor(int16_t kind, bool button, RGBColor& c) {
  const bool tag = kind == 7 || (kind >= 200 && kind <= 299);
  const bool word = kind >= 300 && kind <= 499;
  if (button) {
    if (kind == 6) c = RGBColor{63479, 49087, 49344};
    else if (tag) c = RGBColor{53970, 50115, 58082};
    else if (word) c = RGBColor{42405, 55512, 60909};
    else c = RGBColor{49601, 55769, 50629};
    return;
  }
  GetMarkerColor(kind == 6 ? 16 : tag ? 14 : word ? 18 : 19, c);
}

void DrawKindChip(int16_t kind, TGradientInfo& gradient, const Rect& itemRect, TRender& render, bool right) {
  Rect square = itemRect;
  InsetRect(square, 9, 9);
  if (right) square.left = static_cast<int16_t>(square.right - 11);
  else square.right = static_cast<int16_t>(square.left + 11);
  square.bottom = static_cast<int16_t>(square.top + 11);

  RGBColor colour;
  GetGramKindColor(kind, false, colour);
  render.SaveState();
  gradient.fRect = square;
  gradient.fStartColor = colour;
  LightenRGBColor(gradient.fStartColor, 4.5f);
  gradient.fEndColor = colour;
  LightenRGBColor(gradient.fEndColor, 2.75f);
  render.FillRoundRect(square, GramCorner(5), 0, kCornerAll, false);
  render.PaintGradient(gradient);
  render.RestoreState();

  render.SaveState();
  render.SetForeColor(colour);
  render.FrameRoundRect(square, GramCorner(5), 0, kCornerAll);
  render.RestoreState();
}

void DrawShadeBand(const Rect& r, TGradientInfo& gradient, TRender& render) {
  const int32_t g = static_cast<int32_t>(std::lround((r.bottom - r.top) * 0.35));
  gradient.fAngle = 90;
  gradient.fClip = true;
  gradient.fRepeat = true;
  const RGBColor black{0, 0, 0};
  render.SaveState();
  render.SetForeColor(black);
  render.SetAlpha(false, 0.068f);
  Rect band = r;
  band.top = static_cast<int16_t>(r.bottom - g - 1);
  render.DoPaintRect(band);
  render.SetAlpha(false, 1);
  gradient.fStartColor = black;
  gradient.fEndColor = black;
  gradient.fStartOpacity = 0;
  gradient.fEndOpacity = 0.068f;
  gradient.fRect = r;
  gradient.fRect.top = static_cast<int16_t>(r.top + g);
  gradient.fRect.bottom = static_cast<int16_t>(r.bottom - g - 1);
  render.PaintGradient(gradient);
  render.RestoreState();
}

#include "platform/drawing/selection_painting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/text_sizes_colours.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/rgb_colour_ops.h"

namespace {

constexpr int32_t kBlackColorCode = 1;
constexpr int32_t kPanelPaletteCode = 2;

// Each channel moved towards white: 65535 - round((65535 - c) / factor),
// halves to even. Kept here until the palette services offer it.
void LightenColor(RGBColor& c, float factor) {
  if (factor == 0) return;
  auto lighten = [factor](uint16_t v) {
    double x = std::nearbyint((65535.0 - v) / double(factor));
    return uint16_t(std::clamp(65535.0 - x, 0.0, 65535.0));
  };
  c = RGBColor{lighten(c.red), lighten(c.green), lighten(c.blue)};
}

void LightenedPaletteColor(int32_t code, RGBColor& c, float factor) {
  GetColorCodeRGB(code, c);
  LightenColor(c, factor);
}

// Screen coordinates run downwards; arcs are worked out with the vertical
// axis flipped so counter-clockwise means the same as on the screen.
struct Vec {
  double x, y;
};

// Appends an arc from the current point `from` to `to` with radius r (grown
// to half the chord when the chord is longer), counter-clockwise on the
// screen, the smaller of the two arcs. Flattened finely enough for drawing.
void AddSmallCounterClockwiseArc(TPath& path, PointF from, PointF to, double r) {
  Vec p0{from.h, -double(from.v)}, p1{to.h, -double(to.v)};
  Vec d{p1.x - p0.x, p1.y - p0.y};
  double chord = std::hypot(d.x, d.y);
  if (chord == 0) return;
  double half = chord / 2;
  double radius = std::max(std::abs(r), half);
  double dist = std::sqrt(std::max(0.0, radius * radius - half * half));
  // The centre of a counter-clockwise small arc lies to the left of the chord.
  Vec n{-d.y / chord, d.x / chord};
  Vec c{(p0.x + p1.x) / 2 + dist * n.x, (p0.y + p1.y) / 2 + dist * n.y};
  double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
  double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
  double sweep = a1 - a0;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  int steps = std::clamp(int(std::ceil(sweep * radius / 1.5)), 4, 256);
  for (int i = 1; i < steps; ++i) {
    double a = a0 + sweep * i / steps;
    path.LineTo(float(c.x + radius * std::cos(a)), float(-(c.y + radius * std::sin(a))));
  }
  path.LineTo(to.h, to.v);
}

void AddCircleFigure(TPath& path, double ch, double cv, double radius) {
  int steps = std::clamp(int(std::ceil(2 * std::numbers::pi * radius / 1.5)), 12, 256);
  path.MoveTo(float(ch + radius), float(cv));
  for (int i = 1; i < steps; ++i) {
    double a = 2 * std::numbers::pi * i / steps;
    path.LineTo(float(ch + radius * std::cos(a)), float(cv - radius * std::sin(a)));
  }
  path.CloseFigure();
}

}  // namespace

void PaintSelectionRect(TRender* render, const Rect& r, bool inactive) {
  if (render == nullptr) return;
  render->SaveState();
  RGBColor c;
  GetSelectionColor(inactive, c);
  render->SetForeColor(c);
  Rect fill = r;
  fill.right = int16_t(fill.right - 1);
  fill.bottom = int16_t(fill.bottom - 1);
  render->DoPaintRect(fill);
  render->RestoreState();
}

void PaintSelectionRoundRect(TRender* render, const Rect& r, int16_t radius, int16_t secondRadius,
                             bool inactive) {
  if (render == nullptr) return;
  render->SaveState();
  RGBColor c;
  GetSelectionColor(inactive, c);
  render->SetForeColor(c);
  render->FillRoundRect(r, radius, secondRadius, kCornerAll, true);
  render->RestoreState();
}

void PaintShadowedHighlight(TRender* render, const BWRect& r) {
  if (render == nullptr) return;
  render->SaveState();
  render->SetShadow(0, -1, 3, 0.2f);
  render->SetForeColor(RGBColor{0xFEFE, 0xF9F9, 0x7777});
  Rect box;
  RectFToRect(r, box);
  render->DoPaintRect(box);
  render->ClearShadow();
  render->RestoreState();
}

void PaintInsetPanel(TRender* render, const Rect& r) {
  if (render == nullptr) return;
  render->SaveState();
  render->AddRoundRectToPath(r, 8, kCornerAll, true, false);
  render->SavePath();
  render->ClipToPath();
  RGBColor black;
  GetColorCodeRGB(kBlackColorCode, black);
  render->SetForeColor(black);
  render->SetAlpha(false, 0.04f);
  render->DoPaintRect(r);
  render->SetAlpha(false, 1);
  render->RestorePath();
  render->SetShadow(0, 0, 2, 0.4f);
  RGBColor frame;
  LightenedPaletteColor(kPanelPaletteCode, frame, 3);
  render->SetForeColor(frame);
  render->FramePath();
  render->ClearShadow();
  render->RestoreState();
}

void DrawBracketMarks(TRender* render, int16_t length, const Point& start) {
  if (render == nullptr) return;
  render->SaveState();
  const float n = float(length - 1);
  render->MoveTo(start.h, start.v);
  render->Line(0, -3);
  render->Line(n, 0);
  render->Line(0, 4);
  render->Move(0, -8);
  render->Line(0, 3);
  render->Line(-n, 0);
  render->Line(0, -4);
  render->FramePath();
  render->RestoreState();
}

void SetEaredRectPath(int16_t holeDiameter, int16_t earHeight, int16_t cornerRadius, const Rect& r,
                      TRender* render) {
  if (render == nullptr) return;
  // Outside a paint cycle the drawing rectangle is empty and limits nothing,
  // as for the render's own arcs.
  TRect box, common;
  RectToWinRect(r, box);
  const TRect& drawing = render->GetDrawingRect();
  if (!IsTRectEmpty(drawing) && !IntersectTRect(box, drawing, common)) return;

  const float T = r.top, L = r.left, B = r.bottom, Rt = r.right;
  const float rad = cornerRadius, d = earHeight;
  const float f = float(int16_t((int32_t(r.top) + r.bottom - earHeight) / 2));
  TPath outline;
  outline.MoveTo(L + rad, T);
  AddSmallCounterClockwiseArc(outline, {L + rad, T}, {L, T + rad}, rad);
  outline.LineTo(L, f);
  AddSmallCounterClockwiseArc(outline, {L, f}, {L, f + d}, rad);
  outline.LineTo(L, B - rad);
  AddSmallCounterClockwiseArc(outline, {L, B - rad}, {L + rad, B}, rad);
  outline.LineTo(Rt - rad, B);
  AddSmallCounterClockwiseArc(outline, {Rt - rad, B}, {Rt, B - rad}, rad);
  outline.LineTo(Rt, f + d);
  AddSmallCounterClockwiseArc(outline, {Rt, f + d}, {Rt, f}, rad);
  outline.LineTo(Rt, T + rad);
  AddSmallCounterClockwiseArc(outline, {Rt, T + rad}, {Rt - rad, T}, rad);
  outline.CloseFigure();

  const double holeRadius = holeDiameter / 2.0;
  const double middle = (double(r.top) + r.bottom) / 2;
  for (double h : {double(L), double(Rt)}) {
    TPath hole;
    AddCircleFigure(hole, h, middle, holeRadius);
    outline.SubtractPath(&hole);
  }
  render->GetPath()->Assign(&outline);
}

// The strokes, hit regions, handles and handle drags of modifiers, branches,
// stands, brackets and arcs.

#include <algorithm>
#include <cmath>
#include <utility>

#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

namespace {

PointF PF(double h, double v) { return PointF{static_cast<float>(h), static_cast<float>(v)}; }

// Near side, far side and direction of an object that may be reversed.
struct Sides {
  int32_t n, f, s;
};
Sides SidesOf(const TDiagramObject& o, const Rect& d) {
  return o.fReversedH ? Sides{d.right, d.left, -1} : Sides{d.left, d.right, 1};
}

// Mirrors a horizontal coordinate inside l..r.
int32_t Mirror(const Rect& d, int32_t h) { return int32_t{d.left} + d.right - h; }

}  // namespace

// ---- modifiers ------------------------------------------------------------------------

void TModifierObject::DrawShape(TRender* render, const Rect& d, int32_t divider, bool /*output*/,
                                bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  const int32_t t = d.top, l = d.left, b = d.bottom, r = d.right;
  const int32_t H = b - t;
  const int32_t y = b - 1;
  const int32_t k = ZoomScaled(HostZoom(), 8);
  const Sides sd = SidesOf(*this, d);
  switch (fStyle) {
    case 5:
      HStroke(render, y, l, r + 1 + divider, pen);
      SlantStroke(render, float(sd.n + sd.s * k), float(y), float(sd.n + sd.s * (H + k)), float(t), pen);
      break;
    case 6:
      HStroke(render, y, l, r + 1 + divider, pen);
      SlantStroke(render, float(sd.n), float(y), float(sd.n + sd.s * H), float(t), pen);
      break;
    case 7:
      HStroke(render, y, l, r + 1, pen);
      VStroke(render, sd.n, t, b, pen);
      break;
    case 8:
      if (fReversedH)
        HStroke(render, y, l, r - H + 1, pen);
      else
        HStroke(render, y, l + H, r + 1, pen);
      SlantStroke(render, float(sd.n + sd.s * H), float(y), float(sd.n), float(t), pen);
      break;
    default:
      break;
  }
}

void TModifierObject::BuildHitPath(const Rect& d, int32_t divider) {
  fHitPath->Reset();
  const int32_t t = d.top, b = d.bottom;
  const int32_t H = b - t;
  const Sides sd = SidesOf(*this, d);
  const int32_t n = sd.n, f = sd.f, s = sd.s;
  const int32_t k = ZoomScaled(HostZoom(), 8);
  const int32_t e = divider <= 0 ? -divider : 0;
  const int32_t Pp = n + s * H;
  switch (fStyle) {
    case 5:
      AddPolygon(*fHitPath, {UnitPoint(Pp, t - 6), UnitPoint(Pp + s * (k + 18), t - 6), UnitPoint(n + s * (k + 18), b - 6),
                             UnitPoint(f + s * (6 - e), b - 6), UnitPoint(f + s * (6 - e), b + 6), UnitPoint(n - 6 * s, b + 6),
                             UnitPoint(n - 6 * s, b - 6)});
      break;
    case 6:
      AddPolygon(*fHitPath, {UnitPoint(Pp - 6 * s, t - 6), UnitPoint(Pp + 18 * s, t - 6), UnitPoint(n + 18 * s, b - 6),
                             UnitPoint(f + s * (6 - e), b - 6), UnitPoint(f + s * (6 - e), b + 6), UnitPoint(n - 18 * s, b + 6)});
      break;
    case 7:
      AddPolygon(*fHitPath, {UnitPoint(n - 6 * s, t - 6), UnitPoint(n + 6 * s, t - 6), UnitPoint(n + 6 * s, b - 6), UnitPoint(f + 6 * s, b - 6),
                             UnitPoint(f + 6 * s, b + 6), UnitPoint(n - 6 * s, b + 6)});
      break;
    case 8:
      AddPolygon(*fHitPath, {UnitPoint(n - 18 * s, t - 6), UnitPoint(n + 6 * s, t - 6), UnitPoint(Pp + 6 * s, b - 6), UnitPoint(f + 6 * s, b - 6),
                             UnitPoint(f + 6 * s, b + 6), UnitPoint(Pp - 6 * s, b + 6)});
      break;
    default:
      break;
  }
}

void TModifierObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t H = int32_t{d.bottom} - d.top;
  const Sides sd = SidesOf(*this, d);
  const int32_t k = ZoomScaled(HostZoom(), 8);
  const int32_t e = divider <= 0 ? -divider : 0;
  int32_t topH = sd.n + sd.s * (H + k);
  if (fStyle == 6) topH = sd.n + sd.s * H;
  if (fStyle == 7 || fStyle == 8) topH = sd.n;
  const int32_t footH = fStyle == 8 ? sd.n + sd.s * H : sd.n;
  const int32_t farH = fStyle == 8 ? sd.f : sd.f - sd.s * e;
  handles = {HandleAt(topH, d.top), HandleAt(footH, d.bottom), HandleAt(farH, d.bottom)};
}

void TModifierObject::DragHandle(int16_t& handle, Point p) {
  // Worked out unreversed; a reversed modifier is mirrored about its centre.
  const int32_t axis = int32_t{fRect.left} + fRect.right;
  int32_t h = fReversedH ? axis - p.h : p.h;
  const int32_t v = p.v;
  int32_t t = fRect.top, l = fRect.left, b = fRect.bottom, r = fRect.right;
  const int32_t H = b - t, W = r - l;
  const int32_t e = fDividerPos <= 0 ? -fDividerPos : 0;
  if (handle == 1) {
    if (v < b) t = v;
    if (fStyle == 8 && h < r) l = h;
  } else if (handle == 2) {
    if (fStyle == 5 || fStyle == 6) {
      if (h < r - H) l = h;
      if (t + e < v && v < t + W) b = v;
    } else if (fStyle == 7) {
      if (h < r) l = h;
      if (v > t) b = v;
    } else if (fStyle == 8) {
      if (h - H < r) l = h - H;
      if (t < v && v < t + W) b = v;
    }
  } else if (handle == 3) {
    if (fStyle == 5 || fStyle == 6) {
      if (h > l + H) {
        r = h;
        if (fStyle == 6) fDividerPos = 0;
      } else if (h > l + 16) {
        fDividerPos = ClampCoord(h - r);
      }
    } else if (fStyle == 7) {
      if (h > l) r = h;
    } else if (fStyle == 8) {
      if (h > l + H) r = h;
    }
  }
  if (fReversedH) {
    // Mirror the unreversed result back about the old centre.
    const int32_t newLeft = axis - r, newRight = axis - l;
    l = newLeft;
    r = newRight;
  }
  fRect = ClampedRect(t, l, b, r);
}

// ---- branches -------------------------------------------------------------------------

void TBranchObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                              bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  const int32_t t = d.top, l = d.left, b = d.bottom, r = d.right;
  const int32_t y = (t + b) / 2 - 1;
  const int32_t g = (b - t) / 2;
  const int32_t a = std::min(ZoomScaled(HostZoom(), 54), g);
  const int32_t x = fReversedH ? l + a : r - 1 - a;
  if (fReversedH) {
    HStroke(render, y - g, x, r + 1, pen);
    HStroke(render, y + g, x, r + 1, pen);
  } else {
    HStroke(render, y - g, l, x + 1, pen);
    HStroke(render, y + g, l, x + 1, pen);
  }
  render->SaveState();
  RGBColor connector;
  GetLightenedPaletteColor(1, connector, 0.8f);
  render->SetForeColor(connector);
  VStroke(render, x, y - g, y + g + 1, pen);
  render->RestoreState();
  const int32_t forkH = fReversedH ? l : r;
  SlantStroke(render, float(forkH), float(y), float(x), float(y - g), pen);
  SlantStroke(render, float(forkH), float(y), float(x), float(y + g), pen);
}

void TBranchObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  const int32_t t = d.top, l = d.left, b = d.bottom, r = d.right;
  const int32_t m = (t + b) / 2;
  const int32_t g = (b - t) / 2;
  const int32_t arm = ZoomScaled(HostZoom(), 54);
  const int32_t a = arm < g + 8 ? arm : g;
  const int32_t x = r - a;
  std::vector<PointF> points = {UnitPoint(r + 12, m),         UnitPoint(x + 6, m - g - 6), UnitPoint(l - 6, m - g - 6), UnitPoint(l - 6, m - g + 6),
                                UnitPoint(x - 6, m - g + 6),  UnitPoint(r - 12, m),        UnitPoint(x - 6, m + g - 6), UnitPoint(l - 6, m + g - 6),
                                UnitPoint(l - 6, m + g + 6),  UnitPoint(x + 6, m + g + 6)};
  if (fReversedH)
    for (PointF& q : points) q.h = static_cast<float>(l + r) - q.h;
  AddPolygon(*fHitPath, points);
}

void TBranchObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t y = (int32_t{d.top} + d.bottom) / 2 - 1;
  const int32_t g = (int32_t{d.bottom} - d.top) / 2;
  const int32_t a = std::min(ZoomScaled(HostZoom(), 54), g);
  const int32_t x = fReversedH ? d.left + a : d.right - 1 - a;
  const int32_t fork = fReversedH ? d.left : d.right;
  const int32_t outer = fReversedH ? d.right : d.left;
  handles = {HandleAt(fork, y), HandleAt(outer, y - g), HandleAt(outer, y + g), HandleAt(x, y - g),
             HandleAt(x, y + g)};
}

void TBranchObject::DragHandle(int16_t& handle, Point p) {
  const int32_t least = ZoomScaled(HostZoom(), 54);
  int32_t t = fRect.top, l = fRect.left, b = fRect.bottom, r = fRect.right;
  auto moveFork = [&]() {
    if (fReversedH) {
      if (r - p.h >= least) l = p.h;
    } else if (p.h - l >= least) {
      r = p.h;
    }
  };
  auto moveOuter = [&]() {
    if (fReversedH) {
      if (p.h - l >= least) r = p.h;
    } else if (r - p.h >= least) {
      l = p.h;
    }
  };
  // The fork stays on the middle row: top and bottom move opposite ways.
  auto moveTop = [&]() {
    const int32_t delta = p.v - t;
    if (t + delta < b - delta) {
      t += delta;
      b -= delta;
    }
  };
  auto moveBottom = [&]() {
    const int32_t delta = p.v - b;
    if (b + delta > t - delta) {
      b += delta;
      t -= delta;
    }
  };
  switch (handle) {
    case 1:
      moveFork();
      break;
    case 2:
      moveOuter();
      moveTop();
      break;
    case 3:
      moveOuter();
      moveBottom();
      break;
    case 4:
      moveTop();
      break;
    case 5:
      moveBottom();
      break;
    default:
      break;
  }
  fRect = ClampedRect(t, l, b, r);
}

// ---- stands ---------------------------------------------------------------------------

void TStandardObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                                bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  const int32_t t = d.top, b = d.bottom;
  const int32_t k = ZoomScaled(HostZoom(), 8);
  const Sides sd = SidesOf(*this, d);
  const int32_t post = sd.n + sd.s * k;
  if (fReversedV) {
    HStroke(render, b - pen, post, sd.f, pen);
    VStroke(render, post, t + k, b, pen);
    SlantStroke(render, float(sd.n + 1), float(t + 1), float(sd.n + 1 + sd.s * k), float(t + k), pen);
    SlantStroke(render, float(sd.n + 1 + sd.s * k), float(t + k), float(sd.n + 1 + 2 * sd.s * k), float(t + 1), pen);
  } else {
    HStroke(render, t - pen, post, sd.f, pen);
    VStroke(render, post, t, b - k, pen);
    SlantStroke(render, float(sd.n + 1), float(b - 1), float(sd.n + 1 + sd.s * k), float(b - k), pen);
    SlantStroke(render, float(sd.n + 1 + sd.s * k), float(b - k), float(sd.n + 1 + 2 * sd.s * k), float(b - 1), pen);
  }
}

void TStandardObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  const int32_t t = d.top, b = d.bottom;
  const Sides sd = SidesOf(*this, d);
  const int32_t n = sd.n, f = sd.f, s = sd.s;
  const int32_t j = ZoomScaled(HostZoom(), 16);
  if (fReversedV)
    AddPolygon(*fHitPath, {UnitPoint(n, t), UnitPoint(n + s * j, t), UnitPoint(n + s * j, b - 6), UnitPoint(f + 6 * s, b - 6), UnitPoint(f + 6 * s, b + 6),
                           UnitPoint(n, b + 6)});
  else
    AddPolygon(*fHitPath, {UnitPoint(n, b), UnitPoint(n + s * j, b), UnitPoint(n + s * j, t + 6), UnitPoint(f + 6 * s, t + 6), UnitPoint(f + 6 * s, t - 6),
                           UnitPoint(n, t - 6)});
}

void TStandardObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const Sides sd = SidesOf(*this, d);
  const int32_t post = sd.n + sd.s * ZoomScaled(HostZoom(), 8);
  const int32_t end = fReversedV ? d.bottom : d.top;
  handles = {HandleAt(post, end), HandleAt(sd.f, end)};
}

void TStandardObject::DragHandle(int16_t& handle, Point p) {
  if (handle == 1) {
    if (fReversedV) {
      if (p.v > fRect.top) fRect.bottom = p.v;
    } else if (p.v < fRect.bottom) {
      fRect.top = p.v;
    }
  } else if (handle == 2) {
    if (fReversedH) {
      if (p.h < fRect.right) fRect.left = p.h;
    } else if (p.h > fRect.left) {
      fRect.right = p.h;
    }
  }
}

// ---- brackets -------------------------------------------------------------------------

void TBracketObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                               bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  HStroke(render, d.top, d.left, d.right + 1, pen);
  VStroke(render, fReversedH ? d.left : d.right, d.top, d.bottom, pen);
  HStroke(render, d.bottom - pen, d.left, d.right + 1, pen);
}

void TBracketObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  const int32_t t = d.top, l = d.left, b = d.bottom, r = d.right;
  std::vector<PointF> points = {UnitPoint(r + 6, b + 6), UnitPoint(r + 6, t - 6), UnitPoint(l - 6, t - 6), UnitPoint(l - 6, t + 6),
                                UnitPoint(r - 6, t + 6), UnitPoint(r - 6, b - 6), UnitPoint(l - 6, b - 6), UnitPoint(l - 6, b + 6)};
  if (fReversedH)
    for (PointF& q : points) q.h = static_cast<float>(Mirror(d, static_cast<int32_t>(q.h)));
  AddPolygon(*fHitPath, points);
}

void TBracketObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t closed = fReversedH ? d.left : d.right;
  const int32_t open = fReversedH ? d.right : d.left;
  handles = {HandleAt(closed, (int32_t{d.top} + d.bottom) / 2), HandleAt(open, d.top), HandleAt(open, d.bottom),
             HandleAt(closed, d.top), HandleAt(closed, d.bottom)};
}

void TBracketObject::DragHandle(int16_t& handle, Point p) {
  auto moveSide = [&](bool closedSide) {
    const bool right = closedSide != fReversedH;
    if (right)
      fRect.right = std::max(p.h, fRect.left);
    else
      fRect.left = std::min(p.h, fRect.right);
  };
  switch (handle) {
    case 1:
      moveSide(true);
      break;
    case 2:
    case 3:
      moveSide(false);
      break;
    case 4:
      fRect.top = std::min(p.v, fRect.bottom);
      break;
    case 5:
      fRect.bottom = std::max(p.v, fRect.top);
      break;
    default:
      break;
  }
}

// ---- arcs -----------------------------------------------------------------------------

void TArcObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                           bool /*exportFlag*/, bool bold) {
  const int32_t W = int32_t{d.right} - d.left;
  render->SetPenSize(bold ? 2.0f : 1.0f, bold ? 2.0f : 1.0f);
  if (fReversedH)
    render->DoFrameArc(ClampedRect(d.top, d.left, d.bottom, d.right + W), 90, 270);
  else
    render->DoFrameArc(ClampedRect(d.top, d.left - W, d.bottom, d.right), -90, 90);
}

void TArcObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  const double t = d.top, l = d.left, b = d.bottom, r = d.right;
  const int32_t H = int32_t{d.bottom} - d.top, W = int32_t{d.right} - d.left;
  const double cy = (int32_t{d.top} + d.bottom) / 2;
  const double A = (H + 12) / 2;
  const double Bo = W + 6;
  const double Ai = A - 12;
  // A frame 6 units wide or less has no inner edge: the band then runs to the
  // near side.
  const double Bi = std::max(W - 6, 0);
  auto root = [](double x) { return x > 0 ? std::sqrt(x) : 0.0; };
  std::vector<PointF> points;
  points.push_back(PF(l - 6, t - 6));
  points.push_back(PF(l, t - 6));
  for (int j = 1; j <= 8; ++j) points.push_back(PF(l + Bo * root(j / 8.0), cy - A * root(1 - j / 8.0)));
  for (int j = 1; j <= 8; ++j) points.push_back(PF(l + Bo * root((8 - j) / 8.0), cy + A * root(j / 8.0)));
  points.push_back(PF(l - 6, b));
  points.push_back(PF(l - 6, b - 12));
  points.push_back(PF(l, b - 12));
  for (int j = 1; j <= 8; ++j) points.push_back(PF(l + Bi * root(j / 8.0), cy + Ai * root(1 - j / 8.0)));
  for (int j = 1; j <= 8; ++j) points.push_back(PF(l + Bi * root((8 - j) / 8.0), cy - Ai * root(j / 8.0)));
  points.push_back(PF(l - 12, t - 6));
  if (fReversedH) {
    for (PointF& q : points) q.h = static_cast<float>(l + r - q.h);
    points.back() = PF(r, t - 6);
  }
  AddPolygon(*fHitPath, points);
}

void TArcObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t nearSide = fReversedH ? d.right : d.left;
  const int32_t farSide = fReversedH ? d.left : d.right;
  handles = {HandleAt(nearSide, d.top), HandleAt(nearSide, d.bottom),
             HandleAt(farSide, (int32_t{d.top} + d.bottom) / 2)};
}

void TArcObject::DragHandle(int16_t& handle, Point p) {
  const int32_t middle = (int32_t{fRect.left} + fRect.right) / 2;
  switch (handle) {
    case 1:
      fRect.top = std::min(p.v, fRect.bottom);
      break;
    case 2:
      fRect.bottom = std::max(p.v, fRect.top);
      break;
    case 3:
      if (fReversedH)
        fRect.left = ClampCoord(std::min<int32_t>(p.h, middle));
      else
        fRect.right = ClampCoord(std::max<int32_t>(p.h, middle));
      break;
    default:
      break;
  }
}


// The strokes, hit regions, handles and handle drags of lines, base lines,
// base modifiers, equals signs, text and boxes.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

namespace {

// A filled triangle whose tip is at (h, v) pointing along (dh, dv).
void DrawArrowhead(TRender* render, float h, float v, float dh, float dv, int32_t size) {
  const float length = std::sqrt(dh * dh + dv * dv);
  if (length <= 0 || size <= 0) return;
  const float ux = dh / length, uy = dv / length;
  const float baseH = h - ux * size, baseV = v - uy * size;
  const float half = size / 2.0f;
  TPath* path = render->GetPath();
  path->MoveTo(h, v);
  path->LineTo(baseH - uy * half, baseV + ux * half);
  path->LineTo(baseH + uy * half, baseV - ux * half);
  path->CloseFigure();
  render->DrawPath(true, false);
}

// Dashes of 6 on, 6 off along a straight stroke from a to b (a <= b).
template <class Stroke>
void Dashes(int32_t a, int32_t b, Stroke stroke) {
  for (int32_t x = a; x < b; x += 12) stroke(x, std::min(x + 6, b));
}

}  // namespace

// ---- lines ----------------------------------------------------------------------------

namespace {

struct LineEnds {
  float h1, v1, h2, v2;  // start (near side) and end (far side)
};

LineEnds SlantEnds(const TDiagramObject& o, const Rect& d) {
  const int32_t nearSide = o.fReversedH ? d.right : d.left;
  const int32_t farSide = o.fReversedH ? d.left : d.right;
  const int32_t startV = o.fReversedV ? d.top : d.bottom;
  const int32_t endV = o.fReversedV ? d.bottom : d.top;
  return LineEnds{float(nearSide), float(startV), float(farSide), float(endV)};
}

}  // namespace

void TLineObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                            bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  const int32_t arrow = ZoomScaled(HostZoom(), 10);
  if (fSlanted) {
    const LineEnds e = SlantEnds(*this, d);
    if (fDashed) {
      const float dh = e.h2 - e.h1, dv = e.v2 - e.v1;
      const float length = std::sqrt(dh * dh + dv * dv);
      if (length > 0) {
        const float ux = dh / length, uy = dv / length;
        float at = 0;
        for (; at + 6 <= length; at += 12)
          SlantStroke(render, e.h1 + ux * at, e.v1 + uy * at, e.h1 + ux * (at + 6), e.v1 + uy * (at + 6), pen);
        if (at < length && length - at > 1)
          SlantStroke(render, e.h1 + ux * at, e.v1 + uy * at, e.h1 + ux * std::min(at + 6, length),
                      e.v1 + uy * std::min(at + 6, length), pen);
      }
    } else {
      SlantStroke(render, e.h1, e.v1, e.h2, e.v2, pen);
    }
    if (fArrowhead) DrawArrowhead(render, e.h2, e.v2, e.h2 - e.h1, e.v2 - e.v1, arrow);
    return;
  }
  if (fVertical) {
    const int32_t x = (int32_t{d.left} + d.right) / 2;
    if (fDashed)
      Dashes(d.top, d.bottom, [&](int32_t a, int32_t b) { VStroke(render, x, a, b, pen); });
    else
      VStroke(render, x, d.top, d.bottom, pen);
    if (fArrowhead) {
      if (fReversedV)
        DrawArrowhead(render, float(x), float(d.bottom), 0, 1, arrow);
      else
        DrawArrowhead(render, float(x), float(d.top), 0, -1, arrow);
    }
    return;
  }
  const int32_t y = (int32_t{d.top} + d.bottom) / 2 - 1;
  if (fDashed)
    Dashes(d.left, d.right, [&](int32_t a, int32_t b) { HStroke(render, y, a, b, pen); });
  else
    HStroke(render, y, d.left, d.right, pen);
  if (fArrowhead) {
    if (fReversedH)
      DrawArrowhead(render, float(d.left), float(y), -1, 0, arrow);
    else
      DrawArrowhead(render, float(d.right), float(y), 1, 0, arrow);
  }
}

void TLineObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  if (fSlanted) {
    const LineEnds e = SlantEnds(*this, d);
    const float dh = e.h2 - e.h1, dv = e.v2 - e.v1;
    const float length = std::sqrt(dh * dh + dv * dv);
    // A line of no length has no direction: take it as running right.
    const float ux = length > 0 ? dh / length : 1.0f, uy = length > 0 ? dv / length : 0.0f;
    auto at = [&](float h, float v, float along, float across) {
      return PointF{h + std::round(along * ux * 6 - across * uy * 6), v + std::round(along * uy * 6 + across * ux * 6)};
    };
    AddPolygon(*fHitPath, {at(e.h1, e.v1, -1, -1), at(e.h2, e.v2, 1, -1), at(e.h2, e.v2, 1, 1), at(e.h1, e.v1, -1, 1)});
    return;
  }
  if (fVertical) {
    const int32_t c = (int32_t{d.left} + d.right) / 2;
    AddRectRegion(*fHitPath, ClampedRect(d.top - 6, c - 6, d.bottom + 6, c + 6));
    return;
  }
  const int32_t m = (int32_t{d.top} + d.bottom) / 2;
  AddRectRegion(*fHitPath, ClampedRect(m - 7, d.left - 6, m + 6, d.right + 6));
}

void TLineObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  handles.clear();
  if (fSlanted) {
    const LineEnds e = SlantEnds(*this, d);
    const bool startLeft = e.h1 <= e.h2;
    handles.push_back(startLeft ? HandleAt(int32_t(e.h1), int32_t(e.v1)) : HandleAt(int32_t(e.h2), int32_t(e.v2)));
    handles.push_back(startLeft ? HandleAt(int32_t(e.h2), int32_t(e.v2)) : HandleAt(int32_t(e.h1), int32_t(e.v1)));
  } else if (fVertical) {
    const int32_t c = (int32_t{d.left} + d.right) / 2;
    handles.push_back(HandleAt(c, d.top));
    handles.push_back(HandleAt(c, d.bottom));
  } else {
    const int32_t m = (int32_t{d.top} + d.bottom) / 2;
    handles.push_back(HandleAt(d.left, m));
    handles.push_back(HandleAt(d.right, m));
  }
}

void TLineObject::DragHandle(int16_t& handle, Point p) {
  int32_t t = fRect.top, l = fRect.left, b = fRect.bottom, r = fRect.right;
  if (fSlanted) {
    // The left end sits at the bottom when both or neither reversal is set.
    const bool leftAtBottom = fReversedH == fReversedV;
    const bool dragLeft = handle == 1;
    if (dragLeft) l = p.h; else r = p.h;
    const bool endAtBottom = dragLeft ? leftAtBottom : !leftAtBottom;
    if (endAtBottom) b = p.v; else t = p.v;
    if (t > b) {
      std::swap(t, b);
      fReversedV = !fReversedV;
    }
    if (l > r) {
      std::swap(l, r);
      fReversedH = !fReversedH;
      handle = dragLeft ? 2 : 1;
    }
    fRect = ClampedRect(t, l, b, r);
    return;
  }
  if (!fVertical) {
    const int32_t row = (t + b) / 2;
    const int32_t fixedH = handle == 1 ? r : l;
    const int32_t along = std::abs(p.h - fixedH);
    const int32_t across = std::abs(p.v - row);
    if (along <= kHitTolerance) return;
    if (along < across) {
      // Turns vertical, pivoting on its start end.
      const int32_t pivot = fReversedH ? r : l;
      l = pivot - 6;
      r = pivot + 6;
      fVertical = true;
      if (p.v > row) {
        fReversedV = true;
        t = row;
        b = p.v;
        handle = 2;
      } else {
        fReversedV = false;
        t = p.v;
        b = row;
        handle = 1;
      }
    } else if (handle == 1) {
      l = p.h;
      if (l > r) {
        std::swap(l, r);
        handle = 2;
        fReversedH = !fReversedH;
      }
    } else {
      r = p.h;
      if (r < l) {
        std::swap(l, r);
        handle = 1;
        fReversedH = !fReversedH;
      }
    }
  } else {
    const int32_t column = (l + r) / 2;
    const int32_t fixedV = handle == 1 ? b : t;
    const int32_t along = std::abs(p.v - fixedV);
    const int32_t across = std::abs(p.h - column);
    if (along <= kHitTolerance) return;
    if (across > along) {
      // Turns horizontal, pivoting on its start end.
      const int32_t pivot = fReversedV ? t : b;
      t = pivot - 6;
      b = pivot + 6;
      fVertical = false;
      if (p.h < column) {
        fReversedH = true;
        l = p.h;
        r = column;
        handle = 1;
      } else {
        fReversedH = false;
        l = column;
        r = p.h;
        handle = 2;
      }
    } else if (handle == 1) {
      t = p.v;
      if (t > b) {
        std::swap(t, b);
        handle = 2;
        fReversedV = !fReversedV;
      }
    } else {
      b = p.v;
      if (b < t) {
        std::swap(t, b);
        handle = 1;
        fReversedV = !fReversedV;
      }
    }
  }
  fRect = ClampedRect(t, l, b, r);
}

// ---- base lines -----------------------------------------------------------------------

void TBaselineObject::DrawShape(TRender* render, const Rect& d, int32_t divider, bool output, bool exportFlag,
                                bool bold) {
  TLineObject::DrawShape(render, d, divider, output, exportFlag, bold);
  VStroke(render, d.left + divider, d.top, d.bottom, bold ? 2 : 1);
}

void TBaselineObject::BuildHitPath(const Rect& d, int32_t divider) {
  fHitPath->Reset();
  const int32_t m = (int32_t{d.top} + d.bottom) / 2;
  const int32_t x = d.left + divider;
  AddRectRegion(*fHitPath, ClampedRect(m - 6, d.left - 6, m + 6, d.right + 6));
  AddRectRegion(*fHitPath, ClampedRect(d.top - 6, x - 6, d.bottom + 6, x + 6));
}

void TBaselineObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t m = (int32_t{d.top} + d.bottom) / 2;
  handles = {HandleAt(d.left, m), HandleAt(d.right, m)};
}

void TBaselineObject::DragHandle(int16_t& handle, Point p) {
  const int32_t dividerAt = fRect.left + fDividerPos;
  if (handle == 1) {
    if (p.h < dividerAt) {
      fDividerPos = ClampCoord(fDividerPos + (fRect.left - p.h));
      fRect.left = p.h;
    }
  } else if (handle == 2) {
    if (p.h > dividerAt) fRect.right = p.h;
  }
}

// ---- base modifiers -------------------------------------------------------------------

void TBaseModifierObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                                    bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  const int32_t t = d.top, l = d.left, b = d.bottom, r = d.right;
  const int32_t H = b - t;
  const int32_t y = (t + b) / 2 - 1;
  const int32_t s = fReversedH ? -1 : 1;
  const int32_t nearSide = fReversedH ? r : l;
  const int32_t k = ZoomScaled(HostZoom(), 8);
  switch (fStyle) {
    case 1:
      HStroke(render, y, l, r + 1, pen);
      VStroke(render, nearSide, t, (t + b) / 2, pen);
      break;
    case 2:
      if (fReversedH)
        HStroke(render, y, l, r - H / 2 + 1, pen);
      else
        HStroke(render, y, l + H / 2, r + 1, pen);
      SlantStroke(render, float(nearSide), float(t), float(nearSide + s * (H / 2)), float(y), pen);
      break;
    case 3:
      HStroke(render, y, l, r + 1, pen);
      VStroke(render, nearSide, t, b + 1, pen);
      VStroke(render, nearSide + s * k, t + H / 4, b - H / 4 + 1, pen);
      break;
    case 4:
      HStroke(render, y, l, r, pen);
      VStroke(render, nearSide, t, (t + b) / 2, pen);
      VStroke(render, nearSide + s * k, t, (t + b) / 2, pen);
      break;
    default:
      break;
  }
}

void TBaseModifierObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  const int32_t t = d.top, b = d.bottom;
  const int32_t s = fReversedH ? -1 : 1;
  const int32_t n = fReversedH ? d.right : d.left;
  const int32_t f = fReversedH ? d.left : d.right;
  const int32_t m = (t + b) / 2;
  const int32_t k = ZoomScaled(HostZoom(), 8);
  const int32_t g = (b - t) / 2;
  switch (fStyle) {
    case 1:
      AddPolygon(*fHitPath, {UnitPoint(n - 6 * s, t - 6), UnitPoint(n + 6 * s, t - 6), UnitPoint(n + 6 * s, m - 6), UnitPoint(f + 6 * s, m - 6),
                             UnitPoint(f + 6 * s, m + 6), UnitPoint(n - 6 * s, m + 6)});
      break;
    case 2:
      AddPolygon(*fHitPath, {UnitPoint(n - 18 * s, t - 6), UnitPoint(n + 6 * s, t - 6), UnitPoint(n + s * (g + 6), m - 6),
                             UnitPoint(f + 6 * s, m - 6), UnitPoint(f + 6 * s, m + 6), UnitPoint(n + s * (g - 6), m + 6)});
      break;
    case 3:
      AddPolygon(*fHitPath, {UnitPoint(n - 6 * s, t - 6), UnitPoint(n + s * (k + 6), t - 6), UnitPoint(n + s * (k + 6), m - 6),
                             UnitPoint(f + 6 * s, m - 6), UnitPoint(f + 6 * s, m + 6), UnitPoint(n + s * (k + 6), m + 6),
                             UnitPoint(n + s * (k + 6), b + 6), UnitPoint(n - 6 * s, b + 6)});
      break;
    case 4:
      AddPolygon(*fHitPath, {UnitPoint(n - 6 * s, t - 6), UnitPoint(n + s * (k + 6), t - 6), UnitPoint(n + s * (k + 6), m - 6),
                             UnitPoint(f + 6 * s, m - 6), UnitPoint(f + 6 * s, m + 6), UnitPoint(n - 6 * s, m + 6)});
      break;
    default:
      break;
  }
}

void TBaseModifierObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t m = (int32_t{d.top} + d.bottom) / 2;
  if (fStyle == 2) {
    const int32_t s = fReversedH ? -1 : 1;
    const int32_t n = fReversedH ? d.right : d.left;
    const int32_t f = fReversedH ? d.left : d.right;
    handles = {HandleAt(n + s * ((int32_t{d.bottom} - d.top) / 2), m), HandleAt(f, m)};
  } else {
    handles = {HandleAt(d.left, m), HandleAt(d.right, m)};
  }
}

void TBaseModifierObject::DragHandle(int16_t& handle, Point p) {
  if (fStyle != 2) {
    const bool wasSlanted = fSlanted;
    fSlanted = false;
    fVertical = false;
    // Dragged as a straight horizontal line that never turns.
    const int32_t row = (int32_t{fRect.top} + fRect.bottom) / 2;
    TLineObject::DragHandle(handle, Point{ClampCoord(row), p.h});
    fSlanted = wasSlanted;
    return;
  }
  const int32_t s = fReversedH ? -1 : 1;
  const int32_t dd = (int32_t{fRect.bottom} - fRect.top) / 2;
  int32_t n = fReversedH ? fRect.right : fRect.left;
  int32_t f = fReversedH ? fRect.left : fRect.right;
  if (handle == 1) {
    if (s * (f - p.h) > 0) n = p.h - s * dd;
  } else if (handle == 2) {
    if (s * (p.h - (n + s * dd)) > 0) f = p.h;
  }
  fRect.left = ClampCoord(fReversedH ? f : n);
  fRect.right = ClampCoord(fReversedH ? n : f);
}

// ---- equals signs ---------------------------------------------------------------------

void TEqualsObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                              bool /*exportFlag*/, bool bold) {
  const float z = HostZoom();
  const double e = (int32_t{d.right} - d.left) / 8.0;
  const int32_t d1 = RoundSingleToInt(z * e);
  const int32_t d2 = RoundSingleToInt(2 * z * e);
  const int32_t cx = (int32_t{d.left} + d.right) / 2;
  const int32_t cy = (int32_t{d.top} + d.bottom) / 2;
  const int32_t pen = bold ? 2 : 1;
  HStroke(render, cy - d1, cx - d2, cx + d2 + 1, pen);
  HStroke(render, cy + d1, cx - d2, cx + d2 + 1, pen);
}

// ---- boxes ----------------------------------------------------------------------------

void TBoxObject::DrawShape(TRender* render, const Rect& d, int32_t /*divider*/, bool /*output*/,
                           bool /*exportFlag*/, bool bold) {
  const int32_t pen = bold ? 2 : 1;
  HStroke(render, d.top - pen, d.left, d.right + 1, pen);
  HStroke(render, d.bottom - pen, d.left, d.right + 1, pen);
  VStroke(render, d.left, d.top - 1, d.bottom, pen);
  VStroke(render, d.right, d.top - 1, d.bottom, pen);
}

void TBoxObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  SetBandRegion(*fHitPath, GrowRect(d, kHitTolerance), d);
}

void TBoxObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  handles = {HandleAt(d.left, d.top), HandleAt(d.right, d.top), HandleAt(d.right, d.bottom),
             HandleAt(d.left, d.bottom)};
}

void TBoxObject::DragHandle(int16_t& handle, Point p) {
  const bool left = handle == 1 || handle == 4;
  const bool top = handle == 1 || handle == 2;
  if (handle < 1 || handle > 4) return;
  if (left)
    fRect.left = std::min(p.h, fRect.right);
  else
    fRect.right = std::max(p.h, fRect.left);
  if (top)
    fRect.top = std::min(p.v, fRect.bottom);
  else
    fRect.bottom = std::max(p.v, fRect.top);
}


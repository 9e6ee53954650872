#include "platform/drawing/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/drawing/view_units.h"

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

void AppendArc(std::vector<PointF>& out, float l, float t, float w, float h, float start,
               float sweep) {
  double cx = l + w / 2.0, cy = t + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  int steps = std::max(4, int(std::ceil(std::abs(sweep) / 5.0)));
  for (int i = 0; i <= steps; i++) {
    double a = (start + sweep * double(i) / steps) * kDegrees;
    out.push_back(PointF{float(cx + rx * std::cos(a)), float(cy - ry * std::sin(a))});
  }
}

void AppendRoundRect(std::vector<PointF>& out, float l, float t, float w, float h, float r) {
  float d = 2 * r;
  AppendArc(out, l + w - d, t, d, d, 0, 90);
  AppendArc(out, l, t, d, d, 90, 90);
  AppendArc(out, l, t + h - d, d, d, 180, 90);
  AppendArc(out, l + w - d, t + h - d, d, d, 270, 90);
}

bool InPolygon(const std::vector<PointF>& poly, float h, float v) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const PointF& a = poly[i];
    const PointF& b = poly[j];
    if ((a.v > v) != (b.v > v)) {
      float x = a.h + (v - a.v) * (b.h - a.h) / (b.v - a.v);
      if (h < x) inside = !inside;
    }
  }
  return inside;
}

// Non-zero winding test of a pixel polygon.
bool InPixelPolygon(const std::vector<TPoint>& poly, int32_t x, int32_t y) {
  if (poly.size() < 3) return false;
  double px = x + 0.5, py = y + 0.5;
  int winding = 0;
  for (size_t i = 0; i < poly.size(); i++) {
    const TPoint& a = poly[i];
    const TPoint& b = poly[(i + 1) % poly.size()];
    double cross = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
    if (a.y <= py) {
      if (b.y > py && cross > 0) winding++;
    } else if (b.y <= py && cross < 0) {
      winding--;
    }
  }
  return winding != 0;
}

int32_t ToPixels(float v) { return RoundSingleToInt(v * float(gLastScaleFactor) / 96.0f); }

std::vector<TPoint> PixelPolygon(const std::vector<PointF>& points) {
  std::vector<TPoint> out;
  out.reserve(points.size());
  for (const PointF& p : points) out.push_back(TPoint{ToPixels(p.h), ToPixels(p.v)});
  return out;
}

}  // namespace

// ---- Shapes ------------------------------------------------------------------

void TPathShape::Offset(float dh, float dv) {
  for (TPathElement& e : elements) {
    e.a += dh;
    e.b += dv;
  }
  for (auto& [mode, shape] : combined) {
    auto moved = std::make_shared<TPathShape>(*shape);
    moved->Offset(dh, dv);
    shape = moved;
  }
}

std::vector<std::vector<PointF>> TPathShape::Flatten() const {
  std::vector<std::vector<PointF>> figures;
  PointF current;
  auto open = [&]() -> std::vector<PointF>& {
    if (figures.empty()) figures.push_back({current});
    return figures.back();
  };
  for (const TPathElement& e : elements) {
    switch (e.kind) {
      case TPathElement::kMoveTo:
        current = PointF{e.a, e.b};
        figures.push_back({current});
        break;
      case TPathElement::kLineTo:
        current = PointF{e.a, e.b};
        open().push_back(current);
        break;
      case TPathElement::kArcTo: {
        std::vector<PointF>& f = open();
        AppendArc(f, e.a, e.b, e.c, e.d, e.e, e.f);
        current = f.back();
        break;
      }
      case TPathElement::kEllipse:
        figures.push_back({});
        AppendArc(figures.back(), e.a, e.b, e.c, e.d, 0, 360);
        current = figures.back().front();
        figures.push_back({current});
        break;
      case TPathElement::kRoundRect:
        figures.push_back({});
        AppendRoundRect(figures.back(), e.a, e.b, e.c, e.d, e.e);
        current = figures.back().front();
        figures.push_back({current});
        break;
      case TPathElement::kClose:
        if (!figures.empty() && !figures.back().empty()) current = figures.back().front();
        figures.push_back({current});
        break;
    }
  }
  std::erase_if(figures, [](const std::vector<PointF>& f) { return f.size() < 2; });
  return figures;
}

bool TPathShape::Contains(float h, float v) const {
  bool own = false;
  for (const std::vector<PointF>& f : Flatten()) {
    if (InPolygon(f, h, v)) own = !own;
  }
  bool others = false;
  for (const auto& [mode, shape] : combined) {
    bool in = shape->Contains(h, v);
    others = mode == kPathCombineExclude ? (others && !in) : (others || in);
  }
  return own != others;
}

bool TPathShape::Bounds(BWRect& r) const {
  bool any = false;
  auto grow = [&](const PointF& p) {
    if (!any) {
      r = BWRect{p.h, p.h, p.v, p.v};
      any = true;
    } else {
      r.left = std::min(r.left, p.h);
      r.right = std::max(r.right, p.h);
      r.top = std::min(r.top, p.v);
      r.bottom = std::max(r.bottom, p.v);
    }
  };
  for (const std::vector<PointF>& f : Flatten()) {
    for (const PointF& p : f) grow(p);
  }
  for (const auto& [mode, shape] : combined) {
    BWRect b;
    if (mode != kPathCombineExclude && shape->Bounds(b)) {
      grow(PointF{b.left, b.top});
      grow(PointF{b.right, b.bottom});
    }
  }
  if (!any) r = BWRect{};
  return any;
}

bool TPixelRegion::Contains(int32_t x, int32_t y) const {
  bool inside = false;
  for (const auto& [cut, polygon] : parts) {
    bool in = InPixelPolygon(polygon, x, y);
    inside = cut ? (inside && !in) : (inside || in);
  }
  return inside;
}

// ---- TPath --------------------------------------------------------------------

TPath::TPath() { TPath::Reset(); }

TPath::~TPath() = default;

void TPath::BeginFigureAt(float h, float v) {
  fShape.elements.push_back(TPathElement{TPathElement::kMoveTo, h, v});
  fFigures++;
  fFigureOpen = true;
}

void TPath::EndFigure(bool closed) {
  if (!fFigureOpen) return;
  if (closed) fShape.elements.push_back(TPathElement{TPathElement::kClose});
  fFigureOpen = false;
}

void TPath::FlushPolygon() {
  if (fRegionTracking && !fPolygon.empty()) {
    fRegion.parts.emplace_back(false, std::move(fPolygon));
    fPolygon.clear();
  }
}

void TPath::ResetTo(float h, float v) {
  Reset();
  fCurrent = PointF{h, v};
}

void TPath::LineTo(float h, float v) {
  if (!fFigureOpen) BeginFigureAt(fCurrent.h, fCurrent.v);
  fShape.elements.push_back(TPathElement{TPathElement::kLineTo, h, v});
  if (fRegionTracking) AddRegionPoint(h, v);
  fCurrent = PointF{h, v};
}

void TPath::MoveTo(float h, float v) {
  if (h == fCurrent.h && v == fCurrent.v) return;
  EndFigure(false);
  BeginFigureAt(h, v);
  if (fRegionTracking) {
    FlushPolygon();
    AddRegionPoint(h, v);
  }
  fCurrent = PointF{h, v};
}

void TPath::AddRect(const BWRect& r) {
  if (!(fFigureOpen && fCurrent.h == r.left && fCurrent.v == r.top)) {
    EndFigure(false);
    BeginFigureAt(r.left, r.top);
  }
  for (PointF p : {PointF{r.right, r.top}, PointF{r.right, r.bottom}, PointF{r.left, r.bottom},
                   PointF{r.left, r.top}}) {
    fShape.elements.push_back(TPathElement{TPathElement::kLineTo, p.h, p.v});
  }
  if (fRegionTracking) {
    fRegion.parts.emplace_back(
        false, PixelPolygon({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}));
  }
}

void TPath::CloseFigure() { EndFigure(true); }

void TPath::Reset() {
  fShape = TPathShape();
  fFigures = 0;
  fRegion = TPixelRegion();
  fPolygon.clear();
  fFigureOpen = false;
}

void TPath::Offset(float dh, float dv) {
  if (!HasGeometry()) return;
  TPathShape moved = fShape;
  moved.Offset(dh, dv);
  int32_t figures = fFigures;
  Reset();  // the region does not move along
  fShape = std::move(moved);
  fFigures = figures;
}

void TPath::GetBounds(BWRect& r) {
  EndFigure(false);
  FlushPolygon();
  fShape.Bounds(r);
}

void TPath::Assign(TPath* other) {
  if (other == this) return;
  Reset();
  if (other == nullptr) return;
  other->EndFigure(false);
  other->FlushPolygon();
  fShape = other->fShape;
  fFigures = other->fFigures;
  if (fRegionTracking && !other->fRegion.Empty()) fRegion = other->fRegion;
}

void TPath::SetToRect(const BWRect& r) {
  Reset();
  AddRect(r);
}

void TPath::AddPath(TPath* other) { Combine(other, kPathCombineUnion); }
void TPath::SubtractPath(TPath* other) { Combine(other, kPathCombineExclude); }

void TPath::Combine(TPath* other, int32_t mode) {
  if (other == nullptr || other == this || !other->HasGeometry()) return;
  if (!HasGeometry()) {
    if (mode == kPathCombineUnion) Assign(other);
    return;
  }
  EndFigure(false);
  FlushPolygon();
  other->EndFigure(false);
  other->FlushPolygon();
  // The present outline becomes the first operand of the combination.
  auto own = std::make_shared<TPathShape>(std::move(fShape));
  fShape = TPathShape();
  fShape.combined.emplace_back(kPathCombineUnion, own);
  fShape.combined.emplace_back(mode, std::make_shared<TPathShape>(other->fShape));
  if (mode == kPathCombineUnion) fFigures += other->fFigures;
  if (fRegionTracking && !other->fRegion.Empty()) {
    for (const auto& [cut, polygon] : other->fRegion.parts) {
      bool remove = mode == kPathCombineExclude ? !cut : cut;
      fRegion.parts.emplace_back(remove, polygon);
    }
  }
}

bool TPath::ContainsPoint(const PointF& p) {
  if (!HasGeometry()) return false;
  EndFigure(false);
  return fShape.Contains(p.h, p.v);
}

void TPath::AddArc(const Rect& r, bool fill, float startAngle, float endAngle) {
  float l = r.left, t = r.top, w = float(r.right - r.left), h = float(r.bottom - r.top);
  float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
  if (startAngle == 0 && endAngle == 360) {
    EndFigure(false);
    fShape.elements.push_back(TPathElement{TPathElement::kEllipse, l, t, w, h});
    fFigures++;
    fCurrent = PointF{cx + w / 2, cy};
    return;
  }
  double a = startAngle * kDegrees, b = endAngle * kDegrees;
  PointF start{float(cx + w / 2 * std::cos(a)), float(cy - h / 2 * std::sin(a))};
  PointF end{float(cx + w / 2 * std::cos(b)), float(cy - h / 2 * std::sin(b))};
  EndFigure(false);
  if (fill) {
    BeginFigureAt(cx, cy);
    fShape.elements.push_back(TPathElement{TPathElement::kLineTo, start.h, start.v});
  } else {
    BeginFigureAt(start.h, start.v);
  }
  // Counter-clockwise when the end angle is the larger, else clockwise; both
  // on this ellipse.
  double sweep;
  if (endAngle > startAngle) {
    sweep = std::fmod(double(endAngle) - startAngle, 360.0);
    if (sweep == 0) sweep = 360;
  } else {
    sweep = -std::fmod(double(startAngle) - endAngle, 360.0);
  }
  fShape.elements.push_back(TPathElement{TPathElement::kArcTo, l, t, w, h, startAngle, float(sweep)});
  fCurrent = end;
  EndFigure(fill);
}

void TPath::AddRoundRect(const Rect& r, int16_t cornerSize, uint8_t corners, bool fill,
                         bool reverse) {
  (void)fill;
  EndFigure(false);
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  int32_t size = cornerSize;
  if (w / 2 < size) size = w;
  if (h / 2 < size) size = h;
  float m = float(size) / 2;
  float l = r.left, t = r.top, rr = r.right, b = r.bottom;
  auto line = [&](float x, float y) {
    fShape.elements.push_back(TPathElement{TPathElement::kLineTo, x, y});
  };
  auto arc = [&](float x, float y, float start, float sweep) {
    fShape.elements.push_back(TPathElement{TPathElement::kArcTo, x, y, 2 * m, 2 * m, start, sweep});
  };
  if (corners == kCornerAll) {
    fShape.elements.push_back(TPathElement{TPathElement::kRoundRect, l, t, float(w), float(h), m});
    fFigures++;
  } else {
    float d = 2 * m;
    bool tl = corners & kCornerTopLeft, bl = corners & kCornerBottomLeft;
    bool br = corners & kCornerBottomRight, tr = corners & kCornerTopRight;
    if (!reverse) {
      BeginFigureAt(tl ? l + m : l, t);
      if (tl) arc(l, t, 90, 90); else line(l, t);
      line(l, bl ? b - m : b);
      if (bl) arc(l, b - d, 180, 90); else line(l, b);
      line(br ? rr - m : rr, b);
      if (br) arc(rr - d, b - d, 270, 90); else line(rr, b);
      line(rr, tr ? t + m : t);
      if (tr) arc(rr - d, t, 0, 90); else line(rr, t);
    } else {
      BeginFigureAt(tr ? rr - m : rr, t);
      if (tr) arc(rr - d, t, 90, -90); else line(rr, t);
      line(rr, br ? b - m : b);
      if (br) arc(rr - d, b - d, 0, -90); else line(rr, b);
      line(bl ? l + m : l, b);
      if (bl) arc(l, b - d, 270, -90); else line(l, b);
      line(l, tl ? t + m : t);
      if (tl) arc(l, t, 180, -90); else line(l, t);
    }
    EndFigure(true);
  }
  fFigureOpen = false;
  if (fRegionTracking) {
    // The region rounds all four corners whatever the flags.
    FlushPolygon();
    std::vector<PointF> outline;
    AppendRoundRect(outline, l, t, float(w), float(h), m);
    fRegion.parts.emplace_back(reverse, PixelPolygon(outline));
  }
}

void TPath::EnableRegion() { fRegionTracking = true; }

void TPath::AddRegionPoint(float h, float v) { fPolygon.push_back(TPoint{ToPixels(h), ToPixels(v)}); }

bool TPath::RegionContains(int32_t x, int32_t y) {
  FlushPolygon();
  return fRegion.Contains(x, y);
}

bool TPath::HasRegion() {
  FlushPolygon();
  return !fRegion.Empty();
}

const TPixelRegion& TPath::Region() {
  FlushPolygon();
  return fRegion;
}

// ---- Print path: whole points, rounded to nearest with halves to even -------

static TPoint PrintPoint(float h, float v) {
  return TPoint{int32_t(std::nearbyint(h)), int32_t(std::nearbyint(v))};
}

void TPrintPath::ResetTo(float h, float v) {
  Reset();
  fPoints.push_back(PrintPoint(h, v));
  fTypes.push_back(kPointMoveTo);
  fFigureOpen = true;
  fCurrent = PointF{h, v};
}

void TPrintPath::LineTo(float h, float v) {
  fPoints.push_back(PrintPoint(h, v));
  fTypes.push_back(kPointLineTo);
  fCurrent = PointF{h, v};
}

void TPrintPath::MoveTo(float h, float v) {
  if (h == fCurrent.h && v == fCurrent.v) return;
  if (fFigureOpen) CloseFigure();
  fPoints.push_back(PrintPoint(h, v));
  fTypes.push_back(kPointMoveTo);
  fFigureOpen = true;
  fCurrent = PointF{h, v};
}

void TPrintPath::AddRect(const BWRect& r) {
  if (fFigureOpen) {
    if (fCurrent.h != r.left || fCurrent.v != r.top) {
      CloseFigure();
      fPoints.push_back(PrintPoint(r.left, r.top));
      fTypes.push_back(kPointMoveTo);
    }
  } else {
    ResetTo(r.left, r.top);
  }
  LineTo(r.right, r.top);
  LineTo(r.right, r.bottom);
  LineTo(r.left, r.bottom);
  LineTo(r.left, r.top);
  fFigureOpen = true;
}

void TPrintPath::CloseFigure() {
  if (!fTypes.empty()) fTypes.back() |= kPointCloseFigure;
  fFigureOpen = false;
}

void TPrintPath::Reset() {
  fPoints.clear();
  fTypes.clear();
  fFigureOpen = false;
}

void TPrintPath::Offset(float dh, float dv) {
  int32_t h = int32_t(std::nearbyint(dh)), v = int32_t(std::nearbyint(dv));
  for (TPoint& p : fPoints) {
    p.x += h;
    p.y += v;
  }
}

void TPrintPath::GetBounds(BWRect& r) {
  r = BWRect{};
  if (fPoints.empty()) return;
  int32_t l = fPoints[0].x, rt = l, t = fPoints[0].y, b = t;
  for (const TPoint& p : fPoints) {
    l = std::min(l, p.x);
    rt = std::max(rt, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  r = BWRect{float(int16_t(l)), float(int16_t(rt)), float(int16_t(t)), float(int16_t(b))};
}

void TPrintPath::Assign(TPath* other) {
  auto* print = dynamic_cast<TPrintPath*>(other);
  if (print == nullptr || print == this) return;
  fPoints = print->fPoints;
  fTypes = print->fTypes;
}

void TPrintPath::SetToRect(const BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  Reset();
  fPoints = {TPoint{q.left, q.top}, TPoint{q.right, q.top}, TPoint{q.right, q.bottom},
             TPoint{q.left, q.bottom}};
  fTypes = {kPointMoveTo, kPointLineTo, kPointLineTo, uint8_t(kPointLineTo | kPointCloseFigure)};
}

void TPrintPath::AddPath(TPath* other) {
  auto* print = dynamic_cast<TPrintPath*>(other);
  if (print == nullptr || print == this) return;
  fPoints.insert(fPoints.end(), print->fPoints.begin(), print->fPoints.end());
  fTypes.insert(fTypes.end(), print->fTypes.begin(), print->fTypes.end());
}

bool TPrintPath::ContainsPoint(const PointF&) { return false; }

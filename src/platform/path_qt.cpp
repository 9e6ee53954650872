#include "platform/path_qt.h"

#include <cmath>

#include "platform/view_units.h"

namespace {
int32_t RoundAway(float v) { return RoundSingleToInt(v); }
int32_t ToPixels(float v) { return RoundAway(v * float(gLastScaleFactor) / 96.0f); }
QRect PixelRect(const BWRect& r) {
  int32_t l = ToPixels(r.left), t = ToPixels(r.top);
  return QRect(l, t, ToPixels(r.right) - l, ToPixels(r.bottom) - t);
}
QRectF RectFOf(const Rect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }
}  // namespace

TPath::TPath() : fPriv(std::make_unique<TPathPrivate>()) { TPath::Reset(); }

TPath::~TPath() = default;

const QPainterPath& PathGeometry(TPath& path) { return path.Private()->path; }

bool TPath::HasGeometry() const { return fPriv->hasGeometry; }
bool TPath::IsFigureOpen() const { return fFigureOpen; }
int32_t TPath::FigureCount() const { return fPriv->figures; }
bool TPath::TracksRegion() const { return fRegionTracking; }

void TPath::BeginFigureAt(float h, float v) {
  fPriv->path.moveTo(h, v);
  fPriv->hasGeometry = true;
  fPriv->figures++;
  fFigureOpen = true;
}

void TPath::EndFigure(bool closed) {
  if (!fFigureOpen) return;
  if (closed) fPriv->path.closeSubpath();
  fFigureOpen = false;
}

void TPath::FlushPolygon() {
  if (fRegionTracking && fPriv->polygon.size() > 0) {
    fPriv->region = fPriv->region.united(QRegion(fPriv->polygon, Qt::WindingFill));
    fPriv->polygon.clear();
  }
}

void TPath::ResetTo(float h, float v) {
  Reset();
  fCurrent = PointF{h, v};
}

void TPath::LineTo(float h, float v) {
  if (!fFigureOpen) BeginFigureAt(fCurrent.h, fCurrent.v);
  fPriv->path.lineTo(h, v);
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
  fPriv->path.lineTo(r.right, r.top);
  fPriv->path.lineTo(r.right, r.bottom);
  fPriv->path.lineTo(r.left, r.bottom);
  fPriv->path.lineTo(r.left, r.top);
  if (fRegionTracking) fPriv->region = fPriv->region.united(PixelRect(r));
}

void TPath::CloseFigure() { EndFigure(true); }

void TPath::Reset() {
  fPriv->path = QPainterPath();
  fPriv->path.setFillRule(Qt::OddEvenFill);
  fPriv->hasGeometry = false;
  fPriv->figures = 0;
  fPriv->region = QRegion();
  fPriv->polygon.clear();
  fFigureOpen = false;
}

void TPath::Offset(float dh, float dv) {
  if (!fPriv->hasGeometry) return;
  QPainterPath moved = fPriv->path.translated(dh, dv);
  int32_t figures = fPriv->figures;
  Reset();
  fPriv->path = moved;
  fPriv->hasGeometry = true;
  fPriv->figures = figures;
}

void TPath::GetBounds(BWRect& r) {
  EndFigure(false);
  FlushPolygon();
  QRectF b = fPriv->path.boundingRect();
  r = BWRect{float(b.left()), float(b.right()), float(b.top()), float(b.bottom())};
  if (!fPriv->hasGeometry) r = BWRect{};
}

void TPath::Assign(TPath* other) {
  Reset();
  if (other == nullptr || other == this) return;
  other->EndFigure(false);
  other->FlushPolygon();
  fPriv->path = other->fPriv->path;
  fPriv->hasGeometry = other->fPriv->hasGeometry;
  fPriv->figures = other->fPriv->figures;
  if (fRegionTracking && !other->fPriv->region.isEmpty()) fPriv->region = other->fPriv->region;
}

void TPath::SetToRect(const BWRect& r) {
  Reset();
  AddRect(r);
}

void TPath::AddPath(TPath* other) { Combine(other, kPathCombineUnion); }
void TPath::SubtractPath(TPath* other) { Combine(other, kPathCombineExclude); }

void TPath::Combine(TPath* other, int32_t mode) {
  if (other == nullptr || other == this || !other->fPriv->hasGeometry) return;
  if (!fPriv->hasGeometry) {
    if (mode == kPathCombineUnion) Assign(other);
    return;
  }
  EndFigure(false);
  FlushPolygon();
  other->EndFigure(false);
  other->FlushPolygon();
  QPainterPath combined = mode == kPathCombineExclude ? fPriv->path.subtracted(other->fPriv->path)
                                                      : fPriv->path.united(other->fPriv->path);
  combined.setFillRule(Qt::OddEvenFill);
  fPriv->path = combined;
  fPriv->figures += mode == kPathCombineExclude ? 0 : other->fPriv->figures;
  if (fRegionTracking && !other->fPriv->region.isEmpty()) {
    fPriv->region = mode == kPathCombineExclude ? fPriv->region.subtracted(other->fPriv->region)
                                                : fPriv->region.united(other->fPriv->region);
  }
}

bool TPath::ContainsPoint(const PointF& p) {
  if (!fPriv->hasGeometry) return false;
  EndFigure(false);
  return fPriv->path.contains(QPointF(p.h, p.v));
}

void TPath::AddArc(const Rect& r, bool fill, float startAngle, float endAngle) {
  QRectF box = RectFOf(r);
  float cx = float(r.left + r.right) / 2, cy = float(r.top + r.bottom) / 2;
  float rx = float(r.right - r.left) / 2, ry = float(r.bottom - r.top) / 2;
  if (startAngle == 0 && endAngle == 360) {
    EndFigure(false);
    fPriv->path.addEllipse(box);
    fPriv->hasGeometry = true;
    fPriv->figures++;
    fCurrent = PointF{cx + rx, cy};
    return;
  }
  double a = startAngle * M_PI / 180.0, b = endAngle * M_PI / 180.0;
  PointF start{float(cx + rx * std::cos(a)), float(cy - ry * std::sin(a))};
  PointF end{float(cx + rx * std::cos(b)), float(cy - ry * std::sin(b))};
  EndFigure(false);
  if (fill) {
    BeginFigureAt(cx, cy);
    fPriv->path.lineTo(start.h, start.v);
  } else {
    BeginFigureAt(start.h, start.v);
  }
  // Counter-clockwise from start to end when the end angle is larger, else
  // clockwise, on the same ellipse.
  double sweep;
  if (endAngle > startAngle) {
    sweep = std::fmod(double(endAngle) - startAngle, 360.0);
    if (sweep == 0) sweep = 360;
  } else {
    sweep = -std::fmod(double(startAngle) - endAngle, 360.0);
  }
  fPriv->path.arcTo(box, startAngle, sweep);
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
  QPainterPath& path = fPriv->path;
  if (corners == kCornerAll) {
    path.addRoundedRect(QRectF(l, t, w, h), m, m);
    fPriv->hasGeometry = true;
    fPriv->figures++;
  } else {
    float d = 2 * m;
    bool tl = corners & kCornerTopLeft, bl = corners & kCornerBottomLeft;
    bool br = corners & kCornerBottomRight, tr = corners & kCornerTopRight;
    if (!reverse) {
      BeginFigureAt(tl ? l + m : l, t);
      if (tl) path.arcTo(QRectF(l, t, d, d), 90, 90); else path.lineTo(l, t);
      path.lineTo(l, bl ? b - m : b);
      if (bl) path.arcTo(QRectF(l, b - d, d, d), 180, 90); else path.lineTo(l, b);
      path.lineTo(br ? rr - m : rr, b);
      if (br) path.arcTo(QRectF(rr - d, b - d, d, d), 270, 90); else path.lineTo(rr, b);
      path.lineTo(rr, tr ? t + m : t);
      if (tr) path.arcTo(QRectF(rr - d, t, d, d), 0, 90); else path.lineTo(rr, t);
    } else {
      BeginFigureAt(tr ? rr - m : rr, t);
      if (tr) path.arcTo(QRectF(rr - d, t, d, d), 90, -90); else path.lineTo(rr, t);
      path.lineTo(rr, br ? b - m : b);
      if (br) path.arcTo(QRectF(rr - d, b - d, d, d), 0, -90); else path.lineTo(rr, b);
      path.lineTo(bl ? l + m : l, b);
      if (bl) path.arcTo(QRectF(l, b - d, d, d), 270, -90); else path.lineTo(l, b);
      path.lineTo(l, tl ? t + m : t);
      if (tl) path.arcTo(QRectF(l, t, d, d), 180, -90); else path.lineTo(l, t);
    }
    EndFigure(true);
  }
  fFigureOpen = false;
  if (fRegionTracking) {
    FlushPolygon();
    BWRect bw{l, rr, t, b};
    QRect px = PixelRect(bw);
    float pm = float(ToPixels(float(size)));
    QPainterPath round;
    round.addRoundedRect(QRectF(px), pm / 2, pm / 2);
    QRegion cut(round.toFillPolygon().toPolygon(), Qt::WindingFill);
    fPriv->region = reverse ? fPriv->region.subtracted(cut) : fPriv->region.united(cut);
  }
}

void TPath::EnableRegion() { fRegionTracking = true; }

void TPath::AddRegionPoint(float h, float v) {
  fPriv->polygon.append(QPoint(ToPixels(h), ToPixels(v)));
}

bool TPath::RegionContains(int32_t x, int32_t y) {
  FlushPolygon();
  return fPriv->region.contains(QPoint(x, y));
}

bool TPath::HasRegion() {
  FlushPolygon();
  return !fPriv->region.isEmpty();
}

// Print path: whole points, rounded to nearest with halves to even.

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

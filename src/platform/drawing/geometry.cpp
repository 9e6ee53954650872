#include "platform/drawing/geometry.h"

#include <algorithm>

#include "platform/windows/native_window.h"

void SetPointF(PointF& p, float h, float v) {
  p.h = h;
  p.v = v;
}
void SetPointFH(PointF& p, float value) { p.h = value; }
void SetPointFV(PointF& p, float value) { p.v = value; }
double PointFH(const PointF& p) { return p.h; }
double PointFV(const PointF& p) { return p.v; }
int32_t RoundPointFH(const PointF& p) { return RoundSingleToInt(p.h); }
int32_t RoundPointFV(const PointF& p) { return RoundSingleToInt(p.v); }

void OffsetPointF(PointF& p, float dh, float dv) {
  p.h += dh;
  p.v += dv;
}

void SubPointF(const PointF& a, PointF& b) {
  b.h -= a.h;
  b.v -= a.v;
}

bool EqualPointF(const PointF& a, const PointF& b) {
  return RoundPointFH(a) == RoundPointFH(b) && RoundPointFV(a) == RoundPointFV(b);
}

void PointToPointF(PointF& pf, const Point& p) {
  pf.h = p.h;
  pf.v = p.v;
}

Point PointFToPoint(const PointF& pf) {
  Point p;
  p.h = int16_t(uint16_t(uint32_t(RoundPointFH(pf)) & 0xFFFF));
  p.v = int16_t(uint16_t(uint32_t(RoundPointFV(pf)) & 0xFFFF));
  return p;
}

void SetRectF(BWRect& r, float left, float top, float right, float bottom) {
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
}
void SetRectFLeft(BWRect& r, float value) { r.left = value; }
void SetRectFTop(BWRect& r, float value) { r.top = value; }
void SetRectFRight(BWRect& r, float value) { r.right = value; }
void SetRectFBottom(BWRect& r, float value) { r.bottom = value; }
void AddRectFLeft(BWRect& r, float delta) { r.left += delta; }
void AddRectFTop(BWRect& r, float delta) { r.top += delta; }
void AddRectFRight(BWRect& r, float delta) { r.right += delta; }
void AddRectFBottom(BWRect& r, float delta) { r.bottom += delta; }

void SetBWRectTopLeft(BWRect& r, const PointF& p) {
  r.left = p.h;
  r.top = p.v;
}

void SetBWRectBottomRight(BWRect& r, const PointF& p) {
  r.right = p.h;
  r.bottom = p.v;
}

void OffsetRectF(BWRect& r, float dh, float dv) {
  r.left += dh;
  r.right += dh;
  r.top += dv;
  r.bottom += dv;
}

void InsetRectF(BWRect& r, float dh, float dv) {
  r.left += dh;
  r.right -= dh;
  r.top += dv;
  r.bottom -= dv;
}

bool SectRectF(const BWRect& a, const BWRect& b, BWRect& r) {
  // Comparisons with NaN are false, so a NaN side never overlaps.
  bool horizontal = (a.left >= b.left && a.left <= b.right) || (b.left >= a.left && b.left <= a.right);
  bool vertical = (a.top >= b.top && a.top <= b.bottom) || (b.top >= a.top && b.top <= a.bottom);
  if (horizontal && vertical) {
    BWRect out;
    out.left = std::max(a.left, b.left);
    out.right = std::min(a.right, b.right);
    out.top = std::max(a.top, b.top);
    out.bottom = std::min(a.bottom, b.bottom);
    r = out;
    return true;
  }
  r = BWRect{};
  return false;
}

void UnionRectF(const BWRect& a, const BWRect& b, BWRect& r) {
  BWRect out;
  out.left = float(std::min(BWRectLeft(a), BWRectLeft(b)));
  out.right = float(std::max(BWRectRight(a), BWRectRight(b)));
  out.top = float(std::min(BWRectTop(a), BWRectTop(b)));
  out.bottom = float(std::max(BWRectBottom(a), BWRectBottom(b)));
  r = out;
}

bool EmptyRectF(const BWRect& r) {
  return BWRectLeft(r) >= BWRectRight(r) || BWRectTop(r) >= BWRectBottom(r);
}

static int16_t ClampTo16(int32_t v) {
  if (v > 32767) return 32766;
  if (v < -32768) return -32767;
  return int16_t(v);
}

void RectFToRect(const BWRect& r, Rect& out) {
  out.top = ClampTo16(BWRectTop(r));
  out.left = ClampTo16(BWRectLeft(r));
  out.bottom = ClampTo16(BWRectBottom(r));
  out.right = ClampTo16(BWRectRight(r));
}

void RectToRectF(const Rect& r, BWRect& out) {
  SetRectF(out, r.left, r.top, r.right, r.bottom);
}

void TRectToBWRect(const TRect& r, BWRect& out) {
  SetRectF(out, float(r.Left), float(r.Top), float(r.Right), float(r.Bottom));
}

void BWRectToD2DRect(const BWRect& r, TD2DRect& out) {
  out = TD2DRect{r.left, r.top, r.right, r.bottom};
}

void D2DRectToBWRect(const TD2DRect& r, BWRect& out) {
  SetRectF(out, r.left, r.top, r.right, r.bottom);
}

void TRectToD2DRect(const TRect& r, TD2DRect& out) {
  out = TD2DRect{float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)};
}

void RectToD2DRect(const Rect& r, TD2DRect& out) {
  out = TD2DRect{float(r.left), float(r.top), float(r.right), float(r.bottom)};
}

void SetPt(Point& p, int16_t h, int16_t v) {
  p.v = v;
  p.h = h;
}

Point Pt(int16_t h, int16_t v) {
  Point p;
  SetPt(p, h, v);
  return p;
}

void AddPt(Point& p, const Point& d) {
  p.h = int16_t(uint16_t(p.h + d.h));
  p.v = int16_t(uint16_t(p.v + d.v));
}

void SubPt(Point& p, const Point& d) {
  p.h = int16_t(uint16_t(p.h - d.h));
  p.v = int16_t(uint16_t(p.v - d.v));
}

void SetRect(Rect& r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
}

Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  Rect r;
  SetRect(r, left, top, right, bottom);
  return r;
}

void InsetRect(Rect& r, int16_t dh, int16_t dv) {
  r.left = int16_t(r.left + dh);
  r.right = int16_t(r.right - dh);
  r.top = int16_t(r.top + dv);
  r.bottom = int16_t(r.bottom - dv);
}

void InsetTRect(TRect& r, int32_t dh, int32_t dv) {
  r.Left += dh;
  r.Right -= dh;
  r.Top += dv;
  r.Bottom -= dv;
}

void OffsetRect(Rect& r, int16_t dh, int16_t dv) {
  TRect t;
  RectToWinRect(r, t);
  OffsetTRect(t, dh, dv);
  WinRectToRect(t, r);
}

bool PtInTRect(const TRect& r, const TPoint& p) {
  return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}

bool IsTRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool IntersectTRect(const TRect& a, const TRect& b, TRect& r) {
  TRect out{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
  if (IsTRectEmpty(out)) {
    r = TRect{};
    return false;
  }
  r = out;
  return true;
}

void UnionTRect(const TRect& a, const TRect& b, TRect& r) {
  bool aEmpty = IsTRectEmpty(a);
  bool bEmpty = IsTRectEmpty(b);
  if (aEmpty && bEmpty) {
    r = TRect{};
  } else if (aEmpty) {
    r = b;
  } else if (bEmpty) {
    r = a;
  } else {
    r = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom)};
  }
}

void OffsetTRect(TRect& r, int32_t dh, int32_t dv) {
  r.Left += dh;
  r.Right += dh;
  r.Top += dv;
  r.Bottom += dv;
}

bool PtInRect(const Rect& r, const Point& p) {
  TRect t;
  TPoint q;
  RectToWinRect(r, t);
  PointToWinPoint(p, q);
  return PtInTRect(t, q);
}

void Pt2Rect(Rect& r, const Point& a, const Point& b) {
  r.top = std::min(a.v, b.v);
  r.bottom = std::max(a.v, b.v);
  r.left = std::min(a.h, b.h);
  r.right = std::max(a.h, b.h);
}

bool SectRect(const Rect& a, const Rect& b, Rect& r) {
  TRect ta, tb, tr;
  RectToWinRect(a, ta);
  RectToWinRect(b, tb);
  bool overlap = IntersectTRect(ta, tb, tr);
  WinRectToRect(tr, r);
  return overlap;
}

void UnionRect(const Rect& a, const Rect& b, Rect& r) {
  TRect ta, tb, tr;
  RectToWinRect(a, ta);
  RectToWinRect(b, tb);
  UnionTRect(ta, tb, tr);
  WinRectToRect(tr, r);
}

bool EmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void RectToWinRect(const Rect& r, TRect& out) {
  out = TRect{r.left, r.top, r.right, r.bottom};
}

void WinRectToRect(const TRect& r, Rect& out) {
  out.left = int16_t(uint16_t(uint32_t(r.Left)));
  out.top = int16_t(uint16_t(uint32_t(r.Top)));
  out.right = int16_t(uint16_t(uint32_t(r.Right)));
  out.bottom = int16_t(uint16_t(uint32_t(r.Bottom)));
}

void PointToWinPoint(const Point& p, TPoint& out) { out = TPoint{p.h, p.v}; }

Point WinPointToPoint(const TPoint& p) {
  return Pt(int16_t(uint16_t(uint32_t(p.x))), int16_t(uint16_t(uint32_t(p.y))));
}

void GetClientRectOf(const TNativeWindow* window, TRect& r) {
  r = TRect{};
  if (window == nullptr || !IsNativeWindow(window)) return;
  TNativeRect c = window->GetClientRect();
  r = TRect{c.Left, c.Top, c.Right, c.Bottom};
}

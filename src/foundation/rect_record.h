#pragma once
// The small geometry records every layer passes by value, and the accessors
// that turn a single-precision rectangle into whole view coordinates.

#include <cmath>
#include <cstdint>
#include <limits>

// 16-bit point, vertical first.
struct Point {
  int16_t v = 0;
  int16_t h = 0;
};

// 16-bit rectangle; right and bottom are exclusive edges.
struct Rect {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
};

// Single-precision point, horizontal first.
struct PointF {
  float h = 0;
  float v = 0;
};

// Single-precision rectangle. Note the side order: left, right, top, bottom.
struct BWRect {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Rounds half away from zero to a 32-bit integer. Not-a-number gives 0 and
// values outside the 32-bit range saturate, so no caller hits an undefined
// conversion.
inline int32_t RoundSingleToInt(double value) {
  double r = value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

inline int32_t BWRectLeft(const BWRect& r) { return RoundSingleToInt(r.left); }
inline int32_t BWRectRight(const BWRect& r) { return RoundSingleToInt(r.right); }
inline int32_t BWRectTop(const BWRect& r) { return RoundSingleToInt(r.top); }
inline int32_t BWRectBottom(const BWRect& r) { return RoundSingleToInt(r.bottom); }
// Subtracts before rounding, so this may differ by one from Right - Left.
inline int32_t BWRectWidth(const BWRect& r) {
  return RoundSingleToInt(static_cast<double>(r.right) - static_cast<double>(r.left));
}
inline int32_t BWRectHeight(const BWRect& r) {
  return RoundSingleToInt(static_cast<double>(r.bottom) - static_cast<double>(r.top));
}

inline void BWRectTopLeft(const BWRect& r, PointF& p) {
  p.h = r.left;
  p.v = r.top;
}
inline void BWRectBottomRight(const BWRect& r, PointF& p) {
  p.h = r.right;
  p.v = r.bottom;
}
inline void BWRectCenter(const BWRect& r, PointF& p) {
  p.h = (r.left + r.right) * 0.5f;
  p.v = (r.top + r.bottom) * 0.5f;
}

// All four edges count as inside; a not-a-number coordinate never is.
inline bool PtInBWRect(const PointF& p, const BWRect& r) {
  return r.left <= p.h && p.h <= r.right && r.top <= p.v && p.v <= r.bottom;
}

// Equal when the four sides round to the same whole coordinates.
inline bool EqualBWRect(const BWRect& a, const BWRect& b) {
  return BWRectLeft(a) == BWRectLeft(b) && BWRectRight(a) == BWRectRight(b) &&
         BWRectTop(a) == BWRectTop(b) && BWRectBottom(a) == BWRectBottom(b);
}
inline bool SameBWRect(BWRect a, BWRect b) { return EqualBWRect(a, b); }

inline bool EqualRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool EqualPoint(const Point& a, const Point& b) { return a.v == b.v && a.h == b.h; }

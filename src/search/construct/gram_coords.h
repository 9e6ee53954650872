#pragma once
// Construct items sit on 16-bit coordinates while their arithmetic runs in
// int; the construct files narrow results and test frames with these.

#include <cstdint>

#include "foundation/rect_record.h"

inline int16_t I16(int32_t v) { return static_cast<int16_t>(v); }

inline bool PointIn(Point p, const Rect& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

inline bool RectsMeet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

#include "highlights/pen/pen_geometry.h"

#include <cmath>

double LineAngleDegrees(double h1, double v1, double h2, double v2) {
  if (h1 == h2) return v2 < v1 ? 90.0 : -90.0;
  const double degrees = std::atan2(v1 - v2, h2 - h1) * 180.0 / M_PI;
  // Straight to the left reads -180 rather than +180.
  return degrees == 180.0 ? -180.0 : degrees;
}

double PointAngleDegrees(const Point& from, const Point& to) {
  return LineAngleDegrees(from.h, from.v, to.h, to.v);
}

double AngleDifference(double a, double b) {
  double d = a - b;
  if (d > 180) d = 360 - d;
  if (d < -180) d += 360;
  return std::fabs(d);
}

void InitBezierWeights(TBezierWeights& table) {
  for (int i = 1; i <= 10; ++i) {
    const double t = i / 11.0;
    const double u = 1 - t;
    table[i - 1] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
  }
}

double PointDistance(const Point& a, const Point& b) {
  return std::hypot(static_cast<double>(a.h) - b.h, static_cast<double>(a.v) - b.v);
}

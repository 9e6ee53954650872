#pragma once
// Angles and curve weights shared by the pen records and the stroke recogniser.
// Angles are degrees, counter-clockwise from the positive h axis with v up.

#include <array>

#include "foundation/rect_record.h"

double LineAngleDegrees(double h1, double v1, double h2, double v2);
double PointAngleDegrees(const Point& from, const Point& to);
// Absolute difference folded into 0..180.
double AngleDifference(double a, double b);

// Cubic Bernstein weights at t = i / 11 for rows i = 1..10 (index 0..9).
using TBezierWeights = std::array<std::array<double, 4>, 10>;
void InitBezierWeights(TBezierWeights& table);

double PointDistance(const Point& a, const Point& b);

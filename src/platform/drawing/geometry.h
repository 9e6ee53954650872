#pragma once
// Building, converting, moving, shrinking, intersecting, joining and testing the
// small geometry records. Right and bottom edges of integer rectangles are
// exclusive; floating values round half away from zero.

#include <cstdint>

#include "foundation/rect_record.h"

class TNativeWindow;

// The classic desktop's 32-bit rectangle and point.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// The drawing back end's float rectangle: left, top, right, bottom.
struct TD2DRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// Single-precision points.
void SetPointF(PointF& p, float h, float v);
void SetPointFH(PointF& p, float value);
void SetPointFV(PointF& p, float value);
double PointFH(const PointF& p);
double PointFV(const PointF& p);
int32_t RoundPointFH(const PointF& p);
int32_t RoundPointFV(const PointF& p);
void OffsetPointF(PointF& p, float dh, float dv);
// b -= a.
void SubPointF(const PointF& a, PointF& b);
bool EqualPointF(const PointF& a, const PointF& b);
void PointToPointF(PointF& pf, const Point& p);
Point PointFToPoint(const PointF& pf);

// Single-precision rectangles.
void SetRectF(BWRect& r, float left, float top, float right, float bottom);
void SetRectFLeft(BWRect& r, float value);
void SetRectFTop(BWRect& r, float value);
void SetRectFRight(BWRect& r, float value);
void SetRectFBottom(BWRect& r, float value);
void AddRectFLeft(BWRect& r, float delta);
void AddRectFTop(BWRect& r, float delta);
void AddRectFRight(BWRect& r, float delta);
void AddRectFBottom(BWRect& r, float delta);
void SetBWRectTopLeft(BWRect& r, const PointF& p);
void SetBWRectBottomRight(BWRect& r, const PointF& p);
void OffsetRectF(BWRect& r, float dh, float dv);
void InsetRectF(BWRect& r, float dh, float dv);
// Touching edges overlap; no overlap gives false and an all-zero r.
bool SectRectF(const BWRect& a, const BWRect& b, BWRect& r);
// Of the rounded sides, so the result holds whole numbers.
void UnionRectF(const BWRect& a, const BWRect& b, BWRect& r);
bool EmptyRectF(const BWRect& r);
// Rounded, then clamped to -32767..32766.
void RectFToRect(const BWRect& r, Rect& out);
void RectToRectF(const Rect& r, BWRect& out);
void TRectToBWRect(const TRect& r, BWRect& out);
void BWRectToD2DRect(const BWRect& r, TD2DRect& out);
void D2DRectToBWRect(const TD2DRect& r, BWRect& out);
void TRectToD2DRect(const TRect& r, TD2DRect& out);
void RectToD2DRect(const Rect& r, TD2DRect& out);

// 16-bit points and rectangles.
void SetPt(Point& p, int16_t h, int16_t v);
Point Pt(int16_t h, int16_t v);
void AddPt(Point& p, const Point& d);
void SubPt(Point& p, const Point& d);
void SetRect(Rect& r, int16_t left, int16_t top, int16_t right, int16_t bottom);
Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
void InsetRect(Rect& r, int16_t dh, int16_t dv);
void InsetTRect(TRect& r, int32_t dh, int32_t dv);
void OffsetRect(Rect& r, int16_t dh, int16_t dv);
// left <= h < right and top <= v < bottom.
bool PtInRect(const Rect& r, const Point& p);
void Pt2Rect(Rect& r, const Point& a, const Point& b);
// Rectangles that only share an edge do not overlap.
bool SectRect(const Rect& a, const Rect& b, Rect& r);
// An empty input is ignored; two empty inputs give an all-zero r.
void UnionRect(const Rect& a, const Rect& b, Rect& r);
bool EmptyRect(const Rect& r);
void RectToWinRect(const Rect& r, TRect& out);
void WinRectToRect(const TRect& r, Rect& out);
void PointToWinPoint(const Point& p, TPoint& out);
Point WinPointToPoint(const TPoint& p);

// The same operations on the 32-bit records (the system's rectangle functions).
bool PtInTRect(const TRect& r, const TPoint& p);
bool IsTRectEmpty(const TRect& r);
bool IntersectTRect(const TRect& a, const TRect& b, TRect& r);
void UnionTRect(const TRect& a, const TRect& b, TRect& r);
void OffsetTRect(TRect& r, int32_t dh, int32_t dv);

// The window's client rectangle in device pixels; all zero without a window.
void GetClientRectOf(const TNativeWindow* window, TRect& r);

#pragma once
// Small geometry helpers the diagram objects share: whole-unit rectangles
// clamped to the stored range, scaling about a point, regions of paths.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"

class TPath;
class TRender;

class TDiagramObject;

int16_t ClampCoord(int32_t x);
Rect ClampedRect(int32_t top, int32_t left, int32_t bottom, int32_t right);
Rect GrowRect(const Rect& r, int32_t by);
// A handle square centred on a key point.
Rect HandleAt(int32_t h, int32_t v);
BWRect ToBWRect(const Rect& r);
// Scales the rectangle about the point: sides by the factor, the size rounded
// on its own so it never drifts by more than one unit.
void ScaleRectAbout(float factor, Rect& r, Point p);
// Adds a closed polygon to the region by union.
void AddPolygon(TPath& path, const std::vector<PointF>& points);
void AddRectRegion(TPath& path, const Rect& r);
// The band between outer and inner (a click inside inner misses).
void SetBandRegion(TPath& path, const Rect& outer, const Rect& inner);
// round(units × zoom), exactly units at zoom 1.
int32_t ZoomScaled(float zoom, int32_t units);
// Straight strokes p units thick, and a slanted stroke with a pen of p.
void HStroke(TRender* render, int32_t y, int32_t x1, int32_t x2, int32_t pen);
void VStroke(TRender* render, int32_t x, int32_t y1, int32_t y2, int32_t pen);
void SlantStroke(TRender* render, float h1, float v1, float h2, float v2, int32_t pen);
// Hebrew, Syriac, Arabic and paleo-Hebrew run right to left.
inline bool RightToLeft(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }
// A point of singles from whole units.
inline PointF UnitPoint(int32_t h, int32_t v) { return PointF{static_cast<float>(h), static_cast<float>(v)}; }
// The object's drawing rectangle for the scroll, from its pane's content
// origin (or (0, 0)), with the scaled divider.
Rect HostDrawRect(const TDiagramObject& object, int32_t hScroll, int32_t vScroll, int32_t& divider);
// Whether the object's hit-path bounds grown by grow meet its host's visible
// area (always true when the area is unknown).
bool DiagramObjectVisible(const TDiagramObject& object, int32_t grow);


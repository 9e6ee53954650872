#pragma once
// Figures (lines, rectangles, rounded rectangles, arcs) that a render fills,
// strokes or clips with. Coordinates are view units. A path may also track a
// region of the same outline in device pixels, for shaping windows.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "platform/drawing/geometry.h"

// Corner bits of rounded rectangles.
enum : uint8_t {
  kCornerTopLeft = 1,
  kCornerBottomLeft = 2,
  kCornerBottomRight = 4,
  kCornerTopRight = 8,
  kCornerAll = 15,
};

// Combine modes.
enum : int32_t { kPathCombineUnion = 0, kPathCombineExclude = 3 };

// One step of an outline.
struct TPathElement {
  enum Kind : uint8_t {
    kMoveTo,     // a = h, b = v: begins a figure
    kLineTo,     // a = h, b = v
    kArcTo,      // ellipse box a, b (left, top), c, d (width, height); e start, f sweep
                 // (degrees, counter-clockwise positive); a line joins the
                 // current point to the arc's start
    kEllipse,    // a closed figure of its own: box a, b, c, d
    kRoundRect,  // a closed figure of its own: box a, b, c, d; corner radius e
    kClose,      // closes the current figure
  };
  Kind kind;
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// An outline: its own figures (even-odd fill) joined with the shapes combined
// into it. The filled area is own XOR (((empty op1 s1) op2 s2) ...).
struct TPathShape {
  std::vector<TPathElement> elements;
  std::vector<std::pair<int32_t, std::shared_ptr<const TPathShape>>> combined;

  bool Empty() const { return elements.empty() && combined.empty(); }
  void Offset(float dh, float dv);
  bool Contains(float h, float v) const;
  // Bounds of the filled area's outline; false when there is none.
  bool Bounds(BWRect& r) const;
  // The figures as closed polylines (arcs flattened).
  std::vector<std::vector<PointF>> Flatten() const;
};

// A region in device pixels: polygons added to or cut from it, in order.
struct TPixelRegion {
  std::vector<std::pair<bool, std::vector<TPoint>>> parts;  // true = cut out
  bool Empty() const { return parts.empty(); }
  bool Contains(int32_t x, int32_t y) const;
};

class TPath : public TObj {
 public:
  TPath();
  ~TPath() override;

  virtual void ResetTo(float h, float v);
  virtual void LineTo(float h, float v);
  virtual void MoveTo(float h, float v);
  virtual void AddRect(const BWRect& r);
  virtual void CloseFigure();
  virtual void Reset();
  virtual void Offset(float dh, float dv);
  virtual void GetBounds(BWRect& r);
  virtual void Assign(TPath* other);
  virtual void SetToRect(const BWRect& r);
  virtual void AddPath(TPath* other);
  virtual bool ContainsPoint(const PointF& p);

  void SubtractPath(TPath* other);
  void Combine(TPath* other, int32_t mode);
  // Angles in degrees counter-clockwise from 3 o'clock; 0..360 is the whole
  // ellipse. With fill the figure is a wedge from the centre.
  void AddArc(const Rect& r, bool fill, float startAngle, float endAngle);
  // cornerSize is a diameter; corners select which are round (kCorner...);
  // reverse runs the outline clockwise (and cuts it out of the region).
  void AddRoundRect(const Rect& r, int16_t cornerSize, uint8_t corners, bool fill, bool reverse);

  void EnableRegion();
  bool TracksRegion() const { return fRegionTracking; }
  // A pixel point of the polygon that becomes part of the region.
  void AddRegionPoint(float h, float v);
  bool RegionContains(int32_t x, int32_t y);
  bool HasRegion();
  const TPixelRegion& Region();

  bool HasGeometry() const { return !fShape.Empty(); }
  bool IsFigureOpen() const { return fFigureOpen; }
  PointF CurrentPoint() const { return fCurrent; }
  // Number of figures begun so far (a figure runs from a move to its end).
  int32_t FigureCount() const { return fFigures; }
  const TPathShape& Shape() const { return fShape; }
  std::string ClassName() const override { return "TPath"; }

 protected:
  PointF fCurrent;
  bool fFigureOpen = false;
  bool fRegionTracking = false;

 private:
  void BeginFigureAt(float h, float v);
  void EndFigure(bool closed);
  void FlushPolygon();
  TPathShape fShape;
  int32_t fFigures = 0;
  TPixelRegion fRegion;
  std::vector<TPoint> fPolygon;  // pending region points, device pixels
};

// The print render's path: whole-number points with move/line/close types.
class TPrintPath : public TPath {
 public:
  enum : uint8_t { kPointMoveTo = 6, kPointLineTo = 2, kPointCloseFigure = 1 };

  void ResetTo(float h, float v) override;
  void LineTo(float h, float v) override;
  void MoveTo(float h, float v) override;
  void AddRect(const BWRect& r) override;
  void CloseFigure() override;
  void Reset() override;
  void Offset(float dh, float dv) override;
  void GetBounds(BWRect& r) override;
  void Assign(TPath* other) override;
  void SetToRect(const BWRect& r) override;
  void AddPath(TPath* other) override;
  bool ContainsPoint(const PointF& p) override;
  std::string ClassName() const override { return "TPrintPath"; }

  std::vector<TPoint> fPoints;
  std::vector<uint8_t> fTypes;
};

#pragma once
// Freehand strokes and map lines as a list of single-precision points. Each
// point is two consecutive values (h, then v), so the array keeps the family's
// growth, copying and 1-based, zero-outside access.

#include <cstdint>

#include "foundation/typed_arrays.h"

class TFile;

class TLineDataArray : public TSingleArray {
 public:
  TLineDataArray() = default;
  // The growth step counts points, two values each.
  explicit TLineDataArray(uint32_t growByPoints) : TSingleArray(growByPoints * 2) {}
  TSingleArray* CreateWithGrowBy(uint32_t growBy) const override { return new TLineDataArray(growBy); }

  // An odd trailing value is not a point.
  int32_t GetPointCount() const { return Count() / 2; }
  void GetPoint(int32_t n, PointF& point) const;
  PointF GetPoint(int32_t n) const;
  void PutPoint(const PointF& point, int32_t n);
  float GetH(int32_t n) const { return Get(2 * n - 1); }
  float GetV(int32_t n) const { return Get(2 * n); }
  void SetH(int32_t n, float value) { Put(value, 2 * n - 1); }
  void SetV(int32_t n, float value) { Put(value, 2 * n); }
  void AddPoint(float h, float v);
  void OffsetPoint(int32_t n, float dh, float dv);
  void SwapPoints(int32_t a, int32_t b);
  void DeletePoints(int32_t first, int32_t count);

  // count points at the file's current position, 8 bytes each, in the file's
  // byte order. Nothing happens for a count of 0 or less; a failure sets err.
  void ReadFromFile(TFile* file, int32_t count, bool& err);
  // Points the array lacks are written as zeros, so the file block is whole.
  void WriteToFile(TFile* file, int32_t count, bool& err) const;
};

#pragma once
// Pen records in a module's pen group: storing a new one under its start
// unit, finding the records that start or end in a unit, and the pen and
// curve geometry the panes draw them with.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "highlights/pen/pen_geometry.h"

class THilitePenInfoRec;
class TProtoModule;
class TRender;
struct TPenHiliteData;

// An empty reference entry for the pair at index; later entries keep their records.
void InsertPenRefEntry(THilitePenInfoRec& rec, int32_t index, int32_t first, int32_t second);
// One record (34 values) at record index r of entry index.
void InsertPenRecordAt(THilitePenInfoRec& rec, int32_t index, int32_t r, const std::vector<int32_t>& values);

// Files the record as the last of its start unit's entry, making the entry
// when the unit has none.
void StorePenRecord(THilitePenInfoRec& rec, const TProtoModule* module, bool offset, int32_t startPosition,
                    const TPenHiliteData& data);

// The records that start in the unit at position, and those of earlier
// entries that end in it; entry and record indexes side by side.
bool CollectUnitPenRecords(const THilitePenInfoRec& rec, int32_t position, const TProtoModule* module, bool offset,
                           std::vector<int32_t>& records, std::vector<int32_t>& entries);

// A probe for the panes' pen hit test.
struct TPenIntersectInfo {
  TPenIntersectInfo(float h, float v) : point{h, v} {}
  PointF point;
  int16_t penWidth = 0;
  bool found = false;
  int32_t entry = 0;
  int32_t record = 0;
};

// Colour of the code (21: the given colour); with a probe only the probe's
// width is set, otherwise the render's pen.
void SetPenDrawing(TRender& render, int32_t penSize, int32_t colorCode, TPenIntersectInfo* probe,
                   const RGBColor& custom);

void BezierPointAt(int row, const TBezierWeights& table, const double xs[4], double& x, double& y,
                   const double ys[4]);
void BezierPointAtPt(int row, const TBezierWeights& table, const Point points[4], float& h, float& v);

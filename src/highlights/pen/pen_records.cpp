#include "highlights/pen/pen_records.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "platform/drawing/render.h"

namespace {

constexpr int32_t kRecordCustomPenColor = 21;

}  // namespace

void InsertPenRefEntry(THilitePenInfoRec& rec, int32_t index, int32_t first, int32_t second) {
  rec.fPenRefs.InsertPair(first, second, index);
  const int32_t start = index <= rec.fPenPtrs.Count() ? rec.fPenPtrs.Get(index) : rec.fPenHiliteInfo.GetHiliteCount() + 1;
  rec.fPenPtrs.Insert(start, index);
  rec.fPenTimeStamps.Insert(GetAbsoluteTime(), index);
  rec.SyncCounts();
}

void InsertPenRecordAt(THilitePenInfoRec& rec, int32_t index, int32_t r, const std::vector<int32_t>& values) {
  for (int32_t i = index + 1; i <= rec.fPenPtrs.Count(); ++i) rec.fPenPtrs.Put(rec.fPenPtrs.Get(i) + 1, i);
  rec.fPenTimeStamps.Put(GetAbsoluteTime(), index);
  TPenHiliteArray::TItem item{};
  std::copy_n(values.begin(), std::min(values.size(), item.size()), item.begin());
  rec.fPenHiliteInfo.InsertHiliteValues(item, r);
  rec.SyncCounts();
}

void StorePenRecord(THilitePenInfoRec& rec, const TProtoModule* module, bool offset, int32_t startPosition,
                    const TPenHiliteData& data) {
  int32_t index = 0, first = 0, second = 0;
  if (!FindPenRef(rec, startPosition, module, offset, index, first, second))
    InsertPenRefEntry(rec, index, first, second);
  int32_t firstRecord = 0, lastRecord = 0;
  rec.GetHiliteRange(index, firstRecord, lastRecord);
  TPenHiliteArray one;
  one.SetPenHilite(data, 1);
  TPenHiliteArray::TItem item{};
  one.GetHiliteValues(1, item);
  InsertPenRecordAt(rec, index, lastRecord + 1, std::vector<int32_t>(item.begin(), item.end()));
}

bool CollectUnitPenRecords(const THilitePenInfoRec& rec, int32_t position, const TProtoModule* module, bool offset,
                           std::vector<int32_t>& records, std::vector<int32_t>& entries) {
  int32_t own = 0, first = 0, second = 0;
  const bool hasOwn = FindPenRef(rec, position, module, offset, own, first, second);
  const int32_t lastEntry = hasOwn ? own : own - 1;
  for (int32_t e = 1; e <= lastEntry; ++e) {
    int32_t from = 0, to = 0;
    rec.GetHiliteRange(e, from, to);
    for (int32_t r = from; r <= to; ++r) {
      if (e != own || !hasOwn) {
        TPenHiliteData data;
        rec.fPenHiliteInfo.GetPenHilite(r, data);
        if (data.deltaRef <= 0) continue;
        int32_t pairFirst = 0, pairSecond = 0, start = 0, endFirst = 0, endSecond = 0;
        rec.fPenRefs.GetPairAt(e, pairFirst, pairSecond);
        GetPenRefPosition(module, false, pairFirst, pairSecond, start);
        GetPenRef(module, start + data.deltaRef, offset, endFirst, endSecond);
        if (endFirst != first || endSecond != second) continue;
      }
      records.push_back(r);
      entries.push_back(e);
    }
  }
  return !records.empty();
}

void SetPenDrawing(TRender& render, int32_t penSize, int32_t colorCode, TPenIntersectInfo* probe,
                   const RGBColor& custom) {
  RGBColor color = custom;
  if (colorCode != kRecordCustomPenColor) GetColorCodeRGB(colorCode, color);
  render.SetForeColor(color);
  if (probe != nullptr) {
    probe->penWidth = static_cast<int16_t>(std::max(penSize - 1, 1));
    return;
  }
  const float width = penSize == 1 ? 0.5f : static_cast<float>(penSize - 1);
  render.SetPenSize(width, width);
}

void BezierPointAt(int row, const TBezierWeights& table, const double xs[4], double& x, double& y,
                   const double ys[4]) {
  x = y = 0;
  if (row < 1 || row > 10) return;
  for (int k = 0; k < 4; ++k) {
    x += table[row - 1][k] * xs[k];
    y += table[row - 1][k] * ys[k];
  }
}

void BezierPointAtPt(int row, const TBezierWeights& table, const Point points[4], float& h, float& v) {
  double xs[4], ys[4];
  for (int k = 0; k < 4; ++k) {
    xs[k] = points[k].h;
    ys[k] = points[k].v;
  }
  double x = 0, y = 0;
  BezierPointAt(row, table, xs, x, y, ys);
  h = static_cast<float>(x);
  v = static_cast<float>(y);
}

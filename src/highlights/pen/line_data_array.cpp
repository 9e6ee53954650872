#include "highlights/pen/line_data_array.h"

#include <algorithm>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

void TLineDataArray::GetPoint(int32_t n, PointF& point) const {
  point.h = GetH(n);
  point.v = GetV(n);
}

PointF TLineDataArray::GetPoint(int32_t n) const {
  PointF point;
  GetPoint(n, point);
  return point;
}

void TLineDataArray::PutPoint(const PointF& point, int32_t n) {
  SetH(n, point.h);
  SetV(n, point.v);
}

void TLineDataArray::AddPoint(float h, float v) {
  Add(h);
  Add(v);
}

void TLineDataArray::OffsetPoint(int32_t n, float dh, float dv) {
  if (dh != 0) SetH(n, GetH(n) + dh);
  if (dv != 0) SetV(n, GetV(n) + dv);
}

void TLineDataArray::SwapPoints(int32_t a, int32_t b) {
  const PointF first = GetPoint(a);
  PutPoint(GetPoint(b), a);
  PutPoint(first, b);
}

void TLineDataArray::DeletePoints(int32_t first, int32_t count) {
  if (count <= 0) return;
  DeleteRange(2 * first - 1, 2 * count);
}

void TLineDataArray::ReadFromFile(TFile* file, int32_t count, bool& err) {
  if (count <= 0) return;
  // A count taken from a damaged file must not make a huge buffer.
  if (!TFileHoldsBytes(file, -1, static_cast<int64_t>(count) * 8)) {
    err = true;
    return;
  }
  TByteBuffer buffer(count * 8);
  bool readErr = false;
  ReadTFileToBuffer(file, buffer, -1, count * 8, true, readErr);
  if (readErr) {
    err = true;
    return;
  }
  buffer.GetSingleArray(0, 1, 2 * count, GetTFileSwap(file), *this);
}

void TLineDataArray::WriteToFile(TFile* file, int32_t count, bool& err) const {
  if (count <= 0) return;
  TByteBuffer buffer(count * 8);
  const int32_t values = std::min(2 * count, Count());
  if (values > 0) buffer.PutSingleArray(0, 1, values, GetTFileSwap(file), *this);
  bool writeErr = false;
  WriteTFileFromBuffer(file, buffer, -1, count * 8, true, writeErr);
  if (writeErr) err = true;
}

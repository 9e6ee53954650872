#include "highlights/pen/pen_overlay_strokes.h"

#include <algorithm>
#include <cmath>

namespace {

TCurrentPenHook gCurrentPenHook = nullptr;

constexpr float kFillStep = 2;
constexpr float kEraseHalf = 12;

bool Inside(const PointF& p, const BWRect& r) {
  return p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom;
}

}  // namespace

void SetCurrentPenHook(TCurrentPenHook hook) { gCurrentPenHook = hook; }

TPenSettings CurrentPenSettings() { return gCurrentPenHook != nullptr ? gCurrentPenHook() : TPenSettings{}; }

TPenDrawInfo::TPenDrawInfo() {
  const TPenSettings pen = CurrentPenSettings();
  fPenSize = pen.size;
  fColorCode = pen.colorCode;
  fColor = pen.color;
}

TRecord* TPenDrawInfo::Clone() const {
  auto* copy = new TPenDrawInfo();
  copy->fPenSize = fPenSize;
  copy->fColorCode = fColorCode;
  copy->fColor = fColor;
  copy->fPoints.Assign(fPoints);
  return copy;
}

TPenDrawInfoArray::~TPenDrawInfoArray() { FreeStrokes(); }

void TPenDrawInfoArray::FreeStrokes() {
  for (int32_t i = Count(); i >= 1; --i) {
    TObj* stroke = Get(i);
    Delete(i);
    TObj::Free(stroke);
  }
}

void TPenOverlayStrokes::NewStroke() { fStrokes.Add(new TPenDrawInfo()); }

void TPenOverlayStrokes::AddStrokePoint(PointF point, bool shiftLeft) {
  if (fStrokes.Count() == 0) NewStroke();
  TPenDrawInfo* stroke = fStrokes.GetStroke(fStrokes.Count());
  // The recogniser reads the points as delivered, in the pane's view.
  const PointF delivered = fHasNotificationView && fConvert ? ToNotificationView(point) : point;
  fRecognitionPoints.Add(Point{static_cast<int16_t>(std::lround(delivered.v)),
                               static_cast<int16_t>(std::lround(delivered.h))});
  if (fHasNotificationView) {
    if (!fConvert) point = FromNotificationView(point);
    // The overlay starts that far from the pane's corner.
    if (shiftLeft)
      point.h -= 135;
    else
      point.v -= 27;
  }
  TLineDataArray& points = stroke->fPoints;
  const int32_t count = points.GetPointCount();
  if (count > 0) {
    PointF at = points.GetPoint(count);
    const float dh = point.h - at.h, dv = point.v - at.v;
    const float length = std::hypot(dh, dv);
    // Filler points keep neighbours at most 2 units apart.
    for (float travelled = kFillStep; length - (travelled - kFillStep) > kFillStep && travelled < length;
         travelled += kFillStep)
      points.AddPoint(at.h + dh * travelled / length, at.v + dv * travelled / length);
  }
  points.AddPoint(point.h, point.v);
  if (points.GetPointCount() >= 2 && count > 0) {
    const PointF previous = points.GetPoint(count);
    const float grow = static_cast<float>(CurrentPenSettings().size + 5);
    InvalidateRect({std::min(previous.h, point.h) - grow, std::max(previous.h, point.h) + grow,
                    std::min(previous.v, point.v) - grow, std::max(previous.v, point.v) + grow});
  }
}

void TPenOverlayStrokes::EraseAt(PointF point) {
  const BWRect square{point.h - kEraseHalf, point.h + kEraseHalf, point.v - kEraseHalf, point.v + kEraseHalf};
  int32_t s = 1;
  while (s <= fStrokes.Count()) {
    TPenDrawInfo* stroke = fStrokes.GetStroke(s);
    TLineDataArray& points = stroke->fPoints;
    const int32_t n = points.GetPointCount();
    int32_t first = 0;
    for (int32_t i = 1; i <= n && first == 0; ++i)
      if (Inside(points.GetPoint(i), square)) first = i;
    if (first == 0) {
      ++s;
      continue;
    }
    int32_t last = first;
    while (last < n && Inside(points.GetPoint(last + 1), square)) ++last;
    if (first == 1 || last == n) {
      points.DeletePoints(first, last - first + 1);
      if (points.GetPointCount() == 0) {
        fStrokes.Delete(s);
        TObj::Free(stroke);
      }
    } else {
      auto* rest = static_cast<TPenDrawInfo*>(stroke->Clone());
      rest->fPoints.DeletePoints(1, last);
      points.DeletePoints(first, n - first + 1);
      fStrokes.Insert(rest, s + 1);
    }
    InvalidateRect({square.left - 3, square.right + 3, square.top + 3, square.bottom - 3});
    // The same place again: more runs of this stroke, or what was split off.
  }
}

void TPenOverlayStrokes::ClearStrokes() {
  fStrokes.FreeStrokes();
  fRecognitionPoints.DeleteRange(1, fRecognitionPoints.Count());
  InvalidateRect({-1e6f, 1e6f, -1e6f, 1e6f});
}

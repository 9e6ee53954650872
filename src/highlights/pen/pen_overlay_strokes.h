#pragma once
// The strokes a pen overlay shows while they are drawn (in a pane for one pen
// stroke, on the whiteboard for many): the drawn points, kept at most 2 units
// apart, the 16-bit copy the recogniser reads, and rubbing out. The drawing
// surface itself is the Qt control; this part has no Qt.

#include <cstdint>

#include "foundation/rect_record.h"
#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"
#include "highlights/pen/line_data_array.h"

// The application's current pen; installed by the application layer.
struct TPenSettings {
  int32_t size = 1;
  int32_t colorCode = 0;
  RGBColor color{};
};
using TCurrentPenHook = TPenSettings (*)();
void SetCurrentPenHook(TCurrentPenHook hook);
TPenSettings CurrentPenSettings();

class TPenDrawInfo : public TRecord {
 public:
  TPenDrawInfo();  // the current pen, no points
  TRecord* Clone() const override;
  std::string ClassName() const override { return "TPenDrawInfo"; }

  int32_t fPenSize = 1;
  int32_t fColorCode = 0;
  RGBColor fColor{};
  TLineDataArray fPoints;
};

class TPenDrawInfoArray : public TObjectArray {
 public:
  ~TPenDrawInfoArray() override;
  TObjectArray* Create() const override { return new TPenDrawInfoArray(); }
  // Nil outside 1..count.
  TPenDrawInfo* GetStroke(int32_t n) const { return static_cast<TPenDrawInfo*>(Get(n)); }
  void FreeStrokes();
};

class TPenOverlayStrokes {
 public:
  virtual ~TPenOverlayStrokes() = default;

  void SetNotificationView(bool present, bool convert) {
    fHasNotificationView = present;
    fConvert = convert;
  }
  void NewStroke();
  void AddStrokePoint(PointF point, bool shiftLeft);
  void EraseAt(PointF point);
  void ClearStrokes();

  TPenDrawInfoArray fStrokes;
  TPointArray fRecognitionPoints;

 protected:
  // Between the overlay's parent view and the pane view that is told of the stroke.
  virtual PointF ToNotificationView(PointF point) { return point; }
  virtual PointF FromNotificationView(PointF point) { return point; }
  virtual void InvalidateRect(const BWRect& rect) {}

  bool fHasNotificationView = false;
  bool fConvert = false;
};

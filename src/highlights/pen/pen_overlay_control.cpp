#include "highlights/pen/pen_overlay_control.h"

#include "highlights/pen/pen_records.h"
#include "platform/drawing/render.h"

namespace {

constexpr int32_t kCustomPenColor = 21;
constexpr int32_t kWhiteboardLightPen = 13;

}  // namespace

TPenHiliteOverlayControl::TPenHiliteOverlayControl(TQuorvaView* parent, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindPenOverlay, Rect{0, 0, 3, 3}) {
  Create();
}

void TPenHiliteOverlayControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                               std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
}

void TPenHiliteOverlayControl::SetNotificationView(TQuorvaView* view, bool convert) {
  fNotificationView = view;
  TPenOverlayStrokes::SetNotificationView(view != nullptr, convert);
}

PointF TPenHiliteOverlayControl::ToNotificationView(PointF point) {
  if (fParent != nullptr && fNotificationView != nullptr) fParent->ConvertPointFloatTo(fNotificationView, point);
  return point;
}

PointF TPenHiliteOverlayControl::FromNotificationView(PointF point) {
  if (fParent != nullptr && fNotificationView != nullptr) fNotificationView->ConvertPointFloatTo(fParent, point);
  return point;
}

void TPenHiliteOverlayControl::InvalidateRect(const BWRect& rect) { InvalidateRectF(rect); }

void TPenHiliteOverlayControl::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  render->SaveState();
  for (int32_t s = 1; s <= fStrokes.Count(); ++s) {
    const TPenDrawInfo* stroke = fStrokes.GetStroke(s);
    // A single point is kept for the next move but not drawn.
    if (stroke == nullptr || stroke->fPoints.GetPointCount() < 2) continue;
    const TLineDataArray& points = stroke->fPoints;
    int32_t code = stroke->fColorCode;
    RGBColor custom = stroke->fColor;
    if (fNotificationView == nullptr && code == kWhiteboardLightPen) {
      code = kCustomPenColor;
      custom = RGBColor{65278, 65278, 65278};
    }
    SetPenDrawing(*render, stroke->fPenSize, code, nullptr, custom);
    render->MoveTo(points.GetH(1), points.GetV(1));
    for (int32_t i = 2; i <= points.GetPointCount(); ++i) render->LineTo(points.GetH(i), points.GetV(i));
    render->FramePath();
  }
  render->RestoreState();
}

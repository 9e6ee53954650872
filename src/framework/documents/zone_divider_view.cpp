#include "framework/documents/zone_divider_view.h"

#include "framework/documents/window.h"

namespace {

// The window's content view, unless it is this view itself.
TQuorvaView* OtherContentViewOf(TQuorvaView* view) {
  TQuorvaWindow* window = view->GetWindow();
  TQuorvaView* content = window != nullptr ? window->GetContentView() : nullptr;
  return content != view ? content : nullptr;
}

}  // namespace

void TZoneDividerTrackingView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind,
                                         bool& autoScrollOff) {
  TQuorvaView* content = OtherContentViewOf(this);
  PointF converted = p;
  if (content != nullptr) {
    ConvertPointFloatTo(content, converted);
    auto* window = dynamic_cast<TWindow*>(GetWindow());
    const Point at{static_cast<int16_t>(converted.v), static_cast<int16_t>(converted.h)};
    if (window != nullptr && window->HitTestDivider(at)) trackingKind = kDividerTracking;
  }
  if (content != nullptr && trackingKind == kDividerTracking) {
    content->MouseDown(converted, event, trackingKind, autoScrollOff);
  } else {
    TQuorvaView::MouseDown(p, event, trackingKind, autoScrollOff);
  }
}

void TZoneDividerTrackingView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current,
                                          bool& handled) {
  TQuorvaView* content = OtherContentViewOf(this);
  if (trackingKind == kDividerTracking && content != nullptr) {
    PointF converted = current;
    ConvertPointFloatTo(content, converted);
    content->MouseTrack(trackingKind, previous, converted, handled);
  } else {
    TQuorvaView::MouseTrack(trackingKind, previous, current, handled);
  }
}

void TZoneDividerTrackingView::MouseUp(PointF p, int16_t trackingKind) {
  TQuorvaView* content = OtherContentViewOf(this);
  if (trackingKind == kDividerTracking && content != nullptr) {
    PointF converted = p;
    ConvertPointFloatTo(content, converted);
    content->MouseUp(converted, trackingKind);
  } else {
    TQuorvaView::MouseUp(p, trackingKind);
  }
}

TActionResult TZoneDividerTrackingView::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knLayoutView) {
    ArrangeControls();
    Invalidate();
    return 0;
  }
  return TQuorvaView::HandleActionResponse(kind, args);
}

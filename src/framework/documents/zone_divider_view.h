#pragma once
// The view class of the document layer that hands presses on a workspace's
// zone dividers to the window's content view, which drags the dividers.

#include "framework/documents/item_operations.h"
#include "platform/windows/view.h"

// Tracking kind of a divider drag.
constexpr int16_t kDividerTracking = 2;

class TZoneDividerTrackingView : public TQuorvaView, public TItemGroupState {
 public:
  using TQuorvaView::TQuorvaView;

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;

  std::string ClassName() const override { return "TZoneDividerTrackingView"; }
};

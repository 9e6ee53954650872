#pragma once
// The transparent, click-through surface that shows pen strokes while they
// are drawn: over a text pane for one stroke (item 570), or as the
// whiteboard of the application dialogs.

#include <cstdint>

#include "controls/target_control.h"
#include "highlights/pen/pen_overlay_strokes.h"

constexpr int16_t kKindPenOverlay = -150;
constexpr int32_t kPenOverlayItem = 570;

class TPenHiliteOverlayControl : public TTargetControl, public TPenOverlayStrokes {
 public:
  TPenHiliteOverlayControl(TQuorvaView* parent, int32_t itemNumber);

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style, std::string& className) override;
  bool AcceptsClicks() override { return false; }
  void Draw(bool& drawn) override;
  // The pane view told of the stroke (nil on the whiteboard); with convert,
  // points arrive in the overlay's parent view and are converted for it.
  void SetNotificationView(TQuorvaView* view, bool convert);
  std::string ClassName() const override { return "TPenHiliteOverlayControl"; }

 protected:
  PointF ToNotificationView(PointF point) override;
  PointF FromNotificationView(PointF point) override;
  void InvalidateRect(const BWRect& rect) override;

  TQuorvaView* fNotificationView = nullptr;
};

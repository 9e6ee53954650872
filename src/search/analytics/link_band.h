#pragma once
// The header band of an analysis window as a control of its own, lying under
// the band's buttons. The window's picture shows only its current document,
// so a band painted there would go white whenever the search beside the
// analysis is the current document; a control paints itself.

#include <cstdint>
#include <string>

#include "controls/target_control.h"

inline constexpr int16_t kKindLinkBand = -152;
// Below every item of the window, so the band lies under the buttons.
inline constexpr int16_t kLinkBandItem = 9;

class TLinkBandControl : public TTargetControl {
 public:
  explicit TLinkBandControl(TQuorvaView* parent);
  std::string ClassName() const override { return "TLinkBandControl"; }

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style, std::string& className) override;
  bool AcceptsClicks() override { return false; }
  // Colour kind 3 of the colour table (active or inactive by the window's
  // view), with the themed line along its last row.
  void Draw(bool& drawn) override;
};

// The band of the view, made when it has none, over the rectangle (in the
// view's local coordinates, the band's line included), and shown.
TLinkBandControl* PlaceLinkBand(TQuorvaView* view, const Rect& local);

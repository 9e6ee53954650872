#pragma once
// THiliteControl: the small round swatch of a highlight button. It paints a
// sample of its highlight style (1-based in the open highlight file's
// styles), nothing for 0, or, for a negative number, the icon of that
// picture number. The toolkit side gives it an owner-drawn widget.

#include <cstdint>

#include "controls/target_control.h"

class THiliteItemInfo;
class TRender;

// The picture kind of the swatch icons.
inline constexpr int16_t kHiliteSwatchIconKind = 29;

class THiliteControl : public TTargetControl {
 public:
  // Bounds 10 by 10 unless the item gives a width and height above 0.
  THiliteControl(TQuorvaView* parent, const THiliteItemInfo& info, int32_t itemNumber);
  std::string ClassName() const override { return "THiliteControl"; }

  void Draw(bool& drawn) override;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fStyleNumber; }
  void SetValue(int32_t value) override;

  // Paints the swatch with render in the control's local coordinates.
  void DrawSwatch(TRender& render, const Rect& local);

  int32_t fStyleNumber = 0;

 protected:
  // Draws icon number into r (the icon cache's pictures of kind 29).
  virtual void DrawIcon(TRender& render, int16_t number, const Rect& r);
};

// The swatch rectangle inside local bounds, and the sample's text height and
// rectangle for a style's band kind (vPattern).
struct TSwatchSampleGeometry {
  Rect rect{};
  int32_t textHeight = 0;
};
TSwatchSampleGeometry GetSwatchSampleGeometry(const Rect& inset, int16_t vPattern);

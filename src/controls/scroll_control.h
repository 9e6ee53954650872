#pragma once
// Scroll bars and sliders: one class for both. A scroll bar takes its page,
// step and clamping from its model and reports each move (DoItemTrack) and
// each finished action (DoItemHit); a slider reports its 1-based position.

#include "controls/target_control.h"

class TRender;
class TScrollControlItemInfo;

// Scroll requests (the classic scroll-bar codes) and the wheel's own.
enum : int32_t {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,
  kScrollWheel = 100,
};

// A scroll event carries its request in `request`, the vertical delta in
// reserved1 and the horizontal one in reserved2; `message` 1 marks thumb tracking.
int32_t ScrollEventDelta(const QuorvaEvent& event);

class TScrollControl : public TTargetControl {
 public:
  TScrollControl(TQuorvaView* parent, const TScrollControlItemInfo& info, const Rect& bounds,
                 int32_t itemNumber);

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override;
  void SetMinimum(int32_t minimum) override;
  void UpdatePageSize() override;
  void DoClick(const QuorvaEvent& event) override;
  bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  std::string ClassName() const override { return "TScrollControl"; }

  // Labelled and tall sliders paint their own face: the strip's colour, a
  // track band through the middle and the badge (with the label of the
  // position from the label list) on the thumb; thumb in device pixels.
  void DrawSliderFace(TRender& render, const Rect& thumb, int32_t position);
  // The face with the thumb where the value puts it; other kinds draw nothing.
  void Draw(bool& drawn) override;
  bool IsSlider() const { return fSlider; }
  bool IsHorizontal() const { return fHorizontal; }
  int32_t PageSize() const { return fPage; }

  // The model's WillScroll, clamping unless tracking, and a track report
  // for a non-zero delta.
  void ApplyScroll(QuorvaEvent& event);
  // A native scroll request with the thumb position (scroll bars).
  void NativeScroll(int32_t request, int32_t thumbPosition, bool controlKey);
  // A slider moved to a native 0-based position; released: the drag is over.
  void NativeSliderMoved(int32_t position, bool released);

  bool fHorizontal = false;
  bool fSlider = false;
  bool fCtrlAware = false;
  bool fBothAxes = false;
  int16_t fLabelList = 0;
  int32_t fLastPosition = 0;
  int32_t fPageCache = 0;

 private:
  void HandleScrollPart(QuorvaEvent& event, int32_t thumb);
  int32_t fPage = 0;
  int32_t fThumb = 0;
};

enum : int16_t { kKindJoystickSlider = -32 };

// A vertical track bar that reports how far it was pushed from where the
// latest SetValue (of any joystick slider) put it: up is positive.
class TJoystickSlider : public TTargetControl {
 public:
  TJoystickSlider(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return -fBarPosition; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override {
    fMaximum = maximum;
    SyncWindow();
  }
  void SetMinimum(int32_t minimum) override {
    fMinimum = minimum;
    SyncWindow();
  }
  // A moved bar reports a track with delta = last position - bar position.
  void DoClick(const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TJoystickSlider"; }
  // The toolkit's bar moved to a position.
  void NativeMoved(int32_t position) { fBarPosition = position; }

  int32_t fBarPosition = 0;
};
// The position the latest SetValue gave a joystick slider (shared by all).
extern int32_t gJoystickLastPosition;

// Scrolls as if a part of the bar was clicked (nothing for -1 or without a model).
void ScrollControlByPart(TScrollControl* control, int32_t request);

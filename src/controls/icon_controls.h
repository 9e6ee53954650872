#pragma once
// Icon buttons, bevel buttons, text bevels and the chasing-arrows busy wheel.

#include "controls/button_controls.h"

class TIconItemInfo;

enum : int16_t {
  kKindIcon = -11,
  kKindChasingArrows = -38,
};

// A picture that toggles between 0 and 1 on each click and reports it.
class TIconControl : public TTargetControl {
 public:
  // The description's first flag makes it take clicks even while disabled
  // or hidden.
  TIconControl(TQuorvaView* parent, const TIconItemInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  bool IsDisabled() override { return fDisabled; }
  void SetDisabled(bool disabled) override;
  bool AcceptsClicks() override;
  bool CanTakeFocus() override { return true; }
  bool IsList() override { return true; }
  void DrawPressed() override {}
  // With a widget the widget has tracked the click; without one it counts
  // only when the mouse came up (event.where) inside the bounds.
  void DoClick(const QuorvaEvent& event) override;
  // The second picture when disabled (the first without one); otherwise,
  // highlighted by its model with a highlight colour, a filled oval or
  // rounded rectangle under the first picture. Drawn: a picture was there.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TIconControl"; }

  int16_t fFirstPicture = 0;
  int16_t fSecondPicture = 0;  // 0: none
  int32_t fHighlightKind = 0;
  bool fDisabled = false;
  bool fAlwaysClickable = false;
  bool fHighlightWhenSelected = false;
  bool fOvalHighlight = false;
  TControl* fFocusOwner = nullptr;
};

// A push button titled from string list 300.
class TTextBevelControl : public TButtonControl {
 public:
  TTextBevelControl(TQuorvaView* parent, bool small, int16_t titleIndex, const Rect& bounds, int32_t itemNumber);
  std::string ClassName() const override { return "TTextBevelControl"; }
};

// A button of one of the bevel kinds (-10, -22 to -25, -110); its value is 1
// while checked, and a click flips it.
class TBevelButtonControl : public TButtonControl {
 public:
  TBevelButtonControl(TQuorvaView* parent, int16_t value, const Rect& bounds, int16_t kind, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fChecked ? 1 : 0; }
  void SetValue(int32_t value) override;
  bool IsDisabled() override { return fDisabled; }
  void SetDisabled(bool disabled) override;
  void DoClick(const QuorvaEvent& event) override;
  // Its picture (the value + 10000; the value itself for kind -25) into the
  // bounds; drawn only when that picture ships.
  void Draw(bool& drawn) override;
  int16_t PictureNumber() const;
  std::string ClassName() const override { return "TBevelButtonControl"; }

  int16_t fPicture = 0;
  bool fChecked = false;
  bool fDisabled = false;
};

// A wheel of twelve spokes turning one spoke per application timer turn;
// every wheel is in one list from construction to destruction.
class TChasingArrowsControl : public TTargetControl {
 public:
  TChasingArrowsControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber);
  ~TChasingArrowsControl() override;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  void DoClick(const QuorvaEvent&) override {}
  // Twelve spokes 30 degrees apart between radius 4 and 9 around the centre,
  // the spoke of the current phase black and those behind it ever lighter.
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TChasingArrowsControl"; }
};

// The model's highlight of an item (icon buttons show it when they highlight
// when selected); redraws the item when it changed.
void SetItemHighlight(TQuorvaView* view, int32_t item, bool on);

// The application timer's step: advances the wheels' phase and invalidates them.
void InvalidateChasingArrows();
// 0..11: the spoke drawn darkest.
int32_t ChasingArrowsPhase();
size_t ChasingArrowsCount();

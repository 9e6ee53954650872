#pragma once
// Push buttons, radio buttons and their groups, check boxes and disclosure
// triangles.

#include "controls/target_control.h"

class TButtonItemInfo;
class TCheckBoxItemInfo;
class TRadioButtonItemInfo;
class TControlItemInfo;
class TRender;
struct BWRect;

class TButtonControl : public TTargetControl {
 public:
  TButtonControl(TQuorvaView* parent, const TButtonItemInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  void SetDefault(bool isDefault) override;
  bool GetIdealSize(bool exact, int32_t& width, int32_t& height) override;
  std::string ClassName() const override { return "TButtonControl"; }
  bool fDefault = false;
  bool fSmall = false;

 protected:
  // For kinds of button built from a value: the base alone, no widget yet.
  TButtonControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t kind)
      : TTargetControl(parent, itemNumber, kind, bounds) {}
};

class TRadioGroupControl;

class TRadioControl : public TTargetControl {
 public:
  TRadioControl(TQuorvaView* parent, const TRadioButtonItemInfo& info, const Rect& bounds,
                int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  void SetValue(int32_t value) override;
  // Checks itself, unchecks the rest of its group, then the group reports;
  // without a group the button reports its own item.
  void DoClick(const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TRadioControl"; }
  TRadioGroupControl* Group() const { return fGroup; }
  bool fFirstOfGroup = false;

 private:
  TRadioGroupControl* fGroup = nullptr;
};

// Holds its radio buttons (and frees them); has no widget; its value is the
// 1-based index of the checked member, 0 for none.
class TRadioGroupControl : public TTargetControl {
 public:
  TRadioGroupControl(TQuorvaView* parent, const TControlItemInfo& info, int16_t width, int16_t height,
                     int32_t itemNumber);
  void AddMember(TRadioControl* radio);
  void Show(bool visible) override;
  int32_t GetValue() override;
  void DoClick(const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TRadioGroupControl"; }
  // The member that was clicked last (nil before any click).
  TRadioControl* fClicked = nullptr;
};

class TCheckBoxControl : public TTargetControl {
 public:
  TCheckBoxControl(TQuorvaView* parent, const TCheckBoxItemInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  void SetValue(int32_t value) override;
  // The widget toggled: the new state, then the model hears of it.
  void NativeToggled(bool checked);
  std::string ClassName() const override { return "TCheckBoxControl"; }
};

// Closed (value 0) or open (1); starts hidden and closed; a click flips it.
class TDiscloseTriangleControl : public TTargetControl {
 public:
  TDiscloseTriangleControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t picture);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  void SetValue(int32_t value) override;
  void DoClick(const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TDiscloseTriangleControl"; }
  int16_t fClosedPicture = 0;
};

// The outline triangle pair that pane and browser views draw: pointing right
// when closed, down when open. The small pair is pictures 11001/11002, the
// regular 11003/11004; without those pictures the triangle is painted in the
// theme's dark colour, as large as fits the rectangle (at most 8 or 10).
class TTriangleIcon : public TObj {
 public:
  explicit TTriangleIcon(bool small);
  // Shares the other's pictures.
  TTriangleIcon* CreateCopy() const;
  TTriangleIcon* Clone() const { return CreateCopy(); }
  void Draw(bool open, const Rect& r, TRender* render) const;
  void DrawF(bool open, const BWRect& r, TRender* render) const;
  std::string ClassName() const override { return "TTriangleIcon"; }

  bool fSmall = false;
  int16_t fClosedPicture = 0;
  int16_t fOpenPicture = 0;
};

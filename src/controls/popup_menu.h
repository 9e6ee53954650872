#pragma once
// Popup menus and combo boxes: the entries come from the model every time the
// menu is built; the value is the 1-based chosen entry.

#include <vector>

#include "controls/target_control.h"

class TPopupMenuItemInfo;

class TPopupMenu : public TTargetControl {
 public:
  TPopupMenu(TQuorvaView* parent, const TPopupMenuItemInfo& info, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return static_cast<int32_t>(fEntries.size()); }
  void SetValue(int32_t value) override;
  int32_t GetCheckedItem() override { return fCheckedEntry; }
  // Asks the model for the entries again (FillItemMenu), keeping the value
  // when it still names an entry, else entry 1.
  void RebuildMenu() override;
  void GetMenuItemTextW(int32_t index, std::u16string& text) override;
  int32_t FindMenuEntry(const std::string& text) override;
  std::string ClassName() const override { return "TPopupMenu"; }

  // The widget's choice (0-based; -1 nothing chosen: the menu was cancelled).
  void NativeChosen(int32_t index);
  // The button forms pop up the model's menu, submenus included; a chosen
  // entry is reported by its position inside its own menu, and what stays
  // checked is the model's to decide. The list form reports its choice.
  void DoClick(const QuorvaEvent& event) override;
  bool IsButtonForm() const { return fButtonForm; }

  std::vector<std::u16string> fEntries;
  int16_t fMenuID = 0;
  int32_t fCheckedEntry = 0;
  bool fButtonForm = false;
};

class TProgressBar : public TTargetControl {
 public:
  TProgressBar(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, bool indeterminate);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override;
  void SetMaximum(int32_t maximum) override;
  std::string ClassName() const override { return "TProgressBar"; }
  bool IsIndeterminate() const { return Kind() == kKindIndeterminateProgress; }
};

class TSeparatorLineControl : public TTargetControl {
 public:
  TSeparatorLineControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  std::string ClassName() const override { return "TSeparatorLineControl"; }
};

// A picture from the picture cache; its value is the picture number.
class TPictureControl : public TTargetControl {
 public:
  TPictureControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t picture);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  int32_t GetValue() override { return fValue; }
  bool AcceptsClicks() override { return true; }
  std::string ClassName() const override { return "TPictureControl"; }
};

#pragma once
// Static text, theme text and the plain edit fields.

#include "controls/target_control.h"

class TEditTextItemInfo;
class TStaticTextItemInfo;
class TThemeTextItemInfo;

class TStaticTextControl : public TTargetControl {
 public:
  // selectable: the read-only, selectable, multi-line form.
  TStaticTextControl(TQuorvaView* parent, const TStaticTextItemInfo& info, const Rect& bounds,
                     int32_t itemNumber, bool selectable);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  std::string ClassName() const override { return "TStaticTextControl"; }
  bool fSelectable = false;
  bool fBold = false;
  bool fRightAligned = false;
};

class TThemeTextControl : public TTargetControl {
 public:
  TThemeTextControl(TQuorvaView* parent, const TThemeTextItemInfo& info, const Rect& bounds,
                    int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  std::string ClassName() const override { return "TThemeTextControl"; }
  bool fBold = false;
};

class TEditTextControl : public TTargetControl {
 public:
  TEditTextControl(TQuorvaView* parent, const TEditTextItemInfo& info, const Rect& bounds,
                   int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool IsEditText() override { return true; }
  bool CanTakeFocus() override { return true; }
  // Deletes the selected text (the Clear command), never the whole text.
  void Clear() override;
  void SelectAll() override;
  std::string ClassName() const override { return "TEditTextControl"; }

  // The widget's text changed by typing.
  void NativeTextChanged(const std::u16string& text);
  bool IsPassword() const { return Kind() == kKindPasswordText; }

  // Selection, 0-based; the toolkit side keeps it current.
  int32_t fSelStart = 0;
  int32_t fSelEnd = 0;
  bool fDigitsOnly = false;
  bool fMultiLine = false;
};

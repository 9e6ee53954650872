#pragma once
// The search field: a windowless container around an editable styled text
// field with a text object of its own, an optional icon at the left and an
// optional clear button at the right that is shown only while there is text.

#include <memory>
#include <string>

#include "controls/target_control.h"

class TEditUserTextControl;
class TSearchFieldItemInfo;
class TUserText;

class TSearchFieldControl : public TTargetControl {
 public:
  // The inner field is the description's related item, the icon its menu
  // button item and the clear button its further item (0: none).
  TSearchFieldControl(TQuorvaView* parent, const TSearchFieldItemInfo& info, const Rect& bounds,
                      int32_t itemNumber);
  ~TSearchFieldControl() override;
  std::string ClassName() const override { return "TSearchFieldControl"; }

  using TTargetControl::Show;
  void SetFrame(const Rect& r) override;
  void MoveTo(Point p) override;
  void Show(bool visible) override;
  bool CanTakeFocus() override { return true; }
  bool IsDisabled() override { return fDisabled; }
  void SetDisabled(bool disabled) override;
  int32_t GetValue() override;
  void SetValue(int32_t value) override;
  void GetTextW(std::u16string& text) override;
  void GetText(std::string& text) override;
  void SetText(const std::string& macRoman) override;
  void SetTextW(const std::u16string& text) override;
  void DoTyping(char16_t character, const std::u16string& text, int32_t& handled, int32_t& count) override;
  void DoClick(const QuorvaEvent& event) override;
  void DestroyViewWindow() override;

  // Forwarded to the inner field (nothing without one).
  void GetTextState(TControlTextState& state) override;
  bool SetKeyFocus(int16_t reason, bool focused) override;
  void Cut(bool format) override;
  void Copy(bool format) override;
  void Paste(bool format, bool flag) override;
  void Clear() override;
  void SelectAll() override;
  void DoKeyDown(int32_t key, int32_t modifiers, bool byWord) override;
  void DoPageKey(int32_t key, const QuorvaEvent& event) override;
  void DoTextClick(bool extend, bool flag, Point p) override;
  void SaveUndoState(TObj* undoEntry, bool after) override;
  bool IsPointInSelection(Point p) override;
  void MapPointAndOffset(bool toOffset, Point& p, int32_t& offset) override;

  TControl* TextControl() const { return fTextControl; }
  TControl* IconControl() const { return fIcon; }
  TControl* ClearButton() const { return fClearButton; }
  TUserText* TextObject() const { return fOwnText.get(); }

 private:
  // The clear button shows while there is text (and the field is shown).
  void UpdateClearButton();
  TControl* fTextControl = nullptr;
  TControl* fIcon = nullptr;
  TControl* fClearButton = nullptr;
  std::unique_ptr<TUserText> fOwnText;
  bool fDisabled = false;
};

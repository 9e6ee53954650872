#pragma once
// Static text, theme text and the plain edit fields.

#include "controls/target_control.h"
#include "foundation/rgb_color.h"

class TCachedFont;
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
  // The read-only, selectable, multi-line form.
  static TStaticTextControl* CreateSelectable(TQuorvaView* parent, const TStaticTextItemInfo& info,
                                              const Rect& bounds, int32_t itemNumber);

  // Text changes redraw the whole label: a shorter text must not leave the
  // old one's tail on screen.
  void SetText(const std::string& macRoman) override;
  void SetTextW(const std::u16string& text) override;
  void SetFrame(const Rect& r) override;
  void SetTextStyle(uint8_t styleBits);
  // Exact: the measured size plus 2 each way; else the growth over the
  // current bounds (0 where it fits). True when anything must grow.
  bool GetIdealSize(bool exact, int32_t& width, int32_t& height) override;
  void Draw(bool& drawn) override;

  bool fSelectable = false;
  bool fBold = false;
  bool fRightAligned = false;
  bool fCentred = false;
  bool fSmall = false;
  bool fStyled = false;
  uint8_t fStyleBits = 0;
  bool fOwnColour = false;
  RGBColor fColour{};
};

// The description gives: the inset as its value, right-aligned (first
// flag), the small interface font (dialog-font flag), clicks (second flag),
// a filled background (third flag, in the second colour) and multi-line
// (fourth flag, or a carriage return in the text).
class TThemeTextControl : public TTargetControl {
 public:
  TThemeTextControl(TQuorvaView* parent, const TThemeTextItemInfo& info, const Rect& bounds,
                    int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  std::string ClassName() const override { return "TThemeTextControl"; }
  // The text from the description's string list, translated on every SetText.
  static TThemeTextControl* CreateFromList(TQuorvaView* parent, const TThemeTextItemInfo& info,
                                           const Rect& bounds, int32_t itemNumber);

  // Grows the control to fit the new text first: to the left when
  // right-aligned, so the right edge stays put.
  void SetText(const std::string& macRoman) override;
  void GetText(std::string& macRoman) override { macRoman = fMacText; }
  void SetTextW(const std::u16string& text) override;
  // The first length characters (none below 1).
  void SetTextChars(int32_t length, const char* characters) override;
  void SetTextResource(int16_t index, int16_t listId) override;
  // The widget's text, or the view's when the widget has under 2 characters.
  void GetTextW(std::u16string& text) override;
  // Without a widget the document redraws the old and the new place.
  void MoveTo(Point p) override;
  bool GetIdealSize(bool exact, int32_t& width, int32_t& height) override;
  bool AcceptsClicks() override { return fAcceptsClicks; }
  void Draw(bool& drawn) override;
  static int32_t GetLineHeight() { return 15; }

  std::string fMacText;
  std::string fFontName;
  int16_t fFontSize = 12;
  int16_t fInset = 0;
  bool fBold = false;
  bool fLocalize = false;
  bool fRightAligned = false;
  bool fMultiLine = false;
  bool fAcceptsClicks = false;
  bool fFillBackground = false;
  bool fSmall = false;
  RGBColor fTextColour{};
  RGBColor fBackColour{};
  // From the font cache, which keeps it.
  TCachedFont* fFont = nullptr;

 private:
  bool MeasureFor(const std::u16string& text, bool exact, int32_t& width, int32_t& height);
};

class TEditTextControl : public TTargetControl {
 public:
  TEditTextControl(TQuorvaView* parent, const TEditTextItemInfo& info, const Rect& bounds,
                   int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool IsEditText() override { return true; }
  bool CanTakeFocus() override { return !IsHidden(); }
  // The point (in the field) lies in it and the selection is not empty.
  bool IsPointInSelection(Point p) override;
  // Bounds, selection and text length; the rest 0.
  void GetTextState(TControlTextState& state) override;
  // Deletes the selected text (the Clear command), never the whole text.
  void Clear() override;
  void SelectAll() override;
  std::string ClassName() const override { return "TEditTextControl"; }

  // A rectangle under 18 high grows by 2 (3 with the small font) at top
  // and bottom, so the field's text is never cut.
  void SetFrame(const Rect& r) override;
  // Gaining the focus, a single-line field selects all; a multi-line one
  // selects by reason: 1 and 4 all, 2 the start, 3 the end. Losing it, a
  // single-line field drops its selection.
  bool SetKeyFocus(int16_t reason, bool focused) override;
  // A password field keeps its widget enabled and only redraws.
  void SetDisabled(bool disabled) override;
  bool IsDisabled() override { return fDisabled || TTargetControl::IsDisabled(); }

  // The widget's text changed by typing (typed: the character, 8 for a
  // deletion): the field's typing, its redraw, then the document's
  // AfterFieldTyping, AfterKeyTyped and TextChanged.
  void NativeTextChanged(const std::u16string& text, char16_t typed);
  bool IsPassword() const { return Kind() == kKindPasswordText; }

  // Selection, 0-based; the toolkit side keeps it current.
  int32_t fSelStart = 0;
  int32_t fSelEnd = 0;
  bool fDigitsOnly = false;
  bool fMultiLine = false;
  bool fSmall = false;
  bool fDisabled = false;
};

// The character a field's change typed: the one before the caret when the
// text grew, 8 (a deletion) when it did not.
char16_t TypedCharacter(const std::u16string& before, const std::u16string& after, int32_t caret);

#include "controls/text_controls.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"

namespace {

std::u16string StringsText(int16_t list, int16_t index, const std::string& own) {
  if (list > 0 && index > 0) {
    std::u16string text;
    GetListString(list, index, text);
    return text;
  }
  return MacRomanToUStr(own);
}

}  // namespace

TStaticTextControl::TStaticTextControl(TQuorvaView* parent, const TStaticTextItemInfo& info, const Rect& bounds,
                                       int32_t itemNumber, bool selectable)
    : TTargetControl(parent, itemNumber, kKindStaticText, bounds) {
  fSelectable = selectable;
  fBold = (info.fStyle & 1) != 0;
  fRightAligned = info.fRightAligned;
  fText = StringsText(info.fTextListID, info.fTextIndex, info.fStaticText);
  Create();
}

void TStaticTextControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                         std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = fSelectable ? "EDIT" : "STATIC";
  title = fText;
  if (fSelectable) style |= 0x0804u;  // read-only, multi-line
}

TThemeTextControl::TThemeTextControl(TQuorvaView* parent, const TThemeTextItemInfo& info, const Rect& bounds,
                                     int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindThemeText, bounds) {
  fBold = (info.fStyle & 1) != 0;
  fText = StringsText(info.fTextListID, info.fTextIndex, info.fThemeText);
  Create();
}

void TThemeTextControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                        std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title = fText;
}

TEditTextControl::TEditTextControl(TQuorvaView* parent, const TEditTextItemInfo& info, const Rect& bounds,
                                   int32_t itemNumber)
    : TTargetControl(parent, itemNumber, info.fVariantA ? kKindPasswordText : kKindEditText, bounds) {
  fText = info.fInitialText;
  fDigitsOnly = info.fDigitsOnly;
  fMultiLine = info.fVariantB;
  Create();
}

void TEditTextControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                       std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "EDIT";
  title = fText;
  style |= 0x10080u;  // tab stop, auto horizontal scroll
  if (IsPassword()) style |= 0x20u;
  if (fDigitsOnly) style |= 0x2000u;
  if (fMultiLine) style |= 0x4u;
}

void TEditTextControl::Clear() {
  const int32_t size = static_cast<int32_t>(fText.size());
  const int32_t from = std::clamp(std::min(fSelStart, fSelEnd), 0, size);
  const int32_t to = std::clamp(std::max(fSelStart, fSelEnd), 0, size);
  if (from == to) return;
  std::u16string text = fText;
  text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  fSelStart = fSelEnd = from;
  if (fOwnerDoc != nullptr) fOwnerDoc->ContentChanged();
  SetTextW(text);
}

void TEditTextControl::SelectAll() {
  fSelStart = 0;
  fSelEnd = static_cast<int32_t>(fText.size());
  SyncWindow();
}

void TEditTextControl::NativeTextChanged(const std::u16string& text) { fText = text; }

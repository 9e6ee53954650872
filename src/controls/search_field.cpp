#include "controls/search_field.h"

#include "controls/icon_controls.h"
#include "controls/icon_popup.h"
#include "controls/user_text_controls.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kClearButtonIcon = 500;
constexpr int16_t kClearButtonWidth = 16;

bool AllMacRoman(const std::u16string& text) {
  uint8_t b = 0;
  for (char16_t c : text) {
    if (!UnicharToMacRoman(c, b)) return false;
  }
  return true;
}

int16_t Width(const TControl* c) {
  if (c == nullptr) return 0;
  const Rect& b = c->Bounds();
  return static_cast<int16_t>(b.right - b.left);
}

}  // namespace

TSearchFieldControl::TSearchFieldControl(TQuorvaView* parent, const TSearchFieldItemInfo& info, const Rect& bounds,
                                         int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindSearchField, bounds), fOwnText(std::make_unique<TUserText>()) {
  Create();
  if (info.fEditText != nullptr && info.fRelatedItem > 0 && parent != nullptr) {
    std::unique_ptr<TEditTextItemInfo> edit(static_cast<TEditTextItemInfo*>(info.fEditText->CloneInfo()));
    edit->fTextOwner = fOwnText.get();
    auto* field = new TEditUserTextControl(parent, *edit, bounds, info.fRelatedItem);
    field->fSearchField = this;
    fTextControl = field;
  }
  if (info.fMenuButtonItem > 0 && info.fIconPopup != nullptr && parent != nullptr) {
    fIcon = new TIconPopup(parent, *info.fIconPopup, info.fMenuButtonItem);
  }
  if (info.fFurtherItem > 0 && parent != nullptr) {
    TIconItemInfo clear;
    clear.fWidth = kClearButtonWidth;
    clear.fIconNum = kClearButtonIcon;
    const Rect r{bounds.top, bounds.left, static_cast<int16_t>(bounds.top + kClearButtonWidth),
                 static_cast<int16_t>(bounds.left + kClearButtonWidth)};
    fClearButton = new TIconControl(parent, clear, r, info.fFurtherItem);
  }
  if (fTextControl != nullptr && fTextControl->GetTextObject() != nullptr) {
    fOwnText->SetLeftMargin(static_cast<int16_t>(Width(fIcon) + 4));
    if (fClearButton != nullptr) fOwnText->SetRightMargin(static_cast<int16_t>(Width(fClearButton) + 4));
    fOwnText->fUnicode = true;
  }
  UpdateClearButton();
}

TSearchFieldControl::~TSearchFieldControl() {
  // A parent freeing its children has freed the parts made after the field.
  if (fTextControl != nullptr && (fParent == nullptr || !fParent->IsDestroying())) {
    if (auto* field = dynamic_cast<TEditUserTextControl*>(fTextControl)) {
      field->fSearchField = nullptr;
      field->fTextObject = nullptr;
    }
  }
}

void TSearchFieldControl::UpdateClearButton() {
  if (fClearButton == nullptr) return;
  std::string text;
  GetText(text);
  fClearButton->Show(!IsHidden() && !text.empty());
}

void TSearchFieldControl::SetFrame(const Rect& r) {
  if (EqualRect(r, fBounds)) return;
  TTargetControl::SetFrame(r);
  if (fTextControl == nullptr) return;
  const Rect text{static_cast<int16_t>(r.top - 2 + 3), r.left, static_cast<int16_t>(r.bottom - 2 - 3), r.right};
  fTextControl->SetFrame(text);
  const Rect& t = fTextControl->Bounds();
  if (fIcon != nullptr) {
    fIcon->MoveTo(Point{static_cast<int16_t>((t.top + t.bottom - 20) / 2), static_cast<int16_t>(t.left + 2)});
  }
  if (fClearButton != nullptr) {
    fClearButton->MoveTo(Point{static_cast<int16_t>((t.top + t.bottom - 16) / 2), static_cast<int16_t>(t.right - 18)});
  }
}

void TSearchFieldControl::MoveTo(Point p) {
  const int16_t dh = static_cast<int16_t>(p.h - fBounds.left);
  const int16_t dv = static_cast<int16_t>(p.v - fBounds.top);
  TTargetControl::MoveTo(p);
  for (TControl* part : {fIcon, fClearButton, fTextControl}) {
    if (part == nullptr) continue;
    const Rect& b = part->Bounds();
    part->MoveTo(Point{static_cast<int16_t>(b.top + dv), static_cast<int16_t>(b.left + dh)});
  }
  if (fTextControl != nullptr && fTextControl->fAttachedView != nullptr) {
    Rect f;
    fTextControl->fAttachedView->GetBounds(f);
    fTextControl->fAttachedView->MoveTo(Point{static_cast<int16_t>(f.top + dv), static_cast<int16_t>(f.left + dh)});
  }
}

void TSearchFieldControl::Show(bool visible) {
  if (fTextControl != nullptr) fTextControl->Show(visible);
  if (fIcon != nullptr) fIcon->Show(visible);
  fHidden = !visible;
  UpdateClearButton();
}

void TSearchFieldControl::SetDisabled(bool disabled) {
  fDisabled = disabled;
  InvalidateRect(fBounds);
  if (fIcon != nullptr) fIcon->SetDisabled(disabled);
  if (fTextControl != nullptr) fTextControl->SetDisabled(disabled);
}

int32_t TSearchFieldControl::GetValue() { return fIcon != nullptr ? fIcon->GetValue() : 0; }

void TSearchFieldControl::SetValue(int32_t value) {
  if (fIcon != nullptr) fIcon->SetValue(value);
}

void TSearchFieldControl::GetTextW(std::u16string& text) {
  std::string raw;
  fOwnText->GetRawText(raw);
  text = fOwnText->fUnicode ? AnsiToUStr(raw) : MacRomanToUStr(raw);
}

void TSearchFieldControl::GetText(std::string& text) {
  text.clear();
  fOwnText->GetRawText(text);
}

void TSearchFieldControl::SetText(const std::string& macRoman) {
  fOwnText->SetChars(reinterpret_cast<const uint8_t*>(macRoman.data()), static_cast<int32_t>(macRoman.size()));
  UpdateClearButton();
}

void TSearchFieldControl::SetTextW(const std::u16string& text) {
  if (AllMacRoman(text)) {
    fOwnText->fUnicode = false;
    SetText(UStrToMacRoman(text));
    return;
  }
  fOwnText->fUnicode = true;
  SetText(UStrToAnsi(text));
}

void TSearchFieldControl::DoTyping(char16_t, const std::u16string&, int32_t& handled, int32_t& count) {
  handled = 0;
  count = 0;
  UpdateClearButton();
}

void TSearchFieldControl::DoClick(const QuorvaEvent& event) {
  if (fTextControl == nullptr) return;
  Point p = event.where;
  if (TQuorvaView* parent = fTextControl->GetParent()) parent->GlobalToLocal(p);
  const Rect& b = fTextControl->Bounds();
  if (p.v >= b.top && p.v < b.bottom && p.h >= b.left && p.h < b.right) fTextControl->DoClick(event);
}

void TSearchFieldControl::DestroyViewWindow() {
  for (TControl* part : {fIcon, fClearButton, fTextControl}) {
    if (part != nullptr) part->DestroyViewWindow();
  }
  TTargetControl::DestroyViewWindow();
}

void TSearchFieldControl::GetTextState(TControlTextState& state) {
  state = TControlTextState{};
  if (fTextControl != nullptr) fTextControl->GetTextState(state);
}

bool TSearchFieldControl::SetKeyFocus(int16_t reason, bool focused) {
  return fTextControl != nullptr && fTextControl->SetKeyFocus(reason, focused);
}

void TSearchFieldControl::Cut(bool format) {
  if (fTextControl != nullptr) fTextControl->Cut(format);
  UpdateClearButton();
}

void TSearchFieldControl::Copy(bool format) {
  if (fTextControl != nullptr) fTextControl->Copy(format);
}

void TSearchFieldControl::Paste(bool format, bool flag) {
  if (fTextControl != nullptr) fTextControl->Paste(format, flag);
  UpdateClearButton();
}

void TSearchFieldControl::Clear() {
  if (fTextControl != nullptr) fTextControl->Clear();
  UpdateClearButton();
}

void TSearchFieldControl::SelectAll() {
  if (fTextControl != nullptr) fTextControl->SelectAll();
}

void TSearchFieldControl::DoKeyDown(int32_t key, int32_t modifiers, bool byWord) {
  if (fTextControl != nullptr) fTextControl->DoKeyDown(key, modifiers, byWord);
}

void TSearchFieldControl::DoPageKey(int32_t key, const QuorvaEvent& event) {
  if (fTextControl != nullptr) fTextControl->DoPageKey(key, event);
}

void TSearchFieldControl::DoTextClick(bool extend, bool flag, Point p) {
  if (fTextControl != nullptr) fTextControl->DoTextClick(extend, flag, p);
}

void TSearchFieldControl::SaveUndoState(TObj* undoEntry, bool after) {
  if (fTextControl != nullptr) fTextControl->SaveUndoState(undoEntry, after);
}

bool TSearchFieldControl::IsPointInSelection(Point p) {
  return fTextControl != nullptr && fTextControl->IsPointInSelection(p);
}

void TSearchFieldControl::MapPointAndOffset(bool toOffset, Point& p, int32_t& offset) {
  if (fTextControl != nullptr) fTextControl->MapPointAndOffset(toOffset, p, offset);
}

#include "controls/text_controls.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/text/string_lists.h"
#include "platform/windows/native_window.h"

namespace {

std::u16string StringsText(int16_t list, int16_t index, const std::string& own) {
  if (list > 0 && index > 0) {
    std::u16string text;
    GetListString(list, index, text);
    return text;
  }
  return MacRomanToUStr(own);
}

// Without a render to measure with: 7 units a character, 15 a line. A
// font from the cache is used as it is; without one the interface font in
// the style.
void MeasureLines(TRender* render, uint8_t style, const std::u16string& text, int32_t& width, int32_t& height,
                  TCachedFont* font = nullptr) {
  width = height = 0;
  size_t from = 0;
  while (true) {
    size_t end = text.find_first_of(u"\r\n", from);
    const std::u16string line = text.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from);
    int32_t w = static_cast<int32_t>(line.size()) * 7;
    int32_t h = 15;
    if (render != nullptr) {
      render->SaveState();
      if (font != nullptr) {
        render->SetCachedFont(font);
      } else {
        render->SetDefaultFont();
        render->SetFontStyle(style);
      }
      render->MeasureTextInt(line.empty() ? u" " : line, w, h);
      if (line.empty()) w = 0;
      render->RestoreState();
    }
    width = std::max(width, w);
    height += h;
    if (end == std::u16string::npos) break;
    from = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  }
}

int32_t AscentOf(TRender& render) {
  float ascent = 0, descent = 0, leading = 0;
  render.GetFontInfo(ascent, descent, leading);
  return static_cast<int32_t>(ascent + 0.5f);
}

// Exact: measured + 2; else the growth over the current size, 0 where it fits.
bool GrowthOver(bool exact, const Rect& bounds, int32_t measuredW, int32_t measuredH, int32_t extraH,
                int32_t& width, int32_t& height) {
  if (exact) {
    width = measuredW + 2;
    height = measuredH + 2;
    return true;
  }
  width = std::max(0, measuredW - (bounds.right - bounds.left) + 2);
  height = std::max(0, measuredH - (bounds.bottom - bounds.top) + extraH);
  return width > 0 || height > 0;
}

}  // namespace

TStaticTextControl::TStaticTextControl(TQuorvaView* parent, const TStaticTextItemInfo& info, const Rect& bounds,
                                       int32_t itemNumber, bool selectable)
    : TTargetControl(parent, itemNumber,
                     selectable                  ? kKindSelectableText
                     : info.fUseAllStyleBits     ? kKindStaticText
                                                 : kKindPlainStaticText,
                     bounds) {
  fSelectable = selectable;
  fBold = (info.fStyle & 1) != 0;
  fRightAligned = info.fRightAligned;
  fStyled = info.fUseAllStyleBits;
  fStyleBits = fStyled ? info.fStyle : 0;
  fColour = info.fColor;
  fOwnColour = info.fColor.red != 0 || info.fColor.green != 0 || info.fColor.blue != 0;
  fSmall = info.fSmall;
  fText = StringsText(info.fTextListID, info.fTextIndex, info.fStaticText);
  Create();
  // The plain form is never centred or right-aligned by its font.
  if (fSelectable) {
    SetControlFont(fBold, fSmall, fCentred, fRightAligned);
  } else {
    SetControlFont(fBold, fSmall, false, false);
  }
}

void TStaticTextControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                         std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = fSelectable ? "EDIT" : "STATIC";
  title = fText;
  if (fSelectable) style |= 0x0804u;  // read-only, multi-line
}

TStaticTextControl* TStaticTextControl::CreateSelectable(TQuorvaView* parent, const TStaticTextItemInfo& info,
                                                         const Rect& bounds, int32_t itemNumber) {
  return new TStaticTextControl(parent, info, bounds, itemNumber, true);
}

void TStaticTextControl::SetText(const std::string& macRoman) { SetTextW(MacRomanToUStr(macRoman)); }

void TStaticTextControl::SetTextW(const std::u16string& text) {
  TTargetControl::SetTextW(text);
  Invalidate();
}

void TStaticTextControl::SetFrame(const Rect& r) {
  if (r.top == fBounds.top && r.left == fBounds.left && r.bottom == fBounds.bottom && r.right == fBounds.right) {
    return;
  }
  Invalidate();
  TTargetControl::SetFrame(r);
  Invalidate();
}

void TStaticTextControl::SetTextStyle(uint8_t styleBits) {
  fStyled = true;
  fStyleBits = styleBits;
}

bool TStaticTextControl::GetIdealSize(bool exact, int32_t& width, int32_t& height) {
  const uint8_t style = fStyled ? fStyleBits : (fBold ? 1 : 0);
  int32_t w = 0;
  int32_t h = 0;
  MeasureLines(GetRender(), style, fText, w, h);
  if (fSelectable) w = std::max(0, (fBounds.right - fBounds.left) - 2);
  return GrowthOver(exact, fBounds, w, h, fSelectable ? 2 : 0, width, height);
}

void TStaticTextControl::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr || fText.empty() || IsHidden()) return;
  render->SaveState();
  Rect local;
  GetLocalBounds(local);
  render->ClipRect(local);
  // The model may show less of the item than the control's bounds.
  if (auto* model = dynamic_cast<TQuorvaHybrid*>(GetModel())) {
    Rect item{};
    model->GetItemRect(static_cast<int16_t>(GetItemNumber()), item);
    if (!EmptyRect(item)) {
      OffsetRect(item, static_cast<int16_t>(-fBounds.left), static_cast<int16_t>(-fBounds.top));
      render->ClipRect(item);
    }
  }
  render->SetDefaultFont();
  render->SetFontStyle(fStyled ? fStyleBits : (fBold ? 1 : 0));
  RGBColor ink = fColour;
  if (!fOwnColour) GetThemeBkgrColor(12, false, ink);
  render->SetForeColor(ink);
  int32_t width = 0;
  int32_t height = 0;
  render->MeasureTextInt(fText, width, height);
  int32_t x = local.left;
  if (fRightAligned) {
    x = local.right - width;
  } else if (fCentred) {
    x = (local.left + local.right - width) / 2;
  }
  const int32_t baseline = local.top + AscentOf(*render);
  render->DrawText(fText, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(x)});
  render->RestoreState();
}

TThemeTextControl::TThemeTextControl(TQuorvaView* parent, const TThemeTextItemInfo& info, const Rect& bounds,
                                     int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindThemeText, bounds) {
  fBold = (info.fStyle & 1) != 0;
  fText = StringsText(info.fTextListID, info.fTextIndex, info.fThemeText);
  fMacText = UStrToMacRoman(fText);
  fFontName = info.fFontName;
  if (fFontName.empty()) GetSystemFontName(fFontName);
  fFontSize = info.fFontSize > 0 ? info.fFontSize : 12;
  fTextColour = info.fColor;
  fBackColour = info.fColor2;
  fInset = info.fControlValue;
  fRightAligned = info.fFlag1;
  fSmall = info.fUseDialogFont;
  fAcceptsClicks = info.fFlag2;
  fFillBackground = info.fFlag3;
  fMultiLine = info.fFlag4 || fText.find(u'\r') != std::u16string::npos;
  // The small form takes the interface font's small size; the others their
  // own font at the description's size.
  if (fSmall) {
    std::string system;
    GetSystemFontName(system);
    fFont = GetFontCache().GetFont(system, info.fStyle, 11);
  } else {
    fFont = GetFontCache().GetFont(fFontName, info.fStyle, fFontSize);
  }
  Create();
  // The widget shows the small interface font too.
  if (fSmall) SetControlFont(fBold, true, false, false);
}

TThemeTextControl* TThemeTextControl::CreateFromList(TQuorvaView* parent, const TThemeTextItemInfo& info,
                                                     const Rect& bounds, int32_t itemNumber) {
  std::string text;
  GetListStringMac(info.fTextListID, info.fTextIndex, text);
  auto* control = new TThemeTextControl(parent, info, bounds, itemNumber);
  control->fLocalize = true;
  control->SetText(text);
  return control;
}

bool TThemeTextControl::MeasureFor(const std::u16string& text, bool exact, int32_t& width, int32_t& height) {
  if (text.find(u'\r') != std::u16string::npos) fMultiLine = true;
  int32_t w = 0;
  int32_t h = 0;
  MeasureLines(GetRender(), fBold ? 1 : 0, text, w, h, fFont);
  // The current size counts as nothing when exact.
  const Rect current = exact ? Rect{fBounds.top, fBounds.left, fBounds.top, fBounds.left} : fBounds;
  width = std::max(0, w - (current.right - current.left) + 2);
  height = std::max(0, h - (current.bottom - current.top) + 2);
  return width > 0 || height > 0;
}

bool TThemeTextControl::GetIdealSize(bool exact, int32_t& width, int32_t& height) {
  return MeasureFor(fText, exact, width, height);
}

void TThemeTextControl::SetText(const std::string& macRoman) {
  fMacText = macRoman;
  std::u16string text = MacRomanToUStr(macRoman);
  if (fLocalize) DoLocalizeString(std::u16string(text), 2, text);
  int32_t width = 0;
  int32_t height = 0;
  if (MeasureFor(text, false, width, height)) GrowBy(fRightAligned ? 3 : 2, width, height);
  TTargetControl::SetTextW(text);
}

void TThemeTextControl::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  render->SaveState();
  if (fFillBackground) {
    render->SetForeColor(fBackColour);
    render->PaintRectF(BWRect{static_cast<float>(local.left), static_cast<float>(local.right),
                              static_cast<float>(local.top), static_cast<float>(local.bottom)});
  }
  local.top = static_cast<int16_t>(local.top + fInset);
  local.left = static_cast<int16_t>(local.left + fInset);
  local.bottom = static_cast<int16_t>(local.bottom - fInset);
  local.right = static_cast<int16_t>(local.right - fInset);
  if (!fText.empty() && !IsHidden()) {
    render->SetCachedFont(fFont);
    render->SetForeColor(fTextColour);
    if (fText.find(u'\r') != std::u16string::npos) fMultiLine = true;
    int32_t width = 0;
    int32_t height = 0;
    render->MeasureTextInt(fText, width, height);
    const int32_t x = fRightAligned ? local.right - width : local.left;
    const int32_t baseline = local.top + AscentOf(*render);
    render->DrawText(fText, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(x)});
  }
  render->RestoreState();
}

void TThemeTextControl::SetTextW(const std::u16string& text) {
  TTargetControl::SetTextW(text);
  fMacText = UStrToMacRoman(text);
}

void TThemeTextControl::SetTextChars(int32_t length, const char* characters) {
  const std::string text = length > 0 && characters != nullptr ? std::string(characters, static_cast<size_t>(length))
                                                               : std::string();
  fMacText = text;
  TTargetControl::SetTextW(MacRomanToUStr(text));
}

void TThemeTextControl::SetTextResource(int16_t index, int16_t listId) {
  TTargetControl::SetTextResource(index, listId);
  fMacText = UStrToMacRoman(fText);
}

void TThemeTextControl::GetTextW(std::u16string& text) {
  text.clear();
  if (TNativeWindow* window = GetWindowHandle()) text = window->GetText();
  // A window that lost or never had the text: the view's own.
  if (text.size() < 2) text = fText;
}

void TThemeTextControl::MoveTo(Point p) {
  if (HasWindow()) {
    TTargetControl::MoveTo(p);
    return;
  }
  if (fOwnerDoc != nullptr) fOwnerDoc->InvalRect(fBounds);
  Rect moved = fBounds;
  OffsetRect(moved, static_cast<int16_t>(p.h - moved.left), static_cast<int16_t>(p.v - moved.top));
  SetBounds(moved);
  if (fOwnerDoc != nullptr) fOwnerDoc->InvalRect(fBounds);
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
  fSmall = info.fSmall;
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

void TEditTextControl::SetFrame(const Rect& r) {
  Rect grown = r;
  if (r.bottom - r.top < 18) {
    const int16_t by = fSmall ? 3 : 2;
    grown.top = static_cast<int16_t>(r.top - by);
    grown.bottom = static_cast<int16_t>(r.bottom + by);
  }
  TTargetControl::SetFrame(grown);
}

bool TEditTextControl::SetKeyFocus(int16_t reason, bool focused) {
  const int32_t size = static_cast<int32_t>(fText.size());
  bool result = true;
  if (focused) {
    if (!fMultiLine) {
      fSelStart = 0;
      fSelEnd = size;
    } else {
      if (reason < 4) result = TTargetControl::SetKeyFocus(reason, true);
      switch (reason) {
        case 1:
        case 4: fSelStart = 0, fSelEnd = size; break;
        case 2: fSelStart = fSelEnd = 0; break;
        case 3: fSelStart = fSelEnd = size; break;
        default: break;
      }
    }
    SyncWindow();
    return result;
  }
  if (!fMultiLine) {
    fSelStart = fSelEnd;
    SyncWindow();
    return result;
  }
  if (reason < 5) result = TTargetControl::SetKeyFocus(reason, false);
  Invalidate();
  return result;
}

void TEditTextControl::SetDisabled(bool disabled) {
  const bool changed = disabled != fDisabled;
  fDisabled = disabled;
  if (!IsPassword()) TTargetControl::SetDisabled(disabled);
  if (changed) Invalidate();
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

void TEditTextControl::NativeTextChanged(const std::u16string& text, char16_t typed) {
  if (text == fText) return;
  fText = text;
  int32_t handled = 0;
  int32_t count = 0;
  DoTyping(typed, std::u16string(), handled, count);
  Invalidate();
  if (fOwnerDoc == nullptr) return;
  fOwnerDoc->AfterFieldTyping();
  fOwnerDoc->AfterKeyTyped(typed);
  fOwnerDoc->TextChanged(true);
}

bool TEditTextControl::IsPointInSelection(Point p) {
  Rect local;
  GetLocalBounds(local);
  return PtInRect(local, p) && fSelStart != fSelEnd;
}

void TEditTextControl::GetTextState(TControlTextState& state) {
  state = TControlTextState{};
  state.bounds = fBounds;
  state.selStart = fSelStart;
  state.selEnd = fSelEnd;
  state.textLength = static_cast<int32_t>(fText.size());
}

char16_t TypedCharacter(const std::u16string& before, const std::u16string& after, int32_t caret) {
  if (after.size() <= before.size()) return 8;
  if (caret > 0 && static_cast<size_t>(caret) <= after.size()) return after[static_cast<size_t>(caret) - 1];
  return after.back();
}

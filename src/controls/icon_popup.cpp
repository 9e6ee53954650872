#include "controls/icon_popup.h"

#include <memory>

#include "foundation/text_convert.h"
#include "controls/control_pictures.h"
#include "controls/popup_menu.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/images/pictures.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

int32_t (*gIconPopupTrack)(TMenu* menu, int32_t v, int32_t h) = TrackPopupMenuAt;

namespace {

Rect IconPopupRect(const TIconPopupInfo& info) {
  int16_t w = 32;
  int16_t h = 32;
  if (info.fUseSize && info.fWidth > 0) w = info.fWidth;
  if (info.fUseSize && info.fHeight > 0) h = info.fHeight;
  return MakeRect(0, 0, w, h);
}

std::u16string WithoutSingleAmpersands(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') out += u'&', ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

TIconPopup::TIconPopup(TQuorvaView* parent, const TIconPopupInfo& info, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, info.fFlag1 || info.fFlag2 ? kKindIconPopupArrow : -11,
                     IconPopupRect(info)) {
  fArrow = info.fFlag1;
  fPressedLook = info.fFlag5;
  fOval = info.fFlag6;
  if (info.fIconNum > 0) fFirstPicture = static_cast<int16_t>(10000 + info.fIconNum);
  fMenu = NewUntitledPopupMenu();
  fValue = -1;
  Create();
  Show(false);
}

TIconPopup::~TIconPopup() { FreeMenu(fMenu); }

void TIconPopup::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                 std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title.clear();
  style |= Kind() == kKindIconPopupArrow ? 0x1000Bu : 0x1400Bu;
  fCreateAnswer = true;
}

TNativeMenu* TIconPopup::ChoiceMenu() const {
  TNativeMenu* top = fMenu != nullptr ? fMenu->fTheHMenu : nullptr;
  if (top == nullptr || fChoiceGroup == 0) return top;
  int32_t withSub = 0;
  for (int32_t i = 0; i < top->Count(); ++i) {
    TNativeMenu* sub = top->ItemAt(i)->fSubMenu;
    if (sub != nullptr && ++withSub == fChoiceGroup) return sub;
  }
  return top;
}

int32_t TIconPopup::GetMaximum() {
  TNativeMenu* menu = ChoiceMenu();
  return menu != nullptr ? menu->Count() : 0;
}

void TIconPopup::SetDisabled(bool disabled) {
  const bool changed = disabled != fDisabled;
  fDisabled = disabled;
  if (!HasWindow()) {
    Show(true);
  } else if (changed) {
    TTargetControl::SetDisabled(disabled);
  }
  if (changed) Invalidate();
}

void TIconPopup::SetTextW(const std::u16string& text) {
  fPreviousChoice = fChoice;
  fChoice = text;
  TTargetControl::SetTextW(text);
}

void TIconPopup::SetChoiceText(const std::string& macRoman) { SetChoiceTextW(MacRomanToUStr(macRoman)); }

void TIconPopup::SetChoiceTextW(const std::u16string& text) {
  fPreviousChoice = fChoice;
  fChoice = text;
}

void TIconPopup::GetMenuItemTextW(int32_t index, std::u16string& text) {
  text.clear();
  TNativeMenu* menu = ChoiceMenu();
  if (menu != nullptr && index >= 1 && index <= menu->Count()) GetMenuStringClean(menu, index - 1, text);
}

TIconPopup::TIconPopup(TQuorvaView* parent, const Rect& bounds, int16_t kind, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kind, bounds) {
  fMenu = NewUntitledPopupMenu();
}

void TIconPopup::RefillMenu() {
  FreeMenu(fMenu);
  fMenu = NewUntitledPopupMenu();
  FillControlMenu(this, fMenu);
  fMenu->CollectSubMenus(fMenu);  // registers them
  NumberSubmenus(fMenu, this);
}

std::u16string TIconPopup::TakeChoice(int32_t id) {
  fValue = static_cast<int16_t>(id & 0xFFFF);
  const int32_t n = id >> 16;
  TNativeMenu* chosen = fMenu->fTheHMenu;
  if (n > 0 && n < static_cast<int32_t>(fSubmenuHandles.size()) && fSubmenuHandles[static_cast<size_t>(n)] != nullptr) {
    chosen = fSubmenuHandles[static_cast<size_t>(n)];
  }
  fChoiceGroup = FindSubmenuIndex(n);
  fChosenMenu = chosen;
  fChosenSubmenu = static_cast<int16_t>(n);
  std::u16string text;
  if (chosen != nullptr && fValue >= 1 && fValue <= chosen->Count()) GetMenuStringClean(chosen, fValue - 1, text);
  return WithoutSingleAmpersands(text);
}

void TIconPopup::DoClick(const QuorvaEvent& event) {
  fChosenMenu = nullptr;
  RefillMenu();
  const int32_t id = gIconPopupTrack != nullptr ? gIconPopupTrack(fMenu, event.where.v, event.where.h) : -1;
  if (id < 0) return;
  const std::u16string text = TakeChoice(id);
  fPreviousChoice = fChoice;
  fChoice = text;
  ControlHit(this, BlankEvent());
  Invalidate();
}

void TIconPopup::UncheckMenuEntries() {
  TNativeMenu* top = fMenu != nullptr ? fMenu->fTheHMenu : nullptr;
  for (int32_t i = 1; top != nullptr && i <= top->Count(); ++i) CheckMenuEntry(i, false);
}

void TIconPopup::CheckMenuEntry(int32_t position, bool checked) {
  TNativeMenu* top = fMenu != nullptr ? fMenu->fTheHMenu : nullptr;
  if (top == nullptr || position < 1 || position > top->Count()) return;
  TNativeMenuItem item = *top->ItemAt(position - 1);
  item.fState = checked ? (item.fState | kMenuItemChecked) : (item.fState & ~kMenuItemChecked);
  top->SetItem(position - 1, item);
}

bool TIconPopup::IsMenuEntryChecked(int32_t position) const {
  TNativeMenu* top = fMenu != nullptr ? fMenu->fTheHMenu : nullptr;
  if (top == nullptr || position < 1 || position > top->Count()) return false;
  return (top->ItemAt(position - 1)->fState & kMenuItemChecked) != 0;
}

namespace {
constexpr int16_t kPopupButtonTitleList = 300;
}  // namespace

TBevelPopup::TBevelPopup(TQuorvaView* parent, const TBevelPopupInfo& info, const Rect& bounds, int32_t itemNumber)
    : TIconPopup(parent,
                 bounds.right - bounds.left < 50 ? MakeRect(bounds.left, bounds.top, static_cast<int16_t>(bounds.right + 8),
                                                            bounds.bottom)
                                                 : bounds,
                 kKindBevelPopup, itemNumber) {
  fBackgroundKind = info.fValue3;
  fTitledByChoice = info.fTitleIndex == 0;
  fLabel = info.fFlag4;
  fPlain = info.fFlag2;
  fSmall = info.fSmall;
  if (info.fShowIcon && info.fIconNum > 0) fPicture = static_cast<int16_t>(10000 + info.fIconNum);
  std::u16string choice;
  if (info.fTitleIndex > 0) GetListString(kPopupButtonTitleList, info.fTitleIndex, choice);
  if (!info.fTitle.empty()) choice = info.fTitle;
  if (choice.empty()) choice = fText;
  fText = choice;
  Create();
  Show(true);
  SetChoiceTextW(choice);
  fPreviousChoice.clear();
}

void TBevelPopup::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                  std::string& className) {
  TIconPopup::GetCreateParams(title, exStyle, style, className);
  title = fText;
  style |= 0x1000Bu;
}

int32_t TBevelPopup::EntryTitled(const std::u16string& title) const {
  TNativeMenu* top = fMenu != nullptr ? fMenu->fTheHMenu : nullptr;
  for (int32_t i = 0; top != nullptr && i < top->Count(); ++i) {
    std::u16string entry;
    GetMenuStringClean(top, i, entry);
    if (entry == title) return i + 1;
  }
  return 0;
}

bool TBevelPopup::GetIdealSize(bool exact, int32_t& width, int32_t& height) {
  // An average of 7 units a character, as the push button measures.
  int32_t w = static_cast<int32_t>(fChoice.size()) * 7;
  w += fPlain ? 20 : (ShowsLabel() ? 33 : 25);
  if (fPicture != 0) w += 20;
  height = fBounds.bottom - fBounds.top;
  if (exact) {
    width = w;
    return true;
  }
  const int32_t current = fBounds.right - fBounds.left;
  width = current < w ? w - current : 0;
  return current < w;
}

void TBevelPopup::SetTextW(const std::u16string& text) {
  fPreviousChoice = fChoice;
  fChoice = text;
}

void TBevelPopup::SetChoiceTextW(const std::u16string& text) {
  fPreviousChoice = fChoice;
  fChoice = text;
  if (!text.empty()) TTargetControl::SetTextW(text);
}

void TBevelPopup::RebuildChoices() {
  RefillMenu();
  fDisabledEntries.clear();
  TNativeMenu* top = fMenu->fTheHMenu;
  for (int32_t i = 0; top != nullptr && i < top->Count(); ++i) {
    fDisabledEntries.push_back((top->ItemAt(i)->fState & (kMenuItemGrayed | kMenuItemDisabled)) != 0);
  }
}

void TBevelPopup::DoClick(const QuorvaEvent& event) {
  RefillMenu();
  const int32_t at = EntryTitled(fChoice);
  fPreviousChoice = fChoice;
  if (fTitledByChoice && at > 0) CheckMenuEntry(at, true);
  const int32_t id = gIconPopupTrack != nullptr ? gIconPopupTrack(fMenu, event.where.v, event.where.h) : -1;
  fValue = 0;
  if (id < 0 || static_cast<int16_t>(id & 0xFFFF) < 0) return;
  const std::u16string text = TakeChoice(id);
  fChoice = text;
  if (!text.empty()) TTargetControl::SetTextW(text);
  ControlHit(this, event);
  Invalidate();
}

void TIconPopup::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  const bool active = IsActive();
  const bool pressed = fHighlighted && fPressedLook && !fDisabled;
  TQuorvaPic* face = GetControlPicture(fFirstPicture);
  render->SaveState();
  render->PenNormal();
  DrawBevelPopup(*render, face != nullptr ? face->fBitmap.get() : nullptr, local, fPressedKind, nullptr, pressed,
                 fOval, active, false);
  if (fArrow) {
    RGBColor ink{};
    GetThemeBkgrColor(12, active, ink);
    DrawPopupArrow(*render, PictureBoxAtRight(local, 10, 3), ink);
  }
  render->RestoreState();
}

bool TBevelPopup::ModelTextColour(RGBColor& colour) {
  auto* model = dynamic_cast<TQuorvaHybrid*>(GetModel());
  if (model == nullptr) return false;
  std::unique_ptr<TControlItemInfo> info(model->GetItemInfo(static_cast<int16_t>(GetItemNumber())));
  const auto* bevel = dynamic_cast<const TBevelPopupInfo*>(info.get());
  if (bevel == nullptr || !bevel->fFlag5) return false;
  colour = bevel->fColor;
  return true;
}

void TBevelPopup::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  const bool active = IsActive();
  RGBColor ink{};
  if (fDisabled || !ModelTextColour(ink)) GetThemeBkgrColor(fDisabled ? 11 : 12, active, ink);
  render->SaveState();
  render->PenNormal();
  const Rect arrowBox = PictureBoxAtRight(local, 10, 4);
  std::u16string text;
  if (fPlain) {
    RGBColor frame{};
    GetThemeBkgrColor(9, active, frame);
    render->SetForeColor(frame);
    render->FrameRoundRect(local, 4, 0, kCornerAll);
    TTargetControl::GetTextW(text);
  } else {
    RGBColor face{};
    GetThemeBkgrColor(fBackgroundKind, active, face);
    render->SetForeColor(face);
    render->FillRoundRect(local, 4, 0, kCornerAll, true);
    text = fChoice;
    if (ShowsLabel()) {
      render->SetForeColor(ink);
      const float h = static_cast<float>(arrowBox.left - 4);
      render->DoDrawLine(h, local.top + 3.0f, h, local.bottom - 3.0f);
    }
  }
  if (!text.empty()) {
    render->SetDefaultFont();
    if (fSmall) render->SetFontSize(10);
    render->SetForeColor(ink);
    std::u16string shown = text;
    render->TruncateText(static_cast<float>(arrowBox.left - 8 - local.left), shown);
    float ascent = 0, descent = 0, leading = 0;
    render->GetFontInfo(ascent, descent, leading);
    const int16_t baseline = static_cast<int16_t>((local.top + local.bottom + ascent - descent) / 2);
    if (!shown.empty()) render->DrawText(shown, Point{baseline, static_cast<int16_t>(local.left + 6)});
  }
  DrawPopupArrow(*render, arrowBox, ink);
  render->RestoreState();
}

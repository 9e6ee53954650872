#include "controls/popup_menu.h"

#include <algorithm>

#include "controls/icon_popup.h"
#include "foundation/text_convert.h"
#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menus.h"

TPopupMenu::TPopupMenu(TQuorvaView* parent, const TPopupMenuItemInfo& info, const Rect& bounds,
                       int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindPopupMenu, bounds) {
  fMenuID = info.fMenuID;
  fButtonForm = info.GetKind() >= kCompactPopup16ItemKind && info.GetKind() <= kCompactPopup15ItemKind;
  fValue = info.fInitialItem > 0 ? info.fInitialItem : 1;
  RebuildMenu();
  fCheckedEntry = fValue;
  Create();
}

void TPopupMenu::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                 std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  if (fButtonForm) {
    className = "BUTTON";
    title = fText;
    style |= 0x1000Bu;  // owner-drawn, tab stop
    return;
  }
  className = "ComboBox";
  style |= 0x10003u;  // drop-down list, tab stop
}

void TPopupMenu::SetValue(int32_t value) {
  fValue = value;
  fCheckedEntry = value;
  SyncWindow();
}

void TPopupMenu::RebuildMenu() {
  fEntries.clear();
  auto* model = dynamic_cast<TQuorvaHybrid*>(GetModel());
  if (model != nullptr && GetItemNumber() != 0) {
    TMenu* menu = NewUntitledPopupMenu();
    model->FillItemMenu(GetItemNumber(), menu);
    const int32_t count = menu->CountItems();
    for (int32_t i = 1; i <= count; ++i) {
      std::u16string text;
      GetMenuItemTitle(menu, static_cast<int16_t>(i), text);
      fEntries.push_back(text);
    }
    FreeMenu(menu);
  }
  if (fValue < 1 || fValue > static_cast<int32_t>(fEntries.size())) fValue = fEntries.empty() ? 0 : 1;
  SyncWindow();
}

void TPopupMenu::GetMenuItemTextW(int32_t index, std::u16string& text) {
  text = index >= 1 && index <= GetMaximum() ? fEntries[static_cast<size_t>(index) - 1] : std::u16string();
}

int32_t TPopupMenu::FindMenuEntry(const std::string& text) {
  const std::u16string wanted = MacRomanToUStr(text);
  auto it = std::find(fEntries.begin(), fEntries.end(), wanted);
  return it == fEntries.end() ? 0 : static_cast<int32_t>(it - fEntries.begin()) + 1;
}

void TPopupMenu::NativeChosen(int32_t index) {
  if (index < 0) {
    ReportMenuCancelled(this);
    return;
  }
  fValue = index + 1;
  DoClick(BlankEvent());
}

TProgressBar::TProgressBar(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, bool indeterminate)
    : TTargetControl(parent, itemNumber, indeterminate ? kKindIndeterminateProgress : kKindProgress, bounds) {
  fMaximum = 100;
  Create();
}

void TProgressBar::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "msctls_progress32";
  if (IsIndeterminate()) style |= 0x8u;  // marquee
}

void TProgressBar::SetValue(int32_t value) {
  fValue = std::clamp(value, fMinimum, std::max(fMinimum, fMaximum));
  SyncWindow();
}

void TProgressBar::SetMaximum(int32_t maximum) {
  fMaximum = maximum;
  SyncWindow();
}

TSeparatorLineControl::TSeparatorLineControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindSeparator, bounds) {
  Create();
}

void TSeparatorLineControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                            std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title.clear();
  style |= 0x10u;  // etched horizontal line
}

TPictureControl::TPictureControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t picture)
    : TTargetControl(parent, itemNumber, kKindPicture, bounds) {
  fValue = picture;
  Create();
}

void TPictureControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                      std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title.clear();
  style |= 0xEu;  // picture
}

void TPopupMenu::DoClick(const QuorvaEvent& event) {
  if (!fButtonForm) {
    TTargetControl::DoClick(event);
    return;
  }
  const int32_t remembered = fValue;
  TMenu* menu = NewUntitledPopupMenu();
  FillControlMenu(this, menu);
  menu->CollectSubMenus(menu);  // registers them
  NumberSubmenus(menu, this);
  SetValue(remembered);
  const bool empty = menu->CountItems() == 0;
  const int32_t id = empty || gIconPopupTrack == nullptr ? -1 : gIconPopupTrack(menu, event.where.v, event.where.h);
  FreeMenu(menu);
  fSubmenuHandles.assign(1, nullptr);  // the menu is gone
  Invalidate();
  if (id < 0) {
    if (fOwnerDoc != nullptr) ReportMenuCancelled(this);
    return;
  }
  const int32_t checked = fCheckedEntry;
  SetValue(static_cast<int16_t>(id & 0xFFFF));
  fCheckedEntry = checked;
  ReportItemHit(this, event);
}

#include "platform/menus/menu_items.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/string_access.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/drawing/view_units.h"

namespace {

const TNativeMenuItem* ItemAt(TMenu* menu, int32_t position) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return nullptr;
  return menu->fTheHMenu->ItemAt(position - 1);
}

// Sets and clears state bits of the item at a 1-based position.
void ChangeState(TMenu* menu, int32_t position, uint32_t set, uint32_t clear) {
  const TNativeMenuItem* found = ItemAt(menu, position);
  if (found == nullptr) return;
  TNativeMenuItem item = *found;
  uint32_t state = (item.fState & ~clear) | set;
  if (state == item.fState) return;
  item.fState = state;
  menu->fTheHMenu->SetItem(position - 1, item);
}

}  // namespace

int32_t MenuItemPosition(int32_t menuNumber, int32_t item) {
  if (menuNumber != kHelpMenuNumber) return item;
  // Logical items 1 and 2 of the help menu stand at its end.
  if (item == 1) item = 22;
  if (item == 2) item = 23;
  return item - 2;
}

void DisableMenuItemByNum(TMenu* menu, int16_t item) {
  if (menu == nullptr) return;
  ChangeState(menu, MenuItemPosition(menu->fTheMenuID, item), kMenuItemGrayed | kMenuItemDisabled, 0);
}

void EnableMenuItemByNum(TMenu* menu, int16_t item) {
  if (menu == nullptr) return;
  ChangeState(menu, MenuItemPosition(menu->fTheMenuID, item), 0, kMenuItemGrayed | kMenuItemDisabled);
}

void SetMenuItemGrayed(TMenu* menu, int16_t item, bool grey) {
  if (grey) {
    ChangeState(menu, item, kMenuItemGrayed, 0);
  } else {
    ChangeState(menu, item, 0, kMenuItemGrayed | kMenuItemDisabled);
  }
}

bool IsMenuItemEnabled(TMenu* menu, int16_t item) {
  if (menu == nullptr || item <= 0) return false;
  const TNativeMenuItem* found = ItemAt(menu, item);
  return found != nullptr && (found->fState & kMenuItemGrayed) == 0;
}

void SetMenuItemChecked(TMenu* menu, int16_t item, bool check) {
  if (menu == nullptr || item <= 0) return;
  if (check) {
    ChangeState(menu, item, kMenuItemChecked, 0);
  } else {
    ChangeState(menu, item, 0, kMenuItemChecked);
  }
}

bool IsMenuItemChecked(TMenu* menu, int16_t item) {
  if (menu == nullptr || item <= 0) return false;
  const TNativeMenuItem* found = ItemAt(menu, item);
  return found != nullptr && (found->fState & kMenuItemChecked) != 0;
}

bool AnyBitSet(int32_t value, int32_t mask) {
  return static_cast<int8_t>(static_cast<uint8_t>(value & mask & 0xFF)) > 0;
}

uint8_t OrBits(int32_t value, int32_t bits) { return static_cast<uint8_t>((value | bits) & 0xFF); }

void CheckStyleMenuItems(uint8_t style, TMenu* menu) {
  SetMenuItemChecked(menu, 1, style == 0);
  for (int16_t k = 2; k <= 6; ++k) {
    SetMenuItemChecked(menu, k, (style & (1 << (k - 2))) != 0);
  }
}

void ToggleStyleBitForMenuItem(int16_t item, uint8_t& style) {
  if (item == 1) {
    style = 0;
  } else if (item >= 2 && item <= 6) {
    style = static_cast<uint8_t>(style ^ (1 << (item - 2)));
  }
}

int16_t ItemToMenuIndex(int16_t index) { return index > 1 ? static_cast<int16_t>(index + 1) : index; }

int16_t MenuToItemIndex(int16_t position) {
  return position > 2 ? static_cast<int16_t>(position - 1) : position;
}

void GetListedSize(int16_t index, int32_t& size) {
  std::string text;
  bool found = false;
  GetListStringUTF8(kFontSizesList, index, found, text);
  size = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void FindListedSizeIndex(int32_t size, int16_t& index) {
  index = 0;
  int16_t count = CountListStrings(kFontSizesList);
  for (int16_t i = 1; i <= count; ++i) {
    index = i;
    int32_t listed = 0;
    GetListedSize(i, listed);
    if (listed >= size) return;
  }
}

TMenu* FindMenuByNumber(int32_t menuNumber) { return GetMenuByNumber(menuNumber); }

void DeleteMenuByNumber(int32_t menuNumber) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  FreeMenu(menu);
}

int16_t FindMenuItemByTitle(TMenu* menu, const std::u16string& title) {
  if (menu == nullptr) return 0;
  std::u16string itemTitle;
  for (int32_t i = 1; i <= menu->CountItems(); ++i) {
    GetMenuItemTitle(menu, static_cast<int16_t>(i), itemTitle);
    if (EqualUStr(itemTitle, title, false, false)) return static_cast<int16_t>(i);
  }
  return 0;
}

void GetMenuItemRawText(TMenu* menu, int16_t item, std::u16string& text) {
  text.clear();
  const TNativeMenuItem* found = ItemAt(menu, item);
  if (found != nullptr) text = found->fText;
}

void RemoveMnemonicAmpersand(std::u16string& text) {
  size_t i = text.find(u'&');
  if (i == std::u16string::npos) return;
  if (i + 1 < text.size() && text[i + 1] == u'&') return;
  text.erase(i, 1);
}

void DoubleAmpersands(std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + 4);
  for (char16_t c : text) {
    out += c;
    if (c == u'&') out += u'&';
  }
  text = std::move(out);
}

void UndoubleAmpersands(std::u16string& text) {
  // Pairs are taken from the end, so "&&&" keeps its first ampersand single.
  size_t end = text.size();
  while (end >= 2) {
    if (text[end - 1] == u'&' && text[end - 2] == u'&') {
      text.erase(end - 1, 1);
      end -= 2;
    } else {
      --end;
    }
  }
}

void FillComboBoxFromMenu(TMenu* menu, TMenuComboTarget* combo, TBooleanArray* disabledFlags) {
  if (combo == nullptr) return;
  if (disabledFlags != nullptr) disabledFlags->Clear();
  combo->ResetContent();
  int32_t widest = 0;
  int32_t count = menu != nullptr ? menu->CountItems() : 0;
  for (int32_t position = 0; position < count; ++position) {
    AddMenuItemToComboBox(menu, combo, widest, true, disabledFlags, position);
  }
  combo->SetDroppedWidth(ViewToDevice(widest, combo->ScaleFactor()));
}

void AddMenuItemToComboBox(TMenu* menu, TMenuComboTarget* combo, int32_t& widest, bool measure,
                           TBooleanArray* disabledFlags, int32_t position) {
  if (menu == nullptr || combo == nullptr) return;
  const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position);
  if (item == nullptr) return;
  TMenuItem* record = item->fData;
  std::u16string title = record != nullptr ? record->fTitle : item->fText.substr(0, item->fText.find(u'\t'));
  UndoubleAmpersands(title);
  int32_t index = combo->AddString(title);
  if (measure) widest = std::max(widest, combo->TextWidth(title));
  if (index < 0) return;
  if (disabledFlags != nullptr) disabledFlags->Put((item->fState & kMenuItemDisabled) != 0, position + 1);
  combo->SetItemData(index, record);
}

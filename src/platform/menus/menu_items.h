#pragma once
// Menu items by menu and 1-based item number: enabling, greying and checking,
// style menus (items for style bits), size menus (items from the size list),
// ampersand handling of titles, and filling a drop-down list from a menu.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TMenu;
class TMenuItem;

// The help menu, whose first two logical items stand at its end.
constexpr int32_t kHelpMenuNumber = 230;
// The list of font sizes (points) of size menus.
constexpr int16_t kFontSizesList = 10851;

// The 1-based position of a logical item of a menu (the help menu mapping).
int32_t MenuItemPosition(int32_t menuNumber, int32_t item);

void DisableMenuItemByNum(TMenu* menu, int16_t item);
void EnableMenuItemByNum(TMenu* menu, int16_t item);
void SetMenuItemGrayed(TMenu* menu, int16_t item, bool grey);
bool IsMenuItemEnabled(TMenu* menu, int16_t item);
void SetMenuItemChecked(TMenu* menu, int16_t item, bool check);
bool IsMenuItemChecked(TMenu* menu, int16_t item);

bool AnyBitSet(int32_t value, int32_t mask);
uint8_t OrBits(int32_t value, int32_t bits);
void CheckStyleMenuItems(uint8_t style, TMenu* menu);
void ToggleStyleBitForMenuItem(int16_t item, uint8_t& style);
int16_t ItemToMenuIndex(int16_t index);
int16_t MenuToItemIndex(int16_t position);
void GetListedSize(int16_t index, int32_t& size);
void FindListedSizeIndex(int32_t size, int16_t& index);

TMenu* FindMenuByNumber(int32_t menuNumber);
// Removes every item of the menu, frees it and takes it off the registry.
void DeleteMenuByNumber(int32_t menuNumber);
// 1-based item whose title (without shortcut) is exactly the title; 0 when none.
int16_t FindMenuItemByTitle(TMenu* menu, const std::u16string& title);
void GetMenuItemRawText(TMenu* menu, int16_t item, std::u16string& text);

void RemoveMnemonicAmpersand(std::u16string& text);
void DoubleAmpersands(std::u16string& text);
void UndoubleAmpersands(std::u16string& text);

// What filling a drop-down list needs of the list control.
class TMenuComboTarget : public TObj {
 public:
  virtual void ResetContent() = 0;
  // Answers the new entry's 0-based index, or -1 when it was not added.
  virtual int32_t AddString(const std::u16string& text) = 0;
  virtual void SetItemData(int32_t index, TMenuItem* record) = 0;
  // Width of a text in the list's font, view units.
  virtual int32_t TextWidth(const std::u16string& text) = 0;
  virtual void SetDroppedWidth(int32_t pixels) = 0;
  // The list's scale factor (DPI).
  virtual int32_t ScaleFactor() = 0;
};

// enabled (optional) gets at position + 1 whether the item is disabled.
void FillComboBoxFromMenu(TMenu* menu, TMenuComboTarget* combo, TBooleanArray* disabledFlags);
void AddMenuItemToComboBox(TMenu* menu, TMenuComboTarget* combo, int32_t& widest, bool measure,
                           TBooleanArray* disabledFlags, int32_t position);

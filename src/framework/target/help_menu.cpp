#include "framework/target/help_menu.h"

#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"

void BuildHelpMenu(TMenu* menu, bool gettingStarted) {
  if (menu == nullptr) return;
  for (int16_t entry = 3; entry <= 6; ++entry) AppendListMenuItem(menu, kHelpEntriesList, entry);
  // Entry 6 heads the indented items below it.
  SetMenuItemGrayed(menu, 4, true);
  if (gettingStarted) {
    AppendListMenuItem(menu, kHelpEntriesList, 7);
    IndentMenuItem(menu, 5);
  }
  const int16_t first = static_cast<int16_t>(menu->CountItems() + 1);
  for (int16_t entry = 8; entry <= 20; ++entry) AppendListMenuItem(menu, kHelpEntriesList, entry);
  SetItemSubmenu(menu, first, kHelpTopicsSubmenu);
  for (int16_t i = 0; i < 4; ++i) IndentMenuItem(menu, static_cast<int16_t>(first + i));
  AppendSeparator(menu);
  AppendListMenuItem(menu, kHelpExtraList, 1);
  AppendListMenuItem(menu, kHelpExtraList, 2);
}

int16_t HelpMenuPositionForNumber(int16_t number) {
  if (number == 1) return 20;
  if (number == 2) return 21;
  return static_cast<int16_t>(number - 2);
}

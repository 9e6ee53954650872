#pragma once
// The program's menus as the desktop layer builds them at start-up: the nine
// menus of the menu bar and the submenus the application attaches or fills
// later, all from numbered string lists. Every top-level window shows the
// same bar; the toolkit side gives each window its own copy of it.

#include <cstdint>

class TMenu;
class TNativeWindow;

// Menu numbers the application core's menu updates and commands use.
constexpr int16_t kSearchCommandMenu = 148;  // held by the application object
constexpr int16_t kTagSubmenu = 147;
constexpr int32_t kFontMenuNumber = 242;

// The tag submenu's number (147 once the menus are built).
extern int16_t gTagSubmenu;
// The font menu (menu 242), nil until the menus are built.
extern TMenu* gFontMenu;

// One menu of the start-up table: its number, title index in the titles list
// (0: none) and item list (0: no items yet).
struct TMenuBuildEntry {
  int32_t menuNumber;
  int16_t titleIndex;
  int16_t itemList;
};
// The bar menus, left to right, and the submenus, in the order they are built.
const TMenuBuildEntry* BarMenuTable(int& count);
const TMenuBuildEntry* SubmenuTable(int& count);

// Builds every menu once (a failure part-way is reported and leaves the menus
// built so far). Also sets the menu choices to go through MenuBarChoice.
void GetMenus();
// Menu 148 under item 4 and menu 147 under item 6 of the search menu (131).
void AttachFormatSubmenus();
// Tells each document window that shows the bar to redraw it.
void RedrawAllMenuBars();
// Gives an item the picture of an icon (at the start-up scale) and, with a
// string list, the text of that list's entry; nothing when there is no icon.
void SetMenuItemIcon(TMenu* menu, int16_t item, int16_t stringIndex, int16_t stringList,
                     int16_t iconNumber, int16_t iconKind);

// What the toolkit side lends the menu bar.
struct TMenuBarHooks {
  // Redraws (re-syncs) the bar shown by a top-level window; false when the
  // window shows none.
  bool (*drawMenuBar)(TNativeWindow* window) = nullptr;
  // Tests: a menu whose making throws, to see the failure path.
  int32_t failingMenu = 0;
};
extern TMenuBarHooks gMenuBarHooks;

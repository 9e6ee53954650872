#pragma once
// The Help menu (menu 230): the help entries of list 9001, indented under
// their heading, the getting-started entry when that module is installed,
// and the two entries of list 9102 after a separator.

#include <cstdint>

class TMenu;

inline constexpr int32_t kHelpMenu = 230;
inline constexpr int32_t kHelpTopicsSubmenu = 231;
inline constexpr int16_t kHelpEntriesList = 9001;
inline constexpr int16_t kHelpExtraList = 9102;

// Appends the items to an emptied Help menu.
void BuildHelpMenu(TMenu* menu, bool gettingStarted);
// The position of the item a number names when the Help menu is greyed or
// enabled by number: 1 and 2 are the list 9102 items (20 and 21), any other
// n is n - 2.
int16_t HelpMenuPositionForNumber(int16_t number);

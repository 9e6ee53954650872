#pragma once
// Pop-up submenus shared by the panes' context menus and the palettes, and
// the decoding of a context-menu choice into the program's pending command.

#include <cstdint>

#include "settings/files/pref_file.h"

class TMenu;
class TMenuRefArray;

inline constexpr int32_t kContextMenuNumber = 2400;
inline constexpr int32_t kFirstSubmenuNumber = 500;  // the pop-up of slot n is 500 + n
inline constexpr int16_t kHiliteListMenuStrings = 9303;

// A choice the event loop carries out on its next turn; command 0 is none.
struct TPendingPopupCommand {
  int16_t command = 0;
  int16_t item = 0;
  bool operator==(const TPendingPopupCommand&) const = default;
};
// The application core installs where a decoded choice goes.
using TPendingPopupHook = void (*)(const TPendingPopupCommand& command);
void SetPendingPopupHook(TPendingPopupHook hook);

// Text windows: the context menu's jump items and the first three pop-ups.
TPendingPopupCommand DecodeContextMenuChoice(int32_t menuNumber, int16_t item, const TMenuRefArray& menus);
// Windows whose only decoded pop-up is the first.
TPendingPopupCommand DecodeFirstPopupChoice(int32_t menuNumber, int16_t item, const TMenuRefArray& menus);

// Pop-up 500 + slot with items 1..count of the highlight list strings (the
// short form leaves out items 3 and 4), attached to the parent's item.
TMenu* AddListSubmenu(int32_t slot, int16_t item, int16_t count, bool shortForm, TMenuRefArray& menus, TMenu* parent);
// One item per enabled website (a website without the flag is enabled).
void AppendExternalWebsiteItems(TMenu* menu, const TDictionaryList& websites);
TMenu* AddExternalWebsitesSubmenu(int32_t slot, int16_t item, TMenu* parent, TMenuRefArray& menus,
                                  const TDictionaryList& websites);

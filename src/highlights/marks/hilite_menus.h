#pragma once
// Pop-up submenus shared by the panes' context menus and the palettes, and
// the decoding of a context-menu choice into the program's pending command.

#include <cstdint>

#include "settings/files/pref_file.h"

class TFolderArray;
class TMenu;
class TMenuRefArray;
class TStrArray;
class TUStrArray;
class TVersion;

inline constexpr int32_t kFirstSubmenuNumber = 500;  // the pop-up of slot n is 500 + n
inline constexpr int16_t kHiliteListMenuStrings = 9303;
inline constexpr int16_t kModuleNameItemStrings = 10951;
// Nested folder pop-ups of these submenus are made as module submenus of this kind.
inline constexpr int16_t kPopupFolderMenuKind = 2;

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

// The language group of a text choice: 1 for the first group; 0 (every text)
// without a text, unfiltered, or with Alt held on a key-numbered text; else
// the text's language when it is 1, 2 or 3, and 0 otherwise.
int16_t TextChoiceGroup(bool hasText, int16_t language, bool keyNumbered, bool unfiltered, bool firstGroup,
                        bool altDown);
// Pop-up 500 + slot with the installed texts of the pane's language group
// (text nil: all texts), attached to the parent's item.
TMenu* AddTextChoiceSubmenu(int32_t slot, int16_t item, const TVersion* text, TMenu* parent, TMenuRefArray& menus,
                            bool unfiltered, bool firstGroup);

// Pop-up 500 + slot with the favourite workspaces the program loaded: a
// separator for a divider record, else the name; folders get nested pop-ups.
// Without the list it stays empty.
TMenu* AddWorkspaceFavoritesSubmenu(int32_t slot, int16_t item, TMenu* parent, TMenuRefArray& menus);

// The program's user groups as one library list: each group a folder
// followed by its modules' abbreviations. Both arrays are cleared first; the
// caller frees the records of entries.
void FlattenUserGroups(TStrArray& names, TFolderArray& entries);
// The same, with each module shown by its full title when one is known.
void FlattenUserGroupTitles(TStrArray& names, TFolderArray& entries);
// Pop-up 500 + slot with the user's module groups, modules by their titles
// when known. countBefore/countAfter: the number of nested module pop-ups of
// kPopupFolderMenuKind before and after, so the caller knows which it made.
TMenu* AddUserGroupsSubmenu(int32_t slot, int16_t item, TMenu* parent, int32_t& countBefore, int32_t& countAfter,
                            TMenuRefArray& menus);

// The modules of string list 10951 that are installed, then (with the module
// information list) every other module whose types hold the word (11010, 12);
// by title when asked and known, else by abbreviation; each module once.
void AppendModuleNameItems(TMenu* menu, bool titles);

#pragma once
// Pop-up menus of installed modules in the order and folders of the user's
// library: folders become submenus, dividers separator lines, and the first
// ten modules of a menu can get number shortcuts. Submenus are numbered in
// five ranges so that a choice can be traced back to its submenu.

#include <cstdint>

class TFolderArray;
class TMenu;
class TMenuRefArray;
class TStrArray;
class TUStrArray;

// The submenus made for a kind (1-5); nil for any other kind.
TMenuRefArray* ModuleSubmenus(int16_t kind);
// 5000, 10000, 15000, 20000, 25000 for kinds 1-5; 0 otherwise.
int32_t ModuleSubmenuBase(int16_t kind);
// Deletes every submenu of the kind, the newest first.
void ClearModuleSubmenus(int16_t kind);
// Gives the menu's last item the digit of the next count (1-9, then 0 for
// the tenth): Alt with variant 1, Shift+Alt with any other variant above 0.
void AddNumberShortcut(TMenu* menu, int16_t variant, int32_t& count);
// Appends entry index: a separator line for a divider, else its name (from
// the Unicode names when given).
void AppendLibraryEntry(int32_t index, TMenu* menu, const TStrArray* names, const TFolderArray* library,
                        const TUStrArray* unicodeNames);
// Fills the folder just appended as menu's last item (in place for kinds 1-3
// when asked, else in a new submenu of the kind); answers the index reached.
int32_t BuildFolderMenu(const TStrArray* names, const TUStrArray* unicodeNames, const TFolderArray* library,
                        int32_t& shortcutCount, int32_t& index, bool inPlace, int16_t kind, int16_t variant,
                        int32_t lastIndex, int16_t depth, TMenu* menu);
// Appends entries startIndex + 1 .. lastIndex with folder submenus; count
// grows by one per top-level entry.
void BuildLibraryMenuFrom(TMenu* menu, const TStrArray* names, const TUStrArray* unicodeNames, int32_t& count,
                          int16_t kind, int16_t variant, int32_t lastIndex, const TFolderArray* library,
                          int32_t startIndex, int16_t startDepth);
void BuildLibraryMenu(TMenu* menu, const TStrArray* names, const TUStrArray* unicodeNames, int32_t& count,
                      int16_t kind, int16_t variant, int32_t lastIndex, const TFolderArray* library);
// A folder's submenu, once the program has started; nothing before.
void AddFolderSubmenu(const TStrArray* names, const TUStrArray* unicodeNames, const TFolderArray* library,
                      int32_t& index, int16_t kind, int32_t lastIndex, int16_t depth, TMenu* menu);
void AppendModuleNames(TMenu* menu, int16_t kind, const TUStrArray* names, int32_t& count,
                       const TFolderArray* library);
void AppendModuleNamesMac(TMenu* menu, int16_t kind, const TStrArray* names, int32_t& count,
                          const TFolderArray* library, const TStrArray* otherNames);

// The filtered library list of a text group or tool class, made by the module
// layer (the caller frees both lists); false when there is none.
using TModuleMenuListProc = bool (*)(int16_t group, bool tools, TFolderArray*& library, TStrArray*& names);
extern TModuleMenuListProc gModuleMenuListProc;
// The library lists of parallels (menu 215 family), user notes (216) and user
// tools (226); nil while they do not exist. Installed by the module layer.
using TModuleKindListProc = bool (*)(int32_t menuNumber, const TFolderArray*& library, const TStrArray*& names,
                                     const TStrArray*& otherNames);
extern TModuleKindListProc gModuleKindListProc;

void FillModuleMenu(int16_t group, TMenu* menu, int16_t kind, int32_t& count, bool tools);
void FillTextMenu(TMenu* menu, int16_t group, int16_t kind);
// The text group a text menu number stands for.
int16_t TextMenuGroup(int32_t menuNumber);
void FillTextMenuById(int32_t menuNumber, int16_t kind);
void AppendToolMenuById(int32_t menuNumber, int16_t kind, bool keepEnabled);
void FillModuleListMenu(int32_t menuNumber, int16_t kind);

#pragma once
// Keyboard shortcuts by name ("com.brackwyn.shortcuts." + group + "." +
// command): the built-in defaults, the user's own choices before them, the
// shown text of a shortcut and the menu accelerators.

#include <cstdint>
#include <string>

class TKeyboardShortcutsSettingsFile;
class TMenu;

// The user's shortcuts; borrowed, nil until the settings files exist.
extern TKeyboardShortcutsSettingsFile* gKeyboardShortcutsFile;

// Shortcut names of menu items: item n of menu m is string n of list 10000 + m.
inline constexpr int16_t kMenuShortcutNamesBase = 10000;

void GetShortcut(const std::u16string& name, std::u16string& key, int32_t& modifiers);
void GetDefaultShortcut(const std::u16string& name, std::u16string& key, int32_t& modifiers);
// Shift+, Alt+, Win+, Ctrl+ in that order, then the key (symbols for
// control keys, letters upper-cased).
void FormatShortcut(const std::u16string& key, int32_t modifiers, std::u16string& text);
void GetMenuItemShortcutText(int16_t menuId, int16_t item, std::u16string& text);
void SetMenuItemShortcut(TMenu* menu, int16_t itemPosition, int16_t menuId, int16_t listIndex);
// The few commands that may share one key.
bool ShortcutsMayShare(const std::u16string& name1, const std::u16string& name2);

// Every name with a built-in default, for checks and the preferences pane.
int32_t CountDefaultShortcuts();
std::u16string DefaultShortcutName(int32_t index);  // 1-based

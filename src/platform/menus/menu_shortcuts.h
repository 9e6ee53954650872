#pragma once
// Keyboard shortcuts of menu items: shown after a tab in the item text
// ("Ctrl+Shift+K") and registered in the accelerator list, so that a key
// press turns back into the command (menu number * 65536 + position) it
// stands for. Keys are MacRoman characters.

#include <cstdint>
#include <string>

class TMenu;
struct QuorvaEvent;

// Modifier codes; a shortcut's code is their sum. Win is never shown.
enum : int32_t {
  kShortcutShift = 1,
  kShortcutAlt = 2,
  kShortcutWin = 4,
  kShortcutCtrl = 8,
};

// "Enter" (3, 10, 13), "Backspace", "Tab", "Space", else the character.
std::u16string ShortcutKeyText(uint8_t key);
// Decimal code followed by the key text, UTF-8.
std::string ShortcutKeyName(int32_t code, uint8_t key);

void SetItemShortcutFull(TMenu* menu, int16_t position, uint8_t key, const std::string& commandName,
                         int32_t modifiers, bool addCtrl, bool replace);
void SetItemCtrlShortcut(TMenu* menu, int16_t position, uint8_t key, int32_t modifiers);
void SetItemCtrlShortcutForCommand(TMenu* menu, int16_t position, uint8_t key,
                                   const std::string& commandName, int32_t modifiers);
void SetItemShortcut(TMenu* menu, int16_t position, uint8_t key, int32_t modifiers);
void SetItemShortcutForCommand(TMenu* menu, int16_t position, uint8_t key,
                               const std::string& commandName, int32_t modifiers);
void SetItemMark(TMenu* menu, int16_t position, uint8_t character);
void GetItemShortcut(TMenu* menu, int16_t position, uint8_t& key, int32_t& modifiers);
void ReapplyItemShortcut(TMenu* menu, int16_t position, int32_t modifierMask);
// newKeyText: MacRoman; empty removes the shortcut.
void ChangeShortcutByCommand(const std::string& commandName, const std::string& newKeyText,
                             int32_t modifiers);
void RemoveItemShortcut(TMenu* menu, int16_t position);

// Toolkit key codes the shortcut lookup knows besides character keys (which
// are their upper-case character).
enum : int32_t {
  kKeyCodeTab = 0x01000001,
  kKeyCodeBacktab = 0x01000002,
  kKeyCodeBackspace = 0x01000003,
  kKeyCodeReturn = 0x01000004,
  kKeyCodeEnter = 0x01000005,
};
// The accelerator key name a key press stands for; false for keys that no
// shortcut can name.
bool ShortcutKeyNameForKey(int32_t keyCode, bool ctrl, bool alt, bool shift, std::string& keyName);
// The command registered for a key event (its message holds the toolkit key
// code), or -1.
int32_t ShortcutCommandForKey(const QuorvaEvent& event);
int32_t ShortcutCommandForKeyCode(int32_t keyCode, bool ctrl, bool alt, bool shift);

#include "platform/menus/menu_shortcuts.h"

#include <cctype>

#include "foundation/text_convert.h"
#include "foundation/utf8_append.h"
#include "platform/menus/accel_list.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"

namespace {

bool ItemIsDisabled(TMenu* menu, int16_t position) {
  const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
  constexpr uint32_t kBoth = kMenuItemGrayed | kMenuItemDisabled;
  return item != nullptr && (item->fState & kBoth) == kBoth;
}

// Registers a key name for a menu item. A newer enabled holder of a key
// comes before the older ones, so the key runs the newer command; the first
// entry of the list keeps its key.
void RegisterShortcut(TMenu* menu, int16_t position, const std::string& keyName,
                      const std::string& commandName) {
  if (gAccelList == nullptr) return;
  int32_t number = menu->fTheMenuID;
  bool disabled = ItemIsDisabled(menu, position);
  int32_t d = gAccelList->IndexOfShortcut(keyName);
  if (d > 0) {
    int32_t f = gAccelList->FindEntry(keyName, number, position);
    if (f == d) return;
    if (f > 1 && f > d) {
      if (!disabled) {
        std::string command = gAccelList->CommandName(f);
        gAccelList->Delete(f);
        gAccelList->Insert(keyName, command, number, position, d);
      }
      return;
    }
  }
  if (disabled || d < 2) {
    gAccelList->Add(keyName, commandName, number, position);
  } else {
    gAccelList->Insert(keyName, commandName, number, position, d - 1);
  }
  gAccelList->fChanged = true;
}

// The punctuation keys of the US layout: the key's own character and the
// one it gives with Shift (0 when Shift gives nothing the shortcut names).
struct TPunctuationKey {
  char plain;
  char shifted;
  char text;       // the key text without Shift
  bool shiftGone;  // "+": Shift is dropped even without a shifted character
};
constexpr TPunctuationKey kPunctuationKeys[] = {
    {';', ':', ';', false}, {'=', '+', '+', true},   {',', '<', ',', false},
    {'-', '_', '-', false}, {'.', '>', '.', false},  {'/', '?', '/', false},
    {'`', '~', '`', false}, {'[', '{', '[', false},  {'\\', '|', '\\', false},
    {']', '}', ']', false}, {'\'', '"', '\'', false},
};
// Shift with these keys names the key's text, not the character produced.
bool KeepsShiftedText(char plain) { return plain != '=' && plain != ',' && plain != '-' && plain != '.'; }

// Shifted digit characters of the US layout.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

std::u16string ShortcutKeyText(uint8_t key) {
  switch (key) {
    case 3:
    case 10:
    case 13: return u"Enter";
    case 8: return u"Backspace";
    case 9: return u"Tab";
    case 32: return u"Space";
    default: return std::u16string(1, MacRomanToUnichar(key));
  }
}

std::string ShortcutKeyName(int32_t code, uint8_t key) {
  return std::to_string(code) + UStrToAnsi(ShortcutKeyText(key));
}

void SetItemShortcutFull(TMenu* menu, int16_t position, uint8_t key, const std::string& commandName,
                         int32_t modifiers, bool addCtrl, bool replace) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return;
  if (position < 1 || position > menu->CountItems()) return;
  std::u16string title;
  GetMenuItemRawText(menu, position, title);
  std::string oldKeyName;
  int32_t oldIndex = -1;
  size_t tab = title.find(u'\t');
  if (tab != std::u16string::npos) {
    title.resize(tab);
    if (replace && gAccelList != nullptr) {
      oldIndex = gAccelList->FindMenuItem(menu->fTheMenuID, position);
      if (oldIndex > 0) oldKeyName = gAccelList->KeyName(oldIndex);
    }
  }
  SetMenuItemRawText(menu, position, title);
  if (key == 0 || (modifiers & kShortcutWin) != 0) return;

  // The title read back is already in shown form (ampersands doubled), so it
  // is used as it is.
  title += u'\t';
  int32_t code = 0;
  if (addCtrl || (modifiers & kShortcutCtrl) != 0) {
    title += u"Ctrl+";
    code += kShortcutCtrl;
  }
  if ((modifiers & kShortcutShift) != 0) {
    title += u"Shift+";
    code += kShortcutShift;
  }
  if ((modifiers & kShortcutAlt) != 0) {
    title += u"Alt+";
    code += kShortcutAlt;
  }
  title += ShortcutKeyText(key);
  std::string keyName = ShortcutKeyName(code, key);
  if (replace && oldIndex > 0 && oldKeyName != keyName) gAccelList->Delete(oldIndex);
  SetMenuItemRawText(menu, position, title);
  RegisterShortcut(menu, position, keyName, commandName);
  SetMenuItemRawText(menu, position, title);
}

void SetItemCtrlShortcut(TMenu* menu, int16_t position, uint8_t key, int32_t modifiers) {
  SetItemShortcutFull(menu, position, key, std::string(), modifiers, true, false);
}

void SetItemCtrlShortcutForCommand(TMenu* menu, int16_t position, uint8_t key,
                                   const std::string& commandName, int32_t modifiers) {
  SetItemShortcutFull(menu, position, key, commandName, modifiers, true, true);
}

void SetItemShortcut(TMenu* menu, int16_t position, uint8_t key, int32_t modifiers) {
  SetItemShortcutFull(menu, position, key, std::string(), modifiers, false, false);
}

void SetItemShortcutForCommand(TMenu* menu, int16_t position, uint8_t key,
                               const std::string& commandName, int32_t modifiers) {
  SetItemShortcutFull(menu, position, key, commandName, modifiers, false, true);
}

void SetItemMark(TMenu* menu, int16_t position, uint8_t character) {
  if (character == ' ') return;
  SetItemCtrlShortcut(menu, position, character, 0);
}

void GetItemShortcut(TMenu* menu, int16_t position, uint8_t& key, int32_t& modifiers) {
  key = 0;
  modifiers = 0;
  std::u16string text;
  GetMenuItemRawText(menu, position, text);
  size_t tab = text.find(u'\t');
  if (tab == std::u16string::npos) return;
  std::u16string part = text.substr(tab + 1);
  struct Word {
    const char16_t* text;
    int32_t code;
  };
  for (const Word& w : {Word{u"Ctrl+", kShortcutCtrl}, Word{u"Shift+", kShortcutShift},
                        Word{u"Alt+", kShortcutAlt}}) {
    std::u16string word = w.text;
    if (part.find(word) == std::u16string::npos) continue;
    modifiers += w.code;
    part.erase(0, std::min(word.size(), part.size()));
  }
  if (part.size() == 1) {
    uint8_t b = 0;
    if (UnicharToMacRoman(part[0], b)) key = b;
  } else if (part == u"Backspace") {
    key = 8;
  }
}

void ReapplyItemShortcut(TMenu* menu, int16_t position, int32_t modifierMask) {
  uint8_t key = 0;
  int32_t modifiers = 0;
  GetItemShortcut(menu, position, key, modifiers);
  modifiers = modifierMask != 0 ? (modifiers & modifierMask) : kShortcutCtrl;
  SetItemShortcutFull(menu, position, key, std::string(), modifiers, true, false);
}

void ChangeShortcutByCommand(const std::string& commandName, const std::string& newKeyText,
                             int32_t modifiers) {
  if (gAccelList == nullptr) return;
  int32_t index = gAccelList->IndexOfCommand(commandName);
  if (index <= 0) return;
  uint8_t key = newKeyText.empty() ? 0 : static_cast<uint8_t>(newKeyText[0]);
  int32_t menuNumber = 0;
  int32_t position = 0;
  gAccelList->Get(index, menuNumber, position);
  TMenu* menu = FindMenuByNumber(menuNumber);
  gAccelList->Delete(index);
  if (!newKeyText.empty()) {
    SetItemShortcutFull(menu, static_cast<int16_t>(position), key, commandName, modifiers, false, false);
  }
}

void RemoveItemShortcut(TMenu* menu, int16_t position) {
  if (menu == nullptr || gAccelList == nullptr) return;
  gAccelList->DeleteMenuItem(menu->fTheMenuID, position);
}

bool ShortcutKeyNameForKey(int32_t keyCode, bool ctrl, bool alt, bool shift, std::string& keyName) {
  keyName.clear();
  int32_t code = (ctrl ? kShortcutCtrl : 0) + (alt ? kShortcutAlt : 0);
  std::string text;
  switch (keyCode) {
    case kKeyCodeBackspace: text = "Backspace"; break;
    // Tab, Enter and Space are named by the words their shortcuts are
    // registered with.
    case kKeyCodeTab:
    case kKeyCodeBacktab: text = "Tab"; break;
    case kKeyCodeReturn:
    case kKeyCodeEnter: text = "Enter"; break;
    case 0x20: text = "Space"; break;
    default: break;
  }
  if (!text.empty()) {
    keyName = std::to_string(code + (shift ? kShortcutShift : 0)) + text;
    return true;
  }
  if (keyCode <= 0 || keyCode >= 0x110000) return false;

  if (keyCode < 0x80) {
    char c = static_cast<char>(keyCode);
    for (const TPunctuationKey& k : kPunctuationKeys) {
      if (c != k.plain && c != k.shifted) continue;
      // With Shift the key stands for its shifted character or for its own
      // text, Shift dropped; "<" alone is the extra key of ISO keyboards.
      if (c == '<' && !shift) break;
      bool dropShift = false;
      if (shift && KeepsShiftedText(k.plain)) {
        text = std::string(1, k.shifted);
        dropShift = true;
      } else {
        text = std::string(1, k.text);
        dropShift = k.shiftGone && shift;
      }
      keyName = std::to_string(code + (shift && !dropShift ? kShortcutShift : 0)) + text;
      return true;
    }
    if (c == '<') {
      keyName = std::to_string(code) + "<";
      return true;
    }
    if (shift) {
      for (int digit = 0; digit < 10; ++digit) {
        if (kShiftedDigits[digit] == c) {
          keyName = std::to_string(code + kShortcutShift) + std::string(1, static_cast<char>('0' + digit));
          return true;
        }
      }
    }
    bool letterOrDigit = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (shift && letterOrDigit) code += kShortcutShift;
    keyName = std::to_string(code) + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return true;
  }
  // Other characters: Shift only counts with letters.
  char32_t c = static_cast<char32_t>(keyCode);
  bool letter = (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
  if (shift && letter) code += kShortcutShift;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
  keyName = std::to_string(code);
  AppendCodePointToUTF8(c, keyName);
  return true;
}

int32_t ShortcutCommandForKeyCode(int32_t keyCode, bool ctrl, bool alt, bool shift) {
  if (gAccelList == nullptr) return -1;
  std::string keyName;
  if (!ShortcutKeyNameForKey(keyCode, ctrl, alt, shift, keyName)) return -1;
  int32_t index = gAccelList->IndexOfShortcut(keyName);
  if (index < 0 && !keyName.empty()) {
    // A letter registered in lower case still answers its key.
    char last = keyName.back();
    if (last >= 'A' && last <= 'Z' && keyName.size() >= 2 &&
        std::isdigit(static_cast<unsigned char>(keyName[keyName.size() - 2])) != 0) {
      keyName.back() = static_cast<char>(last - 'A' + 'a');
      index = gAccelList->IndexOfShortcut(keyName);
    }
  }
  if (index < 0) return -1;
  int32_t menuNumber = 0;
  int32_t position = 0;
  gAccelList->Get(index, menuNumber, position);
  return MenuCommandId(menuNumber, position);
}

int32_t ShortcutCommandForKey(const QuorvaEvent& event) {
  return ShortcutCommandForKeyCode(event.message, event.control, event.alt, event.shift);
}

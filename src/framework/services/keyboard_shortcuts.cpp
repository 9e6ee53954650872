#include "framework/services/keyboard_shortcuts.h"

#include <array>

#include "foundation/text_convert.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/lists/small_settings_files.h"

TKeyboardShortcutsSettingsFile* gKeyboardShortcutsFile = nullptr;

namespace {

constexpr char16_t kPrefix[] = u"com.brackwyn.shortcuts.";
constexpr char16_t kLastDialogName[] = u"com.brackwyn.shortcuts.bglayers.lastdialog";

constexpr int32_t S = kShortcutShift;
constexpr int32_t A = kShortcutAlt;
constexpr int32_t C = kShortcutCtrl;

struct TDefault {
  const char16_t* group;  // nil: the whole name is kLastDialogName
  const char16_t* command;
  const char16_t* key;    // empty: no default on this platform
  int32_t modifiers;
};

// Groups in the order their prefixes are tried. Grouping and ungrouping (and
// the tag entry that shares ungroup's key) do not take Ctrl+G and
// Ctrl+Shift+G: those belong to Find Next and Find Previous.
constexpr TDefault kDefaults[] = {
    {u"file", u"newsearchtab", u"n", C},
    {u"file", u"newsimpleconstruct", u"1", C},
    {u"file", u"newgreekconstruct", u"2", C},
    {u"file", u"newhebrewconstruct", u"3", C},
    {u"file", u"duplicate", u"d", C},
    {u"file", u"open", u"o", C},
    {u"file", u"save", u"s", C},
    {u"file", u"pagesetup", u"", 0},
    {u"file", u"printsettings", u"p", C | A},
    {u"file", u"print", u"p", C},
    {u"edit", u"undo", u"z", C},
    {u"edit", u"redo", u"y", C},
    {u"edit", u"cut", u"x", C},
    {u"edit", u"copy", u"c", C},
    {u"edit", u"pastematchstyle", u"v", C | A | S},
    {u"edit", u"delete", u"\b", C},
    {u"edit", u"selectall", u"a", C},
    {u"copyas", u"citation", u"c", C | A},
    {u"copyas", u"reference", u"r", C | A},
    {u"copyas", u"interlinear", u"i", C | A},
    {u"copyas", u"copystyle", u"[", C},
    {u"copyas", u"pastestyle", u"]", C},
    {u"search", u"enterwords", u"j", C},
    {u"search", u"togglesearch", u";", C},
    {u"search", u"searchforwords", u"", 0},
    {u"search", u"searchforverses", u"", 0},
    {u"search", u"definerange", u"r", C},
    {u"search", u"findreplace", u"f", C},
    {u"search", u"findnext", u"g", C},
    {u"search", u"findprevious", u"g", C | S},
    {u"search", u"useselection", u"e", C},
    {u"search", u"checkspelling", u":", C},
    {u"commands", u"and", u"a", C | S},
    {u"commands", u"or", u"o", C | S},
    {u"commands", u"not", u"n", C | S},
    {u"commands", u"xor", u"x", C | S},
    {u"commands", u"followed", u"b", C | S},
    {u"commands", u"preceded", u"p", C | S},
    {u"commands", u"within", u"w", C | S},
    {u"commands", u"link", u"l", C | S},
    {u"commands", u"contents", u"c", C | S},
    {u"commands", u"hits", u"h", C | S},
    {u"commands", u"infer", u"i", C | S},
    {u"commands", u"fuzzy", u"j", C | S},
    {u"commands", u"merge", u"m", C | S},
    {u"commands", u"range", u"r", C | S},
    {u"commands", u"count", u"u", C | S},
    {u"commands", u"key", u"k", C | S},
    {u"commands", u"text", u"t", C | S},
    {u"commands", u"topic", u"e", C | S},
    {u"commands", u"style", u"s", C | S},
    {u"commands", u"field", u"f", C | S},
    {u"commands", u"any", u"y", C | S},
    {u"commands", u"tagentry", u"d", C | S},
    {u"display", u"setdisplay", u"t", C},
    {u"display", u"zoomin", u"+", C},
    {u"display", u"zoomout", u"-", C},
    {u"display", u"increaseall", u"+", C | A},
    {u"display", u"decreaseall", u"-", C | A},
    {u"display", u"definehighlights", u"", 0},
    {u"context", u"decrease", u"<", C},
    {u"context", u"increase", u">", C},
    {u"context", u"toggle", u"/", C},
    {u"keyboardinput", u"default", u"d", C | A | S},
    {u"keyboardinput", u"greek", u"g", C | A | S},
    {u"keyboardinput", u"hebrew", u"h", C | A | S},
    {nullptr, nullptr, u"l", C},
    {u"selection", u"bookmark", u"7", C},
    {u"selection", u"removemarks", u"7", C | A},
    {u"selection", u"repeathighlight", u"8", C},
    {u"selection", u"addtostack", u"k", C | A},
    {u"selection", u"addtoreflist", u"", 0},
    {u"selection", u"removeselverses", u"x", C | A},
    {u"selection", u"edituseritem", u"u", C},
    {u"selection", u"modifyentireuserfile", u"u", C | A},
    {u"selection", u"makelink", u"l", C},
    {u"selection", u"autolink", u"l", C | S},
    {u"selection", u"group", u"g", C | A},
    {u"selection", u"ungroup", u"d", C | S},
    {u"amplify", u"searchthis", u"4", C},
    {u"amplify", u"context", u"5", C},
    {u"amplify", u"textbrowser", u"6", C},
    {u"amplify", u"speak", u"9", C},
    {u"window", u"library", u"1", C | A},
    {u"window", u"id", u"2", C | A},
    {u"window", u"highlights", u"3", C | A},
    {u"window", u"characters", u"4", C | A},
    {u"window", u"showall", u"0", C},
    {u"window", u"hide", u"\\", C},
    {u"window", u"getverses", u"a", C | A},
    {u"window", u"slideshow", u"s", C | A},
    {u"window", u"readmode", u"", 0},
    {u"window", u"help", u"?", C | A},
    {u"window", u"analytics", u"'", C},
    {u"window", u"hidetoolbar", u"0", C | A},
    {u"window", u"phrasingbreak", u"\r", S},
    {u"window", u"phrasingindent", u"\t", S},
    {u"window", u"phrasingdelete", u"\b", S},
    {u"tabszones", u"nexttab", u"}", C},
    {u"tabszones", u"previoustab", u"{", C},
    {u"tabszones", u"detachtab", u"t", C | A},
    {u"tabszones", u"recycle", u"k", C},
    {u"tabszones", u"setname", u"n", C | A},
    {u"tabszones", u"nextzone", u"]", C | A},
    {u"tabszones", u"previouszone", u"[", C | A},
    {u"tabszones", u"detachzone", u"z", C | A},
    {u"tabszones", u"magnifyzone", u"m", C | A},
};

std::u16string NameOf(const TDefault& d) {
  if (d.group == nullptr) return kLastDialogName;
  return std::u16string(kPrefix) + d.group + u"." + d.command;
}

struct TSharingPair {
  const char16_t* first;
  const char16_t* second;
};
constexpr TSharingPair kSharingPairs[] = {
    {u"com.brackwyn.shortcuts.commands.tagentry", u"com.brackwyn.shortcuts.selection.ungroup"},
    {u"com.brackwyn.shortcuts.commands.link", u"com.brackwyn.shortcuts.selection.autolink"},
    {u"com.brackwyn.shortcuts.selection.makelink", kLastDialogName},
};

std::u16string UpperCased(const std::u16string& text) {
  std::u16string out = text;
  UpperCaseW(out);
  return out;
}

}  // namespace

void GetDefaultShortcut(const std::u16string& name, std::u16string& key, int32_t& modifiers) {
  key.clear();
  modifiers = 0;
  for (const TDefault& d : kDefaults) {
    if (NameOf(d) == name) {
      key = d.key;
      modifiers = key.empty() ? 0 : d.modifiers;
      return;
    }
  }
}

void GetShortcut(const std::u16string& name, std::u16string& key, int32_t& modifiers) {
  if (gKeyboardShortcutsFile != nullptr && gKeyboardShortcutsFile->GetShortcut(name, key, modifiers)) return;
  GetDefaultShortcut(name, key, modifiers);
}

void FormatShortcut(const std::u16string& key, int32_t modifiers, std::u16string& text) {
  std::u16string shown;
  if (!key.empty()) {
    switch (key[0]) {
      case 8: shown = u"\u232B"; break;
      case 9: shown = u"\u21E5"; break;
      case 10:
      case 13: shown = u"\u21A9"; break;
      case 27: shown = u"\u238B"; break;
      case 28: shown = u"\u2190"; break;
      case 29: shown = u"\u2192"; break;
      case 30: shown = u"\u2191"; break;
      case 31: shown = u"\u2193"; break;
      case 32: shown = u"Space"; break;
      case 127: shown = u"\u2326"; break;
      default: shown = UpperCased(key);
    }
  }
  text.clear();
  if ((modifiers & kShortcutShift) != 0) text += u"Shift+";
  if ((modifiers & kShortcutAlt) != 0) text += u"Alt+";
  if ((modifiers & kShortcutWin) != 0) text += u"Win+";
  if ((modifiers & kShortcutCtrl) != 0) text += u"Ctrl+";
  text += shown;
}

void GetMenuItemShortcutText(int16_t menuId, int16_t item, std::u16string& text) {
  text.clear();
  std::u16string name;
  GetListString(static_cast<int16_t>(kMenuShortcutNamesBase + menuId), item, name);
  if (name.empty()) return;
  std::u16string key;
  int32_t modifiers = 0;
  GetShortcut(name, key, modifiers);
  FormatShortcut(key, modifiers, text);
}

void SetMenuItemShortcut(TMenu* menu, int16_t itemPosition, int16_t menuId, int16_t listIndex) {
  std::u16string name;
  GetListString(static_cast<int16_t>(kMenuShortcutNamesBase + menuId), listIndex, name);
  std::u16string key;
  int32_t modifiers = 0;
  if (!name.empty()) GetShortcut(name, key, modifiers);
  const std::string macKey = UStrToMacRoman(UpperCased(key));
  const uint8_t character = macKey.empty() ? 0 : static_cast<uint8_t>(macKey[0]);
  const int32_t modifierByte = modifiers & (kShortcutShift | kShortcutAlt | kShortcutWin);
  const std::string macName = UStrToMacRoman(name);
  if ((modifiers & kShortcutCtrl) != 0) {
    SetItemCtrlShortcutForCommand(menu, itemPosition, character, macName, modifierByte);
  } else {
    SetItemShortcutForCommand(menu, itemPosition, character, macName, modifierByte);
  }
}

bool ShortcutsMayShare(const std::u16string& name1, const std::u16string& name2) {
  for (const TSharingPair& pair : kSharingPairs) {
    const bool first = name1 == pair.first || name1 == pair.second;
    const bool second = name2 == pair.first || name2 == pair.second;
    if (first && second) return true;
  }
  return false;
}

int32_t CountDefaultShortcuts() { return static_cast<int32_t>(std::size(kDefaults)); }

std::u16string DefaultShortcutName(int32_t index) {
  if (index < 1 || index > CountDefaultShortcuts()) return {};
  return NameOf(kDefaults[index - 1]);
}

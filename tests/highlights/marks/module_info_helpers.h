#pragma once
// Module information entries and menu texts for the menu and transfer tests.

#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"

// One module's information: its name (key "name"), a title (key "title")
// when given, and a string array under arrayKey.
inline void AddModuleInfo(TObjectArray& list, const std::string& name, const std::u16string& arrayKey,
                          const std::vector<std::string>& array, const std::string& title = "") {
  TDictionary* d = nullptr;
  NewDictionary(d);
  SetDictionaryString(d, u"name", name);
  if (!title.empty()) SetDictionaryString(d, u"title", title);
  TStrArray strings;
  for (const std::string& s : array) strings.Add(s);
  SetDictionaryStrArray(d, arrayKey, &strings);
  list.Add(d);
}

inline std::u16string MenuItemText(TMenu* menu, int16_t position) {
  const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
  return item != nullptr ? item->fText : std::u16string(u"<none>");
}

inline std::vector<std::u16string> MenuTexts(TMenu* menu) {
  std::vector<std::u16string> out;
  for (int16_t i = 1; i <= menu->CountItems(); ++i) out.push_back(MenuItemText(menu, i));
  return out;
}

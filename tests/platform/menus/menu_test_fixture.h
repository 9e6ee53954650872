#pragma once
// String lists, a menu translation table and an accelerator list for menu
// tests; every menu left over is freed after each test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/menus/accel_list.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

// Frees every menu a test left registered.
inline void FreeLeftoverMenus() {
  TMenuRefArray* registry = MenuRegistry();
  while (registry->Count() > 0) {
    TMenu* menu = registry->GetMenu(1);
    FreeMenu(menu);
  }
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsMenus] = &fMenuTable;
    gAccelList = new TAccelList();
  }
  void TearDown() override {
    FreeLeftoverMenus();
    FreeMenuBar();
    delete gAccelList;
    gAccelList = nullptr;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsMenus] = nullptr;
    gMenuChoiceProc = nullptr;
  }
  // A new popup menu holding "Item A", "Item B", ... count items.
  TMenu* Items(int32_t number, int count) {
    TMenu* menu = NewPopupMenu(number, "");
    for (int i = 1; i <= count; ++i) {
      AppendMenuItem(menu, u"Item " + std::u16string(1, static_cast<char16_t>(u'@' + i)));
    }
    return menu;
  }
  // Puts texts 1..n of a list.
  void SetList(int16_t listId, std::initializer_list<const char*> texts) {
    int16_t i = 0;
    for (const char* t : texts) fLists.fTexts[{listId, ++i}] = t;
  }
  static std::u16string Text(TMenu* menu, int16_t position) {
    const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
    return item != nullptr ? item->fText : std::u16string(u"<none>");
  }
  static int32_t Id(TMenu* menu, int16_t position) {
    const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
    return item != nullptr ? item->fId : -99;
  }
  TMapStrResource fLists;
  TMapStrings fMenuTable;
};

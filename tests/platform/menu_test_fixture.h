#pragma once
// String lists, a menu translation table and an accelerator list for menu
// tests; every menu left over is freed after each test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/accel_list.h"
#include "platform/menus.h"
#include "platform/string_lists.h"

class TMenuTestLists : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    auto it = fTexts.find({listId, index});
    found = it != fTexts.end();
    text = found ? it->second : std::string();
  }
  std::map<std::pair<int16_t, int16_t>, std::string> fTexts;
};

class TMenuTestTable : public TProtoStrings {
 public:
  void Localize(const std::u16string& key, std::u16string& translation, bool& found) override {
    auto it = fMap.find(key);
    found = it != fMap.end();
    if (found) translation = it->second;
  }
  std::map<std::u16string, std::u16string> fMap;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsMenus] = &fMenuTable;
    gAccelList = new TAccelList();
  }
  void TearDown() override {
    TMenuRefArray* registry = MenuRegistry();
    while (registry->Count() > 0) {
      TMenu* menu = registry->GetMenu(1);
      FreeMenu(menu);
    }
    FreeMenuBar();
    delete gAccelList;
    gAccelList = nullptr;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsMenus] = nullptr;
    gMenuChoiceProc = nullptr;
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
  TMenuTestLists fLists;
  TMenuTestTable fMenuTable;
};

// Module menus: library folders become numbered submenus, dividers separator
// lines, and the first ten modules in menu order get digit shortcuts.

#include "documents/dialog_kinds/module_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/documents/framework_fixture.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/records/folder_rec.h"

namespace {

struct TLibEntry {
  const char* name;
  char kind;  // 'm' module, 'f' folder, 'd' divider
  int16_t level;
};

class ModuleMenusTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fApp.fStarted = true;
  }
  void TearDown() override {
    for (int16_t kind = 1; kind <= 5; ++kind) ClearModuleSubmenus(kind);
    for (TMenu* menu : fMenus) FreeMenu(menu);
    fLibrary.FreeAll();
    FrameworkTest::TearDown();
  }
  void Library(const std::vector<TLibEntry>& entries) {
    for (const TLibEntry& e : entries) {
      auto* rec = new TFolderRec();
      rec->isFolder = e.kind == 'f';
      rec->isDivider = e.kind == 'd';
      rec->level = e.level;
      fLibrary.Add(rec);
      fNames.Add(e.name);
    }
  }
  TMenu* NewMenu(int32_t number) {
    fMenus.push_back(NewPopupMenu(number, "Texts"));
    return fMenus.back();
  }
  static std::vector<std::string> Items(TMenu* menu) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= menu->CountItems(); ++i) {
      std::string text;
      GetMenuItemTextMac(menu, static_cast<int16_t>(i), text);
      uint8_t key = 0;
      int32_t modifiers = 0;
      GetItemShortcut(menu, static_cast<int16_t>(i), key, modifiers);
      if (text.empty()) text = "-";
      if (key != 0) text += std::string(modifiers & kShortcutShift ? "+S" : "") + "+" + static_cast<char>(key);
      items.push_back(text);
    }
    return items;
  }
  TFolderArray fLibrary;
  TStrArray fNames;
  std::vector<TMenu*> fMenus;
};

TEST_F(ModuleMenusTest, FoldersBecomeSubmenusAndShortcutsFollowMenuOrder) {
  Library({{"A", 'm', 0}, {"F", 'f', 0}, {"B", 'm', 1}, {"C", 'm', 1}, {"", 'd', 0}, {"D", 'm', 0}});
  TMenu* menu = NewMenu(310);
  int32_t count = 0;
  BuildLibraryMenu(menu, &fNames, nullptr, count, 2, 1, fLibrary.Count(), &fLibrary);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{"A+1", "F", "-", "D+4"}));
  TMenu* folder = nullptr;
  ASSERT_TRUE(GetItemSubmenu(menu, 2, folder));
  EXPECT_EQ(GetMenuNumber(folder), 10001);
  EXPECT_EQ(Items(folder), (std::vector<std::string>{"B+2", "C+3"}));
}

TEST_F(ModuleMenusTest, TenthModuleGetsZeroAndTheEleventhNone) {
  std::vector<TLibEntry> entries;
  const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
  for (const char* n : names) entries.push_back({n, 'm', 0});
  Library(entries);
  TMenu* menu = NewMenu(310);
  int32_t count = 0;
  BuildLibraryMenu(menu, &fNames, nullptr, count, 1, 2, fLibrary.Count(), &fLibrary);
  const std::vector<std::string> items = Items(menu);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[0], "1+S+1");
  EXPECT_EQ(items[9], "10+S+0");
  EXPECT_EQ(items[10], "11");
}

TEST_F(ModuleMenusTest, ClearingRemovesTheNewestSubmenuFirst) {
  Library({{"F", 'f', 0}, {"B", 'm', 1}, {"G", 'f', 0}, {"C", 'm', 1}});
  TMenu* menu = NewMenu(310);
  int32_t count = 0;
  BuildLibraryMenu(menu, &fNames, nullptr, count, 2, 0, fLibrary.Count(), &fLibrary);
  ASSERT_NE(GetMenuByNumber(10001), nullptr);
  ASSERT_NE(GetMenuByNumber(10002), nullptr);
  ClearModuleSubmenus(2);
  EXPECT_EQ(GetMenuByNumber(10001), nullptr);
  EXPECT_EQ(GetMenuByNumber(10002), nullptr);
  EXPECT_EQ(ModuleSubmenus(2)->Count(), 0);
  ClearModuleSubmenus(9);  // outside the kinds: nothing
  EXPECT_EQ(ModuleSubmenus(9), nullptr);
}

TEST_F(ModuleMenusTest, BeforeStartUpFolderEntriesStayAtTheTopLevel) {
  Library({{"F", 'f', 0}, {"B", 'm', 1}, {"D", 'm', 0}});
  TMenu* menu = NewMenu(310);
  int32_t count = 0;
  fApp.fStarted = false;
  AppendModuleNamesMac(menu, 1, &fNames, count, &fLibrary, nullptr);
  EXPECT_EQ(Items(menu), (std::vector<std::string>{"F", "B", "D"}));
  EXPECT_EQ(count, 3);
  fApp.fStarted = true;
  TMenu* started = NewMenu(311);
  count = 0;
  AppendModuleNamesMac(started, 1, &fNames, count, &fLibrary, nullptr);
  EXPECT_EQ(Items(started), (std::vector<std::string>{"F", "D"}));
}

TFolderArray* gToolLibrary = nullptr;
bool OneTool(int16_t, bool tools, TFolderArray*& library, TStrArray*& names) {
  library = new TFolderArray();
  library->Add(new TFolderRec());
  names = new TStrArray();
  names->Add(tools ? "Lexicon" : "KJV");
  return true;
}

TEST_F(ModuleMenusTest, ToolMenuGreysEveryItemAndASingleTextGetsNoTrailer) {
  gModuleMenuListProc = OneTool;
  TMenu* tools = NewMenu(2950);
  AppendMenuItemMac(tools, "Before");
  AppendToolMenuById(2950, 1, false);
  EXPECT_EQ(Items(tools), (std::vector<std::string>{"Before", "Lexicon"}));
  EXPECT_FALSE(IsMenuItemEnabled(tools, 1));
  EXPECT_FALSE(IsMenuItemEnabled(tools, 2));

  TMenu* texts = NewMenu(220);
  FillTextMenuById(220, 1);
  EXPECT_EQ(Items(texts), std::vector<std::string>{"KJV"});
  gModuleMenuListProc = nullptr;
  EXPECT_EQ(TextMenuGroup(2913), 2);
  EXPECT_EQ(TextMenuGroup(2900), 1);
}

}  // namespace

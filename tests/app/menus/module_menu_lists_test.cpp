#include "app/menus/module_menu_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/menus/menu_fixture.h"
#include "app/menus/menu_hooks_install.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/files/file_types.h"
#include "platform/services/device_id.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

namespace {

// One installed library of a kind: "F0:name" (folder), "-0" (divider) or
// "M1:name/lang/corpus" (module at level 1).
struct TInstalledKind {
  void Install(int32_t kind, const std::vector<std::string>& items) {
    fKind = kind;
    for (const std::string& item : items) {
      auto* rec = new TFolderRec();
      rec->isFolder = item[0] == 'F';
      rec->isDivider = item[0] == '-';
      rec->level = static_cast<int16_t>(item[1] - '0');
      fLibrary.Add(rec);
      std::string name = item.size() > 3 ? item.substr(3) : "-";
      int lang = 0, corpus = 0;
      if (rec->IsModule()) {
        const size_t slash = name.find('/');
        std::sscanf(name.c_str() + slash + 1, "%d/%d", &lang, &corpus);
        name = name.substr(0, slash);
      }
      fNames.Add(name);
      fInfos.Add(new TVersionTypeRec(static_cast<int16_t>(corpus), static_cast<int16_t>(lang), 0, 0, 0));
    }
    SetLibraryFolderList(kind, &fLibrary);
    SetModuleNameList(kind, &fNames);
    SetVersionInfoList(kind, &fInfos);
  }
  ~TInstalledKind() {
    if (fKind == 0) return;
    SetLibraryFolderList(fKind, nullptr);
    SetModuleNameList(fKind, nullptr);
    SetVersionInfoList(fKind, nullptr);
    fLibrary.FreeAll();
    fInfos.FreeAll();
  }
  int32_t fKind = 0;
  TFolderArray fLibrary;
  TSortedStringArray fNames;
  TVInfoArray fInfos;
};

class ModuleMenuListsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InstallMenuHooks();
  }
  void TearDown() override {
    UninstallMenuHooks();
    for (int16_t kind = 1; kind <= 3; ++kind) ClearModuleSubmenus(kind);
    MenuTest::TearDown();
  }
};

TEST_F(ModuleMenuListsTest, TextGroupMenusFillWithTheTextsOfTheirLanguages) {
  TInstalledKind texts;
  texts.Install(1, {"F0:English", "M1:KJV/1/0", "M1:WEB/4/0", "-0", "F0:Greek", "M1:QGNT/2/0", "M1:QLXA/10/0",
                    "-0", "M0:QBHS/3/0"});
  struct Case {
    int32_t menu;
    std::vector<std::string> items;
  } cases[] = {
      {310, {"KJV", "WEB"}},
      {311, {"QGNT", "QLXA"}},
      {2902, {"QBHS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    MakeMenu(c.menu, {u"stale item"});
    FillTextMenuById(c.menu, 2);
    EXPECT_EQ(MenuTitles(GetMenuByNumber(c.menu)), c.items);
  }
}

TEST_F(ModuleMenuListsTest, ToolsOfAClassAndEveryToolKeepTheirFolders) {
  TInstalledKind tools;
  tools.Install(2, {"F0:Lexicons", "M1:LexG/2/0", "M1:LexH/3/0", "-0", "M0:Atlas/1/2"});
  TFolderArray* library = nullptr;
  TStrArray* names = nullptr;
  ASSERT_TRUE(BuildModuleMenuList(7, true, library, names));  // class 2 only
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->Get(1), "Atlas");
  library->FreeAll();
  delete library;
  delete names;

  // The search-in menu appends every tool after its own items, the folder
  // becoming a submenu.
  TMenu* menu = MakeMenu(204, {u"Recent"});
  AppendToolMenuById(204, 2, true);
  EXPECT_EQ(MenuTitles(menu), (std::vector<std::string>{"Recent", "Lexicons", "", "Atlas"}));
  TMenu* folder = nullptr;
  ASSERT_TRUE(GetItemSubmenu(menu, 2, folder));
  EXPECT_EQ(MenuTitles(folder), (std::vector<std::string>{"LexG", "LexH"}));
}

TEST_F(ModuleMenuListsTest, ParallelNotesAndUserToolMenusListTheirLibraries) {
  // The display-name registry, with an identifier store of the test's own.
  SetDeviceIdStore(TDeviceIdStore{[](const std::string&) { return std::string("wTESTTESTTESTTES"); },
                                  [](const std::string&, const std::string&) {}});
  FileTypesStartUp();
  struct TEnd {
    ~TEnd() {
      FileTypesShutDown();
      SetDeviceIdStore(TDeviceIdStore{});
    }
  } end;
  TInstalledKind parallels, notes;
  parallels.Install(3, {"M0:HarmG/0/0", "M0:HarmS/0/0"});
  TSortedStringArray* display = GetDisplayNameListOfKind(3);
  ASSERT_NE(display, nullptr);
  display->Add("Gospel Harmony");
  display->Add("");  // no display name: shown by its module name
  notes.Install(5, {"M0:My Notes/0/0"});

  MakeMenu(320, {});
  FillModuleListMenu(320, 2);
  EXPECT_EQ(MenuTitles(GetMenuByNumber(320)), (std::vector<std::string>{"Gospel Harmony", "HarmS"}));
  MakeMenu(323, {});
  FillModuleListMenu(323, 2);
  EXPECT_EQ(MenuTitles(GetMenuByNumber(323)), (std::vector<std::string>{"My Notes"}));

  // No user tools installed, and a menu that stands for no list: nothing.
  MakeMenu(322, {u"stale"});
  FillModuleListMenu(322, 2);
  EXPECT_TRUE(MenuTitles(GetMenuByNumber(322)).empty());
  const TFolderArray* library = nullptr;
  const TStrArray* names = nullptr;
  const TStrArray* other = nullptr;
  EXPECT_FALSE(ModuleKindMenuList(310, library, names, other));
}

}  // namespace

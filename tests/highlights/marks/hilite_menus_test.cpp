#include "highlights/marks/hilite_menus.h"

#include <gtest/gtest.h>

#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/module_menus.h"
#include "highlights/marks/module_info_helpers.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_test_fixture.h"
#include "settings/lists/external_websites.h"
#include "settings/lists/settings_test_env.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

class HiliteMenusTest : public MenuTest {};

TPendingPopupCommand gLastPending;
void RecordPending(const TPendingPopupCommand& c) { gLastPending = c; }

TEST_F(HiliteMenusTest, ContextMenuChoicesBecomePendingCommands) {
  TMenuRefArray menus;
  for (int32_t n = 1; n <= 4; ++n) menus.Add(NewPopupMenu(500 + n, ""));
  const struct {
    int32_t menu;
    int16_t item;
    TPendingPopupCommand expected;
  } cases[] = {
      {2400, 4, {-18, 0}}, {2400, 5, {-21, 0}}, {2400, 6, {}},   {501, 3, {-9, 3}},
      {502, 1, {-10, 1}},  {503, 7, {-11, 7}},  {504, 1, {}},    {700, 1, {}},
  };
  SetPendingPopupHook(RecordPending);
  for (const auto& c : cases) {
    gLastPending = {};
    EXPECT_EQ(DecodeContextMenuChoice(c.menu, c.item, menus), c.expected) << c.menu << "/" << c.item;
    EXPECT_EQ(gLastPending, c.expected);
  }
  EXPECT_EQ(DecodeFirstPopupChoice(501, 2, menus), (TPendingPopupCommand{-24, 2}));
  EXPECT_EQ(DecodeFirstPopupChoice(502, 2, menus), TPendingPopupCommand{});
  SetPendingPopupHook(nullptr);

  TMenuRefArray two;
  two.Add(NewPopupMenu(501, ""));
  EXPECT_EQ(DecodeContextMenuChoice(503, 1, two), TPendingPopupCommand{}) << "a slot the menu does not have";
}

TEST_F(HiliteMenusTest, ShortListLeavesOutItemsThreeAndFourAndDisablesSeven) {
  SetList(kHiliteListMenuStrings, {"One", "Two", "Three", "Four", "Five", "Six", "Seven"});
  TMenuRefArray menus;
  TMenu* parent = Items(2400, 3);
  TMenu* menu = AddListSubmenu(2, 3, 7, true, menus, parent);
  ASSERT_EQ(menu->CountItems(), 5);
  EXPECT_EQ(Text(menu, 3), u"Five");
  EXPECT_EQ(Text(menu, 5), u"Seven");
  EXPECT_FALSE(IsMenuItemEnabled(menu, 5));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 4));
  EXPECT_EQ(menus.GetMenu(2), menu) << "recorded under its slot";
  EXPECT_EQ(GetMenuNumber(menu), 502);
}

TEST_F(HiliteMenusTest, OnlyEnabledWebsitesAreListed) {
  TDictionaryList sites;
  auto add = [&sites](const std::u16string& name, int enabled) {
    TDictionaryPtr d(new TDictionary());
    SetDictionaryUnicodeString(d.get(), kWebsiteNameKey, name);
    if (enabled >= 0) SetDictionaryBoolean(d.get(), kWebsiteEnabledKey, enabled == 1);
    sites.push_back(std::move(d));
  };
  add(u"Lexicon", -1);
  add(u"Atlas", 0);
  add(u"Papyri", 1);
  sites.push_back(nullptr);
  TMenuRefArray menus;
  TMenu* menu = AddExternalWebsitesSubmenu(1, 1, nullptr, menus, sites);
  ASSERT_EQ(menu->CountItems(), 2);
  EXPECT_EQ(Text(menu, 1), u"Lexicon");
  EXPECT_EQ(Text(menu, 2), u"Papyri");
}


// Installed texts, module information and the program's loaded lists, with the
// application started so folder pop-ups are made.
class ModuleMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedApp = gApplication;
    gApplication = &fApp;
    fApp.fStarted = true;
    fEnv.Text(11000, 1, "name");
    fEnv.Text(11000, 12, "title");
    fEnv.Text(11000, 23, "types");
    fEnv.Text(11010, 12, "Atlas");
    fSavedInfo = gModuleInfoList;
    gModuleInfoList = &fInfo;
  }
  void TearDown() override {
    ClearModuleSubmenus(kPopupFolderMenuKind);
    FreeLeftoverMenus();
    SetLibraryFolderList(1, nullptr);
    SetModuleNameList(1, nullptr);
    SetVersionInfoList(1, nullptr);
    fLibrary.FreeAll();
    fVersions.FreeAll();
    fInfo.FreeAll();
    gModuleInfoList = fSavedInfo;
    ReleaseProgramSettingsLists();
    gApplication = fSavedApp;
  }
  // Level-0 texts "name/language".
  void InstallTexts(const std::vector<std::pair<std::string, int16_t>>& texts) {
    for (const auto& [name, language] : texts) {
      fLibrary.Add(new TFolderRec());
      fNames.Add(name);
      fVersions.Add(new TVersionTypeRec(0, language, 0, 0, 0));
    }
    SetLibraryFolderList(1, &fLibrary);
    SetModuleNameList(1, &fNames);
    SetVersionInfoList(1, &fVersions);
  }
  void AddInfo(const std::string& name, const std::string& title, const std::vector<std::string>& types) {
    AddModuleInfo(fInfo, name, u"types", types, title);
  }

  TSettingsTestEnv fEnv;
  TApplication fApp;
  TEntryApplication* fSavedApp = nullptr;
  TFolderArray fLibrary;
  TSortedStringArray fNames;
  TVInfoArray fVersions;
  TObjectArray fInfo;
  TObjectArray* fSavedInfo = nullptr;
};

TEST(TextChoiceGroupTest, LanguageGroupOfThePane) {
  struct Case {
    const char* what;
    bool hasText;
    int16_t language;
    bool keyNumbered, unfiltered, firstGroup, alt;
    int16_t want;
  };
  const Case cases[] = {
      {"no text: every text", false, 2, false, false, false, false, 0},
      {"Greek text", true, 2, false, false, false, false, 2},
      {"other language", true, 5, false, false, false, false, 0},
      {"unfiltered", true, 2, false, true, false, false, 0},
      {"Alt on a key-numbered text", true, 3, true, false, false, true, 0},
      {"Alt on a plain text", true, 3, false, false, false, true, 3},
      {"first group wins", false, 0, false, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextChoiceGroup(c.hasText, c.language, c.keyNumbered, c.unfiltered, c.firstGroup, c.alt), c.want);
  }
}

TEST_F(ModuleMenusTest, APaneWithoutATextOffersEveryText) {
  InstallTexts({{"KJV", 1}, {"QGNT", 2}, {"QBHS", 3}});
  TMenuRefArray menus;
  TMenu* parent = NewPopupMenu(2400, "");
  AppendMenuItem(parent, u"Texts");
  TMenu* menu = AddTextChoiceSubmenu(1, 1, nullptr, parent, menus, false, false);
  EXPECT_EQ(MenuTexts(menu), (std::vector<std::u16string>{u"KJV", u"QGNT", u"QBHS"}));
  EXPECT_EQ(GetMenuNumber(menu), 501);
  EXPECT_EQ(menus.GetMenu(1), menu);

  TMenu* first = AddTextChoiceSubmenu(2, 1, nullptr, parent, menus, false, true);
  EXPECT_EQ(MenuTexts(first), (std::vector<std::u16string>{u"KJV"})) << "the first group only";
}

TEST_F(ModuleMenusTest, UserGroupsShowGroupsWithTheirModulesByTitle) {
  AddInfo("NA28x", "Nestle-Aland 28", {});
  auto group = [](const std::u16string& name, std::vector<std::u16string> modules) {
    TUserGroup g;
    g.name = name;
    for (const std::u16string& m : modules) {
      auto* rec = new TFolderRec();
      rec->name = m;
      g.modules->Add(rec);
    }
    return g;
  };
  ProgramSettingsLists().userGroups.push_back(group(u"Greek", {u"NA28x", u"LXXx"}));
  ProgramSettingsLists().userGroups.push_back(group(u"Empty", {}));

  TMenuRefArray menus;
  int32_t before = -1, after = -1;
  TMenu* menu = AddUserGroupsSubmenu(3, 1, nullptr, before, after, menus);
  EXPECT_EQ(MenuTexts(menu), (std::vector<std::u16string>{u"Greek", u"Empty"}));
  ASSERT_EQ(after, before + 2) << "one nested pop-up per group";
  EXPECT_EQ(MenuTexts(ModuleSubmenus(kPopupFolderMenuKind)->GetMenu(before + 1)),
            (std::vector<std::u16string>{u"Nestle-Aland 28", u"LXXx"}));
  EXPECT_TRUE(MenuTexts(ModuleSubmenus(kPopupFolderMenuKind)->GetMenu(after)).empty());
}

TEST_F(ModuleMenusTest, FavouriteWorkspacesWithSeparatorsAndNoList) {
  TMenuRefArray menus;
  EXPECT_EQ(AddWorkspaceFavoritesSubmenu(2, 1, nullptr, menus)->CountItems(), 0) << "no list loaded";
  TProgramSettingsLists& lists = ProgramSettingsLists();
  lists.favoriteNames = std::make_unique<TUStrArray>();
  lists.favoriteFolders = std::make_unique<TFolderArray>();
  for (const char16_t* n : {u"Morning", u"-", u"Evening"}) {
    lists.favoriteNames->Add(n);
    auto* rec = new TFolderRec();
    rec->isDivider = std::u16string(n) == u"-";
    lists.favoriteFolders->Add(rec);
  }
  TMenu* menu = AddWorkspaceFavoritesSubmenu(1, 1, nullptr, menus);
  ASSERT_EQ(menu->CountItems(), 3);
  EXPECT_EQ(MenuItemText(menu, 1), u"Morning");
  EXPECT_EQ(MenuItemText(menu, 3), u"Evening");
}

TEST_F(ModuleMenusTest, ModuleNamesFromTheListAndByTypeEachOnce) {
  InstallTexts({{"KJVm", 1}, {"ESVm", 1}});
  fEnv.Text(kModuleNameItemStrings, 1, "KJVm");
  fEnv.Text(kModuleNameItemStrings, 2, "Missing");
  AddInfo("KJVm", "King James", {"Atlas"});
  AddInfo("MapSet", "Bible Maps", {"Photos", "Atlas"});
  AddInfo("ESVm", "", {"Photos"});
  TMenu* names = NewPopupMenu(700, "");
  AppendModuleNameItems(names, false);
  EXPECT_EQ(MenuTexts(names), (std::vector<std::u16string>{u"KJVm", u"MapSet"}));
  TMenu* titles = NewPopupMenu(701, "");
  AppendModuleNameItems(titles, true);
  EXPECT_EQ(MenuTexts(titles), (std::vector<std::u16string>{u"King James", u"Bible Maps"}));
}

}  // namespace

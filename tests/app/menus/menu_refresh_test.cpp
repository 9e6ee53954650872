#include "app/menus/menu_refresh.h"

#include "app/commands/companion_windows.h"

#include <gtest/gtest.h>

#include "app/menus/display_menus.h"
#include "app/menus/lookup_menus.h"
#include "app/menus/menu_fixture.h"
#include "app/menus/session_backups.h"
#include "app/menus/window_menu.h"
#include "app/commands/menu_command.h"
#include "app/messages/app_dialogs.h"
#include "app/messages/document_messages.h"
#include "controls/target_control.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include <fstream>
#include "framework/records/tutorial_events.h"
#include "framework/strings_file.h"
#include "platform/menus/menu_shortcuts.h"

namespace {

class MenuRefreshTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fFile = MakeMenuOfCount(129, 27);
    fHelp = MakeMenuOfCount(230, 23);
    fBar = MakeMenuOfCount(232, 10);
    MakeMenu(kSessionBackupMenu, {});
    // The Help menu is built from its lists on every refresh.
    for (int16_t entry = 3; entry <= 20; ++entry) fStrings.fTexts[{9001, entry}] = "Help " + std::to_string(entry);
    for (int16_t entry : {5, 12, 18}) fStrings.fTexts[{9001, entry}] = "-";
    fStrings.fTexts[{9102, 1}] = "About Quorvandel";
    fStrings.fTexts[{9102, 2}] = "About";
  }
  void TearDown() override {
    gMenuCommandHooks.introductoryToolInstalled = nullptr;
    gMenuCommandHooks.showSetupAssistant = nullptr;
    gAppDialogHooks.makeAboutBox = nullptr;
    gMenuRefreshHooks = TMenuRefreshHooks();
    gTutorialAllowsMenuItem = nullptr;
    gRunningTutorial = nullptr;
    MenuTest::TearDown();
  }
  TMenu* fFile = nullptr;
  TMenu* fHelp = nullptr;
  TMenu* fBar = nullptr;
};

TEST_F(MenuRefreshTest, NewWindowItemsStopPastFortyWindows) {
  for (int i = 0; i < 40; ++i) NewWindow(u"Window");
  fApp.RebuildMenus(129);
  for (int16_t item : {1, 2, 3, 7, 8}) EXPECT_TRUE(IsMenuItemEnabled(fFile, item)) << item;
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 14));

  NewWindow(u"One too many");
  fApp.RebuildMenus(129);
  for (int16_t item : {1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_FALSE(IsMenuItemEnabled(fFile, item)) << item;
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 14));
}

TEST_F(MenuRefreshTest, RefreshesOnlyTheMenuAboutToOpen) {
  fApp.RebuildMenus(130);
  EXPECT_TRUE(IsMenuItemEnabled(fFile, 14));  // untouched
  fApp.RebuildMenus(0);
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 14));
}

TEST_F(MenuRefreshTest, DocumentInformationItemFollowsTheDocument) {
  fStrings.fTexts[{9000, 35}] = "About This Text";
  fStrings.fTexts[{9000, 36}] = "About This Map";
  gMenuCommandHooks.introductoryToolInstalled = [] { return true; };
  fApp.RebuildMenus(230);
  ASSERT_EQ(fHelp->CountItems(), 21);
  // The help menu's second item stands near its end.
  const auto position = static_cast<int16_t>(MenuItemPosition(230, 2));
  std::u16string title;
  GetMenuItemTitle(fHelp, position, title);
  EXPECT_EQ(title, u"About This Text");
  EXPECT_FALSE(IsMenuItemEnabled(fHelp, position));

  NewWindow(u"Atlas", 10);
  fApp.RebuildMenus(230);
  GetMenuItemTitle(fHelp, position, title);
  EXPECT_EQ(title, u"About This Map");
  EXPECT_FALSE(IsMenuItemEnabled(fHelp, position)) << "no about box to show it in";
  gMenuCommandHooks.showDocumentInfo = [](TDocument*) {};
  fApp.RebuildMenus(230);
  EXPECT_TRUE(IsMenuItemEnabled(fHelp, position));
}

TEST_F(MenuRefreshTest, HelpItemsWithNothingToRunAreGreyed) {
  // Without the getting-started module: 20 positions, About at 19.
  fApp.RebuildMenus(230);
  ASSERT_EQ(fHelp->CountItems(), 20);
  struct Case {
    int16_t position;
    bool enabled;
  };
  const Case bare[] = {{1, true}, {4, false} /* heading */, {6, true}, {16, false} /* setup assistant */,
                       {17, false} /* passage report without a document */, {19, false} /* no about box */};
  for (const Case& c : bare) EXPECT_EQ(IsMenuItemEnabled(fHelp, c.position), c.enabled) << c.position;

  gMenuCommandHooks.showSetupAssistant = [] {};
  gAppDialogHooks.makeAboutBox = []() -> TDocument* { return nullptr; };
  NewWindow(u"Text", 1);
  fApp.RebuildMenus(230);
  for (int16_t position : {16, 17, 19}) EXPECT_TRUE(IsMenuItemEnabled(fHelp, position)) << position;
}

TEST_F(MenuRefreshTest, ItemsOfLayersNotBuiltInAreGreyed) {
  TMenu* edit = MakeMenuOfCount(130, 12);
  TMenu* daily = MakeMenuOfCount(255, 3);
  fApp.RebuildMenus(0);
  EXPECT_FALSE(IsMenuItemEnabled(edit, 12)) << "no preferences window";
  EXPECT_FALSE(IsMenuItemEnabled(fBar, 1)) << "no download window";
  EXPECT_TRUE(IsMenuItemEnabled(fBar, 3));
  for (int16_t item = 1; item <= 3; ++item) EXPECT_FALSE(IsMenuItemEnabled(daily, item)) << item;
  // The library, the instant details and the palettes come with their windows.
  struct Case {
    int16_t menu, item;
    void (*install)();
  };
  const Case companions[] = {
      {135, 1, [] { gCompanionWindowHooks.makeLibraryDocument = [] {}; }},
      {135, 3, [] { gCompanionWindowHooks.showInstantDetails = [] {}; }},
      {135, 5, [] { gCompanionWindowHooks.makeKeyCharPalette = [](bool) {}; }},
      {184, 1, [] { gCompanionWindowHooks.makeHilitePalette = [](bool) {}; }},
      // The print options dialog, link zones and stacks come later too.
      {129, 23, [] { gMenuCommandHooks.showPrintDialog = [](TDocument*) {}; }},
      {135, 19, [] { gMenuCommandHooks.showLinkSourceOrZone = [](TWindow*, TDocument*) {}; }},
      {150, 6, [] { gMenuCommandHooks.addToStack = [](TDocument*, const std::u16string&) {}; }},
  };
  for (const Case& c : companions) {
    EXPECT_FALSE(CommandLayerPresent(c.menu, c.item)) << c.menu << "/" << c.item;
    c.install();
    EXPECT_TRUE(CommandLayerPresent(c.menu, c.item)) << c.menu << "/" << c.item;
  }
  EXPECT_TRUE(CommandLayerPresent(184, 4)) << "highlighting itself is built";
  gCompanionWindowHooks = TCompanionWindowHooks();
}

// Items that would find nothing to act on are greyed: no saved workspace to
// open, no zone to close, no hidden window to show, and no window left on
// the screen once the last one hid.
TEST_F(MenuRefreshTest, ItemsWithNothingToActOnAreGreyed) {
  TMenu* window = MakeMenuOfCount(135, 24);
  TMenu* workspaces = MakeMenu(1125, {});
  TRecordingWindow* first = NewWindow(u"Genesis");
  fApp.RebuildMenus(0);
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 9)) << "open workspace, none saved";
  EXPECT_FALSE(IsMenuItemEnabled(window, 9)) << "show hidden windows, none hidden";
  EXPECT_FALSE(IsMenuItemEnabled(window, 10)) << "hide window, the only one shown";

  gLookupMenuHooks.fillWorkspaceMenu = [](TMenu* menu) { AppendMenuItem(menu, u"Gospels"); };
  TRecordingWindow* second = NewWindow(u"Exodus");
  fApp.RebuildMenus(0);
  EXPECT_TRUE(IsMenuItemEnabled(fFile, 9));
  EXPECT_TRUE(IsMenuItemEnabled(window, 10)) << "another window stays shown";

  second->ShowWindow(false);
  fApp.RebuildMenus(0);
  EXPECT_EQ(MenuTitles(workspaces), std::vector<std::string>{"Gospels"}) << "filled again, not added to";
  EXPECT_TRUE(IsMenuItemEnabled(window, 9)) << "a hidden window to show";
  EXPECT_FALSE(IsMenuItemEnabled(window, 10));
  gLookupMenuHooks.fillWorkspaceMenu = nullptr;
  (void)first;
}

TEST_F(MenuRefreshTest, ItemsOfLayersBuiltInKeepTheirEnabling) {
  TMenu* edit = MakeMenuOfCount(130, 12);
  TMenu* daily = MakeMenuOfCount(255, 3);
  gMenuCommandHooks.openDailyReading = [](int32_t) {};
  gMenuCommandHooks.openOnlineAccessWindow = [](int16_t, bool) {};
  gDocumentMessageHooks.openPreferences = [](int32_t) {};
  fApp.RebuildMenus(0);
  EXPECT_TRUE(IsMenuItemEnabled(edit, 12));
  EXPECT_TRUE(IsMenuItemEnabled(fBar, 1));
  EXPECT_TRUE(IsMenuItemEnabled(daily, 1));
  gMenuCommandHooks.openDailyReading = nullptr;
  gMenuCommandHooks.openOnlineAccessWindow = nullptr;
  gDocumentMessageHooks.openPreferences = nullptr;
}

TEST_F(MenuRefreshTest, ARunningTutorialAllowsOnlyItsCommand) {
  TObj tutorial;
  gRunningTutorial = &tutorial;
  gTutorialAllowsMenuItem = [](TMenu* menu, int16_t item) { return GetMenuNumber(menu) == 129 && item == 2; };
  fApp.RebuildMenus(129);
  EXPECT_TRUE(IsMenuItemEnabled(fFile, 2));
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 1));
  EXPECT_FALSE(IsMenuItemEnabled(fFile, 23));
}

TEST_F(MenuRefreshTest, HighlightFilesAreListedWithTheCurrentOneChecked) {
  TTempFolder folder;
  for (const char* name : {"Study.hlt", "Mine.hlt", "notes.txt"}) std::ofstream(folder.Path() + name) << "h";
  SetStrSetting(kSettingCurrentHiliteFile, "Study.hlt", true);
  TMenu* files = MakeMenu(185, {u"stale"});
  FillHighlightFilesMenu(files, AnsiToUStr(folder.Path()));
  ASSERT_EQ(files->CountItems(), 2);
  std::u16string title;
  GetMenuItemTitle(files, 1, title);
  EXPECT_EQ(title, u"Mine");
  EXPECT_FALSE(IsMenuItemChecked(files, 1));
  EXPECT_TRUE(IsMenuItemChecked(files, 2));
}

TEST(ExportTitleTest, TitleFollowsWhatTheDocumentCanExport) {
  struct Case {
    const char* what;
    int16_t kind;
    bool pane;
    TExportFacts facts;
    int16_t want;
  };
  TExportFacts none;
  TExportFacts selected;
  selected.selection = true;
  TExportFacts object;
  object.selectedObject = true;
  TExportFacts movie;
  movie.moviePlaying = true;
  movie.selection = true;
  TExportFacts tree;
  tree.syntaxTreePane = true;
  const Case cases[] = {
      {"diagram object", 11, false, object, 2},   {"map selection", 10, false, selected, 6},
      {"timeline", 18, false, none, 2},           {"movie playing", 14, false, movie, 11},
      {"picture selection", 14, false, selected, 6}, {"library", 80, false, selected, 2},
      {"browser", 23, true, none, 17},            {"syntax tree", 1, true, tree, 2},
      {"search", 1, true, none, 1},               {"notes", 9, false, none, 11},
      {"notes selection", 9, false, selected, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ExportTitleEntry(c.kind, c.pane, c.facts), c.want);
  }
}

bool gKeyboardTextReadOnly = false;

TEST_F(MenuRefreshTest, EditMenuShowsItsShortcutsAndChangesOnlyTextsThatCanChange) {
  TMenu* edit = MakeMenuOfCount(130, 12);
  // The command names as the program ships them.
  const char* commands[] = {"undo", "redo", "cut", "copy", "pastematchstyle", "delete", "selectall"};
  for (int16_t entry = 2; entry <= 8; ++entry)
    fStrings.fTexts[{12803, entry}] = std::string("com.brackwyn.shortcuts.edit.") + commands[entry - 2];
  auto* savedFacts = gPaneMenuFactsProc;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& facts) { facts.keyboardTextReadOnly = gKeyboardTextReadOnly; };
  NewWindow(u"KJV", 1);
  struct Case {
    const char* what;
    bool readOnly;
  };
  for (const Case& c : {Case{"the entry has the keyboard", false}, Case{"a Bible text has the keyboard", true}}) {
    SCOPED_TRACE(c.what);
    gKeyboardTextReadOnly = c.readOnly;
    fApp.RebuildMenus(130);
    EXPECT_TRUE(IsMenuItemEnabled(edit, 5)) << "copy";
    EXPECT_TRUE(IsMenuItemEnabled(edit, 9)) << "select all";
    EXPECT_EQ(IsMenuItemEnabled(edit, 4), !c.readOnly) << "cut";
    EXPECT_EQ(IsMenuItemEnabled(edit, 8), !c.readOnly) << "delete";
  }
  gPaneMenuFactsProc = savedFacts;
  struct Key {
    int16_t item;
    uint8_t key;
  };
  for (const Key& k : {Key{4, 'X'}, Key{5, 'C'}, Key{6, 'V'}, Key{9, 'A'}}) {
    SCOPED_TRACE(k.item);
    uint8_t key = 0;
    int32_t modifiers = 0;
    GetItemShortcut(edit, k.item, key, modifiers);
    EXPECT_EQ(key, k.key);
    EXPECT_EQ(modifiers, kShortcutCtrl);
  }
}

TEST_F(MenuRefreshTest, NothingChangesWhileQuitting) {
  fApp.SetTerminating(true);
  fApp.RebuildMenus(129);
  EXPECT_TRUE(IsMenuItemEnabled(fFile, 14));
  fApp.SetTerminating(false);
}

// The rows of the shipped file, window and notes menus that carry submenus
// are titled items a user can open, not separators.
TEST_F(MenuRefreshTest, SubmenusHangOnTitledRowsOfTheShippedMenus) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  ASSERT_TRUE(local.fLoadError.empty()) << local.fLoadError;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;
  // The search-in menu is built by its own Part; one item keeps it as it is.
  MakeMenu(204, {u"Text"});
  for (int32_t number : {200, 1125, 184, 185, 255, 190, 192, 3653, 2983, 151, 152}) MakeMenu(number, {});
  struct Shipped {
    int32_t number;
    int16_t list;
    std::vector<int16_t> rows;
  };
  const Shipped menus[] = {{129, 9104, {1, 3, 8, 9}}, {135, 9112, {4, 7, 11, 12}}, {150, 9125, {6, 7, 8}}};
  for (const Shipped& m : menus) {
    while (GetMenuByNumber(m.number) != nullptr) DeleteMenuByNumber(m.number);
    BuildMenuFromList(m.number, m.list, 0, true);
    fMenus.push_back(m.number);
  }
  NewWindow(u"Workspace");
  fApp.RebuildMenus(0);
  for (const Shipped& m : menus) {
    TMenu* menu = GetMenuByNumber(m.number);
    ASSERT_NE(menu, nullptr);
    for (int16_t row : m.rows) {
      SCOPED_TRACE(std::to_string(m.number) + " item " + std::to_string(row));
      TMenu* sub = nullptr;
      EXPECT_TRUE(GetItemSubmenu(menu, row, sub));
      const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(row - 1);
      ASSERT_NE(item, nullptr);
      EXPECT_FALSE(item->fSeparator);
      std::u16string shown;
      GetMenuStringClean(menu->fTheHMenu, row - 1, shown);
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(shown.find(u'&'), std::u16string::npos) << UStrToAnsi(shown);
    }
  }
  gLocalizableStrResource = &fStrings;
  gInternalStrResource = &fStrings;
}

// The shipped Window menu's Show Linked Zone takes the shortcut the default
// table gives its command name (Ctrl+').
TEST_F(MenuRefreshTest, ShowLinkedZoneTakesTheShippedShortcut) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  ASSERT_TRUE(local.fLoadError.empty()) << local.fLoadError;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;
  MakeMenu(204, {u"Text"});
  for (int32_t number : {200, 1125, 184, 185, 255, 190, 192, 3653, 2983, 151, 152}) MakeMenu(number, {});
  while (GetMenuByNumber(135) != nullptr) DeleteMenuByNumber(135);
  BuildMenuFromList(135, 9112, 0, true);
  fMenus.push_back(135);
  NewWindow(u"Workspace");
  fApp.RebuildMenus(0);
  TMenu* window = GetMenuByNumber(135);
  ASSERT_NE(window, nullptr);
  std::u16string shown;
  GetMenuStringClean(window->fTheHMenu, 18, shown);
  EXPECT_EQ(UStrToAnsi(shown).substr(0, 16), "Show Linked Zone");
  uint8_t key = 0;
  int32_t modifiers = 0;
  GetItemShortcut(window, 19, key, modifiers);
  EXPECT_EQ(key, '\'');
  EXPECT_EQ(modifiers, kShortcutCtrl);
  gLocalizableStrResource = &fStrings;
  gInternalStrResource = &fStrings;
}

}  // namespace

// The menus built at start-up from the shipped string lists, the bar every
// top-level window shows, and how choices and command identifiers reach the
// application.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/action_queue.h"
#include "framework/application/application.h"
#include "framework/strings_file.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/help_menu.h"
#include "framework/target/menu_bar.h"
#include "framework/target/menu_bar_qt.h"
#include "platform/data/dictionary.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus_qt.h"
#include "platform/text/string_lists.h"
#include "target_fixture.h"

namespace {

using Pair = std::pair<int32_t, int32_t>;

class TDispatchApp : public TRecordingTargetApp {
 public:
  void RebuildMenus(int16_t menu) override { fRebuilds.push_back(menu); }
  std::vector<int16_t> fRebuilds;
  void DoCommandEvent(const QuorvaEvent&) override {
    fCommandEvents.push_back({fCommandGroup, fCommandCode});
  }
  void NewTextBrowser() override { ++fTextBrowsers; }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fActions.push_back(kind);
    if (kind != knHasAmplifySelection || fAmplifyAnswer < 0) return 0;
    TDictionary* answer = nullptr;
    NewDictionary(answer);
    SetDictionaryBoolean(answer, u"generic.exists BOOLEAN", fAmplifyAnswer == 1);
    return reinterpret_cast<TActionResult>(answer);
  }
  std::vector<std::pair<int16_t, int16_t>> fCommandEvents;
  int fTextBrowsers = 0;
  int fAmplifyAnswer = -1;  // -1: no answer, 0: no selection, 1: a selection
};

int gLocationChoices = 0;
int gFontInstalls = 0;
int gDarkModeSwitches = 0;

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    gLocalizableStrResource = fLocal.get();
    gInternalStrResource = fInternal.get();
    gCurrentStrings[kStringsMenus] = &fEnglish;
    fSaved = gApplication;
    gApplication = &fApp;
    InstallQtMenus();
    gCommandDispatchHooks.selectModuleLocation = [] { ++gLocationChoices; };
    gCommandDispatchHooks.installFontRevision = [] { ++gFontInstalls; };
    gDarkModeSwitchProc = [] { ++gDarkModeSwitches; };
    gLocationChoices = gFontInstalls = gDarkModeSwitches = 0;
  }
  void TearDown() override {
    TMenuRefArray* registry = MenuRegistry();
    while (registry->Count() > 0) {
      TMenu* menu = registry->GetMenu(1);
      FreeMenu(menu);
    }
    FreeMenuBar();
    gFontMenu = nullptr;
    gMenuPeerFactory = nullptr;
    gMenuChoiceProc = nullptr;
    gMenuBarMenuOpeningProc = nullptr;
    gMenuBarHooks = TMenuBarHooks{};
    gCommandDispatchHooks = TCommandDispatchHooks{};
    gDarkModeSwitchProc = nullptr;
    gApplication = fSaved;
    gCurrentStrings[kStringsMenus] = nullptr;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    SetStringsResourcesFolder("");
  }
  static QAction* ItemAction(QMenuBar* bar, int32_t menuNumber, int position) {
    for (QAction* top : bar->actions()) {
      if (top->menu() == QtMenuOf(GetMenuByNumber(menuNumber))) {
        return top->menu()->actions().value(position - 1);
      }
    }
    return nullptr;
  }

  std::unique_ptr<TStrResource> fLocal;
  std::unique_ptr<TStrResource> fInternal;
  TDumbStrings fEnglish;
  TEntryApplication* fSaved = nullptr;
  TDispatchApp fApp;
};

TEST_F(MenuBarTest, EveryMenuIsBuiltFromTheShippedLists) {
  ASSERT_TRUE(fLocal->fLoadError.empty()) << fLocal->fLoadError;
  GetMenus();
  TNativeMenu* bar = MenuBar();
  EXPECT_TRUE(bar->fNotifyByPosition);
  int barCount = 0;
  const TMenuBuildEntry* barMenus = BarMenuTable(barCount);
  ASSERT_EQ(bar->Count(), 9);
  const int32_t order[] = {129, 130, 131, 140, 150, 134, 232, 135, 230};
  for (int i = 0; i < barCount; ++i) {
    SCOPED_TRACE(barMenus[i].menuNumber);
    EXPECT_EQ(barMenus[i].menuNumber, order[i]);
    const TNativeMenuItem* item = bar->ItemAt(i);
    TMenu* menu = GetMenuByNumber(order[i]);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(item->fId, order[i]);
    EXPECT_EQ(item->fSubMenu, menu->fTheHMenu);
    std::u16string title;
    GetListString(kMenuTitlesList, barMenus[i].titleIndex, title);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(item->fText, title);
    if (barMenus[i].itemList != 0) {
      EXPECT_GT(CountListStrings(barMenus[i].itemList), 0);
      EXPECT_EQ(menu->CountItems(), CountListStrings(barMenus[i].itemList));
    }
  }
  EXPECT_EQ(GetMenuByNumber(230)->CountItems(), 0);  // filled later with the help items
  EXPECT_EQ(bar->ItemAt(8)->fText, u"&Help");

  int subCount = 0;
  const TMenuBuildEntry* submenus = SubmenuTable(subCount);
  EXPECT_EQ(subCount, 56);
  for (int i = 0; i < subCount; ++i) {
    SCOPED_TRACE(submenus[i].menuNumber);
    TMenu* menu = GetMenuByNumber(submenus[i].menuNumber);
    ASSERT_NE(menu, nullptr);
    if (submenus[i].itemList != 0) {
      EXPECT_GT(CountListStrings(submenus[i].itemList), 0);
      EXPECT_EQ(menu->CountItems(), CountListStrings(submenus[i].itemList));
    }
  }
  for (int32_t colours : {144, 2470, 2471}) EXPECT_EQ(GetMenuByNumber(colours)->CountItems(), 21);
  EXPECT_EQ(gFontMenu, GetMenuByNumber(242));
  ASSERT_NE(gFontMenu, nullptr);

  EXPECT_EQ(fApp.fTagMenuID, 148);
  EXPECT_EQ(gTagSubmenu, 147);
  TMenu* sub = nullptr;
  ASSERT_TRUE(GetItemSubmenu(GetMenuByNumber(131), 4, sub));
  EXPECT_EQ(GetMenuNumber(sub), 148);
  ASSERT_TRUE(GetItemSubmenu(GetMenuByNumber(131), 6, sub));
  EXPECT_EQ(GetMenuNumber(sub), 147);
}

TEST_F(MenuBarTest, AFailureKeepsTheMenusBuiltSoFar) {
  gMenuBarHooks.failingMenu = 134;
  GetMenus();  // reported, not thrown
  EXPECT_EQ(MenuBar()->Count(), 5);
  EXPECT_NE(GetMenuByNumber(150), nullptr);
  EXPECT_EQ(GetMenuByNumber(134), nullptr);
  EXPECT_EQ(GetMenuByNumber(146), nullptr);
  EXPECT_EQ(gFontMenu, nullptr);
}

TEST_F(MenuBarTest, WindowBarsShowTheModelAndChoicesReachTheApplication) {
  GetMenus();
  QWidget first, second;
  QMenuBar* bar = BuildWindowMenuBar(&first);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(BuildWindowMenuBar(&first), bar);
  EXPECT_EQ(WindowMenuBar(&first), bar);
  QMenuBar* other = BuildWindowMenuBar(&second);
  ASSERT_EQ(bar->actions().size(), 9);
  EXPECT_EQ(bar->actions(), other->actions());
  EXPECT_EQ(bar->actions()[0]->text(), QString("&File"));

  ItemAction(bar, 129, 24)->trigger();
  ItemAction(other, 130, 12)->trigger();
  ItemAction(bar, 232, 1)->trigger();  // download texts: application menu item 4
  ItemAction(bar, 232, 6)->trigger();  // sync now: item 9
  ItemAction(bar, 232, 4)->trigger();  // separator: nothing
  ItemAction(bar, 232, 8)->trigger();
  ItemAction(bar, 232, 10)->trigger();
  EXPECT_EQ(fApp.fMenuCommands, (std::vector<Pair>{{129, 24}, {130, 12}, {128, 4}, {128, 9}}));
  EXPECT_EQ(gLocationChoices, 1);
  EXPECT_EQ(gFontInstalls, 1);

  // Enabling and checking follow the program's calls, in every window.
  TMenu* file = GetMenuByNumber(129);
  DisableMenuItemByNum(file, 24);
  SetMenuItemChecked(GetMenuByNumber(140), 19, true);
  EXPECT_FALSE(ItemAction(other, 129, 24)->isEnabled());
  EXPECT_TRUE(ItemAction(bar, 140, 19)->isChecked());
  EnableMenuItemByNum(file, 24);
  EXPECT_TRUE(ItemAction(bar, 129, 24)->isEnabled());

  // A menu taken from the bar leaves every window's bar.
  TMenu* help = GetMenuByNumber(230);
  FreeMenu(help);
  EXPECT_EQ(bar->actions().size(), 8);
  EXPECT_EQ(other->actions().size(), 8);
  BuildMenuFromList(230, 0, 8, false);
  EXPECT_EQ(other->actions().size(), 9);
}

TEST_F(MenuBarTest, AnItemKeepsItsTextWhenItsIconIsMissing) {
  GetMenus();
  TMenu* file = GetMenuByNumber(129);
  std::u16string before;
  GetMenuItemTitle(file, 2, before);
  SetMenuItemIcon(file, 2, 7, 9104, 30001, 22);  // no such icon
  std::u16string after;
  GetMenuItemTitle(file, 2, after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(file->fTheHMenu->ItemAt(1)->fPicture, 0u);
}

TEST_F(MenuBarTest, CommandIdentifiersBecomeMenuChoices) {
  GetMenus();
  struct Case {
    uint16_t id;
    Pair want;
  };
  const Case cases[] = {
      {4500, {135, 1}},  {4501, {255, 1}},  {4502, {184, 1}},  {4504, {135, 5}},
      {4505, {135, 3}},  {4507, {128, 4}},  {4508, {128, 5}},  {4512, {130, 12}},
      {4513, {135, 18}}, {4514, {135, 15}}, {4515, {129, 24}}, {4517, {209, 1}},
      {4518, {209, 2}},  {4519, {209, 3}},  {4520, {209, 4}},  {4521, {134, 1}},
      {4522, {2983, 1}}, {4510, {45, 10}},  {23205, {128, 5}}, {12905, {129, 5}},
      {65535, {655, 35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    fApp.fMenuCommands.clear();
    DispatchCommandId(c.id);
    EXPECT_EQ(fApp.fMenuCommands, std::vector<Pair>{c.want});
  }

  // The search-all and web buttons take the last item of menu 204 at the click.
  fApp.fMenuCommands.clear();
  TMenu* searchIn = GetMenuByNumber(204);
  AppendMenuItem(searchIn, u"Everything");
  DispatchCommandId(kCmdSearchAll);
  AppendMenuItem(searchIn, u"The Web");
  DispatchCommandId(kCmdWebBrowser);
  EXPECT_EQ(fApp.fMenuCommands, (std::vector<Pair>{{204, 1}, {204, 2}}));

  fApp.fMenuCommands.clear();
  DispatchCommandId(23208);
  EXPECT_EQ(gLocationChoices, 1);
  EXPECT_TRUE(fApp.fMenuCommands.empty());
}

TEST_F(MenuBarTest, CommandIdentifiersWithActionsOfTheirOwn) {
  DispatchCommandId(kCmdConstruct);
  DispatchCommandId(kCmdTimeline);
  DispatchCommandId(kCmdInfoPane);
  EXPECT_EQ(fApp.fActions, (std::vector<EActionType>{knSmartConstruct, knOpenAmplifyTimeline,
                                                     knToggleInfoPane}));
  // The sync button's action waits in the queue for the event loop.
  TActionQueue queue;
  TActionQueue* saved = gActionQueue;
  gActionQueue = &queue;
  DispatchCommandId(kCmdSync);
  EXPECT_EQ(fApp.fActions.size(), 3u);
  queue.RunQueued(10);
  gActionQueue = saved;
  EXPECT_EQ(fApp.fActions.back(), knToolbarSyncButton);

  DispatchCommandId(kCmdContext);
  fApp.fAmplifyAnswer = 1;
  DispatchCommandId(kCmdTextBrowser);
  fApp.fAmplifyAnswer = 0;
  DispatchCommandId(kCmdTextBrowser);
  fApp.fAmplifyAnswer = -1;
  DispatchCommandId(kCmdTextBrowser);
  EXPECT_EQ(fApp.fCommandEvents, (std::vector<std::pair<int16_t, int16_t>>{{-4, 9}, {-4, 11}}));
  EXPECT_EQ(fApp.fTextBrowsers, 2);
  EXPECT_TRUE(fApp.fMenuCommands.empty());
}

class DarkModeCommandTest : public TargetAppTest {};

TEST_F(DarkModeCommandTest, TheDarkModeButtonTurnsMatchingOffEveryTime) {
  int switches = 0;
  static int* counter = nullptr;
  counter = &switches;
  gDarkModeSwitchProc = [] { ++*counter; };
  EXPECT_TRUE(GetBoolSetting(kSettingMatchSystemDarkMode));
  DispatchCommandId(kCmdDarkMode);
  EXPECT_FALSE(GetBoolSetting(kSettingMatchSystemDarkMode));
  DispatchCommandId(kCmdDarkMode);
  EXPECT_FALSE(GetBoolSetting(kSettingMatchSystemDarkMode));
  EXPECT_EQ(switches, 2);
  gDarkModeSwitchProc = nullptr;
}

}  // namespace

#include "control_notifications_fixture.h"
#include "scoped_qt_windows.h"

namespace {

class WindowMenuBarTest : public ControlLayerTest {
 protected:
  void SetUp() override {
    fQt.emplace();
    ControlLayerTest::SetUp();
    InstallQtMenus();
    InstallQtMenuBarHooks();
  }
  void TearDown() override {
    gMenuBarHooks = TMenuBarHooks{};
    TMenuRefArray* registry = MenuRegistry();
    while (registry->Count() > 0) {
      TMenu* menu = registry->GetMenu(1);
      FreeMenu(menu);
    }
    FreeMenuBar();
    gMenuPeerFactory = nullptr;
    ControlLayerTest::TearDown();
    fQt.reset();
  }
  std::optional<ScopedQtWindows> fQt;
};

TEST_F(WindowMenuBarTest, RedrawingBringsEveryWindowsBarInLine) {
  BuildMenuFromList(129, 0, 0, false);
  auto* native = dynamic_cast<TQtNativeWindow*>(fWindow->GetNativeWindow());
  ASSERT_NE(native, nullptr);
  QMenuBar* bar = BuildWindowMenuBar(native->Widget());
  ASSERT_EQ(bar->actions().size(), 1);
  bar->removeAction(bar->actions()[0]);  // a bar that fell behind
  RedrawAllMenuBars();
  EXPECT_EQ(bar->actions(), QtMenuBar()->actions());
}

}  // namespace

TEST_F(MenuBarTest, BarMenusAreRefreshedBeforeTheyOpenAndHelpChoicesCountFromThree) {
  GetMenus();
  QWidget window;
  QMenuBar* bar = BuildWindowMenuBar(&window);
  // Every menu of the bar, the empty Help menu and the emptied Amplify menu
  // among them, is brought up to date as it opens; other menus are not.
  for (int32_t number : {129, 134, 230, 232}) {
    SCOPED_TRACE(number);
    fApp.fRebuilds.clear();
    emit QtMenuOf(GetMenuByNumber(number))->aboutToShow();
    EXPECT_EQ(fApp.fRebuilds, (std::vector<int16_t>{0}));
  }
  fApp.fRebuilds.clear();
  emit QtMenuOf(GetMenuByNumber(146))->aboutToShow();
  EXPECT_TRUE(fApp.fRebuilds.empty());

  BuildHelpMenu(GetMenuByNumber(230), false);
  ItemAction(bar, 230, 1)->trigger();   // the help site
  ItemAction(bar, 230, 19)->trigger();  // About: counted as 21, one more without the getting-started entry
  EXPECT_EQ(fApp.fMenuCommands, (std::vector<Pair>{{230, 3}, {230, 21}}));
}

TEST_F(MenuBarTest, CommandIdentifiersNameTheMenuItemTheyChoose) {
  GetMenus();
  struct Case {
    uint16_t id;
    bool menuItem;
    Pair want;
  };
  const Case cases[] = {
      {kCmdLibrary, true, {135, 1}},      {kCmdDailyReading, true, {255, 1}},
      {kCmdPreferences, true, {130, 12}}, {kCmdWindowHelp, true, {135, 18}},
      {kCmdStack, true, {2983, 1}},       {23205, true, {128, 5}},
      {4510, true, {45, 10}},             {23208, false, {0, 0}},
      {kCmdConstruct, false, {0, 0}},     {kCmdTextBrowser, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int32_t menu = 0;
    int32_t item = 0;
    EXPECT_EQ(CommandMenuChoice(c.id, menu, item), c.menuItem);
    if (c.menuItem) EXPECT_EQ((Pair{menu, item}), c.want);
  }
  // The search-all slot chooses the last item of menu 204 as it stands.
  int32_t menu = 0;
  int32_t item = 0;
  AppendMenuItem(GetMenuByNumber(204), u"one");
  AppendMenuItem(GetMenuByNumber(204), u"two");
  ASSERT_TRUE(CommandMenuChoice(kCmdSearchAll, menu, item));
  EXPECT_EQ((Pair{menu, item}), (Pair{204, 2}));
}

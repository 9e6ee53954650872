#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/commands/menu_command.h"
#include "app/menus/menu_fixture.h"
#include "app/menus/menu_hooks_install.h"
#include "framework/target/window_routing.h"
#include "platform/windows/view.h"
#include "app/menus/search_entry_insertion.h"
#include "foundation/text_convert.h"
#include "framework/target/search_all.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/menu_bar.h"
#include "platform/menus/menus.h"

namespace {

class MenuDispatchTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    TMenuCommandHooks& h = gMenuCommandHooks;
    h.askAndOpenDocumentFiles = [] { Record("open"); };
    h.tileWindows = [] { Record("tile"); };
    h.cascadeWindows = [] { Record("cascade"); };
    h.openPaperByTitle = [](const std::u16string& t) { Record("paper " + UStrToAnsi(t)); };
    h.openStackByName = [](const std::u16string& t) { Record("stack " + UStrToAnsi(t)); };
    h.openCurrentStack = [](bool make) { Record(make ? "current stack, made" : "current stack"); };
    h.openWordStudyForTextType = [](int16_t type) { Record("word study type " + std::to_string(type)); };
    h.startNewTutorial = [] { Record("new tutorial"); };
    h.newPaperTemplateDialog = [] { Record("paper templates"); };
    h.newStackNameDialog = [] { Record("new stack"); };
    h.addToStack = [](TDocument*, const std::u16string& t) { Record("add to stack '" + UStrToAnsi(t) + "'"); };
    h.amplifyToModule = [](int16_t kind, const std::string& name, const std::u16string&, bool open, bool report,
                           TDocument*) {
      Record("amplify " + std::to_string(kind) + " " + name + (gAmplifyCommandRunning ? " running" : " idle") +
             (open ? " open" : "") + (report ? " report" : ""));
      return true;
    };
    h.openLibraryItemOfKind = [](int16_t kind, const std::u16string& name) {
      Record("library " + std::to_string(kind) + " " + UStrToAnsi(name));
    };
    h.saveWorkspaceAs = [](TWindow*) { Record("save workspace"); };
  }
  void TearDown() override {
    for (int kind = 1; kind <= 3; ++kind) {
      TMenuRefArray* list = ModuleMenuList(kind);
      while (list->Count() > 0) list->Remove(list->GetMenu(1));
    }
    MenuTest::TearDown();
  }
};

TEST_F(MenuDispatchTest, MenusReachTheirHandlers) {
  MakeMenu(1128, {u"Romans Notes", u"Sermon"});
  MakeMenu(2921, {u"Romans Notes"});
  MakeMenu(1129, {u"Current", u"Favourites"});
  MakeMenu(2887, {u"Essay", u"New from Template…"});
  MakeMenu(2983, {u"Add to Current", u"Prayer", u"-", u"Open Current Stack", u"New Stack…"});
  MakeMenuOfCount(231, 4);
  struct Case {
    int16_t menu, item;
    const char* want;
  };
  const Case cases[] = {
      {129, 7, "open"},
      {192, 1, "tile"},
      {192, 2, "cascade"},
      {1128, 2, "paper Sermon"},
      {2921, 1, "paper Romans Notes"},
      {1129, 1, "current stack"},
      {1129, 2, "stack Favourites"},
      {2887, 1, "paper Essay"},
      {2887, 2, "paper templates"},
      {2887, 9, "paper templates"},  // past the item count
      {2983, 1, "add to stack ''"},
      {2983, 2, "add to stack 'Prayer'"},
      {2983, 4, "current stack, made"},
      {2983, 5, "new stack"},
      {3701, 3, "word study type 3"},
      {231, 4, "new tutorial"},
      {231, 2, ""},
      {9999, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.item));
    sRecorded.clear();
    Choose(c.menu, c.item);
    EXPECT_EQ(sRecorded.empty() ? "" : sRecorded.front(), c.want);
    EXPECT_LE(sRecorded.size(), 1u);
  }
}

TEST_F(MenuDispatchTest, ShortcutsReportWhetherTheyTookTheKey) {
  // Only commands that consume their key set the flag; the others let the
  // key be typed afterwards.
  struct Case {
    int16_t menu, item;
    bool handled;
  };
  const Case cases[] = {{129, 20, true}, {130, 8, true}, {182, 1, true},  {183, 4, true},
                        {135, 1, true},  {129, 7, false}, {192, 1, false}, {130, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.item));
    EXPECT_EQ(Shortcut(c.menu, c.item), c.handled);
  }
}

TEST_F(MenuDispatchTest, AShortcutLeftUnhandledIsTypedAsAKey) {
  InstallMenuHooks();
  QuorvaEvent event;
  InitEventRecord(event);
  RunDeferredMenuCommand(event, 130, 8);  // clear: takes the key
  EXPECT_EQ(fApp.fRebuilds, 0);
  RunDeferredMenuCommand(event, 129, 7);  // open: the key goes on
  EXPECT_EQ(sRecorded, std::vector<std::string>{"open"});
  EXPECT_EQ(fApp.fRebuilds, 1);

  // A disabled item runs nothing and leaves the key alone.
  sRecorded.clear();
  TMenu* file = MakeMenuOfCount(129, 27);
  DisableMenuItemByNum(file, 7);
  RunDeferredMenuCommand(event, 129, 7);
  EXPECT_TRUE(sRecorded.empty());
  EXPECT_EQ(fApp.fRebuilds, 2);
  UninstallMenuHooks();
}

TEST_F(MenuDispatchTest, AmplifyFlagIsUpOnlyWhileAnAmplifyHandlerRuns) {
  MakeMenu(215, {u"BDAG"});
  MakeMenu(220, {u"NA28", u"All Greek"});
  Choose(215, 1);
  Choose(220, 1);
  ASSERT_EQ(sRecorded.size(), 2u);
  EXPECT_EQ(sRecorded[0], "amplify 2 BDAG running report");
  EXPECT_EQ(sRecorded[1], "amplify 0 NA28 running report");
  EXPECT_FALSE(gAmplifyCommandRunning);

  // Every way into an amplify handler lets the flag down when the handler throws.
  NewWindow(u"KJV");
  MakeMenuOfCount(134, 20);
  TMenu* amplifyRoot = MakeMenu(221, {u"Texts"});
  TMenu* folder = MakeMenu(5001, {u"LXX"});
  SetItemSubmenu(amplifyRoot, 1, 5001);
  ModuleMenuList(1)->Add(folder);
  gMenuCommandHooks.amplifyToModule = [](int16_t, const std::string&, const std::u16string&, bool, bool,
                                         TDocument*) -> bool { throw std::runtime_error("module gone"); };
  struct Case {
    int16_t menu, item;
  };
  for (const Case& c : {Case{216, 1}, Case{134, 18}, Case{5001, 1}}) {
    SCOPED_TRACE(testing::Message() << c.menu << "/" << c.item);
    EXPECT_THROW(Choose(c.menu, c.item), std::runtime_error);
    EXPECT_FALSE(gAmplifyCommandRunning);
    gAmplifyCommandRunning = false;
  }
}

TEST_F(MenuDispatchTest, FolderSubmenusGoByTheirListsAndTheSelection) {
  TMenu* amplifyRoot = MakeMenu(220, {u"Texts"});
  TMenu* folder = MakeMenu(5001, {u"LXX"});
  SetItemSubmenu(amplifyRoot, 1, 5001);
  ModuleMenuList(1)->Add(folder);
  TMenu* searchRoot = MakeMenu(310, {u"Greek"});
  TMenu* searchFolder = MakeMenu(10001, {u"SBLGNT"});
  SetItemSubmenu(searchRoot, 1, 10001);
  ModuleMenuList(2)->Add(searchFolder);
  TMenu* toolbarFolder = MakeMenu(15001, {u"KJV"});
  ModuleMenuList(3)->Add(toolbarFolder);
  TMenu* toolbarRoot = MakeMenu(311, {u"English"});
  SetItemSubmenu(toolbarRoot, 1, 15001);

  Choose(5001, 1);
  Choose(5002, 1);  // one past the amplify folders
  Choose(10001, 1);
  Choose(15001, 1);  // no amplifiable selection: opens the module
  ASSERT_EQ(sRecorded.size(), 3u);
  EXPECT_EQ(sRecorded[0], "amplify 0 LXX running report");
  EXPECT_EQ(sRecorded[1], "library 1 SBLGNT");
  EXPECT_EQ(sRecorded[2], "library 2 KJV");
}

TEST_F(MenuDispatchTest, SearchCommandSubmenuNeedsAFocusedEntry) {
  fStrings.fTexts[{10800, 15}] = "LEMMA";
  fApp.fTagMenuID = kSearchCommandMenu;
  static TMenuEntryInsertion inserted;
  inserted = TMenuEntryInsertion();
  gEntryInsertionHooks.insertIntoEntry = [](TDocument*, TWindow*, const TMenuEntryInsertion& i) { inserted = i; };

  TKindDoc* doc = nullptr;
  NewWindow(u"Search", 1, &doc);
  Choose(kSearchCommandMenu, 15);  // the document has no entry
  EXPECT_TRUE(inserted.text.empty());

  gMenuCommandHooks.toolbarSearchFocused = [](TWindow*) { return true; };
  EXPECT_TRUE(Shortcut(kSearchCommandMenu, 15));
  EXPECT_EQ(inserted.text, u"[LEMMA ?]");
  EXPECT_EQ(inserted.selectFromEnd, 2);
  EXPECT_EQ(inserted.selectLength, 1);
  gEntryInsertionHooks = TEntryInsertionHooks();
}

TEST_F(MenuDispatchTest, SearchAllFieldKeepsTheSettingInItsRange) {
  SetIntSetting(kSettingToolbarSearchAllField, 20, true);
  Choose(2870, 10);
  EXPECT_EQ(GetIntSetting(kSettingToolbarSearchAllField), 11);
  Choose(2870, 14);
  EXPECT_EQ(GetIntSetting(kSettingToolbarSearchAllField), 14);
  Choose(2870, 8);
  EXPECT_EQ(gSearchAllState.fScope, 1);
  Choose(2870, 9);
  EXPECT_EQ(gSearchAllState.fScope, 7);
}

TEST_F(MenuDispatchTest, HelpItemsShiftWithoutTheIntroductoryTool) {
  fStrings.fTexts[{10616, 2}] = "words.htm";
  gMenuCommandHooks.openLinkURL = [](const std::u16string& a) { Record("link " + UStrToAnsi(a)); };
  gMenuCommandHooks.openIntroductoryTool = [] { Record("intro tool"); };
  Choose(230, 8);
  Choose(230, 7);
  gMenuCommandHooks.introductoryToolInstalled = [] { return true; };
  Choose(230, 7);
  Choose(230, 9);
  const std::vector<std::string> want = {"link words.htm", "intro tool", "link words.htm"};
  EXPECT_EQ(sRecorded, want);
}

}  // namespace

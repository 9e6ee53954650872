// Popup menus filled just before they open.

#include "app/messages/popup_menus.h"

#include "app/menus/menu_fixture.h"
#include "app/menus/menu_hooks_install.h"
#include "app/menus/web_sites.h"
#include "platform/data/dictionary.h"
#include "settings/lists/external_websites.h"

namespace {

class PopupMenusTest : public MenuTest {
 protected:
  void TearDown() override {
    gPopupMenuHooks = TPopupMenuHooks{};
    ClearPopupMenuFillers();
    MenuTest::TearDown();
  }
  void Fix(int32_t number) { fApp.HandleActionResponse(knFixPopupMenu, {number}); }
  std::vector<int16_t> Enabled(TMenu* menu, int16_t from, int16_t to) {
    std::vector<int16_t> on;
    for (int16_t i = from; i <= to; ++i)
      if (IsMenuItemEnabled(menu, i)) on.push_back(i);
    return on;
  }
};

TEST_F(PopupMenusTest, LinkZoneItemsFollowTheFrontDocument) {
  gPopupMenuHooks.hasLinkZones = [](TDocument*) { return true; };
  struct Case {
    int16_t kind;
    std::vector<int16_t> enabled;
  };
  const Case cases[] = {{15, {4, 5, 9, 10}}, {6, {4, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TMenu* menu = MakeMenu(kLinkZoneMenu, {});
    TRecordingWindow* w = NewWindow(u"Research", c.kind);
    Fix(kLinkZoneMenu);
    EXPECT_EQ(menu->CountItems(), 15);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    EXPECT_EQ(Enabled(menu, 4, 15), c.enabled);
    Fix(kLinkZoneMenu);  // filled once
    EXPECT_EQ(menu->CountItems(), 15);
    delete w;
  }
  // A document that offers no link zones: every list item is off.
  TMenu* menu = MakeMenu(kLinkZoneMenu, {});
  gPopupMenuHooks.hasLinkZones = [](TDocument*) { return false; };
  NewWindow(u"Search", 15);
  Fix(kLinkZoneMenu);
  EXPECT_TRUE(Enabled(menu, 4, 15).empty());
}

TEST_F(PopupMenusTest, PaneCommandsWithoutAFrontDocument) {
  fStrings.fTexts[{9301, 9}] = "Nine";
  fStrings.fTexts[{9301, 10}] = "Ten";
  fStrings.fTexts[{9301, 11}] = "Eleven";
  TMenu* menu = MakeMenu(kPaneCommandMenu, {u"old"});
  Fix(kPaneCommandMenu);
  ASSERT_EQ(menu->CountItems(), 3);
  EXPECT_EQ(menu->ItemRecord(1)->fTitle, u"Nine");
}

TEST_F(PopupMenusTest, OnceFilledMenusAndTheirOrder) {
  std::vector<int32_t> filled;
  for (int32_t number : {2871, 204, 134, 2876}) {
    SetPopupMenuFiller(number, [&filled, number](TMenu* menu, TDocument*) {
      filled.push_back(number);
      AppendMenuItem(menu, u"filled");
    });
  }
  TMenu* atlas = MakeMenu(2871, {});
  Fix(2871);
  Fix(2871);
  EXPECT_EQ(atlas->CountItems(), 1);
  // A range menu fills the search-in and amplify menus first.
  MakeMenu(204, {});
  MakeMenu(134, {});
  MakeMenu(2876, {});
  Fix(2876);
  EXPECT_EQ(filled, (std::vector<int32_t>{2871, 204, 134, 2876}));
  // Anything but one number does nothing.
  filled.clear();
  MakeMenu(2876, {});
  fApp.HandleActionResponse(knFixPopupMenu, {int32_t{2876}, int32_t{1}});
  fApp.HandleActionResponse(knFixPopupMenu, {true});
  Fix(100);
  EXPECT_TRUE(filled.empty());
}

TEST_F(PopupMenusTest, TheNotesFileMenuListsTheFilesAndItsCommandFollowsTheFrontDocument) {
  gPopupMenuHooks.userFileNames = [](bool notes, std::vector<std::u16string>& names) {
    names = notes ? std::vector<std::u16string>{u"Journal", u"Sermons"} : std::vector<std::u16string>{};
  };
  fStrings.fTexts[{9125, 11}] = "New Note";
  struct Case {
    int16_t kind;
    bool enabled;
  };
  for (const Case& c : {Case{1, true}, Case{9, true}, Case{17, true}, Case{5, false}}) {
    SCOPED_TRACE(c.kind);
    TMenu* menu = MakeMenu(2872, {});
    TMenu* plain = MakeMenu(216, {u"stale"});
    TRecordingWindow* w = NewWindow(u"Front", c.kind);
    Fix(2872);
    // Two names, a separator, the command, a separator and three more items.
    ASSERT_EQ(menu->CountItems(), 8);
    EXPECT_EQ(menu->ItemRecord(1)->fTitle, u"Journal");
    EXPECT_EQ(menu->ItemRecord(4)->fTitle, u"New Note");
    EXPECT_EQ(IsMenuItemEnabled(menu, 4), c.enabled);
    EXPECT_EQ(plain->CountItems(), 2);  // refilled with the names alone
    delete w;
  }
  // Without user tools the user-tool menu has no separator before its command.
  TMenu* tools = MakeMenu(2873, {});
  Fix(2873);
  EXPECT_EQ(tools->CountItems(), 4);
}

TEST_F(PopupMenusTest, WebSitesAndStackMenus) {
  gLookUpHooks.externalWebSites = [](TDictionaryList& sites) {
    auto add = [&](const char16_t* name, bool enabled) {
      TDictionaryPtr d = NewDictionaryPtr();
      SetDictionaryUnicodeString(d.get(), kWebsiteNameKey, name);
      SetDictionaryBoolean(d.get(), kWebsiteEnabledKey, enabled);
      sites.push_back(std::move(d));
    };
    add(u"Lexicon", true);
    add(u"Off", false);
    add(u"Maps", true);
    return true;
  };
  TMenu* menu = MakeMenu(2924, {u"old"});
  Fix(2924);
  ASSERT_EQ(menu->CountItems(), 2);
  EXPECT_EQ(menu->ItemRecord(2)->fTitle, u"Maps");
  gLookUpHooks = TLookUpHooks{};
}

}  // namespace

// The toolbar's drop-downs that the menu code builds are filled as they
// open; those whose filler belongs to a part not installed are greyed.
TEST_F(PopupMenusTest, ToolbarDropDownsAreBuiltOrOfferNothing) {
  for (int16_t i = 1; i <= 26; ++i) fStrings.fTexts[{9147, i}] = "Open " + std::to_string(i);
  InstallMenuHooks();
  for (int32_t number : {2871, 2874}) EXPECT_FALSE(PopupMenuCanFill(number)) << number;
  for (int32_t number : {2872, 2873, 2880, 2882, 2883, 2875, 2879, 2888}) EXPECT_TRUE(PopupMenuCanFill(number)) << number;
  TMenu* open = MakeMenu(2882, {});
  Fix(2882);
  ASSERT_GE(open->CountItems(), 26);
  EXPECT_EQ(open->ItemRecord(2)->fTitle, u"Open 2");
  TMenu* analysis = MakeMenu(2883, {});
  Fix(2883);
  EXPECT_EQ(analysis->CountItems(), 4);
  UninstallMenuHooks();
  EXPECT_FALSE(PopupMenuCanFill(2882));
}

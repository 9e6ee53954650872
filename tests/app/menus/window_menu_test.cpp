#include "app/menus/window_menu.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/menus/menu_fixture.h"
#include "foundation/action_queue.h"
#include "platform/menus/menu_items.h"

namespace {

class WindowMenuTest : public MenuTest {
 protected:
  void TearDown() override {
    gDocumentLinkHooks = TDocumentLinkHooks();
    MenuTest::TearDown();
  }
  static std::u16string Title(TMenu* menu, int16_t item) {
    std::u16string title;
    GetMenuItemTitle(menu, item, title);
    return title;
  }
  // A window menu of its 24 fixed items.
  TMenu* FixedWindowMenu() { return MakeMenuOfCount(kWindowMenu, kFirstWindowMenuItem - 1); }
};

TEST_F(WindowMenuTest, ListsWindowsLastFirstAndChoosesByPosition) {
  TKindDoc* bDoc = nullptr;
  auto* a = NewWindow(u"Alpha");
  auto* b = NewWindow(u"Beta", 1, &bDoc);
  auto* c = NewWindow(u"Gamma");
  // The list's front window comes first; the menu ends with it.
  fApp.fWindows.MoveToFront(c);
  fApp.fWindows.MoveToFront(b);
  fApp.fWindows.MoveToFront(a);
  TMenu* menu = FixedWindowMenu();
  AppendMenuItem(menu, u"stale");

  RefreshWindowList(menu, &fApp, true, bDoc);
  ASSERT_EQ(menu->CountItems(), 27);
  EXPECT_EQ(Title(menu, 25), u"Gamma");
  EXPECT_EQ(Title(menu, 26), u"Beta");
  EXPECT_EQ(Title(menu, 27), u"Alpha");
  EXPECT_TRUE(IsMenuItemChecked(menu, 26));
  EXPECT_FALSE(IsMenuItemChecked(menu, 25));

  Choose(kWindowMenu, 27);
  Choose(kWindowMenu, 25);
  EXPECT_EQ(a->fSelectCount, 1);
  EXPECT_EQ(c->fSelectCount, 1);
  EXPECT_EQ(b->fSelectCount, 0);

  // Without usable document items only the fixed items stay.
  RefreshWindowList(menu, &fApp, false, nullptr);
  EXPECT_EQ(menu->CountItems(), 24);
}

TEST_F(WindowMenuTest, ModalWindowsAreLeftOut) {
  NewWindow(u"Study");
  auto* dialog = NewWindow(u"Preferences");
  dialog->fModal = true;
  TMenu* menu = FixedWindowMenu();
  RefreshWindowList(menu, &fApp, true, nullptr);
  ASSERT_EQ(menu->CountItems(), 25);
  EXPECT_EQ(Title(menu, 25), u"Study");
  dialog->fModal = false;
}

TEST_F(WindowMenuTest, TabMenuLinksSelectsAndUnlinks) {
  fStrings.fTexts[{9000, 47}] = "Linked To";
  fStrings.fTexts[{9000, 48}] = "Link To";
  fStrings.fTexts[{9000, 31}] = "Window \xE2\x80\x9C";
  fStrings.fTexts[{9000, 49}] = "Unlink All";
  TKindDoc* search = nullptr;
  TKindDoc* verses = nullptr;
  TKindDoc* tool = nullptr;
  TKindDoc* map = nullptr;
  NewWindow(u"Search", 1, &search);
  auto* versesWindow = NewWindow(u"Verses", 5, &verses);
  NewWindow(u"Lexicon", 6, &tool);
  NewWindow(u"Map", 10, &map);  // maps are never linked
  static TDocument* linkedTo = nullptr;
  linkedTo = verses;
  gDocumentLinkHooks.linkedDocuments = [](TDocument*, std::vector<TDocument*>& linked) { linked = {linkedTo}; };

  TMenu* menu = MakeMenu(3653, {});
  ASSERT_TRUE(fApp.FillDocumentTabMenuItems(search, menu));
  const std::vector<std::u16string> want = {u"Linked To", u"  Verses", u"", u"Link To", u"  Window \u201CLexicon\u201D",
                                            u"", u"Unlink All"};
  ASSERT_EQ(menu->CountItems(), static_cast<int32_t>(want.size()));
  for (int16_t i = 1; i <= menu->CountItems(); ++i) {
    SCOPED_TRACE(i);
    if (!want[i - 1].empty()) EXPECT_EQ(Title(menu, i), want[i - 1]);
  }
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 4));

  fApp.DoDocumentTabMenuChoice(search, 2);
  EXPECT_EQ(versesWindow->fSelected, verses);

  // A map cannot be linked: its tab menu is empty.
  EXPECT_FALSE(fApp.FillDocumentTabMenuItems(map, menu));
  EXPECT_EQ(menu->CountItems(), 0);
}

TEST_F(WindowMenuTest, ClearingFromAWorkerWaitsForTheMainThread) {
  TMenu* searchIn = MakeMenu(204, {u"KJV", u"NA28"});
  TActionQueue queue;
  TActionQueue* saved = gActionQueue;
  gActionQueue = &queue;
  std::thread worker([this] { fApp.ClearDynamicMenus(); });
  worker.join();
  EXPECT_EQ(searchIn->CountItems(), 2);
  queue.RunQueued(1);
  EXPECT_EQ(searchIn->CountItems(), 0);
  gActionQueue = saved;
}

}  // namespace

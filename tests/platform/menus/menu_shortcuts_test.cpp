#include "platform/menus/menu_shortcuts.h"

#include <gtest/gtest.h>

#include "platform/menus/menu_test_fixture.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"

namespace {

class MenuShortcutsTest : public MenuTest {
};

TEST_F(MenuShortcutsTest, CtrlShortcutIsShownAndRegistered) {
  TMenu* menu = Items(129, 3);
  SetItemCtrlShortcut(menu, 3, 's', 0);
  EXPECT_EQ(Text(menu, 3), u"Item C\tCtrl+s");
  ASSERT_EQ(gAccelList->Count(), 1);
  EXPECT_EQ(gAccelList->KeyName(1), "8s");
  EXPECT_EQ(gAccelList->CommandName(1), "");
  EXPECT_TRUE(gAccelList->fChanged);
  // A key press of Ctrl+S finds the item even though it was given in lower case.
  EXPECT_EQ(ShortcutCommandForKeyCode('S', true, false, false), MenuCommandId(129, 3));
  EXPECT_EQ(ShortcutCommandForKeyCode('S', false, false, false), -1);
}

TEST_F(MenuShortcutsTest, ShownModifierWordsAndKeyNames) {
  struct Case {
    uint8_t key;
    int32_t modifiers;
    bool addCtrl;
    const char16_t* shown;
    const char* keyName;
  };
  const Case cases[] = {
      {'K', kShortcutCtrl | kShortcutShift, false, u"\tCtrl+Shift+K", "9K"},
      {'K', kShortcutShift | kShortcutAlt, true, u"\tCtrl+Shift+Alt+K", "11K"},
      {13, kShortcutAlt, false, u"\tAlt+Enter", "2Enter"},
      {3, 0, true, u"\tCtrl+Enter", "8Enter"},
      {8, 0, true, u"\tCtrl+Backspace", "8Backspace"},
      {9, kShortcutCtrl, false, u"\tCtrl+Tab", "8Tab"},
      {' ', kShortcutCtrl, false, u"\tCtrl+Space", "8Space"},
      {'+', 0, true, u"\tCtrl++", "8+"},
      {0x8E, 0, true, u"\tCtrl+\u00E9", "8\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyName);
    delete gAccelList;
    gAccelList = new TAccelList();
    TMenu* menu = Items(130, 1);
    SetItemShortcutFull(menu, 1, c.key, "cmd", c.modifiers, c.addCtrl, false);
    EXPECT_EQ(Text(menu, 1), u"Item A" + std::u16string(c.shown));
    ASSERT_EQ(gAccelList->Count(), 1);
    EXPECT_EQ(gAccelList->KeyName(1), c.keyName);
    EXPECT_EQ(gAccelList->CommandName(1), "cmd");
    FreeMenu(menu);
  }
}

TEST_F(MenuShortcutsTest, MarksWinModifierAndRemoval) {
  TMenu* menu = Items(131, 2);
  SetItemMark(menu, 1, ' ');
  EXPECT_EQ(Text(menu, 1), u"Item A");
  EXPECT_EQ(gAccelList->Count(), 0);
  SetItemMark(menu, 1, 'M');
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+M");

  SetItemShortcut(menu, 2, 'W', kShortcutCtrl);
  SetItemShortcut(menu, 2, 'W', kShortcutCtrl | kShortcutWin);
  EXPECT_EQ(Text(menu, 2), u"Item B") << "a Win shortcut is not shown";
  SetItemShortcut(menu, 2, 0, 0);
  EXPECT_EQ(Text(menu, 2), u"Item B");

  RemoveItemShortcut(menu, 1);
  EXPECT_EQ(ShortcutCommandForKeyCode('M', true, false, false), -1);
  RemoveItemShortcut(nullptr, 1);
  SetItemShortcutFull(nullptr, 1, 'A', "", 0, true, false);
}

TEST_F(MenuShortcutsTest, SettingAgainKeepsAmpersandsAndOneEntry) {
  TMenu* menu = NewPopupMenu(132, "");
  AppendMenuItem(menu, u"Save & Close");
  for (int i = 0; i < 3; ++i) SetItemCtrlShortcut(menu, 1, 'W', 0);
  EXPECT_EQ(Text(menu, 1), u"Save && Close\tCtrl+W");
  EXPECT_EQ(gAccelList->Count(), 1);
}

TEST_F(MenuShortcutsTest, ReplacingMovesTheCommandToItsNewKey) {
  TMenu* menu = Items(133, 2);
  SetItemCtrlShortcutForCommand(menu, 1, 'P', "print", 0);
  SetItemCtrlShortcutForCommand(menu, 1, 'R', "print", 0);
  ASSERT_EQ(gAccelList->Count(), 1);
  EXPECT_EQ(gAccelList->KeyName(1), "8R");
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+R");

  // Without the replace flag the old key stays registered too.
  SetItemCtrlShortcut(menu, 2, 'X', 0);
  SetItemCtrlShortcut(menu, 2, 'Y', 0);
  EXPECT_EQ(gAccelList->Count(), 3);

  ChangeShortcutByCommand("print", "T", kShortcutCtrl | kShortcutShift);
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+Shift+T");
  EXPECT_EQ(gAccelList->IndexOfShortcut("8R"), -1);
  EXPECT_EQ(ShortcutCommandForKeyCode('T', true, false, true), MenuCommandId(133, 1));
  EXPECT_EQ(gAccelList->CommandName(gAccelList->IndexOfShortcut("9T")), "print");

  ChangeShortcutByCommand("print", "", 0);
  EXPECT_EQ(gAccelList->IndexOfCommand("print"), -1);
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+Shift+T") << "the text is left as it was";
  ChangeShortcutByCommand("unknown", "Q", 0);
}

TEST_F(MenuShortcutsTest, ANewerEnabledHolderWinsUnlessTheOldIsFirst) {
  TMenu* menu = Items(134, 4);
  // Holder first in the list: the new entry goes to the end and loses.
  SetItemCtrlShortcut(menu, 1, 'D', 0);
  SetItemCtrlShortcut(menu, 2, 'D', 0);
  EXPECT_EQ(ShortcutCommandForKeyCode('D', true, false, false), MenuCommandId(134, 1));

  // Holder further down: the new entry goes before it and wins.
  SetItemCtrlShortcut(menu, 3, 'E', 0);
  gAccelList->fChanged = false;
  SetItemCtrlShortcut(menu, 4, 'E', 0);
  EXPECT_TRUE(gAccelList->fChanged);
  EXPECT_EQ(ShortcutCommandForKeyCode('E', true, false, false), MenuCommandId(134, 4));

  // Setting the older item again moves its entry back in front, without
  // counting as a change.
  gAccelList->fChanged = false;
  SetItemCtrlShortcut(menu, 3, 'E', 0);
  EXPECT_FALSE(gAccelList->fChanged);
  EXPECT_EQ(ShortcutCommandForKeyCode('E', true, false, false), MenuCommandId(134, 3));
  EXPECT_EQ(gAccelList->Count(), 4);

  // A disabled item never takes a key over.
  DisableMenuItemByNum(menu, 4);
  SetItemCtrlShortcut(menu, 4, 'E', 0);
  EXPECT_EQ(ShortcutCommandForKeyCode('E', true, false, false), MenuCommandId(134, 3));
}

TEST_F(MenuShortcutsTest, ReadingShortcutsBack) {
  TMenu* menu = Items(135, 1);
  struct Case {
    const char16_t* text;
    uint8_t key;
    int32_t modifiers;
  };
  const Case cases[] = {
      {u"Find\tCtrl+Shift+K", 'K', 9},   {u"Go\tCtrl+Enter", 0, 8},
      {u"Back\tAlt+Backspace", 8, 2},    {u"Plain", 0, 0},
      {u"Empty\t", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifiers);
    SetMenuItemRawText(menu, 1, c.text);
    uint8_t key = 99;
    int32_t modifiers = 99;
    GetItemShortcut(menu, 1, key, modifiers);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(modifiers, c.modifiers);
  }
}

TEST_F(MenuShortcutsTest, ReapplyMasksTheModifiers) {
  TMenu* menu = Items(136, 1);
  SetItemShortcut(menu, 1, 'K', kShortcutCtrl | kShortcutShift | kShortcutAlt);
  ReapplyItemShortcut(menu, 1, kShortcutShift);
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+Shift+K");
  ReapplyItemShortcut(menu, 1, 0);
  EXPECT_EQ(Text(menu, 1), u"Item A\tCtrl+K");
}

TEST_F(MenuShortcutsTest, KeyPressesNameTheirKeys) {
  struct Case {
    int32_t keyCode;
    bool ctrl, alt, shift;
    const char* want;
  };
  const Case cases[] = {
      {'S', true, false, false, "8S"},
      {'S', true, false, true, "9S"},
      {'s', true, true, false, "10S"},
      {'5', true, false, true, "95"},
      {'%', true, false, true, "95"},  // Shift+5 as the toolkit reports it
      {'+', true, false, true, "8+"},
      {'=', true, false, false, "8+"},
      {'+', true, false, false, "8+"},
      {';', true, false, false, "8;"},
      {':', true, false, true, "8:"},
      {'/', true, false, true, "8?"},
      {'?', true, false, true, "8?"},
      {'[', true, false, true, "8{"},
      {'\'', true, false, true, "8\""},
      {'\\', true, false, false, "8\\"},
      {',', true, false, false, "8,"},
      {'<', true, false, true, "9,"},
      {'<', true, false, false, "8<"},
      {'_', true, false, true, "9-"},
      {'*', false, false, true, "18"},
      {kKeyCodeBackspace, true, false, false, "8Backspace"},
      {kKeyCodeReturn, true, false, false, "8Enter"},
      {kKeyCodeEnter, false, true, false, "2Enter"},
      {kKeyCodeTab, true, false, false, "8Tab"},
      {' ', true, false, false, "8Space"},
      {0xC9, true, false, true, "9\xC3\x89"},
      {0xE9, true, false, false, "8\xC3\x89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string name;
    ASSERT_TRUE(ShortcutKeyNameForKey(c.keyCode, c.ctrl, c.alt, c.shift, name));
    EXPECT_EQ(name, c.want);
  }
  std::string name;
  EXPECT_FALSE(ShortcutKeyNameForKey(0x01000030, true, false, false, name));  // a function key
  EXPECT_FALSE(ShortcutKeyNameForKey(0, true, false, false, name));
}

TEST_F(MenuShortcutsTest, KeyEventsResolveToTheirCommands) {
  TMenu* menu = Items(137, 3);
  SetItemCtrlShortcut(menu, 2, '+', 0);
  SetItemShortcut(menu, 3, 13, kShortcutCtrl);
  QuorvaEvent event;
  InitEventRecord(event);
  event.control = true;
  event.shift = true;
  event.message = '+';
  EXPECT_EQ(ShortcutCommandForKey(event), MenuCommandId(137, 2));
  event.shift = false;
  EXPECT_EQ(ShortcutCommandForKey(event), MenuCommandId(137, 2));
  event.message = kKeyCodeReturn;
  EXPECT_EQ(ShortcutCommandForKey(event), MenuCommandId(137, 3));
  event.message = 'Q';
  EXPECT_EQ(ShortcutCommandForKey(event), -1);

  TAccelList* list = gAccelList;
  gAccelList = nullptr;
  event.message = '+';
  EXPECT_EQ(ShortcutCommandForKey(event), -1);
  gAccelList = list;
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "foundation/lookup_tables.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/menus/menu_test_fixture.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"

namespace {

// A peer that records what it was told and answers a set choice.
struct TPeerLog {
  std::vector<std::string> calls;
  int32_t answer = 0;
  int32_t trackedX = -1;
  int32_t trackedY = -1;
};
TPeerLog gPeerLog;

class TRecordingPeer : public TMenuPeer {
 public:
  void ItemInserted(int32_t index) override { gPeerLog.calls.push_back("insert " + std::to_string(index)); }
  void ItemRemoved(int32_t index) override { gPeerLog.calls.push_back("remove " + std::to_string(index)); }
  void ItemChanged(int32_t index) override { gPeerLog.calls.push_back("change " + std::to_string(index)); }
  int32_t Track(int32_t x, int32_t y) override {
    gPeerLog.trackedX = x;
    gPeerLog.trackedY = y;
    return gPeerLog.answer;
  }
};
TMenuPeer* MakeRecordingPeer(TNativeMenu*) { return new TRecordingPeer(); }

std::vector<std::pair<int32_t, int32_t>> gChoices;
void RecordChoice(int32_t menuNumber, int32_t position) { gChoices.emplace_back(menuNumber, position); }

class MenuBuildTest : public MenuTest {
 protected:
  void TearDown() override {
    MenuTest::TearDown();
    gMenuPeerFactory = nullptr;
    gPeerLog = TPeerLog();
    gChoices.clear();
  }
  // A menu whose items are "A", "B", "C" ...
  TMenu* Letters(int32_t number, int count) {
    TMenu* menu = NewPopupMenu(number, "");
    for (int i = 0; i < count; ++i) AppendMenuItem(menu, std::u16string(1, static_cast<char16_t>(u'A' + i)));
    return menu;
  }
  // Every item's id is the menu's number and its position, and its record
  // says the same.
  static void ExpectNumberedByPosition(TMenu* menu) {
    for (int16_t p = 1; p <= menu->CountItems(); ++p) {
      SCOPED_TRACE(p);
      const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(p - 1);
      if (!item->fSeparator) {
        EXPECT_EQ(item->fId, MenuCommandId(menu->fTheMenuID, p));
      }
      ASSERT_NE(item->fData, nullptr);
      EXPECT_EQ(item->fData->fPosition, p);
      EXPECT_EQ(menu->fItems->Get(p), item->fData);
    }
  }
};

TEST_F(MenuBuildTest, CountListStringsStopsAtTheFirstMissingNumber) {
  SetList(9300, {"1", "2", "3", "4", "5"});
  fLists.fTexts[{9301, 1}] = "a";
  fLists.fTexts[{9301, 2}] = "b";
  fLists.fTexts[{9301, 4}] = "d";
  fLists.fTexts[{10851, 1}] = "9";
  EXPECT_EQ(CountListStrings(9300), 5);
  EXPECT_EQ(CountListStrings(9301), 2);
  EXPECT_EQ(CountListStrings(10851), 1);
  int16_t count = 7;
  CountListStrings(9999, count);
  EXPECT_EQ(count, 0);
}

TEST_F(MenuBuildTest, ItemsAreNumberedByMenuAndPosition) {
  TMenu* five = Letters(5, 1);
  EXPECT_EQ(Id(five, 1), 5 * 65536 + 1);
  TMenu* context = Letters(2400, 4);
  EXPECT_EQ(Id(context, 4), 2400 * 65536 + 4);
  EXPECT_EQ(GetMenuByNumber(2400), context);
  EXPECT_EQ(GetMenuNumber(context), 2400);
  EXPECT_EQ(GetMenuNumber(nullptr), 0);
  EXPECT_EQ(GetMenuByNumber(77), nullptr);

  AppendSeparator(context);
  AppendMenuItem(context, u"-");
  AppendMenuItem(context, u"");  // nothing
  ASSERT_EQ(context->CountItems(), 6);
  const TNativeMenuItem* separator = context->fTheHMenu->ItemAt(4);
  EXPECT_TRUE(separator->fSeparator);
  EXPECT_EQ(separator->fId, 0);
  EXPECT_EQ(separator->fData->fKind, kMenuItemSeparator);
  EXPECT_EQ(separator->fData->fTitle, u"-");
  EXPECT_EQ(context->ItemRecord(4)->fMenuNumber, 2400);
  EXPECT_TRUE(context->fTheHMenu->fNotifyByPosition);
  EXPECT_EQ(context->fTheHMenu->fMenuData, 2400);
}

TEST_F(MenuBuildTest, AmpersandsShowLiterallyExceptInMenuBarLists) {
  SetList(9104, {"&Open", "Save && Close"});
  SetList(9300, {"Tom & Jerry"});
  TMenu* menu = NewPopupMenu(129, "");
  AppendMenuItem(menu, u"Find & Replace");
  AppendListMenuItem(menu, 9104, 1);
  AppendListMenuItem(menu, 9300, 1);
  AppendListMenuItemWithExtra(menu, 9300, 1, u" (2)");
  EXPECT_EQ(Text(menu, 1), u"Find && Replace");
  EXPECT_EQ(menu->ItemRecord(1)->fTitle, u"Find && Replace");
  EXPECT_EQ(Text(menu, 2), u"&Open");
  EXPECT_EQ(Text(menu, 3), u"Tom && Jerry");
  EXPECT_EQ(Text(menu, 4), u"Tom && Jerry (2)");
  EXPECT_TRUE(IsMenuBarList(9476));
  EXPECT_FALSE(IsMenuBarList(9102));
}

TEST_F(MenuBuildTest, ListTextsTakeTheirFormAndTranslation) {
  SetList(9300, {"Blue", "-", "Red"});
  fMenuTable.fMap[u"Blue"] = u"Bleu";
  fMenuTable.fMap[u"BlueMP"] = u"Bleus";
  fMenuTable.fMap[u"Blue_alt"] = u"Azur";
  struct Case {
    int16_t form;
    const char16_t* want;
  };
  const Case cases[] = {{kMenuFormNone, u"Bleu"}, {kMenuFormMP, u"Bleus"}, {kMenuFormAlt, u"Azur"},
                        {kMenuFormM, u"BlueM"},   {kMenuFormF, u"BlueF"},  {kMenuFormFP, u"BlueFP"},
                        {kMenuFormP, u"BlueP"},   {42, u"Bleu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    std::u16string text;
    GetMenuListText(kStringsMenus, 9300, 1, c.form, u"", text);
    EXPECT_EQ(text, c.want);
  }
  std::u16string text;
  GetMenuListTextNoForm(kStringsMenus, 9300, 1, u"…", text);
  EXPECT_EQ(text, u"Bleu…");

  TMenu* menu = NewPopupMenu(9475, "");
  AppendListMenuItemForm(menu, 9300, 1, kMenuFormMP);
  AppendListMenuItemForm(menu, 9300, 2, kMenuFormMP);
  AppendListMenuItem(menu, 9300, 2);
  EXPECT_EQ(Text(menu, 1), u"Bleus");
  EXPECT_TRUE(menu->fTheHMenu->ItemAt(1)->fSeparator);
  EXPECT_TRUE(menu->fTheHMenu->ItemAt(2)->fSeparator);
}

TEST_F(MenuBuildTest, InsertingRenumbersTheItemsAfterIt) {
  SetList(9300, {"New"});
  TMenu* menu = Letters(131, 3);
  SetItemCtrlShortcut(menu, 2, 'B', 0);
  SetItemCtrlShortcut(menu, 3, 'C', 0);

  InsertListMenuItem(menu, 9300, 1, 1);
  ASSERT_EQ(menu->CountItems(), 4);
  EXPECT_EQ(Text(menu, 2), u"New");
  ExpectNumberedByPosition(menu);
  // Shortcuts still name the items they were set for.
  EXPECT_EQ(ShortcutCommandForKeyCode('B', true, false, false), MenuCommandId(131, 3));
  EXPECT_EQ(ShortcutCommandForKeyCode('C', true, false, false), MenuCommandId(131, 4));

  InsertMenuItemMac(menu, 0, "Top");
  InsertMenuItemW(menu, 5, u"End");
  InsertMenuItemMac(menu, 2, "-");
  ASSERT_EQ(menu->CountItems(), 7);
  EXPECT_EQ(Text(menu, 1), u"Top");
  EXPECT_EQ(Text(menu, 7), u"End");
  EXPECT_TRUE(menu->fTheHMenu->ItemAt(2)->fSeparator);
  ExpectNumberedByPosition(menu);
  EXPECT_EQ(ShortcutCommandForKeyCode('B', true, false, false), MenuCommandId(131, 5));

  // Deleting closes the gap, so a later append cannot repeat a number.
  DeleteMenuItem(menu, 2);
  AppendMenuItem(menu, u"Z");
  ExpectNumberedByPosition(menu);
  EXPECT_EQ(ShortcutCommandForKeyCode('B', true, false, false), MenuCommandId(131, 4));
  DeleteMenuItem(menu, 4);
  EXPECT_EQ(ShortcutCommandForKeyCode('B', true, false, false), -1);
  DeleteMenuItem(menu, 0);
  DeleteMenuItem(menu, 99);
  EXPECT_EQ(menu->CountItems(), 6);
}

TEST_F(MenuBuildTest, MacRomanInsertsBreakLinesAsCRLF) {
  TMenu* menu = NewPopupMenu(131, "");
  InsertMenuItemMac(menu, 0, "Caf\x8E\rBar");
  EXPECT_EQ(Text(menu, 1), u"Caf\u00E9\r\nBar");
  AppendMenuItemMac(menu, "\x8E & e");
  EXPECT_EQ(Text(menu, 2), u"\u00E9 && e");
}

TEST_F(MenuBuildTest, SettingTextsKeepsTheItemState) {
  SetList(9300, {"Undo %@", "Typing", "Show Window"});
  SetList(9104, {"&Edit"});
  TMenu* menu = Letters(132, 3);
  DisableMenuItemByNum(menu, 2);
  SetMenuItemChecked(menu, 2, true);
  SetMenuItemFromListWithParam(menu, 9300, 1, 2, 2);
  EXPECT_EQ(Text(menu, 2), u"Undo Typing");
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(IsMenuItemChecked(menu, 2));
  SetMenuItemFromListWithParam(menu, 9300, 1, 0, 1);
  EXPECT_EQ(Text(menu, 1), u"Undo  ");
  SetMenuItemFromListWithInsert(menu, 9300, 1, 3, u"R&D");
  EXPECT_EQ(Text(menu, 3), u"Undo R&D");
  SetMenuItemListText(menu, 9104, 1, 1);
  EXPECT_EQ(Text(menu, 1), u"&Edit");
  SetMenuItemText(menu, 1, u"A & B");
  EXPECT_EQ(Text(menu, 1), u"A && B");
  EXPECT_EQ(menu->ItemRecord(1)->fTitle, u"A && B");
  SetMenuItemTextMac(menu, 1, "A & B");
  EXPECT_EQ(Text(menu, 1), u"A & B");
  SetMenuItemText(menu, 9, u"nothing");
}

TEST_F(MenuBuildTest, HelpMenuListItemsOneAndTwoAreAtItsEnd) {
  SetList(9300, {"About", "Updates"});
  TMenu* help = NewPopupMenu(230, "");
  for (int i = 0; i < 21; ++i) AppendMenuItem(help, u"x");
  SetMenuItemFromList(help, 9300, 2, 2, u"");
  SetMenuItemFromList(help, 9300, 1, 1, u"");
  SetMenuItemFromList(help, 9300, 1, 5, u"");
  EXPECT_EQ(Text(help, 21), u"Updates");
  EXPECT_EQ(Text(help, 20), u"About");
  EXPECT_EQ(Text(help, 3), u"About");
  EXPECT_EQ(Text(help, 2), u"x");
}

TEST_F(MenuBuildTest, TitlesAndCleanTexts) {
  TMenu* menu = Letters(133, 0);
  SetMenuItemRawText(menu, 1, u"x");  // no item yet
  AppendMenuItem(menu, u"Save");
  SetItemCtrlShortcut(menu, 1, 'S', 0);
  std::u16string title;
  GetMenuItemTitle(menu, 1, title);
  EXPECT_EQ(title, u"Save");
  for (int16_t outside : {0, 2, -1}) {
    title = u"stale";
    GetMenuItemTitle(menu, outside, title);
    EXPECT_EQ(title, u"");
  }
  AppendMenuItem(menu, u"R&D");
  std::string mac;
  GetMenuItemTextMac(menu, 2, mac);
  EXPECT_EQ(mac, "R&D");
  EXPECT_EQ(FindMenuItemByTitle(menu, u"Save"), 1);
  EXPECT_EQ(FindMenuItemByTitle(menu, u"save"), 0);

  struct Case {
    const char16_t* raw;
    const char16_t* clean;
  };
  const Case cases[] = {{u"    &Open\tCtrl+O", u"Open"},
                        {u"   Save && &Close", u" Save & Close"},
                        {u"Tom && Jerry", u"Tom & Jerry"},
                        {u"Plain", u"Plain"}};
  TMenu* clean = Letters(134, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.raw));
    SetMenuItemRawText(clean, 1, c.raw);
    std::u16string text;
    GetMenuStringClean(clean->fTheHMenu, 0, text);
    EXPECT_EQ(text, c.clean);
  }
}

TEST_F(MenuBuildTest, IndentKeepsAmpersandsAndShortcut) {
  TMenu* menu = Letters(135, 0);
  AppendMenuItem(menu, u"Save & Close");
  SetItemCtrlShortcut(menu, 1, 'W', 0);
  AppendSeparator(menu);
  IndentMenuItem(menu, 1);
  IndentMenuItem(menu, 2);
  EXPECT_EQ(Text(menu, 1), u"  Save && Close\tCtrl+W");
  EXPECT_EQ(Text(menu, 2), u"");
}

TEST_F(MenuBuildTest, SubMenusAttachDetachAndRefuseLoops) {
  TMenu* top = Letters(140, 3);
  TMenu* sub = Letters(141, 2);
  TMenu* subSub = Letters(142, 2);
  AppendSeparator(subSub);
  SetItemSubmenu(top, 2, 141);
  SetItemSubmenu(sub, 1, 142);
  TMenu* found = nullptr;
  ASSERT_TRUE(GetItemSubmenu(top, 2, found));
  EXPECT_EQ(found, sub);
  EXPECT_FALSE(GetItemSubmenu(top, 1, found));
  EXPECT_EQ(found, nullptr);

  SetItemSubmenu(subSub, 1, 140);  // would loop
  SetItemSubmenu(top, 3, 140);     // itself
  SetItemSubmenu(top, 1, 999);     // no such menu
  AppendSeparator(top);
  SetItemSubmenu(top, 4, 142);  // a separator
  EXPECT_FALSE(GetItemSubmenu(subSub, 1, found));
  EXPECT_FALSE(GetItemSubmenu(top, 3, found));
  EXPECT_FALSE(GetItemSubmenu(top, 1, found));
  EXPECT_FALSE(GetItemSubmenu(top, 4, found));
  EXPECT_TRUE(top->fTheHMenu->ItemAt(3)->fSeparator);

  top->CollectSubMenus(top);
  ASSERT_EQ(top->fSubMenuArray->Count(), 2);
  EXPECT_EQ(top->fSubMenuArray->GetMenu(1), sub);
  EXPECT_EQ(top->fSubMenuArray->GetMenu(2), subSub);
  EXPECT_EQ(Id(top, 2), MenuCommandId(140, 2));
  EXPECT_EQ(Id(sub, 2), MenuCommandId(1, 2));
  EXPECT_EQ(Id(subSub, 1), MenuCommandId(2, 1));
  EXPECT_EQ(Id(subSub, 3), 0);

  SetItemSubmenu(top, 2, 0);
  EXPECT_FALSE(GetItemSubmenu(top, 2, found));
  EXPECT_EQ(Text(top, 2), u"B");

  // A freed menu leaves the items that showed it.
  SetItemSubmenu(top, 2, 141);
  TMenu* gone = sub;
  FreeMenu(gone);
  EXPECT_EQ(gone, nullptr);
  EXPECT_EQ(top->fTheHMenu->ItemAt(1)->fSubMenu, nullptr);
  EXPECT_EQ(GetMenuByNumber(141), nullptr);
}

TEST_F(MenuBuildTest, MenuListsFreeTheirMenusOnlyWhenAskedTo) {
  auto* borrowed = new TMenuRefArray();
  TMenu* a = Letters(150, 1);
  borrowed->Add(a);
  EXPECT_TRUE(borrowed->Contains(a));
  int32_t index = 0;
  EXPECT_TRUE(borrowed->IndexOf(a, 0, index));
  EXPECT_EQ(index, 1);
  delete borrowed;
  EXPECT_EQ(GetMenuByNumber(150), a);

  auto* owning = new TMenuRefArray();
  owning->fOwnsMenus = true;
  owning->Add(a);
  owning->Add(Letters(151, 2));
  EXPECT_NE(owning->ToUString(u"").find(u"---2---"), std::u16string::npos);
  delete owning;
  EXPECT_EQ(GetMenuByNumber(150), nullptr);
  EXPECT_EQ(GetMenuByNumber(151), nullptr);
  EXPECT_EQ(MenuRegistry()->Count(), 0);
}

TEST_F(MenuBuildTest, BuildMenuFromListFillsTheMenuAndTheBar) {
  SetList(kMenuTitlesList, {"&File", "&Edit"});
  SetList(9104, {"&New", "&Open…", "-", "&Quit"});
  SetList(9300, {"Plain", "Word", "Words"});
  fMenuTable.fMap[u"&Edit"] = u"&Bearbeiten";
  fMenuTable.fMap[u"WordM"] = u"Wort";
  TMenu* file = BuildMenuFromList(129, 9104, 1, false);
  TMenu* edit = BuildMenuBarMenu(130, 0, false);
  TMenu* forms = BuildMenuFromList(9475, 9300, 2, true);
  ASSERT_EQ(file->CountItems(), 4);
  EXPECT_EQ(Text(file, 2), u"&Open…");
  EXPECT_TRUE(file->fTheHMenu->ItemAt(2)->fSeparator);
  EXPECT_EQ(edit->CountItems(), 0);
  EXPECT_EQ(Text(forms, 2), u"Wort");
  EXPECT_EQ(Text(forms, 3), u"WordsM");

  TNativeMenu* bar = MenuBar();
  ASSERT_EQ(bar->Count(), 2);
  EXPECT_EQ(bar->ItemAt(0)->fText, u"&File");
  EXPECT_EQ(bar->ItemAt(0)->fId, 129);
  EXPECT_EQ(bar->ItemAt(0)->fSubMenu, file->fTheHMenu);
  EXPECT_EQ(bar->ItemAt(1)->fText, u"");  // a bar menu without title

  FreeMenu(file);
  ASSERT_EQ(bar->Count(), 1);
  EXPECT_EQ(bar->ItemAt(0)->fSubMenu, edit->fTheHMenu);
}

TEST_F(MenuBuildTest, ChoicesNameTheItemByRecordOrById) {
  gMenuChoiceProc = &RecordChoice;
  TMenu* menu = Letters(160, 2);
  MenuItemChosen(menu->fTheHMenu, 1);
  SetMenuNotifyByCommand(menu, true);
  EXPECT_FALSE(menu->fTheHMenu->fNotifyByPosition);
  MenuItemChosen(menu->fTheHMenu, 0);
  MenuItemChosen(menu->fTheHMenu, 7);
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(gChoices, (std::vector<P>{{160, 2}, {160, 1}}));
  SetMenuNotifyByCommand(menu, false);
  EXPECT_TRUE(menu->fTheHMenu->fNotifyByPosition);
  SetMenuNoCheckSpace(menu, 0, false);
  EXPECT_FALSE(menu->fTheHMenu->fNoCheckSpace);
  SetMenuNoCheckSpace(menu, 0, true);
  EXPECT_TRUE(menu->fTheHMenu->fNoCheckSpace);
}

TEST_F(MenuBuildTest, TrackingAnswersTheChosenCommandOrMinusOne) {
  gMenuPeerFactory = &MakeRecordingPeer;
  TMenu* menu = Letters(2400, 2);
  EXPECT_EQ(gPeerLog.calls, (std::vector<std::string>{"insert 0", "insert 1"}));
  gPeerLog.answer = 0;
  EXPECT_EQ(TrackPopupMenuAt(menu, 40, 30), -1);
  EXPECT_EQ(gPeerLog.trackedX, 30);
  EXPECT_EQ(gPeerLog.trackedY, 40);
  EXPECT_FALSE(menu->fTheHMenu->fNotifyByPosition);
  gPeerLog.answer = MenuCommandId(2400, 2);
  EXPECT_EQ(TrackPopupMenuAt(menu, 0, 0), MenuCommandId(2400, 2));
  EXPECT_EQ(TrackPopupMenuAt(nullptr, 0, 0), -1);

  gPeerLog.calls.clear();
  DisableMenuItemByNum(menu, 1);
  DeleteMenuItem(menu, 1);
  EXPECT_EQ(gPeerLog.calls, (std::vector<std::string>{"change 0", "remove 0", "change 0"}));

  // Without a toolkit a menu cannot be shown: nothing is chosen.
  gMenuPeerFactory = nullptr;
  TMenu* plain = Letters(2401, 1);
  EXPECT_EQ(TrackPopupMenuAt(plain, 0, 0), -1);
}

TEST_F(MenuBuildTest, ContextMenusComeAndGoWithTheirSubMenus) {
  InstallContextMenuHooks();
  ASSERT_NE(gContextMenuHooks.newContextMenu, nullptr);
  TMenu* older = Letters(kContextMenuNumber, 1);
  TMenu* menu = nullptr;
  TMenuRefArray* subMenus = nullptr;
  gContextMenuHooks.newContextMenu(kContextMenuNumber, menu, subMenus);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(subMenus, nullptr);
  EXPECT_EQ(GetMenuNumber(menu), kContextMenuNumber);
  AppendMenuItem(menu, u"Copy");
  subMenus->Add(Letters(2500, 2));
  gContextMenuHooks.freeContextMenu(kContextMenuNumber, menu, subMenus);
  EXPECT_EQ(subMenus, nullptr);
  EXPECT_EQ(GetMenuByNumber(2500), nullptr);
  // The menu handed in went, not an older one with the same number.
  EXPECT_EQ(GetMenuByNumber(kContextMenuNumber), older);
  gContextMenuHooks = TContextMenuHooks();
}

void BlueForEveryCode(int32_t, RGBColor& color) { color = RGBColor{0, 0, 0xFFFF}; }

TEST_F(MenuBuildTest, ColourAndSizeMenusGetPicturesAndTitles) {
  for (int16_t i = 1; i <= 23; ++i) fLists.fTexts[{9002, i}] = "Colour " + std::to_string(i);
  for (int16_t i = 1; i <= 13; ++i) fLists.fTexts[{9005, i}] = "Tint " + std::to_string(i);
  for (int16_t i = 1; i <= 18; ++i) fLists.fTexts[{10851, i}] = std::to_string(8 + i);
  gMenuColorProcs.swatch = &BlueForEveryCode;
  TMenu* colours = NewPopupMenu(170, "");
  AppendStandardColorItems(colours);
  ASSERT_EQ(colours->CountItems(), 21);
  EXPECT_EQ(colours->ItemRecord(1)->fKind, kMenuItemPicture);
  EXPECT_EQ(colours->ItemRecord(21)->fPosition, 21);
  EXPECT_EQ(Text(colours, 1), u"Colour " + AnsiToUStr(std::to_string(MenuItemToColorCode(1))));

  TMenu* tints = NewPopupMenu(171, "");
  AppendList9005ColorItems(tints);
  ASSERT_EQ(tints->CountItems(), 13);
  EXPECT_EQ(Text(tints, 1), u"Tint " + AnsiToUStr(std::to_string(MenuItemToCode13(1))));
  EXPECT_EQ(tints->ItemRecord(13)->fKind, kMenuItemPicture);
  gMenuColorProcs = TMenuColorProcs();

  TMenu* sizes = NewPopupMenu(172, "");
  AppendStandardListItems(sizes);
  ASSERT_EQ(sizes->CountItems(), 18);
  EXPECT_EQ(Text(sizes, 18), u"26");
}

TEST_F(MenuBuildTest, DebugDescriptionListsItems) {
  TMenu* menu = Letters(180, 2);
  std::u16string s = menu->ToUString(u"");
  for (const char16_t* part : {u"fTheMenuID: 180", u"NumMenuItems: 2", u"2 B", u"fSubMenuArray:", u"fTheHMenu: "}) {
    EXPECT_NE(s.find(part), std::u16string::npos) << UStrToAnsi(part);
  }
}

TEST(IconMeasureTest, DestroyAndMeasureWithoutAnIcon) {
  TIconHandle icon = 0;
  DestroyIconAndNil(icon);
  EXPECT_EQ(icon, 0);
  int16_t w = 5;
  int16_t h = 6;
  GetIconSize(0, w, h);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 6);
}

}  // namespace

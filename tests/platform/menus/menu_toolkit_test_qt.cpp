#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <vector>

#include "platform/menus/menu_test_fixture.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/images/icon_measure_qt.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus_qt.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> gChosen;
void RecordChoice(int32_t menuNumber, int32_t position) { gChosen.emplace_back(menuNumber, position); }

class MenuToolkitTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InstallQtMenus();
    gMenuChoiceProc = &RecordChoice;
  }
  void TearDown() override {
    MenuTest::TearDown();
    gMenuPeerFactory = nullptr;
    gChosen.clear();
  }
  static QList<QAction*> Actions(TMenu* menu) {
    QMenu* qmenu = QtMenuOf(menu);
    return qmenu != nullptr ? qmenu->actions() : QList<QAction*>();
  }
};

TEST_F(MenuToolkitTest, ActionsMirrorTheItems) {
  TMenu* menu = NewPopupMenu(131, "");
  AppendMenuItem(menu, u"Copy & Paste");
  AppendSeparator(menu);
  AppendMenuItem(menu, u"Bold");
  AppendMenuItem(menu, u"Find");
  DisableMenuItemByNum(menu, 4);
  SetMenuItemChecked(menu, 3, true);
  SetItemCtrlShortcut(menu, 1, 'C', kShortcutShift);

  QList<QAction*> actions = Actions(menu);
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), QString("Copy && Paste\tCtrl+Shift+C"));
  EXPECT_EQ(actions[0]->data().toInt(), MenuCommandId(131, 1));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_TRUE(actions[2]->isCheckable());
  EXPECT_TRUE(actions[2]->isChecked());
  EXPECT_TRUE(actions[2]->isEnabled());
  EXPECT_FALSE(actions[3]->isEnabled());
  EXPECT_FALSE(actions[3]->isChecked());
  // The toolkit shows the shortcut; the accelerator list resolves the key.
  EXPECT_TRUE(actions[0]->shortcut().isEmpty());

  SetMenuItemChecked(menu, 3, false);
  EnableMenuItemByNum(menu, 4);
  EXPECT_FALSE(actions[2]->isChecked());
  EXPECT_TRUE(actions[3]->isEnabled());
}

TEST_F(MenuToolkitTest, InsertedAndDeletedItemsKeepActionsNumbered) {
  SetList(9300, {"Middle"});
  TMenu* menu = NewPopupMenu(132, "");
  for (const char16_t* t : {u"A", u"B", u"C"}) AppendMenuItem(menu, t);
  InsertListMenuItem(menu, 9300, 1, 1);
  QList<QAction*> actions = Actions(menu);
  ASSERT_EQ(actions.size(), 4);
  const char* texts[] = {"A", "Middle", "B", "C"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actions[i]->text(), QString(texts[i]));
    EXPECT_EQ(actions[i]->data().toInt(), MenuCommandId(132, i + 1));
  }
  DeleteMenuItem(menu, 1);
  actions = Actions(menu);
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), QString("Middle"));
  EXPECT_EQ(actions[2]->data().toInt(), MenuCommandId(132, 3));
}

TEST_F(MenuToolkitTest, TriggeredActionsReachTheApplication) {
  TMenu* menu = NewPopupMenu(133, "");
  AppendMenuItem(menu, u"One");
  AppendMenuItem(menu, u"Two");
  Actions(menu)[1]->trigger();
  SetMenuNotifyByCommand(menu, true);
  Actions(menu)[0]->trigger();
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(gChosen, (std::vector<P>{{133, 2}, {133, 1}}));
}

TEST_F(MenuToolkitTest, SubMenusAndTheMenuBar) {
  SetList(kMenuTitlesList, {"&File", "&Edit"});
  SetList(9104, {"&New", "&Recent"});
  TMenu* file = BuildMenuFromList(129, 9104, 1, false);
  TMenu* recent = NewPopupMenu(9200, "");
  AppendMenuItem(recent, u"notes.txt");
  SetItemSubmenu(file, 2, 9200);
  ASSERT_EQ(Actions(file).size(), 2);
  EXPECT_EQ(Actions(file)[1]->menu(), QtMenuOf(recent));
  EXPECT_EQ(Actions(file)[1]->text(), QString("&Recent"));

  QMenuBar* bar = QtMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), QString("&File"));
  EXPECT_EQ(bar->actions()[0]->menu(), QtMenuOf(file));

  ClearItemSubmenu(file, 2);
  EXPECT_EQ(Actions(file)[1]->menu(), nullptr);
  SetItemSubmenu(file, 2, 9200);
  FreeMenu(recent);
  ASSERT_EQ(Actions(file).size(), 2);
  EXPECT_EQ(Actions(file)[1]->menu(), nullptr);
  FreeMenu(file);
  EXPECT_TRUE(QtMenuBar()->actions().isEmpty());
}

TEST_F(MenuToolkitTest, KeyPressesFindTheirCommands) {
  TMenu* menu = NewPopupMenu(134, "");
  AppendMenuItem(menu, u"Save");
  AppendMenuItem(menu, u"Zoom In");
  SetItemCtrlShortcut(menu, 1, 'S', 0);
  SetItemCtrlShortcut(menu, 2, '+', 0);
  QKeyEvent save(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
  QKeyEvent zoom(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+");
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
  EXPECT_EQ(ShortcutCommandForQtKey(&save), MenuCommandId(134, 1));
  EXPECT_EQ(ShortcutCommandForQtKey(&zoom), MenuCommandId(134, 2));
  EXPECT_EQ(ShortcutCommandForQtKey(&plain), -1);
  EXPECT_EQ(ShortcutCommandForQtKey(nullptr), -1);
}

TEST_F(MenuToolkitTest, PicturesShowAsIconsAndMeasure) {
  InstallQtIconHandleOps();
  TIconHandle swatch = QtIconToolkit()->MakeSwatchIcon(RGBColor{0xFFFF, 0, 0}, 16, 12);
  ASSERT_NE(swatch, 0);
  TMenu* menu = NewPopupMenu(135, "");
  AppendMenuItem(menu, u"Red");
  SetMenuItemPicture(menu, swatch, 1, u"Rot");
  EXPECT_FALSE(Actions(menu)[0]->icon().isNull());
  EXPECT_EQ(Actions(menu)[0]->text(), QString("Rot"));
  EXPECT_EQ(menu->ItemRecord(1)->fKind, kMenuItemPicture);

  int16_t width = 0;
  int16_t height = 0;
  GetIconSize(swatch, width, height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 12);
  FreeMenu(menu);
  DestroyIconAndNil(swatch);
  EXPECT_EQ(swatch, 0);
  gIconHandleOps = TIconHandleOps();
}

}  // namespace

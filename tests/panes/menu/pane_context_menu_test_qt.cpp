// The pane menu on the toolkit: every action of menu 2400 and of its
// numbered submenus carries its (menu, item), and a choice in the shown
// pop-up comes back to the pane view as the application's pending command.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "pane_menu_fixture.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus_qt.h"
#include "platform/windows/view.h"

using namespace panetest;

namespace {

class PaneMenuQtTest : public PaneMenuTest {
 protected:
  void SetUp() override {
    InstallQtMenus();
    PaneMenuTest::SetUp();
  }
  void TearDown() override {
    PaneMenuTest::TearDown();
    gMenuPeerFactory = nullptr;
    gContextMenuHooks = TContextMenuHooks();
    gPaneBuildContextMenuHook = nullptr;
    gPaneContextMenuCommandHook = nullptr;
  }
};

TEST_F(PaneMenuQtTest, EveryActionCarriesItsMenuAndItem) {
  Build(AddPane(fText.get()));
  QMenu* qmenu = QtMenuOf(fMenu);
  ASSERT_NE(qmenu, nullptr);
  const QList<QAction*> actions = qmenu->actions();
  ASSERT_EQ(actions.size(), 31);
  int submenus = 0;
  for (int i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(i + 1);
    QAction* action = actions[i];
    if (action->isSeparator()) continue;
    const int32_t id = action->data().toInt();
    EXPECT_EQ(CommandMenuNumber(id), kPaneContextMenu);
    EXPECT_EQ(CommandPosition(id), i + 1);
    if (QMenu* sub = action->menu()) {
      ++submenus;
      TMenu* model = nullptr;
      ASSERT_TRUE(GetItemSubmenu(fMenu, static_cast<int16_t>(i + 1), model));
      EXPECT_EQ(sub, QtMenuOf(model));
      const QList<QAction*> subActions = sub->actions();
      for (int j = 0; j < subActions.size(); ++j) {
        if (subActions[j]->isSeparator()) continue;
        EXPECT_EQ(subActions[j]->data().toInt(), MenuCommandId(GetMenuNumber(model), j + 1));
      }
    }
  }
  EXPECT_EQ(submenus, 12);
}

TEST_F(PaneMenuQtTest, ARightClickChoiceBecomesThePendingCommand) {
  // As at start-up: the menu layer's hooks, then the pane menu's.
  InstallContextMenuHooks();
  InstallPaneMenuHooks();
  // The fixture's menu is not the one the view shows.
  FreeContextMenu(kPaneContextMenu, fMenu, fMenus);
  fMenu = nullptr;

  TProtoPane* pane = AddPane(fTool.get(), kToolPane);
  fDoc->fKind = kUserModuleDocKind;
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(view, nullptr);
  // Chooses item 1 (the tool's own search) of the pop-up once it shows.
  bool chosen = false;
  QTimer::singleShot(0, [&chosen] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    for (QAction* action : popup->actions()) {
      if (action->data().toInt() != MenuCommandId(kPaneContextMenu, 1)) continue;
      popup->setActiveAction(action);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(popup, &press);
      chosen = true;
    }
    if (!chosen) popup->close();
  });
  QuorvaEvent event;
  event.where = Point{10, 10};
  EXPECT_TRUE(view->ShowContextMenu(event, kPaneTextItem));
  EXPECT_TRUE(chosen);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(static_cast<uint16_t>(fApp.fPending[0].menu), 65523);
  EXPECT_EQ(fApp.fPending[0].bytes, "BDAG");
  EXPECT_EQ(fApp.fPending[0].module, fTool.get());
}

}  // namespace

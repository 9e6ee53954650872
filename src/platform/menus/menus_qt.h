#pragma once
// The program's menus on the widget toolkit: every native menu gets a QMenu
// (the menu bar a QMenuBar) whose actions mirror its items. Actions carry the
// item's command id as data; a chosen action reaches the program through
// MenuItemChosen, a tracked pop-up through TrackPopupMenuAt's answer.

#include <QPointer>

#include "platform/menus/menus.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

class TQtMenuPeer final : public TMenuPeer {
 public:
  explicit TQtMenuPeer(TNativeMenu* menu);
  ~TQtMenuPeer() override;

  void ItemInserted(int32_t index) override;
  void ItemRemoved(int32_t index) override;
  void ItemChanged(int32_t index) override;
  void StyleChanged() override;
  int32_t Track(int32_t x, int32_t y) override;

  QMenu* Menu() const { return fQMenu.data(); }
  QMenuBar* Bar() const { return fQBar.data(); }

 private:
  QWidget* Widget() const;
  QAction* ActionAt(int32_t index) const;
  QAction* MakeAction(const TNativeMenuItem& item);
  void Apply(QAction* action, const TNativeMenuItem& item);

  TNativeMenu* fNative;
  QPointer<QMenu> fQMenu;
  QPointer<QMenuBar> fQBar;
};

// Makes menus made from now on show on the toolkit.
void InstallQtMenus();
// The toolkit menu of a menu, nil when it has none.
QMenu* QtMenuOf(const TMenu* menu);
QMenu* QtMenuOf(const TNativeMenu* menu);
// The toolkit menu bar of the program's menu bar (made on first use).
QMenuBar* QtMenuBar();
// The command (menu number * 65536 + position) whose shortcut a key press
// names, or -1.
int32_t ShortcutCommandForQtKey(const QKeyEvent* event);

#include "platform/menus/menus_qt.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/images/icon_cache_qt.h"
#include "platform/menus/menu_shortcuts.h"

namespace {

// Set while a pop-up is tracked: its choice is the tracking's answer, not a
// command sent to the application.
bool gQtTracking = false;

TMenuPeer* MakeQtPeer(TNativeMenu* menu) { return new TQtMenuPeer(menu); }

}  // namespace

TQtMenuPeer::TQtMenuPeer(TNativeMenu* menu) : fNative(menu) {
  if (menu->IsMenuBar()) {
    fQBar = new QMenuBar();
  } else {
    fQMenu = new QMenu();
    // Menus of the bar are filled and enabled just before they show.
    QObject::connect(fQMenu, &QMenu::aboutToShow, fQMenu, [menu]() { MenuAboutToOpen(menu); });
  }
}

TQtMenuPeer::~TQtMenuPeer() {
  // A menu bar handed to a window may already be gone with it.
  delete fQMenu.data();
  delete fQBar.data();
}

QWidget* TQtMenuPeer::Widget() const {
  if (fQMenu) return fQMenu.data();
  return fQBar.data();
}

QAction* TQtMenuPeer::ActionAt(int32_t index) const {
  QWidget* widget = Widget();
  if (widget == nullptr) return nullptr;
  QList<QAction*> actions = widget->actions();
  return index >= 0 && index < actions.size() ? actions.at(index) : nullptr;
}

void TQtMenuPeer::Apply(QAction* action, const TNativeMenuItem& item) {
  action->setSeparator(item.fSeparator);
  action->setText(QString::fromStdU16String(item.fText));
  action->setData(item.fId);
  action->setEnabled((item.fState & (kMenuItemGrayed | kMenuItemDisabled)) == 0);
  bool checked = (item.fState & kMenuItemChecked) != 0;
  action->setCheckable(checked);
  action->setChecked(checked);
  const QIcon* icon = QtIconOf(item.fPicture);
  action->setIcon(icon != nullptr ? *icon : QIcon());
}

QAction* TQtMenuPeer::MakeAction(const TNativeMenuItem& item) {
  auto* action = new QAction(Widget());
  Apply(action, item);
  if (item.fSubMenu != nullptr) action->setMenu(QtMenuOf(item.fSubMenu));
  TNativeMenu* native = fNative;
  QObject::connect(action, &QAction::triggered, action, [native, action]() {
    if (gQtTracking) return;
    auto* widget = qobject_cast<QWidget*>(action->parent());
    if (widget == nullptr) return;
    MenuItemChosen(native, static_cast<int32_t>(widget->actions().indexOf(action)));
  });
  return action;
}

void TQtMenuPeer::ItemInserted(int32_t index) {
  QWidget* widget = Widget();
  const TNativeMenuItem* item = fNative->ItemAt(index);
  if (widget == nullptr || item == nullptr) return;
  widget->insertAction(ActionAt(index), MakeAction(*item));
}

void TQtMenuPeer::ItemRemoved(int32_t index) {
  QAction* action = ActionAt(index);
  if (action == nullptr) return;
  Widget()->removeAction(action);
  delete action;
}

void TQtMenuPeer::ItemChanged(int32_t index) {
  QAction* action = ActionAt(index);
  const TNativeMenuItem* item = fNative->ItemAt(index);
  if (action == nullptr || item == nullptr) return;
  QMenu* wantedSub = item->fSubMenu != nullptr ? QtMenuOf(item->fSubMenu) : nullptr;
  if (action->menu() != wantedSub) {
    // A changed sub-menu rebuilds the action in its place.
    QAction* replacement = MakeAction(*item);
    Widget()->insertAction(action, replacement);
    Widget()->removeAction(action);
    delete action;
    return;
  }
  Apply(action, *item);
}

void TQtMenuPeer::StyleChanged() {
  // How a menu notifies is decided when an action fires; the toolkit keeps
  // its own check-mark column.
}

int32_t TQtMenuPeer::Track(int32_t x, int32_t y) {
  if (!fQMenu) return 0;
  gQtTracking = true;
  QAction* chosen = fQMenu->exec(QPoint(x, y));
  gQtTracking = false;
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

void InstallQtMenus() { gMenuPeerFactory = &MakeQtPeer; }

QMenu* QtMenuOf(const TNativeMenu* menu) {
  auto* peer = menu != nullptr ? dynamic_cast<TQtMenuPeer*>(menu->Peer()) : nullptr;
  return peer != nullptr ? peer->Menu() : nullptr;
}

QMenu* QtMenuOf(const TMenu* menu) { return menu != nullptr ? QtMenuOf(menu->fTheHMenu) : nullptr; }

QMenuBar* QtMenuBar() {
  auto* peer = dynamic_cast<TQtMenuPeer*>(MenuBar()->Peer());
  return peer != nullptr ? peer->Bar() : nullptr;
}

int32_t ShortcutCommandForQtKey(const QKeyEvent* event) {
  if (event == nullptr) return -1;
  Qt::KeyboardModifiers m = event->modifiers();
  return ShortcutCommandForKeyCode(event->key(), (m & Qt::ControlModifier) != 0,
                                   (m & Qt::AltModifier) != 0, (m & Qt::ShiftModifier) != 0);
}

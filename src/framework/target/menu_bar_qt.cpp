#include "framework/target/menu_bar_qt.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "framework/target/menu_bar.h"
#include "platform/menus/menus_qt.h"
#include "platform/windows/window_qt.h"

namespace {

constexpr const char* kWindowMenuBarName = "QuorvaWindowMenuBar";

// Watches the model bar: a menu added to or taken from it is added to or
// taken from every window's bar. Qt sends these events once the model's own
// action list has changed.
class TMenuBarModelWatcher final : public QObject {
 public:
  void Watch(QMenuBar* model) {
    if (model == fModel.data()) return;
    if (fModel) fModel->removeEventFilter(this);
    fModel = model;
    if (model != nullptr) model->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == fModel.data() &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (QMenuBar* bar = WindowMenuBar(top)) SyncWindowMenuBar(bar);
      }
    }
    return false;
  }

 private:
  // Held as a plain object: while the bar is being destroyed it still sends
  // action events, and it is no longer a menu bar by then.
  QPointer<QObject> fModel;
};

TMenuBarModelWatcher* Watcher() {
  static auto* watcher = new TMenuBarModelWatcher();
  return watcher;
}

bool DrawWindowMenuBar(TNativeWindow* window) {
  auto* qtWindow = dynamic_cast<TQtNativeWindow*>(window);
  QMenuBar* bar = qtWindow != nullptr ? WindowMenuBar(qtWindow->Widget()) : nullptr;
  if (bar == nullptr) return false;
  SyncWindowMenuBar(bar);
  bar->update();
  return true;
}

}  // namespace

QMenuBar* WindowMenuBar(const QWidget* window) {
  if (window == nullptr) return nullptr;
  return window->findChild<QMenuBar*>(kWindowMenuBarName, Qt::FindDirectChildrenOnly);
}

QMenuBar* BuildWindowMenuBar(QWidget* window) {
  if (window == nullptr) return nullptr;
  if (QMenuBar* existing = WindowMenuBar(window)) return existing;
  auto* bar = new QMenuBar(window);
  bar->setObjectName(kWindowMenuBarName);
  SyncWindowMenuBar(bar);
  return bar;
}

void SyncWindowMenuBar(QMenuBar* bar) {
  if (bar == nullptr) return;
  QMenuBar* model = QtMenuBar();
  Watcher()->Watch(model);
  // The window's bar shares the model's actions: texts, enabling, checks and
  // submenus stay the model's, and a choice is the model's choice.
  const QList<QAction*> wanted = model != nullptr ? model->actions() : QList<QAction*>();
  if (bar->actions() == wanted) return;
  for (QAction* action : bar->actions()) bar->removeAction(action);
  bar->addActions(wanted);
}

void InstallQtMenuBarHooks() { gMenuBarHooks.drawMenuBar = &DrawWindowMenuBar; }

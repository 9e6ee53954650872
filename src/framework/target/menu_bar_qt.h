#pragma once
// The menu bar of each top-level window on the widget toolkit: a QMenuBar
// that shows the actions of the program's one menu-bar model, so that every
// window (or the desktop's global menu, where Qt offers one) shows the same
// menus, enabled and checked as the program set them.

class QMenuBar;
class QWidget;

// Makes the window's menu bar (a child of the window) or answers the one it
// has. The frame layer places it; nil without a window.
QMenuBar* BuildWindowMenuBar(QWidget* window);
// The window's menu bar, nil when it has none.
QMenuBar* WindowMenuBar(const QWidget* window);
// Brings one window's bar in line with the model (menus added or removed).
void SyncWindowMenuBar(QMenuBar* bar);
// Lets RedrawAllMenuBars reach the windows' bars.
void InstallQtMenuBarHooks();

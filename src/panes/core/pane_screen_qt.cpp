#include "panes/core/pane_screen_qt.h"

#include <QGuiApplication>
#include <QScreen>

#include "panes/core/pane_procedures.h"

void InstallPaneScreenResolution() {
  gScreenResolutionHook = []() -> int32_t {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 96;
    return static_cast<int32_t>(screen->logicalDotsPerInch() + 0.5);
  };
}

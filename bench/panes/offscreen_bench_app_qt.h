#pragma once

#include <QGuiApplication>
#include <QtGlobal>

#include "platform/drawing/graphics_factories_qt.h"

// The one offscreen application of the pane benchmarks, with the real font
// factories, so that text measures as it does in the program. The benchmarks
// share one executable, and Qt allows one application per process.
inline QGuiApplication& OffscreenBenchApp() {
  static int argc = 1;
  static char name[] = "panes_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  static const bool fonts = [] {
    int32_t failStep = 0;
    CreateGraphicsFactories(failStep);
    return true;
  }();
  (void)fonts;
  return app;
}

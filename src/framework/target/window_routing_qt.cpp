#include "framework/target/window_routing_qt.h"

bool HandleWindowEvent(TQtNativeWindow*, QEvent*) { return false; }
bool HandleMouseEvent(TQtNativeWindow*, QEvent*) { return false; }
bool HandleScrollEvent(TQtNativeWindow*, QEvent*) { return false; }
bool HandleDropEvent(TQtNativeWindow*, QEvent*) { return false; }
bool HandleKeyEvent(TQtNativeWindow*, QEvent*) { return false; }
void InstallWindowRoutingProcedures(bool) {}

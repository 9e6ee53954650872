#pragma once
// The Qt window system for the span of a test.

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

class ScopedQtWindows {
 public:
  ScopedQtWindows() : fSaved(NativeWindowSystem()) { InstallQtWindowSystem(); }
  ~ScopedQtWindows() { SetNativeWindowSystem(fSaved); }

 private:
  TNativeWindowSystem* fSaved;
};

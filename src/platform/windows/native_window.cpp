#include "platform/windows/native_window.h"

#include <unordered_set>

namespace {

// Main thread only, like every window operation.
std::unordered_set<const TNativeWindow*>& LiveWindows() {
  static std::unordered_set<const TNativeWindow*> live;
  return live;
}

TNativeWindowSystem* gNativeSystem = nullptr;

}  // namespace

TNativeWindow::TNativeWindow(const TNativeWindowSpec& spec)
    : fClassName(spec.className),
      fStyle(spec.style),
      fExStyle(spec.exStyle),
      fParent(spec.parent),
      fOwner(spec.owner),
      fMenuBar(spec.menuBar) {
  LiveWindows().insert(this);
}

TNativeWindow::~TNativeWindow() { LiveWindows().erase(this); }

bool IsNativeWindow(const TNativeWindow* w) {
  return w != nullptr && LiveWindows().count(w) != 0;
}

TNativeWindowSystem* NativeWindowSystem() { return gNativeSystem; }

void SetNativeWindowSystem(TNativeWindowSystem* system) { gNativeSystem = system; }

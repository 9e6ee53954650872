#pragma once
// The program's window classes: the set of kinds of native window the program
// makes, each handled by its own procedure, and the table by which the
// program recognises its own windows. The hidden main window is made here.

#include <cstdint>
#include <string>

class TNativeWindow;

// One window class of the program.
struct TWindowClassInfo {
  const char* name;
  // Recorded in the own-window table: windows of this class carry a window
  // object (the main window, the control classes and the view class do not).
  bool atomKept;
  // Failing to make it stops the start-up (the main window's class does not).
  bool counted;
};

constexpr int kWindowClassCount = 14;
constexpr int kClassAtomSlots = 20;

// The classes in the order they are set up.
const TWindowClassInfo* WindowClassTable();

// Sets the classes up and fills the own-window table (slots 1 to 20, 0 when
// free); false when a counted class could not be set up. A test may name a
// class that fails to come up.
bool RegisterWindowClasses(const char* failingClass = nullptr);
// The class of an own-window slot (1-based), nil when the slot is free.
const char* ClassAtomSlot(int slot);
// True when windows of this class are among the program's own windows.
bool IsRecordedWindowClass(const std::string& className);

// The hidden main window: never shown, not listed among the program's
// top-level windows; nil when it cannot be made.
TNativeWindow* CreateMainWindow();

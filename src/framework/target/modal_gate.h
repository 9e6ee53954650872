#pragma once
// The modal gate: while a modal window runs, only the windows on the input
// stack take input; the disabled-window stack holds the windows a modal
// window switched off.

#include <vector>

class TNativeWindow;

struct TModalWindowStacks {
  std::vector<TNativeWindow*> input;     // may receive input while a modal window runs
  std::vector<TNativeWindow*> disabled;  // switched off by a modal window
  // Top index as the window layer counts it: -1 when empty.
  int InputTop() const { return static_cast<int>(input.size()) - 1; }
  int DisabledTop() const { return static_cast<int>(disabled.size()) - 1; }
  void Clear() {
    input.clear();
    disabled.clear();
  }
};
extern TModalWindowStacks gModalWindowStacks;

// True when a modal window keeps this window from input. While a timed
// document runs, the input stack lets every window through.
bool IsWindowBlockedByModal(TNativeWindow* window);

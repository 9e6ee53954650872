#pragma once
// An input system without a toolkit: the modifier keys are down while a test
// holds them, and nothing else happens.

#include "platform/windows/cursors.h"

class THeldKeys : public TInputSystem {
 public:
  bool KeyDown(EKey key) const override {
    switch (key) {
      case kShiftKey: return fShift;
      case kAltKey: return fAlt;
      case kControlKey: return fControl;
      case kWindowsKey: return fWindows;
    }
    return false;
  }
  bool CapsLockOn() const override { return false; }
  int32_t KeyboardLanguage() const override { return fKeyboardLanguage; }
  bool MouseButtonDown() const override { return false; }
  void CursorScreenPos(int32_t& x, int32_t& y) const override { x = y = 0; }
  void DoubleClickDistance(int32_t& dx, int32_t& dy) const override { dx = dy = 4; }
  void ProcessPendingInput(int32_t) override {}
  TCursorHandle MakeCursor(const void*, int32_t, int32_t, int32_t, int32_t) override { return 0; }
  void FreeCursor(TCursorHandle) override {}
  void SetCursor(EStandardCursor, TCursorHandle) override {}

  bool fShift = false;
  bool fAlt = false;
  bool fControl = false;
  bool fWindows = false;
  int32_t fKeyboardLanguage = 0;
};

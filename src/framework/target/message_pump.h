#pragma once
// Letting pending window events through during long work on the main thread:
// paint events of the window concerned, or every event while a document
// scrolls smoothly.

#include <cstdint>

#include "foundation/obj.h"

class TNativeWindow;
class TWindow;

// Set by the document layer while a document's smooth-scrolling timer runs.
extern bool gSmoothScrolling;

// The peek modes PumpMessages answers: every event, or paint events only.
inline constexpr int32_t kPumpAllEvents = 0x0001;
inline constexpr int32_t kPumpPaintEvents = 0x200001;

class TMessagePumpHost : public TObj {
 public:
  // The window that has the mouse capture, nil when none.
  virtual TNativeWindow* CaptureWindow() = 0;
  // Delivers the pending events of the target (paint events only unless
  // allEvents), within the bound of one short pass.
  virtual void Dispatch(TNativeWindow* target, bool allEvents) = 0;
};
// Borrowed; nil: nothing is dispatched.
void SetMessagePumpHost(TMessagePumpHost* host);
TMessagePumpHost* GetMessagePumpHost();

// Target: the window's native window, else the capture window, else (only
// while smooth scrolling) the front window. No target: nothing is dispatched.
int32_t PumpMessages(TWindow* window);

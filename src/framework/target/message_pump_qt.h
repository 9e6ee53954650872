#pragma once
// Pending events of one window delivered during long work.

#include "framework/target/message_pump.h"

class TQtMessagePumpHost : public TMessagePumpHost {
 public:
  TNativeWindow* CaptureWindow() override;
  // Paint events: the window's pending repaint is done now. All events: the
  // event loop runs one pass of at most kMaxPumpMs.
  void Dispatch(TNativeWindow* target, bool allEvents) override;

  static constexpr int kMaxPumpMs = 16;
};

// Installs one TQtMessagePumpHost for the program's life.
void InstallQtMessagePumpHost();

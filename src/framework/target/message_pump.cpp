#include "framework/target/message_pump.h"

#include "framework/application/application.h"
#include "framework/documents/window.h"

bool gSmoothScrolling = false;

namespace {
TMessagePumpHost* gMessagePumpHost = nullptr;
}  // namespace

void SetMessagePumpHost(TMessagePumpHost* host) { gMessagePumpHost = host; }
TMessagePumpHost* GetMessagePumpHost() { return gMessagePumpHost; }

int32_t PumpMessages(TWindow* window) {
  const int32_t mode = gSmoothScrolling ? kPumpAllEvents : kPumpPaintEvents;
  if (gMessagePumpHost == nullptr) return mode;
  TNativeWindow* target = window != nullptr ? window->GetNativeWindow() : nullptr;
  if (target == nullptr) target = gMessagePumpHost->CaptureWindow();
  if (target == nullptr && gSmoothScrolling) {
    if (TApplication* app = TheApplication()) {
      if (TWindow* front = app->fWindows.GetFrontWindow()) target = front->GetNativeWindow();
    }
  }
  if (target != nullptr) gMessagePumpHost->Dispatch(target, gSmoothScrolling);
  return mode;
}

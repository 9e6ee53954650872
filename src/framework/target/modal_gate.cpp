#include "framework/target/modal_gate.h"

#include <algorithm>

#include "framework/target/target_application.h"
#include "platform/windows/native_window.h"

TModalWindowStacks gModalWindowStacks;

bool IsWindowBlockedByModal(TNativeWindow* window) {
  const auto& input = gModalWindowStacks.input;
  const auto& disabled = gModalWindowStacks.disabled;
  if (input.empty() && disabled.empty()) return false;
  if (!input.empty()) {
    bool blocked = std::find(input.begin(), input.end(), window) == input.end();
    TTargetApplication* app = TheTargetApplication();
    if (app != nullptr && app->fTimedDocument) {
      blocked = false;
    } else if (!disabled.empty() && IsNativeWindow(window)) {
      window->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    }
    return blocked;
  }
  return window != nullptr && std::find(disabled.begin(), disabled.end(), window) != disabled.end();
}

#include "framework/modules/module_usability_hook.h"

#include <atomic>

namespace {
// Worker threads ask too.
std::atomic<TModuleUsabilityHook> gModuleUsabilityHook{nullptr};
}  // namespace

void SetModuleUsabilityHook(TModuleUsabilityHook hook) { gModuleUsabilityHook.store(hook); }

TModuleUsabilityHook GetModuleUsabilityHook() { return gModuleUsabilityHook.load(); }

bool IsModuleUnusable(const TProtoModule* module) {
  const TModuleUsabilityHook hook = gModuleUsabilityHook.load();
  return hook != nullptr && hook(module);
}

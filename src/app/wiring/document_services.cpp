// Entry documents and dialogs: the modules layer's language rules for the
// find worker, the range dialog's texts by name, and the progress dialogs'
// polling timer.

#include <string>

#include "app/wiring/lower_layer_services.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "documents/entry/find_worker.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/proto_module.h"
#include "framework/target/message_pump_progress.h"
#include "modules/text/language_rules.h"
#include "modules/tools/loaded_modules.h"

namespace {

bool ConvertFindChar(int16_t language, uint8_t& ch) { return ConvertCharForLanguage(language, ch, false, false); }

bool IsFindStrippedChar(int16_t language, uint8_t ch) { return IsStrippedChar(language, nullptr, ch, false, true); }

TObj* OpenRangeText(const std::u16string& displayName) {
  TLoadedModulesList* texts = GetLoadedModulesList(kTextModuleKind);
  TProtoModule* module = nullptr;
  if (texts == nullptr || !texts->FindModule(UStrToAnsi(displayName), module)) return nullptr;
  return module;
}

std::string RangeTextName(TObj* textModule) {
  auto* module = dynamic_cast<TProtoModule*>(textModule);
  return module != nullptr ? module->GetModuleName() : std::string();
}

// Progress dialogs poll their worker on the main thread's progress timer.
intptr_t StartProgressPoll(TProtoThreadManager* manager, int32_t intervalMs) {
  StartProgressTimer(kProgressTimerKind, intervalMs, manager);
  return manager != nullptr ? manager->fTimerID : 0;
}

}  // namespace

void InstallDocumentServices() {
  gFindScriptHooks.convertCharForLanguage = &ConvertFindChar;
  gFindScriptHooks.isStrippedChar = &IsFindStrippedChar;
  gOpenRangeTextModuleHook = &OpenRangeText;
  gRangeModuleNameHook = &RangeTextName;
  gProgressPollTimerHook = &StartProgressPoll;
}

void RemoveDocumentServices() {
  gFindScriptHooks = TFindScriptHooks();
  gOpenRangeTextModuleHook = nullptr;
  gRangeModuleNameHook = nullptr;
  gProgressPollTimerHook = nullptr;
}

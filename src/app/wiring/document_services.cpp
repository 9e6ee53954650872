// Entry documents and dialogs: the modules layer's language rules for the
// find worker, and the range dialog's texts by name.

#include <string>

#include "app/wiring/lower_layer_services.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "documents/entry/find_worker.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/modules/proto_module.h"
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

}  // namespace

void InstallDocumentServices() {
  gFindScriptHooks.convertCharForLanguage = &ConvertFindChar;
  gFindScriptHooks.isStrippedChar = &IsFindStrippedChar;
  gOpenRangeTextModuleHook = &OpenRangeText;
  gRangeModuleNameHook = &RangeTextName;
}

void RemoveDocumentServices() {
  gFindScriptHooks = TFindScriptHooks();
  gOpenRangeTextModuleHook = nullptr;
  gRangeModuleNameHook = nullptr;
}

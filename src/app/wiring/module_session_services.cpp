// Modules asked for by kind and name while a session is read, the places a
// notes editor steps through, and the interlinear sets a named set joins.

#include <string>

#include "app/wiring/module_info_services.h"
#include "app/sessions/session_openers.h"
#include "app/wiring/program_settings_lists.h"
#include "documents/views/text_view_controller.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
#include "settings/lists/interlinear_sets.h"
#include "windows/text/user_notes_editor.h"

namespace {

TObj* SessionModuleOfType(int16_t kind, const std::string& name, bool placeholder, bool substitute) {
  return GetModuleType(kind, name, placeholder ? kOpenErrorModule : 0, substitute);
}

std::string SessionModuleName(TObj* module) {
  auto* m = dynamic_cast<TProtoModule*>(module);
  return m != nullptr ? m->GetModuleName() : std::string();
}

bool SessionModuleIsOfKind(TObj* module, int16_t kind) {
  auto* m = dynamic_cast<TProtoModule*>(module);
  if (m == nullptr) return false;
  if (kind == 1) return dynamic_cast<TVersion*>(m) != nullptr;
  if (kind == 2) return m->IsToolModule();
  return false;
}

// A tool's notes are keyed by its entries, 1 to the last. The verse keys of
// texts keep the editor's own bounds for now.
bool NotePlaceRange(const TProtoModule* module, int32_t& first, int32_t& last) {
  const auto* tool = dynamic_cast<const TProtoVersion*>(module);
  if (tool == nullptr || !module->IsToolModule() || tool->GetNumUnits() < 1) return false;
  first = 1;
  last = tool->GetNumUnits();
  return true;
}

// The sets as the interlinears file keeps them; the file is saved.
void StoreInterlinearSets(const TObjectArray& sets) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  TDictionaryList stored;
  for (int32_t i = 1; i <= sets.Count(); ++i) {
    const auto* set = dynamic_cast<const TDictionary*>(sets.Get(i));
    if (set != nullptr) stored.emplace_back(CopyDictionary(set));
  }
  if (lists.interlinearsFile != nullptr) {
    TDictionaryList copy;
    for (const TDictionaryPtr& set : stored) copy.emplace_back(CopyDictionary(set.get()));
    lists.interlinearsFile->SetObjArray(kInterlinearInfoDictKey, std::move(copy), true);
  }
  lists.interlinears = std::move(stored);
}

}  // namespace

void InstallModuleSessionServices() {
  gSessionModuleHooks.getModuleType = &SessionModuleOfType;
  gSessionModuleHooks.moduleName = &SessionModuleName;
  gSessionModuleHooks.isModuleOfKind = &SessionModuleIsOfKind;
  gNotePlaceRangeHook = &NotePlaceRange;
  gStoreInterlinearSetsHook = &StoreInterlinearSets;
}

void RemoveModuleSessionServices() {
  gStoreInterlinearSetsHook = nullptr;
  gNotePlaceRangeHook = nullptr;
  gSessionModuleHooks = TSessionModuleHooks{};
}

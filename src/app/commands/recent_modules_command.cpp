#include "app/commands/recent_modules_command.h"

#include "app/commands/menu_handlers.h"
#include "framework/services/recent_modules.h"
#include "settings/lists/recent_modules.h"

void (*gOpenRecentModuleProc)(int16_t kind, const std::string& macName) = nullptr;

void OpenRecentModule(int32_t index, int32_t count) {
  if (index >= count - 1) {
    // Storing the emptied list also refreshes the library and the menus.
    ClearRecentModules(true);
    return;
  }
  if (gRecentModules == nullptr || index < 1 || index > gRecentModules->Count()) return;
  const TRecentModulesRec* entry = gRecentModules->Get(index);
  if (entry != nullptr && gOpenRecentModuleProc != nullptr) gOpenRecentModuleProc(entry->moduleKind, entry->moduleName);
}

#include "modules/imports/module_usability.h"

#include <exception>

#include "foundation/debug_log.h"
#include "framework/modules/proto_module.h"

bool IsErrorVersion(const TProtoModule* module) {
  if (module == nullptr) return false;
  try {
    // Liveness is looked up by address, so a freed module is not read.
    if (!IsLiveModule(module)) return true;
    return module->HasLoadError();
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("IsErrorVersion Exception: ") + e.what());
    return true;
  }
}

#include "app/core/module_caches.h"

#include <exception>
#include <filesystem>

#include "app/core/app_core.h"
#include "foundation/debug_log.h"

namespace fs = std::filesystem;

void ReleaseModuleCaches(uint16_t mask) {
  if (mask == 0) return;
  if (gAppLayerHooks.releaseModuleCaches != nullptr) gAppLayerHooks.releaseModuleCaches(mask);
}

void ReopenTemporarySession(std::string& path) {
  std::error_code ec;
  if (path.empty()) {
    const std::string candidate = TemporarySessionPath();
    if (fs::is_regular_file(candidate, ec)) path = candidate;
  }
  if (path.empty()) return;
  bool opened = false;
  try {
    opened = ReopenSessionAt(path);
  } catch (const std::exception& e) {
    WriteDebugLog("Exception while reopening the temporary session: " + std::string(e.what()));
  }
  if (opened) {
    fs::remove(path, ec);
  } else {
    MoveSessionFileAside(path);
  }
  path.clear();
}

#include "app/sessions/module_memory.h"

#include <fstream>
#include <sstream>
#include <string>

#include "app/core/proto_prog.h"
#include "framework/modules/proto_module.h"
#include "modules/tools/loaded_modules.h"

namespace {

int64_t ReadAvailableKB() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    int64_t value = 0;
    if (fields >> key >> value && key == "MemAvailable:") return value;  // in KiB
  }
  return -1;
}

TProtoModule* AsModule(TObj* keep) { return dynamic_cast<TProtoModule*>(keep); }

void Trim(int16_t kind, TProtoModule* keep) {
  if (TLoadedModulesList* list = GetLoadedModulesList(kind)) list->TrimUnused(keep);
}

}  // namespace

int64_t (*gAvailableMemoryKBProc)() = &ReadAvailableKB;
void (*gReleaseMapDatabaseHook)() = nullptr;

bool HasFreeMemory(int64_t kilobytes) {
  const int64_t available = gAvailableMemoryKBProc != nullptr ? gAvailableMemoryKBProc() : -1;
  return available < 0 || available >= kilobytes;
}

bool EnsureFreeModuleMemory(TObj* keep, int64_t kilobytes) {
  if (HasFreeMemory(kilobytes)) return true;
  if (gReleaseMapDatabaseHook != nullptr) {
    gReleaseMapDatabaseHook();
    if (HasFreeMemory(kilobytes)) return true;
  }
  TProtoModule* module = AsModule(keep);
  ReleaseOtherTextCaches(module);
  if (HasFreeMemory(kilobytes)) return true;
  bool free = false;
  for (int16_t kind : {kLoadedTools, kLoadedParallels, kLoadedUserTools, kLoadedTexts}) {
    Trim(kind, module);
    free = HasFreeMemory(kilobytes);
    if (free) break;
  }
  return free;
}

int32_t CountOpenModules() {
  int32_t count = 0;
  for (int16_t kind : {kLoadedTexts, kLoadedTools, kLoadedParallels, kLoadedUserTools})
    if (TLoadedModulesList* list = GetLoadedModulesList(kind)) count += list->GetCount();
  return count;
}

void TrimOpenModules(TObj* keep) {
  TProtoModule* module = AsModule(keep);
  for (int16_t kind : {kLoadedTools, kLoadedTexts, kLoadedUserTools, kLoadedParallels}) {
    if (CountOpenModules() <= kMaxOpenModules) return;
    Trim(kind, module);
  }
}

bool TProtoProg::EnsureFreeMemory(TObj* keep, int32_t kilobytes) { return EnsureFreeModuleMemory(keep, kilobytes); }
void TProtoProg::TrimModuleCaches() { TrimOpenModules(nullptr); }

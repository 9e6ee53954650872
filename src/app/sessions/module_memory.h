#pragma once
// The program's memory for modules: whether an amount is free, freeing it by
// releasing cached and unused modules, and keeping the open modules below
// 128.

#include <cstdint>

class TObj;

// Kilobytes that can be had without swapping (MemAvailable); negative when
// unknown. Tests replace the reader.
extern int64_t (*gAvailableMemoryKBProc)();
// Both sides in kilobytes. Unknown memory counts as free.
bool HasFreeMemory(int64_t kilobytes);

// Releases the atlas's map database when no map window needs it.
extern void (*gReleaseMapDatabaseHook)();

// The open texts, tools, parallels and user tools together stay at or below this.
constexpr int32_t kMaxOpenModules = 128;

bool EnsureFreeModuleMemory(TObj* keep, int64_t kilobytes);
void TrimOpenModules(TObj* keep);
int32_t CountOpenModules();

#pragma once
// What the session commands need of later layers and of the start-up code;
// nil hooks do nothing.

#include <cstdint>

class TDocument;

// Releases the module caches named by the bit mask (module resets).
extern void (*gReleaseModuleCachesHook)(int32_t mask);
// Whether the first-run setup assistant is open in its first mode, when no
// backup is written.
extern bool (*gSetupAssistantBlocksBackupHook)();

// The caches a module reset releases: the second module list, the list of
// flag 8 and its companion, the lists of flags 16 and 32 and the object of 256.
constexpr int32_t kResetModuleCacheMask = 2 + 8 + 16 + 32 + 256;


#pragma once
// The content-reset cycle's two steps of the core: releasing module caches by
// a bit mask, and re-opening the temporary session.

#include <cstdint>
#include <string>

// Bits of the release mask, released in this order.
enum : uint16_t {
  kReleaseUserNotes = 1,
  kReleaseUserTools = 2,
  kReleaseHighlights = 4,
  kReleaseTexts = 8,
  kReleaseTools = 16,
  kReleaseParallels = 32,
  kReleaseStacks = 64,
  kReleasePapers = 128,
  kReleaseBookLists = 256,
};
// After a cloud sync that needs a reset, and in the reset of open modules.
inline constexpr uint16_t kSyncResetMask = 199;
inline constexpr uint16_t kOpenModulesResetMask = 314;

void ReleaseModuleCaches(uint16_t mask);
// Re-opens the temporary session (path, or the one temporary session when
// empty) and removes its file: deleted after it opened, kept aside under its
// failed name when it did not. path is empty afterwards.
void ReopenTemporarySession(std::string& path);

#include "documents/core/document_timers.h"

#include <algorithm>

#include "documents/core/document_hooks.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

TDocumentLayerState gDocumentLayerState;
TDocumentLayerHooks gDocumentLayerHooks;

namespace {
TDocumentTimerHost* gDocumentTimerHost = nullptr;

int32_t HoldDelay() {
  switch (GetIntSetting(kSettingInstantClickHoldDelay)) {
    case 1: return 150;
    case 3: return 600;
    default: return 300;
  }
}
}  // namespace

TDocumentTimerHost* DocumentTimerHost() { return gDocumentTimerHost; }
void SetDocumentTimerHost(TDocumentTimerHost* host) { gDocumentTimerHost = host; }

int32_t DocumentTimerSlot(int16_t kind) {
  for (int32_t i = 0; i < 8; ++i)
    if (kDocumentTimerKinds[i] == kind) return i;
  return -1;
}

int32_t DocumentTimerInterval(int16_t kind, int16_t docKind) {
  switch (kind) {
    case 15: return (docKind == 10 || docKind == 14 || docKind == 80) ? 15 : 800;
    case 16: return docKind == 59 ? 9000 : 1000;
    case 17: return 1000;
    case 103: return 15;
    case 18:
    case 22: return HoldDelay();
    case 19: {
      // 17 ms times 18, 12, 6, 3 or 1.
      static const int32_t kSteps[] = {18, 12, 6, 3, 1};
      const int64_t setting = std::clamp<int64_t>(GetIntSetting(kSettingSmoothScrolling), 1, 5);
      return 17 * kSteps[setting - 1];
    }
    case 20: {
      const int32_t time = gDocumentLayerHooks.doubleClickTime != nullptr
                               ? gDocumentLayerHooks.doubleClickTime()
                               : 500;
      return std::clamp(time, 1, 1000);
    }
    default: return 0;
  }
}

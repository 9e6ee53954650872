#include "framework/target/application_timers.h"

#include <cmath>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/target_application.h"

bool gSlideShowRunning = false;

namespace {

TApplicationTimerHost* gTimerHost = nullptr;

// Period of the update check from "autoupdateinterval".
int64_t UpdateCheckPeriod() {
  switch (GetIntSetting(kSettingAutoUpdateInterval)) {
    case 1: return kOneDayMs;
    case 3: return kThirtyDaysMs;
    default: return kSevenDaysMs;
  }
}

// Milliseconds since the last update check, rounded half away from zero.
int64_t TimeSinceLastUpdateCheck() {
  const double passed = (GetAbsoluteTime() - GetDoubleSetting(kSettingLastUpdateTime)) * 1000.0;
  return static_cast<int64_t>(std::llround(passed));
}

// Interval of a kind (0: not an application timer).
int64_t TimerInterval(TTargetApplication* app, int16_t kind) {
  switch (kind) {
    case kIdleTimer: return 100;
    case kSlideShowTimer: return 5000;
    case kFadeDelayTimer: return app->fInstantDetailsFadeMode == 1 ? 1000 : 10;
    case kFadeStepTimer: return 10;
    case kPaletteFadeDelayTimer: return app->fSlideShowFadeMode == 1 ? 2000 : 10;
    case kPaletteFadeStepTimer: return 10;
    case kAutoSaveTimer: return 300000;
    case kSyncMinuteTimer: return 60000;
    case kUpdateCheckTimer: return UpdateCheckPeriod();
    case kUpdateCatchUpTimer: return 7000;
    case kMyPlacesTimer: return 15000;
    case kNotificationHoldTimer: return 750;
    case kNotificationFadeTimer: return 10;
    default: return 0;
  }
}

// Kills a one-shot timer from its own procedure.
void KillOwnTimer(TTargetApplication* app, int16_t kind) {
  if (gTimerHost != nullptr) gTimerHost->KillTimer(TimerIdForKind(kind));
  app->TimerHandle(kind) = 0;
}

void RunTimerProcedure(TTargetApplication* app, int16_t kind) {
  switch (kind) {
    case kIdleTimer: app->DoIdle(); break;
    case kSlideShowTimer: app->AutoAdvanceSlideShow(); break;
    case kFadeDelayTimer:
      StartApplicationTimer(kFadeStepTimer);
      KillOwnTimer(app, kFadeDelayTimer);
      break;
    case kFadeStepTimer:
      app->fInstantDetailsFadeState = 2;
      app->FadeStepFor(kInstantDetailsWindowID);
      break;
    case kPaletteFadeDelayTimer:
      StartApplicationTimer(kPaletteFadeStepTimer);
      KillOwnTimer(app, kPaletteFadeDelayTimer);
      break;
    case kPaletteFadeStepTimer:
      app->fSlideShowFadeState = 2;
      app->FadeStepFor(104);
      break;
    case kAutoSaveTimer: app->AutoSaveSession(); break;
    case kSyncMinuteTimer: app->SyncMinuteTick(); break;
    case kUpdateCatchUpTimer:
      // Fires once: an overdue check runs now, the next after a whole period.
      if (gTimerHost != nullptr) gTimerHost->KillTimer(TimerIdForKind(kUpdateCatchUpTimer));
      app->HandleActionResponseNoArgs(knCheckAutoUpdates);
      break;
    case kUpdateCheckTimer: app->HandleActionResponseNoArgs(knCheckAutoUpdates); break;
    case kMyPlacesTimer: app->HandleActionResponseNoArgs(knUpdateMyPlacesForDocs); break;
    case kNotificationHoldTimer:
    case kNotificationFadeTimer: app->NotificationFadeStep(); break;
    default: break;
  }
}

}  // namespace

TApplicationTimerHost* ApplicationTimerHost() { return gTimerHost; }
void SetApplicationTimerHost(TApplicationTimerHost* host) { gTimerHost = host; }

uint32_t TimerIdForKind(int16_t kind) { return static_cast<uint32_t>(static_cast<int32_t>(kind)); }

void StartApplicationTimer(int16_t kind) {
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr) return;
  const int64_t interval = TimerInterval(app, kind);
  if (interval == 0) return;
  if (kind == kSlideShowTimer) gSlideShowRunning = true;
  if (kind == kSyncMinuteTimer) {
    app->fSyncMinuteCount = 9;
    for (bool& wanted : app->fSyncWanted) wanted = false;
  }
  if (gTimerHost == nullptr) return;
  if (kind == kUpdateCatchUpTimer) {  // no handle of its own
    gTimerHost->SetTimer(TimerIdForKind(kind), interval);
    return;
  }
  uint32_t& handle = app->TimerHandle(kind);
  if (handle == 0) {
    const uint32_t set = gTimerHost->SetTimer(TimerIdForKind(kind), interval);
    if (kind == kUpdateCheckTimer && TimeSinceLastUpdateCheck() > interval) {
      gTimerHost->SetTimer(TimerIdForKind(kUpdateCatchUpTimer), 7000);
    }
    if (set != 0) {
      handle = set;
      if (kind == kFadeStepTimer) app->fInstantDetailsFadeState = 1;
      if (kind == kPaletteFadeDelayTimer) app->fSlideShowFadeState = 1;
    }
    return;
  }
  if (kind == kUpdateCheckTimer && TimeSinceLastUpdateCheck() > interval) {
    gTimerHost->SetTimer(TimerIdForKind(kUpdateCatchUpTimer), 7000);
  }
  if (kind == kIdleTimer || kind == kSlideShowTimer) return;
  gTimerHost->SetTimer(handle, interval);
}

void StopApplicationTimer(int16_t kind) {
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr) return;
  int16_t handleKind = kind;
  switch (kind) {
    case kIdleTimer:
    case kAutoSaveTimer:
    case kSyncMinuteTimer:
    case kUpdateCheckTimer:
    case kMyPlacesTimer:
    case kNotificationHoldTimer:
    case kNotificationFadeTimer: break;
    case kSlideShowTimer: gSlideShowRunning = false; break;
    case kFadeDelayTimer:
      handleKind = kFadeStepTimer;
      app->fInstantDetailsFadeState = 3;
      break;
    case kPaletteFadeDelayTimer:
      handleKind = kPaletteFadeStepTimer;
      app->fSlideShowFadeState = 3;
      break;
    default: return;
  }
  // A fade stopped while only its delay runs is cancelled: the delay timer
  // would otherwise start the steps after the fade was called off.
  const bool fade = kind == kFadeDelayTimer || kind == kPaletteFadeDelayTimer;
  if (fade && app->TimerHandle(handleKind) == 0) {
    if (app->TimerHandle(kind) != 0 && gTimerHost != nullptr &&
        gTimerHost->KillTimer(TimerIdForKind(kind))) {
      app->TimerHandle(kind) = 0;
    }
    return;
  }
  uint32_t& handle = app->TimerHandle(handleKind);
  if (handle == 0 || gTimerHost == nullptr) return;
  if (!gTimerHost->KillTimer(handle)) {
    WriteDebugLog("Application timer " + std::to_string(kind) + " could not be stopped");
    return;
  }
  handle = 0;
  if (fade) {
    gTimerHost->KillTimer(TimerIdForKind(kind));
    app->TimerHandle(kind) = 0;
  }
}

void ApplicationTimerFired(uint32_t id) {
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr) return;
  RunTimerProcedure(app, static_cast<int16_t>(static_cast<int32_t>(id)));
}

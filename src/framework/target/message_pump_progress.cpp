#include "framework/target/message_pump_progress.h"

#include "framework/jobs/thread_jobs.h"

namespace {
TProgressTimerHost* gProgressTimerHost = nullptr;
bool gProgressTimerBusy = false;
}  // namespace

void SetProgressTimerHost(TProgressTimerHost* host) { gProgressTimerHost = host; }
TProgressTimerHost* GetProgressTimerHost() { return gProgressTimerHost; }

void StartProgressTimer(int16_t kind, int32_t intervalMs, TProtoThreadManager* manager) {
  gProgressTimerBusy = false;
  if (kind != kProgressTimerKind || manager == nullptr || gProgressTimerHost == nullptr) return;
  if (manager->fTimerID != 0) gProgressTimerHost->StopTimer(manager->fTimerID);
  manager->fTimerID = gProgressTimerHost->StartTimer(intervalMs, manager);
}

void StopProgressTimer(int16_t kind, TProtoThreadManager* manager) {
  if (kind != kProgressTimerKind || manager == nullptr || manager->fTimerID == 0) return;
  if (gProgressTimerHost != nullptr) gProgressTimerHost->StopTimer(manager->fTimerID);
  manager->fTimerID = 0;
}

void ProgressTimerProc(TProtoThreadManager* manager) {
  if (gProgressTimerBusy || manager == nullptr) return;
  gProgressTimerBusy = true;
  // The poll may free the manager; nothing of it is touched afterwards.
  manager->PollProgress();
  gProgressTimerBusy = false;
}

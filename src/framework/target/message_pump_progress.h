#pragma once
// Timers that poll worker-thread progress on the main thread. A running poll
// is never entered again by the next tick.

#include <cstdint>

#include "foundation/obj.h"

class TProtoThreadManager;

// The only progress-timer kind; others set no timer.
inline constexpr int16_t kProgressTimerKind = 30;

class TProgressTimerHost : public TObj {
 public:
  // A repeating timer that calls ProgressTimerProc(manager); answers its
  // identifier, 0 when none could be set.
  virtual intptr_t StartTimer(int32_t intervalMs, TProtoThreadManager* manager) = 0;
  virtual void StopTimer(intptr_t id) = 0;
};
// Borrowed; nil: no timer runs.
void SetProgressTimerHost(TProgressTimerHost* host);
TProgressTimerHost* GetProgressTimerHost();

// Starts the manager's polling timer (its identifier goes into the manager).
void StartProgressTimer(int16_t kind, int32_t intervalMs, TProtoThreadManager* manager);
// Stops the timer the manager holds.
void StopProgressTimer(int16_t kind, TProtoThreadManager* manager);
// One tick: the manager's progress is checked unless a check is running.
void ProgressTimerProc(TProtoThreadManager* manager);

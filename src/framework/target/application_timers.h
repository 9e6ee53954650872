#pragma once
// The application timers: periodic work that belongs to no document, run on
// the hidden main window's timers so that it fires whichever window is in
// front. Each timer has a kind, which is also its identifier.

#include <cstdint>

// Timer kinds.
constexpr int16_t kIdleTimer = 1;
constexpr int16_t kSlideShowTimer = 3;
constexpr int16_t kFadeDelayTimer = 4;
constexpr int16_t kPaletteFadeDelayTimer = 5;
constexpr int16_t kAutoSaveTimer = 6;
constexpr int16_t kSyncMinuteTimer = 7;
constexpr int16_t kUpdateCheckTimer = 8;
constexpr int16_t kMyPlacesTimer = 9;
constexpr int16_t kNotificationHoldTimer = 11;
constexpr int16_t kNotificationFadeTimer = 12;
constexpr int16_t kFadeStepTimer = 102;
constexpr int16_t kUpdateCatchUpTimer = 104;
constexpr int16_t kPaletteFadeStepTimer = -1;

// The update-check periods.
constexpr int64_t kOneDayMs = 86400000;
constexpr int64_t kSevenDaysMs = 604800000;
constexpr int64_t kThirtyDaysMs = 2592000000;

// Where the timers run: the toolkit side sets and kills them. Timers repeat
// until killed; a period may be longer than a 32-bit millisecond count.
class TApplicationTimerHost {
 public:
  virtual ~TApplicationTimerHost() = default;
  // Arms the timer with that identifier, or restarts its period when it runs;
  // answers the identifier, 0 when it could not be set.
  virtual uint32_t SetTimer(uint32_t id, int64_t intervalMs) = 0;
  virtual bool KillTimer(uint32_t id) = 0;
};

// Nil until the toolkit installs one; without it no timer runs.
TApplicationTimerHost* ApplicationTimerHost();
void SetApplicationTimerHost(TApplicationTimerHost* host);

// The identifier a kind is set with (kind -1: all bits set).
uint32_t TimerIdForKind(int16_t kind);

// Starts the timer of a kind, or restarts a running one (kinds 1 and 3 stay
// untouched). Kinds outside the table do nothing.
void StartApplicationTimer(int16_t kind);
// Stops the timer of a kind; 4 and 5 stand for the whole fade (delay and steps).
void StopApplicationTimer(int16_t kind);
// What the toolkit calls when the timer with that identifier fires.
void ApplicationTimerFired(uint32_t id);

// True from the start of the slide-show timer until it is stopped.
extern bool gSlideShowRunning;

#pragma once
// The transient notification window: it fades in, stays shown for a while
// and fades out, on two application timers; and the fade steps of the
// instant-details window and the slide-show palette. The application object's
// ShowNotification, NotificationFadeStep and FadeStepFor run them; the
// notification panel installs the window members of the hooks.

#include <cstdint>
#include <string>

#include "framework/target/application_timers.h"

struct Rect;

// The application timers of the fades (kNotificationFadeTimer: 10 ms steps).
constexpr int16_t kNotificationShownTimer = kNotificationHoldTimer;  // 750 ms shown
constexpr int16_t kInstantDetailsFadeTimer = kFadeDelayTimer;        // the whole fade
constexpr int16_t kPaletteFadeTimer = kPaletteFadeDelayTimer;
constexpr int32_t kNotificationShownMs = 750;
constexpr int32_t kNotificationFadeMs = 10;

struct TFadeHooks {
  // A new notification window (an opaque handle) showing entry index of
  // string list list with the insert, nil when none was made.
  void* (*makeNotification)(int16_t list, int16_t index, const Rect& placement, const std::u16string& insert) = nullptr;
  void (*setOpacity)(void* window, double opacity) = nullptr;
  // Frees the window now, or queues it in the closed-windows list.
  void (*freeWindow)(void* window) = nullptr;
  void (*queueWindowForFreeing)(void* window) = nullptr;
  void (*startTimer)(int16_t timer, int32_t milliseconds) = nullptr;
  void (*stopTimer)(int16_t timer) = nullptr;
  // One fade step of a floating window (1: out); true when the fade ended.
  bool (*fadeWindowStep)(int16_t which, int16_t direction) = nullptr;
  bool (*slideShowRunning)() = nullptr;
  bool (*hasSlidePalette)() = nullptr;
};
extern TFadeHooks gFadeHooks;

enum ENotificationState : int16_t { kNotificationNone = 0, kNotificationFadingIn = 1, kNotificationShown = 2,
                                     kNotificationFadingOut = 3 };

class TNotificationFader {
 public:
  // Replaces any notification (freed at once) by a new one fading in from 0.
  void Show(int16_t list, int16_t index, const Rect& placement, const std::u16string& insert);
  // One tick of either timer.
  void Step();
  // The window was freed by its owner.
  void WindowFreed(void* window);

  ENotificationState State() const { return fState; }
  double Opacity() const { return fLevel / 100.0; }
  void* Window() const { return fWindow; }

 private:
  void* fWindow = nullptr;
  ENotificationState fState = kNotificationNone;
  int32_t fLevel = 0;  // hundredths
};
TNotificationFader& Notifications();

// One step of the fade of the instant-details window (101) or the slide-show
// palette (104) in its direction (1 fades out); a palette that ends a fade-in
// (or is missing) sets paletteState to 3, fully shown.
void FadeStepOf(int16_t id, int16_t direction, int16_t& paletteState);

#include "app/messages/notification_fade.h"

#include "app/core/proto_prog.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

TFadeHooks gFadeHooks;

namespace {

// Opacity in hundredths, so twenty steps reach 1 exactly.
constexpr int32_t kNotificationFadeStep = 5;

void Start(int16_t timer, int32_t ms) {
  if (gFadeHooks.startTimer != nullptr) gFadeHooks.startTimer(timer, ms);
}
void Stop(int16_t timer) {
  if (gFadeHooks.stopTimer != nullptr) gFadeHooks.stopTimer(timer);
}

}  // namespace

TNotificationFader& Notifications() {
  static TNotificationFader fader;
  return fader;
}

void TNotificationFader::Show(int16_t list, int16_t index, const Rect& placement, const std::u16string& insert) {
  Stop(kNotificationShownTimer);
  Stop(kNotificationFadeTimer);
  if (fWindow != nullptr) {
    void* old = fWindow;
    fWindow = nullptr;
    if (gFadeHooks.freeWindow != nullptr) gFadeHooks.freeWindow(old);
  }
  fLevel = 0;
  fState = kNotificationNone;
  if (gFadeHooks.makeNotification != nullptr) fWindow = gFadeHooks.makeNotification(list, index, placement, insert);
  if (fWindow == nullptr) return;
  if (gFadeHooks.setOpacity != nullptr) gFadeHooks.setOpacity(fWindow, 0.0);
  fState = kNotificationFadingIn;
  Start(kNotificationFadeTimer, kNotificationFadeMs);
}

void TNotificationFader::Step() {
  if (fState == kNotificationShown) {
    fState = kNotificationFadingOut;
    Stop(kNotificationShownTimer);
    Start(kNotificationFadeTimer, kNotificationFadeMs);
    return;
  }
  if (fWindow == nullptr) return;
  fLevel += fState == kNotificationFadingIn ? kNotificationFadeStep : -kNotificationFadeStep;
  if (fLevel <= 0) {
    fLevel = 0;
    Stop(kNotificationFadeTimer);
  } else if (fLevel >= 100) {
    fLevel = 100;
    fState = kNotificationShown;
    Stop(kNotificationFadeTimer);
    Start(kNotificationShownTimer, kNotificationShownMs);
  }
  if (gFadeHooks.setOpacity != nullptr) gFadeHooks.setOpacity(fWindow, Opacity());
  if (fLevel == 0) {
    // The closed-windows list owns it from here: a later notification must not free it again.
    void* done = fWindow;
    fWindow = nullptr;
    fState = kNotificationNone;
    if (gFadeHooks.queueWindowForFreeing != nullptr) gFadeHooks.queueWindowForFreeing(done);
  }
}

void TNotificationFader::WindowFreed(void* window) {
  if (window == nullptr || window != fWindow) return;
  Stop(kNotificationShownTimer);
  Stop(kNotificationFadeTimer);
  fWindow = nullptr;
  fState = kNotificationNone;
}

void FadeStepOf(int16_t id, int16_t direction, int16_t& paletteState) {
  const TFadeHooks& h = gFadeHooks;
  if (id == 101) {
    const bool fades = GetBoolSetting(kSettingDoInstantDetailsFade) ||
                       (h.slideShowRunning != nullptr && h.slideShowRunning());
    if (!fades) return;
    if (h.fadeWindowStep == nullptr || h.fadeWindowStep(101, direction)) Stop(kInstantDetailsFadeTimer);
    return;
  }
  if (id != 104) return;
  if (h.hasSlidePalette == nullptr || !h.hasSlidePalette()) {
    paletteState = 3;
    return;
  }
  const bool ended = h.fadeWindowStep == nullptr || h.fadeWindowStep(104, direction);
  if (!ended) return;
  if (direction == 1) {
    Stop(kPaletteFadeTimer);
  } else {
    paletteState = 3;
  }
}

// ---- the application object's operations ----

namespace {

// The application's notification state: 3 also while none is shown.
int16_t NotificationStateValue() {
  const ENotificationState state = Notifications().State();
  return state == kNotificationNone ? int16_t{kNotificationFadingOut} : int16_t{state};
}

}  // namespace

void TProtoProg::ShowNotification(int16_t list, int16_t index, const Rect& placement, const std::u16string& insert) {
  Notifications().Show(list, index, placement, insert);
  fNotificationFadeState = NotificationStateValue();
}

void TProtoProg::NotificationFadeStep() {
  Notifications().Step();
  fNotificationFadeState = NotificationStateValue();
}

void TProtoProg::FadeStepFor(int16_t target) {
  if (target == kInstantDetailsWindowID) {
    int16_t unused = 0;
    FadeStepOf(target, fInstantDetailsFadeMode, unused);
    return;
  }
  FadeStepOf(target, fSlideShowFadeMode, fSlideShowFadeState);
}

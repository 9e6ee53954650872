// The notification's fade in, shown time and fade out on two timers, its
// replacement by a newer one, and the instant-details and palette fades.

#include "app/messages/notification_fade.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"

namespace {

struct World {
  int made = 0;
  std::vector<void*> freed;
  std::vector<void*> queued;
  std::map<int16_t, int32_t> running;  // timer -> interval
  std::vector<double> opacities;
  int fadeSteps = 0;
  int stepsToEnd = 1;
  bool palette = true;
};
World* gWorld = nullptr;
int gWindows[8];

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeAllSettingsCaches();
    gWorld = &fWorld;
    gFadeHooks.makeNotification = [](int16_t, int16_t, const Rect&, const std::u16string&) -> void* {
      return &gWindows[gWorld->made++];
    };
    gFadeHooks.setOpacity = [](void*, double o) { gWorld->opacities.push_back(o); };
    gFadeHooks.freeWindow = [](void* w) {
      gWorld->freed.push_back(w);
      Notifications().WindowFreed(w);
    };
    gFadeHooks.queueWindowForFreeing = [](void* w) { gWorld->queued.push_back(w); };
    gFadeHooks.startTimer = [](int16_t t, int32_t ms) { gWorld->running[t] = ms; };
    gFadeHooks.stopTimer = [](int16_t t) { gWorld->running.erase(t); };
    gFadeHooks.fadeWindowStep = [](int16_t, int16_t) { return ++gWorld->fadeSteps >= gWorld->stepsToEnd; };
    gFadeHooks.hasSlidePalette = [] { return gWorld->palette; };
  }
  void TearDown() override {
    // The fader outlives the test: leave it without a window.
    Notifications().WindowFreed(Notifications().Window());
    gFadeHooks = TFadeHooks{};
    gWorld = nullptr;
    FreeAllSettingsCaches();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Notifications().Step();
  }
  TTempPathOverride fOverride;
  World fWorld;
};

TEST_F(FadeTest, NotificationFadesInStaysAndFadesOut) {
  TNotificationFader& n = Notifications();
  n.Show(1, 0, Rect{}, u"Saved");
  EXPECT_EQ(n.State(), kNotificationFadingIn);
  EXPECT_EQ(fWorld.running, (std::map<int16_t, int32_t>{{kNotificationFadeTimer, 10}}));

  Ticks(19);
  EXPECT_EQ(n.State(), kNotificationFadingIn);
  Ticks(1);
  EXPECT_EQ(n.State(), kNotificationShown);
  EXPECT_DOUBLE_EQ(n.Opacity(), 1.0);
  EXPECT_EQ(fWorld.running, (std::map<int16_t, int32_t>{{kNotificationShownTimer, 750}}));

  Ticks(1);  // the shown time is over
  EXPECT_EQ(n.State(), kNotificationFadingOut);
  EXPECT_EQ(fWorld.running, (std::map<int16_t, int32_t>{{kNotificationFadeTimer, 10}}));
  Ticks(20);
  EXPECT_TRUE(fWorld.running.empty());
  EXPECT_EQ(fWorld.queued, std::vector<void*>{&gWindows[0]});
  EXPECT_EQ(n.Window(), nullptr);
  EXPECT_DOUBLE_EQ(fWorld.opacities.back(), 0.0);

  // A queued window is the closed list's: the next notification leaves it alone.
  n.Show(1, 0, Rect{}, u"Again");
  EXPECT_TRUE(fWorld.freed.empty());
  Ticks(100);
  EXPECT_EQ(fWorld.queued.size(), 2u);
}

TEST_F(FadeTest, ANewNotificationReplacesTheShownOne) {
  TNotificationFader& n = Notifications();
  n.Show(1, 0, Rect{}, u"First");
  Ticks(20);
  ASSERT_EQ(n.State(), kNotificationShown);
  n.Show(2, 0, Rect{}, u"Second");
  EXPECT_EQ(fWorld.freed, std::vector<void*>{&gWindows[0]});
  EXPECT_EQ(n.Window(), &gWindows[1]);
  EXPECT_EQ(n.State(), kNotificationFadingIn);
  EXPECT_DOUBLE_EQ(n.Opacity(), 0.0);
  EXPECT_EQ(fWorld.running, (std::map<int16_t, int32_t>{{kNotificationFadeTimer, 10}}));

  // Without a window to show, nothing runs.
  gFadeHooks.makeNotification = [](int16_t, int16_t, const Rect&, const std::u16string&) -> void* { return nullptr; };
  n.Show(1, 0, Rect{}, u"None");
  EXPECT_EQ(n.State(), kNotificationNone);
  EXPECT_TRUE(fWorld.running.empty());
  Ticks(3);
  EXPECT_EQ(fWorld.queued.size(), 0u);
}

TEST_F(FadeTest, InstantDetailsAndPaletteFades) {
  int16_t paletteState = 0;
  fWorld.running[kInstantDetailsFadeTimer] = 10;
  FadeStepOf(101, 1, paletteState);  // fading is off
  EXPECT_EQ(fWorld.fadeSteps, 0);
  SetBoolSetting(kSettingDoInstantDetailsFade, true, true);
  fWorld.stepsToEnd = 2;
  FadeStepOf(101, 1, paletteState);
  EXPECT_EQ(fWorld.running.count(kInstantDetailsFadeTimer), 1u);
  FadeStepOf(101, 1, paletteState);
  EXPECT_EQ(fWorld.running.count(kInstantDetailsFadeTimer), 0u);
  EXPECT_EQ(paletteState, 0);

  // A fade-in that ends shows the palette fully; a fade-out that ends stops its timer.
  fWorld.fadeSteps = 0;
  fWorld.stepsToEnd = 1;
  fWorld.running[kPaletteFadeTimer] = 10;
  FadeStepOf(104, 3, paletteState);
  EXPECT_EQ(paletteState, 3);
  EXPECT_EQ(fWorld.running.count(kPaletteFadeTimer), 1u);
  paletteState = 0;
  FadeStepOf(104, 1, paletteState);
  EXPECT_EQ(paletteState, 0);
  EXPECT_EQ(fWorld.running.count(kPaletteFadeTimer), 0u);

  fWorld.palette = false;
  FadeStepOf(104, 1, paletteState);
  EXPECT_EQ(paletteState, 3);
}

}  // namespace

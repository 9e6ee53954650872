#include <QTest>
#include <chrono>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "framework/target/target_application_qt.h"
#include "target_fixture.h"

using TimersTest = TargetAppTest;

TEST_F(TimersTest, EachKindStartsWithItsInterval) {
  struct Case {
    int16_t kind;
    int64_t interval;
  };
  const Case cases[] = {{kIdleTimer, 100},       {kSlideShowTimer, 5000},
                        {kFadeDelayTimer, 1000}, {kPaletteFadeDelayTimer, 10},
                        {kAutoSaveTimer, 300000}, {kSyncMinuteTimer, 60000},
                        {kMyPlacesTimer, 15000}, {kNotificationHoldTimer, 750},
                        {kNotificationFadeTimer, 10}, {kFadeStepTimer, 10},
                        {kPaletteFadeStepTimer, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StartApplicationTimer(c.kind);
    EXPECT_EQ(fHost.Interval(c.kind), c.interval);
    EXPECT_EQ(fApp.TimerHandle(c.kind), TimerIdForKind(c.kind));
  }
  EXPECT_EQ(TimerIdForKind(kPaletteFadeStepTimer), 0xFFFFFFFFu);
  // Kinds outside the table start nothing.
  for (int16_t kind : {2, 13, 101}) StartApplicationTimer(kind);
  EXPECT_EQ(fHost.fRunning.size(), std::size(cases));
}

TEST_F(TimersTest, RestartKeepsIdleAndSlideShowButRestartsOthers) {
  StartApplicationTimer(kIdleTimer);
  StartApplicationTimer(kIdleTimer);
  EXPECT_EQ(fHost.SetCalls(kIdleTimer), 1);

  StartApplicationTimer(kSlideShowTimer);
  StopApplicationTimer(kSlideShowTimer);
  EXPECT_FALSE(gSlideShowRunning);
  StartApplicationTimer(kSlideShowTimer);
  gSlideShowRunning = false;
  StartApplicationTimer(kSlideShowTimer);  // runs already: only the flag
  EXPECT_TRUE(gSlideShowRunning);
  EXPECT_EQ(fHost.SetCalls(kSlideShowTimer), 2);

  StartApplicationTimer(kAutoSaveTimer);
  StartApplicationTimer(kAutoSaveTimer);
  EXPECT_EQ(fHost.SetCalls(kAutoSaveTimer), 2);
  EXPECT_TRUE(fHost.Running(kAutoSaveTimer));
}

TEST_F(TimersTest, RefusedTimerLeavesTheHandleForTheNextTry) {
  fHost.fRefuse = true;
  StartApplicationTimer(kAutoSaveTimer);
  EXPECT_EQ(fApp.TimerHandle(kAutoSaveTimer), 0u);
  fHost.fRefuse = false;
  StartApplicationTimer(kAutoSaveTimer);
  EXPECT_NE(fApp.TimerHandle(kAutoSaveTimer), 0u);
  fHost.Fire(kAutoSaveTimer);
  EXPECT_EQ(fApp.fAutoSaves, 1);
}

TEST_F(TimersTest, ProceduresCallTheirOperations) {
  for (int16_t kind : {kIdleTimer, kSlideShowTimer, kAutoSaveTimer, kMyPlacesTimer,
                       kNotificationHoldTimer, kNotificationFadeTimer}) {
    StartApplicationTimer(kind);
    fHost.Fire(kind);
  }
  EXPECT_EQ(fApp.fIdleTurns, 1);
  EXPECT_EQ(fApp.fSlideAdvances, 1);
  EXPECT_EQ(fApp.fAutoSaves, 1);
  EXPECT_EQ(fApp.fNotificationSteps, 2);
  EXPECT_EQ(fApp.fActions, std::vector<EActionType>{knUpdateMyPlacesForDocs});
  // Without an application object a firing timer does nothing.
  gApplication = nullptr;
  fHost.Fire(kAutoSaveTimer);
  EXPECT_EQ(fApp.fAutoSaves, 1);
}

TEST_F(TimersTest, OnlyTheTableKindsStop) {
  for (int16_t kind : {kFadeStepTimer, kPaletteFadeStepTimer, kUpdateCatchUpTimer}) {
    StartApplicationTimer(kind);
  }
  for (int16_t kind : {kFadeStepTimer, kPaletteFadeStepTimer, int16_t{2}}) StopApplicationTimer(kind);
  EXPECT_TRUE(fHost.Running(kFadeStepTimer));
  EXPECT_TRUE(fHost.Running(kPaletteFadeStepTimer));
}

TEST_F(TimersTest, InstantDetailsFadeRunsDelayThenSteps) {
  fApp.StartFadeDirection(kInstantDetailsWindowID, 1);  // the same direction: ignored
  EXPECT_FALSE(fHost.Running(kFadeDelayTimer));

  fApp.StartFadeDirection(kInstantDetailsWindowID, 3);  // fade in after 10 ms
  EXPECT_EQ(fHost.Interval(kFadeDelayTimer), 10);
  fHost.Fire(kFadeDelayTimer);
  EXPECT_FALSE(fHost.Running(kFadeDelayTimer));
  EXPECT_EQ(fApp.TimerHandle(kFadeDelayTimer), 0u);
  EXPECT_TRUE(fHost.Running(kFadeStepTimer));
  EXPECT_EQ(fApp.fInstantDetailsFadeState, 1);

  fHost.Fire(kFadeStepTimer);
  fHost.Fire(kFadeStepTimer);
  EXPECT_EQ(fApp.fInstantDetailsFadeState, 2);
  EXPECT_EQ(fApp.fFadeSteps, (std::vector<int16_t>{101, 101}));
  // While it fades, another direction changes nothing.
  fApp.StartFadeDirection(kInstantDetailsWindowID, 1);
  EXPECT_TRUE(fHost.Running(kFadeStepTimer));

  StopApplicationTimer(kFadeDelayTimer);  // the end of the fade
  EXPECT_FALSE(fHost.Running(kFadeStepTimer));
  EXPECT_EQ(fApp.fInstantDetailsFadeState, 3);
}

TEST_F(TimersTest, ArmedFadeIsCancelledByTheOtherDirection) {
  fApp.fInstantDetailsFadeMode = 3;
  fApp.StartFadeDirection(kInstantDetailsWindowID, 1);
  EXPECT_EQ(fHost.Interval(kFadeDelayTimer), 1000);
  fHost.Fire(kFadeDelayTimer);
  ASSERT_EQ(fApp.fInstantDetailsFadeState, 1);
  fApp.StartFadeDirection(kInstantDetailsWindowID, 3);
  EXPECT_TRUE(fHost.fRunning.empty());
  EXPECT_EQ(fApp.fInstantDetailsFadeState, 3);
}

TEST_F(TimersTest, StoppingAFadeDuringItsDelayCancelsIt) {
  fApp.StartFadeDirection(kInstantDetailsWindowID, 3);
  ASSERT_TRUE(fHost.Running(kFadeDelayTimer));
  StopApplicationTimer(kFadeDelayTimer);
  EXPECT_FALSE(fHost.Running(kFadeDelayTimer));
  EXPECT_EQ(fApp.TimerHandle(kFadeDelayTimer), 0u);
  EXPECT_EQ(fApp.fInstantDetailsFadeState, 3);
  fHost.Fire(kFadeDelayTimer);
  EXPECT_FALSE(fHost.Running(kFadeStepTimer));
  EXPECT_TRUE(fApp.fFadeSteps.empty());

  // The palette's delay likewise.
  fApp.StartFadeDirection(104, 2);
  ASSERT_TRUE(fHost.Running(kPaletteFadeDelayTimer));
  StopApplicationTimer(kPaletteFadeDelayTimer);
  EXPECT_FALSE(fHost.Running(kPaletteFadeDelayTimer));
  EXPECT_EQ(fApp.fSlideShowFadeState, 3);
}

TEST_F(TimersTest, PaletteFadeFinishesAtOnceThenFadesOutAfterTwoSeconds) {
  fApp.StartFadeDirection(104, 1);
  EXPECT_TRUE(fApp.fFadeSteps.empty());
  EXPECT_TRUE(fHost.fRunning.empty());

  fApp.fSlideShowFadeState = 2;  // a fade in progress
  fApp.StartFadeDirection(104, 2);
  EXPECT_EQ(fApp.fFadeSteps, std::vector<int16_t>{104});
  EXPECT_EQ(fApp.fSlideShowFadeMode, 1);
  EXPECT_EQ(fHost.Interval(kPaletteFadeDelayTimer), 2000);
  EXPECT_EQ(fApp.fSlideShowFadeState, 1);
  fHost.Fire(kPaletteFadeDelayTimer);
  EXPECT_FALSE(fHost.Running(kPaletteFadeDelayTimer));
  fHost.Fire(kPaletteFadeStepTimer);
  EXPECT_EQ(fApp.fFadeSteps, (std::vector<int16_t>{104, 104}));

  // A step that never reaches the end does not hang the request.
  fApp.fFinishPaletteFade = false;
  fApp.fSlideShowFadeState = 2;
  fApp.StartFadeDirection(104, 3);
  EXPECT_EQ(fApp.fFadeSteps.size(), 2u + 1000u);
}

TEST_F(TimersTest, SyncMinuteDecidesWhenASyncIsDue) {
  struct Case {
    int16_t counterBefore;
    int flag;  // 0 none, else 1-based sync-wanted flag
    bool due;
  };
  const Case cases[] = {{9, 0, true},  {4, 0, false}, {4, 1, true}, {4, 2, false},
                        {3, 2, true},  {3, 3, false}, {4, 3, true}, {4, 4, true},
                        {4, 6, true},  {8, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counterBefore) + " flag " + std::to_string(c.flag));
    fApp.fSyncMinuteCount = c.counterBefore;
    for (bool& f : fApp.fSyncWanted) f = false;
    if (c.flag != 0) fApp.fSyncWanted[c.flag - 1] = true;
    const int syncs = fApp.fSyncs;
    EXPECT_EQ(fApp.SyncMinuteTick(), c.due);
    EXPECT_EQ(fApp.fSyncs - syncs, c.due ? 1 : 0);
    EXPECT_EQ(fApp.fSyncMinuteCount, c.due ? 0 : c.counterBefore + 1);
  }
  // Change kinds map onto the flags: bit 1 flag 1, 4 flag 2, 8 flag 3, 2 flag 4.
  for (bool& f : fApp.fSyncWanted) f = false;
  fApp.MarkSyncNeeded(4 | 2);
  EXPECT_FALSE(fApp.fSyncWanted[0]);
  EXPECT_TRUE(fApp.fSyncWanted[1]);
  EXPECT_FALSE(fApp.fSyncWanted[2]);
  EXPECT_TRUE(fApp.fSyncWanted[3]);
}

TEST_F(TimersTest, StartingTheSyncTimerSyncsAtItsFirstTick) {
  fApp.fSyncMinuteCount = 3;
  fApp.fSyncWanted[1] = true;
  StartApplicationTimer(kSyncMinuteTimer);
  EXPECT_EQ(fApp.fSyncMinuteCount, 9);
  EXPECT_FALSE(fApp.fSyncWanted[1]);
  fHost.Fire(kSyncMinuteTimer);
  EXPECT_EQ(fApp.fSyncs, 1);
}

TEST_F(TimersTest, OverdueUpdateCheckRunsSevenSecondsAfterTheStart) {
  struct Case {
    int64_t setting;
    int64_t period;
  };
  const Case cases[] = {{1, kOneDayMs}, {2, kSevenDaysMs}, {3, kThirtyDaysMs}, {4, kSevenDaysMs}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SetIntSetting(kSettingAutoUpdateInterval, c.setting, true);
    SetDoubleSetting(kSettingLastUpdateTime, GetAbsoluteTime(), true);  // just checked
    StartApplicationTimer(kUpdateCheckTimer);
    EXPECT_EQ(fHost.Interval(kUpdateCheckTimer), c.period);
    EXPECT_FALSE(fHost.Running(kUpdateCatchUpTimer));
    StopApplicationTimer(kUpdateCheckTimer);
  }
  SetIntSetting(kSettingAutoUpdateInterval, 2, true);
  SetDoubleSetting(kSettingLastUpdateTime, GetAbsoluteTime() - 8 * 86400.0, true);
  StartApplicationTimer(kUpdateCheckTimer);
  EXPECT_EQ(fHost.Interval(kUpdateCatchUpTimer), 7000);
  fHost.Fire(kUpdateCatchUpTimer);
  EXPECT_FALSE(fHost.Running(kUpdateCatchUpTimer));
  EXPECT_TRUE(fHost.Running(kUpdateCheckTimer));
  fHost.Fire(kUpdateCheckTimer);
  EXPECT_EQ(fApp.fActions, (std::vector<EActionType>{knCheckAutoUpdates, knCheckAutoUpdates}));
}

// The toolkit timers themselves.
TEST_F(TimersTest, ToolkitTimerDrivesTheIdleTurn) {
  TQtApplicationTimerHost host;
  SetApplicationTimerHost(&host);
  StartApplicationTimer(kIdleTimer);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fApp.fIdleTurns >= 2; }, 5000));
  StopApplicationTimer(kIdleTimer);
  EXPECT_FALSE(host.IsRunning(TimerIdForKind(kIdleTimer)));
  // A one-shot delay kills itself from inside its own signal.
  fApp.StartFadeDirection(kInstantDetailsWindowID, 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fApp.fFadeSteps.empty(); }, 5000));
  EXPECT_FALSE(host.IsRunning(TimerIdForKind(kFadeDelayTimer)));
  StopApplicationTimer(kFadeDelayTimer);
  EXPECT_FALSE(host.IsRunning(TimerIdForKind(kFadeStepTimer)));
  SetApplicationTimerHost(&fHost);
}

TEST_F(TimersTest, ThirtyDayPeriodIsADeadlineCheckedOnceADay) {
  std::chrono::milliseconds now{1000};
  TQtApplicationTimerHost host([&] { return now; });
  SetApplicationTimerHost(&host);
  SetIntSetting(kSettingAutoUpdateInterval, 3, true);
  SetDoubleSetting(kSettingLastUpdateTime, GetAbsoluteTime(), true);
  StartApplicationTimer(kUpdateCheckTimer);
  const uint32_t id = TimerIdForKind(kUpdateCheckTimer);
  ASSERT_TRUE(host.IsRunning(id));
  // The toolkit timer never waits beyond a day, which fits its 32-bit count.
  EXPECT_EQ(host.WaitInterval(id), 86400000);
  for (int day = 1; day < 30; ++day) {
    now += std::chrono::milliseconds(kOneDayMs);
    host.Wake(id);
  }
  EXPECT_TRUE(fApp.fActions.empty());
  now += std::chrono::milliseconds(kOneDayMs);
  host.Wake(id);
  EXPECT_EQ(fApp.fActions, std::vector<EActionType>{knCheckAutoUpdates});
  EXPECT_EQ(host.WaitInterval(id), 86400000);
  StopApplicationTimer(kUpdateCheckTimer);
  SetApplicationTimerHost(&fHost);
}

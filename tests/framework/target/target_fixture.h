#pragma once
// A desktop-layer application object that records the operations the timers,
// keys and idle turn call, installed as the application without its start-up;
// and a timer host whose timers fire only when a test says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/settings_cache.h"
#include "framework/target/application_timers.h"
#include "framework/target/target_application.h"
#include "platform/menus/menus.h"

class TRecordingTargetApp : public TTargetApplication {
 public:
  void DoIdle() override {
    ++fIdleTurns;
    TTargetApplication::DoIdle();
  }
  void FadeStepFor(int16_t target) override {
    fFadeSteps.push_back(target);
    if (target == 104 && fFinishPaletteFade) fSlideShowFadeState = 3;
  }
  void AutoSaveSession() override { ++fAutoSaves; }
  void AutoAdvanceSlideShow() override { ++fSlideAdvances; }
  void StartCloudSync() override { ++fSyncs; }
  void NotificationFadeStep() override { ++fNotificationSteps; }
  void DoMenuCommand(int32_t menu, int32_t item) override { fMenuCommands.push_back({menu, item}); }
  bool DoKeyDown(const QuorvaEvent& event) override {
    fAppKeys.push_back(event.character);
    return true;
  }
  void OpenDocumentFile(const std::u16string& file) override { fOpened.push_back(file); }
  void SlideShowGoto(int32_t where) override { ++fSlideGotos; }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    fActions.push_back(kind);
    // A menu asked to be filled must already be there to fill.
    if (kind == knFixPopupMenu && args.size() == 1) {
      if (const int32_t* number = std::get_if<int32_t>(&args[0])) fMenusToFillFound.push_back(GetMenuByNumber(*number) != nullptr);
    }
    return 1;
  }

  int fIdleTurns = 0;
  int fAutoSaves = 0;
  int fSlideAdvances = 0;
  int fSyncs = 0;
  int fNotificationSteps = 0;
  int fSlideGotos = 0;
  bool fFinishPaletteFade = true;
  std::vector<int16_t> fFadeSteps;
  std::vector<std::pair<int32_t, int32_t>> fMenuCommands;
  std::vector<uint8_t> fAppKeys;
  std::vector<std::u16string> fOpened;
  std::vector<EActionType> fActions;
  std::vector<bool> fMenusToFillFound;
};

// Timers that run while set and fire when the test calls Fire.
class TManualTimerHost : public TApplicationTimerHost {
 public:
  uint32_t SetTimer(uint32_t id, int64_t intervalMs) override {
    ++fSetCalls[id];
    if (fRefuse) return 0;
    fRunning[id] = intervalMs;
    return id;
  }
  bool KillTimer(uint32_t id) override { return fRunning.erase(id) != 0; }
  bool Running(int16_t kind) const { return fRunning.count(TimerIdForKind(kind)) != 0; }
  int64_t Interval(int16_t kind) const {
    auto it = fRunning.find(TimerIdForKind(kind));
    return it == fRunning.end() ? 0 : it->second;
  }
  int SetCalls(int16_t kind) const {
    auto it = fSetCalls.find(TimerIdForKind(kind));
    return it == fSetCalls.end() ? 0 : it->second;
  }
  // Fires a running timer once.
  void Fire(int16_t kind) {
    if (Running(kind)) ApplicationTimerFired(TimerIdForKind(kind));
  }
  std::map<uint32_t, int64_t> fRunning;
  std::map<uint32_t, int> fSetCalls;
  bool fRefuse = false;
};

// The recording application installed as the application, its timers on a
// manual host, its settings in a fresh folder.
class TargetAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = std::filesystem::temp_directory_path() /
           ("qvn-target-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDir);
    std::filesystem::create_directories(fDir);
    SetSettingsPathResolver([this](ESettingsLocation loc) {
      return (fDir / SettingsFileName(loc)).string();
    });
    fSavedApplication = gApplication;
    gApplication = &fApp;
    SetApplicationTimerHost(&fHost);
    gSlideShowRunning = false;
  }
  void TearDown() override {
    SetApplicationTimerHost(nullptr);
    gApplication = fSavedApplication;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    std::filesystem::remove_all(fDir);
  }
  std::filesystem::path fDir;
  TEntryApplication* fSavedApplication = nullptr;
  TRecordingTargetApp fApp;
  TManualTimerHost fHost;
};

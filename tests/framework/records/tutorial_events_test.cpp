#include "framework/records/tutorial_events.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "platform/windows/view.h"

namespace {

// Keeps what the tutorial reports carry.
class TTutorialRecordingApp : public TEntryApplication {
 public:
  void Init() override {}
  void FinishApplicationInit() override {}
  void StartIdleAndFocusMainWindow() override {}
  void RebuildMenus(int16_t) override {}
  void ClearDynamicMenus() override {}
  void FillSessionBackupMenu() override {}
  void AdjustCursor() override {}
  void BeginTerminate() override {}
  bool BeginProgramFinished() const override { return true; }
  bool SafeModeDialogOpen() const override { return false; }

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind != knCheckTutorialAction) return TEntryApplication::HandleActionResponse(kind, args);
    fReports.push_back(args);
    if (args.size() == 7 && std::holds_alternative<void*>(args[4])) {
      fModelSeen = *static_cast<TQuorvaHybrid**>(std::get<void*>(args[4]));
    }
    return 0;
  }
  std::vector<TActionArgs> fReports;
  TQuorvaHybrid* fModelSeen = nullptr;
};

class TutorialEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gApplication;
    gApplication = &fApp;
  }
  void TearDown() override {
    gApplication = fSaved;
    gRunningTutorial = nullptr;
    gTutorialRecording = nullptr;
  }
  TTutorialRecordingApp fApp;
  TEntryApplication* fSaved = nullptr;
  TObj fTutorial;
  TObj fSender;
  TObj fExtra;
};

TEST_F(TutorialEvents, ReportsOnlyWhileATutorialRunsOrRecords) {
  NotifyTutorial("select", "marquee", &fSender, nullptr, 3);
  NotifyTutorialEx("control", "", &fSender, &fExtra, nullptr, 0);
  EXPECT_TRUE(fApp.fReports.empty());

  gTutorialRecording = &fTutorial;
  auto* model = reinterpret_cast<TQuorvaHybrid*>(&fExtra);  // only passed along
  NotifyTutorial("select", "marquee", &fSender, model, 16 * 2 + 1);
  gTutorialRecording = nullptr;
  gRunningTutorial = &fTutorial;
  NotifyTutorialEx("drag", "", nullptr, &fExtra, nullptr, -1);
  ASSERT_EQ(fApp.fReports.size(), 2u);

  const TActionArgs& plain = fApp.fReports[0];
  ASSERT_EQ(plain.size(), 7u);
  EXPECT_EQ(std::get<std::string>(plain[0]), "select");
  EXPECT_EQ(std::get<std::string>(plain[1]), "marquee");
  EXPECT_EQ(std::get<TObj*>(plain[2]), &fSender);
  EXPECT_EQ(std::get<void*>(plain[3]), nullptr);  // a nil pointer, not an object
  EXPECT_EQ(std::get<int32_t>(plain[5]), 33);
  EXPECT_FALSE(std::get<bool>(plain[6]));

  const TActionArgs& ext = fApp.fReports[1];
  EXPECT_EQ(std::get<TObj*>(ext[2]), nullptr);
  EXPECT_EQ(std::get<TObj*>(ext[3]), &fExtra);
  EXPECT_EQ(std::get<int32_t>(ext[5]), -1);
  EXPECT_TRUE(std::get<bool>(ext[6]));
  EXPECT_EQ(fApp.fModelSeen, nullptr);  // the last report's model variable
}

TEST_F(TutorialEvents, SameWindowOnlyWhileATutorialRunsEvenWithTheSettingOff) {
  const bool saved = GetBoolSetting(kSettingKeepSameHyperWorkspace);
  SetBoolSetting(kSettingKeepSameHyperWorkspace, false, true);
  EXPECT_FALSE(SameWindowOnly());
  gTutorialRecording = &fTutorial;  // recording alone does not keep windows
  EXPECT_FALSE(SameWindowOnly());
  gRunningTutorial = &fTutorial;
  EXPECT_TRUE(SameWindowOnly());
  gRunningTutorial = nullptr;
  SetBoolSetting(kSettingKeepSameHyperWorkspace, true, true);
  EXPECT_TRUE(SameWindowOnly());
  SetBoolSetting(kSettingKeepSameHyperWorkspace, saved, true);
}

TEST_F(TutorialEvents, NeutralEventRecords) {
  QuorvaEvent event;
  event.clickCount = 3;
  event.message = 9;
  event.text = "left over";
  InitFrameworkEventRecord(event);
  EXPECT_EQ(event.clickCount, 1);
  EXPECT_EQ(event.character, ' ');
  EXPECT_TRUE(event.textFlag);
  EXPECT_EQ(event.message, 0);
  EXPECT_TRUE(event.text.empty());

  InitEventRecordWithMessage(0x201, false, event);
  EXPECT_EQ(event.message, 0x201);
  EXPECT_FALSE(event.textFlag);
  EXPECT_EQ(event.clickCount, 1);
  EXPECT_FALSE(event.control || event.shift || event.alt || event.windowsKey);  // no keys held
}

}  // namespace

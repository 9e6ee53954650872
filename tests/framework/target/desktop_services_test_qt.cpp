#include "framework/target/desktop_services_qt.h"

#include <QTest>

#include "foundation/setting_descriptors.h"
#include "framework/services/focus_references.h"
#include "framework/target/desktop_fixture.h"
#include "framework/target/focus_sharing.h"
#include "framework/target/target_fixture.h"

namespace {

class TScrollCountingApp : public TRecordingTargetApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knScrollToAbsRef) ++fScrolls;
    return 1;
  }
  int fScrolls = 0;
};

class DesktopServicesQt : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    fLists.fTexts[{kFocusBookCodesList, 43}] = "JHN";
    SetBoolSetting(kSettingScrollWithOtherApps, true);
    InitFocusSharing();
    fSaved = gApplication;
    gApplication = &fApp;
  }
  void TearDown() override {
    StopFocusSharingWatcher();
    EndFocusSharing();
    gApplication = fSaved;
    DesktopTest::TearDown();
  }
  TEntryApplication* fSaved = nullptr;
  TScrollCountingApp fApp;
};

TEST_F(DesktopServicesQt, AVersePublishedByAnotherProgramIsFollowed) {
  StartFocusSharingWatcher();
  // Another program replaces the shared file.
  WriteFile(FocusReferenceFilePath() + ".other", "JHN 3:16");
  std::filesystem::rename(FocusReferenceFilePath() + ".other", FocusReferenceFilePath());
  EXPECT_TRUE(QTest::qWaitFor([this] { return fApp.fScrolls > 0; }, 5000));
  EXPECT_EQ(fApp.fScrolls, 1);
  EXPECT_EQ(gFocusLastReceived, "JHN 3:16");
}

}  // namespace

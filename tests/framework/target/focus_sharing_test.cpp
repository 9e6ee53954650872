#include "framework/target/focus_sharing.h"

#include <vector>

#include "foundation/setting_descriptors.h"
#include "framework/services/focus_references.h"
#include "framework/target/desktop_fixture.h"
#include "framework/target/target_fixture.h"
#include "platform/data/dictionary.h"

namespace {

// Records the verse each scroll request names.
class TScrollRecordingApp : public TRecordingTargetApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knScrollToAbsRef && !args.empty()) {
      auto* dict = dynamic_cast<TDictionary*>(std::get<TObj*>(args[0]));
      int32_t b = 0, c = 0, v = 0;
      GetDictionaryLongIntOK(dict, u"scroll.stdBkNum LONGINT", b);
      GetDictionaryLongIntOK(dict, u"scroll.stdChNum LONGINT", c);
      GetDictionaryLongIntOK(dict, u"scroll.stdVsNum LONGINT", v);
      fScrolls.push_back({b, c, v});
    }
    return 1;
  }
  void ForceInstantDetailsUpdate() override { ++fDetailUpdates; }
  std::vector<std::vector<int32_t>> fScrolls;
  int fDetailUpdates = 0;
};

class FocusSharingTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    fLists.fTexts[{kFocusBookCodesList, 1}] = "GEN";
    fLists.fTexts[{kFocusBookCodesList, 43}] = "JHN";
    InitFocusSharing();
    fSaved = gApplication;
    gApplication = &fApp;
    fAnnounced.clear();
    gFocusAnnounceHook = [](int32_t w, int32_t l) { fAnnounced.push_back({w, l}); };
    SetBoolSetting(kSettingScrollWithOtherApps, true);
  }
  void TearDown() override {
    gFocusAnnounceHook = nullptr;
    gApplication = fSaved;
    EndFocusSharing();
    DesktopTest::TearDown();
  }
  // Another program publishes a verse.
  void Publish(const std::string& text) { WriteFile(FocusReferenceFilePath(), text); }

  static inline std::vector<std::vector<int32_t>> fAnnounced;
  TEntryApplication* fSaved = nullptr;
  TScrollRecordingApp fApp;
};

TEST_F(FocusSharingTest, PublishingTheSameVerseTwiceWritesAndAnnouncesOnce) {
  SendVerseFocus(43, 3, 16);
  std::string text;
  ASSERT_TRUE(ReadVerseFocus(text));
  EXPECT_EQ(text, gFocusLastSent);
  EXPECT_EQ(fAnnounced, (std::vector<std::vector<int32_t>>{{1, 1}, {0, 0}}));
  Publish("other");
  SendVerseFocus(43, 3, 16);
  ASSERT_TRUE(ReadVerseFocus(text));
  EXPECT_EQ(text, "other");
  EXPECT_EQ(fAnnounced.size(), 2u);
  SendVerseFocus(99, 1, 1);  // no code: nothing
  EXPECT_EQ(fAnnounced.size(), 2u);
}

TEST_F(FocusSharingTest, AnotherProgramsVerseIsFollowedOnce) {
  SendVerseFocus(1, 1, 1);
  const std::string own = gFocusLastSent;
  ReceiveVerseFocus(1, 0);  // our own text
  EXPECT_TRUE(fApp.fScrolls.empty());

  ASSERT_EQ(own, "GEN 1:1");
  Publish("JHN 3:16");
  ReceiveVerseFocus(1, 1);  // this program's own announcement
  ReceiveVerseFocus(0, 0);
  EXPECT_TRUE(fApp.fScrolls.empty());
  ReceiveVerseFocus(1, 0);
  ASSERT_EQ(fApp.fScrolls.size(), 1u);
  EXPECT_EQ(fApp.fScrolls[0], (std::vector<int32_t>{43, 3, 16}));
  EXPECT_EQ(fApp.fDetailUpdates, 1);
  ReceiveVerseFocus(1, 0);  // the same text again
  EXPECT_EQ(fApp.fScrolls.size(), 1u);

  Publish("XYZ 1:1");  // unknown book: remembered, not followed
  ReceiveVerseFocus(1, 0);
  EXPECT_EQ(gFocusLastReceived, "XYZ 1:1");
  EXPECT_EQ(fApp.fScrolls.size(), 1u);
}

TEST_F(FocusSharingTest, WithTheSettingOffNothingIsPublishedOrFollowed) {
  SetBoolSetting(kSettingScrollWithOtherApps, false);
  SendVerseFocus(43, 3, 16);
  std::string text;
  EXPECT_FALSE(ReadVerseFocus(text));
  Publish("JHN 3:16");
  ReceiveVerseFocus(1, 0);
  EXPECT_TRUE(fApp.fScrolls.empty());
  EXPECT_TRUE(fAnnounced.empty());
  EXPECT_EQ(gFocusLastReceived, "");
}

}  // namespace

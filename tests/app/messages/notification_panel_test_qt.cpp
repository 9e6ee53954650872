// The notification panel as the application object shows it: its frame, its
// window (a no-keyboard overlay), the fade on the application timers (20
// steps of 10 ms in, 750 ms shown, 20 steps out, then the closing list), a
// newer panel replacing it and a click closing it.

#include "app/messages/notification_panel.h"

#include <memory>
#include <string>

#include "app/messages/notification_fade.h"
#include "app/sessions/app_workspace_fixture.h"
#include "framework/strings_file.h"
#include "framework/target/application_timers.h"
#include "platform/text/string_lists.h"
#include "platform/windows/native_window.h"

namespace {

// "Stack of “%@”": a list entry with an insert.
constexpr int16_t kList = 9170;
constexpr int16_t kIndex = 1;
const Rect kReference{300, 200, 340, 600};

class NotificationPanelTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    SetStringsResourcesFolder("");
    fSavedStrings = gLocalizableStrResource;
    gLocalizableStrResource = fLocal.get();
    SetApplicationTimerHost(&fHost);
    InstallNotificationPanel();
  }
  void TearDown() override {
    RemoveNotificationPanel();
    SetApplicationTimerHost(nullptr);
    gLocalizableStrResource = fSavedStrings;
    fProg.FreeAllWindows();
    gApplication = &fApp;
    WorkspaceTest::TearDown();
  }
  static TWindow* Shown() { return static_cast<TWindow*>(Notifications().Window()); }
  static TNativeWindow* Native(TWindow* w) { return w != nullptr ? w->GetNativeWindow() : nullptr; }
  // Ticks of whichever notification timer runs.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      if (fHost.Running(kNotificationFadeTimer)) {
        fHost.Fire(kNotificationFadeTimer);
      } else {
        fHost.Fire(kNotificationHoldTimer);
      }
    }
  }
  TAppWorkspaceProg fProg;
  TManualTimerHost fHost;
  std::unique_ptr<TStrResource> fLocal;
  TProtoStrResource* fSavedStrings = nullptr;
};

TEST(NotificationPanelFrame, IsTheTextPlus24WideAnd24HighCentredOnTheReference) {
  struct Case {
    Rect reference;
    int32_t textWidth;
    Rect want;
  };
  const Case cases[] = {
      {{100, 200, 140, 400}, 100, {108, 238, 132, 362}},
      {{0, 0, 0, 0}, 0, {-12, -12, 12, 12}},
      {{50, 10, 51, 11}, 61, {38, -32, 62, 53}},  // halves round towards zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textWidth);
    const Rect r = NotificationPanelFrame(c.reference, c.textWidth);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
}

TEST_F(NotificationPanelTest, FadesInStaysAndFadesOutOnTheApplicationTimers) {
  fProg.ShowNotification(kList, kIndex, kReference, u"Romans");
  TWindow* window = Shown();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetKind(), kNotificationWindowKind);
  auto* doc = dynamic_cast<TNotificationDoc*>(GetWindowDocument(window));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->fMessage, u"Stack of \u201CRomans\u201D");
  EXPECT_NE(dynamic_cast<TNotificationDocView*>(doc->GetView()), nullptr);
  // Not the application's popover, nor one of its document windows.
  EXPECT_EQ(fProg.fMainWindow, nullptr);
  EXPECT_EQ(fProg.fWindows.IndexOf(window), 0);
  TNativeWindow* native = Native(window);
  ASSERT_NE(native, nullptr);
  EXPECT_TRUE(native->IsVisible());
  EXPECT_EQ(native->Alpha(), 0);
  // 24 high, centred on the reference (an odd width leaves half a unit).
  const TNativeRect frame = native->GetFrameRect();
  EXPECT_EQ(frame.Height(), 24);
  EXPECT_NEAR(frame.Left + frame.Right, kReference.left + kReference.right, 1);
  EXPECT_EQ(frame.Top + frame.Bottom, kReference.top + kReference.bottom);

  EXPECT_EQ(fProg.fNotificationFadeState, 1);
  EXPECT_EQ(fHost.Interval(kNotificationFadeTimer), 10);
  Tick(19);
  EXPECT_EQ(Notifications().State(), kNotificationFadingIn);
  EXPECT_EQ(native->Alpha(), 242);  // 0.95
  Tick(1);
  EXPECT_EQ(fProg.fNotificationFadeState, 2);
  EXPECT_EQ(native->Alpha(), 255);
  EXPECT_FLOAT_EQ(doc->fOpacity, 1.0f);
  EXPECT_FALSE(fHost.Running(kNotificationFadeTimer));
  EXPECT_EQ(fHost.Interval(kNotificationHoldTimer), 750);

  Tick(1);  // the 750 ms are over
  EXPECT_EQ(fProg.fNotificationFadeState, 3);
  EXPECT_FALSE(fHost.Running(kNotificationHoldTimer));
  EXPECT_EQ(fHost.Interval(kNotificationFadeTimer), 10);
  Tick(19);
  EXPECT_EQ(fProg.fClosingWindows.IndexOf(window), 0);
  Tick(1);
  EXPECT_EQ(native->Alpha(), 0);
  EXPECT_EQ(fProg.fClosingWindows.IndexOf(window), 1);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(fHost.Running(kNotificationFadeTimer));
  EXPECT_FALSE(fHost.Running(kNotificationHoldTimer));

  // Freed by the idle turn later; nothing of it is left to the next panel.
  fProg.fClosingWindows.FreeFirst();
  fProg.ShowNotification(kList, kIndex, kReference, u"John");
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Notifications().State(), kNotificationFadingIn);
}

TEST_F(NotificationPanelTest, ANewPanelReplacesTheShownOneAndAClickClosesIt) {
  fProg.ShowNotification(kList, kIndex, kReference, u"Romans");
  ASSERT_NE(Shown(), nullptr);
  Tick(30);  // shown, then fading out
  ASSERT_EQ(Notifications().State(), kNotificationFadingOut);

  fProg.ShowNotification(kList, kIndex, kReference, u"John");
  TWindow* second = Shown();
  ASSERT_NE(second, nullptr);
  // The first went at once: it waits in no list, and the new one starts from 0.
  EXPECT_EQ(fProg.fClosingWindows.Count(), 0);
  EXPECT_EQ(Native(second)->Alpha(), 0);
  EXPECT_EQ(fProg.fNotificationFadeState, 1);
  EXPECT_FALSE(fHost.Running(kNotificationHoldTimer));
  EXPECT_TRUE(fHost.Running(kNotificationFadeTimer));

  // A click queues the window; freeing it stops the fade for good.
  auto* doc = dynamic_cast<TNotificationDoc*>(GetWindowDocument(second));
  ASSERT_NE(doc, nullptr);
  bool handled = false;
  doc->GetView()->Click(QuorvaEvent{}, handled, Point{5, 5});
  EXPECT_TRUE(handled);
  EXPECT_EQ(fProg.fClosingWindows.IndexOf(second), 1);
  fProg.fClosingWindows.FreeFirst();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(fHost.Running(kNotificationFadeTimer));
  Tick(5);
  EXPECT_EQ(fProg.fClosingWindows.Count(), 0);
}

}  // namespace

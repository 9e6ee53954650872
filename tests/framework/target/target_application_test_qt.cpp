#include <QApplication>
#include <QTest>
#include <cstring>
#include <fstream>
#include <thread>

#include "foundation/action_queue.h"
#include "foundation/crash_log.h"
#include "foundation/threads.h"
#include "../documents/fake_native_windows.h"
#include "foundation/setting_descriptors.h"
#include "framework/records/window_queries.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/white_label.h"
#include "framework/target/window_classes.h"
#include "support/temp_path_override.h"
#include "support/recording_alert_sink.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "scoped_qt_windows.h"
#include "target_fixture.h"

namespace {

int gQuitCode = -1;
int gQuitCalls = 0;
void RecordQuit(int code) {
  gQuitCode = code;
  ++gQuitCalls;
}

}  // namespace

TEST(WindowClasses, RegistrationRecordsTheWindowObjectClasses) {
  ASSERT_TRUE(RegisterWindowClasses());
  const char* const expected[] = {"QuorvaDetachedDoc",    "QuorvaFloatChild",  "QuorvaChild",
                                  "QuorvaChildWorkspace", "QuorvaDialog",      "QuorvaModelessDialog",
                                  "QuorvaSheet",          "QuorvaOwnerControl", "QuorvaOverlayWnd",
                                  "QuorvaOverlayNoKeyboard"};
  for (int slot = 1; slot <= kClassAtomSlots; ++slot) {
    SCOPED_TRACE(slot);
    if (slot <= 10) {
      ASSERT_NE(ClassAtomSlot(slot), nullptr);
      EXPECT_STREQ(ClassAtomSlot(slot), expected[slot - 1]);
    } else {
      EXPECT_EQ(ClassAtomSlot(slot), nullptr);
    }
  }
  for (const char* name : {"Qvn14Window", "QuorvaViewWindow", "QuorvaQuickEntryCtrl"}) {
    EXPECT_FALSE(IsRecordedWindowClass(name)) << name;
  }
}

TEST(WindowClasses, ACountedFailureStopsTheRestButTheMainClassDoesNot) {
  EXPECT_TRUE(RegisterWindowClasses("Qvn14Window"));
  EXPECT_FALSE(RegisterWindowClasses("QuorvaChild"));
  EXPECT_TRUE(IsRecordedWindowClass("QuorvaFloatChild"));
  EXPECT_FALSE(IsRecordedWindowClass("QuorvaChild"));
  EXPECT_FALSE(IsRecordedWindowClass("QuorvaDialog"));  // never reached
  EXPECT_EQ(ClassAtomSlot(3), nullptr);
  ASSERT_TRUE(RegisterWindowClasses());
}

TEST(WindowClasses, OwnWindowTestKnowsEveryWindowObjectClass) {
  ScopedQtWindows qt;
  ASSERT_TRUE(RegisterWindowClasses());
  const TWindowClassInfo* table = WindowClassTable();
  for (int i = 0; i < kWindowClassCount; ++i) {
    if (!table[i].atomKept) continue;
    SCOPED_TRACE(table[i].name);
    TNativeWindowSpec spec;
    spec.className = table[i].name;
    spec.style = kWsPopup;
    spec.rect = TNativeRect{0, 0, 50, 50};
    TNativeWindow* w = NativeWindowSystem()->CreateWindow(spec);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsOwnWindowClass(w));
    w->Destroy();
  }
}

TEST(WindowClasses, MainWindowIsHiddenAndStaysHidden) {
  EXPECT_EQ(CreateMainWindow(), nullptr) << "no window system, no main window";
  ScopedQtWindows qt;
  TNativeWindow* main = CreateMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->WindowClass(), "Qvn14Window");
  EXPECT_TRUE(main->HasMenuBar());
  main->Show(true, true);
  main->ShowMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(main->IsVisible());
  // Not among the desktop's windows.
  EXPECT_NE(NativeWindowSystem()->TopWindow(), main);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_NE(w->objectName(), QStringLiteral("Qvn14Window"));
  }
  main->Destroy();
  EXPECT_FALSE(IsNativeWindow(main));
}

using TargetApplication = TargetAppTest;

TEST_F(TargetApplication, StartupArgumentOpensLinksAndFilesOnly) {
  const std::filesystem::path file = fDir / "Notes.qvn";
  std::ofstream(file) << "x";
  TActionQueue* savedQueue = gActionQueue;
  gActionQueue = nullptr;  // the link comes straight to the application
  fApp.OpenStartupArgument(u"quorvandel://ref/John3.16");
  fApp.OpenStartupArgument(file.u16string());
  fApp.OpenStartupArgument((fDir / "missing.qvn").u16string());
  fApp.OpenStartupArgument(fDir.u16string());  // a folder is no document
  gActionQueue = savedQueue;
  EXPECT_EQ(fApp.fActions, std::vector<EActionType>{knProcessURL});
  EXPECT_EQ(fApp.fOpened, std::vector<std::u16string>{file.u16string()});
}

TEST_F(TargetApplication, BeginProgramStartsAutoSaveAndMyPlaces) {
  fApp.BeginProgram();
  EXPECT_TRUE(fHost.Running(kAutoSaveTimer));
  EXPECT_TRUE(fHost.Running(kMyPlacesTimer));
  EXPECT_FALSE(fHost.Running(kIdleTimer));
  // The first idle turn after it finishes the start-up: the idle timer runs.
  fApp.DoIdle();
  EXPECT_TRUE(fHost.Running(kIdleTimer));
}

TEST_F(TargetApplication, WindowLayerStartsOrStopsTheStartup) {
  TRecordingAlertSink sink;
  TAlertSink* savedSink = GetAlertSink();
  SetAlertSink(&sink);
  gQuitCalls = 0;
  gTargetHooks.quitMessageLoop = &RecordQuit;
  {
    // A class that cannot be set up: one box, no main window.
    ScopedQtWindows qt;
    gTargetHooks.failingWindowClass = "QuorvaDialog";
    EXPECT_FALSE(fApp.StartWindowLayer());
    gTargetHooks.failingWindowClass = nullptr;
    ASSERT_EQ(sink.fShown.size(), 1u);
    EXPECT_EQ(sink.fShown[0].fText, u"Register App Name failed");
    EXPECT_EQ(gHiddenMainWindow, nullptr);
  }
  {
    // No main window: our own loop stops; no other program is told anything.
    TNativeWindowSystem* saved = NativeWindowSystem();
    SetNativeWindowSystem(nullptr);
    gStartupFailed = false;
    EXPECT_TRUE(fApp.StartWindowLayer());
    SetNativeWindowSystem(saved);
    EXPECT_TRUE(gStartupFailed);
    EXPECT_TRUE(gStopMessageLoop);
    EXPECT_EQ(gQuitCalls, 0);
    gStopMessageLoop = false;
    gStartupFailed = false;
  }
  {
    ScopedQtWindows qt;
    EXPECT_TRUE(fApp.StartWindowLayer());
    ASSERT_NE(gHiddenMainWindow, nullptr);
    EXPECT_EQ(gMainWindow, gHiddenMainWindow);
    EXPECT_FALSE(gHiddenMainWindow->IsVisible());
    EXPECT_FALSE(gStartupFailed);
    gHiddenMainWindow->Destroy();
    gHiddenMainWindow = gMainWindow = nullptr;
  }
  EXPECT_EQ(sink.fShown.size(), 1u);
  gTargetHooks.quitMessageLoop = nullptr;
  SetAlertSink(savedSink);
}

TEST_F(TargetApplication, TerminateEndsOnlyOurOwnLoop) {
  gQuitCalls = 0;
  gTargetHooks.quitMessageLoop = &RecordQuit;
  fApp.Terminate();
  gTargetHooks.quitMessageLoop = nullptr;
  gStopMessageLoop = false;
  EXPECT_EQ(gQuitCalls, 1);
  EXPECT_EQ(gQuitCode, 18);
  EXPECT_TRUE(fApp.IsTerminating());
}

TEST_F(TargetApplication, ActivationFollowsTheFlags) {
  fApp.HandleAppActivate();
  EXPECT_TRUE(fApp.fActivated);
  EXPECT_FALSE(fApp.fActivatedOnce) << "settings not read yet";
  fApp.fSettingsReady = true;
  fApp.HandleAppActivate();
  EXPECT_TRUE(fApp.fActivatedOnce);
  fApp.HandleAppDeactivate();
  EXPECT_FALSE(fApp.fActivated);
}

namespace {

class TIdleWindow : public TWindow {
 public:
  explicit TIdleWindow(int* deaths = nullptr)
      : TWindow(kDocumentWindowKind, nullptr, false, false, false, false), fDeaths(deaths) {}
  ~TIdleWindow() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  void Select() override { ++fSelects; }
  int* fDeaths;
  int fSelects = 0;
};

}  // namespace

TEST_F(TargetApplication, IdleTurnFreesOneClosingWindowAtATime) {
  TFakeNativeSystem system;
  int deaths = 0;
  auto* first = new TIdleWindow(&deaths);
  auto* second = new TIdleWindow(&deaths);
  fApp.fWindows.Remove(first);
  fApp.fWindows.Remove(second);
  fApp.fClosingWindows.AddUnique(second);
  fApp.fClosingWindows.AddUnique(first);
  fApp.DoIdle();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(fApp.fClosingWindows.GetWindow(1), second);
  fApp.DoIdle();
  EXPECT_EQ(deaths, 2);
}

TEST_F(TargetApplication, IdleTurnBringsForwardTheWindowBehindAMinimisedOne) {
  TFakeNativeSystem system;
  TIdleWindow behind;
  TIdleWindow front;
  for (TIdleWindow* w : {&behind, &front}) {
    fApp.fWindows.Remove(w);
    w->ShowWindow(true);
  }
  fApp.fWindows.AddUnique(&behind);
  fApp.fWindows.AddUnique(&front);
  ASSERT_NE(front.GetNativeWindow(), nullptr);
  front.GetNativeWindow()->ShowMinimized();
  fApp.fInactive = true;  // an inactive program leaves the windows alone
  fApp.DoIdle();
  EXPECT_EQ(behind.fSelects, 0);
  fApp.fInactive = false;
  fApp.DoIdle();
  EXPECT_EQ(behind.fSelects, 1);
  EXPECT_EQ(front.fSelects, 0);
  fApp.fWindows.Remove(&front);
  fApp.fWindows.Remove(&behind);
}

TEST_F(TargetApplication, FloatingWindowsShowAndHideOnTheMainThreadOnly) {
  if (!IsMainThread()) RegisterThreadName("Main Thread");
  TFakeNativeSystem system;
  TWindow a(kDocumentWindowKind, nullptr, false, true, false, false);
  TWindow b(kDocumentWindowKind, nullptr, false, true, false, false);
  TWindow closing(kDocumentWindowKind, nullptr, false, true, false, false);
  closing.fClosing = true;
  for (TWindow* w : {&a, &b, &closing}) {
    fApp.fFloatingWindows.AddUnique(w);
    ASSERT_NE(w->GetNativeWindow(), nullptr);
  }
  std::thread worker([&] { fApp.ShowFloatingWindows(true, true); });
  worker.join();
  EXPECT_FALSE(a.GetNativeWindow()->IsVisible()) << "not from another thread";
  fApp.ShowFloatingWindows(true, true);
  EXPECT_TRUE(a.GetNativeWindow()->IsVisible());
  EXPECT_TRUE(b.GetNativeWindow()->IsVisible());
  EXPECT_FALSE(closing.GetNativeWindow()->IsVisible());
  fApp.ShowFloatingWindows(false, false);
  EXPECT_FALSE(a.GetNativeWindow()->IsVisible());
  EXPECT_FALSE(b.GetNativeWindow()->IsVisible());
  for (TWindow* w : {&a, &b, &closing}) fApp.fFloatingWindows.Remove(w);
}

TEST(TargetApplicationValues, WheelDeltaPerLine) {
  struct Case {
    int32_t lines;
    int16_t delta;
  };
  const Case cases[] = {{0, 0}, {-1, 0}, {1, 120}, {3, 40}, {7, 17}, {200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(WheelDeltaPerLine(c.lines), c.delta);
  }
}

namespace {

class TCommandDoc : public TDocument {
 public:
  explicit TCommandDoc(TQuorvaModel* owner) : TDocument(owner, 1) {}
  bool DoMenuCommand(int16_t command) override {
    fCommands.push_back(command);
    return true;
  }
  std::vector<int16_t> fCommands;
};

// A window whose owner the test names.
class TOwnedWindow : public TWindow {
 public:
  TOwnedWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  using TQuorvaWindow::SetOwnerHandle;
};

int gDarkSwitches = 0;
bool gDesktopDark = false;

}  // namespace

TEST_F(TargetApplication, CommandKeysGoToThePopUpWindowWhileThereIsOne) {
  TFakeNativeSystem system;
  TWindow front(kDocumentWindowKind, nullptr, false, false, false, false);
  auto* frontDoc = new TCommandDoc(front.GetRootModel());
  ASSERT_TRUE(front.AddDocument(frontDoc));
  front.ShowWindow(true);
  EXPECT_TRUE(fApp.DoCommandKey(40));
  EXPECT_EQ(frontDoc->fCommands, std::vector<int16_t>{40});

  {
    TWindow popup(kDocumentWindowKind, nullptr, false, false, true, false);
    ASSERT_EQ(fApp.fMainWindow, &popup);
    auto* popupDoc = new TCommandDoc(popup.GetRootModel());
    ASSERT_TRUE(popup.AddDocument(popupDoc));
    popup.ShowWindow(true);
    EXPECT_TRUE(fApp.DoCommandKey(41));
    EXPECT_EQ(popupDoc->fCommands, std::vector<int16_t>{41});
    EXPECT_EQ(frontDoc->fCommands, std::vector<int16_t>{40});
    EXPECT_TRUE(fApp.DoCommandKey(13));
    EXPECT_TRUE(popup.GetNativeWindow()->IsMinimized()) << "minimise takes the pop-up";
    EXPECT_FALSE(front.GetNativeWindow()->IsMinimized());

    // A pop-up already on its way out no longer takes the keys.
    fApp.fClosingWindows.AddUnique(&popup);
    EXPECT_TRUE(fApp.DoCommandKey(42));
    EXPECT_EQ(frontDoc->fCommands, (std::vector<int16_t>{40, 42}));
    fApp.fClosingWindows.Remove(&popup);
  }
  fApp.fWindows.Remove(&front);
}

TEST_F(TargetApplication, IdleTurnFollowsTheDesktopsDarkModeWhenAsked) {
  TTargetHooks saved = gTargetHooks;
  void (*savedSwitch)() = gDarkModeSwitchProc;
  gTargetHooks.systemDarkMode = [] { return gDesktopDark; };
  gDarkModeSwitchProc = [] { ++gDarkSwitches; };
  struct Case {
    bool match, desktopDark, nightMode;
    int switches;
  };
  const Case cases[] = {{true, true, false, 1}, {true, false, true, 1}, {true, true, true, 0},
                        {true, false, false, 0}, {false, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.match << c.desktopDark << c.nightMode);
    SetBoolSetting(kSettingMatchSystemDarkMode, c.match);
    SetBoolSetting(kSettingIsNightMode, c.nightMode);
    gDesktopDark = c.desktopDark;
    gDarkSwitches = 0;
    fApp.DoIdle();
    EXPECT_EQ(gDarkSwitches, c.switches);
  }
  gDarkModeSwitchProc = savedSwitch;
  gTargetHooks = saved;
}

TEST_F(TargetApplication, ActivationKeepsPalettesAwayWhilePrintingAndShowsTheOwnedWindowAgain) {
  if (!IsMainThread()) RegisterThreadName("Main Thread");
  TFakeNativeSystem system;
  fApp.fSettingsReady = true;
  TWindow palette(kDocumentWindowKind, nullptr, false, true, false, false);
  fApp.fFloatingWindows.AddUnique(&palette);
  ASSERT_NE(palette.GetNativeWindow(), nullptr);
  gPrintingInProgress = true;
  fApp.HandleAppActivate();
  EXPECT_FALSE(palette.GetNativeWindow()->IsVisible()) << "not over a print job";
  gPrintingInProgress = false;
  fApp.HandleAppActivate();
  EXPECT_TRUE(palette.GetNativeWindow()->IsVisible());
  fApp.fFloatingWindows.Remove(&palette);

  // An owned window that is the only document window comes back maximised;
  // beside another window it is only shown.
  TWindow owner(kDocumentWindowKind, nullptr, false, false, false, false);
  TOwnedWindow owned;
  fApp.fWindows.Remove(&owner);
  ASSERT_NE(owner.GetNativeWindow(), nullptr);
  owned.SetOwnerHandle(owner.GetNativeWindow());
  owned.ShowWindow(true);
  ASSERT_EQ(fApp.fWindows.GetFrontWindow(), &owned);
  fApp.HandleAppActivate();
  EXPECT_TRUE(owned.GetNativeWindow()->IsVisible());
  EXPECT_TRUE(owned.GetNativeWindow()->IsMaximized());
  owned.GetNativeWindow()->ShowNormal();
  owner.ShowWindow(true);
  fApp.fWindows.AddUnique(&owner);
  fApp.fWindows.MoveToFront(&owned);
  ASSERT_EQ(fApp.fWindows.GetFrontWindow(), &owned);
  fApp.HandleAppActivate();
  EXPECT_TRUE(owned.GetNativeWindow()->IsVisible());
  EXPECT_FALSE(owned.GetNativeWindow()->IsMaximized());
  fApp.fWindows.Remove(&owned);
  fApp.fWindows.Remove(&owner);
}

TEST_F(TargetApplication, OnlyAForcedShowingTouchesTheTutorialsWindow) {
  if (!IsMainThread()) RegisterThreadName("Main Thread");
  TFakeNativeSystem system;
  TWindow tutorial(kDocumentWindowKind, nullptr, false, true, false, false);
  TWindow palette(kDocumentWindowKind, nullptr, false, true, false, false);
  for (TWindow* w : {&tutorial, &palette}) fApp.fFloatingWindows.AddUnique(w);
  gRunningTutorialWindow = &tutorial;
  fApp.ShowFloatingWindows(true, false);
  EXPECT_FALSE(tutorial.GetNativeWindow()->IsVisible());
  EXPECT_TRUE(palette.GetNativeWindow()->IsVisible());
  fApp.ShowFloatingWindows(true, true);
  EXPECT_TRUE(tutorial.GetNativeWindow()->IsVisible());
  fApp.ShowFloatingWindows(false, false);
  EXPECT_TRUE(tutorial.GetNativeWindow()->IsVisible());
  EXPECT_FALSE(palette.GetNativeWindow()->IsVisible());
  gRunningTutorialWindow = nullptr;
  for (TWindow* w : {&tutorial, &palette}) fApp.fFloatingWindows.Remove(w);
}

TEST(WhiteLabel, TheBrandingFileNamesTheEditionOnlyWhenWellFormed) {
  // Byte i of a record is stored 0x2B + 7 i higher.
  auto scrambled = [](const std::string& text) {
    std::string out(1, static_cast<char>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) out += static_cast<char>(static_cast<uint8_t>(text[i]) + 0x2B + 7 * i);
    return out;
  };
  // "Whitelabel" as stored: its length, then 0x57+0x2B, 0x68+0x32, ...
  const std::string golden("\x0A\x82\x9A\xA2\xB4\xAC\xBA\xB6\xBE\xC8\xD6", 11);
  EXPECT_EQ(scrambled("Whitelabel"), golden);
  TTempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  };
  const Case cases[] = {
      {"partner", scrambled("Whitelabel") + scrambled("Quorvandel Partner"), "Quorvandel Partner"},
      {"case differs", scrambled("whitelabel") + scrambled("Quorvandel Partner"), ""},
      {"no edition", scrambled("Whitelabel"), ""},
      {"cut short", scrambled("Whitelabel") + scrambled("Quorvandel Partner").substr(0, 6), ""},
      {"plain text", std::string("\x0AWhitelabel\x05Other", 17), ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path() + "branding";
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(ReadWhiteLabelFile(path), c.want);
  }
  EXPECT_EQ(ReadWhiteLabelFile(folder.Path() + "missing"), "");
}

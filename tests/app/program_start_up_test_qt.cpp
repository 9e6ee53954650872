#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app/core/app_core.h"
#include "app/messages/notification_fade.h"
#include "app/messages/notification_panel.h"
#include "app/my_prog.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "framework/target/target_application_qt.h"
#include "framework/strings_file.h"
#include "platform/menus/accel_list.h"
#include "platform/services/alerts.h"
#include "platform/services/alerts_qt.h"
#include "platform/services/clipboard.h"
#include "platform/windows/cursors.h"
#include "platform/files/file.h"
#include "platform/fonts/font_cache.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/images/icon_cache.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_qt.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "platform/drawing/themed_painting.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"
#include "qvnutils/drag_drop.h"
#include "support/program_start.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> gCommands;

// The program's application object, with its menu commands recorded.
class TRecordingProg : public TMyProg {
 public:
  void DoMenuCommand(int32_t menuNumber, int32_t position) override {
    gCommands.emplace_back(menuNumber, position);
  }
};
TEntryApplication* CreateRecordingProg() { return new TRecordingProg(); }

class TDocumentWindow : public TQuorvaWindow {
 public:
  TDocumentWindow() : TQuorvaWindow(315, nullptr, nullptr, false, true, false) {}
  ~TDocumentWindow() override { DestroyNativeWindow(this); }
};

// The entry's sequence without the message loop: unit start-up, the application
// object's start-up, its release, the font loader, the units' shut-down.
class ProgramStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    InstallApplicationQtHooks();
    ProgramUnitsStartUp();
  }
  void TearDown() override {
    if (gApplication != nullptr) FreeApplication();
    UnregisterPrivateFontLoader();
    ProgramUnitsShutDown();
    gApplicationToolkit = TApplicationToolkit();
    gCopyAlertReportHook = nullptr;
    SetStringsResourcesFolder("");
    FreeAllSettingsCaches();
    gCommands.clear();
  }
  TTempPathOverride fOverride;
};

TEST_F(ProgramStartUpTest, StartUpInstallsTheServicesAndShutDownTakesThemBack) {
  StartApplication(&CreateRecordingProg);
  ASSERT_NE(TheApplication(), nullptr);
  EXPECT_TRUE(gApplication->BeginProgramFinished());

  // String lists from the shipped files, both the localizable and the internal one.
  std::u16string text;
  GetListString(140, 22, text);
  EXPECT_EQ(text, u"Don't Save");
  GetListString(10453, 17, text);
  EXPECT_EQ(text, u"Resources");

  // The lower layers' hooks point at the toolkit and the application.
  EXPECT_NE(dynamic_cast<TQtAlertSink*>(GetAlertSink()), nullptr);
  EXPECT_NE(gCopyAlertReportHook, nullptr);
  EXPECT_NE(gAlertArrowCursorHook, nullptr);
  EXPECT_NE(gFrontOwnWindowHook, nullptr);
  EXPECT_NE(gFrontWorkspaceWindowHook, nullptr);
  EXPECT_EQ(gFileErrorAlertHook.load(), &ShowTFileErrorAlert);
  EXPECT_NE(NativeWindowSystem(), nullptr);
  EXPECT_NE(InputSystem(), nullptr);
  EXPECT_NE(GetFontBackend(), nullptr);
  EXPECT_NE(GetClipboardAccess(), nullptr);
  EXPECT_NE(gSystemControlColorsProc, nullptr);
  EXPECT_NE(gSystemFonts.small, nullptr);
  EXPECT_NE(gSystemFonts.tinyBold, nullptr);
  ASSERT_NE(gIconCache, nullptr);
  EXPECT_NE(gAccelList, nullptr);
  EXPECT_EQ(gModalDialogCount, -1);

  // Alerts fall back on the workspace the default start-up opened, and
  // setting the arrow works.
  EXPECT_NE(gFrontWorkspaceWindowHook(), nullptr);
  gAlertArrowCursorHook();
  EXPECT_EQ(CurrentCursorID(), 0);

  // A menu shows on the toolkit and its choices reach the application object.
  TMenu* menu = NewPopupMenu(133, "");
  AppendMenuItem(menu, u"One");
  AppendMenuItem(menu, u"Two");
  ASSERT_NE(QtMenuOf(menu), nullptr);
  ASSERT_EQ(QtMenuOf(menu)->actions().size(), 2);
  QtMenuOf(menu)->actions()[1]->trigger();
  EXPECT_EQ(gCommands, (std::vector<std::pair<int32_t, int32_t>>{{133, 2}}));
  FreeMenu(menu);

  // A document window opens on the toolkit.
  {
    TDocumentWindow window;
    ASSERT_TRUE(TQuorvaWindow::HasNativeWindow(&window));
    auto* native = static_cast<TQtNativeWindow*>(window.GetNativeWindow());
    ASSERT_NE(native->Widget(), nullptr);
    window.ShowWindow(true);
    EXPECT_TRUE(window.IsVisible());
    // The utility library has the toolkit's drags: the window takes drops.
    void* target = nullptr;
    ASSERT_EQ(RegisterBWDropWindow(window.GetNativeWindow(), &target, 1), 0);
    EXPECT_NE(target, nullptr);
    EXPECT_TRUE(native->Widget()->acceptDrops());
    UnregisterBWDropWindow(window.GetNativeWindow(), target);
  }

  FreeApplication();
  EXPECT_EQ(TheApplication(), nullptr);
  EXPECT_EQ(GetAlertSink(), nullptr);
  EXPECT_EQ(gIconCache, nullptr);
  EXPECT_EQ(gAccelList, nullptr);
  EXPECT_EQ(gMenuChoiceProc, nullptr);
  EXPECT_EQ(gMenuPeerFactory, nullptr);
  EXPECT_EQ(gFileErrorAlertHook.load(), nullptr);
  EXPECT_EQ(NativeWindowSystem(), nullptr);
  EXPECT_EQ(InputSystem(), nullptr);
  EXPECT_EQ(GetClipboardAccess(), nullptr);
  EXPECT_EQ(gSystemControlColorsProc, nullptr);
  void* target = nullptr;
  EXPECT_EQ(RegisterBWDropWindow(nullptr, &target, 1), -1);
  EXPECT_EQ(gLocalizableStrResource, nullptr);
  EXPECT_EQ(gSystemFonts.small, nullptr);
  GetListString(140, 22, text);
  EXPECT_EQ(text, u"");
}

// The started program's notification panel on the toolkit's own timers: it
// fades in over the front window, shows its message and goes away by itself.
TEST_F(ProgramStartUpTest, ANotificationShowsOverTheProgramAndGoesAwayByItself) {
  // The program's timers and window procedures, as its entry installs them.
  InstallTargetQtHooks();
  StartApplication(&CreateRecordingProg);
  TProtoProg* prog = TheProtoProg();
  ASSERT_NE(prog, nullptr);
  ASSERT_NE(gFadeHooks.makeNotification, nullptr);
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  };

  // "Stack of “%@”", centred on a rectangle of the screen.
  prog->ShowNotification(9170, 1, Rect{200, 300, 240, 700}, u"Romans");
  auto* window = static_cast<TWindow*>(Notifications().Window());
  ASSERT_NE(window, nullptr);
  auto* native = dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow());
  ASSERT_NE(native, nullptr);
  QPointer<QWidget> widget = native->Widget();
  ASSERT_FALSE(widget.isNull());
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(native->Alpha(), 0);

  ASSERT_TRUE(waitFor([] { return Notifications().State() == kNotificationShown; }));
  EXPECT_EQ(prog->fNotificationFadeState, 2);
  EXPECT_EQ(native->Alpha(), 255);
  const QImage picture = widget->grab().toImage();
  picture.save(QString::fromStdString(BuildPicturesFolder("notification-panel") + "/shown.png"));
  EXPECT_EQ(picture.height(), 24);
  ASSERT_GE(picture.width(), 24);
  // A white label; with the program's fonts loaded (the first start of this
  // process), dark letters in its middle too.
  EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, 2)).lightness(), 255);
  if (picture.width() > 48) {
    int dark = 0;
    for (int x = 12; x < picture.width() - 12; ++x) {
      for (int y = 4; y < 20; ++y) dark += QColor(picture.pixel(x, y)).lightness() < 160 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
  }

  // Faded out, it waits in the closing list; the idle turn frees it.
  ASSERT_TRUE(waitFor([&] { return Notifications().Window() == nullptr; }));
  EXPECT_EQ(prog->fNotificationFadeState, 3);
  EXPECT_TRUE(waitFor([&] { return prog->fClosingWindows.Count() == 0; }));
  EXPECT_TRUE(widget.isNull() || !widget->isVisible());

  FreeApplication();
  RemoveTargetQtHooks();
  EXPECT_EQ(gFadeHooks.makeNotification, nullptr);
  EXPECT_EQ(gFadeHooks.startTimer, nullptr);
}

TEST_F(ProgramStartUpTest, ProgramCursorsLoadFromThePicturesBesideTheProgram) {
  if (!std::filesystem::is_directory(GetProgramFolderPath() + "Resources/cursors")) {
    GTEST_SKIP() << "Resources not copied beside the test program";
  }
  StartApplication(&CreateMyProg);
  EXPECT_NE(GetLoadedCursor(129), 0);
  EXPECT_NE(GetLoadedCursor(212), 0);
  FreeApplication();
  EXPECT_EQ(GetLoadedCursor(129), 0);
}

TEST_F(ProgramStartUpTest, StartsAgainAfterShutDown) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    StartApplication(&CreateRecordingProg);
    ASSERT_NE(gIconCache, nullptr);
    TMenu* menu = NewPopupMenu(140, "");
    AppendMenuItem(menu, u"Only");
    ASSERT_NE(QtMenuOf(menu), nullptr);
    QtMenuOf(menu)->actions()[0]->trigger();
    FreeMenu(menu);
    FreeApplication();
  }
  EXPECT_EQ(gCommands, (std::vector<std::pair<int32_t, int32_t>>{{140, 1}, {140, 1}}));
}

}  // namespace

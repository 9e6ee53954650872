// A workspace window on a real X display (a virtual frame buffer): it shows
// with its menu bar, and its picture is taken from the screen. The test runs
// itself again on the display; without an X server it is skipped.

#include <gtest/gtest.h>

#include "support/program_start.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/threads.h"
#include "framework/strings_file.h"
#include "framework/target/menu_bar.h"
#include "framework/target/menu_bar_qt.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_qt.h"
#include "platform/text/string_lists.h"
#include "framework/target/frame_procedures_qt.h"
#include "framework/target/target_window.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"
#include "scoped_qt_windows.h"
#include "target_fixture.h"

namespace {

constexpr char kPictureVariable[] = "QVN_WORKSPACE_SCREENSHOT";
constexpr char kChildTest[] = "WorkspaceScreenshot.ShownOnTheDisplay";


// Runs this test program again with the arguments; its exit status.
int RunSelf(const std::vector<std::string>& prefix, const std::string& picture) {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return -1;
  std::vector<std::string> args = prefix;
  args.push_back(std::string(self, static_cast<size_t>(n)));
  args.push_back(std::string("--gtest_filter=") + kChildTest);
  // The X platform brings in the desktop bus and font libraries, which keep
  // allocations to the end under the leak checker: only theirs are excused.
  const std::string suppressions = picture + ".lsan";
  {
    std::ofstream out(suppressions);
    out << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
  }
  std::string lsan = "suppressions=" + suppressions;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv(kPictureVariable, picture.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  const pid_t waited = ::waitpid(pid, &status, 0);
  std::filesystem::remove(suppressions);
  if (waited != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(WorkspaceScreenshot, ShownOnTheDisplay) {
  const char* picture = std::getenv(kPictureVariable);
  if (picture == nullptr || QGuiApplication::platformName() != "xcb") {
    GTEST_SKIP() << "runs only on an X display, started by the screenshot test";
  }
  if (!IsMainThread()) RegisterThreadName("Main Thread");
  ScopedQtWindows qt;
  TRecordingTargetApp app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  // The program's menus from the shipped string lists.
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  TDumbStrings english;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;
  gCurrentStrings[kStringsMenus] = &english;
  InstallQtMenus();
  GetMenus();
  InstallFrameProcedures();
  {
    auto* workspace = new TTargetWindow(kWorkspaceWindowKind, nullptr, false, false, false, false);
    auto* native = static_cast<TQtNativeWindow*>(workspace->GetNativeWindow());
    ASSERT_NE(native, nullptr);
    QWidget* widget = native->Widget();
    workspace->SetContentSize(480, 320);
    workspace->Select();
    QMenuBar* bar = WindowMenuBar(widget);
    ASSERT_NE(bar, nullptr) << "a workspace shows the menu bar";
    ASSERT_GT(bar->actions().size(), 3);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QApplication::processEvents();
    QTest::qWait(100);
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QPixmap shot = widget->screen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height());
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(QString::fromLocal8Bit(picture), "PNG"));
    workspace->fClosing = true;
    delete workspace;
  }
  InstallFrameProcedures(false);
  ClearWorkspaceWindows();
  TMenuRefArray* registry = MenuRegistry();
  while (registry->Count() > 0) {
    TMenu* menu = registry->GetMenu(1);
    FreeMenu(menu);
  }
  FreeMenuBar();
  gMenuPeerFactory = nullptr;
  gCurrentStrings[kStringsMenus] = nullptr;
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
  SetStringsResourcesFolder("");
  gApplication = saved;
}

TEST(WorkspaceScreenshot, WorkspaceWindowWithMenuBarIsNotBlankOnScreen) {
  if (std::getenv(kPictureVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  std::vector<std::string> prefix;
  if (OnPath("xvfb-run")) {
    prefix = {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24"};
  } else if (std::getenv("DISPLAY") == nullptr) {
    GTEST_SKIP() << "no X server: install the xvfb package for xvfb-run";
  }
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("qvn-workspace-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(picture);
  ASSERT_EQ(RunSelf(prefix, picture.string()), 0);
  QImage image(QString::fromStdString(picture.string()));
  std::filesystem::remove(picture);
  ASSERT_FALSE(image.isNull()) << "no picture taken";
  ASSERT_GT(image.width(), 100);
  // The menu titles' letters on the bar and the content's background: a
  // blank (one-coloured) picture has none of them.
  std::set<QRgb> barColours;
  const int barHeight = std::min(image.height(), 20);
  for (int y = 0; y < barHeight; ++y) {
    for (int x = 0; x < image.width(); ++x) barColours.insert(image.pixel(x, y));
  }
  EXPECT_GT(barColours.size(), 2u) << "the menu bar shows its titles";
  const QRgb content = image.pixel(image.width() / 2, image.height() * 3 / 4);
  EXPECT_NE(qGray(content), 0) << "the content area is painted";
}

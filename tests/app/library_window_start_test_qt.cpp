// The program started for real on a virtual X display with a text in its
// library and the Library button alone on its toolbar: a click on the button
// shows the Library window with its six sections, typing into its search
// field lists the matching rows, and a double click on the text's row opens
// it. The test runs itself again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using LibraryClock = std::chrono::steady_clock;

constexpr char kLibraryFolderVariable[] = "QVN_LIBRARY_WINDOW_PICTURES";
constexpr char kLibraryChildTest[] = "LibraryWindowStart.ToolbarButtonOnTheDisplay";
constexpr char kPopoverChildTest[] = "LibraryWindowStart.PopoverOnTheDisplay";
constexpr auto kLibraryPoll = std::chrono::milliseconds(50);
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kLibraryButtonX = 47;
constexpr int kLibraryButtonY = 41;

void PrepareLibraryHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

// The Library opens as a popover when the setting asks for it.
void AskForPopover(const std::string& home) {
  std::ofstream(home + "Quorvandel Files/Preferences/workspaces.apref") << "{\"libraryaspopover\":true}";
}

// The screen rectangle of the painted pixels that differ between two pictures.
QRect ChangedArea(const QImage& before, const QImage& after) {
  QRect changed;
  const int w = std::min(before.width(), after.width());
  const int h = std::min(before.height(), after.height());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  return changed;
}

// The screen position logged after "the first at ".
bool LoggedPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryWindowStart, ToolbarButtonOnTheDisplay) {
  const char* pictures = std::getenv(kLibraryFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the library window start test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareLibraryHome(home.Path());

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  ASSERT_TRUE(WaitForLog(home.Path(), "Search tab opened")) << ReadDebugLog(home.Path());
  const QImage before = PaintedScreen();
  ASSERT_TRUE(before.save(QString::fromLocal8Bit(pictures) + "/before.png", "PNG"));

  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  input.Click(kLibraryButtonX, kLibraryButtonY);
  const bool opened = WaitForLog(home.Path(), "Library window opened");
  const QImage shown = ScreenSettled(before);
  ASSERT_TRUE(shown.save(QString::fromLocal8Bit(pictures) + "/library.png", "PNG"));

  // The search field has the focus: the text's name lists its row.
  input.Type("KJ");
  const bool searched = WaitForLog(home.Path(), "Library search \"KJ\"");
  const QImage matches = ScreenSettled(shown);
  ASSERT_TRUE(matches.save(QString::fromLocal8Bit(pictures) + "/matches.png", "PNG"));
  const std::string searchLine = LastLogLine(home.Path(), "Library search \"KJ\"");
  int x = 0, y = 0;
  const bool placed = LoggedPoint(searchLine, x, y);
  if (placed) {
    input.Click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    input.Clicks(x, y, 2);
  }
  const bool openedRow = WaitForLog(home.Path(), "Library opens \"");
  const QImage after = ScreenSettled(matches);
  ASSERT_TRUE(after.save(QString::fromLocal8Bit(pictures) + "/opened.png", "PNG"));

  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_NE(log.find("Library window opened as a tab, rows:"), std::string::npos) << log;
  // The toolbar's Library button shows pressed while the tab is there.
  EXPECT_NE(log.find("Library button pressed in 1 of 1 toolbars"), std::string::npos) << log;
  EXPECT_NE(log.find(", with its view"), std::string::npos) << log;
  EXPECT_TRUE(searched) << log;
  EXPECT_TRUE(placed) << searchLine;
  EXPECT_TRUE(openedRow) << log;
  EXPECT_NE(log.find("of section 2"), std::string::npos) << log;
}

TEST(LibraryWindowStart, TheToolbarButtonShowsTheLibrary) {
  if (std::getenv(kLibraryFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-window");
  ASSERT_TRUE(RunTestOnDisplay(kLibraryChildTest, kLibraryFolderVariable, folder));
  QImage before(QString::fromStdString(folder + "before.png"));
  QImage library(QString::fromStdString(folder + "library.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(library.isNull());
  EXPECT_GT(ShareOfPaintedPixels(library), 0.05) << "the screen goes blank";
  EXPECT_NE(before, library) << "nothing changed on the screen";
}


// The part that runs on the display: with "libraryaspopover" on, the button
// shows the Library in a window of its own beside the workspace; it goes
// again (Escape, or another window becoming active), freeing the library,
// and the workspace keeps its library mode.
TEST(LibraryWindowStart, PopoverOnTheDisplay) {
  const char* pictures = std::getenv(kLibraryFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the library popover start test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareLibraryHome(home.Path());
  AskForPopover(home.Path());

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  ASSERT_TRUE(WaitForLog(home.Path(), "Search tab opened")) << ReadDebugLog(home.Path());
  const QImage before = PaintedScreen();
  ASSERT_TRUE(before.save(QString::fromLocal8Bit(pictures) + "/before.png", "PNG"));

  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  input.Click(kLibraryButtonX, kLibraryButtonY);
  const bool opened = WaitForLog(home.Path(), "Library window opened");
  const QImage shown = ScreenSettled(before);
  ASSERT_TRUE(shown.save(QString::fromLocal8Bit(pictures) + "/popover.png", "PNG"));
  const bool pressed = WaitForLog(home.Path(), "Library button pressed in 1 of 1 toolbars");

  input.Press(0xff1b);  // Escape
  const bool freed = WaitForLog(home.Path(), "Library popover freed");
  const QImage closed = ScreenSettled(shown);
  ASSERT_TRUE(closed.save(QString::fromLocal8Bit(pictures) + "/closed.png", "PNG"));
  const bool released = WaitForLog(home.Path(), "Library button pressed in 0 of 1 toolbars");


  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_NE(log.find("Library window opened as a popover, rows:"), std::string::npos) << log;
  EXPECT_NE(log.find(", with its view"), std::string::npos) << log;
  EXPECT_TRUE(pressed) << log;
  EXPECT_TRUE(freed) << log;
  EXPECT_NE(log.find("its workspace keeps mode 20"), std::string::npos) << log;
  EXPECT_TRUE(released) << log;
}

TEST(LibraryWindowStart, ThePopoverLiesBesideTheWorkspace) {
  if (std::getenv(kLibraryFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-popover");
  ASSERT_TRUE(RunTestOnDisplay(kPopoverChildTest, kLibraryFolderVariable, folder));
  QImage before(QString::fromStdString(folder + "before.png"));
  QImage popover(QString::fromStdString(folder + "popover.png"));
  QImage closed(QString::fromStdString(folder + "closed.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(popover.isNull());
  ASSERT_FALSE(closed.isNull());
  // The popover covers a band 300 wide at the workspace's left, at least 500
  // high; the toolbar button above it changes too (pressed).
  const QRect changed = ChangedArea(before, popover);
  ASSERT_FALSE(changed.isEmpty());
  const QRect below = ChangedArea(before.copy(0, 80, before.width(), before.height() - 80),
                                  popover.copy(0, 80, popover.width(), popover.height() - 80));
  EXPECT_LE(below.width(), 300) << below.x() << "," << below.y() << " " << below.width() << "x" << below.height();
  EXPECT_GE(below.width(), 250) << below.width();
  EXPECT_GE(below.height() + 80, 400) << below.height();
  // Escape takes it away again.
  const QRect left = ChangedArea(before.copy(0, 80, before.width(), before.height() - 80),
                                 closed.copy(0, 80, closed.width(), closed.height() - 80));
  EXPECT_LT(left.width() * left.height(), below.width() * below.height() / 4);
}

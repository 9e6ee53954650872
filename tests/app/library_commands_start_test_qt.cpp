// The program started for real on a virtual X display with a user folder and
// a text in its library: the Library opens from the toolbar button, a right
// click on the folder's row offers the action menu, its New Folder entry
// makes a folder below the row with the rename box over it, typing a name and
// Return names it, and the arrow keys move the selection. The test runs
// itself again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCmdsFolderVariable[] = "QVN_LIBRARY_COMMANDS_PICTURES";
constexpr char kCmdsChildTest[] = "LibraryCommandsStart.NewFolderOnTheDisplay";
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kCmdsLibraryButtonX = 47;
constexpr int kCmdsLibraryButtonY = 41;
// The folder's row of the texts section.
constexpr int kCmdsFolderRowX = 72;
constexpr int kCmdsFolderRowY = 254;
// The rows of the texts section lie this far apart.
constexpr int kCmdsRowStep = 29;
constexpr unsigned long kCmdsReturnKey = 0xff0d;
constexpr unsigned long kCmdsDownKey = 0xff54;
constexpr unsigned long kCmdsUpKey = 0xff52;

void PrepareCmdsHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1},"
      << "{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
}

// How many pixels of the band around a row are the selection's blue.
int CmdsBluePixels(const QImage& image, int x, int y) {
  int blue = 0;
  for (int v = y - 10; v <= y + 10; ++v)
    for (int h = x - 28; h <= x + 120; ++h) {
      if (h < 0 || v < 0 || h >= image.width() || v >= image.height()) continue;
      const QColor c(image.pixel(h, v));
      if (c.blue() > c.red() + 60) ++blue;
    }
  return blue;
}

// Waits (at most 20 s) until the log holds the line count times.
bool CmdsWaitForLogCount(const std::string& home, const std::string& text, int count) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    const std::string log = ReadDebugLog(home);
    int seen = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++seen;
    if (seen >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// How many pixels of a blank stretch of the row at y (right of its name)
// differ from the tree's background below the sections: the selection band.
int CmdsBandPixels(const QImage& image, int y) {
  const QRgb background = image.pixel(150, 345);
  int band = 0;
  for (int v = y - 7; v <= y + 7; ++v)
    for (int h = 120; h <= 180; ++h)
      if (image.pixel(h, v) != background) ++band;
  return band;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryCommandsStart, NewFolderOnTheDisplay) {
  TDisplayProgramRun run(kCmdsFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library commands start test";
  PrepareCmdsHome(run.home);
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  const QImage before = PaintedScreen();
  run.input.Click(kCmdsLibraryButtonX, kCmdsLibraryButtonY);
  ASSERT_TRUE(WaitForLog(run.home, "Library window opened")) << ReadDebugLog(run.home);
  const QImage shown = ScreenSettled(before);
  run.Save(shown, "library.png");

  // A right click selects the folder's row and shows the action menu over
  // it; its first entry is New Folder.
  run.input.RightClick(kCmdsFolderRowX, kCmdsFolderRowY);
  const QImage menu = ScreenSettled(shown);
  run.Save(menu, "action-menu.png");
  run.input.Click(kCmdsFolderRowX + 30, kCmdsFolderRowY + 14);
  const bool made = WaitForLog(run.home, "Library made the folder \"New Folder\" in section 2");
  const QImage box = ScreenSettled(menu);
  run.Save(box, "new-folder.png");

  // The rename box lies over the new row, below the closed folder's row,
  // with the name selected in it.
  const int newRowY = kCmdsFolderRowY + kCmdsRowStep;
  const int boxBlue = CmdsBluePixels(box, kCmdsFolderRowX, newRowY);
  run.input.Type("Psalms");
  const QImage typed = ScreenSettled(box);
  run.Save(typed, "typed.png");
  run.input.Press(kCmdsReturnKey);
  const bool renamed = WaitForLog(run.home, "Library rename ended, the row reads \"Psalms\"");
  const QImage named = ScreenSettled(typed);
  run.Save(named, "named.png");

  // The arrow keys move the selection: a click selects the folder above
  // (a click on the renamed row, still selected, would rename it again),
  // down reaches the new folder and then the text, up comes back.
  run.input.Click(kCmdsFolderRowX, kCmdsFolderRowY);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  run.input.Press(kCmdsDownKey);
  const bool downToNew = WaitForLog(run.home, "Library arrow key selects \"Psalms\"");
  run.input.Press(kCmdsDownKey);
  const bool down = WaitForLog(run.home, "Library arrow key selects \"KJVB\"");
  const QImage moved = ScreenSettled(named);
  run.Save(moved, "arrow-down.png");
  run.input.Press(kCmdsUpKey);
  const bool up = CmdsWaitForLogCount(run.home, "Library arrow key selects \"Psalms\"", 2);
  const QImage back = ScreenSettled(moved);
  run.Save(back, "arrow-up.png");

  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_GT(ShareOfPaintedPixels(menu), 0.05) << "the screen went blank after the right click";
  EXPECT_TRUE(made) << log;
  EXPECT_GT(boxBlue, 100) << "no rename box with its selection over the new row";
  EXPECT_TRUE(renamed) << log;
  EXPECT_TRUE(downToNew) << log;
  EXPECT_TRUE(down) << log;
  EXPECT_TRUE(up) << log;
  // The selection band follows the keys: on the text's row after Down, back
  // on the new folder's row after Up.
  const int textRowY = newRowY + kCmdsRowStep;
  EXPECT_GT(CmdsBandPixels(moved, textRowY), 600) << "no selection band on the text's row";
  EXPECT_LT(CmdsBandPixels(moved, newRowY), 100) << "the new folder's row kept its band";
  EXPECT_GT(CmdsBandPixels(back, newRowY), 600) << "no selection band on the new folder's row";
  EXPECT_LT(CmdsBandPixels(back, textRowY), 100) << "the text's row kept its band";
}

TEST(LibraryCommandsStart, TheActionMenuMakesANamedFolderAndTheArrowsMove) {
  if (std::getenv(kCmdsFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kCmdsFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-commands");
  ASSERT_TRUE(RunTestOnDisplay(kCmdsChildTest, kCmdsFolderVariable, folder));
}

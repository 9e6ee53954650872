// The program started for real on a virtual X display with a user folder and
// a text in its library: the Library opens from the toolbar button, the
// text's row is pressed, dragged in steps onto the folder's row and let go
// there; the text moves into the folder on the screen and the texts library
// file is written back with the text inside the folder. The test runs itself
// again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLibDragFolderVariable[] = "QVN_LIBRARY_DRAG_PICTURES";
constexpr char kLibDragChildTest[] = "LibraryDragStart.TextIntoFolderOnTheDisplay";
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kDragLibraryButtonX = 47;
constexpr int kDragLibraryButtonY = 41;
// The folder's row of the texts section, and the text's row below it.
constexpr int kDragFolderRowX = 72;
constexpr int kDragFolderRowY = 254;
constexpr int kDragRowStep = 29;
constexpr auto kDragPoll = std::chrono::milliseconds(50);

void PrepareLibDragHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
      << "{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
}

std::string ReadDragLibraryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The leftmost column of dark ink in the band of a row (its name), -1 when
// the row is blank.
int DragRowInkLeft(const QImage& image, int y) {
  for (int h = 30; h <= 180 && h < image.width(); ++h)
    for (int v = y - 8; v <= y + 8; ++v) {
      if (v < 0 || v >= image.height()) continue;
      const QColor c(image.pixel(h, v));
      if (c.red() + c.green() + c.blue() < 300) return h;
    }
  return -1;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryDragStart, TextIntoFolderOnTheDisplay) {
  TDisplayProgramRun run(kLibDragFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library drag start test";
  PrepareLibDragHome(run.home);
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  const QImage before = PaintedScreen();
  run.input.Click(kDragLibraryButtonX, kDragLibraryButtonY);
  ASSERT_TRUE(WaitForLog(run.home, "Library window opened")) << ReadDebugLog(run.home);
  const QImage shown = ScreenSettled(before);
  run.Save(shown, "library.png");

  // The open folder is empty: the text's row follows it.
  const int textRowY = kDragFolderRowY + kDragRowStep;
  run.input.ButtonDown(kDragFolderRowX, textRowY);
  run.input.MoveHeld(kDragFolderRowX, textRowY, kDragFolderRowX + 24, textRowY);
  const bool started = WaitForLog(run.home, "Library drag runs");
  // The drop place lies two thirds of a row above the pointer: just below
  // the folder's row the place is the row's upper half, into the folder.
  const int dropY = kDragFolderRowY + 14;
  run.input.MoveHeld(kDragFolderRowX + 24, textRowY, kDragFolderRowX + 24, dropY);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const QImage during = PaintedScreen();
  run.Save(during, "dragging.png");
  run.input.ButtonUp();
  const bool dropped = WaitForLog(run.home, "Library moved 1 into \"Study Set\"");
  const QImage after = ScreenSettled(during);
  run.Save(after, "dropped.png");

  // The move is written back to the texts library file while the program
  // runs: the text now lies at level 1, inside the folder.
  const std::string library = run.home + "Quorvandel Preferences/Text Library.apref";
  std::string stored = ReadDragLibraryFile(library);
  for (int i = 0; i < 100 && stored.find("\"folderrec.level\":1") == std::string::npos; ++i) {
    std::this_thread::sleep_for(kDragPoll);
    stored = ReadDragLibraryFile(library);
  }

  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_TRUE(started) << log;
  EXPECT_TRUE(dropped) << log;
  EXPECT_GT(ShareOfPaintedPixels(after), 0.05) << "the screen went blank after the drop";
  // The text's row now lies inside the folder: indented, its name starts
  // further right than before.
  const int leftBefore = DragRowInkLeft(shown, textRowY);
  const int leftAfter = DragRowInkLeft(after, textRowY);
  EXPECT_GE(leftBefore, 0) << "no text row before the drag";
  EXPECT_GT(leftAfter, leftBefore + 8) << "the text's row is not indented into the folder";
  const size_t folderAt = stored.find("\"folderrec.name\":\"Study Set\"");
  const size_t textAt = stored.find("\"folderrec.name\":\"KJVB\"");
  ASSERT_NE(folderAt, std::string::npos) << stored;
  ASSERT_NE(textAt, std::string::npos) << stored;
  EXPECT_LT(folderAt, textAt) << stored;
  EXPECT_NE(stored.find("\"folderrec.level\":1", folderAt), std::string::npos) << stored;
}

TEST(LibraryDragStart, ATextDraggedOntoAFolderMovesIntoIt) {
  if (std::getenv(kLibDragFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kLibDragFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-drag");
  ASSERT_TRUE(RunTestOnDisplay(kLibDragChildTest, kLibDragFolderVariable, folder));
}

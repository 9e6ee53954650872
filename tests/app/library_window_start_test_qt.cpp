// The program started for real on a virtual X display with a text in its
// library and the Library button alone on its toolbar: a click on the button
// shows the Library window with its six sections, typing into its search
// field lists the matching rows, and a double click on the text's row opens
// it. The test runs itself again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/display_program_run_qt.h"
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
constexpr char kRenameFolderVariable[] = "QVN_LIBRARY_RENAME_PICTURES";
constexpr char kRenameChildTest[] = "LibraryWindowStart.RenameBoxOnTheDisplay";
constexpr auto kLibraryPoll = std::chrono::milliseconds(50);
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kLibraryButtonX = 47;
constexpr int kLibraryButtonY = 41;
// With the folder home, the folder's row of the texts section.
constexpr int kLibraryFolderRowX = 72;
constexpr int kLibraryFolderRowY = 254;
constexpr unsigned long kLibraryEscapeKey = 0xff1b;
constexpr unsigned long kLibraryReturnKey = 0xff0d;

void PrepareLibraryHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

// The texts list with a user folder above the text.
void PrepareLibraryFolderHome(const std::string& home) {
  PrepareLibraryHome(home);
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1},"
      << "{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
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

// The program started on the run's home (prepared before) until its search
// tab is open; before is then the painted screen.
void StartLibraryRun(TDisplayProgramRun& run, QImage& before) {
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  before = PaintedScreen();
}

// A click on the toolbar's Library button; opened says whether the log
// tells of the Library window, and the answer is the screen settled after.
QImage ClickLibraryButton(TDisplayProgramRun& run, const QImage& before, bool& opened) {
  run.input.Click(kLibraryButtonX, kLibraryButtonY);
  opened = WaitForLog(run.home, "Library window opened");
  return ScreenSettled(before);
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
  TDisplayProgramRun run(kLibraryFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library window start test";
  PrepareLibraryHome(run.home);
  QImage before;
  ASSERT_NO_FATAL_FAILURE(StartLibraryRun(run, before));
  ASSERT_TRUE(before.save(QString::fromStdString(run.pictures + "before.png"), "PNG"));

  bool opened = false;
  const QImage shown = ClickLibraryButton(run, before, opened);
  ASSERT_TRUE(shown.save(QString::fromStdString(run.pictures + "library.png"), "PNG"));

  // The search field has the focus: the text's name lists its row.
  run.input.Type("KJ");
  const bool searched = WaitForLog(run.home, "Library search \"KJ\"");
  const QImage matches = ScreenSettled(shown);
  ASSERT_TRUE(matches.save(QString::fromStdString(run.pictures + "matches.png"), "PNG"));
  const std::string searchLine = LastLogLine(run.home, "Library search \"KJ\"");
  int x = 0, y = 0;
  const bool placed = LoggedPoint(searchLine, x, y);
  if (placed) {
    // A right click on the row opens the action menu over it; Escape
    // closes it again.
    run.input.RightClick(x, y);
    const QImage menu = ScreenSettled(matches);
    ASSERT_TRUE(menu.save(QString::fromStdString(run.pictures + "action-menu.png"), "PNG"));
    EXPECT_GT(ShareOfPaintedPixels(menu), 0.05) << "the screen went blank after the right click";
    run.input.Press(kLibraryEscapeKey);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    run.input.Click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    run.input.Clicks(x, y, 2);
  }
  const bool openedRow = WaitForLog(run.home, "Library opens \"");
  const QImage after = ScreenSettled(matches);
  ASSERT_TRUE(after.save(QString::fromStdString(run.pictures + "opened.png"), "PNG"));

  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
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
  TDisplayProgramRun run(kLibraryFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library popover start test";
  PrepareLibraryHome(run.home);
  AskForPopover(run.home);
  QImage before;
  ASSERT_NO_FATAL_FAILURE(StartLibraryRun(run, before));
  ASSERT_TRUE(before.save(QString::fromStdString(run.pictures + "before.png"), "PNG"));

  bool opened = false;
  const QImage shown = ClickLibraryButton(run, before, opened);
  ASSERT_TRUE(shown.save(QString::fromStdString(run.pictures + "popover.png"), "PNG"));
  const bool pressed = WaitForLog(run.home, "Library button pressed in 1 of 1 toolbars");

  run.input.Press(0xff1b);  // Escape
  const bool freed = WaitForLog(run.home, "Library popover freed");
  const QImage closed = ScreenSettled(shown);
  ASSERT_TRUE(closed.save(QString::fromStdString(run.pictures + "closed.png"), "PNG"));
  const bool released = WaitForLog(run.home, "Library button pressed in 0 of 1 toolbars");


  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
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

// The part that runs on the display (only when the test below starts it).
TEST(LibraryWindowStart, RenameBoxOnTheDisplay) {
  TDisplayProgramRun run(kRenameFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library rename start test";
  PrepareLibraryFolderHome(run.home);
  QImage before;
  ASSERT_NO_FATAL_FAILURE(StartLibraryRun(run, before));
  bool opened = false;
  const QImage shown = ClickLibraryButton(run, before, opened);
  ASSERT_TRUE(opened) << ReadDebugLog(run.home);
  ASSERT_TRUE(shown.save(QString::fromStdString(run.pictures + "library.png"), "PNG"));

  // A click selects the folder's row; a second single click, past the
  // double-click time, opens the rename box over it.
  run.input.Click(kLibraryFolderRowX, kLibraryFolderRowY);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const QImage selected = ScreenSettled(shown);
  run.input.Click(kLibraryFolderRowX, kLibraryFolderRowY);
  const QImage box = ScreenSettled(selected);
  run.Save(box, "rename-box.png");
  // The box lies over the folder's row with the old name selected in it:
  // the selection's blue shows there. Under the view's widget, or placed
  // off the row, the row is only blank.
  int blue = 0;
  for (int y = kLibraryFolderRowY - 12; y <= kLibraryFolderRowY + 12; ++y)
    for (int x = kLibraryFolderRowX - 28; x <= kLibraryFolderRowX + 90; ++x) {
      const QColor c(box.pixel(x, y));
      if (c.blue() > c.red() + 60) ++blue;
    }
  EXPECT_GT(blue, 100) << "no rename box with its selection over the row";
  // Typing replaces the selected name; Return renames the row.
  run.input.Type("Psalms");
  const QImage typed = ScreenSettled(box);
  run.Save(typed, "rename-typed.png");
  run.input.Press(kLibraryReturnKey);
  const bool renamed = WaitForLog(run.home, "Library rename ended, the row reads \"Psalms\"");
  run.Save(ScreenSettled(typed), "renamed.png");
  // The rename is written back to the texts library file while the program
  // runs: the folder is stored under its new name.
  const std::string library = run.home + "Quorvandel Preferences/Text Library.apref";
  auto readLibrary = [&library] {
    std::ifstream in(library, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string stored = readLibrary();
  for (int i = 0; i < 100 && stored.find("\"Psalms\"") == std::string::npos; ++i) {
    std::this_thread::sleep_for(kLibraryPoll);
    stored = readLibrary();
  }

  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_TRUE(renamed) << log;
  EXPECT_NE(stored.find("\"folderrec.name\":\"Psalms\""), std::string::npos) << stored;
  EXPECT_EQ(stored.find("Study Set"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"folderrec.name\":\"KJVB\""), std::string::npos) << stored;
}

TEST(LibraryWindowStart, TwoClicksShowTheRenameBox) {
  if (std::getenv(kRenameFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kLibraryFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-rename");
  ASSERT_TRUE(RunTestOnDisplay(kRenameChildTest, kRenameFolderVariable, folder));
}

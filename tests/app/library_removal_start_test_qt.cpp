// The program started for real on a virtual X display with a text inside a
// closed folder of its library: the Library opens from the toolbar button,
// the action menu's Remove takes the folder away without a question and the
// text takes its place, on screen and in the stored list; the Delete key on
// the text asks first, and Cancel in that alert keeps it. The test runs
// itself again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kRemovalFolderVariable[] = "QVN_LIBRARY_REMOVAL_PICTURES";
constexpr char kRemovalChildTest[] = "LibraryRemovalStart.RemoveOnTheDisplay";
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kRemovalLibraryButtonX = 47;
constexpr int kRemovalLibraryButtonY = 41;
// The first row of the texts section.
constexpr int kRemovalRowX = 72;
constexpr int kRemovalRowY = 254;
// Remove is the action menu's third entry, below the row clicked.
constexpr int kRemovalMenuEntryY = kRemovalRowY + 72;
// The Cancel button of the delete alert.
constexpr int kRemovalCancelX = 488;
constexpr int kRemovalCancelY = 291;
constexpr unsigned long kRemovalDeleteKey = 0xffff;

std::string RemovalTextLibrary(const std::string& home) {
  std::ifstream in(home + "Quorvandel Preferences/Text Library.apref");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Dark pixels of the row's name: the text's row is still shown.
int RemovalTextPixels(const QImage& image, int y) {
  int dark = 0;
  for (int v = y - 7; v <= y + 7; ++v)
    for (int h = kRemovalRowX - 26; h <= kRemovalRowX + 10; ++h)
      if (qGray(image.pixel(h, v)) < 100) ++dark;
  return dark;
}

void PrepareRemovalHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1},"
      << "{\"folderrec.name\":\"KJVB\",\"folderrec.level\":1,"
      << "\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryRemovalStart, RemoveOnTheDisplay) {
  TDisplayProgramRun run(kRemovalFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library removal start test";
  PrepareRemovalHome(run.home);
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  const QImage before = PaintedScreen();
  run.input.Click(kRemovalLibraryButtonX, kRemovalLibraryButtonY);
  ASSERT_TRUE(WaitForLog(run.home, "Library window opened")) << ReadDebugLog(run.home);
  const QImage shown = ScreenSettled(before);
  run.Save(shown, "library.png");

  // The action menu's Remove on the folder: no question, the folder goes
  // and its text moves up into its place.
  run.input.RightClick(kRemovalRowX, kRemovalRowY);
  const QImage menu = ScreenSettled(shown);
  run.Save(menu, "action-menu.png");
  run.input.Click(kRemovalRowX + 30, kRemovalMenuEntryY);
  const bool removed = WaitForLog(run.home, "Library removed the selected rows");
  const QImage afterFolder = ScreenSettled(menu);
  run.Save(afterFolder, "folder-removed.png");
  const std::string listAfterFolder = RemovalTextLibrary(run.home);

  // The Delete key on the text asks alert 165/3; Cancel keeps the text.
  run.input.Click(kRemovalRowX, kRemovalRowY);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  run.input.Press(kRemovalDeleteKey);
  const bool asked = WaitForLog(run.home, "Library asks alert 165/3");
  const QImage alert = ScreenSettled(afterFolder);
  run.Save(alert, "alert.png");
  run.input.Click(kRemovalCancelX, kRemovalCancelY);
  const QImage kept = ScreenSettled(alert);
  run.Save(kept, "kept.png");
  const std::string listAfterCancel = RemovalTextLibrary(run.home);

  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_GT(ShareOfPaintedPixels(menu), 0.05) << "the screen went blank after the right click";
  EXPECT_TRUE(removed) << log;
  EXPECT_EQ(listAfterFolder.find("Study Set"), std::string::npos) << listAfterFolder;
  EXPECT_NE(listAfterFolder.find("KJVB"), std::string::npos) << listAfterFolder;
  EXPECT_TRUE(asked) << log;
  // Cancel changed nothing: the list on disk, the row on screen, and no
  // second removal.
  EXPECT_EQ(listAfterCancel, listAfterFolder);
  size_t removals = 0;
  for (size_t at = log.find("Library removed the selected rows"); at != std::string::npos;
       at = log.find("Library removed the selected rows", at + 1))
    ++removals;
  EXPECT_EQ(removals, 1u) << log;
  EXPECT_GT(RemovalTextPixels(kept, kRemovalRowY), 20) << "the text's row went";
}

TEST(LibraryRemovalStart, RemoveTakesAFolderAwayAndCancelKeepsAText) {
  if (std::getenv(kRemovalFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kRemovalFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-removal");
  ASSERT_TRUE(RunTestOnDisplay(kRemovalChildTest, kRemovalFolderVariable, folder));
}

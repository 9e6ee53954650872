// A text and a tool of the library opened from the File menu's module
// submenus (a text group, a tool folder) on the program started for real on
// a virtual X display: each choice opens its window. And a notes file of
// the library that no longer opens: at start-up it leaves the library with
// a message, and the file stays where it was. Pictures go to the build tree's
// "pictures/library-open" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/display_program_run_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"
#include "support/tool_program_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLibraryOpenFolderVariable[] = "QVN_LIBRARY_OPEN_PICTURES";
constexpr char kLibraryOpenChildTest[] = "LibraryOpenStart.OnTheDisplay";
constexpr char kLostNotesFolderVariable[] = "QVN_LOST_NOTES_PICTURES";
constexpr char kLostNotesChildTest[] = "LibraryOpenStart.LostNotesOnTheDisplay";
constexpr unsigned long kLibraryReturnKeysym = 0xff0d;
// The File menu's title, its first row (Open Module), the tool's row and
// the Other Texts row of that submenu, and the text's row beside it.
constexpr int kLibraryFileMenuX = 22, kLibraryFileMenuY = 10;
constexpr int kOpenModuleX = 60, kOpenModuleY = 34;
constexpr int kToolRowX = 290, kToolFolderY = 265;
constexpr int kOtherTextsY = 136;
constexpr int kTextRowX = 450;
const QRect kOpenModuleSubmenu(260, 50, 130, 200);
const QRect kOtherTextsSubmenu(420, 120, 100, 40);
const QRect kToolFolderSubmenu(420, 250, 100, 40);

// File > Open Module, waiting for the submenu to drop out beside it.
QImage OpenModuleSubmenu(TFakeInput& input, QImage shown) {
  input.Click(kLibraryFileMenuX, kLibraryFileMenuY);
  shown = ScreenChangedFrom(shown);
  input.MoveTo(kOpenModuleX, kOpenModuleY);
  shown = ScreenAreaChangedFrom(shown, kOpenModuleSubmenu);
  // Along the row into the submenu, then down to the row wanted.
  input.MoveTo(kToolRowX, kOpenModuleY);
  return ScreenChangedFrom(shown);
}

// File > Open Module, then the submenu's row at height y (its submenu, which
// lies in the area, saved as the first picture) and the module's row beside
// it clicked; waits for the log's line of the window opened, and answers the
// screen settled then (saved as the second picture).
QImage OpenFromModuleSubmenu(TDisplayProgramRun& run, QImage shown, int y, const QRect& submenu,
                             const std::string& submenuPicture, const std::string& openedLine,
                             const std::string& openedPicture) {
  shown = OpenModuleSubmenu(run.input, shown);
  run.input.MoveTo(kToolRowX, y);
  shown = ScreenAreaChangedFrom(shown, submenu);
  run.Save(shown, submenuPicture);
  run.input.MoveTo(kTextRowX, y);
  shown = ScreenChangedFrom(shown);
  run.input.Click(kTextRowX, y);
  EXPECT_TRUE(WaitForLog(run.home, openedLine)) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, openedPicture);
  return shown;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryOpenStart, OnTheDisplay) {
  TDisplayProgramRun run(kLibraryOpenFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library open test";
  const std::string& h = run.home;
  WriteHomeText(h, 2000);
  fs::create_directories(h + "Quorvandel/Modules/Tools");
  ASSERT_TRUE(WriteToolFile(LetterTool("Lexi")).WriteFile(h + "Quorvandel/Modules/Tools/Lexi.qvn2"));
  // The tool in a folder of the tool library: the menu lists it in a submenu.
  std::ofstream(h + "Quorvandel Preferences/Tool Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":2,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Lexicons\",\"folderrec.isfolder\":true,\"folderrec.level\":0},"
      << "{\"folderrec.name\":\"Lexi\",\"folderrec.level\":1,"
      << "\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Tools\\\\Lexi.qvn2\"}]}]";

  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  QImage shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "0-start.png");

  // File > Open Module > Other Texts > KJVB: a search window on the text.
  shown = OpenFromModuleSubmenu(run, shown, kOtherTextsY, kOtherTextsSubmenu, "1-other-texts.png",
                                "Search tab opened on KJVB", "2-text-opened.png");
  // File > Open Module > Lexicons > Lexi: the tool's window.
  shown = OpenFromModuleSubmenu(run, shown, kToolFolderY, kToolFolderSubmenu, "3-tool-folder.png",
                                "Tool window opened on Lexi", "4-tool-opened.png");

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(log.find("Library item could not be opened"), std::string::npos) << log;
  std::ofstream(run.pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(run.pid), 0);
}

TEST(LibraryOpenStart, ATextAndAToolOpenFromTheModuleMenus) {
  if (std::getenv(kLibraryOpenFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-open");
  ASSERT_TRUE(RunTestOnDisplay(kLibraryOpenChildTest, kLibraryOpenFolderVariable, folder));
  const QImage text(QString::fromStdString(folder + "2-text-opened.png"));
  const QImage tool(QString::fromStdString(folder + "4-tool-opened.png"));
  ASSERT_FALSE(text.isNull());
  ASSERT_FALSE(tool.isNull());
  EXPECT_GT(ShareOfPaintedPixels(text), 0.05) << "the text's window is blank";
  EXPECT_NE(text, tool) << "the tool's window did not appear";
}

// The display side of the lost notes file.
TEST(LibraryOpenStart, LostNotesOnTheDisplay) {
  TDisplayProgramRun run(kLostNotesFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the lost notes test";
  const std::string& h = run.home;
  WriteHomeText(h, 200);
  fs::create_directories(h + "Quorvandel Files/User Notes");
  const std::string broken = h + "Quorvandel Files/User Notes/Broken notes.zazorovo";
  std::ofstream(broken, std::ios::binary) << std::string(300, '\x7f');
  const std::string library = h + "Quorvandel Preferences/User Notes Library.apref";
  std::ofstream(library) << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
                         << "[{\"folderrec.name\":\"Broken notes\","
                         << "\"folderrec.path\":\"User Notes\\\\Broken notes.zazorovo\"}]}]";
  auto readLibrary = [&] {
    std::ifstream in(library);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ASSERT_NE(readLibrary().find("Broken notes"), std::string::npos);

  // The notes module says first why the file cannot be read.
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("The notes file \u201cBroken notes\u201d"));
  TFakeInput& input = run.input;
  QImage shown = ScreenHeldStill(PaintedScreen());
  EXPECT_TRUE(shown.save(QString::fromStdString(run.pictures + "0-unreadable.png"), "PNG"));
  input.Press(kLibraryReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "User notes file left the library, it would not open: Broken notes")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  shown = ScreenHeldStill(shown);
  EXPECT_TRUE(shown.save(QString::fromStdString(run.pictures + "1-lost-notes.png"), "PNG"));
  input.Press(kLibraryReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  EXPECT_TRUE(shown.save(QString::fromStdString(run.pictures + "2-started.png"), "PNG"));
  const std::string log = ReadDebugLog(h);
  std::ofstream(run.pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(run.pid), 0);
  EXPECT_EQ(readLibrary().find("Broken notes"), std::string::npos) << readLibrary();
  EXPECT_TRUE(fs::exists(broken));
}

TEST(LibraryOpenStart, ANotesFileThatNoLongerOpensLeavesTheLibraryAtStartUp) {
  if (std::getenv(kLostNotesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-lost-notes");
  ASSERT_TRUE(RunTestOnDisplay(kLostNotesChildTest, kLostNotesFolderVariable, folder));
  const QImage alert(QString::fromStdString(folder + "1-lost-notes.png"));
  const QImage started(QString::fromStdString(folder + "2-started.png"));
  ASSERT_FALSE(alert.isNull());
  ASSERT_FALSE(started.isNull());
  EXPECT_NE(alert, started) << "no message was to be seen";
}

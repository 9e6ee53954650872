// The program started for real twice on one home on a virtual X display: the
// user opens a search window from the File menu, searches for "love" (and
// opens a construct window from the toolbar) and quits from the File menu;
// the next start brings the windows of the last run back instead of an empty
// favourite workspace. Keys and clicks go through the X server's test
// extension. The tests run themselves again under xvfb-run and are skipped
// without it.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/rgb_color.h"
#include "platform/drawing/palette_colours.h"
#include "settings/records/pane_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using RestartClock = std::chrono::steady_clock;

constexpr char kRestartFolderVariable[] = "QVN_SESSION_RESTART_PICTURES";
constexpr char kRestartChildTest[] = "SessionRestart.SearchWindowComesBackOnTheDisplay";
constexpr char kConstructChildTest[] = "SessionRestart.ConstructWindowComesBackOnTheDisplay";
constexpr char kFailedReopenChildTest[] = "SessionRestart.AFailedReopenKeepsTheNextSessionOnTheDisplay";
// The construct button, alone on the toolbar, at the window's top left.
constexpr int kRestartButtonX = 47;
constexpr int kRestartButtonY = 41;
constexpr auto kRestartBound = std::chrono::seconds(20);
constexpr auto kRestartPoll = std::chrono::milliseconds(50);
constexpr unsigned long kRestartReturnKeysym = 0xff0d;
constexpr unsigned long kRestartAltKeysym = 0xffe9;

// A home with the text in the library; the start-up mode is left at its
// default, which saves the session on quit and opens it at the next start.
void PrepareRestartHome(const std::string& home) {
  WriteHomeText(home, 3100);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,5,\"}}}";
}

// The screen once two grabs a moment apart agree (with a bound).
QImage SettledScreen() {
  QImage last = PaintedScreen();
  for (auto until = RestartClock::now() + std::chrono::seconds(5); RestartClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QImage now = Screen();
    if (now == last) break;
    last = now;
  }
  return last;
}

// Waits (with a bound) for the program to end by itself; its exit status, -1
// when it had to be ended.
int WaitForExit(pid_t pid) {
  for (auto until = RestartClock::now() + kRestartBound; RestartClock::now() < until;
       std::this_thread::sleep_for(kRestartPoll)) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  FinishProgram(pid);
  return -1;
}

// What the second start showed.
struct TSecondStart {
  std::string log;
  QImage screen;
};

// Two runs of the program on one home. The first: File > New Search Window,
// "love" and Return, with a construct window from the toolbar when asked,
// then File > Exit. The second runs until its first idle turn and is ended.
void RunTwice(const std::string& folder, bool construct, TSecondStart& second) {
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareRestartHome(home.Path());
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t first = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home.Path());
  PaintedScreen();
  input.Press('f', kRestartAltKeysym);
  input.Press('n');
  const bool tabOpened = WaitForLog(home.Path(), "Search tab opened");
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kRestartReturnKeysym);
  const bool found = WaitForLog(home.Path(), "Search result installed");
  bool constructOpened = true;
  if (construct) {
    input.Click(kRestartButtonX, kRestartButtonY);
    constructOpened = WaitForLog(home.Path(), "Construct window: view shown");
  }
  ASSERT_TRUE(SettledScreen().save(QString::fromStdString(folder + "first.png"), "PNG"));
  input.Press('f', kRestartAltKeysym);
  input.Press('x');
  const int firstExit = WaitForExit(first);
  const std::string firstLog = ReadDebugLog(home.Path());
  ASSERT_TRUE(tabOpened) << firstLog;
  EXPECT_TRUE(found) << firstLog;
  EXPECT_TRUE(constructOpened) << firstLog;
  EXPECT_EQ(firstExit, 0) << firstLog;
  ASSERT_TRUE(fs::exists(home.Path() + "Quorvandel Preferences/Startup session.quorva")) << firstLog;
  // The second run's log stands alone.
  fs::rename(home.Path() + "Quorvandel Logs", home.Path() + "First Logs");

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home.Path());
  EXPECT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn"));
  second.screen = SettledScreen();
  ASSERT_TRUE(second.screen.save(QString::fromStdString(folder + "second.png"), "PNG"));
  EXPECT_EQ(FinishProgram(pid), 0);
  second.log = ReadDebugLog(home.Path());
  EXPECT_EQ(second.log.find("Favourite workspace opened empty"), std::string::npos) << second.log;
  EXPECT_NE(second.log.find("OpenSearchDocument:KJVB"), std::string::npos) << second.log;
  // The tab runs its search again: its verses show with bars under the hits.
  EXPECT_NE(second.log.find("Search result installed: 32 verses, 32 hits"), std::string::npos) << second.log;
}

// File > Exit through the menu's keys; the exit status (-1 when it had to be
// ended).
int ExitFromFileMenu(TFakeInput& input, pid_t pid) {
  input.Press('f', kRestartAltKeysym);
  input.Press('x');
  return WaitForExit(pid);
}

}  // namespace

// The parts that run on the display (only when the tests below start them).
TEST(SessionRestart, SearchWindowComesBackOnTheDisplay) {
  const char* pictures = std::getenv(kRestartFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the session restart test";
  TSecondStart second;
  ASSERT_NO_FATAL_FAILURE(RunTwice(pictures, false, second));
  EXPECT_GT(PixelsOfColour(second.screen, HitBarColour()), 20) << "the restored tab shows no hits";
}

TEST(SessionRestart, ConstructWindowComesBackOnTheDisplay) {
  const char* pictures = std::getenv(kRestartFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the session restart test";
  TSecondStart second;
  ASSERT_NO_FATAL_FAILURE(RunTwice(pictures, true, second));
  EXPECT_NE(second.log.find("Construct window: view shown"), std::string::npos) << second.log;
  EXPECT_GT(PaletteBluePixels(second.screen), 500) << "the restored construct window shows no palette";
}

// A home without texts whose start-up session cannot be read. The first start
// fails to reopen it, shows the empty favourite workspace and quits from the
// File menu; the second start must open the session that quit wrote (the
// empty workspace) rather than take the failed reopening for a crash.
TEST(SessionRestart, AFailedReopenKeepsTheNextSessionOnTheDisplay) {
  const char* pictures = std::getenv(kRestartFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the session restart test";
  const std::string folder = pictures;
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string preferences = home.Path() + "Quorvandel Preferences/";
  const std::string session = preferences + "Startup session.quorva";
  fs::create_directories(preferences);
  // A window group that ends before its window record.
  std::ofstream(session, std::ios::binary) << std::string(4, '\xFF') << std::string(8, '\0');
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    const pid_t pid = SpawnProgram(program, home.Path(), std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(home.Path(), "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home.Path());
    EXPECT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn"));
    const std::string name = folder + (start == 1 ? "failed-reopen-first.png" : "second.png");
    ASSERT_TRUE(SettledScreen().save(QString::fromStdString(name), "PNG"));
    const int status = ExitFromFileMenu(input, pid);
    const std::string log = ReadDebugLog(home.Path());
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("likely crash"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(preferences + "Startup session (failed).quorva")) << log;
    ASSERT_TRUE(fs::exists(session)) << log;
    // The empty workspace the first start saved reads back at the second.
    const bool failed = log.find("\"Startup session.quorva\" could not be opened; it is kept.") != std::string::npos;
    EXPECT_EQ(failed, start == 1) << log;
    if (start == 2) EXPECT_EQ(log.find("ReopenSessionDocuments:"), std::string::npos) << log;
    fs::rename(home.Path() + "Quorvandel Logs", home.Path() + "Logs of start " + std::to_string(start));
  }
}

TEST(SessionRestart, WindowsOfTheLastRunComeBack) {
  if (std::getenv(kRestartFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other tests";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  for (const char* child : {kRestartChildTest, kConstructChildTest, kFailedReopenChildTest}) {
    SCOPED_TRACE(child);
    TTempFolder pictures;
    ASSERT_TRUE(RunTestOnDisplay(child, kRestartFolderVariable, pictures.Path()));
    QImage second(QString::fromStdString(pictures.Path() + "second.png"));
    ASSERT_FALSE(second.isNull());
    EXPECT_GT(ShareOfPaintedPixels(second), 0.05) << "the screen stays blank";
  }
}

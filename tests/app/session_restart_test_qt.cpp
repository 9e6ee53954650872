// The program started for real twice on one home on a virtual X display: the
// user opens a search window from the File menu, searches for "love" and
// quits from the File menu; the next start brings the windows of the last run
// back instead of an empty favourite workspace. The keys go through the X
// server's test extension. The test runs itself again under xvfb-run and is
// skipped without it.

#include <gtest/gtest.h>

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
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kFolderVariable[] = "QVN_SESSION_RESTART_PICTURES";
constexpr char kChildTest[] = "SessionRestart.SearchWindowComesBackOnTheDisplay";
constexpr auto kBound = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr unsigned long kReturnKeysym = 0xff0d;
constexpr unsigned long kAltKeysym = 0xffe9;

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// The colour of the bars under hit words: the panes' hits colour, lightened.
QRgb HitBarColour() {
  TPaneDisplayRec display;
  RGBColor colour;
  display.GetHitsColor(colour);
  LightenRGBColor(colour, 3);
  return qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

// Pixels of the colour (give or take the screen's rounding).
int PixelsOfColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= 2 && std::abs(qGreen(p) - qGreen(colour)) <= 2 &&
          std::abs(qBlue(p) - qBlue(colour)) <= 2)
        ++count;
    }
  }
  return count;
}

// A home with the text in the library; the start-up mode is left at its
// default, which saves the session on quit and opens it at the next start.
void PrepareHome(const std::string& home) {
  fs::create_directories(home + "Quorvandel/Modules/Texts");
  WriteBibleSizedText(home + "Quorvandel/Modules/Texts/", "KJVB", 3100);
  fs::create_directories(home + "Quorvandel Preferences");
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

// Waits until the screen shows something painted.
QImage PaintedScreen() {
  QImage shown;
  for (auto until = Clock::now() + kBound; Clock::now() < until; std::this_thread::sleep_for(kPoll)) {
    shown = Screen();
    if (ShareOfPaintedPixels(shown) > 0.05) break;
  }
  return shown;
}

// The screen once two grabs a moment apart agree (with a bound).
QImage SettledScreen() {
  QImage last = PaintedScreen();
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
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
  for (auto until = Clock::now() + kBound; Clock::now() < until; std::this_thread::sleep_for(kPoll)) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  FinishProgram(pid);
  return -1;
}

// Runs the test of that name again under xvfb-run with the pictures folder
// set; false when it did not pass.
bool RunOnDisplay(const char* child, const std::string& folder) {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return false;
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24", std::string(self, size_t(n)),
                                    std::string("--gtest_filter=") + child};
  const std::string suppressions = folder + "leaks.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv(kFolderVariable, folder.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(SessionRestart, SearchWindowComesBackOnTheDisplay) {
  const char* pictures = std::getenv(kFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the session restart test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  const std::string folder(pictures);

  TTempFolder home;
  PrepareHome(home.Path());
  TFakeInput keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "no X test extension";

  // First run: File > New Search Window, "love" and Return, File > Exit.
  const pid_t first = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home.Path());
  PaintedScreen();
  keyboard.Press('f', kAltKeysym);
  keyboard.Press('n');
  const bool tabOpened = WaitForLog(home.Path(), "Search tab opened");
  for (char c : std::string("love")) keyboard.Press(static_cast<unsigned long>(c));
  keyboard.Press(kReturnKeysym);
  const bool found = WaitForLog(home.Path(), "Search result installed");
  ASSERT_TRUE(Screen().save(QString::fromStdString(folder + "first.png"), "PNG"));
  keyboard.Press('f', kAltKeysym);
  keyboard.Press('x');
  const int firstExit = WaitForExit(first);
  const std::string firstLog = ReadDebugLog(home.Path());
  std::ofstream(folder + "first.log") << firstLog;
  ASSERT_TRUE(tabOpened) << firstLog;
  EXPECT_TRUE(found) << firstLog;
  EXPECT_EQ(firstExit, 0) << firstLog;
  ASSERT_TRUE(fs::exists(home.Path() + "Quorvandel Preferences/Startup session.quorva")) << firstLog;
  // The second run's log stands alone.
  fs::rename(home.Path() + "Quorvandel Logs", home.Path() + "First Logs");

  // Second run: the search window of the last run comes back.
  const pid_t second = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home.Path());
  const bool reopened = WaitForLog(home.Path(), "OpenSearchDocument:KJVB");
  EXPECT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn"));
  const QImage shown = SettledScreen();
  ASSERT_TRUE(shown.save(QString::fromStdString(folder + "second.png"), "PNG"));
  EXPECT_EQ(FinishProgram(second), 0);
  const std::string secondLog = ReadDebugLog(home.Path());
  std::ofstream(folder + "second.log") << secondLog;
  EXPECT_TRUE(reopened) << secondLog;
  EXPECT_EQ(secondLog.find("Favourite workspace opened empty"), std::string::npos) << secondLog;
  // The tab runs its search again: its verses show with bars under the hits.
  EXPECT_NE(secondLog.find("Search result installed: 32 verses, 32 hits"), std::string::npos) << secondLog;
  EXPECT_GT(PixelsOfColour(shown, HitBarColour()), 20) << "the restored tab shows no hits";
}

TEST(SessionRestart, SearchWindowOfTheLastRunComesBack) {
  if (std::getenv(kFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (!fs::exists(GetProgramFolderPath() + "QuorvandelZelka")) GTEST_SKIP() << "program not built";
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "no X server: install the xvfb package for xvfb-run";
  TTempFolder pictures;
  ASSERT_TRUE(RunOnDisplay(kChildTest, pictures.Path()));
  QImage second(QString::fromStdString(pictures.Path() + "second.png"));
  ASSERT_FALSE(second.isNull());
  EXPECT_GT(ShareOfPaintedPixels(second), 0.05) << "the screen stays blank";
}

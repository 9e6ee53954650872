// The program started for real on a virtual X display with an empty home:
// its first window shows, and the screen is not blank. The test runs itself
// again under xvfb-run; without an X server it is skipped.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kPictureVariable[] = "QVN_FIRST_WINDOW_PICTURE";
constexpr char kChildTest[] = "FirstWindowScreenshot.TakenOnTheDisplay";
constexpr auto kBound = std::chrono::seconds(40);
constexpr auto kPoll = std::chrono::milliseconds(50);

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(FirstWindowScreenshot, TakenOnTheDisplay) {
  const char* picture = std::getenv(kPictureVariable);
  if (picture == nullptr || QGuiApplication::platformName() != "xcb") {
    GTEST_SKIP() << "runs only on an X display, started by the screenshot test";
  }
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const pid_t pid = SpawnProgram(program, home.Path(), "");
  ASSERT_GT(pid, 0);
  // The screen as it is once the program has made its first turn and painted.
  QImage shot;
  bool turned = false;
  const auto until = Clock::now() + kBound;
  while (Clock::now() < until) {
    turned = turned || ReadDebugLog(home.Path()).find("TMyProg.DoIdle first turn") != std::string::npos;
    if (turned) {
      shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      if (ShareOfPaintedPixels(shot) > 0.05) break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  ASSERT_TRUE(shot.save(QString::fromLocal8Bit(picture), "PNG"));
  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid, kBound), 0) << log;
  EXPECT_NE(log.find("Favourite workspace opened empty: English Study"), std::string::npos) << log;
}

TEST(FirstWindowScreenshot, TheFirstWindowOfAFreshHomeIsNotBlankOnScreen) {
  if (std::getenv(kPictureVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const fs::path picture = fs::temp_directory_path() / ("qvn-first-window-" + std::to_string(::getpid()) + ".png");
  fs::remove(picture);

  const bool passed = RunTestOnDisplay(kChildTest, kPictureVariable, picture.string());
  // The shared runner leaves its leak suppressions next to the picture.
  fs::remove(picture.string() + "leaks.supp");
  ASSERT_TRUE(passed);
  QImage image(QString::fromStdString(picture.string()));
  fs::remove(picture);
  ASSERT_FALSE(image.isNull()) << "no picture taken";
  EXPECT_GT(ShareOfPaintedPixels(image), 0.05) << "the screen stays blank";
}

// The program started for real on a virtual X display with a generated text
// and the construct button alone on its toolbar: a click on the button opens
// a construct window through the program's own command, and the screen shows
// its palette, columns and bottom bar. The clicks go through the X server's
// test extension. The test runs itself again under xvfb-run and is skipped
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using ConstructClock = std::chrono::steady_clock;

constexpr char kConstructFolderVariable[] = "QVN_CONSTRUCT_START_PICTURES";
constexpr char kConstructStartChildTest[] = "ConstructWindowStart.ToolbarButtonOnTheDisplay";
constexpr auto kConstructBound = std::chrono::seconds(20);
constexpr auto kConstructPoll = std::chrono::milliseconds(50);

// A home with the text in the library and the construct button alone on the
// toolbar.
void PrepareConstructHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,5,\"}}}";
}

// The toolbar sits under the menu bar at the window's top left.
constexpr int kConstructButtonX = 47;
constexpr int kConstructButtonY = 41;

// Waits (with a bound) until the screen shows more of the palette's blue
// than the picture before.
QImage ScreenWithPalette(const QImage& before) {
  QImage shown;
  for (auto until = ConstructClock::now() + std::chrono::seconds(5); ConstructClock::now() < until;
       std::this_thread::sleep_for(kConstructPoll)) {
    shown = Screen();
    if (PaletteBluePixels(shown) > PaletteBluePixels(before) + 500) break;
  }
  return shown;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(ConstructWindowStart, ToolbarButtonOnTheDisplay) {
  const char* pictures = std::getenv(kConstructFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the construct start test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;

  TTempFolder home;
  PrepareConstructHome(home.Path());
  // The program starts with a new search window.
  fs::create_directories(home.Path() + "Quorvandel Files/Preferences");
  std::ofstream(home.Path() + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  ASSERT_TRUE(WaitForLog(home.Path(), "Search tab opened")) << ReadDebugLog(home.Path());
  QImage before;
  for (auto until = ConstructClock::now() + kConstructBound; ConstructClock::now() < until;
       std::this_thread::sleep_for(kConstructPoll)) {
    before = Screen();
    if (ShareOfPaintedPixels(before) > 0.05) break;
  }
  ASSERT_TRUE(before.save(QString::fromLocal8Bit(pictures) + "/before.png", "PNG"));

  TFakeInput mouse;
  ASSERT_TRUE(mouse.Ready()) << "no X test extension";
  mouse.Click(kConstructButtonX, kConstructButtonY);
  const bool opened = WaitForLog(home.Path(), "Construct window: view shown");
  const QImage after = ScreenWithPalette(before);
  ASSERT_TRUE(after.save(QString::fromLocal8Bit(pictures) + "/after.png", "PNG"));
  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_NE(log.find("Construct window opened, kind 1, with its view"), std::string::npos) << log;
  // The search tab beside the construct places its entry in its own, narrower
  // part of the window.
  std::vector<int> entryWidths;
  for (size_t at = log.find("rows under the entry at "); at != std::string::npos;
       at = log.find("rows under the entry at ", at + 1)) {
    const size_t size = log.find(' ', at + 24);
    if (size != std::string::npos) entryWidths.push_back(std::atoi(log.c_str() + size + 1));
  }
  ASSERT_GE(entryWidths.size(), 2u) << log;
  EXPECT_GT(entryWidths.front(), 400) << log;
  EXPECT_LT(entryWidths.back(), 200) << "the entry keeps the window's width beside the construct\n" << log;
}

TEST(ConstructWindowStart, TheToolbarButtonShowsAConstruct) {
  if (std::getenv(kConstructFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  // The pictures stay in that folder for a look when it is given.
  const std::string folder = PicturesFolder(pictures.Path());
  ASSERT_TRUE(RunTestOnDisplay(kConstructStartChildTest, kConstructFolderVariable, folder));
  QImage before(QString::fromStdString(folder + "before.png"));
  QImage after(QString::fromStdString(folder + "after.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  EXPECT_GT(ShareOfPaintedPixels(after), 0.05) << "the screen goes blank";
  EXPECT_GT(PaletteBluePixels(after), PaletteBluePixels(before) + 500) << "no palette on the screen";
}

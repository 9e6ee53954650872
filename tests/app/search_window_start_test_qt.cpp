// The program started for real on a virtual X display, with a generated
// Bible-sized text in a fresh home set to open a new search window at
// start-up: the user types "love" and presses Return, and the result is
// installed in the tab; the screen changes. The keys go through the X
// server's test extension (loaded at run time). The test runs itself again
// under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SearchClock = std::chrono::steady_clock;

constexpr char kSearchFolderVariable[] = "QVN_SEARCH_START_PICTURES";
constexpr char kSearchChildTest[] = "SearchWindowStart.LoveAndReturnOnTheDisplay";
constexpr auto kSearchBound = std::chrono::seconds(20);
constexpr auto kSearchPoll = std::chrono::milliseconds(50);
constexpr unsigned long kSearchReturnKeysym = 0xff0d;

// How many columns of the screen hold a pixel that differs between the two.
int ChangedColumns(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 0;
  int columns = 0;
  for (int x = 0; x < a.width(); ++x) {
    for (int y = 0; y < a.height(); ++y) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(SearchWindowStart, LoveAndReturnOnTheDisplay) {
  const char* pictures = std::getenv(kSearchFolderVariable);
  if (pictures == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the search start test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;

  TTempFolder home;
  // The folders "-p" gives the program's texts and settings.
  WriteHomeText(home.Path(), 31000);
  // The program starts with a new search window.
  fs::create_directories(home.Path() + "Quorvandel Files/Preferences");
  std::ofstream(home.Path() + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  // Its tab starts as a words search.
  std::ofstream(home.Path() + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  ASSERT_TRUE(WaitForLog(home.Path(), "Search tab opened")) << ReadDebugLog(home.Path());
  QImage before;
  for (auto until = SearchClock::now() + kSearchBound; SearchClock::now() < until;
       std::this_thread::sleep_for(kSearchPoll)) {
    before = Screen();
    if (ShareOfPaintedPixels(before) > 0.05) break;
  }
  ASSERT_TRUE(before.save(QString::fromLocal8Bit(pictures) + "/before.png", "PNG"));

  // The user types "love" and presses Return.
  TFakeInput keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "no X test extension";
  for (char c : std::string("love")) keyboard.Press(static_cast<unsigned long>(c));
  keyboard.Press(kSearchReturnKeysym);
  const bool found = WaitForLog(home.Path(), "Search result installed");
  QImage after;
  // The hit verses show first, the bars under their hit words with them.
  const QRgb barColour = HitBarColour();
  for (auto until = SearchClock::now() + std::chrono::seconds(5); SearchClock::now() < until;
       std::this_thread::sleep_for(kSearchPoll)) {
    after = Screen();
    if (after != before && PixelsOfColour(after, barColour) > 0) break;
  }
  ASSERT_TRUE(after.save(QString::fromLocal8Bit(pictures) + "/after.png", "PNG"));
  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(found) << log;
  const std::string finalLog = ReadDebugLog(home.Path());
  EXPECT_NE(finalLog.find("Search tab opened on KJVB"), std::string::npos) << finalLog;
  EXPECT_NE(finalLog.find("p440 INITIALIZATION"), std::string::npos);
  EXPECT_NE(finalLog.find("p440 FINALIZATION"), std::string::npos);
  // "love" stands in verse 2 and in every hundredth verse from verse 7, once each.
  EXPECT_NE(finalLog.find("Search result installed: 311 verses, 311 hits"), std::string::npos) << finalLog;
  // The go-to bar lies inside the window, its hits label shows the count.
  {
    const size_t at = finalLog.find("Go-to bar: window ");
    ASSERT_NE(at, std::string::npos) << finalLog;
    const std::string line = finalLog.substr(at, finalLog.find('\n', at) - at);
    int width = 0, height = 0, barBottom = 0, left = 0, top = 0, right = 0, bottom = 0;
    char label[64] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "Go-to bar: window %dx%d, bar bottom %d, hits label \"%63[^\"]\" at %d,%d,%d,%d",
                          &width, &height, &barBottom, label, &left, &top, &right, &bottom),
              8)
        << line;
    SCOPED_TRACE(line);
    EXPECT_EQ(std::string(label).rfind("311", 0), 0u) << "the hits label reads the count";
    // Context 8 (the tab's default) with hits: the hit arrows show.
    EXPECT_NE(line.find("last arrows shown"), std::string::npos);
    EXPECT_GT(width, 0);
    EXPECT_GT(barBottom, height - 28) << "the go-to bar stands above the window's bottom edge";
    EXPECT_LE(barBottom, height) << "the go-to bar falls below the window";
    EXPECT_GE(left, 0);
    EXPECT_LT(left, right);
    EXPECT_LE(right, width);
    EXPECT_GT(top, height - 28);
    EXPECT_LE(bottom, height);
  }
  // Nothing is marked before the search; afterwards the rows on screen were
  // built again and the hit word in view has its bar.
  EXPECT_EQ(PixelsOfColour(before, barColour), 0);
  EXPECT_GT(PixelsOfColour(after, barColour), 20) << "no bar under the hit words";
}

TEST(SearchWindowStart, LoveAndReturnInstallTheHitVerses) {
  if (std::getenv(kSearchFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  ASSERT_TRUE(RunTestOnDisplay(kSearchChildTest, kSearchFolderVariable, pictures.Path()));
  QImage before(QString::fromStdString(pictures.Path() + "before.png"));
  QImage after(QString::fromStdString(pictures.Path() + "after.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  EXPECT_GT(ShareOfPaintedPixels(before), 0.05) << "the screen stays blank";
  EXPECT_GT(ShareOfPaintedPixels(after), 0.05) << "the screen goes blank";
  EXPECT_NE(before, after) << "Return changed nothing on screen";
  // The hit verses fill the pane's width, not a strip beside a covering widget.
  EXPECT_GT(ChangedColumns(before, after), 200) << "the verses show only in a narrow strip";
}

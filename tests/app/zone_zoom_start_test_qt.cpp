// One zone of a two-zone workspace shown alone, on the program started for
// real on a virtual X display: two search windows side by side (the second
// from File > New Search Window), then Window > Zoom Zone gives the second
// zone's tab the whole window below the toolbar and brings both back. Every step
// leaves a picture in the build tree's "pictures/zone-zoom" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdio>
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
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using ZoneZoomClock = std::chrono::steady_clock;

constexpr char kZoneZoomFolderVariable[] = "QVN_ZONE_ZOOM_FOLDER";
constexpr char kZoneZoomChildTest[] = "ZoneZoomStart.StepsOnTheDisplay";
constexpr auto kZoneZoomPoll = std::chrono::milliseconds(50);
constexpr unsigned long kZoneZoomReturn = 0xff0d;
// Window > Zoom Zone: the menu's 13th row below three separators.
constexpr int kZoneZoomWindowX = 384;
constexpr int kZoneZoomItemX = 420;
constexpr int kZoneZoomItemY = 340;
// On the zoomed zone's line of controls, between its verse label and its
// Compare box: where the hidden first zone had its menu button.
const QRect kZoneZoomBetween(276, 118, 40, 18);

// The zoomed zone's one tab, where its title is written.
const QRect kZoneZoomTabTitle(48, 66, 220, 20);

// The pixels of the rectangle dark enough to be writing.
int ZoneZoomInk(const QImage& shown, const QRect& r) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += qGray(shown.pixel(x, y)) < 128;
  return count;
}

// True when the rectangle holds one colour only (nothing drawn in it).
bool ZoneZoomPlain(const QImage& shown, const QRect& r) {
  const QImage part = shown.copy(r).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x)
      if (part.pixel(x, y) != part.pixel(0, 0)) return false;
  return true;
}

size_t ZoneZoomLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

bool ZoneZoomWaitForMore(const std::string& home, const std::string& text, size_t before) {
  for (auto until = ZoneZoomClock::now() + std::chrono::seconds(30); ZoneZoomClock::now() < until;
       std::this_thread::sleep_for(kZoneZoomPoll))
    if (ZoneZoomLogCount(home, text) > before) return true;
  return false;
}

// Where the log last put a search tab's line of controls: its left and right
// edge and the width of the window's content (window coordinates).
struct TZoneZoomTab {
  int left = 0;
  int right = 0;
  int hostWidth = 0;
  int entryX = 0;
  int entryY = 0;
  int screenX = 0;
  int screenY = 0;
};

std::vector<TZoneZoomTab> ZoneZoomTabs(const std::string& home) {
  std::vector<TZoneZoomTab> tabs;
  std::istringstream in(ReadDebugLog(home));
  for (std::string line; std::getline(in, line);) {
    TZoneZoomTab tab;
    int width = 0, height = 0, top = 0, bottom = 0;
    if (line.rfind("Condition rows: ", 0) == 0 &&
        std::sscanf(line.c_str(),
                    "Condition rows: %*d rows under the entry at %d,%d %dx%d in a host of %d; host on screen at "
                    "%d,%d, line %d-%d, tab %d-%d",
                    &tab.entryX, &tab.entryY, &width, &height, &tab.hostWidth, &tab.screenX, &tab.screenY, &top,
                    &bottom, &tab.left, &tab.right) == 11) {
      tab.entryX += width / 2;
      tab.entryY += 10;
      tabs.push_back(tab);
    }
  }
  return tabs;
}

// Waits until the last tab line the log wrote answers the test.
template <typename Test>
bool ZoneZoomWaitForTab(const std::string& home, Test test, TZoneZoomTab& tab) {
  for (auto until = ZoneZoomClock::now() + std::chrono::seconds(10); ZoneZoomClock::now() < until;
       std::this_thread::sleep_for(kZoneZoomPoll)) {
    const std::vector<TZoneZoomTab> tabs = ZoneZoomTabs(home);
    if (!tabs.empty() && test(tabs.back())) {
      tab = tabs.back();
      return true;
    }
  }
  return false;
}

}  // namespace

TEST(ZoneZoomStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kZoneZoomFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the zone zoom test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeText(h, 31000);
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened on KJVB")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kZoneZoomReturn);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);

  // File > New Search Window: a second zone right of the first.
  const size_t opened = ZoneZoomLogCount(h, "Search tab opened on KJVB");
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(90, 59);
  ASSERT_TRUE(ZoneZoomWaitForMore(h, "Search tab opened on KJVB", opened)) << ReadDebugLog(h);
  TZoneZoomTab side;
  ASSERT_TRUE(ZoneZoomWaitForTab(h, [](const TZoneZoomTab& t) { return t.left > t.hostWidth / 3; }, side))
      << "no second zone beside the first\n" << ReadDebugLog(h);
  const size_t installed = ZoneZoomLogCount(h, "Search result installed");
  input.Click(side.screenX + side.entryX, side.screenY + side.entryY);
  input.Type("god");
  input.Press(kZoneZoomReturn);
  ASSERT_TRUE(ZoneZoomWaitForMore(h, "Search result installed", installed)) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  shown = Screen();
  save(shown, "1-two-zones.png");

  // Window > Zoom Zone: the second zone's tab takes the whole window.
  input.Click(kZoneZoomWindowX, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-window-menu.png");
  input.Click(kZoneZoomItemX, kZoneZoomItemY);
  TZoneZoomTab tab;
  // Its entry stays below the menu bar and toolbar, where it was.
  EXPECT_TRUE(ZoneZoomWaitForTab(
      h, [&](const TZoneZoomTab& t) { return t.left < 10 && t.right > t.hostWidth - 10 && t.entryY == side.entryY; },
      tab))
      << "the zoomed zone does not fill the window\n" << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "3-zoomed.png");
  EXPECT_TRUE(ZoneZoomPlain(shown, kZoneZoomBetween)) << "the hidden zone's controls still show";
  EXPECT_GT(ZoneZoomInk(shown, kZoneZoomTabTitle), 20) << "the zoomed zone's tab shows no title";

  // Zoom Zone again: both zones come back where they were.
  input.Click(kZoneZoomWindowX, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-window-menu-zoomed.png");
  input.Click(kZoneZoomItemX, kZoneZoomItemY);
  EXPECT_TRUE(ZoneZoomWaitForTab(h, [&](const TZoneZoomTab& t) { return t.left == side.left && t.right == side.right; },
                                 tab))
      << "the zones do not come back\n" << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "5-unzoomed.png");

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0) << log;
}

TEST(ZoneZoomStart, ZoomZoneGivesOneZoneTheWindow) {
  if (std::getenv(kZoneZoomFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("zone-zoom");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kZoneZoomChildTest, kZoneZoomFolderVariable, folder));
  for (const char* name : {"1-two-zones.png", "3-zoomed.png", "5-unzoomed.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// Window > Tabs on a two-zone workspace, on the program started for real on a
// virtual X display: two search windows side by side (the second from File >
// New Search Window), then Show Only This Zone, Next Zone and Previous Zone
// move which zone fills the window, and Show Only This Zone again brings both
// back. Every step leaves a picture in the build tree's "pictures/tab-zones"
// folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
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
using TabZonesClock = std::chrono::steady_clock;

constexpr char kTabZonesFolderVariable[] = "QVN_TAB_ZONES_FOLDER";
constexpr char kTabZonesChildTest[] = "TabZonesStart.StepsOnTheDisplay";
constexpr auto kTabZonesPoll = std::chrono::milliseconds(50);
constexpr unsigned long kTabZonesReturn = 0xff0d;
// The Window menu's title and its Tabs row; the submenu opens beside it
// with its first row level with Tabs.
constexpr int kTabZonesWindowX = 384;
constexpr int kTabZonesTabsX = 420;
constexpr int kTabZonesTabsY = 215;
constexpr int kTabZonesItemX = 700;
// The submenu's rows (item numbers of the menu), by the middle of each row.
// One separator stands between Rename Tab and Next Zone: the "-" that
// carries the tab's own commands draws no row of its own.
enum ETabZonesRow {
  kNextTabY = 215,
  kPreviousTabY = 240,
  kMoveTabY = 265,
  kNextZoneY = 344,
  kPreviousZoneY = 369,
  kMoveZoneY = 394,
  kShowOnlyY = 421,
};

size_t TabZonesLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

bool TabZonesWaitForMore(const std::string& home, const std::string& text, size_t before) {
  for (auto until = TabZonesClock::now() + std::chrono::seconds(30); TabZonesClock::now() < until;
       std::this_thread::sleep_for(kTabZonesPoll))
    if (TabZonesLogCount(home, text) > before) return true;
  return false;
}

// Where the log put a search tab's line of controls: its left and right
// edge and the width of the window's content (window coordinates).
struct TTabZonesTab {
  int left = 0;
  int right = 0;
  int hostWidth = 0;
  int entryX = 0;
  int entryY = 0;
  int screenX = 0;
  int screenY = 0;
};

std::vector<TTabZonesTab> TabZonesTabs(const std::string& home) {
  std::vector<TTabZonesTab> tabs;
  std::istringstream in(ReadDebugLog(home));
  for (std::string line; std::getline(in, line);) {
    TTabZonesTab tab;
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

// Waits until a tab line the log wrote after the first `after` answers the test.
template <typename Test>
bool TabZonesWaitForTab(const std::string& home, size_t after, Test test) {
  for (auto until = TabZonesClock::now() + std::chrono::seconds(10); TabZonesClock::now() < until;
       std::this_thread::sleep_for(kTabZonesPoll)) {
    const std::vector<TTabZonesTab> tabs = TabZonesTabs(home);
    for (size_t i = after; i < tabs.size(); ++i)
      if (test(tabs[i])) return true;
  }
  return false;
}

// The screen once it has held still for a moment.
QImage TabZonesSettled() {
  QImage shown = Screen();
  for (auto until = TabZonesClock::now() + std::chrono::seconds(4); TabZonesClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

// The pixels that differ, within a rectangle (the whole screen by default).
int TabZonesDiffering(const QImage& a, const QImage& b, QRect r = QRect()) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (r.isNull()) r = x.rect();
  r = r.intersected(x.rect()).intersected(y.rect());
  int count = 0;
  for (int row = r.top(); row <= r.bottom(); ++row)
    for (int col = r.left(); col <= r.right(); ++col) count += x.pixel(col, row) != y.pixel(col, row);
  return count;
}

// The text of the zone shown alone, below its controls.
const QRect kTabZonesAloneText(20, 190, 560, 350);
// The margin a zone shown alone leaves free above and left of it, where the
// hidden zone's tab strip, buttons and controls were.
const QRect kTabZonesMarginAbove(0, 61, 600, 11);
const QRect kTabZonesMarginLeft(0, 61, 12, 500);

// True when the rectangle holds one colour only (nothing drawn in it).
bool TabZonesPlain(const QImage& shown, const QRect& r) {
  const QImage part = shown.copy(r).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x)
      if (part.pixel(x, y) != part.pixel(0, 0)) return false;
  return true;
}

// A row of the open submenu is drawn enabled when its text is dark.
bool TabZonesRowEnabled(const QImage& shown, int y) {
  int darkest = 255;
  for (int row = y - 7; row <= y + 7; ++row)
    for (int x = kTabZonesItemX - 20; x <= kTabZonesItemX + 150; ++x)
      darkest = std::min(darkest, qGray(shown.pixel(x, row)));
  return darkest < 120;
}

}  // namespace

TEST(TabZonesStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kTabZonesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tab zones test";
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
  input.Press(kTabZonesReturn);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);

  // File > New Search Window: a second zone right of the first.
  const size_t opened = TabZonesLogCount(h, "Search tab opened on KJVB");
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(90, 59);
  ASSERT_TRUE(TabZonesWaitForMore(h, "Search tab opened on KJVB", opened)) << ReadDebugLog(h);
  ASSERT_TRUE(TabZonesWaitForTab(h, 0, [](const TTabZonesTab& t) { return t.left > t.hostWidth / 3; }))
      << "no second zone beside the first\n" << ReadDebugLog(h);
  const TTabZonesTab side = TabZonesTabs(h).back();
  const size_t installed = TabZonesLogCount(h, "Search result installed");
  input.Click(side.screenX + side.entryX, side.screenY + side.entryY);
  input.Type("god");
  input.Press(kTabZonesReturn);
  ASSERT_TRUE(TabZonesWaitForMore(h, "Search result installed", installed)) << ReadDebugLog(h);
  input.MoveTo(1200, 780);
  const QImage twoZones = TabZonesSettled();
  save(twoZones, "1-two-zones.png");

  // Window > Tabs opened; then a row of it chosen.
  auto openTabs = [&](const std::string& picture) {
    const QImage before = Screen();
    input.Click(kTabZonesWindowX, 10);
    ScreenChangedFrom(before);
    const QImage windowMenu = TabZonesSettled();
    // The submenu shows after a delay; the pointer goes over to it once it is there.
    input.MoveTo(kTabZonesTabsX, kTabZonesTabsY);
    const QRect beside(kTabZonesItemX - 20, kTabZonesTabsY - 10, 200, 20);
    for (auto until = TabZonesClock::now() + std::chrono::seconds(4);
         TabZonesClock::now() < until && Screen().copy(beside) == windowMenu.copy(beside);
         std::this_thread::sleep_for(kTabZonesPoll)) {
    }
    TabZonesSettled();
    input.MoveTo(kTabZonesItemX, kTabZonesTabsY);
    const QImage menu = TabZonesSettled();
    save(menu, picture);
    return menu;
  };
  auto choose = [&](int y) {
    input.Click(kTabZonesItemX, y);
    input.MoveTo(1200, 780);
  };
  // Each choice lays the shown zone out again: its tab line in the log. A
  // zone shown alone keeps a margin of 13 pixels.
  auto fillsWindow = [](const TTabZonesTab& t) { return t.left < 20 && t.right > t.hostWidth - 20; };

  // Two zones of search tabs: the zones move and show alone; no tab has a
  // neighbour in its zone, and a search tab and its zone can move to a new
  // window (the tab is copied there).
  const QImage menu = openTabs("2-tabs-menu.png");
  EXPECT_TRUE(TabZonesRowEnabled(menu, kNextZoneY)) << "Next Zone greyed";
  EXPECT_TRUE(TabZonesRowEnabled(menu, kPreviousZoneY)) << "Previous Zone greyed";
  EXPECT_TRUE(TabZonesRowEnabled(menu, kShowOnlyY)) << "Show Only This Zone greyed";
  EXPECT_FALSE(TabZonesRowEnabled(menu, kNextTabY)) << "Next Tab enabled";
  EXPECT_FALSE(TabZonesRowEnabled(menu, kPreviousTabY)) << "Previous Tab enabled";
  EXPECT_TRUE(TabZonesRowEnabled(menu, kMoveTabY)) << "Move Tab to New Window greyed";
  EXPECT_TRUE(TabZonesRowEnabled(menu, kMoveZoneY)) << "Move Zone to New Window greyed";

  // Show Only This Zone: the second zone, where the keys went, fills the window.
  size_t lines = TabZonesTabs(h).size();
  choose(kShowOnlyY);
  EXPECT_TRUE(TabZonesWaitForTab(h, lines, fillsWindow)) << "no zone fills the window\n" << ReadDebugLog(h);
  const QImage secondAlone = TabZonesSettled();
  save(secondAlone, "3-second-alone.png");
  // The hidden zone leaves nothing behind in the margin.
  EXPECT_TRUE(TabZonesPlain(secondAlone, kTabZonesMarginAbove)) << "the hidden zone still shows above";
  EXPECT_TRUE(TabZonesPlain(secondAlone, kTabZonesMarginLeft)) << "the hidden zone still shows at the left";

  // Next Zone: the first zone takes its place.
  openTabs("4-tabs-menu-alone.png");
  lines = TabZonesTabs(h).size();
  choose(kNextZoneY);
  EXPECT_TRUE(TabZonesWaitForTab(h, lines, fillsWindow)) << "the next zone does not fill the window\n"
                                                          << ReadDebugLog(h);
  const QImage firstAlone = TabZonesSettled();
  save(firstAlone, "5-first-alone.png");
  EXPECT_TRUE(TabZonesPlain(firstAlone, kTabZonesMarginAbove)) << "the hidden zone still shows above";
  EXPECT_TRUE(TabZonesPlain(firstAlone, kTabZonesMarginLeft)) << "the hidden zone still shows at the left";
  EXPECT_GT(TabZonesDiffering(firstAlone, secondAlone, kTabZonesAloneText), 2000) << "the same zone still shows";

  // Previous Zone: the second zone again.
  openTabs("6-tabs-menu-first.png");
  choose(kPreviousZoneY);
  const QImage secondAgain = TabZonesSettled();
  save(secondAgain, "7-second-again.png");
  EXPECT_LT(TabZonesDiffering(secondAgain, secondAlone, kTabZonesAloneText),
            TabZonesDiffering(secondAgain, firstAlone, kTabZonesAloneText) / 10)
      << "the second zone does not show again";

  // Show Only This Zone again: both zones where they were.
  openTabs("8-tabs-menu-checked.png");
  lines = TabZonesTabs(h).size();
  choose(kShowOnlyY);
  EXPECT_TRUE(TabZonesWaitForTab(h, lines, [&](const TTabZonesTab& t) {
    return t.left == side.left && t.right == side.right;
  })) << "the zones do not come back\n" << ReadDebugLog(h);
  const QImage back = TabZonesSettled();
  save(back, "9-both-again.png");
  EXPECT_LT(TabZonesDiffering(back, twoZones), TabZonesDiffering(back, secondAlone) / 10)
      << "the workspace does not look as before";

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0) << log;
}

TEST(TabZonesStart, TabsMenuMovesBetweenZonesAndShowsOneAlone) {
  if (std::getenv(kTabZonesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tab-zones");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kTabZonesChildTest, kTabZonesFolderVariable, folder));
  for (const char* name : {"1-two-zones.png", "3-second-alone.png", "5-first-alone.png", "9-both-again.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

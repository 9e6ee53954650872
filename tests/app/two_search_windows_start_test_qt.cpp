// Two search windows side by side in one workspace, on the program started
// for real on a virtual X display with a Bible-sized text: "love" searched
// in the first window, File > New Search Window opens a second one as a zone
// of the same workspace, "god" searched there; then Window > Arrange > Tile
// Windows gives the workspace the whole screen. At each size both zones
// keep their entry, slider, verse label, check boxes, panes and go-to bar
// inside their own half, nothing of one zone is painted across the divider
// into the other, and with room enough each zone shows every control of its
// slider's line. Every step leaves a picture in the build tree's
// "pictures/two-search-windows" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using TwoClock = std::chrono::steady_clock;

constexpr char kTwoFolderVariable[] = "QVN_TWO_SEARCH_WINDOWS_FOLDER";
constexpr char kTwoChildTest[] = "TwoSearchWindowsStart.StepsOnTheDisplay";
constexpr auto kTwoPoll = std::chrono::milliseconds(50);
constexpr unsigned long kTwoReturnKeysym = 0xff0d;

// How often the text stands in the debug log.
size_t TwoLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// Waits (with a bound) until the text stands in the log more often than before.
bool TwoWaitForMore(const std::string& home, const std::string& text, size_t before) {
  for (auto until = TwoClock::now() + std::chrono::seconds(30); TwoClock::now() < until;
       std::this_thread::sleep_for(kTwoPoll))
    if (TwoLogCount(home, text) > before) return true;
  return false;
}

// A search tab's line of controls under its entry as the debug log reports
// it (window coordinates; a range's end is exclusive).
struct TTabLine {
  int screenX = 0;
  int screenY = 0;
  int entryLeft = 0;
  int entryTop = 0;
  int entryWidth = 0;
  int entryHeight = 0;
  int hostWidth = 0;
  int lineTop = 0;
  int lineBottom = 0;
  int left = 0;
  int right = 0;
  // The shown controls of the line by name; a hidden one is left out.
  std::map<std::string, std::pair<int, int>> shown;
};

bool ParseTabLine(const std::string& line, TTabLine& tab) {
  if (std::sscanf(line.c_str(),
                  "Condition rows: %*d rows under the entry at %d,%d %dx%d in a host of %d; host on screen at %d,%d, "
                  "line %d-%d, tab %d-%d",
                  &tab.entryLeft, &tab.entryTop, &tab.entryWidth, &tab.entryHeight, &tab.hostWidth, &tab.screenX,
                  &tab.screenY, &tab.lineTop, &tab.lineBottom, &tab.left, &tab.right) != 11)
    return false;
  for (const char* name : {"slider", "verse label", "compare", "hover pick", "all horizontal"}) {
    const std::string key = std::string(", ") + name + " ";
    const size_t at = line.find(key);
    if (at == std::string::npos) return false;
    int from = 0;
    int to = 0;
    if (std::sscanf(line.c_str() + at + key.size(), "%d-%d", &from, &to) == 2) tab.shown[name] = {from, to};
  }
  return true;
}

// The two tabs' lines the log wrote last for the window's present width,
// the left tab first; false when the log does not hold two.
bool LastTwoTabs(const std::string& home, TTabLine& leftTab, TTabLine& rightTab) {
  std::vector<TTabLine> lines;
  std::istringstream in(ReadDebugLog(home));
  for (std::string line; std::getline(in, line);) {
    TTabLine tab;
    if (line.rfind("Condition rows: ", 0) == 0 && ParseTabLine(line, tab)) lines.push_back(tab);
  }
  if (lines.empty()) return false;
  const int width = lines.back().hostWidth;
  std::map<int, TTabLine> byLeft;
  for (const TTabLine& tab : lines)
    if (tab.hostWidth == width) byLeft[tab.left] = tab;
  if (byLeft.size() != 2) return false;
  leftTab = byLeft.begin()->second;
  rightTab = byLeft.rbegin()->second;
  return true;
}

// Pixels dark enough to be drawn text or a control's outline, the grey of
// a disabled box's title included.
int InkPixels(const QImage& image, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() + c.green() + c.blue() < 3 * 200 ? 1 : 0;
    }
  return count;
}

// Pixels of the colour in a band of columns.
int ColumnsPixelsOfColour(const QImage& image, int left, int right, QRgb colour) {
  return PixelsOfColour(image.copy(left, 0, right - left, image.height()), colour);
}

// What both tabs must show at any size: their controls inside their own
// half and apart from each other, and the divider between them untouched.
void CheckTwoTabs(const TTabLine& a, const TTabLine& b, const QImage& screen, bool roomForAll) {
  EXPECT_LT(a.left, a.right);
  EXPECT_LE(a.right, b.left) << "the zones lie side by side";
  EXPECT_LT(b.left, b.right);
  EXPECT_LE(b.right, b.hostWidth);
  for (const TTabLine* tab : {&a, &b}) {
    SCOPED_TRACE("the tab at " + std::to_string(tab->left) + "-" + std::to_string(tab->right));
    EXPECT_GE(tab->entryLeft, tab->left);
    EXPECT_LE(tab->entryLeft + tab->entryWidth, tab->right) << "the entry field";
    for (const auto& [name, range] : tab->shown) {
      EXPECT_GE(range.first, tab->left) << name << " leaves its zone";
      EXPECT_LE(range.second, tab->right) << name << " leaves its zone";
      for (const auto& [other, place] : tab->shown)
        if (other != name) EXPECT_TRUE(range.second <= place.first || place.second <= range.first) << name << " and " << other;
    }
    EXPECT_TRUE(tab->shown.count("slider"));
    if (roomForAll) {
      for (const char* name : {"verse label", "compare", "hover pick", "all horizontal"})
        EXPECT_TRUE(tab->shown.count(name)) << name << " hidden in a zone with room for it";
    }
  }
  // Both zones show the same controls.
  std::vector<std::string> namesA, namesB;
  for (const auto& [name, range] : a.shown) namesA.push_back(name);
  for (const auto& [name, range] : b.shown) namesB.push_back(name);
  EXPECT_EQ(namesA, namesB);
  // The divider between the zones, from the entries' row to the window's
  // bottom edge, is one colour: nothing of either zone is drawn across it.
  const int x0 = a.screenX + a.right;
  const int x1 = b.screenX + b.left;
  ASSERT_LT(x0, x1);
  const int top = a.screenY + a.entryTop;
  const QRgb divider = screen.pixel(x0, top);
  int foreign = 0;
  for (int y = top; y < screen.height() && screen.pixelColor(x0, y) != QColor(Qt::black); ++y)
    for (int x = x0; x < x1; ++x) foreign += screen.pixel(x, y) != divider ? 1 : 0;
  EXPECT_EQ(foreign, 0) << "something is painted over the divider at x " << x0 << "-" << x1;
}

void PrepareTwoHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  // The program starts with a search window whose tab searches words.
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(TwoSearchWindowsStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kTwoFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the two search windows test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  PrepareTwoHome(h);
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened on KJVB")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");

  // 1. "love" and Return in the first window.
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kTwoReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-love.png");

  // 2. File > New Search Window: a second zone in the same workspace.
  const size_t opened = TwoLogCount(h, "Search tab opened on KJVB");
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "3-file-menu.png");
  input.Click(90, 59);
  ASSERT_TRUE(TwoWaitForMore(h, "Search tab opened on KJVB", opened)) << ReadDebugLog(h);
  TTabLine left, right;
  for (auto until = TwoClock::now() + std::chrono::seconds(10); TwoClock::now() < until && !LastTwoTabs(h, left, right);
       std::this_thread::sleep_for(kTwoPoll)) {
  }
  ASSERT_TRUE(LastTwoTabs(h, left, right)) << "no second zone beside the first\n" << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-second-window.png");

  // 3. "god" and Return in the second window's entry.
  const size_t installed = TwoLogCount(h, "Search result installed");
  input.Click(right.screenX + right.entryLeft + right.entryWidth / 2, right.screenY + right.entryTop + 10);
  input.Type("god");
  input.Press(kTwoReturnKeysym);
  EXPECT_TRUE(TwoWaitForMore(h, "Search result installed", installed)) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  shown = Screen();
  save(shown, "5-second-search.png");
  {
    SCOPED_TRACE("the window as the program opened it");
    ASSERT_TRUE(LastTwoTabs(h, left, right));
    CheckTwoTabs(left, right, shown, false);
    // Each zone marks its own search's hits.
    const QRgb bars = HitBarColour();
    EXPECT_GT(ColumnsPixelsOfColour(shown, left.screenX + left.left, left.screenX + left.right, bars), 0)
        << "no hit marked in the first zone";
    EXPECT_GT(ColumnsPixelsOfColour(shown, right.screenX + right.left, right.screenX + right.right, bars), 0)
        << "no hit marked in the second zone";
  }

  // 4. Window > Arrange > Tile Windows: the workspace takes the screen, and
  // each zone has room for its whole line of controls.
  const int narrowWidth = left.hostWidth;
  input.Click(384, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(420, 240);
  shown = ScreenChangedFrom(shown);
  save(shown, "6-arrange-menu.png");
  // The submenu opens beside the Window menu, whose shortcut column widens it.
  input.Click(700, 240);
  for (auto until = TwoClock::now() + std::chrono::seconds(10);
       TwoClock::now() < until && !(LastTwoTabs(h, left, right) && left.hostWidth > narrowWidth);
       std::this_thread::sleep_for(kTwoPoll)) {
  }
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  shown = Screen();
  save(shown, "7-tiled.png");
  {
    SCOPED_TRACE("the window tiled over the screen");
    ASSERT_TRUE(LastTwoTabs(h, left, right));
    ASSERT_GT(left.hostWidth, narrowWidth) << "Tile Windows left the window as it was";
    CheckTwoTabs(left, right, shown, true);
    // Each zone's counter and check boxes are drawn where the log puts them.
    for (const TTabLine* tab : {&left, &right}) {
      const int x = tab->screenX;
      const int y0 = tab->screenY + tab->lineTop;
      const int y1 = tab->screenY + tab->lineBottom;
      for (const char* name : {"verse label", "compare", "hover pick"}) {
        if (!tab->shown.count(name)) continue;
        const auto [from, to] = tab->shown.at(name);
        EXPECT_GT(InkPixels(shown, x + from, y0, x + to, y1), 15)
            << name << " of the tab at " << tab->left << " is not drawn";
      }
    }
    const auto [lFrom, lTo] = left.shown.at("verse label");
    const auto [rFrom, rTo] = right.shown.at("verse label");
    save(shown.copy(left.screenX + lFrom, left.screenY + left.lineTop, lTo - lFrom, left.lineBottom - left.lineTop),
         "7-first-counter.png");
    save(shown.copy(right.screenX + rFrom, right.screenY + right.lineTop, rTo - rFrom, right.lineBottom - right.lineTop),
         "7-second-counter.png");
    // The zones show different searches: their panes differ.
    const int width = std::min(left.right - left.left, right.right - right.left);
    const int top = left.screenY + left.lineBottom;
    const int height = shown.height() - top;
    EXPECT_NE(shown.copy(left.screenX + left.left, top, width, height),
              shown.copy(right.screenX + right.left, top, width, height));
  }

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0) << log;
}

TEST(TwoSearchWindowsStart, TwoSearchWindowsShareAWorkspaceSideBySide) {
  if (std::getenv(kTwoFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("two-search-windows");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kTwoChildTest, kTwoFolderVariable, folder));
  for (const char* name : {"2-love.png", "4-second-window.png", "5-second-search.png", "7-tiled.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

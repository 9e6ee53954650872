// The highlight styles in the program started for real on a virtual X
// display: after a search, Window > Highlighting lists the current highlight
// file's styles below its fixed items, and Notes > Highlight Selection is
// enabled for a word selected in the search tab's text and highlights it
// with the current style: the word's background takes the style's colour,
// also in a verse below the text's first screen. The search tab's tab shows
// the tab's title. Each step leaves a
// picture in the build tree's "pictures/highlight-menu" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHiliteFolderVariable[] = "QVN_HIGHLIGHT_MENU_PICTURES";
constexpr char kHiliteChildTest[] = "HighlightMenuStart.StepsOnTheDisplay";
constexpr unsigned long kHiliteReturnKeysym = 0xff0d;
constexpr unsigned long kHiliteEscapeKeysym = 0xff1b;

// The menu bar's titles and the word the test selects in the tab's text.
constexpr int kHiliteBarY = 10;
constexpr int kWindowTitleX = 385;
constexpr int kNotesTitleX = 191;
constexpr int kWordX = 300, kWordY = 420;
// The search tab's tab in the zone's tab strip.
constexpr int kTabLeft = 48, kTabTop = 66, kTabWidth = 215, kTabHeight = 18;
// An item row of the program's menus is 25 pixels high.
constexpr int kHiliteRowHeight = 25;

bool HiliteWhite(QRgb p) { return p == qRgb(255, 255, 255); }

// The white inside of the menu box that holds the point.
QRect MenuBoxAt(const QImage& shown, int x, int y) {
  if (!HiliteWhite(shown.pixel(x, y))) return QRect();
  int left = x, right = x, top = y, bottom = y;
  while (left > 0 && HiliteWhite(shown.pixel(left - 1, y))) --left;
  while (right < shown.width() - 1 && HiliteWhite(shown.pixel(right + 1, y))) ++right;
  while (top > 0 && HiliteWhite(shown.pixel(left, top - 1))) --top;
  while (bottom < shown.height() - 1 && HiliteWhite(shown.pixel(left, bottom + 1))) ++bottom;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Waits (with a bound) until a menu box shows at the point; answers it and
// the screen then.
QRect WaitForMenuBox(int x, int y, QImage& shown) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    const QRect box = MenuBoxAt(shown, x, y);
    // A box of one row at least, not a white stretch of the window.
    if (!box.isNull() && box.height() >= kHiliteRowHeight && box.width() < 600) return box;
  }
  return QRect();
}

// The share of the box's white pixels in `before` that took one single
// colour (not a grey: the text's own pixels are greys) in `after`; that
// colour in `colour`.
double ShareTakingOneColour(const QImage& before, const QImage& after, const QRect& box, QRgb& colour) {
  std::map<QRgb, int> counts;
  int white = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!HiliteWhite(before.pixel(x, y))) continue;
      ++white;
      const QRgb p = after.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++counts[p];
    }
  colour = 0;
  int most = 0;
  for (const auto& [p, n] : counts)
    if (n > most) {
      most = n;
      colour = p;
    }
  return white == 0 ? 0.0 : static_cast<double>(most) / white;
}

void PrepareHiliteHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(HighlightMenuStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kHiliteFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the highlight menu test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareHiliteHome(home.Path());
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kHiliteReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  const QImage plain = shown;
  // The search tab's tab in the zone's tab strip shows its title (the text's
  // title): dark letters on the tab.
  int titlePixels = 0;
  for (int y = kTabTop; y < kTabTop + kTabHeight; ++y)
    for (int x = kTabLeft; x < kTabLeft + kTabWidth; ++x)
      if (qGray(plain.pixel(x, y)) < 128) ++titlePixels;
  EXPECT_GT(titlePixels, 20) << "the search tab's tab shows no title";
  input.Click(kWordX, kWordY);
  input.Click(kWordX, kWordY);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-selected.png");

  // 1. Window > Highlighting: six fixed items, a separator and the styles.
  input.Click(kWindowTitleX, kHiliteBarY);
  const QRect windowMenu = WaitForMenuBox(kWindowTitleX, 24, shown);
  save(shown, "2-window-menu.png");
  ASSERT_FALSE(windowMenu.isNull()) << "the Window menu did not open";
  const int highlightingY = windowMenu.top() + 2 * kHiliteRowHeight + kHiliteRowHeight / 2;
  input.MoveTo(kWindowTitleX + 30, highlightingY);
  const QRect styles = WaitForMenuBox(windowMenu.right() + 8, highlightingY, shown);
  save(shown, "3-highlighting.png");
  ASSERT_FALSE(styles.isNull()) << "the Highlighting submenu did not open";
  std::ofstream(pictures + "submenu.txt") << styles.height() << "\n";
  // The five fixed items and their separator take less than six rows; the
  // new highlight file's style ("Default") comes under a separator of its own.
  EXPECT_GT(styles.height(), 5 * kHiliteRowHeight + 15) << "no styles listed under the fixed items";
  input.Press(kHiliteEscapeKeysym);
  input.Press(kHiliteEscapeKeysym);
  shown = ScreenChangedFrom(shown);

  // 2. Notes > Highlight Selection colours the selected word.
  input.Click(kNotesTitleX, kHiliteBarY);
  const QRect notesMenu = WaitForMenuBox(kNotesTitleX, 24, shown);
  save(shown, "4-notes-menu.png");
  ASSERT_FALSE(notesMenu.isNull()) << "the Notes menu did not open";
  input.Click(kNotesTitleX + 20, notesMenu.top() + 2 * kHiliteRowHeight + kHiliteRowHeight / 2);
  shown = ScreenChangedFrom(shown);
  // Clicking elsewhere takes the selection's own colour away.
  input.Click(100, 520);
  shown = ScreenChangedFrom(shown);
  save(shown, "5-highlighted.png");
  // The menu item is enabled for the selected word and reaches the pane's
  // highlighting with the current style.
  EXPECT_TRUE(WaitForLog(h, "Highlight Selection: style 1 applied")) << ReadDebugLog(h);
  // The word (in the fourth verse, below the text's first screen) shows the
  // style's colour behind its letters; a word beside it keeps its white.
  // A loaded machine may show the click's repaint in steps: wait (bounded)
  // for the colour.
  QRgb colour = 0;
  const QRect word(kWordX - 10, kWordY - 18, 20, 12);
  double share = ShareTakingOneColour(plain, shown, word, colour);
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       share <= 0.5 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shown = Screen();
    share = ShareTakingOneColour(plain, shown, word, colour);
  }
  save(shown, "5-highlighted.png");
  EXPECT_GT(share, 0.5) << "the highlighted word shows no highlight colour";
  std::ofstream(pictures + "colour.txt") << std::hex << colour << "\n";
  QRgb besideColour = 0;
  EXPECT_LT(ShareTakingOneColour(plain, shown, word.translated(0, 2 * 35), besideColour), 0.05)
      << "the highlight spreads to the next line";

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(HighlightMenuStart, TheHighlightMenuListsStylesAndHighlights) {
  if (std::getenv(kHiliteFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("highlight-menu");
  ASSERT_TRUE(RunTestOnDisplay(kHiliteChildTest, kHiliteFolderVariable, folder));
  for (const char* name : {"1-selected.png", "3-highlighting.png", "5-highlighted.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

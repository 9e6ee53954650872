// A tool search window in the program started for real on a virtual X
// display, on a fresh settings folder: the tool opens by File > Open…, the
// main entry and a second entry row get words, the search runs, and the
// program quits from its File menu. At the next start on the same folder
// the window comes back with both rows, the same hit count and its hits
// marked in the pane, and File > Duplicate Window copies it.
// Pictures go to the build tree's "pictures/tool-search-state" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kStateFolderVariable[] = "QVN_TOOL_SEARCH_STATE_FOLDER";
constexpr char kStateChildTest[] = "ToolSearchStateStart.OnTheDisplay";
constexpr unsigned long kStateReturnKeysym = 0xff0d;
constexpr unsigned long kStateAltKeysym = 0xffe9;
// The main entry, the add-row button right of it, the first extra row and
// the pane's text under the entry area (which moves down with the row).
constexpr int kStateEntryX = 500;
constexpr int kStateEntryY = 100;
constexpr int kStateAddRowX = 962;
constexpr int kStateAddRowY = 100;
constexpr int kStateRowX = 500;
constexpr int kStateRowY = 132;
const QRect kStateEntryArea(200, 90, 600, 22);
const QRect kStateRowArea(150, 120, 700, 24);
const QRect kStatePaneArea(10, 200, 900, 60);
// The hit count in the go-to bar at the foot.
const QRect kStateHitsLabel(100, 678, 200, 18);

// Pixels of the red the panes write hit words in.
int RedPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 110 && c.blue() < 110) ++count;
    }
  return count;
}

TToolFileSpec StateTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  // Positions: article * 1000 + word.
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"letter"}, {}, {{1004, 2004, 3004}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter\r", "beta the second letter\r", "gamma the third letter\r"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5, 9, 15, 22}};
  spec.entryWordTotals = {4, 8, 12};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

// Waits (with a bound) until the debug log holds the text count times.
bool WaitForLogCount(const std::string& home, const std::string& text, size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const std::string log = ReadDebugLog(home);
    size_t found = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
    if (found >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

}  // namespace

TEST(ToolSearchStateStart, OnTheDisplay) {
  const char* folder = std::getenv(kStateFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool search state test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  fs::create_directories(h + "Downloads");
  const std::string source = h + "Downloads/Lexi.qvn2";
  ASSERT_TRUE(WriteToolFile(StateTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");

  // The main entry searches its field for "alpha".
  input.Click(kStateEntryX, kStateEntryY);
  input.Type("alpha");
  shown = ScreenSettled(shown);
  // A second row searches the English field (the first one the main entry
  // does not use) for "letter".
  input.Click(kStateAddRowX, kStateAddRowY);
  ASSERT_TRUE(WaitForLog(h, "Tool window entry lines: 1")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kStateRowX, kStateRowY);
  input.Type("letter");
  shown = ScreenSettled(shown);
  // The window ran its empty entry when it opened; Return runs both rows.
  input.Click(kStateEntryX, kStateEntryY);
  input.Press(kStateReturnKeysym);
  ASSERT_TRUE(WaitForLogCount(h, "Tool search found", 2)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-searched.png");
  const QImage entryBefore = shown.copy(kStateEntryArea);
  const QImage rowBefore = shown.copy(kStateRowArea);
  const QImage hitsBefore = shown.copy(kStateHitsLabel);

  // Quit from the File menu: the session is saved on the way out.
  input.Press('f', kStateAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);

  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool search window restored: 1 extra rows")) << ReadDebugLog(h);
  // The session runs the window's search again.
  EXPECT_TRUE(WaitForLog(h, "Tool search found")) << ReadDebugLog(h);
  shown = ScreenSettled(PaintedScreen());
  save(shown, "3-restarted.png");
  EXPECT_EQ(shown.copy(kStateEntryArea), entryBefore) << "the main entry came back without its word";
  EXPECT_EQ(shown.copy(kStateRowArea), rowBefore) << "the second row came back without its word";
  // The same count of hits, marked in the pane.
  EXPECT_EQ(shown.copy(kStateHitsLabel), hitsBefore) << "the window does not count the same hits";
  EXPECT_GT(RedPixels(shown, kStatePaneArea), 50) << "the pane does not mark the hits";

  // File > Duplicate Window copies the window with its row and its pane.
  input.Press('f', kStateAltKeysym);
  input.Press('d');
  EXPECT_TRUE(WaitForLog(h, "Tool search window duplicated: 1 panes, 1 extra rows")) << ReadDebugLog(h);
  // The copy runs its search as the window it copies.
  EXPECT_TRUE(WaitForLogCount(h, "Tool search found", 2)) << ReadDebugLog(h);
  const QImage duplicated = ScreenSettled(ScreenSettled(shown));
  save(duplicated, "4-duplicated.png");
  // It stands 16 right and down of the first, with its row's word.
  EXPECT_EQ(duplicated.copy(kStateRowArea.translated(16, 16)), rowBefore) << "the copy lacks its second row";
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug-restart.log") << ReadDebugLog(h);
}

TEST(ToolSearchStateStart, ASearchWindowComesBackWithBothRowsAndItsHits) {
  if (std::getenv(kStateFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-search-state");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kStateChildTest, kStateFolderVariable, folder));
}

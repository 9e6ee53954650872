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
#include <string>
#include <thread>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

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
  TToolFileSpec spec = LetterTool("LEXI");
  // Positions: article * 1000 + word.
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"letter"}, {}, {{1004, 2004, 3004}}}};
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
  TToolProgramRun run(kStateFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool search state test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(StateTool(), "Lexi.qvn2", "Tool window opened on LEXI", shown));

  // The main entry searches its field for "alpha".
  run.input.Click(kStateEntryX, kStateEntryY);
  run.input.Type("alpha");
  shown = ScreenSettled(shown);
  // A second row searches the English field (the first one the main entry
  // does not use) for "letter".
  run.input.Click(kStateAddRowX, kStateAddRowY);
  ASSERT_TRUE(WaitForLog(run.home, "Tool window entry lines: 1")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.input.Click(kStateRowX, kStateRowY);
  run.input.Type("letter");
  shown = ScreenSettled(shown);
  // The window ran its empty entry when it opened; Return runs both rows.
  run.input.Click(kStateEntryX, kStateEntryY);
  run.input.Press(kStateReturnKeysym);
  ASSERT_TRUE(WaitForLogCount(run.home, "Tool search found", 2)) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-searched.png");
  const QImage entryBefore = shown.copy(kStateEntryArea);
  const QImage rowBefore = shown.copy(kStateRowArea);
  const QImage hitsBefore = shown.copy(kStateHitsLabel);

  // Quit from the File menu: the session is saved on the way out.
  run.input.Press('f', kStateAltKeysym);
  run.input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(run.pid), 0);
  run.KeepLog("debug.log");

  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(run.home, "Tool search window restored: 1 extra rows")) << ReadDebugLog(run.home);
  // The session runs the window's search again.
  EXPECT_TRUE(WaitForLog(run.home, "Tool search found")) << ReadDebugLog(run.home);
  shown = ScreenSettled(PaintedScreen());
  run.Save(shown, "3-restarted.png");
  EXPECT_EQ(shown.copy(kStateEntryArea), entryBefore) << "the main entry came back without its word";
  EXPECT_EQ(shown.copy(kStateRowArea), rowBefore) << "the second row came back without its word";
  // The same count of hits, marked in the pane.
  EXPECT_EQ(shown.copy(kStateHitsLabel), hitsBefore) << "the window does not count the same hits";
  EXPECT_GT(RedPixels(shown, kStatePaneArea), 50) << "the pane does not mark the hits";

  // File > Duplicate Window copies the window with its row and its pane.
  run.input.Press('f', kStateAltKeysym);
  run.input.Press('d');
  EXPECT_TRUE(WaitForLog(run.home, "Tool search window duplicated: 1 panes, 1 extra rows")) << ReadDebugLog(run.home);
  // The copy runs its search as the window it copies.
  EXPECT_TRUE(WaitForLogCount(run.home, "Tool search found", 2)) << ReadDebugLog(run.home);
  const QImage duplicated = ScreenSettled(ScreenSettled(shown));
  run.Save(duplicated, "4-duplicated.png");
  // It stands 16 right and down of the first, with its row's word.
  EXPECT_EQ(duplicated.copy(kStateRowArea.translated(16, 16)), rowBefore) << "the copy lacks its second row";
  EXPECT_EQ(run.Finish("debug-restart.log"), 0);
}

TEST(ToolSearchStateStart, ASearchWindowComesBackWithBothRowsAndItsHits) {
  if (const std::string why = WhyNoDisplayRunFrom(kStateFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-search-state");
  ASSERT_TRUE(RunTestOnDisplay(kStateChildTest, kStateFolderVariable, folder));
}

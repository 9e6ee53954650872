// A tool window in the program started for real on a virtual X display: it
// shows through the tool window's own view, and its pane comes back from
// the session's pane records at the next start. Pictures go to the build
// tree's "pictures/tool-window-panes" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kPanesFolderVariable[] = "QVN_TOOL_PANES_FOLDER";
constexpr char kPanesChildTest[] = "ToolWindowPanesStart.OnTheDisplay";
constexpr unsigned long kPanesReturnKeysym = 0xff0d;
// The pane's text under the entry area.
const QRect kPaneText(10, 170, 600, 40);

}  // namespace

TEST(ToolWindowPanesStart, OnTheDisplay) {
  TToolProgramRun run(kPanesFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-window panes test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(
      run.StartWithToolOpened(LetterTool("LEXI"), "Lexi.qvn2", "Tool window opened on LEXI", shown));
  const QImage paneBefore = shown.copy(kPaneText);

  // The window's pane shows through its own view.
  EXPECT_TRUE(WaitForLog(run.home, "Tool window view THelpsMainDocView")) << ReadDebugLog(run.home);

  EXPECT_EQ(run.Finish("debug.log"), 0);

  // The session brings the window back with its saved pane.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(run.home, "Tool window opened on LEXI")) << ReadDebugLog(run.home);
  EXPECT_TRUE(WaitForLog(run.home, "Tool window panes read: 1")) << ReadDebugLog(run.home);
  shown = ScreenSettled(PaintedScreen());
  run.Save(shown, "5-restarted.png");
  // The window may come back lower on the screen: its pane shows the same
  // text somewhere below where it stood.
  bool same = false;
  for (int dy = 0; dy <= 80 && !same; ++dy) same = shown.copy(kPaneText.translated(0, dy)) == paneBefore;
  EXPECT_TRUE(same) << "the pane did not come back as it was";
  EXPECT_EQ(run.Finish("debug-restart.log"), 0);
}

TEST(ToolWindowPanesStart, AToolWindowComesBackWithItsPane) {
  if (const std::string why = WhyNoDisplayRunFrom(kPanesFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-window-panes");
  ASSERT_TRUE(RunTestOnDisplay(kPanesChildTest, kPanesFolderVariable, folder));
}

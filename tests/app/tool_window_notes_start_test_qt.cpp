// A tool window in the program started for real on a virtual X display: its
// add-pane popup makes a notes file and shows it in a notes pane, typing
// in that pane writes a note that the pane shows once saved, the popup adds
// a second pane of the tool, and all three panes come back from the session
// at the next start. Pictures go to
// the build tree's "pictures/tool-window-notes" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kToolNotesFolderVariable[] = "QVN_TOOL_NOTES_FOLDER";
constexpr char kToolNotesChildTest[] = "ToolWindowNotesStart.OnTheDisplay";
constexpr unsigned long kToolNotesReturnKeysym = 0xff0d;
// Screen points of the add-pane popup and its entries.
constexpr int kPopupX = 60, kPopupY = 129;
constexpr int kNewNotesX = 90, kNewNotesY = 172;
constexpr int kAnotherPaneX = 90, kAnotherPaneY = 180;
// In the notes pane, on the line of the second article.
constexpr int kNotesClickX = 700, kNotesClickY = 207;
// The close box of the note editor's tab, over the notes pane.
constexpr int kEditorCloseX = 517, kEditorCloseY = 170;
// "Yes" of the save question, and the notes pane's text area.
constexpr int kSaveYesX = 670, kSaveYesY = 387;
const QRect kNotesPaneArea(500, 172, 470, 480);
// The header strip of the panes under the entry area.
const QRect kToolNotesHeaders(10, 146, 960, 22);

}  // namespace

TEST(ToolWindowNotesStart, OnTheDisplay) {
  TToolProgramRun run(kToolNotesFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-window notes test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(
      run.StartWithToolOpened(LetterTool("LEXN"), "Lexn.qvn2", "Tool window opened on LEXN", shown));

  // The add-pane popup: without notes files its last entry makes one, and
  // the window shows it in a notes pane.
  run.input.Click(kPopupX, kPopupY);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-popup.png");
  run.input.Click(kNewNotesX, kNewNotesY);
  ASSERT_TRUE(WaitForLog(run.home, "Tool window notes pane on ")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "3-notes-pane.png");

  // A click in the notes pane beside the second article, and typing there
  // writes a note on it.
  run.input.Click(kNotesClickX, kNotesClickY);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-notes-clicked.png");
  run.input.Type("Kept note");
  shown = ScreenSettled(shown);
  run.Save(shown, "5-note-typed.png");
  run.input.Type(" and more");
  shown = ScreenSettled(shown);
  run.Save(shown, "5b-more-typed.png");
  // Closing the editor's window keeps the note, and the notes pane shows it.
  ASSERT_TRUE(run.input.CloseWindowAt(kEditorCloseX, kEditorCloseY + 100));
  shown = ScreenSettled(shown);
  run.Save(shown, "5c-save-question.png");
  run.input.Click(kSaveYesX, kSaveYesY);
  shown = ScreenSettled(shown);
  // The editor's own window, empty now, goes too.
  if (run.input.CloseWindowAt(kEditorCloseX, kEditorCloseY + 100)) shown = ScreenSettled(shown);
  run.Save(shown, "5d-note-in-pane.png");
  // The notes pane now shows the note.
  EXPECT_GT(DarkPixels(shown, kNotesPaneArea), 60) << "the saved note is not in the notes pane";

  // The popup's first entry: a second pane of the tool.
  run.input.Click(kPopupX, kPopupY);
  shown = ScreenSettled(shown);
  run.Save(shown, "6-popup-again.png");
  run.input.Click(kAnotherPaneX, kAnotherPaneY);
  ASSERT_TRUE(WaitForLog(run.home, "Tool window pane added beside pane")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "7-two-tool-panes.png");
  // The pane headers: two tool panes and the notes pane naming its file.
  const QImage headersBefore = shown.copy(kToolNotesHeaders);

  EXPECT_EQ(run.Finish("debug.log"), 0);

  // The session brings the window back with its three panes.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(run.home, "Tool window opened on LEXN")) << ReadDebugLog(run.home);
  EXPECT_TRUE(WaitForLog(run.home, "Tool window panes read: 3")) << ReadDebugLog(run.home);
  shown = ScreenSettled(PaintedScreen());
  run.Save(shown, "8-restarted.png");
  // The window may come back lower on the screen: the same headers stand
  // somewhere below where they stood.
  bool same = false;
  for (int dy = 0; dy <= 80 && !same; ++dy) same = shown.copy(kToolNotesHeaders.translated(0, dy)) == headersBefore;
  EXPECT_TRUE(same) << "the panes did not come back as they were";
  // The notes pane found its file again.
  EXPECT_EQ(ReadDebugLog(run.home).find("Tool window notes pane left out"), std::string::npos)
      << ReadDebugLog(run.home);
  EXPECT_EQ(run.Finish("debug-restart.log"), 0);
}

TEST(ToolWindowNotesStart, NotesAndASecondToolPaneComeBackAfterARestart) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolNotesFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-window-notes");
  ASSERT_TRUE(RunTestOnDisplay(kToolNotesChildTest, kToolNotesFolderVariable, folder));
}

// A tool window in the program started for real on a virtual X display: its
// add-pane popup makes a notes file and shows it in a notes pane, typing
// in that pane writes a note that the pane shows once saved, the popup adds
// a second pane of the tool, and all three panes come back from the session
// at the next start. Pictures go to
// the build tree's "pictures/tool-window-notes" folder.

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

TToolFileSpec NotesWindowTool() {
  TToolFileSpec spec;
  spec.docName = "LEXN";
  spec.language = 1;
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {}}, {"English", 1, {"word"}, {}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter\r", "beta the second letter\r", "gamma the third letter\r"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5, 9, 15, 22}};
  spec.entryWordTotals = {4, 8, 12};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

}  // namespace

TEST(ToolWindowNotesStart, OnTheDisplay) {
  const char* folder = std::getenv(kToolNotesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool-window notes test";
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
  const std::string source = h + "Downloads/Lexn.qvn2";
  ASSERT_TRUE(WriteToolFile(NotesWindowTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXN")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");

  // The add-pane popup: without notes files its last entry makes one, and
  // the window shows it in a notes pane.
  input.Click(kPopupX, kPopupY);
  shown = ScreenSettled(shown);
  save(shown, "2-popup.png");
  input.Click(kNewNotesX, kNewNotesY);
  ASSERT_TRUE(WaitForLog(h, "Tool window notes pane on ")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-notes-pane.png");

  // A click in the notes pane beside the second article, and typing there
  // writes a note on it.
  input.Click(kNotesClickX, kNotesClickY);
  shown = ScreenSettled(shown);
  save(shown, "4-notes-clicked.png");
  input.Type("Kept note");
  shown = ScreenSettled(shown);
  save(shown, "5-note-typed.png");
  input.Type(" and more");
  shown = ScreenSettled(shown);
  save(shown, "5b-more-typed.png");
  // Closing the editor's window keeps the note, and the notes pane shows it.
  ASSERT_TRUE(input.CloseWindowAt(kEditorCloseX, kEditorCloseY + 100));
  shown = ScreenSettled(shown);
  save(shown, "5c-save-question.png");
  input.Click(kSaveYesX, kSaveYesY);
  shown = ScreenSettled(shown);
  // The editor's own window, empty now, goes too.
  if (input.CloseWindowAt(kEditorCloseX, kEditorCloseY + 100)) shown = ScreenSettled(shown);
  save(shown, "5d-note-in-pane.png");
  // The notes pane now shows the note.
  EXPECT_GT(DarkPixels(shown, kNotesPaneArea), 60) << "the saved note is not in the notes pane";

  // The popup's first entry: a second pane of the tool.
  input.Click(kPopupX, kPopupY);
  shown = ScreenSettled(shown);
  save(shown, "6-popup-again.png");
  input.Click(kAnotherPaneX, kAnotherPaneY);
  ASSERT_TRUE(WaitForLog(h, "Tool window pane added beside pane")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "7-two-tool-panes.png");
  // The pane headers: two tool panes and the notes pane naming its file.
  const QImage headersBefore = shown.copy(kToolNotesHeaders);

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);

  // The session brings the window back with its three panes.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool window opened on LEXN")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool window panes read: 3")) << ReadDebugLog(h);
  shown = ScreenSettled(PaintedScreen());
  save(shown, "8-restarted.png");
  // The window may come back lower on the screen: the same headers stand
  // somewhere below where they stood.
  bool same = false;
  for (int dy = 0; dy <= 80 && !same; ++dy) same = shown.copy(kToolNotesHeaders.translated(0, dy)) == headersBefore;
  EXPECT_TRUE(same) << "the panes did not come back as they were";
  // The notes pane found its file again.
  EXPECT_EQ(ReadDebugLog(h).find("Tool window notes pane left out"), std::string::npos) << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug-restart.log") << ReadDebugLog(h);
}

TEST(ToolWindowNotesStart, NotesAndASecondToolPaneComeBackAfterARestart) {
  if (std::getenv(kToolNotesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-window-notes");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kToolNotesChildTest, kToolNotesFolderVariable, folder));
}

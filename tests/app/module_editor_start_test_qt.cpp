// The module editor on the program started for real on a virtual X display:
// a text file is imported as a new user tool (File > New User File > Import
// Text…), the tool opened from the toolbar's User Tools menu and moved to
// its fifth entry with the entry box; a letter typed into the tool's text
// opens the editor at that entry with the letter at the start of its title,
// and a click in the editor's margin makes a line a title. A save rewrites the tool's file with the edited title and moves the tool's
// window to the rewritten tool. Pictures go to the build tree's
// "pictures/module-editor" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/display_program_run_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kModuleEditorFolderVariable[] = "QVN_MODULE_EDITOR_FOLDER";
constexpr char kModuleEditorChildTest[] = "ModuleEditorStart.OnTheDisplay";
constexpr unsigned long kEditorReturnKeysym = 0xff0d;
constexpr unsigned long kEditorControlKeysym = 0xffe3;
// The main window is 1000x700 at the screen's top left (no window manager).
const QPoint kEditorFileMenu(19, 10);
const QPoint kEditorNewUserFile(72, 84);
const QPoint kEditorImportText(290, 160);
const QPoint kEditorFileName(480, 463);
const QPoint kEditorUserToolsButton(711, 41);
const QPoint kEditorUserToolMenuFirst(734, 65);
const QPoint kEditorToolText(400, 300);
// The editor's margin beside the fourth line of entry 5's text, and the
// colour of a title's box in it.
const QPoint kEditorMarginBesideLine(678, 226);
const QRgb kEditorMarginBox = qRgb(0xD4, 0x65, 0x65);

std::string EditorFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path EditorFindUnder(const std::string& home, const std::string& name) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == name) return it->path();
  return {};
}

QImage EditorSettled(const QImage& before) {
  QImage shown = ScreenChangedFrom(before);
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
       std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

// Entry 1 takes the file's name; each "Chapter n" line starts one more.
void WriteChapters(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "Opening words of the lectures, said once.\r\n";
  for (int chapter = 1; chapter <= 6; ++chapter) {
    out << "\r\nChapter " << chapter << "\r\n";
    for (int line = 0; line < 8; ++line)
      out << "Words of chapter " << chapter << ", line " << line << ", go on for a while here.\r\n";
  }
  for (int line = 0; line < 30; ++line) out << "Closing words that run on to the end, line " << line << ".\r\n";
}

}  // namespace

TEST(ModuleEditorStart, OnTheDisplay) {
  TDisplayProgramRun run(kModuleEditorFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the module editor test";
  const std::string source = run.home + "Lectures.txt";
  WriteChapters(source);
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  QImage shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "1-start.png");

  // The import, as a user makes a new user tool from a text file.
  run.input.Click(kEditorFileMenu.x(), kEditorFileMenu.y());
  shown = EditorSettled(shown);
  run.input.Click(kEditorNewUserFile.x(), kEditorNewUserFile.y());
  shown = EditorSettled(shown);
  run.input.Click(kEditorImportText.x(), kEditorImportText.y());
  ASSERT_TRUE(WaitForLog(run.home, "A text imported as a user tool is read as it stands")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.input.Press(kEditorReturnKeysym);
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < until && Screen().pixelColor(500, 420) != QColor(Qt::white);
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
  }
  shown = EditorSettled(shown);
  run.input.Click(kEditorFileName.x(), kEditorFileName.y());
  run.input.Type(source);
  run.input.Press(kEditorReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "as a new user tool?")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.input.Press(kEditorReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Dialog opened: TUserFileNameDlg")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.input.Press(kEditorReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "into the new user tool Lectures")) << ReadDebugLog(run.home);
  const fs::path tool = EditorFindUnder(run.home, "Lectures.qvn7");
  ASSERT_FALSE(tool.empty()) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.Save(shown, "2-imported.png");

  // The tool's window from the toolbar, moved to entry 5 by its title.
  run.input.Click(kEditorUserToolsButton.x(), kEditorUserToolsButton.y());
  shown = EditorSettled(shown);
  run.input.Click(kEditorUserToolMenuFirst.x(), kEditorUserToolMenuFirst.y());
  ASSERT_TRUE(WaitForLog(run.home, "User tool window opened on Lectures at entry 1")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.Save(shown, "3-tool-window.png");
  run.input.Type("Chapter 4");
  run.input.Press(kEditorReturnKeysym);
  shown = EditorSettled(shown);
  run.Save(shown, "4-entry-5.png");

  // A letter typed into the tool's text opens the editor there.
  run.input.Click(kEditorToolText.x(), kEditorToolText.y());
  shown = ScreenHeldStill(Screen());
  run.input.Type("Q");
  ASSERT_TRUE(WaitForLog(run.home, "Module editor opened on Lectures at entry 5")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.Save(shown, "5-editor.png");

  // A click in the margin beside a line of the entry's text makes it the
  // title of an entry of its own: a marked box appears beside it.
  const QImage beforeMargin = shown;
  run.input.Click(kEditorMarginBesideLine.x(), kEditorMarginBesideLine.y());
  shown = EditorSettled(shown);
  run.Save(shown, "6-margin-title.png");
  EXPECT_GT(PixelsOfColour(shown, kEditorMarginBox), PixelsOfColour(beforeMargin, kEditorMarginBox));

  // File > Save (Ctrl+S) writes the tool anew and reopens it; the tool's
  // window moves to the rewritten tool.
  const std::string before = EditorFileText(tool);
  run.input.Press('s', kEditorControlKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Module editor saved Lectures: 8 entries")) << ReadDebugLog(run.home);
  EXPECT_TRUE(WaitForLog(run.home, "User tool window moved to the rewritten Lectures")) << ReadDebugLog(run.home);
  shown = EditorSettled(shown);
  run.Save(shown, "7-saved.png");
  const std::string after = EditorFileText(tool);
  EXPECT_EQ(before.find("QChapter 4"), std::string::npos);
  EXPECT_NE(after.find("QChapter 4"), std::string::npos) << "the edited title is not in the tool's file";
  EXPECT_NE(after.find("Chapter 5"), std::string::npos);
  // Nothing is left beside the tool's file.
  size_t tools = 0;
  for (const auto& entry : fs::directory_iterator(tool.parent_path())) tools += entry.path().extension() == ".qvn7";
  EXPECT_EQ(tools, 1u);

  // The saved editor closes without a question and the program quits.
  run.input.Press('w', kEditorControlKeysym);
  shown = EditorSettled(shown);
  run.Save(shown, "8-editor-closed.png");
  EXPECT_EQ(FinishProgram(run.pid), 0);
  run.KeepLog("debug.log");
}

TEST(ModuleEditorStart, ATitleTypedIntoAUserToolIsSavedIntoItsFile) {
  if (const std::string why = WhyNoDisplayRunFrom(kModuleEditorFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("module-editor");
  ASSERT_TRUE(RunTestOnDisplay(kModuleEditorChildTest, kModuleEditorFolderVariable, folder));
}

// The program started for real on a virtual X display: in a search window
// the Notes menu's Open Notes File starts the first notes file and opens
// the note of the window's verse. The note editor's window must then stand
// on the screen, beside the main window, and not only exist. Each step
// leaves a picture in the build tree's pictures folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEditorFolderVariable[] = "QVN_NOTE_EDITOR_PICTURES";
constexpr char kEditorChildTest[] = "NoteEditorStart.StepsOnTheDisplay";
constexpr unsigned long kEditorAltKeysym = 0xffe9;
// The Notes menu's Open Notes File row.
constexpr int kOpenNotesRowX = 243, kOpenNotesRowY = 238;
// Right of the 1000-wide main window: the screen is black there until a
// window of its own stands on it (a new editor goes to the screen's right).
const QRect kBesideMainWindow(QPoint(1010, 40), QPoint(1260, 380));

int LitPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
  return count;
}

fs::path AnyNotesFile(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".zazorovo") return it->path();
  }
  return {};
}

}  // namespace

TEST(NoteEditorStart, StepsOnTheDisplay) {
  const char* folder = DisplaySideFolder(kEditorFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the note editor test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeWordsSearchText(h, 3100);
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = ScreenHeldStill(PaintedScreen());
  // File > New: a search window.
  input.Press('f', kEditorAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-search-window.png");
  EXPECT_EQ(LitPixels(shown, kBesideMainWindow), 0) << "something stands beside the main window already";

  // Notes > Open Notes File: without a notes file the first one is made and
  // the note of the window's verse opens in an editor.
  input.Press('n', kEditorAltKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-notes-menu.png");
  input.Click(kOpenNotesRowX, kOpenNotesRowY);
  fs::path made;
  for (int i = 0; i < 200 && made.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    made = AnyNotesFile(h);
  }
  ASSERT_FALSE(made.empty()) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-note-editor.png");
  EXPECT_GT(LitPixels(shown, kBesideMainWindow), kBesideMainWindow.width() * kBesideMainWindow.height() / 2)
      << "the note editor is not shown";

  // The editor has no session record yet: the quit names it and keeps the
  // last session, so its end is not looked at here.
  FinishProgram(pid);
  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_NE(log.find("KJVB B1 1:1 \u2014 My Notes"), std::string::npos) << log;
}

TEST(NoteEditorStart, AUserOpensTheNotesOfASearchWindow) {
  if (const std::string why = WhyNoDisplayRunFrom(kEditorFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("note_editor");
  ASSERT_TRUE(RunTestOnDisplay(kEditorChildTest, kEditorFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "3-note-editor.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

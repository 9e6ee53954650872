// A new user makes a notes file on the program started for real on a virtual
// X display with an empty data folder: the toolbar's Notes drop-down, its
// "New Notes File…", the name dialog's OK. The file lies in the notes folder
// with the current form's extension, the notes library lists it, and the
// drop-down shows it at its top, also after a restart. The same name again is
// refused with an alert over the name dialog, which stays. Every step leaves
// a picture in the build tree's "pictures/notes-file" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using NotesClock = std::chrono::steady_clock;

constexpr char kNotesFolderVariable[] = "QVN_NOTES_FILE_FOLDER";
constexpr char kNotesChildTest[] = "NotesFileStart.StepsOnTheDisplay";
constexpr unsigned long kNotesEscapeKeysym = 0xff1b;

// The main window is 1000x700 at the screen's top left (no window manager).
constexpr int kNotesButtonX = 642, kNotesButtonY = 41;
constexpr int kNewNotesItemX = 690, kNewNotesItemY = 94;
constexpr int kNameOkX = 526, kNameOkY = 382;
constexpr int kNameCancelX = 616, kNameCancelY = 382;
// With one notes file listed the drop-down's items lie lower by an item and
// a separator.
constexpr int kSecondItemDrop = 25;
constexpr int kQuestionYesX = 602, kQuestionYesY = 333;
constexpr int kAlertOkX = 687, kAlertOkY = 332;
// The drop-down's first item: "Open Notes File" (greyed) while there are no
// notes files, a notes file's name (black) once there is one.
const QRect kFirstItemText(640, 57, 140, 18);
// The alert's text above the name dialog, and the dialog's prompt.
const QRect kAlertText(300, 274, 420, 30);
const QRect kNamePrompt(346, 303, 170, 16);

int NotesInkPixels(const QImage& image, const QRect& r) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
  return count;
}

// Waits until the screen changed and then holds still for a moment.
QImage SettledAfter(const QImage& before) {
  QImage shown = ScreenChangedFrom(before);
  for (auto until = NotesClock::now() + std::chrono::seconds(3); NotesClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

fs::path FindUnder(const std::string& home, const std::string& name) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().filename() == name) return it->path();
  }
  return {};
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(NotesFileStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kNotesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the notes-file test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");
  input.Click(kNotesButtonX, kNotesButtonY);
  shown = SettledAfter(shown);
  save(shown, "2-notes-drop-down.png");
  const int inkBefore = NotesInkPixels(shown, kFirstItemText);
  input.Click(kNewNotesItemX, kNewNotesItemY);
  ASSERT_TRUE(WaitForLog(h, "Dialog opened: TUserFileNameDlg")) << ReadDebugLog(h);
  shown = SettledAfter(shown);
  save(shown, "3-name-dialog.png");
  input.Click(kNameOkX, kNameOkY);

  // The library file lists the new file once it is made and prepared.
  const std::string listed = R"("folderrec.path":"User Notes\\My Notes.zazorovo")";
  const fs::path library = FindUnder(h, "User Notes Library.apref");
  ASSERT_FALSE(library.empty());
  for (auto until = NotesClock::now() + std::chrono::seconds(10);
       NotesClock::now() < until && ReadText(library).find(listed) == std::string::npos;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
  }
  EXPECT_NE(ReadText(library).find(listed), std::string::npos) << ReadText(library) << ReadDebugLog(h);
  const fs::path made = FindUnder(h, "My Notes.zazorovo");
  ASSERT_FALSE(made.empty()) << "no notes file was made\n" << ReadDebugLog(h);
  EXPECT_EQ(made.parent_path().filename(), "User Notes");
  EXPECT_EQ(made.parent_path().parent_path().filename(), "Quorvandel Files");
  EXPECT_GT(fs::file_size(made), 0u) << "the notes file has no header";
  shown = SettledAfter(shown);
  save(shown, "4-made.png");

  input.Click(kNotesButtonX, kNotesButtonY);
  shown = SettledAfter(shown);
  save(shown, "5-drop-down-lists-it.png");
  const int inkAfter = NotesInkPixels(shown, kFirstItemText);
  std::ofstream(pictures + "ink.txt") << "before " << inkBefore << "\nafter " << inkAfter << "\n";
  EXPECT_LT(inkBefore, 10) << "the first item was not the greyed command";
  EXPECT_GT(inkAfter, 40) << "the drop-down does not begin with the new notes file";

  // The same name again: after the question whether to make another file,
  // the name dialog's OK shows why nothing is made, over the dialog, and the
  // dialog stays for another name.
  const std::string notesBefore = ReadText(made);
  input.Click(kNewNotesItemX, kNewNotesItemY + kSecondItemDrop);
  shown = SettledAfter(shown);
  save(shown, "6-another-file.png");
  input.Click(kQuestionYesX, kQuestionYesY);
  shown = SettledAfter(shown);
  save(shown, "7-name-dialog-again.png");
  const QImage dialogAgain = shown;
  input.Click(kNameOkX, kNameOkY);
  ASSERT_TRUE(WaitForLog(h, "There is already a notes file named")) << ReadDebugLog(h);
  shown = SettledAfter(dialogAgain);
  save(shown, "8-name-taken.png");
  EXPECT_GT(NotesInkPixels(shown, kAlertText), 100) << "the alert is not to be seen";
  input.Click(kAlertOkX, kAlertOkY);
  shown = SettledAfter(shown);
  save(shown, "9-dialog-stays.png");
  EXPECT_GT(NotesInkPixels(shown, kNamePrompt), 50) << "the name dialog closed";
  input.Click(kNameCancelX, kNameCancelY);
  shown = SettledAfter(shown);
  EXPECT_EQ(ReadText(made), notesBefore);
  EXPECT_EQ(FindUnder(h, "My Notes 2.zazorovo"), fs::path());

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug-first-run.log") << ReadDebugLog(h);
  EXPECT_EQ(ReadDebugLog(h).find("Unknown error"), std::string::npos);

  // The next start lists the file from the library.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  shown = PaintedScreen();
  input.Click(kNotesButtonX, kNotesButtonY);
  shown = SettledAfter(shown);
  save(shown, "10-restarted-drop-down.png");
  EXPECT_GT(NotesInkPixels(shown, kFirstItemText), 40) << "the restarted program does not list the notes file";
  input.Press(kNotesEscapeKeysym);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(NotesFileStart, ANewUserMakesANotesFileThatTheDropDownLists) {
  if (std::getenv(kNotesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("notes-file");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kNotesChildTest, kNotesFolderVariable, folder));
  for (const char* name : {"1-start.png", "3-name-dialog.png", "5-drop-down-lists-it.png", "8-name-taken.png",
                           "10-restarted-drop-down.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// A new user's first hour, on the program started for real on a virtual X
// display with an empty data folder: the toolbar's overflow, a whole
// plain-text Bible imported through File > New User File > User Bible… (the
// note, the file dialog, the name dialog, the title dialog's OK clicked), the
// new text opened in a search window, a search in it, and a restart that
// brings the window back. Every step leaves a picture in the build tree's
// "pictures/first-hour" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "framework/strings_file.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_import.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using HourClock = std::chrono::steady_clock;

constexpr char kHourFolderVariable[] = "QVN_FIRST_HOUR_FOLDER";
constexpr char kHourChildTest[] = "FirstHourStart.StepsOnTheDisplay";
constexpr auto kHourPoll = std::chrono::milliseconds(50);
constexpr unsigned long kHourReturnKeysym = 0xff0d;
constexpr unsigned long kHourEscapeKeysym = 0xff1b;
constexpr unsigned long kHourControlKeysym = 0xffe3;
constexpr int kBibleVerses = 31102;

// A dialog just shown takes clicks once it has settled: the screen changed,
// then a moment more.
QImage HourSettled(const QImage& before, std::chrono::seconds bound = std::chrono::seconds(5)) {
  ScreenChangedFrom(before, bound);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return Screen();
}

// The user Bible file the import made anywhere under the home folder.
fs::path FindUserBible(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".qvn2") return it->path();
  }
  return {};
}

// Every verse of the built-in versification in the common plain-text form:
// book names without blanks ("1Samuel"), full punctuation, "love" in every
// tenth verse.
void WritePlainTextBible(const TImportBase& base, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  int lines = 0;
  for (size_t b = 0; b < base.chapterVerses.size(); ++b) {
    std::string name = base.names[b];
    std::erase(name, ' ');
    if (b == 21) name = "Song";
    for (size_t c = 0; c < base.chapterVerses[b].size(); ++c) {
      for (int v = 1; v <= base.chapterVerses[b][c]; ++v, ++lines) {
        out << name << ' ' << c + 1 << ':' << v << ' ';
        if (lines == 0) {
          out << "In the beginning God created the heaven and the earth.\n";
        } else if (lines % 10 == 0) {
          out << "And they said, \"Love one another; the Lord is near!\" (Verse " << v << ".)\n";
        } else {
          out << "And it came to pass, in verse " << v << ", that the word was heard: go in peace.\n";
        }
      }
    }
  }
  EXPECT_EQ(lines, kBibleVerses);
}

class FirstHourStart : public ShippedStringListsTest {};

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST_F(FirstHourStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kHourFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the first-hour test";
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

  // 1. The first start with no texts: an empty workspace; the toolbar's
  // last buttons wait under the overflow button.
  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");
  const QImage start = shown;
  input.Click(985, 41);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-overflow.png");
  EXPECT_NE(shown, start) << "the overflow button opened nothing";
  input.Press(kHourEscapeKeysym);
  shown = ScreenChangedFrom(shown);

  // 2. File > New User File > User Bible…: the note on the file's form, the
  // file dialog, the name dialog, the title dialog.
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(72, 84);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-new-user-file.png");
  input.Click(290, 290);
  ASSERT_TRUE(WaitForLog(h, "A Bible to import is a plain-text file")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "2-note.png");
  // A message box can miss the first click under a bare X server (no window
  // manager); a second click, or Return, is what a user gives then.
  // The file dialog's list is white where the workspace behind the note is grey.
  auto fileDialogShown = [] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return Screen().pixelColor(500, 420) == QColor(Qt::white);
  };
  input.Click(688, 341);
  if (!fileDialogShown()) {
    input.Click(688, 341);
    if (!fileDialogShown()) input.Press(kHourReturnKeysym);
  }
  shown = HourSettled(shown);
  save(shown, "2-file-dialog.png");
  ASSERT_TRUE(fileDialogShown()) << "the note's OK does not close it";
  input.Click(480, 463);
  input.Type(pictures + "kjv.txt");
  input.Press(kHourReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Dialog opened: TNewUserBibleNameDlg")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "2-name-dialog.png");
  input.Click(500, 291);
  input.Press('a', kHourControlKeysym);
  input.Type("KJV");
  input.Press(kHourReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Dialog opened: TUserBibleCommentsDlg")) << ReadDebugLog(h);
  shown = HourSettled(shown, std::chrono::seconds(10));
  save(shown, "2-title-dialog.png");
  const QImage titleDialog = shown;
  input.Click(566, 472);
  // The new Bible is on disk, in the library, and open in a window.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const fs::path made = FindUserBible(h);
  ASSERT_FALSE(made.empty()) << "no user Bible was written\n" << ReadDebugLog(h);
  EXPECT_GT(fs::file_size(made), 100000u) << made;
  shown = ScreenChangedFrom(titleDialog);
  save(shown, "2-opened.png");
  EXPECT_NE(shown, titleDialog) << "the title dialog's OK changed nothing";

  // 3. The new text opened in a search window at its start, the cursor in its
  // entry: "love" and Return lists the verses and marks the hit words.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  shown = Screen();
  save(shown, "3-search-window.png");
  const int barsBefore = PixelsOfColour(shown, HitBarColour());
  input.Click(400, 100);
  input.Type("love");
  input.Press(kHourReturnKeysym);
  // A new tab reads its entry as references: the word is offered as a words
  // search, and Yes lists its verses.
  EXPECT_TRUE(WaitForLog(h, "a words search offered")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "3-words-offer.png");
  input.Click(574, 329);
  if (!WaitForLog(h, "Search result installed")) {
    input.Click(574, 329);
    input.Press(kHourReturnKeysym);
  }
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 3110 verses")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  shown = Screen();
  save(shown, "3-love.png");
  EXPECT_GT(PixelsOfColour(shown, HitBarColour()), barsBefore + 50) << "the hit words are not marked";

  // 4. File > Exit ends the program cleanly; the next start brings the
  // search window back on the imported text.
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-file-menu.png");
  input.Click(44, 569);
  EXPECT_EQ(WaitForProgramEnd(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug-first-run.log") << ReadDebugLog(h);
  // Each run writes a log of its own: the first run's goes, so the one read
  // next is the second run's.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  const size_t reopened = 0;
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  for (auto until = HourClock::now() + std::chrono::seconds(30);
       HourClock::now() < until && ReadDebugLog(h).find("Search result installed: 3110 verses", reopened) == std::string::npos;
       std::this_thread::sleep_for(kHourPoll)) {
  }
  // The search window comes back with its result.
  EXPECT_NE(ReadDebugLog(h).find("Search result installed: 3110 verses", reopened), std::string::npos)
      << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  save(Screen(), "4-restarted.png");
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST_F(FirstHourStart, ANewUserImportsReadsAndSearchesABible) {
  if (std::getenv(kHourFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("first-hour");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TImportBase base;
  std::string problem;
  const bool loaded = LoadBuiltInImportBase(base, problem);
  SetStringsResourcesFolder("");
  ASSERT_TRUE(loaded) << problem;
  WritePlainTextBible(base, folder + "kjv.txt");
  ASSERT_TRUE(RunTestOnDisplay(kHourChildTest, kHourFolderVariable, folder));
  for (const char* name : {"1-start.png", "2-title-dialog.png", "2-opened.png", "3-love.png", "4-restarted.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

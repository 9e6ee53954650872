#pragma once
// What the display tests of a search's analysis windows share: a fresh home,
// the program started on it, a search tab opened with File > New and a word
// searched, an entry of the toolbar's Analytics menu chosen, File > Exit
// with the session saved and the next start on the same home, and the
// pictures and debug logs left in the test's folder for a look. Its steps
// assert, so a test runs each under ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

struct TAnalysisProgramRun : TDisplayProgramRun {
  static constexpr unsigned long kReturnKeysym = 0xff0d;
  static constexpr unsigned long kAltKeysym = 0xffe9;
  static constexpr unsigned long kDownKeysym = 0xff54;
  static constexpr unsigned long kControlKeysym = 0xffe3;
  static constexpr unsigned long kBackSpaceKeysym = 0xff08;
  // The Analytics button of a search window's toolbar (the window stands at
  // the screen's corner).
  static constexpr int kAnalyticsX = 256;
  static constexpr int kAnalyticsY = 41;
  // The search tab's entry, left of an analysis zone opened beside it.
  static constexpr int kEntryX = 160;
  static constexpr int kEntryY = 100;
  // A point of a duplicated window (16 right and down) outside the first.
  static constexpr int kDuplicateX = 1008;
  static constexpr int kDuplicateY = 708;

  using TDisplayProgramRun::TDisplayProgramRun;

  // What the screen showed after the last step.
  QImage shown;

  // Starts the program on home (its modules written there before); shown is
  // the screen once something is painted.
  void Start() {
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    ASSERT_TRUE(input.Ready()) << "no X test extension";
    ASSERT_NO_FATAL_FAILURE(Spawn());
  }

  // File > New: a search tab on the home's text.
  void OpenSearchTab() {
    input.Press('f', kAltKeysym);
    input.Press('n');
    ASSERT_TRUE(WaitForLog(home, "Search tab opened")) << ReadDebugLog(home);
  }

  // File > New, the word typed into the tab's entry and Return; shown is the
  // screen settled with the results, saved under the picture's name when one
  // is given.
  void SearchNewTab(const std::string& word, const char* picture = "1-searched.png") {
    ASSERT_NO_FATAL_FAILURE(OpenSearchTab());
    input.Type(word);
    input.Press(kReturnKeysym);
    ASSERT_TRUE(WaitForLog(home, "Search result installed")) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
    if (picture != nullptr) Save(shown, picture);
  }

  // The home given the Bible-sized text, the program started on it and the
  // word searched in a new tab (its picture "1-searched.png").
  void StartSearching(const std::string& word) {
    WriteHomeWordsSearchText(home, 3100);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(SearchNewTab(word));
  }

  // ChooseAnalytics, then waits until the debug log holds one more line
  // that begins with built; shown is the screen settled with the window,
  // saved under the picture's name, and line the log's line.
  void OpenAnalysis(int rowsDown, const std::string& built, const std::string& picture, std::string& line) {
    const size_t before = LogCount(home, built);
    ChooseAnalytics(rowsDown);
    ASSERT_TRUE(WaitForMoreLog(home, built, before)) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
    Save(shown, picture);
    line = LastLogLine(home, built);
  }

  // A click into the search tab's entry, its text selected and erased, the
  // word typed and Return: the tab searches again.
  void SearchAgain(const std::string& word) {
    input.Click(kEntryX, kEntryY);
    input.Press('a', kControlKeysym);
    input.Press(kBackSpaceKeysym);
    input.Type(word);
    input.Press(kReturnKeysym);
  }

  // The toolbar's Analytics menu, then its entry that many rows down (the
  // menu's headings and greyed rows are passed over) chosen with Return.
  // The open menu is saved under the picture's name when one is given.
  void ChooseAnalytics(int rowsDown, const char* picture = "2-analytics-menu.png") {
    input.Click(kAnalyticsX, kAnalyticsY);
    shown = ScreenChangedFrom(shown);
    if (picture != nullptr) Save(shown, picture);
    for (int n = 0; n < rowsDown; ++n) input.Press(kDownKeysym);
    input.Press(kReturnKeysym);
  }

  // File > Duplicate Window.
  void DuplicateWindow() {
    input.Press('f', kAltKeysym);
    input.Press('d');
  }

  // Closes the window File > Duplicate Window made, as a window manager's
  // close button does; shown is the screen settled without it.
  void CloseDuplicate() {
    ASSERT_TRUE(input.CloseWindowAt(kDuplicateX, kDuplicateY));
    shown = ScreenSettled(shown);
  }

  // File > Exit: the program ends by itself with the session written to
  // disk; its log is kept as "first.log" and moved aside so that the next
  // run's log is read.
  void ExitSavingSession() {
    input.Press('f', kAltKeysym);
    input.Press('x');
    EXPECT_EQ(WaitForProgramEnd(pid), 0) << ReadDebugLog(home);
    ASSERT_TRUE(std::filesystem::exists(home + "Quorvandel Preferences/Startup session.quorva")) << ReadDebugLog(home);
    KeepLog("first.log");
    std::filesystem::rename(home + "Quorvandel Logs", home + "First Logs");
  }

  // The program started again on the same home, reading its session.
  void Restart() { ASSERT_NO_FATAL_FAILURE(Spawn()); }

  // Quits the program (as FinishProgram does) and keeps its debug log under
  // the name; answers its exit status.
  int Finish(const std::string& logName = "second.log") {
    KeepLog(logName);
    return FinishProgram(pid);
  }

 private:
  void Spawn() {
    pid = SpawnProgram(program, home, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(home, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(home);
    shown = PaintedScreen();
  }
};

// The test's display side run under xvfb-run by its test of that name, with
// the variable naming the build tree's pictures folder of that name; the
// picture it leaves there shows a painted screen.
inline void ExpectDisplaySideShows(const char* childTest, const char* variable, const std::string& folderName,
                                   const std::string& picture) {
  const std::string folder = FreshPicturesFolder(folderName);
  ASSERT_TRUE(RunTestOnDisplay(childTest, variable, folder));
  const QImage image(QString::fromStdString(folder + picture));
  ASSERT_FALSE(image.isNull()) << picture;
  EXPECT_GT(ShareOfPaintedPixels(image), 0.05) << "the screen goes blank";
}

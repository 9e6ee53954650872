#pragma once
// What the display tests of the tool windows share: a fresh home with the
// tool's file in its Downloads folder, the program started on that home,
// the tool opened by File > Open… as a user opens it, and the pictures and
// debug logs left in the test's folder for a look. Its steps assert, so a
// test runs each under ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/display_program_run_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

// The small dictionary most of these tests open: three articles, "alpha",
// "beta" and "gamma", each "<title> the <first|second|third> letter" in a
// paragraph of its own, with a field of headwords and an English field of
// one word. A test sets the fields, positions or texts it looks for.
inline TToolFileSpec LetterTool(const std::string& docName) {
  TToolFileSpec spec;
  spec.docName = docName;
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

struct TToolProgramRun : TDisplayProgramRun {
  using TDisplayProgramRun::TDisplayProgramRun;

  // The tool's file in home's Downloads folder.
  std::string source;

  // Writes the tool to the file of that name in home's Downloads folder and
  // starts the program on home; shown is the screen once the program's
  // first windows are drawn.
  void Start(const TToolFileSpec& tool, const std::string& fileName, QImage& shown) {
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    ASSERT_TRUE(input.Ready()) << "no X test extension";
    std::filesystem::create_directories(home + "Downloads");
    source = home + "Downloads/" + fileName;
    ASSERT_TRUE(WriteToolFile(tool).WriteFile(source));
    ASSERT_NO_FATAL_FAILURE(Spawn());
    shown = ScreenHeldStill(PaintedScreen());
  }

  // File > Open… on the tool's file; waits for the log's line of the window
  // made, and shown is then the screen settled with the window.
  void OpenTool(const std::string& openedLine, QImage& shown) {
    OpenFileByMenu(input, source);
    ASSERT_TRUE(WaitForLog(home, openedLine)) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
  }

  // Start and OpenTool, with the picture of the opened window saved.
  void StartWithToolOpened(const TToolFileSpec& tool, const std::string& fileName, const std::string& openedLine,
                           QImage& shown, const std::string& picture = "1-opened.png") {
    ASSERT_NO_FATAL_FAILURE(Start(tool, fileName, shown));
    ASSERT_NO_FATAL_FAILURE(OpenTool(openedLine, shown));
    Save(shown, picture);
  }

  // Quits the program (as FinishProgram does) and keeps its debug log under
  // the name; answers its exit status.
  int Finish(const std::string& logName) {
    const int status = FinishProgram(pid);
    KeepLog(logName);
    return status;
  }

  // Starts the program again on the same home, with the last run's logs
  // gone so the log read is this run's.
  void Restart() {
    std::error_code ec;
    std::filesystem::remove_all(home + "Quorvandel Logs", ec);
    ASSERT_NO_FATAL_FAILURE(Spawn());
  }

 private:
  void Spawn() {
    pid = SpawnProgram(program, home, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(home, "TMyProg.DoIdle first turn")) << ReadDebugLog(home);
  }
};

#pragma once
// What a display test's side that starts the program for real holds: the
// folder its pictures and logs go to, a fresh home for the program ("-p"),
// the program's path, the fake keys and clicks, and the program's process.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

struct TDisplayProgramRun {
  // The variable names the folder the pictures and logs go to when this
  // process is the test's display side.
  explicit TDisplayProgramRun(const char* variable) : folder(DisplaySideFolder(variable)) {}
  TDisplayProgramRun(const TDisplayProgramRun&) = delete;
  TDisplayProgramRun& operator=(const TDisplayProgramRun&) = delete;

  // False where the test's display side does not run (no X display, or the
  // process that starts it).
  bool OnDisplay() const { return folder != nullptr; }

  const char* const folder;
  const std::string pictures = folder != nullptr ? std::string(folder) + "/" : std::string();
  TTempFolder homeFolder;
  // The program's home ("-p"), ending with "/".
  const std::string& home = homeFolder.Path();
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  TFakeInput input;
  pid_t pid = -1;

  // Starts the program on home (its files written there before) and waits
  // until the debug log holds the line. Its steps assert, so a test runs it
  // under ASSERT_NO_FATAL_FAILURE.
  void StartUntil(const std::string& readyLine) {
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    ASSERT_TRUE(input.Ready()) << "no X test extension";
    pid = SpawnProgram(program, home, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(home, readyLine)) << ReadDebugLog(home);
  }

  void Save(const QImage& image, const std::string& name) const {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  }

  void KeepLog(const std::string& logName) const { std::ofstream(pictures + logName) << ReadDebugLog(home); }
};

// The program started for real on a virtual X display, on a home that holds
// a tagged Greek text, a tagged English text and the word map that aligns
// them: the toolbar's Library button shows the Library, the map's name typed
// into its search field lists the map's row, and a double click on that row
// opens the map's first text in a search window with the map's pane beside
// it. Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/aligned_texts_home.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDataPaneFolderVariable[] = "QVN_LIBRARY_DATA_PANE_PICTURES";
constexpr char kDataPaneChildTest[] = "LibraryDataPaneStart.StepsOnTheDisplay";
// The toolbar's Library button, its only button.
constexpr int kDataPaneLibraryX = 47;
constexpr int kDataPaneLibraryY = 41;

// The aligned texts' home with the Library button alone on the toolbar and
// a search window at start.
void WriteDataPaneHome(const std::string& home) {
  ASSERT_NO_FATAL_FAILURE(WriteHomeAlignedTexts(home));
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

// The screen position the library logs after "the first at ".
bool DataPaneRowPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

}  // namespace

TEST(LibraryDataPaneStart, StepsOnTheDisplay) {
  const char* pictures = DisplaySideFolder(kDataPaneFolderVariable);
  if (pictures == nullptr) GTEST_SKIP() << "runs only on an X display, started by the test below";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  WriteDataPaneHome(home.Path());
  if (HasFatalFailure()) return;

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  const QImage before = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  input.Click(kDataPaneLibraryX, kDataPaneLibraryY);
  const bool opened = WaitForLog(home.Path(), "Library window opened");
  const QImage library = ScreenSettled(before);
  ASSERT_TRUE(library.save(QString::fromLocal8Bit(pictures) + "/library.png", "PNG"));

  input.Type("aligned");
  const bool searched = WaitForLog(home.Path(), "Library search \"aligned\"");
  const QImage matches = ScreenSettled(library);
  ASSERT_TRUE(matches.save(QString::fromLocal8Bit(pictures) + "/matches.png", "PNG"));
  const std::string line = LastLogLine(home.Path(), "Library search \"aligned\"");
  int x = 0, y = 0;
  const bool placed = DataPaneRowPoint(line, x, y);
  if (placed) {
    input.Click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    input.Clicks(x, y, 2);
  }
  const bool paneAdded = WaitForLog(home.Path(), "Data pane of \"aligned.awmap\"");
  const QImage after = ScreenSettled(matches);
  ASSERT_TRUE(after.save(QString::fromLocal8Bit(pictures) + "/map-pane.png", "PNG"));

  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_TRUE(searched) << log;
  EXPECT_TRUE(placed) << line;
  EXPECT_TRUE(paneAdded) << log;
  EXPECT_NE(log.find("Data pane of \"aligned.awmap\" beside \"GNTT\": added"), std::string::npos) << log;
}

TEST(LibraryDataPaneStart, AWordMapRowOpensItsTextWithTheMapPane) {
  if (const std::string why = WhyNoDisplayRunFrom(kDataPaneFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-data-pane");
  ASSERT_TRUE(RunTestOnDisplay(kDataPaneChildTest, kDataPaneFolderVariable, folder));
  const QImage library(QString::fromStdString(folder + "library.png"));
  const QImage pane(QString::fromStdString(folder + "map-pane.png"));
  ASSERT_FALSE(library.isNull());
  ASSERT_FALSE(pane.isNull());
  EXPECT_NE(library, pane) << "nothing changed on the screen";
}

// A tool search window in the program started for real on a virtual X
// display, on a fresh settings folder: the tool opens by File > Open…, the
// main entry and a second entry row get words, the search runs, and the
// program quits from its File menu. At the next start on the same folder
// the window comes back with both rows and the same hits in its pane.
// Pictures go to the build tree's "pictures/tool-search-state" folder.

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

constexpr char kStateFolderVariable[] = "QVN_TOOL_SEARCH_STATE_FOLDER";
constexpr char kStateChildTest[] = "ToolSearchStateStart.OnTheDisplay";
constexpr unsigned long kStateReturnKeysym = 0xff0d;
constexpr unsigned long kStateAltKeysym = 0xffe9;
// The main entry, the add-row button right of it, the first extra row and
// the pane's text under the entry area (which moves down with the row).
constexpr int kStateEntryX = 500;
constexpr int kStateEntryY = 100;
constexpr int kStateAddRowX = 962;
constexpr int kStateAddRowY = 100;
constexpr int kStateRowX = 500;
constexpr int kStateRowY = 132;
const QRect kStateEntryArea(200, 90, 600, 22);
const QRect kStateRowArea(150, 120, 700, 24);
const QRect kStatePaneArea(10, 200, 900, 60);

TToolFileSpec StateTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {}}, {"English", 1, {"letter"}, {}, {}}};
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

TEST(ToolSearchStateStart, OnTheDisplay) {
  const char* folder = std::getenv(kStateFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool search state test";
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
  const std::string source = h + "Downloads/Lexi.qvn2";
  ASSERT_TRUE(WriteToolFile(StateTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");

  // The main entry searches its field for "alpha".
  input.Click(kStateEntryX, kStateEntryY);
  input.Type("alpha");
  shown = ScreenSettled(shown);
  // A second row searches the English field (the first one the main entry
  // does not use) for "letter".
  input.Click(kStateAddRowX, kStateAddRowY);
  ASSERT_TRUE(WaitForLog(h, "Tool window entry lines: 1")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kStateRowX, kStateRowY);
  input.Type("letter");
  shown = ScreenSettled(shown);
  input.Press(kStateReturnKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-searched.png");
  const QImage entryBefore = shown.copy(kStateEntryArea);
  const QImage rowBefore = shown.copy(kStateRowArea);
  const QImage paneBefore = shown.copy(kStatePaneArea);

  // Quit from the File menu: the session is saved on the way out.
  input.Press('f', kStateAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);

  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool search window restored: 1 extra rows")) << ReadDebugLog(h);
  shown = ScreenSettled(PaintedScreen());
  save(shown, "3-restarted.png");
  EXPECT_EQ(shown.copy(kStateEntryArea), entryBefore) << "the main entry came back without its word";
  EXPECT_EQ(shown.copy(kStateRowArea), rowBefore) << "the second row came back without its word";
  EXPECT_EQ(shown.copy(kStatePaneArea), paneBefore) << "the pane does not show the same hits";
  input.Press('f', kStateAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(pid), 0);
  std::ofstream(pictures + "debug-restart.log") << ReadDebugLog(h);
}

TEST(ToolSearchStateStart, ASearchWindowComesBackWithBothRowsAndItsHits) {
  if (std::getenv(kStateFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-search-state");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kStateChildTest, kStateFolderVariable, folder));
}

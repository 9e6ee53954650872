// A tool window in the program started for real on a virtual X display: it
// shows through the tool window's own view, and its pane comes back from
// the session's pane records at the next start. Pictures go to the build
// tree's "pictures/tool-window-panes" folder.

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

constexpr char kPanesFolderVariable[] = "QVN_TOOL_PANES_FOLDER";
constexpr char kPanesChildTest[] = "ToolWindowPanesStart.OnTheDisplay";
constexpr unsigned long kPanesReturnKeysym = 0xff0d;
// The pane's text under the entry area.
const QRect kPaneText(10, 170, 600, 40);

TToolFileSpec PanesTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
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

TEST(ToolWindowPanesStart, OnTheDisplay) {
  const char* folder = std::getenv(kPanesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool-window panes test";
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
  ASSERT_TRUE(WriteToolFile(PanesTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");
  const QImage paneBefore = shown.copy(kPaneText);

  // The window's pane shows through its own view.
  EXPECT_TRUE(WaitForLog(h, "Tool window view THelpsMainDocView")) << ReadDebugLog(h);

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);

  // The session brings the window back with its saved pane.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Tool window panes read: 1")) << ReadDebugLog(h);
  shown = ScreenSettled(PaintedScreen());
  save(shown, "5-restarted.png");
  // The window may come back lower on the screen: its pane shows the same
  // text somewhere below where it stood.
  bool same = false;
  for (int dy = 0; dy <= 80 && !same; ++dy) same = shown.copy(kPaneText.translated(0, dy)) == paneBefore;
  EXPECT_TRUE(same) << "the pane did not come back as it was";
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug-restart.log") << ReadDebugLog(h);
}

TEST(ToolWindowPanesStart, AToolWindowComesBackWithItsPane) {
  if (std::getenv(kPanesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-window-panes");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kPanesChildTest, kPanesFolderVariable, folder));
}

// Searching a tool in the program started for real on a virtual X display:
// a tool opened with File > Open… takes a word in its main entry, Return
// searches it and the pane marks the hit; a second line added with the add
// button joins a word of another field ("and") and the run finds both
// words of the one article. Pictures go to the build tree's
// "pictures/tool-search" folder.

#include <gtest/gtest.h>

#include <QColor>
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

constexpr char kToolSearchFolderVariable[] = "QVN_TOOL_SEARCH_FOLDER";
constexpr char kToolSearchChildTest[] = "ToolSearchStart.OnTheDisplay";
constexpr unsigned long kToolSearchReturnKeysym = 0xff0d;
// The main entry's box, the add-line button right of it, the first extra
// line, and the pane's text below the entry area.
const QPoint kToolSearchEntryClick(500, 100);
constexpr int kToolSearchAddX = 962;
constexpr int kToolSearchAddY = 100;
const QPoint kToolSearchLineClick(500, 132);
const QRect kToolSearchPaneArea(10, 170, 960, 200);

// A small dictionary: titles and an English field over three articles.
TToolFileSpec SearchStartTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"first", "letter", "second", "the"}, {}, {{1003}, {1004, 2004}, {2003}, {1002, 2002}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter ", "beta the second letter ", "gamma"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5}};
  spec.entryWordTotals = {4, 8, 9};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

}  // namespace

TEST(ToolSearchStart, OnTheDisplay) {
  const char* folder = std::getenv(kToolSearchFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool-search test";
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
  ASSERT_TRUE(WriteToolFile(SearchStartTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = ScreenSettled(PaintedScreen());

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");
  const QImage wholeTool = shown;

  // A title word and Return: one entry holds it, marked in the pane.
  input.Click(kToolSearchEntryClick.x(), kToolSearchEntryClick.y());
  input.Type("beta");
  shown = ScreenSettled(shown);
  input.Press(kToolSearchReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Tool search found 1 entries (1 hits) in LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-one-word.png");
  EXPECT_NE(shown.copy(kToolSearchPaneArea), wholeTool.copy(kToolSearchPaneArea)) << "the pane does not show the search's hit";
  const QImage oneWord = shown;

  // A second line (English, "and"): both words of the second article.
  input.Click(kToolSearchAddX, kToolSearchAddY);
  ASSERT_TRUE(WaitForLog(h, "Tool window entry lines: 1")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kToolSearchLineClick.x(), kToolSearchLineClick.y());
  input.Type("letter");
  shown = ScreenSettled(shown);
  save(shown, "3-second-line.png");
  input.Press(kToolSearchReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Tool search found 1 entries (2 hits) in LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "4-two-words.png");
  EXPECT_NE(shown.copy(kToolSearchPaneArea), oneWord.copy(kToolSearchPaneArea)) << "the pane does not mark the second word";

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolSearchStart, AWordAndASecondLineSearchTheTool) {
  if (std::getenv(kToolSearchFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-search");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kToolSearchChildTest, kToolSearchFolderVariable, folder));
}

// A link in a tool's article to an entry of a tool, clicked in the program
// started for real on a virtual X display: a window on the linked tool opens
// with the linked word in its entry. Pictures go to the build
// tree's "pictures/tool-link" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLinkFolderVariable[] = "QVN_TOOL_LINK_FOLDER";
constexpr char kLinkChildTest[] = "ToolLinkStart.OnTheDisplay";
// The panes' first lines across the screen, below their headers.
const QRect kLinkPaneArea(10, 172, 960, 60);
// The zone split puts the new window in the right half: the part of its
// entry box after the field popup, and the linking window's in the left half.
const QRect kLinkNewEntryArea(700, 90, 190, 22);
const QRect kLinkOldEntryArea(200, 90, 190, 22);
constexpr int kLinkToolLinkType = 999;

// Two articles; the first one's last word links to the title "beta" of the
// same tool, which opens in a window of its own (the linking window is the
// look-up's source and never takes it).
TToolFileSpec LinkingTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"beta", "see"}, {}, {}}, {"English", 1, {"letter"}, {}, {}}};
  spec.articleTitle = {2, 1};
  spec.titles = {"see", "beta"};
  spec.articleStart = {1, 2};
  spec.entryTexts = {"see also beta ", "beta the second letter "};
  spec.entryWordEnds = {{3, 8, 13}, {4, 8, 15, 22}};
  spec.entryWordTotals = {3, 7};
  spec.entryStyles = {{}, {}};
  spec.linkTargets = {"[LEXI,beta,Titles]"};
  spec.hypers = {{{9, 13, kLinkToolLinkType, 1, 0}}, {}};
  return spec;
}

// The runs of columns with dark pixels in the first text line of an area,
// left to right: the words of that line.
std::vector<QRect> WordsOfFirstLine(const QImage& image, const QRect& area) {
  int top = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool ink = false;
    for (int x = area.left(); x <= area.right() && !ink; ++x) {
      const QColor c = image.pixelColor(x, y);
      ink = c.red() + c.green() + c.blue() < 300;
    }
    if (ink && top < 0) top = y;
    if (ink) bottom = y;
    if (!ink && top >= 0) break;
  }
  std::vector<QRect> words;
  if (top < 0) return words;
  int start = -1, lastInk = -100;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool ink = false;
    for (int y = top; y <= bottom && !ink; ++y) {
      const QColor c = image.pixelColor(x, y);
      ink = c.red() + c.green() + c.blue() < 300;
    }
    if (!ink) continue;
    if (x - lastInk > 4) {
      if (start >= 0) words.emplace_back(start, top, lastInk - start + 1, bottom - top + 1);
      start = x;
    }
    lastInk = x;
  }
  if (start >= 0) words.emplace_back(start, top, lastInk - start + 1, bottom - top + 1);
  return words;
}

}  // namespace

TEST(ToolLinkStart, OnTheDisplay) {
  const char* folder = std::getenv(kLinkFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool-link test";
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
  const std::string lexi = h + "Downloads/Lexi.qvn2";
  ASSERT_TRUE(WriteToolFile(LinkingTool()).WriteFile(lexi));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, lexi);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-linking-tool.png");

  // The pane runs the articles on: "see also beta beta the second letter";
  // the first article's third word is the link.
  const std::vector<QRect> line = WordsOfFirstLine(shown, kLinkPaneArea);
  ASSERT_GE(line.size(), 3u) << "the pane shows no article";
  const QPoint link = line[2].center();
  const QImage beforeClick = shown;
  input.Click(link.x(), link.y());
  const bool lookedUp = WaitForLog(h, "Tool window looks up \"beta\" in LEXI");
  if (!lookedUp) save(Screen(), "2-not-linked.png");
  ASSERT_TRUE(lookedUp) << ReadDebugLog(h);
  shown = ScreenSettled(beforeClick);
  save(shown, "2-linked-entry.png");
  // A second window on the tool stands beside the first with "beta" typed in
  // its entry; the linking window's entry stays empty.
  const std::vector<QRect> now = WordsOfFirstLine(shown, kLinkPaneArea);
  EXPECT_GT(now.size(), line.size()) << "no second window shows the tool";
  EXPECT_NE(shown.copy(kLinkNewEntryArea), beforeClick.copy(kLinkNewEntryArea)) << "the new entry shows no word";
  EXPECT_EQ(shown.copy(kLinkOldEntryArea), beforeClick.copy(kLinkOldEntryArea)) << "the linking window's entry changed";

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolLinkStart, AToolLinkOpensTheToolWithTheWordInItsEntry) {
  if (std::getenv(kLinkFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-link");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kLinkChildTest, kLinkFolderVariable, folder));
}

// A link in a tool's article to an entry of a tool, clicked in the program
// started for real on a virtual X display: a window on the linked tool opens
// with the linked word in its entry. Pictures go to the build
// tree's "pictures/tool-link" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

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
  TToolProgramRun run(kLinkFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-link test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(
      run.StartWithToolOpened(LinkingTool(), "Lexi.qvn2", "Tool window opened on LEXI", shown, "1-linking-tool.png"));

  // The pane runs the articles on: "see also beta beta the second letter";
  // the first article's third word is the link.
  const std::vector<QRect> line = WordsOfFirstLine(shown, kLinkPaneArea);
  ASSERT_GE(line.size(), 3u) << "the pane shows no article";
  const QPoint link = line[2].center();
  const QImage beforeClick = shown;
  run.input.Click(link.x(), link.y());
  const bool lookedUp = WaitForLog(run.home, "Tool window looks up \"beta\" in LEXI");
  if (!lookedUp) run.Save(Screen(), "2-not-linked.png");
  ASSERT_TRUE(lookedUp) << ReadDebugLog(run.home);
  shown = ScreenSettled(beforeClick);
  run.Save(shown, "2-linked-entry.png");
  // A second window on the tool stands beside the first with "beta" typed in
  // its entry; the linking window's entry stays empty.
  const std::vector<QRect> now = WordsOfFirstLine(shown, kLinkPaneArea);
  EXPECT_GT(now.size(), line.size()) << "no second window shows the tool";
  EXPECT_NE(shown.copy(kLinkNewEntryArea), beforeClick.copy(kLinkNewEntryArea)) << "the new entry shows no word";
  EXPECT_EQ(shown.copy(kLinkOldEntryArea), beforeClick.copy(kLinkOldEntryArea)) << "the linking window's entry changed";

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolLinkStart, AToolLinkOpensTheToolWithTheWordInItsEntry) {
  if (const std::string why = WhyNoDisplayRunFrom(kLinkFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-link");
  ASSERT_TRUE(RunTestOnDisplay(kLinkChildTest, kLinkFolderVariable, folder));
}

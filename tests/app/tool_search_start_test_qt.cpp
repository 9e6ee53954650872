// Searching a tool in the program started for real on a virtual X display:
// a tool opened with File > Open… takes a word in its main entry, Return
// searches it and the pane marks the hit; a second line added with the add
// button joins a word of another field ("and") and the run finds both
// words of the one article. Pictures go to the build tree's
// "pictures/tool-search" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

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
  TToolFileSpec spec = LetterTool("LEXI");
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"first", "letter", "second", "the"}, {}, {{1003}, {1004, 2004}, {2003}, {1002, 2002}}}};
  spec.entryTexts = {"alpha the first letter ", "beta the second letter ", "gamma"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5}};
  spec.entryWordTotals = {4, 8, 9};
  return spec;
}

}  // namespace

TEST(ToolSearchStart, OnTheDisplay) {
  TToolProgramRun run(kToolSearchFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-search test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(SearchStartTool(), "Lexi.qvn2", "Tool window opened on LEXI", shown));
  const QImage wholeTool = shown;

  // A title word and Return: one entry holds it, marked in the pane.
  run.input.Click(kToolSearchEntryClick.x(), kToolSearchEntryClick.y());
  run.input.Type("beta");
  shown = ScreenSettled(shown);
  run.input.Press(kToolSearchReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Tool search found 1 entries (1 hits) in LEXI")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-one-word.png");
  EXPECT_NE(shown.copy(kToolSearchPaneArea), wholeTool.copy(kToolSearchPaneArea)) << "the pane does not show the search's hit";
  const QImage oneWord = shown;

  // A second line (English, "and"): both words of the second article.
  run.input.Click(kToolSearchAddX, kToolSearchAddY);
  ASSERT_TRUE(WaitForLog(run.home, "Tool window entry lines: 1")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.input.Click(kToolSearchLineClick.x(), kToolSearchLineClick.y());
  run.input.Type("letter");
  shown = ScreenSettled(shown);
  run.Save(shown, "3-second-line.png");
  run.input.Press(kToolSearchReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Tool search found 1 entries (2 hits) in LEXI")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-two-words.png");
  EXPECT_NE(shown.copy(kToolSearchPaneArea), oneWord.copy(kToolSearchPaneArea)) << "the pane does not mark the second word";

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolSearchStart, AWordAndASecondLineSearchTheTool) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolSearchFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-search");
  ASSERT_TRUE(RunTestOnDisplay(kToolSearchChildTest, kToolSearchFolderVariable, folder));
}

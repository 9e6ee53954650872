// The graph of a tool search in the program started for real on a virtual X
// display: a commentary keyed to Bible verses, opened with File > Open…,
// searches "grace" in its English field; the analytics button beside the
// entry opens the hits graph beside the search, the hits counted along the
// commentary's verses with the books under the axis; File > Duplicate as Tab
// copies the search window with its graph. Pictures go to the
// build tree's "pictures/tool_graph" folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/analysis_program_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_analysis_program_qt.h"

namespace {

constexpr char kToolGraphFolderVariable[] = "QVN_TOOL_GRAPH_FOLDER";
constexpr char kToolGraphChildTest[] = "ToolGraphStart.OnTheDisplay";

constexpr int kGraphArticles = 80;
// The lower part of the graph's plot, where the search's text stood empty
// below its last line.
const QRect kToolPlotFoot(QPoint(612, 540), QPoint(960, 625));

// "grace" in article k: none in every fifth article, else up to four times.
int GraceInArticle(int k) { return k % 5 == 0 ? 0 : (k * 7) % 5; }

// Four books of 100 chapters of 50 verses. Article k is keyed to the first
// verse of chapter 5j + 1 of book (k - 1) / 20 + 1, j = (k - 1) mod 20, and
// reads "grace" as often as GraceInArticle says, then "peace".
TToolFileSpec GraceAlongTheBooks() {
  TToolFileSpec spec;
  spec.docName = "GRAPHCOMM";
  spec.language = 3;
  spec.versification.assign(4, std::vector<int32_t>(100, 50));
  spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  TToolFieldSpec scripture{"Scripture", -1, {}, {}, {}};
  TToolFieldSpec english{"English", 1, {"grace", "peace"}, {}, {{}, {}}};
  int32_t words = 0;
  for (int k = 1; k <= kGraphArticles; ++k) {
    scripture.verses.emplace_back((k - 1) / 20 + 1, ((k - 1) % 20) * 250 + 1);
    spec.articleTitle.push_back(k);
    spec.articleStart.push_back(k);
    const int grace = GraceInArticle(k);
    std::string text;
    std::vector<int16_t> ends;
    for (int i = 1; i <= grace + 1; ++i) {
      text += i <= grace ? "grace " : "peace ";
      ends.push_back(static_cast<int16_t>(6 * i - 1));
      english.positions[i <= grace ? 0 : 1].push_back(k * 1000 + i);
    }
    words += grace + 1;
    spec.entryTexts.push_back(text);
    spec.entryWordEnds.push_back(ends);
    spec.entryWordTotals.push_back(words);
    spec.entryStyles.emplace_back();
  }
  spec.fields = {scripture, english};
  return spec;
}

int GraceHits() {
  int hits = 0;
  for (int k = 1; k <= kGraphArticles; ++k) hits += GraceInArticle(k);
  return hits;
}

// Pixels of a clear colour: plots, not the black, grey and white of text,
// axes and background.
int ToolGraphColouredPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60) ++count;
    }
  return count;
}

int ToolGraphNumberAfter(const std::string& line, const std::string& label) {
  const size_t at = line.find(label);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + label.size());
}

}  // namespace

TEST(ToolGraphStart, OnTheDisplay) {
  TToolAnalysisRun run(kToolGraphFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool graph test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  ASSERT_NO_FATAL_FAILURE(
      run.StartWithToolOpened(GraceAlongTheBooks(), "GraphComm.qvn2", "Tool window opened on GRAPHCOMM", run.shown));
  // The English field from the field popup, then "grace" and Return.
  input.Click(TToolAnalysisRun::kFieldClick.x(), TToolAnalysisRun::kFieldClick.y());
  run.shown = ScreenSettled(run.shown);
  input.Click(TToolAnalysisRun::kEnglishClick.x(), TToolAnalysisRun::kEnglishClick.y());
  run.shown = ScreenSettled(run.shown);
  input.Click(TToolAnalysisRun::kEntryClick.x(), TToolAnalysisRun::kEntryClick.y());
  input.Type("grace");
  const size_t searches = LogCount(h, "Tool search found");
  input.Press(TToolAnalysisRun::kReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Tool search found", searches)) << ReadDebugLog(h);
  const std::string found = LastLogLine(h, "Tool search found");
  EXPECT_NE(found.find("(" + std::to_string(GraceHits()) + " hits)"), std::string::npos) << found;
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "2-searched.png");
  run.searched = run.shown;
  const int colouredBefore = ToolGraphColouredPixels(run.shown, kToolPlotFoot);

  // The analytics button's menu: past its heading and the analysis window
  // to the graph.
  ASSERT_NO_FATAL_FAILURE(run.ChooseAnalysis(2, "Tool search analytics: kind 1 asked"));
  ASSERT_TRUE(WaitForLog(h, "Graph window opened")) << ReadDebugLog(h);
  const std::string opened = LastLogLine(h, "Graph window opened");
  EXPECT_NE(opened.find("kind 2, 1 plots"), std::string::npos) << opened;
  // 19,750 verses from the first article's to the last's, at the tool's
  // density of 50 a step.
  EXPECT_EQ(ToolGraphNumberAfter(opened, "plots, "), 19750 / 50 + 1) << opened;
  // Every hit lies in an article keyed to a verse, so each is counted.
  const std::string counted = LastLogLine(h, "Graph of a tool search");
  EXPECT_NE(counted.find(": " + std::to_string(GraceHits()) + " of " + std::to_string(GraceHits()) + " hits"),
            std::string::npos)
      << ReadDebugLog(h);
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "3-graph.png");
  // The plot is drawn in its colour where the search stood.
  const int colouredGraph = ToolGraphColouredPixels(run.shown, kToolPlotFoot);
  EXPECT_GT(colouredGraph, colouredBefore + 1000) << colouredBefore << " before, " << colouredGraph << " after";

  // File > Duplicate as Tab from the search window: the copy takes the graph
  // along.
  input.Click(TToolAnalysisRun::kEntryClick.x(), TToolAnalysisRun::kEntryClick.y());
  const size_t copies = LogCount(h, "Tool search window duplicated");
  const size_t moved = LogCount(h, "Linked analyses moved");
  input.Press('f', TAnalysisProgramRun::kAltKeysym);
  input.Press('t');
  ASSERT_TRUE(WaitForMoreLog(h, "Tool search window duplicated", copies)) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForMoreLog(h, "Linked analyses moved", moved)) << ReadDebugLog(h);
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "4-duplicated-tab.png");

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolGraphStart, AUserGraphsTheHitsOfAToolSearchAlongItsBooks) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolGraphFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kToolGraphChildTest, kToolGraphFolderVariable, "tool_graph", "3-graph.png");
}

// The concordance of a tool search in the program started for real on a
// virtual X display: a commentary keyed to Bible verses, opened with
// File > Open…, searches a word in its English field; the Concordance
// entry of the analytics button beside the entry opens the report beside
// the search: the word's heading with its count and a line for each article
// that shows it, the article's title, then the word in its context. A click
// on a title brings the tool window to that article. Pictures go to the
// build tree's "pictures/tool-concordance" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "support/analysis_program_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_analysis_program_qt.h"

namespace {

constexpr char kToolConcordFolderVariable[] = "QVN_TOOL_CONCORDANCE_FOLDER";
constexpr char kToolConcordChildTest[] = "ToolConcordanceStart.OnTheDisplay";
// The title of the report's third line (the third article), in its first
// tab column.
const QPoint kToolConcordThirdTitle(634, 165);

}  // namespace

TEST(ToolConcordanceStart, OnTheDisplay) {
  TToolAnalysisRun run(kToolConcordFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool concordance test";
  const std::string& h = run.home;
  ASSERT_NO_FATAL_FAILURE(run.StartSearchingGrace());

  // The analytics button's menu; Concordance is its last entry.
  ASSERT_NO_FATAL_FAILURE(run.ChooseAnalysis(4, "Concordance window opened"));
  ASSERT_TRUE(WaitForLog(h, "Concordance built: 1 entries")) << ReadDebugLog(h);
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "4-concordance.png");

  // "grace" with its three articles: a heading, three lines, a blank one.
  const std::string report = LastLogLine(h, "Concordance built");
  EXPECT_NE(report.find("1 entries, 2 paragraphs for \"grace\""), std::string::npos) << report;
  // The first line: the first article's title, then "grace" in its context.
  const std::string first = LastLogLine(h, "Concordance first line");
  EXPECT_NE(first.find("\tGene 1\tgrace and peace"), std::string::npos) << first;
  EXPECT_GT(DarkPixels(run.shown, TToolAnalysisRun::kReportArea), 300) << "no report on the screen";
  EXPECT_NE(run.shown.copy(TToolAnalysisRun::kReportArea), run.searched.copy(TToolAnalysisRun::kReportArea))
      << "the report does not show";

  // A click on the third line's title: the tool window goes to the third
  // article.
  const size_t clicked = LogCount(h, "Concordance article shown");
  run.input.Click(kToolConcordThirdTitle.x(), kToolConcordThirdTitle.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Concordance article shown", clicked)) << ReadDebugLog(h);
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "5-article-shown.png");
  const std::string shownLine = LastLogLine(h, "Concordance article shown");
  EXPECT_NE(shownLine.find("(article 3), the window at unit 3"), std::string::npos) << shownLine;

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolConcordanceStart, AUserListsTheArticlesOfAToolSearchsWord) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolConcordFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kToolConcordChildTest, kToolConcordFolderVariable, "tool-concordance", "4-concordance.png");
}

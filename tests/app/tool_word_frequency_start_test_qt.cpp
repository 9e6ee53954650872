// The word frequencies of a tool search in the program started for real on
// a virtual X display: a commentary keyed to Bible verses, opened with
// File > Open…, searches a word in its English field; the analytics button
// that then shows beside the entry opens "Word Frequencies" beside the
// search, a row for each book the hits' articles stand for, with the books between them that hold no hit joined in one
// row. Pictures go to the build tree's "pictures/tool-word-frequency"
// folder.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_analysis_program_qt.h"

namespace {

constexpr char kToolFreqFolderVariable[] = "QVN_TOOL_WORD_FREQUENCY_FOLDER";
constexpr char kToolFreqChildTest[] = "ToolWordFrequencyStart.OnTheDisplay";

int ToolFreqReportRows(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2);
}

}  // namespace

TEST(ToolWordFrequencyStart, OnTheDisplay) {
  TToolAnalysisRun run(kToolFreqFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool word frequency test";
  // The English field from the field popup, then "grace" and Return: three
  // articles hold it.
  ASSERT_NO_FATAL_FAILURE(run.StartSearchingGrace());

  // The analytics button's menu: past its heading and the analysis window
  // to the statistics, then word frequencies.
  ASSERT_NO_FATAL_FAILURE(run.ChooseAnalysis(3, "Tool search analytics: kind 12 asked"));
  ASSERT_TRUE(WaitForLog(run.home, "Word frequency window opened")) << ReadDebugLog(run.home);
  ASSERT_TRUE(WaitForLog(run.home, "Word frequency report built")) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save(run.shown, "4-word-frequency.png");

  // Genesis holds two of the hits, Numbers one; Exodus and Leviticus,
  // between them without a hit, share one row.
  const std::string report = LastLogLine(run.home, "Word frequency report built");
  EXPECT_EQ(ToolFreqReportRows(report), 3) << report;
  EXPECT_NE(report.find("first row \"Genesis\t2\""), std::string::npos) << report;
  EXPECT_NE(report.find("for \"grace\""), std::string::npos) << report;
  EXPECT_EQ(report.find(", failed"), std::string::npos) << report;
  EXPECT_GT(DarkPixels(run.shown, TToolAnalysisRun::kReportArea), 200) << "no table on the screen";
  EXPECT_NE(run.shown.copy(TToolAnalysisRun::kReportArea), run.searched.copy(TToolAnalysisRun::kReportArea))
      << "the table does not show";

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolWordFrequencyStart, AUserTablesTheHitsOfAToolSearchByBook) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolFreqFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-word-frequency");
  ASSERT_TRUE(RunTestOnDisplay(kToolFreqChildTest, kToolFreqFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "4-word-frequency.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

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

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kToolFreqFolderVariable[] = "QVN_TOOL_WORD_FREQUENCY_FOLDER";
constexpr char kToolFreqChildTest[] = "ToolWordFrequencyStart.OnTheDisplay";
constexpr unsigned long kToolFreqReturnKeysym = 0xff0d;
constexpr unsigned long kToolFreqDownKeysym = 0xff54;
// The main entry's box, its field popup, and the analytics button at the
// entry's right end, left of the flex button.
const QPoint kToolFreqEntryClick(500, 100);
const QPoint kToolFreqFieldClick(170, 100);
const QPoint kToolFreqEnglishClick(195, 146);
const QPoint kToolFreqAnalyticsClick(890, 100);
const QRect kToolFreqAnalyticsArea(QPoint(870, 88), QPoint(910, 112));
// Where the table opens: the right part of the window, under its band.
const QRect kToolFreqReport(QPoint(380, 112), QPoint(995, 400));

// A commentary of four articles keyed to Genesis 1:1 and 1:2 and Numbers
// 1:1 and 1:2, in a versification of four books of one chapter of two
// verses; "grace" stands in the first three articles. The Scripture field
// comes first: the articles' verses are read through the first field.
TToolFileSpec KeyedCommentary() {
  TToolFileSpec spec;
  spec.docName = "COMM";
  spec.language = 3;
  spec.versification = {{2}, {2}, {2}, {2}};
  spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {4, 1}, {4, 2}}, {}},
                 {"English",
                  1,
                  {"all", "and", "be", "grace", "peace", "to", "with", "you"},
                  {},
                  {{4003}, {1002}, {3002}, {1001, 2001, 3001}, {1003, 4001}, {2002, 4002}, {3003}, {2003, 3004}}}};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleStart = {1, 2, 3, 4};
  spec.entryTexts = {"grace and peace ", "grace to you ", "grace be with you ", "peace to all "};
  spec.entryWordEnds = {{5, 9, 15}, {5, 8, 12}, {5, 8, 13, 17}, {5, 8, 12}};
  spec.entryWordTotals = {3, 6, 10, 13};
  spec.entryStyles = {{}, {}, {}, {}};
  return spec;
}

int ToolFreqReportRows(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2);
}

}  // namespace

TEST(ToolWordFrequencyStart, OnTheDisplay) {
  TToolProgramRun run(kToolFreqFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool word frequency test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(KeyedCommentary(), "Comm.qvn2", "Tool window opened on COMM", shown));

  // The English field from the field popup, then "grace" and Return: three
  // articles hold it.
  run.input.Click(kToolFreqFieldClick.x(), kToolFreqFieldClick.y());
  shown = ScreenSettled(shown);
  run.Save(shown, "1-field-menu.png");
  run.input.Click(kToolFreqEnglishClick.x(), kToolFreqEnglishClick.y());
  shown = ScreenSettled(shown);
  run.input.Click(kToolFreqEntryClick.x(), kToolFreqEntryClick.y());
  run.input.Type("grace");
  run.input.Press(kToolFreqReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Tool search found 3 entries")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-searched.png");
  const QImage searched = shown;
  EXPECT_GT(DarkPixels(shown, kToolFreqAnalyticsArea), 20) << "no analytics button beside the entry";

  // The analytics button's menu: past its heading and the analysis window
  // to the statistics, then word frequencies.
  run.input.Click(kToolFreqAnalyticsClick.x(), kToolFreqAnalyticsClick.y());
  shown = ScreenSettled(shown);
  run.Save(shown, "3-analytics-menu.png");
  EXPECT_NE(shown, searched) << "the analytics menu did not open";
  for (int n = 0; n < 3; ++n) run.input.Press(kToolFreqDownKeysym);
  run.input.Press(kToolFreqReturnKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Tool search analytics: kind 12 asked")) << ReadDebugLog(run.home);
  ASSERT_TRUE(WaitForLog(run.home, "Word frequency window opened")) << ReadDebugLog(run.home);
  ASSERT_TRUE(WaitForLog(run.home, "Word frequency report built")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-word-frequency.png");

  // Genesis holds two of the hits, Numbers one; Exodus and Leviticus,
  // between them without a hit, share one row.
  const std::string report = LastLogLine(run.home, "Word frequency report built");
  EXPECT_EQ(ToolFreqReportRows(report), 3) << report;
  EXPECT_NE(report.find("first row \"Genesis\t2\""), std::string::npos) << report;
  EXPECT_NE(report.find("for \"grace\""), std::string::npos) << report;
  EXPECT_EQ(report.find(", failed"), std::string::npos) << report;
  EXPECT_GT(DarkPixels(shown, kToolFreqReport), 200) << "no table on the screen";
  EXPECT_NE(shown.copy(kToolFreqReport), searched.copy(kToolFreqReport)) << "the table does not show";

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

// The program started for real on a virtual X display: a search tab
// searches its text, the toolbar's Analytics menu opens the word
// frequencies beside it (a row per book with its hits), the window's action
// popup sorts the table by hits, File > Duplicate Window copies the table,
// and File > Exit writes the window into the
// session, which the next start reads back. Each step leaves a picture in
// the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

constexpr char kWdFreqFolderVariable[] = "QVN_WORD_FREQUENCY_PICTURES";
constexpr char kWdFreqChildTest[] = "WordFrequencyStart.StepsOnTheDisplay";
// The action button at the right end of the zone's header band.
constexpr int kWdFreqActionX = 988;
constexpr int kWdFreqActionY = 98;
// The report under the band.
const QRect kWdFreqReport(QPoint(380, 112), QPoint(995, 400));

int ReportRows(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2);
}

}  // namespace

TEST(WordFrequencyStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kWdFreqFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the word frequency test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  // File > New: a search tab on the text; "love" and Return.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));

  // The toolbar's Analytics menu, its Word Frequencies entry: past the
  // graphs, the tables and the Word Lists heading.
  std::string firstReport;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(8, "Word frequency report built", "2-word-frequency.png", firstReport));
  EXPECT_NE(firstReport.find("\"love\""), std::string::npos) << firstReport;
  // The text's books (of 40 chapters of 25 verses) in text order, each with
  // "love" in it: a row for each of the four.
  EXPECT_EQ(ReportRows(firstReport), 4) << firstReport;
  EXPECT_NE(firstReport.find("first row \"Book1\t"), std::string::npos) << firstReport;
  EXPECT_GT(DarkPixels(shown, kWdFreqReport), 200) << "no table on the screen";
  const QImage textOrder = shown.copy(kWdFreqReport);

  // The action popup: "Sort by Hits" (past its title, text order and the
  // ratio) rebuilds the table with the most hits first.
  const size_t built = LogCount(h, "Word frequency report built");
  input.Click(kWdFreqActionX, kWdFreqActionY);
  QImage menu = ScreenSettled(shown);
  run.Save(menu, "3-action-menu.png");
  EXPECT_NE(menu, shown) << "the action popup did not open";
  for (int n = 0; n < 3; ++n) input.Press(TAnalysisProgramRun::kDownKeysym);
  input.Press(TAnalysisProgramRun::kReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Word frequency report built", built)) << ReadDebugLog(h);
  const std::string sorted = LastLogLine(h, "Word frequency report built");
  EXPECT_NE(sorted.find("sort 3"), std::string::npos) << sorted;
  shown = ScreenSettled(menu);
  run.Save(shown, "3-sorted.png");
  EXPECT_GT(DarkPixels(shown, kWdFreqReport), 200) << "no table after the sort";
  // Books 2 and 3 have as many hits: the sort puts book 3 first, so the rows
  // on the screen change.
  EXPECT_NE(shown.copy(kWdFreqReport), textOrder) << "the table on the screen kept its order";

  // File > Duplicate Window: the copy's word frequencies keep the table
  // without following the search left behind; then the copy closes.
  const size_t copied = LogCount(h, "Word frequency window copied without its search");
  run.DuplicateWindow();
  ASSERT_TRUE(WaitForMoreLog(h, "Word frequency window copied without its search", copied)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Word frequency window copied without its search").find(": 4 rows"), std::string::npos)
      << LastLogLine(h, "Word frequency window copied without its search");
  shown = ScreenSettled(shown);
  run.Save(shown, "3-duplicated.png");
  ASSERT_NO_FATAL_FAILURE(run.CloseDuplicate());

  // File > Exit saves the session with the window in it.
  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // The next start reads the window's record (kind 16) back with its sort.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Word frequency window restored")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Word frequency report built")) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Word frequency report built").find("sort 3"), std::string::npos)
      << LastLogLine(h, "Word frequency report built");
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "4-restored.png");
  EXPECT_GT(DarkPixels(shown, kWdFreqReport), 200) << "no table on the restored screen";
  EXPECT_EQ(run.Finish(), 0);
}

TEST(WordFrequencyStart, AUserOpensTheWordFrequenciesOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kWdFreqFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kWdFreqChildTest, kWdFreqFolderVariable, "word_frequency", "2-word-frequency.png");
}

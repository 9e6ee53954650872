// The program started for real twice on one home on a virtual X display: a
// search tab searches its text, the toolbar's Analytics menu opens the word
// statistics beside it, and File > Exit saves the session. The next start
// brings the statistics window back following its tab again: it shows the
// report of the search that ran again, a new word searched in the tab
// rebuilds it, a click into its text makes its zone the active one, and
// Ctrl+' (Window > Show Linked Zone) goes between the report and its search.
// Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

using RestoreClock = std::chrono::steady_clock;

constexpr char kRestoreFolderVariable[] = "QVN_STATISTICS_RESTORE_PICTURES";
constexpr char kRestoreChildTest[] = "StatisticsRestoreStart.StepsOnTheDisplay";
constexpr unsigned long kRestoreApostropheKeysym = 0x27;
// Inside the report of the statistics zone, right of the search tab.
constexpr int kRestoreReportX = 700;
constexpr int kRestoreReportY = 300;
constexpr auto kRestorePoll = std::chrono::milliseconds(50);
// The statistics report under its header band, left of the bar.
const QRect kRestoreReportArea(QPoint(380, 112), QPoint(980, 660));
// The statistics zone's tab row, right of the zone's buttons, where its
// title stands.
const QRect kRestoreTabTitleRow(QPoint(465, 62), QPoint(960, 80));

// Pixels dark enough to be the letters of a title.
int TitleInkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
  return dark;
}

// The number of paragraphs a "Statistics report built: N paragraphs ..."
// line names.
int ReportParagraphs(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2);
}

// Waits until a statistics report is built for the entry; its log line.
std::string WaitForReportOf(const std::string& home, const std::string& entry, size_t before) {
  const std::string wanted = "paragraphs for \"" + entry + "\"";
  for (auto until = RestoreClock::now() + std::chrono::seconds(20); RestoreClock::now() < until;
       std::this_thread::sleep_for(kRestorePoll)) {
    if (LogCount(home, "Statistics report built") <= before) continue;
    const std::string line = LastLogLine(home, "Statistics report built");
    if (line.find(wanted) != std::string::npos) return line;
  }
  return LastLogLine(home, "Statistics report built");
}

}  // namespace

TEST(StatisticsRestoreStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kRestoreFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the statistics restore test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;

  // First run: File > New, "love" searched, Analytics > Word Statistics.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));
  run.ChooseAnalytics(4, nullptr);
  const std::string firstReport = WaitForReportOf(h, "love", 0);
  ASSERT_NE(firstReport.find("\"love\""), std::string::npos) << ReadDebugLog(h);
  const int firstParagraphs = ReportParagraphs(firstReport);
  shown = ScreenSettled(shown);
  run.Save(shown, "1-statistics.png");
  // The zone's tab shows its title: nothing of the report is painted over it.
  EXPECT_GT(TitleInkPixels(shown, kRestoreTabTitleRow), 40);
  const QImage first = shown;

  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // Second run on the same home: the statistics window comes back in its
  // zone beside the tab, and shows the report of the search that ran again.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Statistics window restored")) << ReadDebugLog(h);
  const std::string restored = WaitForReportOf(h, "love", 0);
  EXPECT_NE(restored.find("\"love\""), std::string::npos) << ReadDebugLog(h);
  EXPECT_EQ(ReportParagraphs(restored), firstParagraphs) << restored;
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "2-restored.png");
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);
  // The report comes back where it stood, under the zone's tab row, and the
  // tab still shows its title.
  EXPECT_LE(std::abs(BestVerticalShift(first, shown, kRestoreReportArea, 40)), 2);
  EXPECT_GT(TitleInkPixels(shown, kRestoreTabTitleRow), 40);

  // A new word in the restored tab: the statistics follow it.
  const size_t built = LogCount(h, "Statistics report built");
  run.SearchAgain("god");
  const std::string rebuilt = WaitForReportOf(h, "god", built);
  EXPECT_NE(rebuilt.find("\"god\""), std::string::npos) << ReadDebugLog(h);
  EXPECT_GT(ReportParagraphs(rebuilt), 2) << rebuilt;
  shown = ScreenSettled(shown);
  run.Save(shown, "3-searched-again.png");

  // Ctrl+' from the tab brings its statistics forward; a click into the
  // report makes its zone the active one, so Ctrl+' from there goes back to
  // the search.
  size_t linked = LogCount(h, "Linked zone shown");
  input.Press(kRestoreApostropheKeysym, TAnalysisProgramRun::kControlKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Linked zone shown", linked)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Linked zone shown").find("Statistics"), std::string::npos)
      << LastLogLine(h, "Linked zone shown");
  input.Click(TAnalysisProgramRun::kEntryX, TAnalysisProgramRun::kEntryY);
  input.Click(kRestoreReportX, kRestoreReportY);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-report-clicked.png");
  linked = LogCount(h, "Linked zone shown");
  input.Press(kRestoreApostropheKeysym, TAnalysisProgramRun::kControlKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Linked zone shown", linked)) << ReadDebugLog(h);
  EXPECT_EQ(LastLogLine(h, "Linked zone shown").find("Statistics"), std::string::npos)
      << LastLogLine(h, "Linked zone shown");
  shown = ScreenSettled(shown);
  run.Save(shown, "5-back-to-search.png");
  EXPECT_EQ(run.Finish(), 0);
}

TEST(StatisticsRestoreStart, ARestartedStatisticsWindowFollowsItsSearchAgain) {
  if (const std::string why = WhyNoDisplayRunFrom(kRestoreFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kRestoreChildTest, kRestoreFolderVariable, "statistics_restore", "2-restored.png");
}

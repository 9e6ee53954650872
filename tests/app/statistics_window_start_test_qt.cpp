// The program started for real on a virtual X display: a search window
// searches its text, the toolbar's Analytics menu opens the word
// statistics beside it, File > Duplicate Window copies both (the copied
// statistics keep the report without following the search left behind), a
// new word searched in the tab rebuilds them, and
// the quit
// writes the statistics window into the session, which the next start
// reads back. Each step leaves a picture in the pictures
// folder.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

#include "foundation/text_sizes_colours.h"
#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

constexpr char kStatFolderVariable[] = "QVN_STATISTICS_WINDOW_PICTURES";
constexpr char kStatChildTest[] = "StatisticsWindowStart.StepsOnTheDisplay";
// The statistics zone's header band (the window stands at the screen's
// corner): its sort label and popup at the left, its two size buttons and
// its action button at the right, the report's first line under it.
const QRect kStatBand(QPoint(374, 87), QPoint(999, 108));
const QRect kStatSortArea(QPoint(389, 88), QPoint(560, 107));
const QRect kStatButtonsArea(QPoint(920, 88), QPoint(996, 107));
constexpr int kStatSortPopupX = 480;
constexpr int kStatSortPopupY = 99;
// The popup's menu entry "Most Frequent First".
constexpr int kStatMostFrequentX = 500;
constexpr int kStatMostFrequentY = 142;
const QRect kStatFirstLine(QPoint(390, 113), QPoint(500, 126));

// Pixels of the band's colour, active or not.
int StatBandPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (bool active : {true, false}) {
    RGBColor c;
    GetThemeBkgrColor(3, active, c);
    const QRgb band = qRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (std::abs(qRed(p) - qRed(band)) <= 2 && std::abs(qGreen(p) - qGreen(band)) <= 2 &&
            std::abs(qBlue(p) - qBlue(band)) <= 2)
          ++count;
      }
  }
  return count;
}

}  // namespace

TEST(StatisticsWindowStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kStatFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the statistics window test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  // File > New: a search window on the text; "love" and Return.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));

  // The toolbar's Analytics menu, its Word Statistics entry (past the
  // heading, the two graphs and the disabled Tables heading).
  std::string firstReport;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(4, "Statistics report built", "2-statistics.png", firstReport));
  EXPECT_NE(firstReport.find("love"), std::string::npos) << firstReport;
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);
  // The header band is painted in its colour, and its label, popup and
  // buttons show on it.
  EXPECT_GT(StatBandPixels(shown, kStatBand), kStatBand.width() * kStatBand.height() / 2);
  EXPECT_GT(DarkPixels(shown, kStatSortArea), 20) << "no sort label and popup on the band";
  EXPECT_GT(DarkPixels(shown, kStatButtonsArea), 20) << "no size and action buttons on the band";
  const QImage firstLine = shown.copy(kStatFirstLine);

  // The sort popup takes a click: its menu opens, and the second sort
  // (most frequent first) builds the report again and shows in the popup.
  const size_t sorted = LogCount(h, "Statistics report built");
  input.Click(kStatSortPopupX, kStatSortPopupY);
  QImage menu = ScreenSettled(shown);
  run.Save(menu, "2-sort-menu.png");
  EXPECT_NE(menu, shown) << "the sort popup did not open";
  input.Click(kStatMostFrequentX, kStatMostFrequentY);
  EXPECT_TRUE(WaitForMoreLog(h, "Statistics report built", sorted)) << ReadDebugLog(h);
  const QImage resorted = ScreenSettled(menu);
  run.Save(resorted, "2-sorted.png");
  EXPECT_NE(resorted.copy(kStatSortArea), shown.copy(kStatSortArea)) << "the popup shows the old sort";
  shown = resorted;

  // File > Duplicate Window: the copy's statistics window shows the same
  // report, unlinked, then the copy closes.
  const size_t copied = LogCount(h, "Statistics window copied without its search");
  run.DuplicateWindow();
  ASSERT_TRUE(WaitForMoreLog(h, "Statistics window copied without its search", copied)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-duplicated.png");
  EXPECT_NE(LastLogLine(h, "Statistics window copied without its search").find(" 4 paragraphs"), std::string::npos)
      << LastLogLine(h, "Statistics window copied without its search");
  ASSERT_NO_FATAL_FAILURE(run.CloseDuplicate());
  run.Save(shown, "2-duplicate-closed.png");

  // A new word in the search tab's entry and Return: the search runs again
  // and the statistics beside it follow the new results.
  const size_t searched = LogCount(h, "Search result installed");
  const size_t rebuilt = LogCount(h, "Statistics report built");
  run.SearchAgain("god");
  EXPECT_TRUE(WaitForMoreLog(h, "Search result installed", searched)) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForMoreLog(h, "Statistics report built", rebuilt)) << ReadDebugLog(h);
  const std::string secondReport = LastLogLine(h, "Statistics report built");
  EXPECT_NE(secondReport.find("\"god\""), std::string::npos) << secondReport;
  shown = ScreenSettled(shown);
  run.Save(shown, "3-searched-again.png");
  // The rebuilt report starts at its top: the header's first line (the same
  // words as before, for the other count) stands right under the band.
  EXPECT_EQ(shown.copy(kStatFirstLine), firstLine) << "the rebuilt report does not start at its first line";

  // File > Exit saves the session with the statistics window in it.
  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // The next start reads the statistics window's record (kind 14) back
  // from the session on disk.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Statistics window restored")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "4-restored.png");
  EXPECT_EQ(run.Finish(), 0);
}

TEST(StatisticsWindowStart, AUserOpensTheStatisticsOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kStatFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kStatChildTest, kStatFolderVariable, "statistics_window", "2-statistics.png");
}

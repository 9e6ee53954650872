// The program started for real twice on one home on a virtual X display: a
// search tab searches its text, the toolbar's Analytics menu opens its word
// statistics and its hits by book beside it, and File > Exit saves the
// session. The next start brings the graph back following its tab again: it
// draws the plot of the search that ran again. File > Duplicate Window then
// copies the tab with its graph into a second window, and File > Duplicate
// as Tab makes a copy of the tab that takes the analyses along. Each step
// leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

constexpr char kLinkedFolderVariable[] = "QVN_LINKED_ANALYSES_PICTURES";
constexpr char kLinkedChildTest[] = "LinkedAnalysesStart.StepsOnTheDisplay";
// The Analytics menu's rows: "Hits by Book" two down, "Word Statistics" four.
constexpr int kLinkedHitsByBookRows = 2;
constexpr int kLinkedStatisticsRows = 4;
// The analyses' zone beside the search (the window stands at the screen's
// corner).
const QRect kAnalysisZone(QPoint(380, 110), QPoint(995, 680));

// The search tab's upper rows left of the zone: its title, its entry and the
// rows of controls under it.
const QRect kSearchRows(QPoint(0, 62), QPoint(371, 175));

// Pixels that differ clearly between two pictures of the screen.
int ClearlyChangedPixels(const QImage& before, const QImage& after, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = before.pixel(x, y);
      const QRgb q = after.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
      if (most > 48) ++count;
    }
  return count;
}

// Pixels of a clear colour: plots, not the black, grey and white of text,
// axes and background.
int LinkedPlotPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
      if (high - low > 60) ++count;
    }
  return count;
}

}  // namespace

TEST(LinkedAnalysesStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kLinkedFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the linked analyses test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;

  // First run: File > New, "love" searched; the statistics, then (back in
  // the tab) the hits by book.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));
  const int colouredSearch = LinkedPlotPixels(shown, kAnalysisZone);
  std::string line;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kLinkedStatisticsRows, "Statistics window opened", "2-statistics.png", line));
  input.Click(TAnalysisProgramRun::kEntryX, TAnalysisProgramRun::kEntryY);
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kLinkedHitsByBookRows, "Graph window opened", "3-graph.png", line));
  EXPECT_NE(line.find("kind 2, 1 plots"), std::string::npos) << line;
  const int colouredGraph = LinkedPlotPixels(shown, kAnalysisZone);
  EXPECT_GT(colouredGraph, colouredSearch + 1000) << colouredSearch << " before, " << colouredGraph << " after";
  const QImage beforeExit = shown;

  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // Second run: the graph window comes back, finds its search again and
  // draws the plot of the search run again.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Graph window restored")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Graph window follows its search again")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "4-restored.png");
  const int colouredRestored = LinkedPlotPixels(shown, kAnalysisZone);
  EXPECT_GT(colouredRestored, colouredSearch + 1000) << "the restored graph draws no plot: " << colouredRestored;
  // The statistics is the zone's back tab: its report and sort band stay
  // hidden, not drawn over the window's corner and the search's entry.
  EXPECT_GE(LogCount(h, "Analysis view TStatDocView hidden with its controls"), 1u) << ReadDebugLog(h);
  const int changedRows = ClearlyChangedPixels(beforeExit, shown, kSearchRows);
  EXPECT_LT(changedRows, 400) << "the search tab's rows look otherwise than before the exit";

  // File > Duplicate Window with the tab in front: the copy holds a copy of
  // the tab, which runs its search; the analyses stay with the first tab.
  input.Click(TAnalysisProgramRun::kEntryX, TAnalysisProgramRun::kEntryY);
  const size_t copied = LogCount(h, "Search tab copied");
  const size_t searched = LogCount(h, "Search result installed");
  run.DuplicateWindow();
  ASSERT_TRUE(WaitForMoreLog(h, "Search tab copied", copied)) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForMoreLog(h, "Search result installed", searched)) << ReadDebugLog(h);
  EXPECT_EQ(LogCount(h, "Linked analyses moved"), 0u) << "a copied window leaves the analyses with their tab";
  shown = ScreenSettled(shown);
  run.Save(shown, "5-duplicated-window.png");
  ASSERT_NO_FATAL_FAILURE(run.CloseDuplicate());
  run.Save(shown, "6-duplicate-closed.png");

  // File > Duplicate as Tab: the copy of the tab takes the statistics and
  // the graph along.
  input.Click(TAnalysisProgramRun::kEntryX, TAnalysisProgramRun::kEntryY);
  const size_t moved = LogCount(h, "Linked analyses moved");
  input.Press('f', TAnalysisProgramRun::kAltKeysym);
  input.Press('t');
  EXPECT_TRUE(WaitForMoreLog(h, "Linked analyses moved", moved)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "7-duplicated-tab.png");
  EXPECT_EQ(run.Finish(), 0);
}

TEST(LinkedAnalysesStart, ARestartedGraphFollowsItsSearchAndACopiedTabTakesItsAnalyses) {
  if (const std::string why = WhyNoDisplayRunFrom(kLinkedFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kLinkedChildTest, kLinkedFolderVariable, "linked_analyses", "4-restored.png");
}

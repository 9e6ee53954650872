// The program started for real on a virtual X display: a search window
// searches its text, the toolbar's Analytics menu opens the hits along the
// text as a graph beside it, the wheel zooms the graph, a drag moves the
// zoomed graph sideways, a double click takes the search to the hit under
// the mouse (the search window then shows the hit word), hovering over the
// plot shows the details of the nearest hit beside the mouse, the graph's
// right-click menu opens, and the quit writes the graph window into the session, which
// the next start reads back. Each step leaves a picture in the pictures
// folder.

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

constexpr char kGraphFolderVariable[] = "QVN_GRAPH_WINDOW_PICTURES";
constexpr char kGraphChildTest[] = "GraphWindowStart.StepsOnTheDisplay";
// The Analytics menu's "Hits by Book" entry, that many rows down (past
// its Open line and the Graphs heading).
constexpr int kHitsByBookRows = 2;
// The graph's zone beside the search (the window stands at the screen's
// corner), and a point inside its plot.
const QRect kGraphZone(QPoint(380, 110), QPoint(995, 680));
constexpr int kPlotX = 690;
constexpr int kPlotY = 380;
// The search window's text beside the graph.
const QRect kSearchText(QPoint(5, 180), QPoint(370, 670));

// Pixels of a clear colour (plots, not the black, grey and white of text,
// axes and background).
int ColouredPixels(const QImage& image, const QRect& area) {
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

// Pixels of the hit words' red (not the graph's crimson, which lies in the
// graph's zone).
int HitWordPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 140 && qBlue(p) < 110) ++count;
    }
  return count;
}

int NumberAfter(const std::string& line, const std::string& label) {
  const size_t at = line.find(label);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + label.size());
}

}  // namespace

TEST(GraphWindowStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kGraphFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the graph window test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  // File > New: a search window on the text; "love" and Return.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));
  const int colouredBefore = ColouredPixels(shown, kGraphZone);

  // The toolbar's Analytics menu, its Hits by Book entry.
  std::string opened;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kHitsByBookRows, "Graph window opened", "2-graph.png", opened));
  EXPECT_NE(opened.find("kind 2, 1 plots"), std::string::npos) << opened;
  EXPECT_GT(NumberAfter(opened, "plots, "), 1) << opened;
  // The plot is drawn in its colour where the search's text stood.
  const int colouredGraph = ColouredPixels(shown, kGraphZone);
  EXPECT_GT(colouredGraph, colouredBefore + 1000) << colouredBefore << " before, " << colouredGraph << " after";

  // The wheel turned away from the user over the plot zooms in a quarter
  // doubling.
  const size_t zooms = LogCount(h, "Graph zoomed");
  input.Wheel(kPlotX, kPlotY, -1);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph zoomed", zooms)) << ReadDebugLog(h);
  const std::string zoomed = LastLogLine(h, "Graph zoomed");
  EXPECT_NE(zoomed.find("zoom 1.19"), std::string::npos) << zoomed;
  EXPECT_GT(NumberAfter(zoomed, " of "), 0) << zoomed;
  const QImage zoomedScreen = ScreenSettled(shown);
  run.Save(zoomedScreen, "3-zoomed.png");
  EXPECT_NE(zoomedScreen, shown) << "the zoomed graph looks the same";
  shown = zoomedScreen;

  // Dragging left shows the graph's right end.
  const size_t drags = LogCount(h, "Graph dragged");
  input.Drag(kPlotX, kPlotY, kPlotX - 400, kPlotY);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph dragged", drags)) << ReadDebugLog(h);
  const std::string dragged = LastLogLine(h, "Graph dragged");
  const int offset = NumberAfter(dragged, "offset ");
  EXPECT_GT(offset, 0) << dragged;
  EXPECT_EQ(offset, NumberAfter(dragged, " of ")) << "a drag past the end stops at the maximum: " << dragged;
  const QImage draggedScreen = ScreenSettled(shown);
  run.Save(draggedScreen, "4-dragged.png");
  EXPECT_NE(draggedScreen, shown) << "the dragged graph looks the same";
  shown = draggedScreen;

  // A double click on the plot, near the text's end, takes the search to
  // the nearest hit: the search window shows its whole text, so it goes to
  // that hit's verse, and the hit word is in sight there.
  const size_t taken = LogCount(h, "Graph took its search to hit");
  input.Clicks(kPlotX, kPlotY, 2);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph took its search to hit", taken)) << ReadDebugLog(h);
  const std::string took = LastLogLine(h, "Graph took its search to hit");
  const int hit = NumberAfter(took, "to hit ");
  const int position = NumberAfter(took, "at position ");
  EXPECT_GT(hit, 0) << took;
  EXPECT_GT(position, hit) << "the search window counts verses of its whole text: " << took;
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "5-double-click.png");
  EXPECT_GT(HitWordPixels(shown, kSearchText), 20) << "no hit word in the search window after the double click";

  // Resting the mouse on the plot shows the reference of the nearest hit.
  const size_t details = LogCount(h, "Graph details");
  input.MoveTo(kPlotX - 150, kPlotY);
  input.MoveTo(kPlotX - 140, kPlotY + 5);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph details", details)) << ReadDebugLog(h);
  const std::string detailed = LastLogLine(h, "Graph details");
  EXPECT_NE(detailed.find("Graph details: B"), std::string::npos) << detailed;
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "5-details.png");

  // The graph's right-click menu offers copying, printing and the settings;
  // Escape closes it. (Choosing its "Print…" by keys did not reach a print
  // job in this run: printing is checked off screen.)
  input.RightClick(kPlotX, kPlotY);
  shown = ScreenSettled(shown);
  run.Save(shown, "6-menu.png");
  input.Press(0xff1b);
  shown = ScreenHeldStill(PaintedScreen());

  // File > Exit writes the graph into the session; the next start reads it.
  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Graph window restored")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "7-restored.png");
  EXPECT_EQ(run.Finish(), 0);
}

TEST(GraphWindowStart, AUserOpensTheGraphOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kGraphFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kGraphChildTest, kGraphFolderVariable, "graph_window", "2-graph.png");
}

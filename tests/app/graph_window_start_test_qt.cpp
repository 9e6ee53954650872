// The program started for real on a virtual X display: a search window
// searches its text, the toolbar's Analytics menu opens the hits along the
// text as a graph beside it, the wheel zooms the graph, a drag moves the
// zoomed graph sideways, a double click takes the search to the hit under
// the mouse (the search window then shows the hit word), hovering over the
// plot shows the details of the nearest hit beside the mouse, the graph's
// right-click menu prints the graph into a PDF file, the band's controls
// keep a plot for the next search, move the density slider, change the
// class of a bar chart, search for a clicked bar and go back, and the quit
// writes the graph window into the session, which the next start reads
// back. On a tagged text a click on a bar narrows the results by its item
// and the back button restores them. Each step leaves a picture in the
// pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tagged_text_home.h"

namespace {

constexpr char kGraphFolderVariable[] = "QVN_GRAPH_WINDOW_PICTURES";
constexpr char kGraphChildTest[] = "GraphWindowStart.StepsOnTheDisplay";
// The Analytics menu's "Hits by Book" entry, that many rows down (past
// its Open line and the Graphs heading).
constexpr int kHitsByBookRows = 2;
// Its "Hits over the Text" entry (a bar chart of the hit words), past the
// separator and the Tables heading.
constexpr int kHitsOverTheTextRows = 5;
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

// The PDF file the print dialog wrote into the folder, once it is whole
// (its size holds still); empty when none comes.
std::string GraphPdfFileIn(const std::string& folder) {
  std::string found;
  std::uintmax_t size = 0;
  for (int i = 0; i < 80; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".pdf") continue;
      const std::uintmax_t now = std::filesystem::file_size(entry.path(), ec);
      if (!found.empty() && now > 0 && now == size) return found;
      found = entry.path().string();
      size = now;
    }
  }
  return std::string();
}

int NumberAfter(const std::string& line, const std::string& label) {
  const size_t at = line.find(label);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + label.size());
}

// Where a band item stands on the screen, read from the last band the
// home's log lists for the kind and the view's place on the screen. False
// when the item is not shown there; enabled tells whether it is greyed.
bool BandItemOnScreen(const std::string& home, int kind, int item, QPoint& centre, bool& enabled) {
  const std::string band = LastLogLine(home, "Graph band laid out (kind " + std::to_string(kind) + ",");
  const std::string screen = LastLogLine(home, "Graph window: view on screen at ");
  const std::string key = " " + std::to_string(item);
  size_t at = band.find(key + "@");
  enabled = at != std::string::npos;
  if (!enabled) at = band.find(key + "-@");
  if (at == std::string::npos || screen.empty()) return false;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (std::sscanf(band.c_str() + band.find('@', at) + 1, "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return false;
  int x = 0, y = 0;
  if (std::sscanf(screen.c_str() + screen.find(" at ") + 4, "%d,%d", &x, &y) != 2) return false;
  centre = QPoint(x + (left + right) / 2, y + (top + bottom) / 2);
  return true;
}

// A point well inside a bar of the chart: the first pixel of the area whose
// neighbours five pixels round are all of a clear colour.
bool PointInABar(const QImage& image, const QRect& area, QPoint& found) {
  auto coloured = [&image](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60;
  };
  for (int y = area.top() + 5; y <= area.bottom() - 5; ++y)
    for (int x = area.left() + 5; x <= area.right() - 5; ++x) {
      bool all = true;
      for (int dy = -5; dy <= 5 && all; dy += 5)
        for (int dx = -5; dx <= 5 && all; dx += 5) all = coloured(x + dx, y + dy);
      if (all) {
        found = QPoint(x, y);
        return true;
      }
    }
  return false;
}

}  // namespace

TEST(GraphWindowStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kGraphFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the graph window test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  // The print dialog proposes its PDF file in the user's home folder.
  const std::string userHome = h + "user";
  std::filesystem::create_directories(userHome);
  ::setenv("HOME", userHome.c_str(), 1);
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
  // its second entry, Print…, prints the graph (not the search beside it)
  // through the print dialog, which writes a PDF file where no printer is
  // set up.
  const size_t printed = LogCount(h, "Graph printed page");
  input.RightClick(kPlotX, kPlotY);
  shown = ScreenSettled(shown);
  run.Save(shown, "6-menu.png");
  input.Press(TAnalysisProgramRun::kDownKeysym);
  input.Press(TAnalysisProgramRun::kDownKeysym);
  input.Press(TAnalysisProgramRun::kReturnKeysym);
  shown = ScreenSettled(shown);
  run.Save(shown, "6-print-dialog.png");
  input.Press(TAnalysisProgramRun::kReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph printed page", printed)) << ReadDebugLog(h);
  const std::string pdf = GraphPdfFileIn(userHome);
  ASSERT_FALSE(pdf.empty()) << "no PDF file in the home folder";
  const std::string printout = PrintedPdfText(pdf);
  std::ofstream(run.pictures + "printout.txt") << printout;
  std::filesystem::copy_file(pdf, run.pictures + "printout.pdf", std::filesystem::copy_options::overwrite_existing);
  // The page shows the graph along the text: its axis caption.
  EXPECT_NE(printout.find("Hits per"), std::string::npos) << printout;
  shown = ScreenHeldStill(PaintedScreen());

  // Keep: the plot of "love" stays when the tab searches for "god".
  QPoint at;
  bool enabled = false;
  ASSERT_TRUE(BandItemOnScreen(h, 2, 1, at, enabled)) << ReadDebugLog(h);
  EXPECT_TRUE(enabled) << "keep is greyed with one plot";
  const size_t keeps = LogCount(h, "Graph band: keep");
  input.Click(at.x(), at.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Graph band: keep", keeps)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "7-kept.png");
  ASSERT_TRUE(BandItemOnScreen(h, 2, 1, at, enabled));
  EXPECT_FALSE(enabled) << "keep waits for the next search greyed";
  const size_t twoPlots = LogCount(h, "Graph band laid out (kind 2, 2 plots)");
  run.SearchAgain("god");
  ASSERT_TRUE(WaitForMoreLog(h, "Graph band laid out (kind 2, 2 plots)", twoPlots)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "8-two-plots.png");
  ASSERT_TRUE(BandItemOnScreen(h, 2, 2, at, enabled));
  EXPECT_TRUE(enabled) << "clear is greyed with a kept plot";

  // The density slider dragged from its left end to its right end: fewer,
  // wider steps along the text.
  QPoint slider;
  ASSERT_TRUE(BandItemOnScreen(h, 2, 4, slider, enabled)) << LastLogLine(h, "Graph band laid out (kind 2,");
  const size_t moved = LogCount(h, "Graph band: density slider at");
  input.Drag(slider.x() - 55, slider.y(), slider.x() + 55, slider.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Graph band: density slider at", moved)) << ReadDebugLog(h);
  // The drag's steps are drawn one after the other: the last one counts.
  const QImage denser = ScreenSettled(shown);
  run.Save(denser, "9-density.png");
  const std::string density = LastLogLine(h, "Graph band: density slider at");
  EXPECT_GT(NumberAfter(density, ", density "), 10000) << density;
  EXPECT_NE(denser, shown) << "the graph looks the same at another density";
  shown = denser;

  // A bar chart of a phrase of two words: its class popup, then a click on
  // a bar searches for that bar's word, and the back button comes back.
  const size_t installed = LogCount(h, "Search result installed");
  run.SearchAgain("of god");
  ASSERT_TRUE(WaitForMoreLog(h, "Search result installed", installed)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  std::string bars;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kHitsOverTheTextRows, "Graph window opened", "10-bars.png", bars));
  EXPECT_NE(bars.find("kind 7"), std::string::npos) << bars;
  ASSERT_TRUE(BandItemOnScreen(h, 7, 3, at, enabled)) << ReadDebugLog(h);
  input.Click(at.x(), at.y());
  const QImage popup = ScreenChangedFrom(shown);
  run.Save(popup, "11-class-popup.png");
  const size_t classes = LogCount(h, "Graph band: class popup line");
  input.Press(TAnalysisProgramRun::kDownKeysym);
  input.Press(TAnalysisProgramRun::kReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph band: class popup line", classes)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Graph band: class popup line").find("line 1, class 2"), std::string::npos)
      << LastLogLine(h, "Graph band: class popup line");
  shown = ScreenSettled(popup);
  QPoint bar;
  ASSERT_TRUE(PointInABar(shown, kGraphZone, bar)) << "no bar drawn";
  const size_t jobs = LogCount(h, "Graph click job started");
  input.Click(bar.x(), bar.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Graph click job started", jobs)) << ReadDebugLog(h);
  // The job ends and hands its search over on the main thread.
  ASSERT_TRUE(WaitForLog(h, "Graph click job ended")) << ReadDebugLog(h);
  const std::string ended = LastLogLine(h, "Graph click job ended");
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "12-bar-searched.png");
  if (ended.find(" hits") != std::string::npos) {
    // Found: the results come with the way back, which restores the chart.
    ASSERT_TRUE(BandItemOnScreen(h, 7, 6, at, enabled)) << ended;
    const size_t backs = LogCount(h, "Graph band: back");
    input.Click(at.x(), at.y());
    ASSERT_TRUE(WaitForMoreLog(h, "Graph band: back", backs)) << ReadDebugLog(h);
    shown = ScreenSettled(shown);
    run.Save(shown, "13-back.png");
    EXPECT_FALSE(BandItemOnScreen(h, 7, 6, at, enabled)) << "the back button stays after going back";
  } else {
    // A search that found nothing changes nothing: no way back appears.
    EXPECT_FALSE(BandItemOnScreen(h, 7, 6, at, enabled)) << ended;
    std::cerr << ended << "\n";
  }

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

namespace {

constexpr char kTaggedFolderVariable[] = "QVN_GRAPH_TAGGED_PICTURES";
constexpr char kTaggedChildTest[] = "GraphWindowStart.TaggedBarsOnTheDisplay";

// The part of a log line after the last place of the label, up to the next
// label (or the line's end, its carriage return left off).
std::string TextBetween(const std::string& line, const std::string& label, const std::string& next) {
  const size_t at = line.rfind(label);
  if (at == std::string::npos) return std::string();
  const size_t from = at + label.size();
  size_t to = next.empty() ? std::string::npos : line.find(next, from);
  if (to == std::string::npos) to = line.find_last_not_of("\r\n") + 1;
  return to > from ? line.substr(from, to - from) : std::string();
}

}  // namespace

// The tagged text searched for two of its words: the bar chart of the hits
// counts them by a class of the tags; a click on a bar narrows the results
// to that bar's item (no search runs: the tags say which hits it counts),
// and the band's back button brings the whole chart back.
TEST(GraphWindowStart, TaggedBarsOnTheDisplay) {
  TAnalysisProgramRun run(kTaggedFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the graph window test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  // Its lexical forms are its words: the search finds them as typed.
  ASSERT_TRUE(WriteHomeTaggedText(h, ""));
  std::filesystem::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.SearchNewTab("god created"));

  std::string bars;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kHitsOverTheTextRows, "Graph window opened", "2-bars.png", bars));
  EXPECT_NE(bars.find("kind 7"), std::string::npos) << bars;
  EXPECT_GT(NumberAfter(bars, "plots, "), 1) << "one bar for each word found: " << bars;

  // A click on a bar: the chart shows that bar's item alone.
  QPoint bar;
  ASSERT_TRUE(PointInABar(shown, kGraphZone, bar)) << "no bar drawn";
  const size_t narrowings = LogCount(h, "Graph narrowed to item");
  input.Click(bar.x(), bar.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Graph narrowed to item", narrowings)) << ReadDebugLog(h);
  const std::string narrowed = LastLogLine(h, "Graph narrowed to item");
  // "... from <bars>, <hits>, class <c> to <bars>, <hits>, class <c>"
  const std::string whole = TextBetween(narrowed, " from ", " to ");
  const std::string part = TextBetween(narrowed, " to ", "");
  EXPECT_GT(NumberAfter(whole, ""), 1) << narrowed;
  EXPECT_EQ(NumberAfter(part, ""), 1) << "one bar after the click: " << narrowed;
  EXPECT_LT(NumberAfter(part, "bars, "), NumberAfter(whole, "bars, ")) << "fewer hits after the click: " << narrowed;
  EXPECT_EQ(LogCount(h, "Graph click job started"), 0u) << "tagged results narrow without a search";
  shown = ScreenSettled(shown);
  run.Save(shown, "3-narrowed.png");

  // The back button, shown now, restores the whole chart.
  QPoint at;
  bool enabled = false;
  ASSERT_TRUE(BandItemOnScreen(h, 7, 6, at, enabled)) << "no back button after the click\n" << ReadDebugLog(h);
  const size_t backs = LogCount(h, "Graph went back:");
  input.Click(at.x(), at.y());
  ASSERT_TRUE(WaitForMoreLog(h, "Graph went back:", backs)) << ReadDebugLog(h);
  EXPECT_EQ(TextBetween(LastLogLine(h, "Graph went back:"), "Graph went back: ", ""), whole);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-back.png");
  EXPECT_FALSE(BandItemOnScreen(h, 7, 6, at, enabled)) << "the back button stays after going back";
  EXPECT_EQ(run.Finish("graph.log"), 0);
}

TEST(GraphWindowStart, AClickOnATaggedBarNarrowsTheResultsAndBackRestoresThem) {
  if (const std::string why = WhyNoDisplayRunFrom(kTaggedFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kTaggedChildTest, kTaggedFolderVariable, "graph_window_tagged", "4-back.png");
}

// The program started for real twice on one home on a virtual X display,
// with a tagged text as its only text: File > New opens a search tab on it,
// the words of the pane's first line are selected by a drag, and Amplify >
// Analysis > Parsing opens the parsing window beside the tab. Its report
// lists each word with its lexical form and its tags. File > Exit saves the
// session; the next start brings the parsing window back with the same
// report, read from the session and not parsed again. Each step leaves a
// picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tagged_text_home.h"

namespace {

namespace fs = std::filesystem;

constexpr char kParseFolderVariable[] = "QVN_PARSING_WINDOW_PICTURES";
constexpr char kParseChildTest[] = "ParsingWindowStart.StepsOnTheDisplay";
// The menu bar's Amplify title, its Analysis row and the submenu's first
// row, Parsing, beside it.
constexpr int kParseAmplifyX = 244;
constexpr int kParseMenuBarY = 10;
constexpr int kParseAnalysisX = 270;
constexpr int kParseAnalysisY = 496;
constexpr int kParseParsingX = 540;
constexpr int kParseParsingY = 496;
// Genesis 1:1 in the search tab's text pane, under the book's heading:
// from its first word into its fourth.
constexpr int kParseLineLeft = 104;
constexpr int kParseLineRight = 225;
constexpr int kParseLineY = 356;
// The window's content under the toolbar, where the parsing zone opens.
const QRect kParseReportArea(QPoint(0, 60), QPoint(999, 690));

// The paragraph count a "Parsing window ...: N paragraphs" line names.
int LoggedParagraphs(const std::string& line) {
  const size_t at = line.rfind(", ");
  const size_t colon = line.rfind(": ");
  const size_t from = at != std::string::npos ? at + 2 : colon != std::string::npos ? colon + 2 : std::string::npos;
  return from == std::string::npos ? -1 : std::atoi(line.c_str() + from);
}

int ChangedPixels(const QImage& a, const QImage& b, const QRect& area) {
  int changed = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++changed;
  return changed;
}

}  // namespace

TEST(ParsingWindowStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kParseFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the parsing window test";
  const std::string& h = run.home;
  ASSERT_TRUE(WriteHomeTaggedText(h));
  TFakeInput& input = run.input;
  QImage& shown = run.shown;

  // First run: File > New, the first line's words dragged over, Amplify >
  // Analysis > Parsing.
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.OpenSearchTab());
  shown = ScreenSettled(shown);
  run.Save(shown, "1-search-tab.png");
  input.Drag(kParseLineLeft, kParseLineY, kParseLineRight, kParseLineY);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-selected.png");
  const QImage beforeParsing = shown;
  input.Click(kParseAmplifyX, kParseMenuBarY);
  shown = ScreenChangedFrom(shown);
  input.Click(kParseAnalysisX, kParseAnalysisY);
  shown = ScreenSettled(shown);
  run.Save(shown, "3-analysis-menu.png");
  input.Click(kParseParsingX, kParseParsingY);
  ASSERT_TRUE(WaitForLog(h, "Parsing window opened")) << ReadDebugLog(h);
  const std::string opened = LastLogLine(h, "Parsing window opened");
  const int paragraphs = LoggedParagraphs(opened);
  // The report's first word line is the first selected word, with its
  // lexical form and its tags.
  const std::string line = LastLogLine(h, "Parsing report first word:");
  EXPECT_NE(line.find(": in\tin-lex\t"), std::string::npos) << line;
  EXPECT_EQ(paragraphs, 4) << opened;  // the label, "in", "beginning", "god"
  shown = ScreenSettled(shown);
  run.Save(shown, "4-parsing.png");
  EXPECT_GT(ChangedPixels(beforeParsing, shown, kParseReportArea), 500);

  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // Second run: the window is back with its report, not parsed again.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  ASSERT_TRUE(WaitForLog(h, "Parsing window restored")) << ReadDebugLog(h);
  EXPECT_EQ(LoggedParagraphs(LastLogLine(h, "Parsing window restored")), paragraphs);
  EXPECT_EQ(LogCount(h, "Parsing report built"), 0u);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "5-restored.png");
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);
  EXPECT_EQ(run.Finish(), 0);
}

TEST(ParsingWindowStart, AParsingWindowComesBackAfterARestart) {
  if (const std::string why = WhyNoDisplayRunFrom(kParseFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kParseChildTest, kParseFolderVariable, "parsing_window", "5-restored.png");
}

namespace {

constexpr char kParseScrollVariable[] = "QVN_PARSING_SCROLL_PICTURES";
constexpr char kParseScrollChildTest[] = "ParsingWindowStart.ScrolledCopyStepsOnTheDisplay";
// From Genesis 1:1's first word to the end of verse 3 in the text pane.
constexpr int kParseThreeVersesRight = 250;
constexpr int kParseThreeVersesY = 473;
// The parsing window's header band (right of its title) and its report.
const QRect kParseBand(QPoint(380, 89), QPoint(984, 107));
const QRect kParseReport(QPoint(380, 112), QPoint(980, 680));
// The report's scroll bar, in its track below the thumb.
constexpr int kParseTrackX = 992;
constexpr int kParseTrackY = 620;

// Pixels of the area unlike its top-left one: buttons drawn on a plain band.
int PixelsUnlikeCorner(const QImage& image, const QRect& area) {
  const QRgb plain = image.pixel(area.topLeft());
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != plain) ++count;
  return count;
}

// The number after "line " in a log line; -1 without one.
int LoggedLine(const std::string& line) {
  const size_t at = line.rfind("line ");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 5);
}

}  // namespace

TEST(ParsingWindowStart, ScrolledCopyStepsOnTheDisplay) {
  TAnalysisProgramRun run(kParseScrollVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the parsing window test";
  const std::string& h = run.home;
  ASSERT_TRUE(WriteHomeTaggedText(h));
  TFakeInput& input = run.input;
  QImage& shown = run.shown;

  // Three verses parsed: more lines than the window shows.
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.OpenSearchTab());
  shown = ScreenSettled(shown);
  input.Drag(kParseLineLeft, kParseLineY, kParseThreeVersesRight, kParseThreeVersesY);
  shown = ScreenSettled(shown);
  run.Save(shown, "1-selected.png");
  input.Click(kParseAmplifyX, kParseMenuBarY);
  shown = ScreenChangedFrom(shown);
  input.Click(kParseAnalysisX, kParseAnalysisY);
  shown = ScreenSettled(shown);
  input.Click(kParseParsingX, kParseParsingY);
  ASSERT_TRUE(WaitForLog(h, "Parsing window opened")) << ReadDebugLog(h);
  const std::string opened = LastLogLine(h, "Parsing window opened");
  const int paragraphs = LoggedParagraphs(opened);
  EXPECT_EQ(paragraphs, 24) << opened;  // three labels and seven words each
  shown = ScreenSettled(shown);
  run.Save(shown, "2-parsing.png");
  const QImage atTop = shown.copy(kParseReport);
  // The header band carries the window's buttons (recycle, action popup, sizes).
  EXPECT_GT(PixelsUnlikeCorner(shown, kParseBand), 150) << "the header band is empty";

  // A click in the scroll bar's track below its thumb moves the report a page on.
  input.Click(kParseTrackX, kParseTrackY);
  shown = ScreenSettled(shown);
  run.Save(shown, "3-scrolled.png");
  EXPECT_NE(shown.copy(kParseReport), atTop) << "the report did not scroll";

  // File > Duplicate Window copies the report, read from the window and not
  // parsed again; then the copy closes.
  const size_t built = LogCount(h, "Parsing report built");
  run.DuplicateWindow();
  ASSERT_TRUE(WaitForLog(h, "Parsing window duplicated")) << ReadDebugLog(h);
  EXPECT_EQ(LoggedParagraphs(LastLogLine(h, "Parsing window duplicated")), paragraphs);
  EXPECT_EQ(LogCount(h, "Parsing report built"), built);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-duplicated.png");
  ASSERT_NO_FATAL_FAILURE(run.CloseDuplicate());
  run.Save(shown, "5-copy-closed.png");

  // File > Exit writes the line the report was left at into the session.
  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());
  std::string savedAt;
  {
    std::ifstream log(run.pictures + "first.log");
    for (std::string line; std::getline(log, line);)
      if (line.find("Parsing window saved at line") != std::string::npos) savedAt = line;
  }
  const int savedLine = LoggedLine(savedAt);
  EXPECT_GT(savedLine, 1) << savedAt;

  // The next start shows the report at the line it was left at.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  ASSERT_TRUE(WaitForLog(h, "Parsing window restored")) << ReadDebugLog(h);
  ASSERT_TRUE(WaitForLog(h, "Parsing window scrolled to line")) << ReadDebugLog(h);
  EXPECT_EQ(LoggedLine(LastLogLine(h, "Parsing window scrolled to line")), savedLine);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "6-restored.png");
  EXPECT_NE(shown.copy(kParseReport), atTop) << "the restored report shows its top";
  EXPECT_GT(PixelsUnlikeCorner(shown, kParseBand), 150) << "the restored header band is empty";
  EXPECT_EQ(run.Finish(), 0);
}

TEST(ParsingWindowStart, ACopyAndARestartKeepTheReportAndItsPlace) {
  if (const std::string why = WhyNoDisplayRunFrom(kParseScrollVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("parsing_window_scroll");
  ASSERT_TRUE(RunTestOnDisplay(kParseScrollChildTest, kParseScrollVariable, folder));
  const QImage picture(QString::fromStdString(folder + "6-restored.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

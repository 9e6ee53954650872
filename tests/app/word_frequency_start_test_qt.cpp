// The program started for real on a virtual X display: a search tab
// searches its text, the toolbar's Analytics menu opens the word
// frequencies beside it (a row per book with its hits), the window's action
// popup sorts the table by hits, File > Duplicate Window copies the table,
// and File > Exit writes the window into the
// session, which the next start reads back. Each step leaves a picture in
// the pictures folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWdFreqFolderVariable[] = "QVN_WORD_FREQUENCY_PICTURES";
constexpr char kWdFreqChildTest[] = "WordFrequencyStart.StepsOnTheDisplay";
constexpr unsigned long kWdFreqReturnKeysym = 0xff0d;
constexpr unsigned long kWdFreqAltKeysym = 0xffe9;
constexpr unsigned long kWdFreqDownKeysym = 0xff54;
// The Analytics button of the window's toolbar.
constexpr int kWdFreqAnalyticsX = 256;
constexpr int kWdFreqAnalyticsY = 41;
// The action button at the right end of the zone's header band.
constexpr int kWdFreqActionX = 988;
constexpr int kWdFreqActionY = 98;
// A point of the duplicated window (16 right and down) outside the first.
constexpr int kWdFreqDuplicateX = 1008;
constexpr int kWdFreqDuplicateY = 708;
// The report under the band.
const QRect kWdFreqReport(QPoint(380, 112), QPoint(995, 400));

int ReportRows(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2);
}

}  // namespace

TEST(WordFrequencyStart, StepsOnTheDisplay) {
  const char* folder = DisplaySideFolder(kWdFreqFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the word frequency test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  WriteHomeWordsSearchText(home.Path(), 3100);
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t first = SpawnProgram(program, h, std::string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  // File > New: a search tab on the text; "love" and Return.
  input.Press('f', kWdFreqAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  input.Type("love");
  input.Press(kWdFreqReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-searched.png");

  // The toolbar's Analytics menu, its Word Frequencies entry: past the
  // graphs, the tables and the Word Lists heading.
  input.Click(kWdFreqAnalyticsX, kWdFreqAnalyticsY);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-analytics-menu.png");
  for (int n = 0; n < 8; ++n) input.Press(kWdFreqDownKeysym);
  input.Press(kWdFreqReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Word frequency report built")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-word-frequency.png");
  const std::string firstReport = LastLogLine(h, "Word frequency report built");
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
  save(menu, "3-action-menu.png");
  EXPECT_NE(menu, shown) << "the action popup did not open";
  for (int n = 0; n < 3; ++n) input.Press(kWdFreqDownKeysym);
  input.Press(kWdFreqReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Word frequency report built", built)) << ReadDebugLog(h);
  const std::string sorted = LastLogLine(h, "Word frequency report built");
  EXPECT_NE(sorted.find("sort 3"), std::string::npos) << sorted;
  shown = ScreenSettled(menu);
  save(shown, "3-sorted.png");
  EXPECT_GT(DarkPixels(shown, kWdFreqReport), 200) << "no table after the sort";
  // Books 2 and 3 have as many hits: the sort puts book 3 first, so the rows
  // on the screen change.
  EXPECT_NE(shown.copy(kWdFreqReport), textOrder) << "the table on the screen kept its order";

  // File > Duplicate Window: the copy's word frequencies keep the table
  // without following the search left behind; then the copy closes.
  const size_t copied = LogCount(h, "Word frequency window copied without its search");
  input.Press('f', kWdFreqAltKeysym);
  input.Press('d');
  ASSERT_TRUE(WaitForMoreLog(h, "Word frequency window copied without its search", copied)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Word frequency window copied without its search").find(": 4 rows"), std::string::npos)
      << LastLogLine(h, "Word frequency window copied without its search");
  shown = ScreenSettled(shown);
  save(shown, "3-duplicated.png");
  ASSERT_TRUE(input.CloseWindowAt(kWdFreqDuplicateX, kWdFreqDuplicateY));
  shown = ScreenSettled(shown);

  // File > Exit saves the session with the window in it.
  input.Press('f', kWdFreqAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(first), 0) << ReadDebugLog(h);
  const std::string session = h + "Quorvandel Preferences/Startup session.quorva";
  ASSERT_TRUE(fs::exists(session)) << ReadDebugLog(h);
  std::ofstream(pictures + "first.log") << ReadDebugLog(h);
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  // The next start reads the window's record (kind 16) back with its sort.
  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Word frequency window restored")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Word frequency report built")) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Word frequency report built").find("sort 3"), std::string::npos)
      << LastLogLine(h, "Word frequency report built");
  shown = ScreenHeldStill(PaintedScreen());
  save(shown, "4-restored.png");
  EXPECT_GT(DarkPixels(shown, kWdFreqReport), 200) << "no table on the restored screen";
  std::ofstream(pictures + "second.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(second), 0);
}

TEST(WordFrequencyStart, AUserOpensTheWordFrequenciesOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kWdFreqFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("word_frequency");
  ASSERT_TRUE(RunTestOnDisplay(kWdFreqChildTest, kWdFreqFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "2-word-frequency.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

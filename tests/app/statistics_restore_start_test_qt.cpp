// The program started for real twice on one home on a virtual X display: a
// search tab searches its text, the toolbar's Analytics menu opens the word
// statistics beside it, and File > Exit saves the session. The next start
// brings the statistics window back following its tab again: it shows the
// report of the search that ran again, a new word searched in the tab
// rebuilds it, a click into its text makes its zone the active one, and
// Ctrl+' (Window > Show Linked Zone) goes between the report and its search.
// Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using RestoreClock = std::chrono::steady_clock;

constexpr char kRestoreFolderVariable[] = "QVN_STATISTICS_RESTORE_PICTURES";
constexpr char kRestoreChildTest[] = "StatisticsRestoreStart.StepsOnTheDisplay";
constexpr unsigned long kRestoreReturnKeysym = 0xff0d;
constexpr unsigned long kRestoreAltKeysym = 0xffe9;
constexpr unsigned long kRestoreDownKeysym = 0xff54;
constexpr unsigned long kRestoreControlKeysym = 0xffe3;
constexpr unsigned long kRestoreBackSpaceKeysym = 0xff08;
constexpr unsigned long kRestoreApostropheKeysym = 0x27;
// The search tab's entry, left of the statistics zone.
constexpr int kRestoreEntryX = 160;
constexpr int kRestoreEntryY = 100;
// The Analytics button of the window's toolbar.
constexpr int kRestoreAnalyticsX = 256;
constexpr int kRestoreAnalyticsY = 41;
// Inside the report of the statistics zone, right of the search tab.
constexpr int kRestoreReportX = 700;
constexpr int kRestoreReportY = 300;
constexpr auto kRestorePoll = std::chrono::milliseconds(50);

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
  const char* folder = DisplaySideFolder(kRestoreFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the statistics restore test";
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

  // First run: File > New, "love" searched, Analytics > Word Statistics.
  const pid_t first = SpawnProgram(program, h, std::string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  input.Press('f', kRestoreAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  input.Type("love");
  input.Press(kRestoreReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kRestoreAnalyticsX, kRestoreAnalyticsY);
  shown = ScreenChangedFrom(shown);
  for (int n = 0; n < 4; ++n) input.Press(kRestoreDownKeysym);
  input.Press(kRestoreReturnKeysym);
  const std::string firstReport = WaitForReportOf(h, "love", 0);
  ASSERT_NE(firstReport.find("\"love\""), std::string::npos) << ReadDebugLog(h);
  const int firstParagraphs = ReportParagraphs(firstReport);
  shown = ScreenSettled(shown);
  save(shown, "1-statistics.png");

  input.Press('f', kRestoreAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(first), 0) << ReadDebugLog(h);
  ASSERT_TRUE(fs::exists(h + "Quorvandel Preferences/Startup session.quorva")) << ReadDebugLog(h);
  std::ofstream(pictures + "first.log") << ReadDebugLog(h);
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  // Second run on the same home: the statistics window comes back in its
  // zone beside the tab, and shows the report of the search that ran again.
  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Statistics window restored")) << ReadDebugLog(h);
  const std::string restored = WaitForReportOf(h, "love", 0);
  EXPECT_NE(restored.find("\"love\""), std::string::npos) << ReadDebugLog(h);
  EXPECT_EQ(ReportParagraphs(restored), firstParagraphs) << restored;
  shown = ScreenHeldStill(PaintedScreen());
  save(shown, "2-restored.png");
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);

  // A new word in the restored tab: the statistics follow it.
  const size_t built = LogCount(h, "Statistics report built");
  input.Click(kRestoreEntryX, kRestoreEntryY);
  input.Press('a', kRestoreControlKeysym);
  input.Press(kRestoreBackSpaceKeysym);
  input.Type("god");
  input.Press(kRestoreReturnKeysym);
  const std::string rebuilt = WaitForReportOf(h, "god", built);
  EXPECT_NE(rebuilt.find("\"god\""), std::string::npos) << ReadDebugLog(h);
  EXPECT_GT(ReportParagraphs(rebuilt), 2) << rebuilt;
  shown = ScreenSettled(shown);
  save(shown, "3-searched-again.png");

  // Ctrl+' from the tab brings its statistics forward; a click into the
  // report makes its zone the active one, so Ctrl+' from there goes back to
  // the search.
  size_t linked = LogCount(h, "Linked zone shown");
  input.Press(kRestoreApostropheKeysym, kRestoreControlKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Linked zone shown", linked)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Linked zone shown").find("Statistics"), std::string::npos)
      << LastLogLine(h, "Linked zone shown");
  input.Click(kRestoreEntryX, kRestoreEntryY);
  input.Click(kRestoreReportX, kRestoreReportY);
  shown = ScreenSettled(shown);
  save(shown, "4-report-clicked.png");
  linked = LogCount(h, "Linked zone shown");
  input.Press(kRestoreApostropheKeysym, kRestoreControlKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Linked zone shown", linked)) << ReadDebugLog(h);
  EXPECT_EQ(LastLogLine(h, "Linked zone shown").find("Statistics"), std::string::npos)
      << LastLogLine(h, "Linked zone shown");
  shown = ScreenSettled(shown);
  save(shown, "5-back-to-search.png");
  std::ofstream(pictures + "second.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(second), 0);
}

TEST(StatisticsRestoreStart, ARestartedStatisticsWindowFollowsItsSearchAgain) {
  if (const std::string why = WhyNoDisplayRunFrom(kRestoreFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("statistics_restore");
  ASSERT_TRUE(RunTestOnDisplay(kRestoreChildTest, kRestoreFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "2-restored.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

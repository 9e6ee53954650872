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

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "foundation/text_sizes_colours.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kStatFolderVariable[] = "QVN_STATISTICS_WINDOW_PICTURES";
constexpr char kStatChildTest[] = "StatisticsWindowStart.StepsOnTheDisplay";
constexpr unsigned long kStatReturnKeysym = 0xff0d;
constexpr unsigned long kStatAltKeysym = 0xffe9;
constexpr unsigned long kStatDownKeysym = 0xff54;
constexpr unsigned long kStatControlKeysym = 0xffe3;
constexpr unsigned long kStatBackSpaceKeysym = 0xff08;
// The search tab's entry, left of the statistics zone.
constexpr int kStatEntryX = 160;
constexpr int kStatEntryY = 100;
// The Analytics button of the window's toolbar.
constexpr int kStatAnalyticsX = 256;
constexpr int kStatAnalyticsY = 41;
// A point of the duplicated window (16 right and down) outside the first.
constexpr int kStatDuplicateX = 1008;
constexpr int kStatDuplicateY = 708;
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
  const char* folder = std::getenv(kStatFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the statistics window test";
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
  // File > New: a search window on the text; "love" and Return.
  input.Press('f', kStatAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kStatReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-searched.png");

  // The toolbar's Analytics menu, its Word Statistics entry (past the
  // heading, the two graphs and the disabled Tables heading).
  const size_t built = LogCount(h, "Statistics report built");
  input.Click(kStatAnalyticsX, kStatAnalyticsY);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-analytics-menu.png");
  for (int n = 0; n < 4; ++n) input.Press(kStatDownKeysym);
  input.Press(kStatReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Statistics report built", built)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-statistics.png");
  const std::string firstReport = LastLogLine(h, "Statistics report built");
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
  save(menu, "2-sort-menu.png");
  EXPECT_NE(menu, shown) << "the sort popup did not open";
  input.Click(kStatMostFrequentX, kStatMostFrequentY);
  EXPECT_TRUE(WaitForMoreLog(h, "Statistics report built", sorted)) << ReadDebugLog(h);
  const QImage resorted = ScreenSettled(menu);
  save(resorted, "2-sorted.png");
  EXPECT_NE(resorted.copy(kStatSortArea), shown.copy(kStatSortArea)) << "the popup shows the old sort";
  shown = resorted;

  // File > Duplicate Window: the copy's statistics window shows the same
  // report, unlinked, then the copy closes.
  const size_t copied = LogCount(h, "Statistics window copied without its search");
  input.Press('f', kStatAltKeysym);
  input.Press('d');
  ASSERT_TRUE(WaitForMoreLog(h, "Statistics window copied without its search", copied)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-duplicated.png");
  EXPECT_NE(LastLogLine(h, "Statistics window copied without its search").find(" 4 paragraphs"), std::string::npos)
      << LastLogLine(h, "Statistics window copied without its search");
  ASSERT_TRUE(input.CloseWindowAt(kStatDuplicateX, kStatDuplicateY));
  shown = ScreenSettled(shown);
  save(shown, "2-duplicate-closed.png");

  // A new word in the search tab's entry and Return: the search runs again
  // and the statistics beside it follow the new results.
  const size_t searched = LogCount(h, "Search result installed");
  const size_t rebuilt = LogCount(h, "Statistics report built");
  input.Click(kStatEntryX, kStatEntryY);
  input.Press('a', kStatControlKeysym);
  input.Press(kStatBackSpaceKeysym);
  input.Type("god");
  input.Press(kStatReturnKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Search result installed", searched)) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForMoreLog(h, "Statistics report built", rebuilt)) << ReadDebugLog(h);
  const std::string secondReport = LastLogLine(h, "Statistics report built");
  EXPECT_NE(secondReport.find("\"god\""), std::string::npos) << secondReport;
  shown = ScreenSettled(shown);
  save(shown, "3-searched-again.png");
  // The rebuilt report starts at its top: the header's first line (the same
  // words as before, for the other count) stands right under the band.
  EXPECT_EQ(shown.copy(kStatFirstLine), firstLine) << "the rebuilt report does not start at its first line";

  // File > Exit saves the session with the statistics window in it.
  input.Press('f', kStatAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(first), 0) << ReadDebugLog(h);
  const std::string session = h + "Quorvandel Preferences/Startup session.quorva";
  ASSERT_TRUE(fs::exists(session)) << ReadDebugLog(h);
  std::ofstream(pictures + "first.log") << ReadDebugLog(h);
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  // The next start reads the statistics window's record (kind 14) back
  // from the session on disk.
  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Statistics window restored")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  save(shown, "4-restored.png");
  std::ofstream(pictures + "second.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(second), 0);
}

TEST(StatisticsWindowStart, AUserOpensTheStatisticsOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kStatFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("statistics_window");
  ASSERT_TRUE(RunTestOnDisplay(kStatChildTest, kStatFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "2-statistics.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

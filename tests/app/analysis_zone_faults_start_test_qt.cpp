// The program started for real twice on one home on a virtual X display,
// driven as a user drives it, for the analysis zone beside a search tab:
// the word statistics opened from the toolbar's Analytics menu keep their
// scroll thumb at the report's top when a popup rebuilds the report, and
// after a restart the restored statistics stand in their zone, not over
// the main window's corner. Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/text_sizes_colours.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kZoneFolderVariable[] = "QVN_ANALYSIS_ZONE_PICTURES";
constexpr char kZoneChildTest[] = "AnalysisZoneFaultsStart.StepsOnTheDisplay";
constexpr unsigned long kZoneReturnKeysym = 0xff0d;
constexpr unsigned long kZoneAltKeysym = 0xffe9;
constexpr unsigned long kZoneDownKeysym = 0xff54;
// The Analytics button of the window's toolbar.
constexpr int kZoneAnalyticsX = 256, kZoneAnalyticsY = 41;
// The statistics' sort popup on their header band and its second entry.
constexpr int kZoneSortPopupX = 480, kZoneSortPopupY = 99;
constexpr int kZoneMostFrequentX = 500, kZoneMostFrequentY = 142;
// The zone's vertical scroll bar between its arrows (the window stands at
// the screen's corner, the zone right of the search tab).
constexpr int kZoneBarX = 992;
constexpr int kZoneBarTop = 126, kZoneBarBottom = 670;

// The rows of the scroll bar's thumb: the longest run of pixels in the
// bar's column that are lighter than its groove (its darkest pixels).
std::pair<int, int> ThumbRows(const QImage& image) {
  int groove = 255;
  for (int y = kZoneBarTop; y <= kZoneBarBottom; ++y) groove = std::min(groove, qGray(image.pixel(kZoneBarX, y)));
  int bestTop = -1, bestBottom = -1, runTop = -1;
  for (int y = kZoneBarTop; y <= kZoneBarBottom + 1; ++y) {
    const bool thumb = y <= kZoneBarBottom && qGray(image.pixel(kZoneBarX, y)) > groove + 12;
    if (thumb && runTop < 0) runTop = y;
    if (!thumb && runTop >= 0) {
      if (y - runTop > bestBottom - bestTop) {
        bestTop = runTop;
        bestBottom = y - 1;
      }
      runTop = -1;
    }
  }
  return {bestTop, bestBottom};
}

}  // namespace

TEST(AnalysisZoneFaultsStart, StepsOnTheDisplay) {
  const char* folder = DisplaySideFolder(kZoneFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the analysis zone test";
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
  // File > New, "love" searched, Analytics > Word Statistics.
  input.Press('f', kZoneAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  input.Type("love");
  input.Press(kZoneReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  const size_t built = LogCount(h, "Statistics report built");
  input.Click(kZoneAnalyticsX, kZoneAnalyticsY);
  shown = ScreenChangedFrom(shown);
  for (int n = 0; n < 4; ++n) input.Press(kZoneDownKeysym);
  input.Press(kZoneReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Statistics report built", built)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-statistics.png");
  const QImage statistics = shown;
  const std::pair<int, int> opened = ThumbRows(shown);
  ASSERT_GE(opened.first, 0) << "no scroll thumb in the zone's bar";
  EXPECT_LT(opened.first, kZoneBarTop + 8) << "the new report's thumb is not at its top";

  // The sort popup's second entry rebuilds the report: it starts at its
  // top again, and so does the thumb.
  const size_t sorted = LogCount(h, "Statistics report built");
  input.Click(kZoneSortPopupX, kZoneSortPopupY);
  shown = ScreenSettled(shown);
  input.Click(kZoneMostFrequentX, kZoneMostFrequentY);
  ASSERT_TRUE(WaitForMoreLog(h, "Statistics report built", sorted)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-sorted.png");
  const std::pair<int, int> rebuilt = ThumbRows(shown);
  EXPECT_LT(rebuilt.first, kZoneBarTop + 8) << "the thumb left the top after the rebuild: " << rebuilt.first;

  // File > Exit keeps the session; the next start restores the window.
  input.Press('f', kZoneAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(first), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "first.log") << ReadDebugLog(h);
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Statistics window restored")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  save(shown, "4-restored.png");
  // The restored report stands in the zone right of the search tab, not
  // over the main window's corner: the search tab's text is uncovered.
  const QRect searchTab(QPoint(10, 180), QPoint(340, 660));
  EXPECT_EQ(shown.copy(searchTab), statistics.copy(searchTab)) << "the restored report covers the search tab";
  const QRect reportArea(QPoint(390, 90), QPoint(600, 230));
  EXPECT_GT(DarkPixels(shown, reportArea), 40) << "the restored report is not in its zone";
  std::ofstream(pictures + "second.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(second), 0);
}

TEST(AnalysisZoneFaultsStart, AUserWorksWithAnalysesBesideASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kZoneFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("analysis_zone_faults");
  ASSERT_TRUE(RunTestOnDisplay(kZoneChildTest, kZoneFolderVariable, folder));
  for (const char* name : {"1-statistics.png", "2-sorted.png", "4-restored.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

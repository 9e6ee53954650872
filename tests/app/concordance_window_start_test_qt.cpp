// The program started for real on a virtual X display: a search window
// searches its text for "love", the toolbar's Analytics menu opens the
// concordance beside it, which lists the form with its count and every
// verse with its context; a click on a verse reference shows the verse in a
// window of its own; the quit writes the concordance into the session,
// which the next start reads back. Each step leaves a picture in the
// pictures folder.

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

constexpr char kConcordFolderVariable[] = "QVN_CONCORDANCE_WINDOW_PICTURES";
constexpr char kConcordChildTest[] = "ConcordanceWindowStart.StepsOnTheDisplay";
constexpr unsigned long kConcordReturnKeysym = 0xff0d;
constexpr unsigned long kConcordAltKeysym = 0xffe9;
constexpr unsigned long kConcordDownKeysym = 0xff54;
// The Analytics button of the window's toolbar.
constexpr int kConcordAnalyticsX = 256;
constexpr int kConcordAnalyticsY = 41;
// The report of the zone under its band: the heading, then the first
// verse line with its reference in the first tab column.
const QRect kConcordReport(QPoint(380, 110), QPoint(995, 400));
constexpr int kConcordReferenceX = 455;
constexpr int kConcordReferenceY = 153;

}  // namespace

TEST(ConcordanceWindowStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kConcordFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the concordance window test";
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
  input.Press('f', kConcordAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  input.Type("love");
  input.Press(kConcordReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-searched.png");

  // The toolbar's Analytics menu, its Concordance entry (three past Word
  // Statistics).
  const size_t built = LogCount(h, "Concordance built");
  input.Click(kConcordAnalyticsX, kConcordAnalyticsY);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-analytics-menu.png");
  for (int n = 0; n < 7; ++n) input.Press(kConcordDownKeysym);
  input.Press(kConcordReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Concordance built", built)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-concordance.png");
  // One form of "love" with its verses, each with its context line.
  const std::string report = LastLogLine(h, "Concordance built");
  EXPECT_NE(report.find("1 entries"), std::string::npos) << report;
  EXPECT_NE(report.find("\"love\""), std::string::npos) << report;
  EXPECT_GT(DarkPixels(shown, kConcordReport), 500) << "no report under the band";

  // A click on the first verse's reference shows that verse in a verses
  // window beside the search ("Verse 1 of 1").
  const size_t clicked = LogCount(h, "Concordance reference shown");
  input.Click(kConcordReferenceX, kConcordReferenceY);
  ASSERT_TRUE(WaitForMoreLog(h, "Concordance reference shown", clicked)) << ReadDebugLog(h);
  const QImage verse = ScreenHeldStill(ScreenChangedFrom(shown));
  save(verse, "3-verse-shown.png");
  EXPECT_NE(verse, shown) << "no verse shown";
  // The verses window opens at the right, where the report's right part was.
  EXPECT_NE(verse.copy(QRect(QPoint(740, 90), QPoint(990, 200))), shown.copy(QRect(QPoint(740, 90), QPoint(990, 200))));
  const std::string reference = LastLogLine(h, "Concordance reference shown");
  EXPECT_NE(reference.find("Book1 1:"), std::string::npos) << reference;

  // File > Exit saves the session with the concordance in it.
  input.Press('f', kConcordAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(first), 0) << ReadDebugLog(h);
  const std::string session = h + "Quorvandel Preferences/Startup session.quorva";
  ASSERT_TRUE(fs::exists(session)) << ReadDebugLog(h);
  std::ofstream(pictures + "first.log") << ReadDebugLog(h);
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  // The next start reads the concordance's record (kind 15) back.
  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Concordance window restored")) << ReadDebugLog(h);
  // Once its search has run again the restored concordance is rebuilt.
  EXPECT_TRUE(WaitForLog(h, "Concordance built: 1 entries")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);
  save(shown, "4-restored.png");
  std::ofstream(pictures + "second.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(second), 0);
}

TEST(ConcordanceWindowStart, AUserOpensTheConcordanceOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kConcordFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("concordance_window");
  ASSERT_TRUE(RunTestOnDisplay(kConcordChildTest, kConcordFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "2-concordance.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

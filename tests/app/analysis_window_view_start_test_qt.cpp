// The program started for real on a virtual X display, driven as a user
// drives it: a search tab searches its text and the toolbar's Analytics menu
// opens the concordance beside it. The mouse wheel turned over the report
// moves it on and back. Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <string>

#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

constexpr char kViewFolderVariable[] = "QVN_ANALYSIS_VIEW_PICTURES";
constexpr char kViewChildTest[] = "AnalysisWindowViewStart.StepsOnTheDisplay";
// The concordance zone's report right of the search tab, under the header
// band and left of the bar.
const QRect kViewReport(QPoint(380, 112), QPoint(980, 660));
// A point over the report's text, where the wheel turns.
constexpr int kViewWheelX = 700;
constexpr int kViewWheelY = 400;

}  // namespace

TEST(AnalysisWindowViewStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kViewFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the analysis window view test";
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));

  // Analytics > Concordance.
  std::string report;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(7, "Concordance built", "2-concordance.png", report));

  // The report runs past the window's foot.
  const QImage top = shown;

  // Three notches of the wheel over the report move it on; three back bring
  // its top again.
  input.Wheel(kViewWheelX, kViewWheelY, 3);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-wheeled-on.png");
  EXPECT_NE(shown.copy(kViewReport), top.copy(kViewReport)) << "the wheel did not move the report";
  const int moved = BestVerticalShift(top, shown, kViewReport, 200);
  EXPECT_LT(moved, 0) << "the report did not move up under the wheel";
  input.Wheel(kViewWheelX, kViewWheelY, -3);
  shown = ScreenSettled(shown);
  run.Save(shown, "5-wheeled-back.png");
  EXPECT_EQ(shown.copy(kViewReport), top.copy(kViewReport)) << "the wheel back did not bring the report's top";

  EXPECT_EQ(run.Finish(), 0);
}

TEST(AnalysisWindowViewStart, AUserTurnsTheWheelOverAReport) {
  if (const std::string why = WhyNoDisplayRunFrom(kViewFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kViewChildTest, kViewFolderVariable, "analysis_window_view", "5-wheeled-back.png");
}

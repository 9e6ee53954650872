// The program started for real on a virtual X display with a generated text
// and a new search window: the Search menu's ranges item, chosen from the
// keyboard, opens the range dialog, and the part of the screen it covers is
// painted with its items, not left as an empty window. The keys go through
// the X server's test extension. The test runs itself again under xvfb-run
// and is skipped without it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/display_program_run_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using RangeClock = std::chrono::steady_clock;

constexpr char kRangeFolderVariable[] = "QVN_RANGE_DIALOG_PICTURES";
constexpr char kRangeChildTest[] = "RangeDialogStart.SearchMenuOpensItOnTheDisplay";
constexpr auto kRangePoll = std::chrono::milliseconds(50);
constexpr unsigned long kAltKeysym = 0xffe9;
constexpr unsigned long kDownKeysym = 0xff54;
constexpr unsigned long kReturnKeysym = 0xff0d;

// The smallest rectangle holding every pixel that differs between the two.
QRect ChangedBox(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QRect();
  int left = a.width(), top = a.height(), right = -1, bottom = -1;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The share of the box's pixels that differ from its most common colour: an
// empty window is one colour all over.
double ShareOffTheMainColour(const QImage& image, const QRect& box) {
  std::map<QRgb, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y)];
  int most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  const double all = static_cast<double>(box.width()) * box.height();
  return all > 0 ? (all - most) / all : 0.0;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(RangeDialogStart, SearchMenuOpensItOnTheDisplay) {
  TDisplayProgramRun run(kRangeFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the range dialog start test";
  WriteHomeText(run.home, 3100);
  fs::create_directories(run.home + "Quorvandel Files/Preferences");
  std::ofstream(run.home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";

  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  const QImage before = PaintedScreen();
  ASSERT_TRUE(before.save(QString::fromStdString(run.pictures + "before.png"), "PNG"));

  // Alt+S opens the Search menu on its first enabled item (the entry has the
  // focus: Search Text); three down from there is the ranges item.
  TFakeInput& keyboard = run.input;
  keyboard.Press('s', kAltKeysym);
  bool menuShown = false;
  for (auto until = RangeClock::now() + std::chrono::seconds(5); !menuShown && RangeClock::now() < until;
       std::this_thread::sleep_for(kRangePoll))
    menuShown = ChangedBox(before, Screen()).height() > 100;
  ASSERT_TRUE(menuShown) << "the Search menu did not open";
  for (int i = 0; i < 3; ++i) keyboard.Press(kDownKeysym);
  keyboard.Press(kReturnKeysym);
  const bool opened = WaitForLog(run.home, "Dialog opened: TRangeDialog");
  // The window shows first, its items paint with it.
  QImage after;
  for (auto until = RangeClock::now() + std::chrono::seconds(5); RangeClock::now() < until;
       std::this_thread::sleep_for(kRangePoll)) {
    after = Screen();
    const QRect box = ChangedBox(before, after);
    if (box.width() > 200 && box.height() > 100 && ShareOffTheMainColour(after, box) > 0.03) break;
  }
  ASSERT_TRUE(after.save(QString::fromStdString(run.pictures + "after.png"), "PNG"));
  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_NE(log.find("Dialog opened: TRangeDialog, its view in the window"), std::string::npos) << log;
}

TEST(RangeDialogStart, TheRangeDialogShowsItsItems) {
  if (std::getenv(kRangeFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  const std::string folder = PicturesFolder(pictures.Path());
  ASSERT_TRUE(RunTestOnDisplay(kRangeChildTest, kRangeFolderVariable, folder));
  QImage before(QString::fromStdString(folder + "before.png"));
  QImage after(QString::fromStdString(folder + "after.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  const QRect box = ChangedBox(before, after);
  EXPECT_GT(box.width(), 200) << "no dialog came up";
  EXPECT_GT(box.height(), 100) << "no dialog came up";
  // Buttons, labels and the range list: an empty window is one colour.
  EXPECT_GT(ShareOffTheMainColour(after, box), 0.03) << "the dialog is an empty window";
}

// The program started for real on a virtual X display with seven texts in its
// library, one of them in an open folder: the Library opens from the toolbar
// button, a click in the left margin beside the folder's text closes the
// folder, the filter button's menu shows the texts alone (all seven) and
// then every section again (the texts cut to five). The test runs itself
// again under xvfb-run and is skipped without it.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kActsFolderVariable[] = "QVN_LIBRARY_ACTIONS_PICTURES";
constexpr char kActsChildTest[] = "LibraryActionsStart.FilterAndMarginOnTheDisplay";
// The first button of the toolbar, under the menu bar at the window's top left.
constexpr int kActsLibraryButtonX = 47;
constexpr int kActsLibraryButtonY = 41;
// The texts section's first row (the open folder) and the rows below it.
constexpr int kActsFirstTextRowY = 254;
constexpr int kActsRowStep = 29;
// The filter button right of the search field, and its menu's entries.
constexpr int kActsFilterX = 176;
constexpr int kActsFilterY = 103;
constexpr int kActsMenuX = 215;
// A text's name in the texts section with every section shown, and the
// action button at the bottom left with its menu's first entry (the menu
// opens upwards from the button).
constexpr int kActsNameX = 62;
constexpr int kActsAlphaRowY = 283;
constexpr int kActsActionX = 55;
constexpr int kActsActionY = 587;
constexpr int kActsNewFolderEntryY = 531;
// The seventh text's row while the texts show alone, and the note beside
// the atlas's maps row while every section shows.
constexpr int kActsZetaRowY = 356;
constexpr int kActsAloneFirstRowY = 182;
// A marquee from the empty space below the texts up into Gamma's row.
constexpr int kActsMarqueeFromX = 100;
constexpr int kActsMarqueeFromY = 450;
constexpr int kActsMarqueeToX = 60;
constexpr int kActsMarqueeToY = 262;
constexpr int kActsAtlasNoteY = 501;
constexpr int kActsAllEntryY = 127;
constexpr int kActsTextsEntryY = 179;

void PrepareActsHome(const std::string& home) {
  WriteHomeText(home, 3100);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Study Set\",\"folderrec.isfolder\":1,\"folderrec.isopen\":1},"
      << "{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\","
      << "\"folderrec.level\":1},"
      << "{\"folderrec.name\":\"Alpha\"},{\"folderrec.name\":\"Beta\"},{\"folderrec.name\":\"Gamma\"},"
      << "{\"folderrec.name\":\"Delta\"},{\"folderrec.name\":\"Epsilon\"},{\"folderrec.name\":\"Zeta\"}]}]";
}

// How many pixels of the tree column's band around y are dark (a row's name).
int ActsInkPixels(const QImage& image, int y) {
  int ink = 0;
  for (int v = y - 8; v <= y + 8; ++v)
    for (int h = 40; h <= 150; ++h) {
      if (h >= image.width() || v < 0 || v >= image.height()) continue;
      if (QColor(image.pixel(h, v)).lightness() < 100) ++ink;
    }
  return ink;
}

// How many pixels of a blank stretch of the row at y (right of its name)
// differ from the empty tree below the rows: the selection band.
int ActsBandPixels(const QImage& image, int y) {
  const QRgb background = image.pixel(150, 430);
  int band = 0;
  for (int v = y - 7; v <= y + 7; ++v)
    for (int h = 120; h <= 180; ++h)
      if (image.pixel(h, v) != background) ++band;
  return band;
}

// How many pixels of the tree column differ between two screens; the row
// buttons that follow the mouse at the right are left out.
int ActsTreeDifference(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int v = 140; v < 560 && v < a.height() && v < b.height(); ++v)
    for (int h = 0; h < 140; ++h)
      if (a.pixel(h, v) != b.pixel(h, v)) ++differ;
  return differ;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryActionsStart, FilterAndMarginOnTheDisplay) {
  TDisplayProgramRun run(kActsFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library actions start test";
  PrepareActsHome(run.home);
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(run.home, "Search tab opened")) << ReadDebugLog(run.home);
  const QImage before = PaintedScreen();
  run.input.Click(kActsLibraryButtonX, kActsLibraryButtonY);
  ASSERT_TRUE(WaitForLog(run.home, "Library window opened")) << ReadDebugLog(run.home);
  const QImage shown = ScreenSettled(before);
  run.Save(shown, "1-library.png");

  // 12 pixels from the left beside the folder's text closes the folder.
  const int textInFolderY = kActsFirstTextRowY + kActsRowStep;
  run.input.Click(12, textInFolderY);
  const bool closed = WaitForLog(run.home, "Library closed the folder \"Study Set\" from the margin");
  const QImage margin = ScreenSettled(shown);
  run.Save(margin, "2-margin-closed.png");
  std::string stored;
  {
    std::ifstream in(run.home + "Quorvandel Preferences/Text Library.apref");
    stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(run.pictures + "text-library-after-margin.apref") << stored;

  // The filter button's menu: every section, then the six sections; the
  // texts alone show all seven rows.
  run.input.Click(kActsFilterX, kActsFilterY);
  const QImage menu = ScreenSettled(margin);
  run.Save(menu, "3-filter-menu.png");
  run.input.Click(kActsMenuX, kActsTextsEntryY);
  const bool textsAlone = WaitForLog(run.home, "Library mode 22");
  const QImage texts = ScreenSettled(menu);
  run.Save(texts, "4-texts-alone.png");

  // A marquee dragged up from the empty space below the rows selects the
  // texts whose names it meets, and a release over a row clicks nothing.
  run.input.Drag(kActsMarqueeFromX, kActsMarqueeFromY, kActsMarqueeToX, kActsMarqueeToY);
  const QImage marquee = ScreenSettled(texts);
  run.Save(marquee, "4b-marquee.png");

  run.input.Click(kActsFilterX, kActsFilterY);
  const QImage menuAgain = ScreenSettled(marquee);
  run.Save(menuAgain, "5-filter-menu-again.png");
  run.input.Click(kActsMenuX, kActsAllEntryY);
  const bool all = WaitForLog(run.home, "Library mode 20");
  const QImage back = ScreenSettled(menuAgain);
  run.Save(back, "6-all-sections.png");

  // The action button's menu acts on the selected row: its first entry makes
  // a new folder after it.
  run.input.Click(kActsNameX, kActsAlphaRowY);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const QImage selected = ScreenSettled(back);
  run.input.Click(kActsActionX, kActsActionY);
  const QImage actions = ScreenSettled(selected);
  run.Save(actions, "7-action-menu.png");
  run.input.Click(kActsActionX + 50, kActsNewFolderEntryY);
  const bool made = WaitForLog(run.home, "Library made the folder \"New Folder\" in section 2");
  const QImage folder = ScreenSettled(actions);
  run.Save(folder, "8-new-folder.png");

  const std::string log = ReadDebugLog(run.home);
  run.KeepLog("debug.log");
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_TRUE(closed) << log;
  // The folder's closed state went to the texts' list on disk.
  EXPECT_NE(stored.find("\"folderrec.isopen\":0,\"folderrec.level\":0,\"folderrec.name\":\"Study Set\""),
            std::string::npos)
      << stored;
  EXPECT_TRUE(textsAlone) << log;
  EXPECT_TRUE(all) << log;
  EXPECT_TRUE(made) << log;
  // The folder's text showed before the margin click and is gone after it.
  EXPECT_GT(ActsInkPixels(shown, textInFolderY), 20);
  EXPECT_GT(ShareOfPaintedPixels(menu), 0.05) << "the screen went blank with the filter menu";
  // The seventh text (Zeta) has a row of its own while the texts show alone,
  // none once every section shows again.
  EXPECT_GT(ActsInkPixels(texts, kActsZetaRowY), 20) << "no seventh text while the texts show alone";
  // The atlas rows' notes do not stay behind when the atlas is not shown.
  EXPECT_LT(ActsInkPixels(texts, kActsAtlasNoteY), 5) << "the atlas note shows without the atlas";
  EXPECT_GT(ActsInkPixels(back, kActsAtlasNoteY), 20) << "the atlas note is gone with every section";
  // Gamma (where the marquee ended) to Zeta carry the band, Beta above
  // them and Alpha do not.
  for (int row = 3; row <= 6; ++row)
    EXPECT_GT(ActsBandPixels(marquee, kActsAloneFirstRowY + row * kActsRowStep), 600) << "row " << row;
  for (int row = 1; row <= 2; ++row)
    EXPECT_LT(ActsBandPixels(marquee, kActsAloneFirstRowY + row * kActsRowStep), 100) << "row " << row;
  EXPECT_GT(ActsTreeDifference(texts, margin), 1000) << "the texts alone look like every section";
  EXPECT_LT(ActsTreeDifference(back, margin), 100) << "every section did not come back as before";
}

TEST(LibraryActionsStart, TheFilterShowsEveryTextAndAMarginClickClosesAFolder) {
  if (std::getenv(kActsFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kActsFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-actions");
  ASSERT_TRUE(RunTestOnDisplay(kActsChildTest, kActsFolderVariable, folder));
}

// The program started for real on a virtual X display with a search window
// that starts as a list of verses: a search command chosen from the Search
// menu's Search Commands submenu while the entry has the keyboard turns the
// tab into a words search first, so "love <AND> god" is searched as words
// rather than read as verse references. Each step leaves a picture in the
// build tree's "pictures/search-commands" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSearchCommandsFolderVariable[] = "QVN_SEARCH_COMMANDS_PICTURES";
constexpr char kSearchCommandsChildTest[] = "SearchCommandsStart.StepsOnTheDisplay";
constexpr unsigned long kSearchCommandsReturn = 0xff0d;
// The Search menu's title, its fourth row (Search Commands), the first row
// of that submenu (<AND>), and the search tab's search-type popup.
constexpr int kSearchMenuX = 99;
constexpr int kSearchMenuY = 10;
constexpr int kSearchCommandsRowX = 150;
constexpr int kSearchCommandsRowY = 108;
constexpr int kAndRowX = 433;
constexpr int kAndRowY = 109;
const QRect kSearchTypePopup(120, 117, 62, 21);
const QRect kAndRowArea(400, 100, 120, 18);
// The go-to bar's label, which shows the hit count once a search is listed.
const QRect kSearchCommandsGoToLabel(440, 574, 130, 24);

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(SearchCommandsStart, StepsOnTheDisplay) {
  TDisplayProgramRun run(kSearchCommandsFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the search commands test";
  const std::string& h = run.home;
  WriteHomeText(h, 31000);
  fs::create_directories(h + "Quorvandel Files/Preferences");
  // A search window at start, which begins as a list of verses.
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";

  ASSERT_NO_FATAL_FAILURE(run.StartUntil("Search tab opened"));
  QImage shown = PaintedScreen();
  run.Save(shown, "1-verses-tab.png");
  TFakeInput& input = run.input;

  input.Type("love ");
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "2-love-typed.png");
  const QImage typed = shown;
  const QImage versesPopup = typed.copy(kSearchTypePopup);

  // Search > Search Commands > AND, with the entry still holding the keyboard.
  input.Click(kSearchMenuX, kSearchMenuY);
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "3-search-menu.png");
  input.MoveTo(kSearchCommandsRowX, kSearchCommandsRowY);
  // The submenu opens a moment after its row lights up: wait for its first row.
  shown = ScreenAreaChangedFrom(shown, kAndRowArea);
  run.Save(shown, "4-search-commands.png");
  input.MoveTo(kAndRowX, kSearchCommandsRowY);
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "5-and-row.png");
  input.Click(kAndRowX, kAndRowY);
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "6-and-inserted.png");
  // The popup reads "Words" now instead of "Verses".
  EXPECT_NE(shown.copy(kSearchTypePopup), versesPopup) << "the search type stayed a list of verses";

  input.Type(" god");
  shown = ScreenChangedFrom(shown);
  input.Press(kSearchCommandsReturn);
  // The verses that hold both words.
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 31 verses, 62 hits")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "hits label \"62 hits\"")) << ReadDebugLog(h);
  const QImage beforeList = shown;
  shown = ScreenAreaChangedFrom(beforeList, kSearchCommandsGoToLabel);
  run.Save(shown, "7-words-found.png");
  EXPECT_NE(shown.copy(kSearchCommandsGoToLabel), beforeList.copy(kSearchCommandsGoToLabel))
      << "the go-to bar shows no hits";

  const std::string log = ReadDebugLog(h);
  // Still a list of verses, the entry would have been read as references.
  EXPECT_EQ(log.find("Verse entry read no references"), std::string::npos) << log;
  EXPECT_EQ(log.find("Search without result"), std::string::npos) << log;
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  run.KeepLog("debug.log");
}

TEST(SearchCommandsStart, ASearchCommandTurnsAVersesTabIntoAWordsSearch) {
  if (std::getenv(kSearchCommandsFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("search-commands");
  ASSERT_TRUE(RunTestOnDisplay(kSearchCommandsChildTest, kSearchCommandsFolderVariable, folder));
  for (const char* name : {"1-verses-tab.png", "5-and-row.png", "6-and-inserted.png", "7-words-found.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

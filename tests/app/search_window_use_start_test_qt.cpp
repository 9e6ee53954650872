// The program started for real on a virtual X display with a new search
// window, used the way a user does: a search, the context slider, an entry
// without hits and the flex offer answered, the contents popover with a book
// chosen, and a selected word copied through the Edit menu, plainly and
// with its citation. Each step
// leaves a picture in the pictures folder (kept when QVN_KEEP_PICTURES names
// one); what was on the clipboard afterwards goes to "clipboard.txt".

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using UseClock = std::chrono::steady_clock;

constexpr char kUseFolderVariable[] = "QVN_SEARCH_USE_PICTURES";
constexpr char kUseChildTest[] = "SearchWindowUseStart.StepsOnTheDisplay";
constexpr auto kUsePoll = std::chrono::milliseconds(50);
constexpr unsigned long kUseReturnKeysym = 0xff0d;
constexpr unsigned long kEndKeysym = 0xff57;
constexpr unsigned long kEscapeKeysym = 0xff1b;
constexpr unsigned long kBackSpaceKeysym = 0xff08;

void PrepareHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(SearchWindowUseStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kUseFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the search use test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareHome(home.Path());
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // 1. "love" and Return.
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kUseReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-love.png");

  // 2. The context slider dragged to its left end: the hit verses alone.
  const QImage searched = shown;
  input.Click(34, 126);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-context.png");
  EXPECT_NE(shown, searched) << "the context slider changed nothing on screen";

  // 3. Two words without hits: the flex search is offered.
  input.Click(300, 100);
  input.Press(kEndKeysym);
  for (int n = 0; n < 12; ++n) input.Press(kBackSpaceKeysym);
  for (char c : std::string("god love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kUseReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Search found nothing: a flex search offered")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Search for the words with their other forms")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "3-flex-offer.png");
  // Return answers yes: the entry runs again as a flex search.
  const size_t installed = LogCount(h, "Search result installed");
  input.Press(kUseReturnKeysym);
  EXPECT_TRUE(WaitForMoreLog(h, "Search result installed", installed)) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 31 verses, 62 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "3-flex-answered.png");

  // 4. The contents popover.
  const QImage beforeContents = shown;
  input.Click(17, 127);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-contents.png");
  EXPECT_NE(shown, beforeContents) << "the contents button opened nothing";

  const QImage contents = shown;
  input.Click(229, 103);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-book.png");
  EXPECT_NE(shown, contents) << "choosing a book left the popover as it was";
  // "Go" shows the chosen book.
  input.Click(480, 68);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-gone-to.png");
  EXPECT_NE(shown, contents);
  input.Press(kEscapeKeysym);
  shown = ScreenChangedFrom(shown);

  // 5. A word selected, then Edit > Copy Special > Copy without Marks: the
  // pane's items are enabled and the word reaches the clipboard.
  input.Click(300, 420);
  input.Click(300, 420);
  shown = ScreenChangedFrom(shown);
  save(shown, "5-selected.png");
  QGuiApplication::clipboard()->clear();
  input.Click(55, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "5-edit-menu.png");
  input.Click(100, 236);
  shown = ScreenChangedFrom(shown);
  save(shown, "5-copy-special.png");
  input.Click(420, 236);
  std::string copied;
  for (auto until = UseClock::now() + std::chrono::seconds(5); UseClock::now() < until && copied.empty();
       std::this_thread::sleep_for(kUsePoll)) {
    QCoreApplication::processEvents();
    copied = QGuiApplication::clipboard()->text().toStdString();
  }
  std::ofstream(pictures + "clipboard.txt") << copied;
  EXPECT_FALSE(copied.empty()) << "nothing copied from the pane's selection";
  shown = ScreenChangedFrom(shown);
  // The double click gave the pane's text the keyboard, so Copy with
  // Citation is enabled too and copies the word with its verse's citation.
  QGuiApplication::clipboard()->clear();
  input.Click(55, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(100, 236);
  shown = ScreenChangedFrom(shown);
  save(shown, "5-copy-special-again.png");
  input.Click(420, 261);
  std::string cited;
  for (auto until = UseClock::now() + std::chrono::seconds(5); UseClock::now() < until && cited.empty();
       std::this_thread::sleep_for(kUsePoll)) {
    QCoreApplication::processEvents();
    cited = QGuiApplication::clipboard()->text().toStdString();
  }
  std::ofstream(pictures + "clipboard-citation.txt") << cited;
  // Exactly the selected word, nothing of the word before it.
  EXPECT_EQ(cited.rfind(copied + "\n", 0), 0u) << "copied with citation: " << cited;
  EXPECT_NE(cited.find("Book5 1:1"), std::string::npos) << "no citation with the word: " << cited;
  shown = ScreenChangedFrom(shown);
  input.Click(99, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "6-search-menu.png");
  input.Press(kEscapeKeysym);

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(SearchWindowUseStart, AUserWorksThroughTheSearchWindow) {
  if (std::getenv(kUseFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  const std::string folder = PicturesFolder(pictures.Path());
  ASSERT_TRUE(RunTestOnDisplay(kUseChildTest, kUseFolderVariable, folder));
  for (const char* name : {"1-love.png", "3-flex-offer.png", "4-contents.png", "5-copy-special.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

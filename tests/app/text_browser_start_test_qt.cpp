// The program started for real on a virtual X display: the toolbar's New
// drop-down lists "Text Browser", and choosing it opens a text browser as a
// new tab of the workspace. Each step leaves a picture in the build tree's
// "pictures/text-browser" folder.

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
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kTextBrowserFolderVariable[] = "QVN_TEXT_BROWSER_PICTURES";
constexpr char kTextBrowserChildTest[] = "TextBrowserStart.StepsOnTheDisplay";
constexpr int kTextBrowserNewX = 33, kTextBrowserToolbarY = 41;
// The New drop-down's "Text Browser" item, and the workspace's tab strip.
constexpr int kTextBrowserItemX = 77, kTextBrowserItemY = 217;
const QRect kTextBrowserTabStrip(180, 62, 420, 22);
// The browser's list area: its one row, the title column at the left and
// the passage right of it.
const QRect kTextBrowserTitleColumn(180, 148, 145, 22);
const QRect kTextBrowserPassage(328, 148, 260, 75);
// The go-to bar's next-verse button at the browser's bottom.
constexpr int kTextBrowserNextVerseX = 219, kTextBrowserGoToBarY = 586;

void PrepareTextBrowserHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(TextBrowserStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kTextBrowserFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the text-browser test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareTextBrowserHome(home.Path());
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
  input.Click(kTextBrowserNewX, kTextBrowserToolbarY);
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "1-new-menu.png");
  const QImage before = shown;
  input.Click(kTextBrowserItemX, kTextBrowserItemY);
  ASSERT_TRUE(WaitForLog(h, "Text browser opened")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  shown = Screen();
  save(shown, "2-text-browser.png");
  // The browser comes as a new tab of the workspace: the tab strip shows
  // a second tab, and the text area is the browser's.
  EXPECT_NE(shown.copy(kTextBrowserTabStrip), before.copy(kTextBrowserTabStrip)) << "no new tab shows";
  // The one installed text has a row with its one verse, drawn in the list
  // area: its title in the title column and the verse beside it.
  ASSERT_TRUE(WaitForLog(h, "Text browser rows shown: ")) << ReadDebugLog(h);
  const std::string log = ReadDebugLog(h);
  const size_t rows = log.find("Text browser rows shown: ");
  EXPECT_GT(DarkPixels(shown, kTextBrowserTitleColumn), 30) << "the title column is empty";
  EXPECT_GT(DarkPixels(shown, kTextBrowserPassage), 60) << "the passage is not drawn";
  EXPECT_NE(log.find("(1 verses from \"B1 1:1 ", rows), std::string::npos) << log.substr(rows, 200);
  // The go-to bar's next verse moves the row on to the second verse.
  input.Click(kTextBrowserNextVerseX, kTextBrowserGoToBarY);
  EXPECT_TRUE(WaitForLog(h, "(1 verses from \"B1 1:2 ")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "3-next-verse.png");
  EXPECT_GT(DarkPixels(shown, kTextBrowserPassage), 60) << "the next verse is not drawn";

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(TextBrowserStart, KeysWithoutMenuItemsReachTheFrontDocument) {
  if (std::getenv(kTextBrowserFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("text-browser");
  ASSERT_TRUE(RunTestOnDisplay(kTextBrowserChildTest, kTextBrowserFolderVariable, folder));
  for (const char* name : {"1-new-menu.png", "2-text-browser.png", "3-next-verse.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// A text whose module information (the "ExtraInfo.plist" beside its file)
// gives a full title, on the program started for real on a virtual X display:
// the search window's pane header shows that title instead of the module's
// short name. The pictures go to the build tree's "pictures/module-title"
// folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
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

constexpr char kTitleFolderVariable[] = "QVN_MODULE_TITLE_FOLDER";
constexpr char kTitleChildTest[] = "ModuleTitleStart.OnTheDisplay";

// The text, a search window at start, and (when asked) the text's module
// information with its full title and type word.
void PrepareTitleHome(const std::string& home, bool withInfo) {
  WriteHomeText(home, 2000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  if (!withInfo) return;
  std::ofstream(home + "Quorvandel/Modules/Texts/ExtraInfo.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n"
         "\t<key>module.name Str</key>\n\t<string>KJVB</string>\n"
         "\t<key>module.title UStr</key>\n\t<string>King James Bible With Test Words</string>\n"
         "\t<key>module.typewords StrArray</key>\n\t<array>\n\t\t<string>Bible</string>\n\t</array>\n"
         "</dict>\n</plist>\n";
}

// The width of what is written in the pane header's title place (between
// its layout button and its module popup), 0 when nothing is.
int TitleInkWidth(const QImage& screen) {
  int first = -1, last = -1;
  for (int x = 70; x < 318 && x < screen.width(); ++x)
    for (int y = 145; y < 172 && y < screen.height(); ++y) {
      const QColor c = screen.pixelColor(x, y);
      if (c.red() + c.green() + c.blue() < 3 * 160) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? 0 : last - first + 1;
}

// Starts the program on a fresh home, waits for its search window and
// answers the screen; with a menu picture asked for, the pane's module popup
// is opened and its picture kept there.
QImage TitleRun(bool withInfo, std::string& log, QImage* menu = nullptr) {
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  TTempFolder home;
  const std::string& h = home.Path();
  PrepareTitleHome(h, withInfo);
  const pid_t pid = SpawnProgram(program, h, std::string());
  EXPECT_GT(pid, 0);
  if (pid <= 0) return {};
  EXPECT_TRUE(WaitForLog(h, "Search tab opened on KJVB")) << ReadDebugLog(h);
  const QImage shown = PaintedScreen();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const QImage settled = ScreenChangedFrom(shown, std::chrono::seconds(2));
  if (menu != nullptr) {
    TFakeInput input;
    EXPECT_TRUE(input.Ready());
    input.Click(366, 158);
    *menu = ScreenChangedFrom(settled);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    *menu = Screen();
    input.Press(0xff1b);
  }
  log = ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  return settled;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(ModuleTitleStart, OnTheDisplay) {
  const char* folder = std::getenv(kTitleFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the module title test";
  const std::string pictures = std::string(folder) + "/";
  ASSERT_TRUE(fs::exists(GetProgramFolderPath() + "QuorvandelZelka"));

  std::string log;
  const QImage plain = TitleRun(false, log);
  ASSERT_FALSE(plain.isNull());
  EXPECT_TRUE(plain.save(QString::fromStdString(pictures + "1-short-name.png"), "PNG"));
  QImage menu;
  const QImage titled = TitleRun(true, log, &menu);
  ASSERT_FALSE(titled.isNull());
  EXPECT_TRUE(titled.save(QString::fromStdString(pictures + "2-full-title.png"), "PNG"));
  EXPECT_TRUE(menu.save(QString::fromStdString(pictures + "3-module-popup.png"), "PNG"));
  std::ofstream(pictures + "debug.log") << log;

  // "KJVB" is short; the full title takes several times its room.
  const int shortWidth = TitleInkWidth(plain);
  const int fullWidth = TitleInkWidth(titled);
  EXPECT_GT(shortWidth, 10) << "the pane header shows no name";
  EXPECT_GT(fullWidth, 3 * shortWidth) << "the pane header does not show the text's full title";

  // The module popup drops down under the header's button, not over the
  // menu bar and toolbar at the window's top.
  const QRect top(0, 22, 600, 36);
  const QRect belowHeader(200, 170, 200, 30);
  EXPECT_EQ(menu.copy(top), titled.copy(top)) << "the module popup opens at the window's top";
  EXPECT_NE(menu.copy(belowHeader), titled.copy(belowHeader)) << "the module popup does not open under the header";
}

TEST(ModuleTitleStart, PaneHeaderShowsTheTextsFullTitle) {
  if (std::getenv(kTitleFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("module-title");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kTitleChildTest, kTitleFolderVariable, folder));
  for (const char* name : {"1-short-name.png", "2-full-title.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// The program started for real on a virtual X display with its settings as
// shipped: a new search window starts as a list of verses, and "love" typed
// there with Return is offered as a words search; Return on the question
// lists the verses that hold the word. Each step leaves a picture in the
// pictures folder (kept when QVN_KEEP_PICTURES names one).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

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

constexpr char kVersesFolderVariable[] = "QVN_VERSES_ENTRY_PICTURES";
constexpr char kVersesChildTest[] = "VersesEntryStart.StepsOnTheDisplay";
constexpr unsigned long kVersesReturnKeysym = 0xff0d;

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(VersesEntryStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kVersesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the verses entry test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeText(h, 31000);
  fs::create_directories(h + "Quorvandel Files/Preferences");
  // A search window at start; the search tab's own settings as shipped.
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-verses-tab.png");
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kVersesReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Verse entry read no references: a words search offered")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-words-offered.png");
  // Return answers yes: the word is searched.
  input.Press(kVersesReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  save(shown, "3-love-listed.png");

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(VersesEntryStart, AWordInANewSearchWindowIsOfferedAndFound) {
  if (std::getenv(kVersesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  const std::string folder = PicturesFolder(pictures.Path());
  ASSERT_TRUE(RunTestOnDisplay(kVersesChildTest, kVersesFolderVariable, folder));
  for (const char* name : {"1-verses-tab.png", "2-words-offered.png", "3-love-listed.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

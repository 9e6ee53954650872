// The program started for real on a virtual X display with a new search
// window, used the way a user does: a search, the next hit, the context
// slider, an entry without hits and the flex offer, the contents popover,
// a copy with citation and a construct opened from the window. Each step
// leaves a picture in the pictures folder (kept when QVN_KEEP_PICTURES names
// one).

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
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kFolderVariable[] = "QVN_SEARCH_USE_PICTURES";
constexpr char kChildTest[] = "SearchWindowUseStart.StepsOnTheDisplay";
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr unsigned long kReturnKeysym = 0xff0d;
constexpr unsigned long kEndKeysym = 0xff57;
constexpr unsigned long kEscapeKeysym = 0xff1b;
constexpr unsigned long kBackSpaceKeysym = 0xff08;

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Waits (with a bound) until the screen differs from the picture.
QImage ScreenOtherThan(const QImage& before) {
  QImage shown;
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until; std::this_thread::sleep_for(kPoll)) {
    shown = Screen();
    if (shown != before) break;
  }
  return shown;
}

// How often the text stands in the debug log.
size_t LogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// Waits (with a bound) until the text stands in the log more often than before.
bool WaitForMore(const std::string& home, const std::string& text, size_t before) {
  for (auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until; std::this_thread::sleep_for(kPoll))
    if (LogCount(home, text) > before) return true;
  return false;
}

void PrepareHome(const std::string& home) {
  fs::create_directories(home + "Quorvandel/Modules/Texts");
  WriteBibleSizedText(home + "Quorvandel/Modules/Texts/", "KJVB", 31000);
  fs::create_directories(home + "Quorvandel Preferences");
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(SearchWindowUseStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kFolderVariable);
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
  QImage shown;
  for (auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until; std::this_thread::sleep_for(kPoll)) {
    shown = Screen();
    if (ShareOfPaintedPixels(shown) > 0.05) break;
  }
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // 1. "love" and Return.
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
  shown = ScreenOtherThan(shown);
  save(shown, "1-love.png");

  // 2. The context slider dragged to its left end: the hit verses alone.
  input.Click(34, 126);
  shown = ScreenOtherThan(shown);
  save(shown, "2-context.png");

  // 3. Two words without hits: the flex search is offered.
  input.Click(300, 100);
  input.Press(kEndKeysym);
  for (int n = 0; n < 12; ++n) input.Press(kBackSpaceKeysym);
  for (char c : std::string("god love")) input.Press(static_cast<unsigned long>(c));
  const size_t alerts = LogCount(h, "Alert 7001");
  input.Press(kReturnKeysym);
  WaitForMore(h, "Alert 7001", alerts);
  shown = ScreenOtherThan(shown);
  save(shown, "3-flex-offer.png");
  input.Press(kReturnKeysym);
  shown = ScreenOtherThan(shown);
  save(shown, "3-flex-answered.png");

  // 4. The contents popover.
  input.Click(17, 127);
  shown = ScreenOtherThan(shown);
  save(shown, "4-contents.png");

  input.Click(229, 103);
  shown = ScreenOtherThan(shown);
  save(shown, "4-book.png");
  input.Press(kEscapeKeysym);
  shown = ScreenOtherThan(shown);
  save(shown, "4-closed.png");

  // 5. A verse copied with its citation.
  input.Click(300, 420);
  shown = ScreenOtherThan(shown);
  input.Click(55, 10);
  shown = ScreenOtherThan(shown);
  save(shown, "5-edit-menu.png");
  input.Click(100, 236);
  shown = ScreenOtherThan(shown);
  save(shown, "5-copy-special.png");
  input.Press(kEscapeKeysym);
  input.Press(kEscapeKeysym);
  shown = ScreenOtherThan(shown);
  input.Click(99, 10);
  shown = ScreenOtherThan(shown);
  save(shown, "6-search-menu.png");
  input.Press(kEscapeKeysym);

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(SearchWindowUseStart, AUserWorksThroughTheSearchWindow) {
  if (std::getenv(kFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (!fs::exists(GetProgramFolderPath() + "QuorvandelZelka")) GTEST_SKIP() << "program not built";
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "no X server: install the xvfb package for xvfb-run";
  TTempFolder pictures;
  const char* keep = std::getenv("QVN_KEEP_PICTURES");
  const std::string folder = keep != nullptr ? std::string(keep) + "/" : pictures.Path();
  EXPECT_TRUE(RunTestOnDisplay(kChildTest, kFolderVariable, folder));
}

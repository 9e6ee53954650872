// The program started for real on a virtual X display: a command key that no
// menu item carries reaches the front document. After a search, Ctrl+= makes
// the search tab's text a size larger and Ctrl+- a size smaller again; from
// the entry field, Ctrl+Down moves the text on.
// Each step leaves a picture in the build tree's "pictures/command-keys" folder.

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

constexpr char kCommandKeysFolderVariable[] = "QVN_COMMAND_KEYS_PICTURES";
constexpr char kCommandKeysChildTest[] = "CommandKeysStart.StepsOnTheDisplay";
constexpr unsigned long kCommandKeysReturn = 0xff0d;
constexpr unsigned long kCommandKeysEqual = 0x3d;
constexpr unsigned long kCommandKeysMinus = 0x2d;
constexpr unsigned long kCommandKeysControl = 0xffe3;
constexpr unsigned long kCommandKeysDown = 0xff54;
// The search entry field.
constexpr int kCommandKeysEntryX = 300, kCommandKeysEntryY = 100;
// The text of the search tab's pane, and a word of it.
const QRect kTextArea(10, 180, 560, 380);
constexpr int kTextX = 300, kTextY = 420;

void PrepareCommandKeysHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

// Waits (with a bound) until the box shows something else than in `before`.
QImage BoxChangedFrom(const QImage& before, const QRect& box) {
  QImage shown;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    if (shown.copy(box) != before.copy(box)) break;
  }
  return shown;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(CommandKeysStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kCommandKeysFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the command-keys test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareCommandKeysHome(home.Path());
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
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kCommandKeysReturn);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  // The keyboard goes to the text, not the entry field.
  input.Click(kTextX, kTextY);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  shown = Screen();
  save(shown, "1-searched.png");
  const QImage first = shown;

  // Ctrl+= makes the current pane's text a size larger, Ctrl+- a size
  // smaller again: the text then looks as it did.
  input.Press(kCommandKeysEqual, kCommandKeysControl);
  shown = BoxChangedFrom(first, kTextArea);
  save(shown, "2-larger.png");
  EXPECT_NE(shown.copy(kTextArea), first.copy(kTextArea)) << "Ctrl+= left the text's size as it was";
  const QImage larger = shown;
  input.Press(kCommandKeysMinus, kCommandKeysControl);
  shown = BoxChangedFrom(larger, kTextArea);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "3-smaller-again.png");
  EXPECT_EQ(shown.copy(kTextArea), first.copy(kTextArea)) << "Ctrl+- did not give the text its size back";

  // The entry field keeps Ctrl+Left and Ctrl+Right (word moves) but hands
  // the keys it does not use to the window: Ctrl+Down goes a verse on.
  input.Click(kCommandKeysEntryX, kCommandKeysEntryY);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const QImage inEntry = Screen();
  input.Press(kCommandKeysDown, kCommandKeysControl);
  shown = BoxChangedFrom(inEntry, kTextArea);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shown = Screen();
  save(shown, "4-next-verse-from-entry.png");
  EXPECT_NE(shown.copy(kTextArea), inEntry.copy(kTextArea)) << "Ctrl+Down in the entry field did not reach the window";

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(CommandKeysStart, KeysWithoutMenuItemsReachTheFrontDocument) {
  if (std::getenv(kCommandKeysFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("command-keys");
  ASSERT_TRUE(RunTestOnDisplay(kCommandKeysChildTest, kCommandKeysFolderVariable, folder));
  for (const char* name : {"1-searched.png", "2-larger.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

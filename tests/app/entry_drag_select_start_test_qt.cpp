// The program started for real on a virtual X display with a search window:
// a user types an entry longer than the one-line entry box holds, presses at
// the start of the line it shows and drags just above the box, holding the
// mouse there. The entry goes on scrolling back while the mouse rests, so
// the selection reaches the entry's first word; Ctrl+C copies it. Each step
// leaves a picture in the build tree's "pictures/entry-drag-select" folder.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using DragClock = std::chrono::steady_clock;

constexpr char kDragFolderVariable[] = "QVN_ENTRY_DRAG_PICTURES";
constexpr char kDragChildTest[] = "EntryDragSelectStart.StepsOnTheDisplay";
constexpr unsigned long kControlKeysym = 0xffe3;

// The entry box of the search window at the screen's top left: one line
// from y 89 to 111, its text starting at x 10.
constexpr int kEntryX = 12, kEntryLineY = 100, kEntryTopY = 89;

void PrepareDragHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

// Six lines' worth of words at the entry's width; the first word is the
// only "alpha".
std::string LongEntry() {
  std::string entry = "alpha";
  for (int n = 1; n <= 120; ++n) entry += " word" + std::to_string(n);
  return entry;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(EntryDragSelectStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kDragFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the entry drag test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareDragHome(home.Path());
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

  // 1. The long entry typed: the box shows its last line.
  input.Click(300, kEntryLineY);
  const std::string entry = LongEntry();
  input.Type(entry);
  // Every key has reached the entry once the screen holds still for a
  // second: the suggestions under the entry change with each word.
  shown = ScreenChangedFrom(shown);
  int still = 0;
  for (auto until = DragClock::now() + std::chrono::seconds(30); DragClock::now() < until && still < 4;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = PaintedScreen();
    still = again == shown ? still + 1 : 0;
    shown = again;
  }
  save(shown, "1-typed.png");

  // 2. Pressed at the shown line's start, dragged 4 points above the box
  // and held there: the text scrolls back to its first line meanwhile.
  input.Drag(kEntryX, kEntryLineY, kEntryX, kEntryTopY - 4, std::chrono::milliseconds(1500));
  shown = ScreenChangedFrom(shown);
  save(shown, "2-dragged-up.png");

  // 3. The selection runs from the entry's first word to the pressed line.
  QGuiApplication::clipboard()->clear();
  input.Press('c', kControlKeysym);
  std::string copied;
  for (auto until = DragClock::now() + std::chrono::seconds(5); DragClock::now() < until && copied.empty();
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    QCoreApplication::processEvents();
    copied = QGuiApplication::clipboard()->text().toStdString();
  }
  std::ofstream(pictures + "clipboard.txt") << copied;
  EXPECT_EQ(copied.rfind("alpha word1 ", 0), 0u) << "the selection did not reach the entry's start: " << copied;
  EXPECT_LT(copied.size(), entry.size()) << "the selection took the line the drag started on";
  EXPECT_GT(copied.size(), entry.size() / 2) << copied;

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(EntryDragSelectStart, DraggingAboveTheEntryScrollsItBackWhileTheMouseRests) {
  if (std::getenv(kDragFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("entry-drag-select");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kDragChildTest, kDragFolderVariable, folder));
  for (const char* name : {"1-typed.png", "2-dragged-up.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    EXPECT_FALSE(picture.isNull()) << name;
  }
}

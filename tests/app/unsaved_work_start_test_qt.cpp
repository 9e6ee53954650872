// The program started for real on a virtual X display: Window > Save
// Workspace As… on a workspace that was never saved (a search tab added to
// the one the first start opens) asks for a file with the file dialog and
// writes the workspace there; saved, the program quits without a question.
// Each step leaves a picture in the build tree's "pictures/unsaved-work"
// folder.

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
#include <vector>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using UnsavedClock = std::chrono::steady_clock;

constexpr char kUnsavedFolderVariable[] = "QVN_UNSAVED_WORK_PICTURES";
constexpr char kUnsavedChildTest[] = "UnsavedWorkStart.StepsOnTheDisplay";
constexpr unsigned long kUnsavedReturn = 0xff0d;
constexpr unsigned long kUnsavedEscape = 0xff1b;
constexpr unsigned long kUnsavedControl = 0xffe3;
constexpr char kUnsavedQuestion[] = "Save the current session before going on?";
// The menu bar's titles, the toolbar's New drop-down and its Search Tab row.
constexpr int kUnsavedBarY = 10;
constexpr int kUnsavedWindowX = 385;
constexpr int kUnsavedNewX = 33;
constexpr int kUnsavedToolbarY = 41;
constexpr int kUnsavedSearchTabTextX = 215;
constexpr int kUnsavedSearchTabY = 88;
constexpr int kUnsavedRestX = 1200;
constexpr int kUnsavedRestY = 780;
// The row of Save Workspace As… in the Window menu.
constexpr int kUnsavedSaveWorkspaceRow = 16;

// Waits (with a bound) until the screen holds still.
QImage UnsavedSettled() {
  QImage shown = Screen();
  for (auto until = UnsavedClock::now() + std::chrono::seconds(4); UnsavedClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

bool UnsavedWhite(QRgb p) { return p == qRgb(255, 255, 255); }

// The middle of each item row of the menu open under the title: the white
// inside of its frame, rows of 25 pixels, a separator a line of one light grey
// that adds 2 (measured for the program's menu font, as the menu walk does).
std::vector<int> UnsavedMenuRows(const QImage& shown, int titleX) {
  constexpr int kRowHeight = 25;
  constexpr int kSeparatorHeight = 2;
  constexpr int kProbeY = 24;
  std::vector<int> rows;
  if (!UnsavedWhite(shown.pixel(titleX, kProbeY))) return rows;
  int left = titleX, right = titleX, top = kProbeY, bottom = kProbeY;
  while (left > 0 && UnsavedWhite(shown.pixel(left - 1, kProbeY))) --left;
  while (right < shown.width() - 1 && UnsavedWhite(shown.pixel(right + 1, kProbeY))) ++right;
  while (top > 0 && UnsavedWhite(shown.pixel(left, top - 1))) --top;
  while (bottom < shown.height() - 1 && UnsavedWhite(shown.pixel(left, bottom + 1))) ++bottom;
  auto separator = [&](int y) {
    const QRgb first = shown.pixel(left + 5, y);
    if (UnsavedWhite(first) || qGray(first) < 150) return false;
    for (int x = left + 5; x <= right - 5; ++x)
      if (shown.pixel(x, y) != first) return false;
    return true;
  };
  auto addRows = [&](int from, int to) {
    const int count = (to - from + kRowHeight / 2) / kRowHeight;
    for (int k = 0; k < count; ++k) rows.push_back(from + kRowHeight / 2 + k * kRowHeight);
  };
  int from = top;
  for (int y = top; y <= bottom; ++y) {
    if (!separator(y)) continue;
    addRows(from, y + 1);
    from = y + 1 + kSeparatorHeight;
  }
  addRows(from, bottom + 1);
  return rows;
}

// Opens the menu by a click on its title and clicks its row (from 1); false
// when the menu or the row is not there.
bool UnsavedChooseMenuItem(TFakeInput& input, int titleX, int row) {
  const QImage before = Screen();
  input.Click(titleX, kUnsavedBarY);
  ScreenChangedFrom(before);
  const std::vector<int> rows = UnsavedMenuRows(UnsavedSettled(), titleX);
  if (static_cast<int>(rows.size()) < row) {
    input.Press(kUnsavedEscape);
    return false;
  }
  input.Click(titleX + 40, rows[static_cast<size_t>(row - 1)]);
  return true;
}

size_t UnsavedCount(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Waits (with a bound) for the one file in the folder whose name begins so,
// written and no longer beside its temporary copy; empty when none came.
std::string UnsavedWaitForFile(const std::string& folder, const std::string& start) {
  for (auto until = UnsavedClock::now() + std::chrono::seconds(15); UnsavedClock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
      if (item.is_regular_file(ec) && item.path().filename().string().rfind(start, 0) == 0)
        found.push_back(item.path());
    }
    if (found.size() == 1 && fs::file_size(found[0], ec) > 0) return found[0].string();
  }
  return {};
}

// Types a name into the file dialog's name field in place of what it proposes.
void UnsavedNameTheFile(TFakeInput& input, const std::string& path) {
  input.Press('a', kUnsavedControl);
  input.Type(path);
  input.Press(kUnsavedReturn);
}


}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(UnsavedWorkStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kUnsavedFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the unsaved work test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  QImage shown;
  // New > Search Tab in the workspace the first start opens: work that was
  // never saved.
  auto start = [&](const std::string& h) {
    WriteHomeText(h, 3100);
    fs::create_directories(h + "saved");
    // The save warning is off as shipped; the user here has turned it on.
    fs::create_directories(h + "Quorvandel Files/Preferences");
    std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"suppresssavewarning\":false}";
    const pid_t pid = SpawnProgram(program, h, std::string());
    if (pid <= 0 || !WaitForLog(h, "TMyProg.DoIdle first turn")) return pid_t{-1};
    shown = PaintedScreen();
    input.Click(kUnsavedNewX, kUnsavedToolbarY);
    // A drop-down can miss the first click under a bare X server (no window
    // manager); a second click is what a user gives then.
    if (ScreenChangedFrom(shown) == shown) input.Click(kUnsavedNewX, kUnsavedToolbarY);
    UnsavedSettled();
    // Search Tab lists the library's texts: the one text, KJVB.
    input.Click(60, kUnsavedSearchTabY);
    UnsavedSettled();
    input.Click(kUnsavedSearchTabTextX, kUnsavedSearchTabY + 4);
    const bool opened = WaitForLog(h, "Search tab opened on KJVB");
    input.MoveTo(kUnsavedRestX, kUnsavedRestY);
    shown = UnsavedSettled();
    return opened ? pid : pid_t{-1};
  };

  // Window > Save Workspace As… on the workspace that was never saved: the
  // file dialog asks for a name and the workspace is written there; saved,
  // it quits without a question.
  {
    TTempFolder home;
    const std::string& h = home.Path();
    const pid_t pid = start(h);
    ASSERT_GT(pid, 0) << ReadDebugLog(h);
    const QImage beforeDialog = shown;
    ASSERT_TRUE(UnsavedChooseMenuItem(input, kUnsavedWindowX, kUnsavedSaveWorkspaceRow));
    ScreenChangedFrom(beforeDialog);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    shown = UnsavedSettled();
    save(shown, "1-file-dialog.png");
    UnsavedNameTheFile(input, h + "saved/Study");
    const std::string workspace = UnsavedWaitForFile(h + "saved", "Study");
    EXPECT_FALSE(workspace.empty()) << "no workspace file\n" << ReadDebugLog(h);
    input.MoveTo(kUnsavedRestX, kUnsavedRestY);
    shown = UnsavedSettled();
    save(shown, "2-saved.png");
    EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
    EXPECT_EQ(UnsavedCount(ReadDebugLog(h), kUnsavedQuestion), 0u);
    std::ofstream(pictures + "debug-save.log") << ReadDebugLog(h);
  }
}

TEST(UnsavedWorkStart, ANewWorkspaceIsSavedThroughTheFileDialog) {
  if (std::getenv(kUnsavedFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("unsaved-work");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kUnsavedChildTest, kUnsavedFolderVariable, folder));
  for (const char* name : {"1-file-dialog.png", "2-saved.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// Damaged and leftover files in the user's folders, met by the program
// started for real on a virtual X display: a settings file nested far too
// deep, the temporary file a killed save left behind, and a highlight file
// cut short. The program starts and works; the deep settings file is kept
// aside, the dead process's temporary file is gone, and the first save of
// the highlight file keeps the damaged one as ".corrupt". Each step leaves a
// picture in the build tree's "pictures/damaged-files" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <signal.h>

#include <cerrno>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDamagedFolderVariable[] = "QVN_DAMAGED_FILES_PICTURES";
constexpr char kDamagedChildTest[] = "DamagedFilesStart.StepsOnTheDisplay";
constexpr unsigned long kDamagedReturnKeysym = 0xff0d;
constexpr int kDamagedBarY = 10;
constexpr int kDamagedNotesTitleX = 191;
constexpr int kDamagedWordX = 300, kDamagedWordY = 420;
constexpr int kDamagedRowHeight = 25;

std::string DamagedFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The white box of an open menu under its title.
QRect DamagedMenuBox(int x, int y, QImage& shown) {
  auto white = [&](int px, int py) { return shown.pixel(px, py) == qRgb(255, 255, 255); };
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    if (!white(x, y)) continue;
    int left = x, top = y, bottom = y;
    while (left > 0 && white(left - 1, y)) --left;
    while (top > 0 && white(left, top - 1)) --top;
    while (bottom < shown.height() - 1 && white(left, bottom + 1)) ++bottom;
    if (bottom - top >= kDamagedRowHeight) return QRect(QPoint(left, top), QPoint(x, bottom));
  }
  return QRect();
}

// An old (version 1) highlight file of two styles and one text record, cut
// inside the text record.
std::string CutShortOldHighlightFile() {
  std::string bytes(8 + 2 * 84 + 2, '\0');
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  auto u16 = [&](size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v >> 8);
    bytes[at + 1] = static_cast<char>(v & 0xFF);
  };
  u32(0, 1);
  u32(4, 2);
  for (size_t n = 0; n < 2; ++n) {
    const size_t at = 8 + n * 84;
    const std::string name = n == 0 ? "Blue" : "Red";
    bytes[at] = static_cast<char>(name.size());
    bytes.replace(at + 1, name.size(), name);
    u16(at + 32, 3);
    u16(at + 34, 1);
    u16(at + 36, 4);
    u16(at + 38, 1);
  }
  bytes[8 + 2 * 84 + 1] = 1;  // the start of a record count that never ends
  return bytes;
}

// A process number nobody has.
pid_t DeadProcess() {
  for (pid_t pid = 4000000; pid > 300000; pid -= 7919)
    if (kill(pid, 0) != 0 && errno == ESRCH) return pid;
  return 0;
}

// The one file the program made in the highlight-files folder.
fs::path FindFirstRunHighlightFile(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    const std::string parent = it->path().parent_path().filename().string();
    if (it->is_regular_file(ec) && parent.find("ighlight") != std::string::npos) return it->path();
  }
  return {};
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(DamagedFilesStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kDamagedFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the damaged files test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeText(h, 31000);
  const std::string prefs = h + "Quorvandel Files/Preferences/";
  fs::create_directories(prefs);
  std::ofstream(prefs + "miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(prefs + "searchtab.apref") << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  // A first run makes the user's highlight file.
  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  ASSERT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  const fs::path highlights = FindFirstRunHighlightFile(h);
  ASSERT_FALSE(highlights.empty()) << "no highlight file after the first run";
  std::ofstream(pictures + "first-run.log") << ReadDebugLog(h);

  // What a crash and a damaged disk leave behind.
  const std::string cut = CutShortOldHighlightFile();
  std::ofstream(highlights, std::ios::binary | std::ios::trunc) << cut;
  std::string deep;
  for (int n = 0; n < 10000; ++n) deep += "{\"a\":";
  deep += "1" + std::string(10000, '}');
  std::ofstream(prefs + "print.apref", std::ios::binary | std::ios::trunc) << deep;
  const pid_t dead = DeadProcess();
  ASSERT_NE(dead, 0);
  const std::string stale = prefs + "miscellaneous.apref." + std::to_string(dead) + "-1.temp";
  std::ofstream(stale) << "{\"defaultstartupmode\":";
  // The next run's log alone tells what it did.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);

  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-started.png");
  EXPECT_FALSE(fs::exists(stale)) << "the dead process's temporary file is still there";
  EXPECT_EQ(DamagedFileBytes(prefs + "print.apref.corrupt"), deep) << ReadDebugLog(h);
  EXPECT_NE(ReadDebugLog(h).find("nested deeper than"), std::string::npos) << ReadDebugLog(h);

  // The program works: a search, then the found word highlighted.
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kDamagedReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  input.Click(kDamagedWordX, kDamagedWordY);
  input.Click(kDamagedWordX, kDamagedWordY);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-found-and-selected.png");
  input.Click(kDamagedNotesTitleX, kDamagedBarY);
  const QRect notes = DamagedMenuBox(kDamagedNotesTitleX, 24, shown);
  save(shown, "3-notes-menu.png");
  ASSERT_FALSE(notes.isNull()) << "the Notes menu did not open";
  input.Click(kDamagedNotesTitleX + 20, notes.top() + 2 * kDamagedRowHeight + kDamagedRowHeight / 2);
  EXPECT_TRUE(WaitForLog(h, "Highlight Selection: style 1 applied")) << ReadDebugLog(h);
  input.Click(100, 520);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-highlighted.png");
  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);

  // The damaged highlight file was kept aside, not written over, and the
  // new one holds more than the cut one did.
  EXPECT_EQ(DamagedFileBytes(highlights.string() + ".corrupt"), cut);
  EXPECT_NE(DamagedFileBytes(highlights), cut);
}

TEST(DamagedFilesStart, DamagedAndLeftoverFilesNeitherStopNorLoseAnything) {
  if (std::getenv(kDamagedFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("damaged-files");
  ASSERT_TRUE(RunTestOnDisplay(kDamagedChildTest, kDamagedFolderVariable, folder));
  for (const char* name : {"1-started.png", "4-highlighted.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

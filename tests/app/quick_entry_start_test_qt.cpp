// Suggestions under the entry while the user types, in the program started
// for real on a virtual X display: in a tool window opened with File > Open…
// the start of a word brings a list under the main entry, a press in the
// entry's text takes it away, typing on brings it back and a click on the
// suggestion puts the whole word in the entry; in a Bible search window the
// list comes the same way and Tab takes the suggestion, which the search
// then finds. Pictures go to the build tree's "pictures/quick-entry" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kQuickFolderVariable[] = "QVN_QUICK_ENTRY_FOLDER";
constexpr char kQuickChildTest[] = "QuickEntryStart.OnTheDisplay";
constexpr unsigned long kQuickTabKeysym = 0xff09;
constexpr unsigned long kQuickReturnKeysym = 0xff0d;
// A point in the tool window's main entry and the entry's inside.
const QPoint kToolEntryClick(500, 100);
const QRect kToolEntryInk(192, 91, 700, 20);
// Where a list under an entry can stand: below the entry, over the panes.
const QRect kBelowEntry(0, 112, 1000, 300);

// The bounds of the pixels that differ between two pictures inside an area.
QRect ChangedIn(const QImage& a, const QImage& b, const QRect& area) {
  QRect changed;
  for (int y = area.top(); y <= area.bottom() && y < a.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  return changed;
}

// The blue of the list's selected row.
int QuickSelectionPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += std::abs(c.red() - 107) < 12 && std::abs(c.green() - 157) < 12 && std::abs(c.blue() - 211) < 12;
    }
  return count;
}

// The width of the dark pixels (text) inside an area.
int InkWidth(const QImage& image, const QRect& area) {
  int left = -1, right = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() + c.green() + c.blue() >= 300) continue;
      if (left < 0 || x < left) left = x;
      right = std::max(right, x);
    }
  return left < 0 ? 0 : right - left + 1;
}

TToolFileSpec QuickTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {}}, {"English", 1, {"word"}, {}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter ", "beta the second letter ", "gamma"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5}};
  spec.entryWordTotals = {4, 8, 9};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

}  // namespace

TEST(QuickEntryStart, OnTheDisplay) {
  const char* folder = std::getenv(kQuickFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the quick-entry test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // ---- a tool window ----
  {
    TTempFolder home;
    const std::string& h = home.Path();
    fs::create_directories(h + "Downloads");
    const std::string source = h + "Downloads/Lexi.qvn2";
    ASSERT_TRUE(WriteToolFile(QuickTool()).WriteFile(source));
    const pid_t pid = SpawnProgram(program, h, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    QImage shown = PaintedScreen();
    OpenFileByMenu(input, source);
    ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXI")) << ReadDebugLog(h);
    shown = ScreenSettled(shown);
    save(shown, "1-tool-opened.png");
    input.Click(kToolEntryClick.x(), kToolEntryClick.y());
    const QImage beforeTyping = ScreenSettled(shown);
    input.Type("be");
    shown = ScreenSettled(beforeTyping);
    // Typing goes on settling until the list is drawn.
    shown = ScreenSettled(shown);
    save(shown, "2-tool-typed.png");
    std::ofstream(pictures + "debug-tool-typed.log") << ReadDebugLog(h);
    const int typedWidth = InkWidth(shown, kToolEntryInk);
    // The list stands under the entry with its one suggestion selected.
    const QRect list = ChangedIn(beforeTyping, shown, kBelowEntry);
    ASSERT_FALSE(list.isEmpty()) << "no list came under the entry";
    EXPECT_GT(list.height(), 30) << "the list under the entry holds no row";
    EXPECT_GT(QuickSelectionPixels(shown, list), 200) << "no suggestion is selected";
    // A press in the entry's text ends the suggestions; typing on brings
    // them back.
    input.Click(kToolEntryClick.x(), kToolEntryClick.y());
    shown = ScreenSettled(shown);
    save(shown, "2b-tool-pressed.png");
    EXPECT_LT(QuickSelectionPixels(shown, list), 50) << "a press in the entry left the list";
    input.Type("t");
    shown = ScreenSettled(shown);
    save(shown, "2c-tool-typed-on.png");
    EXPECT_GT(QuickSelectionPixels(shown, list), 200) << "typing on did not bring the list back";
    // A click on the suggestion (the row under the list's heading) puts
    // the whole word in the entry and takes the list away.
    input.Click(list.left() + 60, list.top() + 31);
    shown = ScreenSettled(shown);
    save(shown, "3-tool-chosen.png");
    EXPECT_GT(InkWidth(shown, kToolEntryInk), typedWidth + 8) << "the entry does not hold the chosen word";
    EXPECT_LT(QuickSelectionPixels(shown, list), 50) << "the list stayed after the choice";
    EXPECT_EQ(FinishProgram(pid), 0);
    std::ofstream(pictures + "debug-tool.log") << ReadDebugLog(h);
  }

  // ---- a Bible search window ----
  {
    TTempFolder home;
    const std::string& h = home.Path();
    WriteHomeText(h, 31000);
    fs::create_directories(h + "Quorvandel Files/Preferences");
    std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
    std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
        << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
    const pid_t pid = SpawnProgram(program, h, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
    const QImage before = ScreenSettled(PaintedScreen());
    save(before, "4-search-opened.png");
    input.Type("lo");
    QImage shown = ScreenSettled(before);
    shown = ScreenSettled(shown);
    save(shown, "5-search-typed.png");
    std::ofstream(pictures + "debug-search-typed.log") << ReadDebugLog(h);
    const QRect list = ChangedIn(before, shown, kBelowEntry);
    ASSERT_FALSE(list.isEmpty()) << "no list came under the search entry";
    EXPECT_GT(QuickSelectionPixels(shown, list), 200) << "no suggestion is selected";
    // Tab takes the selected suggestion: the search then finds "love".
    input.Press(kQuickTabKeysym);
    shown = ScreenSettled(shown);
    save(shown, "6-search-chosen.png");
    EXPECT_LT(QuickSelectionPixels(shown, list), 50) << "the list stayed after the choice";
    input.Press(kQuickReturnKeysym);
    EXPECT_TRUE(WaitForLog(h, "Search result installed: 311 verses, 311 hits")) << ReadDebugLog(h);
    save(ScreenSettled(shown), "7-search-run.png");
    EXPECT_EQ(FinishProgram(pid), 0);
    std::ofstream(pictures + "debug-search.log") << ReadDebugLog(h);
  }
}

TEST(QuickEntryStart, TypingOffersWordsInToolAndSearchWindows) {
  if (std::getenv(kQuickFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("quick-entry");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kQuickChildTest, kQuickFolderVariable, folder));
}

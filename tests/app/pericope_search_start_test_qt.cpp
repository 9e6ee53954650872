// A text with a notes tool whose titles name passages, searched in the
// program started for real on a virtual X display: a word search marks its
// hit words with bars; a pericope search after it lists the passage of the
// title found and marks no words, so none of the word search's bars stay.
// Each step leaves a picture in the pictures folder.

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
#include "modules/tools/tool_file_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"
#include "support/bible_text_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPericopeFolderVariable[] = "QVN_PERICOPE_SEARCH_FOLDER";
constexpr char kPericopeChildTest[] = "PericopeSearchStart.OnTheDisplay";
constexpr unsigned long kPericopeReturnKeysym = 0xff0d;
constexpr unsigned long kPericopeEndKeysym = 0xff57;
constexpr unsigned long kPericopeBackSpaceKeysym = 0xff08;
constexpr unsigned long kPericopeUpKeysym = 0xff52;

// The text's notes tool: three titles in its "Headings" field, each linked
// to its passage: Gen 1:1-3, Gen 2:1, Gen 2:1-2.
TToolFileSpec PericopeTitlesTool() {
  TToolFileSpec spec;
  spec.docName = "KJVB Notes";
  spec.language = 1;
  spec.flags = (1 << 2) | (1 << 10) | (1 << 13);
  spec.fields = {{"Headings", 1, {"creation", "eden", "garden"}, {}, {{1002}, {2004, 3001}, {2002}}},
                 {"Scripture", -1, {}, {{1, 1}, {1, 4}}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"The Creation", "The Garden of Eden", "Eden Again"};
  spec.entryWordEnds = {{3, 12}, {3, 10, 13, 18}, {4, 10}};
  spec.entryWordTotals = {2, 6, 8};
  spec.entryStyles = {{}, {}, {}};
  spec.paragraphCodes = {0, 0, 0};
  spec.tabTables = {{0}};
  spec.hypers = {{{0, 4, 2, 2, 1}}, {{0, 4, 2, 0, 2}}, {{0, 4, 2, 1, 2}}};
  spec.titles = {"a", "b", "c"};
  return spec;
}

size_t PericopeLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// Waits (with a bound) for one more "Search result installed" line and answers the newest.
std::string NextInstalledResult(const std::string& home, size_t before) {
  const std::string mark = "Search result installed";
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    if (PericopeLogCount(home, mark) <= before) continue;
    const std::string log = ReadDebugLog(home);
    const size_t at = log.rfind(mark);
    return log.substr(at, log.find('\n', at) - at);
  }
  return "no search result";
}

void TypeEntry(TFakeInput& input, const std::string& entry) {
  input.Click(300, 100);
  input.Press(kPericopeEndKeysym);
  for (int n = 0; n < 12; ++n) input.Press(kPericopeBackSpaceKeysym);
  input.Type(entry);
  input.Press(kPericopeReturnKeysym);
}

void WriteLibrary(const std::string& file, const std::string& name, const std::string& path) {
  std::ofstream(file) << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
                      << "[{\"folderrec.name\":\"" << name << "\",\"folderrec.path\":\"" << path << "\"}]}]";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(PericopeSearchStart, OnTheDisplay) {
  const char* folder = std::getenv(kPericopeFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the pericope search test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  fs::create_directories(h + "Quorvandel/Modules/Texts");
  fs::create_directories(h + "Quorvandel/Modules/Tools");
  fs::copy_file(pictures + "KJVB.qvt", h + "Quorvandel/Modules/Texts/KJVB.qvt");
  fs::copy_file(pictures + "KJVB Notes.tool", h + "Quorvandel/Modules/Tools/KJVB Notes.tool");
  fs::create_directories(h + "Quorvandel Preferences");
  WriteLibrary(h + "Quorvandel Preferences/Text Library.apref", "KJVB", "Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt");
  WriteLibrary(h + "Quorvandel Preferences/Tool Library.apref", "KJVB Notes",
               "Quorvandel\\\\Modules\\\\Tools\\\\KJVB Notes.tool");
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  const QRgb barColour = HitBarColour();

  // 1. A word search: its hit words get their bars ("of" stands in the first line of 1:1).
  size_t before = PericopeLogCount(h, "Search result installed");
  TypeEntry(input, "of");
  std::string result = NextInstalledResult(h, before);
  EXPECT_EQ(result.rfind("Search result installed: ", 0), 0u) << result;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       std::chrono::steady_clock::now() < until && PixelsOfColour(shown, barColour) == 0;)
    shown = ScreenChangedFrom(shown, std::chrono::milliseconds(500));
  EXPECT_TRUE(shown.save(QString::fromStdString(pictures + "1-words.png"), "PNG"));
  EXPECT_GT(PixelsOfColour(shown, barColour), 0) << "no bar under the hit words";

  // 2. The search type popup: its last item searches the pericope titles.
  input.Click(150, 127);
  shown = ScreenChangedFrom(shown);
  EXPECT_TRUE(shown.save(QString::fromStdString(pictures + "2-type-menu.png"), "PNG"));
  input.Press(kPericopeUpKeysym);
  input.Press(kPericopeReturnKeysym);
  shown = ScreenChangedFrom(shown);

  // 3. A title search: the passage of "The Creation", no word marked.
  before = PericopeLogCount(h, "Search result installed");
  TypeEntry(input, "creation");
  result = NextInstalledResult(h, before);
  EXPECT_EQ(result.rfind("Search result installed: 3 verses", 0), 0u) << result;
  shown = ScreenChangedFrom(shown);
  // The panes draw after the result: wait until the screen settles.
  for (int n = 0; n < 10; ++n) {
    const QImage next = ScreenChangedFrom(shown, std::chrono::milliseconds(500));
    if (next == shown) break;
    shown = next;
  }
  EXPECT_TRUE(shown.save(QString::fromStdString(pictures + "3-pericopes.png"), "PNG"));
  EXPECT_EQ(PixelsOfColour(shown, barColour), 0) << "the word search's bars stayed";

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(PericopeSearchStart, APericopeSearchAfterAWordSearchMarksNoWords) {
  if (std::getenv(kPericopeFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("pericope-search");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  WriteBibleSizedText(folder, "KJVB", 2000);
  ASSERT_TRUE(WriteToolFile(PericopeTitlesTool()).WriteFile(folder + "KJVB Notes.tool"));
  ASSERT_TRUE(RunTestOnDisplay(kPericopeChildTest, kPericopeFolderVariable, folder));
  for (const char* name : {"1-words.png", "3-pericopes.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

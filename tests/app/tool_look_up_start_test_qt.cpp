// Looking a word up in a tool in the program started for real on a virtual
// X display: a fresh home holds a Bible text; the user opens an English
// dictionary with File > Open… (which installs it) and closes its window;
// after a search for "love" a triple click on the marked word opens a tool
// search window on the dictionary with "love" in its entry and its article
// shown. Pictures go to the build tree's "pictures/tool-look-up" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLookUpFolderVariable[] = "QVN_TOOL_LOOK_UP_PICTURES";
constexpr char kLookUpChildTest[] = "ToolLookUpStart.OnTheDisplay";
constexpr unsigned long kLookUpReturnKeysym = 0xff0d;
constexpr unsigned long kLookUpControlKeysym = 0xffe3;
// The search's marked "love" in the tab's text.
constexpr int kLoveX = 240, kLoveY = 267;
// The tool window's pane once it shares the workspace with the tab.
const QRect kToolPaneArea(200, 170, 380, 380);

// An English dictionary (header language 2): one article per headword.
TToolFileSpec LookUpDictionary() {
  TToolFileSpec spec;
  spec.docName = "DICT";
  spec.language = 2;
  spec.fields = {{"Titles", 1, {"god", "love", "zeal"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"affection", "deity", "fervour"}, {}, {{2003}, {1003}, {3003}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"god", "love", "zeal"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"god a deity ", "love warm affection ", "zeal fervour "};
  spec.entryWordEnds = {{3, 5, 11}, {4, 9, 19}, {4, 12}};
  spec.entryWordTotals = {3, 6, 8};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

void PrepareLookUpHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Downloads");
  ASSERT_TRUE(WriteToolFile(LookUpDictionary()).WriteFile(home + "Downloads/Dict.qvn2"));
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

void TripleClick(TFakeInput& input, int x, int y) {
  input.Click(x, y);
  input.Click(x, y);
  input.Click(x, y);
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(ToolLookUpStart, OnTheDisplay) {
  const char* folder = DisplaySideFolder(kLookUpFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the tool look-up test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  PrepareLookUpHome(h);
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // The dictionary installed and opened once, then its window closed.
  OpenFileByMenu(input, h + "Downloads/Dict.qvn2");
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on DICT")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-installed.png");
  input.Press('w', kLookUpControlKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-closed.png");

  input.Type("love");
  input.Press(kLookUpReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-searched.png");

  TripleClick(input, kLoveX, kLoveY);
  ASSERT_TRUE(WaitForLog(h, "Looked up \"love\" in DICT")) << ReadDebugLog(h);
  ASSERT_TRUE(WaitForLog(h, "Tool search found 1 entries")) << ReadDebugLog(h);
  const QImage before = shown;
  shown = ScreenSettled(shown);
  save(shown, "4-looked-up.png");
  EXPECT_NE(shown, before) << "no tool window came up";
  // The dictionary's pane, right of the tab, marks the hit in red.
  int marked = 0;
  for (int y = kToolPaneArea.top(); y <= kToolPaneArea.bottom(); ++y)
    for (int x = kToolPaneArea.left(); x <= kToolPaneArea.right(); ++x)
      if (const QColor c = shown.pixelColor(x, y); c.red() > 200 && c.green() < 100 && c.blue() < 100) ++marked;
  EXPECT_GT(marked, 20) << "the dictionary's pane marks no hit";
  EXPECT_EQ(ReadDebugLog(h).find("Looked up \"love\" in DICT: nothing found"), std::string::npos);

  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolLookUpStart, ATripleClickedWordOpensTheDictionaryOnIt) {
  if (const std::string why = WhyNoDisplayRunFrom(kLookUpFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-look-up");
  ASSERT_TRUE(RunTestOnDisplay(kLookUpChildTest, kLookUpFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "4-looked-up.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

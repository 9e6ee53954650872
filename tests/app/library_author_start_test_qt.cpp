// The program started for real on a virtual X display with a tool whose
// bibliography entry names its author and whose AUTHOR field holds him: in
// the Library the search field's mode pop-up is set to the authors with the
// mouse, the author's name typed lists the tool, and a double click on its
// row opens the tool's window at the author's article. Pictures go to the
// build tree's "pictures/library-author" folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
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

namespace {

namespace fs = std::filesystem;

constexpr char kAuthorFolderVariable[] = "QVN_LIBRARY_AUTHOR_PICTURES";
constexpr char kAuthorChildTest[] = "LibraryAuthorStart.OnTheDisplay";
// The toolbar's Library button, the search field's mode pop-up at the
// field's left end, and the pop-up's sixth entry ("Authors").
constexpr int kAuthorLibraryButtonX = 47, kAuthorLibraryButtonY = 41;
constexpr int kModePopupX = 18, kModePopupY = 96;
constexpr int kAuthorsEntryX = 60, kAuthorsEntryY = 249;

// Three articles; the second, "beta", is by John Smith: words 3 and 4 of
// its paragraph are the AUTHOR field's.
TToolFileSpec AuthorStartTool() {
  TToolFileSpec spec;
  spec.docName = "Lexi";
  spec.language = 1;
  spec.fields = {{"Headwords", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"AUTHOR", 1, {"john", "smith"}, {}, {{2003}, {2004}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first\r", "beta by john smith\r", "gamma the third\r"};
  spec.entryWordEnds = {{5, 9, 15}, {4, 7, 12, 18}, {5, 9, 15}};
  spec.entryWordTotals = {3, 7, 10};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

void PrepareAuthorHome(const std::string& home) {
  WriteHomeText(home, 200);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  const std::string tools = home + "Quorvandel/Modules/Tools/";
  fs::create_directories(tools);
  ASSERT_TRUE(WriteToolFile(AuthorStartTool()).WriteFile(tools + "Lexi.qvn2"));
  // The tool brings its bibliography entry in its own folder.
  std::ofstream(tools + "Bibliography.txt") << "Lexi\tBOOK\t<author>Smith, John\t<title>Lexi\t<publisher>Acme\r";
  std::ofstream(home + "Quorvandel Preferences/Tool Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":2,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Lexi\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Tools\\\\Lexi.qvn2\"}]}]";
}

// The screen position logged after "the first at ".
bool AuthorRowPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryAuthorStart, OnTheDisplay) {
  const char* folder = DisplaySideFolder(kAuthorFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the library author test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  ASSERT_NO_FATAL_FAILURE(PrepareAuthorHome(h));
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = ScreenHeldStill(PaintedScreen());
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  input.Click(kAuthorLibraryButtonX, kAuthorLibraryButtonY);
  EXPECT_TRUE(WaitForLog(h, "Library window opened")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-library.png");

  // The mode pop-up, then its Authors entry.
  input.Click(kModePopupX, kModePopupY);
  shown = ScreenSettled(shown);
  save(shown, "2-mode-menu.png");
  input.MoveTo(kAuthorsEntryX, kAuthorsEntryY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  input.Click(kAuthorsEntryX, kAuthorsEntryY);
  const bool modeChosen = WaitForLog(h, "Library search mode 6");
  shown = ScreenSettled(shown);
  save(shown, "3-authors-mode.png");

  // The field keeps the focus: the author's name lists the tool.
  input.Type("smith");
  const bool searched = WaitForLog(h, "Library search \"smith\": 1 rows");
  shown = ScreenSettled(shown);
  save(shown, "4-author-listed.png");
  int x = 0, y = 0;
  const bool placed = AuthorRowPoint(LastLogLine(h, "Library search \"smith\""), x, y);
  bool opened = false, found = false;
  if (placed) {
    input.Clicks(x, y, 2);
    opened = WaitForLog(h, "Tool window opened on Lexi");
    found = WaitForLog(h, "Tool search found 1 entries");
    shown = ScreenSettled(shown);
    save(shown, "5-tool-at-author.png");
  }

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0);
  EXPECT_TRUE(modeChosen) << log;
  EXPECT_TRUE(searched) << log;
  EXPECT_TRUE(placed) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_TRUE(found) << log;
  EXPECT_NE(log.find("Author search \""), std::string::npos) << log;
  EXPECT_NE(log.find("in Lexi: found"), std::string::npos) << log;
}

TEST(LibraryAuthorStart, TheAuthorsModeFindsAToolAndOpensItAtTheAuthor) {
  if (const std::string why = WhyNoDisplayRunFrom(kAuthorFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("library-author");
  ASSERT_TRUE(RunTestOnDisplay(kAuthorChildTest, kAuthorFolderVariable, folder));
  const QImage listed(QString::fromStdString(folder + "4-author-listed.png"));
  const QImage opened(QString::fromStdString(folder + "5-tool-at-author.png"));
  ASSERT_FALSE(listed.isNull());
  ASSERT_FALSE(opened.isNull());
  EXPECT_GT(ShareOfPaintedPixels(opened), 0.05) << "the screen goes blank";
  EXPECT_NE(listed, opened) << "the tool's window did not appear";
}

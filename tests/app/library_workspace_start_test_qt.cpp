// The program started for real on a virtual X display: a first run opens a
// search window and quits, leaving its session; that session becomes two
// favourite workspaces, one in its stored place and one moved away. In the
// second run the Library's rows of the favourites open them: the first
// straight from its file, the second after the user found the file in the
// dialog that asks for it, and the favourites remember where it now lies.
// Pictures go to the build tree's "pictures/library-workspace" folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWorkspaceStartFolderVariable[] = "QVN_LIBRARY_WORKSPACE_PICTURES";
constexpr char kWorkspaceStartChildTest[] = "LibraryWorkspaceStart.StepsOnTheDisplay";
// The toolbar's Library button, its only button.
constexpr int kWorkspaceLibraryX = 47;
constexpr int kWorkspaceLibraryY = 41;
constexpr unsigned long kWorkspaceReturnKeysym = 0xff0d;
constexpr unsigned long kWorkspaceAltKeysym = 0xffe9;

// The text, the Library button alone on the toolbar, and an untitled
// workspace at start, whose saved session takes the name of its file.
void PrepareWorkspaceHome(const std::string& home) {
  WriteHomeText(home, 200);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultfavoriteworkspace\":\"\"}";
}

// The favourites as the program stores them: names, stored paths (relative
// to the modules folder) and their library records.
void WriteWorkspaceFavorites(const std::string& home) {
  std::ofstream(home + "Quorvandel Preferences/Workspace Favorites.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":2,\"com.brackwyn.settings.workspacefavorites.infoDict\":["
      << "{\"com.brackwyn.settings.workspacefavorites.name\":\"Word Study\","
      << "\"com.brackwyn.settings.workspacefavorites.path\":\"Workspaces\\\\Word Study.quorva\","
      << "\"com.brackwyn.settings.folderrec.infoDict\":{\"folderrec.name\":\"Word Study\"}},"
      << "{\"com.brackwyn.settings.workspacefavorites.name\":\"Moved Study\","
      << "\"com.brackwyn.settings.workspacefavorites.path\":\"Workspaces\\\\Moved Study.quorva\","
      << "\"com.brackwyn.settings.folderrec.infoDict\":{\"folderrec.name\":\"Moved Study\"}}]}]";
}

std::string WorkspaceFileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The screen position the Library logs after "the first at ".
bool WorkspaceRowPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

// The Library shown from the toolbar, the name typed into its search field
// and the first row found double-clicked; false when no row was listed.
bool OpenWorkspaceRow(TFakeInput& input, const std::string& home, const std::string& name, QImage& shown,
                      const std::string& pictures) {
  const size_t libraries = LogCount(home, "Library window opened");
  input.Click(kWorkspaceLibraryX, kWorkspaceLibraryY);
  if (!WaitForMoreLog(home, "Library window opened", libraries)) return false;
  shown = ScreenSettled(shown);
  const std::string search = "Library search \"" + name + "\"";
  input.Type(name);
  if (!WaitForLog(home, search)) return false;
  shown = ScreenSettled(shown);
  shown.save(QString::fromStdString(pictures + "library-" + name + ".png"), "PNG");
  int x = 0, y = 0;
  if (!WorkspaceRowPoint(LastLogLine(home, search), x, y)) return false;
  input.Click(x, y);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  input.Clicks(x, y, 2);
  return true;
}

}  // namespace

TEST(LibraryWorkspaceStart, StepsOnTheDisplay) {
  const char* folder = DisplaySideFolder(kWorkspaceStartFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the test below";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  PrepareWorkspaceHome(h);
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // The first run: a search window in the start-up workspace, then File > Exit.
  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  PaintedScreen();
  input.Press('f', kWorkspaceAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  ScreenHeldStill(Screen()).save(QString::fromStdString(pictures + "0-first-run.png"), "PNG");
  input.Press('f', kWorkspaceAltKeysym);
  input.Press('x');
  EXPECT_EQ(WaitForProgramEnd(pid), 0) << ReadDebugLog(h);
  const std::string session = h + "Quorvandel Preferences/Startup session.quorva";
  ASSERT_TRUE(fs::exists(session)) << ReadDebugLog(h);

  // Its session as two favourites: one where the list says, one moved away.
  fs::create_directories(h + "Quorvandel/Workspaces");
  fs::create_directories(h + "Elsewhere");
  const std::string moved = h + "Elsewhere/Moved Study.quorva";
  fs::copy_file(session, moved);
  fs::rename(session, h + "Quorvandel/Workspaces/Word Study.quorva");
  WriteWorkspaceFavorites(h);
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  shown.save(QString::fromStdString(pictures + "1-second-run.png"), "PNG");

  // The favourite in its place opens straight away.
  const bool listed = OpenWorkspaceRow(input, h, "Word", shown, pictures);
  const bool opened = WaitForLog(h, "Stored workspace Word Study opened from");
  shown = ScreenSettled(shown);
  shown.save(QString::fromStdString(pictures + "2-word-study.png"), "PNG");

  // The moved one: the dialog asks for the file, which the user names.
  const bool movedListed = OpenWorkspaceRow(input, h, "Moved", shown, pictures);
  shown = ScreenSettled(shown);
  shown.save(QString::fromStdString(pictures + "3-locate-dialog.png"), "PNG");
  input.Type(moved);
  input.Press(kWorkspaceReturnKeysym);
  const bool located = WaitForLog(h, "Favourite workspace Moved Study located at");
  const bool movedOpened = WaitForLog(h, "Stored workspace Moved Study opened from");
  shown = ScreenSettled(shown);
  shown.save(QString::fromStdString(pictures + "4-moved-study.png"), "PNG");

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(listed) << log;
  EXPECT_TRUE(opened) << log;
  // Each open made a window of its own in front.
  EXPECT_EQ(LogCount(h, "Workspace file reopened: 1 new windows"), 2u) << log;
  EXPECT_TRUE(movedListed) << log;
  EXPECT_TRUE(located) << log;
  EXPECT_TRUE(movedOpened) << log;
  EXPECT_EQ(log.find("Library item could not be opened"), std::string::npos) << log;
  // The favourites now lead to the file where the user found it.
  const std::string favorites = WorkspaceFileText(h + "Quorvandel Preferences/Workspace Favorites.apref");
  EXPECT_NE(favorites.find("Elsewhere/Moved Study.quorva"), std::string::npos) << favorites;
  EXPECT_NE(favorites.find("Workspaces\\\\Word Study.quorva"), std::string::npos) << favorites;
}

TEST(LibraryWorkspaceStart, FavouriteRowsOpenTheirStoredWorkspaces) {
  if (const std::string why = WhyNoDisplayRunFrom(kWorkspaceStartFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-workspace");
  ASSERT_TRUE(RunTestOnDisplay(kWorkspaceStartChildTest, kWorkspaceStartFolderVariable, folder));
  const QImage before(QString::fromStdString(folder + "1-second-run.png"));
  const QImage word(QString::fromStdString(folder + "2-word-study.png"));
  const QImage moved(QString::fromStdString(folder + "4-moved-study.png"));
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(word.isNull());
  ASSERT_FALSE(moved.isNull());
  EXPECT_NE(before, word) << "the workspace did not appear";
  EXPECT_GT(ShareOfPaintedPixels(word), 0.05) << "the workspace is blank";
}

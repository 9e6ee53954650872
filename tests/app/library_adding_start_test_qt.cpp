// The program started for real on a virtual X display. Adding: the Library
// opens from the toolbar, its add button's first entry shows the file dialog,
// a blank user tool typed into it is installed and listed in the Library's
// user tools (the dialog then asks for another file, and Escape ends it), and
// the user-tool list on disk holds it. Legacy files: a profile of an older
// version whose favourite workspace was stored without its extension starts,
// with no question, with the file renamed on disk and in the favourites.
// Pictures go to the build tree's "pictures/library-adding" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "modules/usertools/user_tool_writer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "support/display_program_run_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kAddingFolderVariable[] = "QVN_LIBRARY_ADDING_PICTURES";
constexpr char kAddingChildTest[] = "LibraryAddingStart.AddingOnTheDisplay";
constexpr char kLegacyFolderVariable[] = "QVN_LIBRARY_LEGACY_PICTURES";
constexpr char kLegacyChildTest[] = "LibraryAddingStart.LegacyOnTheDisplay";
constexpr char kAddedToolName[] = "Field Notes";
// The toolbar's Library button, its only button.
constexpr int kAddingLibraryX = 47;
constexpr int kAddingLibraryY = 41;
// The Library's add button below its rows, and its menu's first entry.
constexpr int kAddingAddButtonX = 22;
constexpr int kAddingAddButtonY = 587;
// The Library's search field.
constexpr int kAddingSearchFieldX = 90;
constexpr int kAddingSearchFieldY = 103;
// The dialog's file name field.
constexpr int kAddingNameFieldX = 300;
constexpr int kAddingNameFieldY = 413;
constexpr unsigned long kAddingReturnKey = 0xff0d;
constexpr unsigned long kAddingEscapeKey = 0xff1b;

void PrepareAddingHome(const std::string& home) {
  WriteHomeText(home, 200);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

bool AddingShippedVerseTable(std::vector<uint8_t>& bytes) {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/Default Versification.vtbl", std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !bytes.empty();
}

// A blank user tool, as the program makes a new one, at path.
bool WriteAddingTool(const std::string& path) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  TProtoStrResource* savedInternal = gInternalStrResource;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;
  SetDefaultVerseTableProc(&AddingShippedVerseTable);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  { std::ofstream touch(path, std::ios::binary); }
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path));
  bool err = false;
  OpenTFile(file, err);
  if (!err) WriteBlankUserTool(file, err);
  CloseTFile(file, true);
  DisposeTFile(file);
  SetDefaultVerseTableProc(nullptr);
  gLocalizableStrResource = savedLocal;
  gInternalStrResource = savedInternal;
  return !err && fs::file_size(path, ec) > 0;
}

std::string AddingFileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits (at most 10 s) for the file dialog: its file list is white where the
// workspace is grey.
bool AddingDialogShown() {
  for (int i = 0; i < 40; ++i) {
    if (Screen().pixelColor(500, 320) == QColor(Qt::white)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

}  // namespace

// The display side of adding a user tool.
TEST(LibraryAddingStart, AddingOnTheDisplay) {
  TDisplayProgramRun run(kAddingFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the library adding test";
  const std::string& h = run.home;
  PrepareAddingHome(h);
  const std::string tool = h + "Downloads/" + kAddedToolName + ".amytool";
  ASSERT_TRUE(WriteAddingTool(tool));
  ASSERT_NO_FATAL_FAILURE(run.StartUntil("TMyProg.DoIdle first turn"));
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  run.input.Click(kAddingLibraryX, kAddingLibraryY);
  ASSERT_TRUE(WaitForLog(h, "Library window opened")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "1-library.png");

  // The add button's menu; its first entry shows the file dialog.
  run.input.Click(kAddingAddButtonX, kAddingAddButtonY);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-add-menu.png");
  run.input.Click(kAddingAddButtonX + 70, kAddingAddButtonY + 21);
  // The program waits in the dialog (its log is written after it).
  ASSERT_TRUE(AddingDialogShown());
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  run.Save(Screen(), "3-file-dialog.png");
  run.input.Click(kAddingNameFieldX, kAddingNameFieldY);
  run.input.Type(tool);
  run.input.Press(kAddingReturnKey);

  // One file was added: the dialog asks for another; Escape ends the run.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const bool again = AddingDialogShown();
  run.Save(Screen(), "4-dialog-again.png");
  run.input.Press(kAddingEscapeKey);
  const bool added = WaitForLog(h, std::string("Library entry added: ") + kAddedToolName);

  // The Library lists the tool, its folder opened: the screen shows the row
  // and the search finds it.
  shown = ScreenSettled(Screen());
  run.Save(shown, "5-listed.png");
  run.input.Click(kAddingSearchFieldX, kAddingSearchFieldY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  run.input.Type("Field");
  const bool found = WaitForLog(h, "Library search \"Field\"");
  shown = ScreenSettled(Screen());
  run.Save(shown, "6-found.png");
  const std::string foundLine = LastLogLine(h, "Library search \"Field\"");

  const std::string log = ReadDebugLog(h);
  run.KeepLog("adding-debug.log");
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  EXPECT_TRUE(added) << log;
  EXPECT_TRUE(again) << "the dialog did not come back after one file";
  EXPECT_TRUE(found) << log;
  EXPECT_NE(foundLine.find("the first at "), std::string::npos) << foundLine;
  const std::string list = AddingFileText(h + "Quorvandel Preferences/User Tool Library.apref");
  EXPECT_NE(list.find(std::string("\"folderrec.name\":\"") + kAddedToolName + "\""), std::string::npos) << list;
  EXPECT_EQ(list.find(std::string("\"folderrec.name\":\"") + kAddedToolName + "\"", list.find(kAddedToolName) + 1),
            std::string::npos)
      << "listed twice: " << list;
}

TEST(LibraryAddingStart, AUserToolAddedFromTheAddButtonIsListed) {
  if (std::getenv(kAddingFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kAddingFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-adding");
  ASSERT_TRUE(RunTestOnDisplay(kAddingChildTest, kAddingFolderVariable, folder));
}

// The display side of a start after an upgrade from a version that stored
// favourites without their extensions.
TEST(LibraryAddingStart, LegacyOnTheDisplay) {
  TDisplayProgramRun run(kLegacyFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the legacy files test";
  const std::string& h = run.home;
  PrepareAddingHome(h);
  // The version that ran last, before extensions were given.
  std::ofstream(h + "Quorvandel Preferences/local.apref") << "{\"highestprogramversion\":10200}";
  fs::create_directories(h + "Quorvandel/Workspaces");
  std::ofstream(h + "Quorvandel/Workspaces/Old Study") << "a workspace of an older version";
  std::ofstream(h + "Quorvandel Preferences/Workspace Favorites.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.workspacefavorites.infoDict\":["
      << "{\"com.brackwyn.settings.workspacefavorites.name\":\"Old Study\","
      << "\"com.brackwyn.settings.workspacefavorites.path\":\"Workspaces\\\\Old Study\","
      << "\"com.brackwyn.settings.folderrec.infoDict\":{\"folderrec.name\":\"Old Study\"}}]}]";
  ASSERT_TRUE(fs::exists(run.program)) << run.program;
  ASSERT_TRUE(run.input.Ready()) << "no X test extension";
  run.pid = SpawnProgram(run.program, h, std::string());
  ASSERT_GT(run.pid, 0);
  // The favourite is renamed without a question: the program comes up
  // with nothing pressed.
  const bool started = WaitForLog(h, "TMyProg.DoIdle first turn");
  const QImage shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "legacy-started.png");
  const std::string log = ReadDebugLog(h);
  run.KeepLog("legacy-debug.log");
  EXPECT_EQ(FinishProgram(run.pid), 0) << log;
  ASSERT_TRUE(started) << log;

  struct Case {
    const char* file;
    bool exists;
  };
  const Case cases[] = {
      {"Quorvandel/Workspaces/Old Study.quorva", true},
      {"Quorvandel/Workspaces/Old Study", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::exists(h + c.file), c.exists) << c.file << "\n" << log;
  const std::string favorites = AddingFileText(h + "Quorvandel Preferences/Workspace Favorites.apref");
  EXPECT_NE(favorites.find("Old Study.quorva"), std::string::npos) << favorites;
}

TEST(LibraryAddingStart, LegacyFilesGetTheirExtensionsAtStartUp) {
  if (std::getenv(kLegacyFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kLegacyFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-adding");
  ASSERT_TRUE(RunTestOnDisplay(kLegacyChildTest, kLegacyFolderVariable, folder));
}

// A user tool opened as a user opens one, on the program started for real on
// a virtual X display: the tool's file is added with File > Open…, then
// opened from File > Open Module > User Tools. A tool without entries opens
// in a user-tool window at entry 1; a letter typed into the tool's text opens
// the tool's editor (a window of its own) and lands nowhere in the tool's
// window, also in the window the next start brings back. The editor's text
// is saved into the tool and the editor closed before the program quits.
// Pictures go to the build tree's "pictures/user-tool-window" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <thread>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "modules/usertools/user_tool_writer.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"
#include "support/display_program_run_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUserToolFolderVariable[] = "QVN_USER_TOOL_WINDOW_FOLDER";
constexpr char kUserToolChildTest[] = "UserToolWindowStart.OnTheDisplay";
constexpr char kBlankToolName[] = "Field Notes";
// The toolbar's "User Tools" button and the first tool of its menu; a point
// in the tool's text below the entry area; the search entry's box and the
// text's area (the main window is 1000x700 at the screen's top left).
const QPoint kUserToolsButton(711, 41);
const QPoint kUserToolMenuFirst(734, 65);
const QPoint kUserToolTextPoint(400, 300);
// Both left of the editor's window, which opens at the screen's right.
const QRect kUserToolEntryArea(200, 90, 450, 22);
const QRect kUserToolTextArea(10, 170, 640, 400);
constexpr unsigned long kUserToolControlKeysym = 0xffe3;

// The versification the program ships, read as the program reads it.
bool ShippedVerseTable(std::vector<uint8_t>& bytes) {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/Default Versification.vtbl", std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !bytes.empty();
}

// Writes a blank user tool, as the program makes a new one, at path, with
// the shipped string lists' book and field names.
bool WriteBlankTool(const std::string& path) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource local("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  SetStringsResourcesFolder("");
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  TProtoStrResource* savedInternal = gInternalStrResource;
  gLocalizableStrResource = &local;
  gInternalStrResource = &internal;
  SetDefaultVerseTableProc(&ShippedVerseTable);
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

bool WaitForFile(const std::string& home, const std::string& name) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->path().filename() == name && it->path().parent_path().filename() != "Downloads") return true;
  }
  return false;
}

}  // namespace

TEST(UserToolWindowStart, OnTheDisplay) {
  TDisplayProgramRun run(kUserToolFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the user-tool window test";
  ASSERT_TRUE(fs::exists(run.program)) << run.program;
  ASSERT_TRUE(run.input.Ready()) << "no X test extension";
  const std::string source = run.home + "Downloads/" + kBlankToolName + ".qvn7";
  ASSERT_TRUE(WriteBlankTool(source));

  run.pid = SpawnProgram(run.program, run.home, std::string());
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(WaitForLog(run.home, "TMyProg.DoIdle first turn")) << ReadDebugLog(run.home);
  QImage shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "1-start.png");

  OpenFileByMenu(run.input, source);
  ASSERT_TRUE(WaitForFile(run.home, std::string(kBlankToolName) + ".qvn7")) << ReadDebugLog(run.home);
  shown = ScreenHeldStill(Screen());
  run.Save(shown, "2-added.png");

  // The toolbar's user-tool menu lists the added tool; choosing it opens
  // the tool's window at its first entry.
  run.input.Click(kUserToolsButton.x(), kUserToolsButton.y());
  shown = ScreenSettled(shown);
  run.Save(shown, "3-user-tools-menu.png");
  run.input.Click(kUserToolMenuFirst.x(), kUserToolMenuFirst.y());
  ASSERT_TRUE(WaitForLog(run.home, std::string("User tool window opened on ") + kBlankToolName + " at entry 1"))
      << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-opened.png");

  // A letter typed into the tool's text opens the tool's editor; it lands
  // neither in the tool's text nor in the search entry.
  run.input.Click(kUserToolTextPoint.x(), kUserToolTextPoint.y());
  shown = ScreenHeldStill(Screen());
  run.Save(shown, "5-text-clicked.png");
  run.input.Type("x");
  ASSERT_TRUE(WaitForLog(run.home, std::string("Module editor opened on ") + kBlankToolName + " at entry 1"))
      << ReadDebugLog(run.home);
  const QImage typed = ScreenHeldStill(Screen());
  run.Save(typed, "6-typed.png");
  EXPECT_EQ(typed.copy(kUserToolEntryArea), shown.copy(kUserToolEntryArea)) << "the letter went into the search entry";
  EXPECT_EQ(typed.copy(kUserToolTextArea), shown.copy(kUserToolTextArea)) << "the letter went into the tool's text";
  // The letter becomes the tool's first title.
  run.input.Press('s', kUserToolControlKeysym);
  ASSERT_TRUE(WaitForLog(run.home, std::string("Module editor saved ") + kBlankToolName + ": 1 entries"))
      << ReadDebugLog(run.home);
  shown = ScreenHeldStill(Screen());
  run.Save(shown, "6a-saved.png");
  run.input.Press('w', kUserToolControlKeysym);
  ASSERT_TRUE(WaitForLog(run.home, "Module editor closed on Field Notes")) << ReadDebugLog(run.home);

  EXPECT_EQ(FinishProgram(run.pid), 0);
  run.KeepLog("debug.log");

  // The session brings the window back as a user-tool window: typing into
  // the tool's text opens the editor again.
  std::error_code ec;
  fs::remove_all(run.home + "Quorvandel Logs", ec);
  run.pid = SpawnProgram(run.program, run.home, std::string());
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(WaitForLog(run.home, std::string("Tool search window made on ") + kBlankToolName))
      << ReadDebugLog(run.home);
  ASSERT_TRUE(WaitForLog(run.home, "TMyProg.DoIdle first turn")) << ReadDebugLog(run.home);
  shown = ScreenHeldStill(PaintedScreen());
  run.Save(shown, "7-restarted.png");
  run.input.Click(kUserToolTextPoint.x(), kUserToolTextPoint.y());
  run.input.Type("x");
  EXPECT_TRUE(WaitForLog(run.home, std::string("Module editor opened on ") + kBlankToolName + " at entry 1"))
      << ReadDebugLog(run.home);
  shown = ScreenHeldStill(Screen());
  run.Save(shown, "8-restarted-typed.png");
  run.input.Press('s', kUserToolControlKeysym);
  EXPECT_TRUE(WaitForLog(run.home, std::string("Module editor saved ") + kBlankToolName + ": 1 entries"))
      << ReadDebugLog(run.home);
  shown = ScreenHeldStill(Screen());
  run.input.Press('w', kUserToolControlKeysym);
  EXPECT_TRUE(WaitForLog(run.home, "Module editor closed on Field Notes")) << ReadDebugLog(run.home);
  EXPECT_EQ(FinishProgram(run.pid), 0);
  run.KeepLog("debug-restart.log");
}

TEST(UserToolWindowStart, AToolWithoutEntriesOpensAtEntryOneAndTypingOpensItsEditor) {
  if (const std::string why = WhyNoDisplayRunFrom(kUserToolFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("user-tool-window");
  ASSERT_TRUE(RunTestOnDisplay(kUserToolChildTest, kUserToolFolderVariable, folder));
}

// The program started for real on a virtual X display with a tool whose own
// folder brings its bibliography entry: the Library opens from the toolbar
// button, the tool row's Display Settings entry hands its record to the style
// dialog, the tool's name typed into the search field lists its row, a right
// click selects it and shows the action menu, its Export Bibliography entry
// opens the save dialog, a path typed there receives the tool's entry as RIS
// records. Pictures go to the build tree's "pictures/library-export" folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

constexpr char kExportFolderVariable[] = "QVN_LIBRARY_EXPORT_PICTURES";
constexpr char kExportChildTest[] = "LibraryExportStart.OnTheDisplay";
constexpr int kExportLibraryButtonX = 47, kExportLibraryButtonY = 41;
// The action menu's Export Bibliography entry (position 14) below the point
// of the right click: thirteen entries and three separators above it.
constexpr int kExportEntryDX = 40, kExportEntryDY = 278;
// Its Display Settings entry (position 13), one entry higher.
constexpr int kExportDisplayDY = 253;
// The tool's row in the tree and the search field.
constexpr int kExportToolRowX = 57, kExportToolRowY = 342;
constexpr int kExportFieldX = 90, kExportFieldY = 103;
constexpr unsigned long kExportReturnKey = 0xff0d;
constexpr unsigned long kExportEscapeKey = 0xff1b;
constexpr unsigned long kExportControl = 0xffe3;

TToolFileSpec ExportStartTool() {
  TToolFileSpec spec;
  spec.docName = "Lexi";
  spec.language = 1;
  spec.fields = {{"Headwords", 1, {"alpha", "beta"}, {}, {{1001}, {2001}}}};
  spec.articleTitle = {1, 2};
  spec.titles = {"alpha", "beta"};
  spec.articleStart = {1, 2};
  spec.entryTexts = {"alpha the first\r", "beta the second\r"};
  spec.entryWordEnds = {{5, 9, 15}, {4, 8, 15}};
  spec.entryWordTotals = {3, 6};
  spec.entryStyles = {{}, {}};
  return spec;
}

void PrepareExportHome(const std::string& home) {
  WriteHomeText(home, 200);
  std::ofstream(home + "Quorvandel Preferences/Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  const std::string tools = home + "Quorvandel/Modules/Tools/";
  fs::create_directories(tools);
  ASSERT_TRUE(WriteToolFile(ExportStartTool()).WriteFile(tools + "Lexi.qvn2"));
  std::ofstream(tools + "Bibliography.txt") << "Lexi\tBOOK\t<author>Smith, John\t<title>Lexi\t<publisher>Acme\r";
  std::ofstream(home + "Quorvandel Preferences/Tool Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":2,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"Lexi\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Tools\\\\Lexi.qvn2\"}]}]";
  fs::create_directories(home + "exports");
}

bool ExportRowPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

std::string ExportWaitForFile(const std::string& path) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::error_code ec;
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path, ec) && fs::file_size(path, ec) > 0) {
      std::ifstream in(path, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(LibraryExportStart, OnTheDisplay) {
  const char* folder = DisplaySideFolder(kExportFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the library export test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  ASSERT_NO_FATAL_FAILURE(PrepareExportHome(h));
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

  input.Click(kExportLibraryButtonX, kExportLibraryButtonY);
  EXPECT_TRUE(WaitForLog(h, "Library window opened")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-library.png");

  // In the tree the tool's row offers its display settings (position 13 of
  // the action menu), which go to the style dialog.
  input.RightClick(kExportToolRowX, kExportToolRowY);
  shown = ScreenSettled(shown);
  save(shown, "1b-tool-menu.png");
  input.Click(kExportToolRowX + kExportEntryDX, kExportToolRowY + kExportDisplayDY);
  const bool displayed = WaitForLog(h, "Library display settings of \"Lexi\" go to the style dialog");
  input.Press(kExportEscapeKey);
  shown = ScreenSettled(shown);
  save(shown, "1c-after-display-settings.png");
  // The search field takes the typing again.
  input.Click(kExportFieldX, kExportFieldY);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // The field has the focus: the tool's name lists its row.
  input.Type("lexi");
  const bool listed = WaitForLog(h, "Library search \"lexi\": 1 rows");
  shown = ScreenSettled(shown);
  save(shown, "2-listed.png");
  int x = 0, y = 0;
  const bool placed = ExportRowPoint(LastLogLine(h, "Library search \"lexi\""), x, y);
  std::string written;
  bool logged = false;
  if (placed) {
    input.RightClick(x, y);
    shown = ScreenSettled(shown);
    save(shown, "3-action-menu.png");
    input.MoveTo(x + kExportEntryDX, y + kExportEntryDY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shown = ScreenSettled(shown);
    save(shown, "4-export-entry.png");
    input.Click(x + kExportEntryDX, y + kExportEntryDY);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    shown = ScreenSettled(shown);
    save(shown, "5-save-dialog.png");
    // The dialog's name field: the whole path in place of the proposed name.
    input.Press('a', kExportControl);
    input.Type(h + "exports/lexi.txt");
    input.Press(kExportReturnKey);
    written = ExportWaitForFile(h + "exports/lexi.txt");
    logged = WaitForLog(h, "Library exported the bibliography entries to \"lexi.txt\"");
    shown = ScreenSettled(shown);
    save(shown, "6-exported.png");
  }

  const std::string log = ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << log;
  EXPECT_EQ(FinishProgram(pid), 0);
  EXPECT_TRUE(displayed) << log;
  EXPECT_TRUE(listed) << log;
  ASSERT_TRUE(placed) << log;
  EXPECT_TRUE(logged) << log;
  EXPECT_EQ(written,
            "TY  - BOOK\r\nST  - Lexi\r\nAU  - Smith, John\r\nT1  - Lexi\r\nPB  - Acme\r\nER  - ");
}

TEST(LibraryExportStart, TheActionMenuExportsTheSelectedToolsBibliography) {
  if (std::getenv(kExportFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRunFrom(kExportFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-export");
  ASSERT_TRUE(RunTestOnDisplay(kExportChildTest, kExportFolderVariable, folder));
}

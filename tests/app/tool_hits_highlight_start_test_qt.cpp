// A tool search window in the program started for real on a virtual X
// display, with developer mode on in a fresh settings folder: a tool opened
// by File > Open… is searched for a word, Notes > Highlight Selection without
// a selection asks about all hits and Return paints them (in the pane and in
// the highlight file on disk); then "[debug links]" typed into the entry
// writes the tool's link report into the program's data folder. Pictures go
// to the build tree's "pictures/tool-hits-highlight" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/data/registry.h"
#include "platform/files/file.h"
#include "settings/records/highlight_settings_file.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHitsFolderVariable[] = "QVN_TOOL_HITS_HIGHLIGHT_FOLDER";
constexpr char kHitsChildTest[] = "ToolHitsHighlightStart.OnTheDisplay";
constexpr unsigned long kHitsReturnKeysym = 0xff0d;
constexpr unsigned long kHitsControlKeysym = 0xffe3;
// The Notes menu's title and its third item (Highlight Selection).
constexpr int kHitsNotesTitleX = 191, kHitsMenuBarY = 10;
constexpr int kHitsHighlightItemY = 10 + 25 * 3;
// The tool pane's first lines and the window's entry box.
const QRect kHitsPaneArea(10, 172, 960, 60);
constexpr int kHitsEntryX = 300, kHitsEntryY = 100;
// The hit count beside the go-to buttons.
const QRect kHitCountArea(120, 676, 200, 20);

// Two articles; "beta" stands in both, and the first one links to the
// second by its title and to a title the tool does not have.
TToolFileSpec HitsTool() {
  TToolFileSpec spec;
  spec.docName = "HITS";
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                 {"English", 1, {"beta", "letter", "see"}, {}, {{1003, 2001}, {2004}, {1001}}}};
  spec.articleTitle = {1, 2};
  spec.titles = {"alpha", "beta"};
  spec.articleStart = {1, 2};
  spec.entryTexts = {"see also beta gamma ", "beta the second letter "};
  spec.entryWordEnds = {{2, 7, 12, 18}, {3, 7, 14, 21}};
  spec.entryWordTotals = {4, 8};
  spec.entryStyles = {{}, {}};
  spec.linkTargets = {"[HITS, Titles, beta]", "[HITS, Titles, nothere]"};
  spec.hypers = {{{9, 13, 999, 1, 0}, {14, 19, 999, 2, 0}}, {}};
  return spec;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The paragraphs of the tool's section in the highlight files of the folder.
int32_t HighlightedParagraphs(const std::string& folder, const std::string& tool) {
  int32_t most = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".hlt") continue;
    const std::u16string saved = gHighlightFilesFolder;
    gHighlightFilesFolder = UStrFromNativePath(entry.path().parent_path().string() + "/");
    {
      TColorHilite file(UStrFromNativePath(entry.path().filename().string()));
      int32_t index = 0;
      file.FindToolInfo(tool, false, index);
      if (THiliteToolInfoRec* section = index > 0 ? file.GetToolInfo(index) : nullptr)
        most = std::max(most, section->GetNumParagraphs());
    }
    gHighlightFilesFolder = saved;
  }
  return most;
}

}  // namespace

TEST(ToolHitsHighlightStart, OnTheDisplay) {
  const char* folder = std::getenv(kHitsFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool hits test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  // Developer mode is a value of the program's settings in that folder.
  SetPathOverride(h);
  SetDevModeEnabled(true);
  const std::string dataFolder = GetQuorvandelAppSupportFolderPath();
  SetPathOverride("");
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  fs::create_directories(h + "Downloads");
  const std::string tool = h + "Downloads/Hits.qvn2";
  ASSERT_TRUE(WriteToolFile(HitsTool()).WriteFile(tool));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, tool);
  ASSERT_TRUE(WaitForLog(h, "Tool search window made on HITS")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-tool-window.png");

  // The title "beta": one hit, in the second article.
  input.Click(kHitsEntryX, kHitsEntryY);
  input.Type("beta");
  const QImage typed = ScreenSettled(shown);
  input.Press(kHitsReturnKeysym);
  shown = ScreenSettled(typed);
  save(shown, "2-searched.png");
  ASSERT_NE(shown.copy(kHitCountArea), typed.copy(kHitCountArea)) << "no hit count after the search";
  const QImage beforeHighlight = shown;

  // Notes > Highlight Selection with no selection in the pane asks about
  // every hit; Return answers yes.
  input.Click(kHitsNotesTitleX, kHitsMenuBarY);
  shown = ScreenSettled(shown);
  save(shown, "3-notes-menu.png");
  input.Click(kHitsNotesTitleX + 20, kHitsHighlightItemY);
  shown = ScreenSettled(shown);
  save(shown, "4-question.png");
  input.Press(kHitsReturnKeysym);
  const bool painted = WaitForLog(h, "Tool search hits highlighted in HITS: changed");
  shown = ScreenSettled(shown);
  save(shown, "5-highlighted.png");
  ASSERT_TRUE(painted) << ReadDebugLog(h);
  EXPECT_NE(shown.copy(kHitsPaneArea), beforeHighlight.copy(kHitsPaneArea)) << "the hits look as before";

  // The developer command writes the report and runs no search.
  input.Click(kHitsEntryX, kHitsEntryY);
  input.Press(0x61, kHitsControlKeysym);  // Ctrl+A
  input.Type("[debug links]");
  input.Press(kHitsReturnKeysym);
  const bool reported = WaitForLog(h, "External link report of HITS written:");
  shown = ScreenSettled(shown);
  save(shown, "6-link-report.png");
  ASSERT_TRUE(reported) << ReadDebugLog(h);
  const std::string report = ReadWhole(dataFolder + "HITS External Link Report");
  std::ofstream(pictures + "HITS External Link Report") << report;
  EXPECT_NE(report.find("\rNumber of bad links: "), std::string::npos) << report;
  EXPECT_NE(report.find("Tools search failed: HITS - Titles - nothere\r"), std::string::npos) << report;

  EXPECT_EQ(FinishProgram(pid), 0);
  // The highlight file was written with the tool's painted paragraphs.
  EXPECT_EQ(HighlightedParagraphs(h, "HITS"), 1);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolHitsHighlightStart, HitsAreHighlightedAndTheLinkReportIsWritten) {
  if (std::getenv(kHitsFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-hits-highlight");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kHitsChildTest, kHitsFolderVariable, folder));
}

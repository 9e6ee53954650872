// The program started for real on a virtual X display with two editions of
// one English text that differ in two verses: a search window searches the
// first, its add-pane popup puts the second beside it, View > Text
// Differences lists the differing verses of the hits, and File > Duplicate
// Window copies the report. Each step leaves a picture in the pictures
// folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDiffFolderVariable[] = "QVN_TEXT_DIFFERENCES_PICTURES";
constexpr char kDiffChildTest[] = "TextDifferencesStart.StepsOnTheDisplay";
constexpr unsigned long kDiffReturnKeysym = 0xff0d;
constexpr unsigned long kDiffAltKeysym = 0xffe9;
constexpr unsigned long kDiffDownKeysym = 0xff54;
constexpr unsigned long kDiffRightKeysym = 0xff53;
// The add-pane popup right of the search entry.
constexpr int kDiffAddPaneX = 958;
constexpr int kDiffAddPaneY = 100;
// The View menu of the menu bar and its Text Differences item.
constexpr int kDiffViewMenuX = 146;
constexpr int kDiffViewMenuY = 10;
constexpr int kDiffTextDifferencesX = 200;
constexpr int kDiffTextDifferencesY = 180;
// The report under the window's header band.
const QRect kDiffReportArea(QPoint(10, 110), QPoint(990, 300));
// A point of the duplicated window (16 right and down) outside the first.
constexpr int kDiffDuplicateX = 1008;
constexpr int kDiffDuplicateY = 708;

// The edition the search window opens with, and the other one beside it.
void WriteTwoEditions(const std::string& home) {
  WriteHomeWordsSearchText(home, 3100);
  // Verses 2 and 107 hold "love"; the other edition words them otherwise.
  WriteBibleSizedText(home + "Quorvandel/Modules/Texts/", "KJVC", 3100, false, {2, 107});
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"},"
      << "{\"folderrec.name\":\"KJVC\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVC.qvt\"}]}]";
}

}  // namespace

TEST(TextDifferencesStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kDiffFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the text differences test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteTwoEditions(h);
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  // File > New: a search window on the first edition; "love" and Return.
  input.Press('f', kDiffAltKeysym);
  input.Press('n');
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  input.Type("love");
  input.Press(kDiffReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-searched.png");

  // The add-pane popup: Bible Text > the other edition, in a pane beside.
  input.Click(kDiffAddPaneX, kDiffAddPaneY);
  shown = ScreenSettled(shown);
  save(shown, "2-add-pane-menu.png");
  input.Press(kDiffDownKeysym);
  input.Press(kDiffDownKeysym);
  input.Press(kDiffRightKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-texts-menu.png");
  input.Press(kDiffDownKeysym);
  input.Press(kDiffReturnKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-two-panes.png");

  // View > Text Differences.
  input.Click(kDiffViewMenuX, kDiffViewMenuY);
  shown = ScreenSettled(shown);
  save(shown, "3-view-menu.png");
  input.Click(kDiffTextDifferencesX, kDiffTextDifferencesY);
  ASSERT_TRUE(WaitForLog(h, "Text differences report built")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-differences.png");
  const std::string report = LastLogLine(h, "Text differences report built");
  EXPECT_NE(report.find(": 2 verses of 32 differ between KJVB and KJVC"), std::string::npos) << report;
  EXPECT_GT(DarkPixels(shown, kDiffReportArea), 200) << "the report shows nothing";

  // File > Duplicate Window: the copy shows the same report, then closes.
  const size_t copied = LogCount(h, "Text differences window copied");
  input.Press('f', kDiffAltKeysym);
  input.Press('d');
  ASSERT_TRUE(WaitForMoreLog(h, "Text differences window copied", copied)) << ReadDebugLog(h);
  const QImage copy = ScreenSettled(shown);
  save(copy, "4-duplicated.png");
  const std::string copyLine = LastLogLine(h, "Text differences window copied");
  EXPECT_NE(copyLine.find(": 5 paragraphs"), std::string::npos) << copyLine;
  // The copy stands 16 pixels right and down over the first window.
  EXPECT_EQ(copy.copy(kDiffReportArea.translated(16, 16)), shown.copy(kDiffReportArea))
      << "the copy does not show the same report";
  EXPECT_EQ(LogCount(h, "Text differences report built"), 1u) << "the copy compared the texts again";
  ASSERT_TRUE(input.CloseWindowAt(kDiffDuplicateX, kDiffDuplicateY));
  save(ScreenSettled(copy), "4-duplicate-closed.png");
  std::ofstream(pictures + "program.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
}

TEST(TextDifferencesStart, AUserListsTheVersesWhereTwoEditionsDiffer) {
  if (const std::string why = WhyNoDisplayRunFrom(kDiffFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("text_differences");
  ASSERT_TRUE(RunTestOnDisplay(kDiffChildTest, kDiffFolderVariable, folder));
  const QImage picture(QString::fromStdString(folder + "3-differences.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
}

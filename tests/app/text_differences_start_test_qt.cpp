// The program started for real on a virtual X display with two editions of
// one English text that differ in two verses: a search window searches the
// first; with the one pane it shows, View > Text Differences stays greyed.
// The tab's Add Pane popup, at its right beside the check boxes, adds the
// second edition (never opened before) from its Bible Text submenu as a
// second text pane; View >
// Text Differences then opens the report of the verses that differ, and
// File > Duplicate Window copies it. Each step leaves a picture in the
// pictures folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <cstdio>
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
constexpr unsigned long kDiffEscapeKeysym = 0xff1b;
constexpr unsigned long kDiffDownKeysym = 0xff54;
constexpr unsigned long kDiffRightKeysym = 0xff53;
// The View menu of the menu bar and its Text Differences item.
constexpr int kDiffViewMenuX = 146;
constexpr int kDiffViewMenuY = 10;
const QRect kDiffBookNamesRow(QPoint(150, 152), QPoint(330, 170));
const QRect kDiffTextDifferencesRow(QPoint(150, 177), QPoint(330, 195));
constexpr int kDiffTextDifferencesX = 200;
constexpr int kDiffTextDifferencesY = 186;

// The centre of the add-pane popup on the screen, from the tab's layout line
// in the debug log ("host on screen at X,Y, ... add pane L-R at T-B"); false
// when the line does not show it.
bool AddPanePopupCentre(const std::string& line, int& x, int& y) {
  int hostX = 0, hostY = 0, left = 0, right = 0, top = 0, bottom = 0;
  const size_t host = line.find("host on screen at ");
  const size_t add = line.find("add pane ");
  if (host == std::string::npos || add == std::string::npos) return false;
  if (std::sscanf(line.c_str() + host, "host on screen at %d,%d", &hostX, &hostY) != 2) return false;
  if (std::sscanf(line.c_str() + add, "add pane %d-%d at %d-%d", &left, &right, &top, &bottom) != 4) return false;
  x = hostX + (left + right) / 2;
  y = hostY + (top + bottom) / 2;
  return right > left && bottom > top;
}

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

  // View > Text Differences needs two text panes: with the tab's one pane
  // it stands greyed beside the Book Names item above it.
  input.Click(kDiffViewMenuX, kDiffViewMenuY);
  shown = ScreenSettled(shown);
  save(shown, "2-view-menu-one-pane.png");
  EXPECT_GT(DarkPixels(shown, kDiffBookNamesRow), 20) << "the View menu did not open";
  EXPECT_EQ(DarkPixels(shown, kDiffTextDifferencesRow), 0) << "Text Differences is offered for one pane";
  input.Press(kDiffEscapeKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-menu-closed.png");

  // The Add Pane popup at the tab's right, beside the check boxes' strip
  // and clear of it: its Bible Text submenu offers both editions, though
  // the second was never opened; the second entry is the other edition.
  const std::string layout = LastLogLine(h, "Condition rows:");
  int addX = 0;
  int addY = 0;
  ASSERT_TRUE(AddPanePopupCentre(layout, addX, addY)) << layout;
  const size_t added = LogCount(h, "Add pane chosen");
  input.Click(addX, addY);
  shown = ScreenSettled(shown);
  save(shown, "3-add-pane-menu.png");
  // The menu opens under the popup: its entries darken the area below.
  EXPECT_GT(DarkPixels(shown, QRect(QPoint(addX - 80, addY + 15), QPoint(addX + 60, addY + 120))), 100)
      << "the add-pane menu did not open";
  input.Press(kDiffDownKeysym);
  input.Press(kDiffDownKeysym);
  input.Press(kDiffRightKeysym);
  shown = ScreenSettled(shown);
  save(shown, "3-texts-submenu.png");
  input.Press(kDiffDownKeysym);
  input.Press(kDiffReturnKeysym);
  ASSERT_TRUE(WaitForMoreLog(h, "Add pane chosen", added)) << ReadDebugLog(h);
  const std::string choice = LastLogLine(h, "Add pane chosen");
  EXPECT_NE(choice.find("group 1, entry 2; 2 panes"), std::string::npos) << choice;
  shown = ScreenSettled(shown);
  save(shown, "3-second-pane.png");

  // With two text panes View > Text Differences is offered, and opens the
  // report of the listed verses that the editions word otherwise.
  input.Click(kDiffViewMenuX, kDiffViewMenuY);
  shown = ScreenSettled(shown);
  save(shown, "4-view-menu-two-panes.png");
  EXPECT_GT(DarkPixels(shown, kDiffTextDifferencesRow), 20) << "Text Differences stays greyed for two panes";
  const size_t built = LogCount(h, "Text differences report built");
  input.Click(kDiffTextDifferencesX, kDiffTextDifferencesY);
  ASSERT_TRUE(WaitForMoreLog(h, "Text differences report built", built)) << ReadDebugLog(h);
  const std::string report = LastLogLine(h, "Text differences report built");
  // Of the verses holding "love" only 2 and 107 are worded otherwise.
  EXPECT_NE(report.find(": 2 verses of "), std::string::npos) << report;
  EXPECT_NE(report.find("differ between KJVB and KJVC"), std::string::npos) << report;
  shown = ScreenSettled(shown);
  save(shown, "4-text-differences.png");

  // File > Duplicate Window copies the report as it stands.
  const size_t copied = LogCount(h, "Text differences window copied");
  input.Press('f', kDiffAltKeysym);
  input.Press('d');
  ASSERT_TRUE(WaitForMoreLog(h, "Text differences window copied", copied)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "5-duplicated.png");
  std::ofstream(pictures + "program.log") << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
}

TEST(TextDifferencesStart, TheOtherEditionIsAddedAndTheirDifferencesShown) {
  if (const std::string why = WhyNoDisplayRunFrom(kDiffFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("text_differences");
  ASSERT_TRUE(RunTestOnDisplay(kDiffChildTest, kDiffFolderVariable, folder));
  for (const char* name : {"2-view-menu-one-pane.png", "4-text-differences.png", "5-duplicated.png"}) {
    SCOPED_TRACE(name);
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << "the screen goes blank";
  }
}

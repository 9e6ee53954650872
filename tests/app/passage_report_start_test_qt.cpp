// The passage report in the program started for real on a virtual X display:
// with a word selected in a search tab's text, Help > Report a Problem with
// This Passage… hands the desktop a mail link whose body quotes the word and
// names its verse, the text with its version and a link back to the verse.
// The desktop's opener is a stand-in on the PATH that writes down the link.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "platform/services/program_links.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kReportFolderVariable[] = "QVN_PASSAGE_REPORT_PICTURES";
constexpr char kReportChildTest[] = "PassageReportStart.StepsOnTheDisplay";
constexpr unsigned long kReportReturnKeysym = 0xff0d;
constexpr int kReportBarY = 10;
constexpr int kReportHelpTitleX = 436;
constexpr int kReportWordX = 300, kReportWordY = 420;
constexpr int kReportRowHeight = 25;
constexpr int kReportSeparatorHeight = 2;

bool ReportWhite(QRgb p) { return p == qRgb(255, 255, 255); }

// The white inside of the menu box under the title, once it shows.
QRect WaitForReportMenu(QImage& shown) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    const int x = kReportHelpTitleX, y = 24;
    if (!ReportWhite(shown.pixel(x, y))) continue;
    int left = x, right = x, top = y, bottom = y;
    while (left > 0 && ReportWhite(shown.pixel(left - 1, y))) --left;
    while (right < shown.width() - 1 && ReportWhite(shown.pixel(right + 1, y))) ++right;
    while (top > 0 && ReportWhite(shown.pixel(left, top - 1))) --top;
    while (bottom < shown.height() - 1 && ReportWhite(shown.pixel(left, bottom + 1))) ++bottom;
    if (bottom - top >= 10 * kReportRowHeight && right - left < 600) return QRect(QPoint(left, top), QPoint(right, bottom));
  }
  return QRect();
}

// Waits (with a bound) for the stand-in opener to write the link down.
std::string WaitForOpenedLink(const std::string& path) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    std::ifstream in(path);
    std::string line;
    if (in && std::getline(in, line) && !line.empty()) return line;
  }
  return {};
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(PassageReportStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kReportFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the passage report test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeText(h, 31000);
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  // The desktop's opener: writes its argument down instead of opening a mail.
  const std::string bin = h + "opener/";
  const std::string opened = h + "opened-link.txt";
  fs::create_directories(bin);
  std::ofstream(bin + "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << opened << "'\n";
  fs::permissions(bin + "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kReportReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  input.Click(kReportWordX, kReportWordY);
  input.Click(kReportWordX, kReportWordY);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-selected.png");

  // Help: the report's row stands above the separator of the two About rows.
  input.Click(kReportHelpTitleX, kReportBarY);
  const QRect help = WaitForReportMenu(shown);
  save(shown, "2-help-menu.png");
  ASSERT_FALSE(help.isNull()) << "the Help menu did not open";
  const int reportY = help.bottom() + 1 - 2 * kReportRowHeight - kReportSeparatorHeight - kReportRowHeight / 2;
  input.Click(kReportHelpTitleX + 30, reportY);
  const std::string link = WaitForOpenedLink(opened);
  save(Screen(), "3-reported.png");
  ASSERT_FALSE(link.empty()) << "no link reached the desktop's opener\n" << ReadDebugLog(h);
  std::ofstream(pictures + "link.txt") << link << "\n";

  ASSERT_EQ(link.rfind("mailto:", 0), 0u) << link;
  const size_t bodyAt = link.find("&body=");
  ASSERT_NE(bodyAt, std::string::npos) << "the report has no body: " << link;
  const std::string subject = URLDecode(link.substr(0, bodyAt));
  const std::string body = URLDecode(link.substr(bodyAt + 6));
  std::ofstream(pictures + "body.txt") << subject << "\n\n" << body << "\n";
  EXPECT_NE(subject.find("KJVB"), std::string::npos) << subject;
  // The selected word in quotes, then its verse, the text and its version.
  EXPECT_EQ(body.rfind("\u201C", 0), 0u) << body;
  const size_t close = body.find("\u201D\r\n");
  ASSERT_NE(close, std::string::npos) << body;
  EXPECT_GT(close, std::string("\u201C").size()) << "no word quoted: " << body;
  const std::string afterQuote = body.substr(close + std::string("\u201D\r\n").size());
  // The word the test clicks stands in the list's fourth verse.
  EXPECT_EQ(afterQuote.rfind("B1 1:4, KJVB v", 0), 0u) << body;
  // The link to the selection's verse, then room for the user's comments.
  EXPECT_NE(afterQuote.find("/KJVB#B1_1:4\r\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\r\n\r\nComments:\r\n"), std::string::npos) << body;

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(PassageReportStart, TheReportQuotesTheSelectionAndNamesItsVerse) {
  if (std::getenv(kReportFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("passage-report");
  ASSERT_TRUE(RunTestOnDisplay(kReportChildTest, kReportFolderVariable, folder));
  for (const char* name : {"1-selected.png", "2-help-menu.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

// Printing a tool window on the program started for real on a virtual X
// display: Ctrl+P (File > Print…) brings the print dialog, which offers a PDF
// file where no printer is set up; the printout's header names the tool and
// the searched field. Pictures go to the build tree's
// "pictures/tool-window-print" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPrintFolderVariable[] = "QVN_TOOL_PRINT_FOLDER";
constexpr char kPrintChildTest[] = "ToolWindowPrintStart.OnTheDisplay";
constexpr unsigned long kPrintReturnKeysym = 0xff0d;
constexpr unsigned long kPrintControlKeysym = 0xffe3;
constexpr unsigned long kPrintPKeysym = 0x70;

TToolFileSpec PrintTool() {
  TToolFileSpec spec;
  spec.docName = "LEXP";
  spec.language = 1;
  const std::vector<std::string> titles = {"alpha", "beta", "gamma"};
  spec.fields = {{"Headwords", 1, titles, {}, {}}, {"English", 1, {"letter"}, {}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = titles;
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter\r", "beta the second letter\r", "gamma the third letter\r"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5, 9, 15, 22}};
  spec.entryWordTotals = {4, 8, 12};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

std::string PdfFileIn(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".pdf" && fs::file_size(entry.path()) > 0) return entry.path().string();
  return std::string();
}

}  // namespace

TEST(ToolWindowPrintStart, OnTheDisplay) {
  const char* folder = std::getenv(kPrintFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the tool-window print test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  // The print dialog proposes its PDF file in the user's home folder.
  const std::string userHome = h + "user";
  fs::create_directories(userHome);
  ::setenv("HOME", userHome.c_str(), 1);
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  // The printout's heading is the user's choice in the print options.
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/print.apref") << "{\"printsearchheading\":true}";
  const std::string source = h + "Lexp.qvn2";
  ASSERT_TRUE(WriteToolFile(PrintTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, source);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXP")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();
  save(shown, "1-opened.png");

  input.Press(kPrintPKeysym, kPrintControlKeysym);
  shown = ScreenSettled(shown);
  save(shown, "2-dialog.png");
  input.Press(kPrintReturnKeysym);
  std::string pdf;
  for (int i = 0; i < 80 && pdf.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    pdf = PdfFileIn(userHome);
  }
  save(Screen(), "3-printed.png");
  ASSERT_FALSE(pdf.empty()) << "no PDF file in the home folder\n" << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string text = PrintedPdfText(pdf);
  std::ofstream(pictures + "printout.txt") << text;
  EXPECT_NE(text.find("Headwords"), std::string::npos) << "the header names the searched field:\n" << text;
  EXPECT_NE(text.find("LEXP"), std::string::npos) << "the header names the tool:\n" << text;
  // The PDF's fonts join letters ("fi"), so only plain words are looked for.
  EXPECT_NE(text.find("gamma the third"), std::string::npos) << text;

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolWindowPrintStart, APrintoutGoesToAPdfFileThroughThePrintDialog) {
  if (std::getenv(kPrintFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-window-print");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kPrintChildTest, kPrintFolderVariable, folder));
}

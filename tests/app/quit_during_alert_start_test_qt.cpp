// The program started for real on a virtual X display is asked to quit (as
// the desktop does at log-out) while a search tab's question is open: the
// question is answered with its cancel, the search finishes with its tab
// still there, and only then does the program quit, cleanly.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kQuitFolderVariable[] = "QVN_QUIT_DURING_ALERT_FOLDER";
constexpr char kQuitChildTest[] = "QuitDuringAlertStart.OnTheDisplay";
constexpr char kWordsQuestion[] = "Search for it as words instead?";

void WriteTextLibrary(const std::string& file) {
  std::ofstream(file) << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
                      << "[{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(QuitDuringAlertStart, OnTheDisplay) {
  const char* folder = std::getenv(kQuitFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the quit test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  fs::create_directories(h + "Quorvandel/Modules/Texts");
  fs::copy_file(pictures + "KJVB.qvt", h + "Quorvandel/Modules/Texts/KJVB.qvt");
  fs::create_directories(h + "Quorvandel Preferences");
  WriteTextLibrary(h + "Quorvandel Preferences/Text Library.apref");
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // A book the text does not have: the search asks whether to take it as words.
  input.Click(300, 100);
  input.Type("Xyz 3:16");
  input.Press(0xff0d);
  const bool asked = WaitForLog(h, kWordsQuestion);
  shown = ScreenChangedFrom(shown);
  EXPECT_TRUE(shown.save(QString::fromStdString(pictures + "1-question.png"), "PNG"));
  EXPECT_TRUE(asked) << ReadDebugLog(h);

  // The quit comes while the question is open.
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(QuitDuringAlertStart, AQuitWhileAQuestionIsOpenWaitsForTheSearchToFinish) {
  if (std::getenv(kQuitFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("quit-during-alert");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  WriteBibleSizedText(folder, "KJVB", 2000);
  ASSERT_TRUE(RunTestOnDisplay(kQuitChildTest, kQuitFolderVariable, folder));
}

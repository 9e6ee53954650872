// A text module the user has as a file, opened with File > Open… on
// the program started for real on a virtual X display with an empty data
// folder: the file is copied into the library's texts folder, listed in the
// text library, and shown in a search window; a second start lists it still.
// A file that cannot be installed says so. Pictures go to the build tree's
// "pictures/open-module" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOpenFolderVariable[] = "QVN_OPEN_MODULE_FOLDER";
constexpr char kOpenChildTest[] = "OpenModuleStart.OnTheDisplay";
constexpr unsigned long kOpenReturnKeysym = 0xff0d;

std::string OpenReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The copy of the file that the install made in the library's modules
// folder; empty when there is none.
fs::path OpenInstalledCopy(const std::string& home, const std::string& name) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().filename() == name && it->path().parent_path().filename() == "Texts" &&
        it->path().parent_path().parent_path().filename() == "Modules")
      return it->path();
  }
  return {};
}

// The screen once it has held still for a moment.
}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(OpenModuleStart, OnTheDisplay) {
  const char* folder = std::getenv(kOpenFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the open-module test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  fs::create_directories(h + "Downloads");
  // A text module in the program's current file form.
  const std::string source = h + "Downloads/Sample.qvn2";
  fs::rename(WriteBibleSizedText(h + "Downloads/", "Sample", 2000), source);
  ASSERT_TRUE(fs::exists(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");

  OpenFileByMenu(input, source);
  EXPECT_TRUE(WaitForLog(h, "Search tab opened on Sample")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-opened.png");

  // A copy in the library's texts folder, listed in the text library.
  const fs::path installed = OpenInstalledCopy(h, "Sample.qvn2");
  ASSERT_FALSE(installed.empty()) << ReadDebugLog(h);
  EXPECT_EQ(fs::file_size(installed), fs::file_size(source));
  const std::string library = OpenReadFile(fs::path(h) / "Quorvandel Preferences/Text Library.apref");
  EXPECT_NE(library.find("Sample"), std::string::npos) << library;

  // A damaged module file is refused with a message, and nothing of the
  // installed text changes.
  const std::string damaged = h + "Downloads/Broken.qvn2";
  std::ofstream(damaged, std::ios::binary) << std::string(4000, '\x7f');
  shown = Screen();
  OpenFileByMenu(input, damaged);
  shown = ScreenSettled(shown);
  save(shown, "5-damaged.png");
  EXPECT_TRUE(OpenInstalledCopy(h, "Broken.qvn2").empty());
  EXPECT_TRUE(WaitForLog(h, "could not be installed: the file is damaged")) << ReadDebugLog(h);
  input.Press(kOpenReturnKeysym);
  shown = ScreenSettled(shown);
  EXPECT_EQ(fs::file_size(installed), fs::file_size(source));
  EXPECT_EQ(ReadDebugLog(h).find("Unknown error"), std::string::npos) << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);

  // The next start knows the text.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  save(Screen(), "4-restarted.png");
  EXPECT_NE(ReadDebugLog(h).find("numTextModules:   1"), std::string::npos) << ReadDebugLog(h);

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(log.find("Unknown error"), std::string::npos) << log;
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(OpenModuleStart, AnOpenedTextIsInstalledAndShown) {
  if (std::getenv(kOpenFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("open-module");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kOpenChildTest, kOpenFolderVariable, folder));
  for (const char* name : {"1-start.png", "3-opened.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

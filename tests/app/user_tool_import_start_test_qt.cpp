// A user imports a plain-text file as a new user tool on the program started
// for real on a virtual X display: File > New User File > Import Text…, the
// note on the import, the file dialog, the question, the name dialog's OK.
// The tool lies in the user-tools folder, built from the text, and the user
// tool library lists it; a second import under the same name is refused and
// leaves the first tool as it was. Every step leaves a picture in the build
// tree's "pictures/user-tool-import" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using ImportClock = std::chrono::steady_clock;

constexpr char kImportFolderVariable[] = "QVN_USER_TOOL_IMPORT_FOLDER";
constexpr char kImportChildTest[] = "UserToolImportStart.StepsOnTheDisplay";
constexpr unsigned long kImportReturnKeysym = 0xff0d;

// The main window is 1000x700 at the screen's top left (no window manager).
constexpr int kFileMenuX = 19, kFileMenuY = 10;
constexpr int kNewUserFileX = 72, kNewUserFileY = 84;
constexpr int kImportTextX = 290, kImportTextY = 160;
// A point in the file dialog's name field.
constexpr int kFileNameX = 480, kFileNameY = 463;
// The name dialog's name field.
constexpr int kNameFieldX = 500, kNameFieldY = 341;
constexpr unsigned long kImportControlKeysym = 0xffe3;

QImage ImportSettledAfter(const QImage& before) {
  QImage shown = ScreenChangedFrom(before);
  for (auto until = ImportClock::now() + std::chrono::seconds(3); ImportClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

fs::path FindImportedUnder(const std::string& home, const std::string& name) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().filename() == name) return it->path();
  }
  return {};
}

std::string ReadImportedText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the occurrences of text in the debug log.
size_t ImportLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

bool WaitForImportLogCount(const std::string& home, const std::string& text, size_t count) {
  for (auto until = ImportClock::now() + std::chrono::seconds(20); ImportClock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    if (ImportLogCount(home, text) >= count) return true;
  return false;
}

}  // namespace

TEST(UserToolImportStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kImportFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the user-tool import test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // Two articles: the opening lines, then a heading and its text.
  const std::string source = h + "Lectures.txt";
  {
    std::ofstream out(source, std::ios::binary);
    out << "Opening words of the first lecture.\r\n";
    for (int i = 0; i < 30; ++i) out << "Line " << i << " of the running text goes on here.\r\n";
    out << "Second Lecture\r\nMore text follows the heading line.\r\n";
  }

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");

  // One import up to the name dialog's OK.
  auto importOnce = [&](const char* step, size_t round) {
    input.Click(kFileMenuX, kFileMenuY);
    shown = ImportSettledAfter(shown);
    input.Click(kNewUserFileX, kNewUserFileY);
    shown = ImportSettledAfter(shown);
    save(shown, (std::string(step) + "-new-user-file.png").c_str());
    input.Click(kImportTextX, kImportTextY);
    if (round == 1) {
      // The note on what an import does comes once per run.
      ASSERT_TRUE(WaitForLog(h, "A text imported as a user tool is read as it stands")) << ReadDebugLog(h);
      shown = ImportSettledAfter(shown);
      save(shown, (std::string(step) + "-note.png").c_str());
      input.Press(kImportReturnKeysym);
    }
    // The file dialog's list is white where the workspace behind it is grey.
    for (auto until = ImportClock::now() + std::chrono::seconds(10);
         ImportClock::now() < until && Screen().pixelColor(500, 420) != QColor(Qt::white);
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    }
    shown = ImportSettledAfter(shown);
    save(shown, (std::string(step) + "-file-dialog.png").c_str());
    ASSERT_EQ(Screen().pixelColor(500, 420), QColor(Qt::white)) << "no file dialog";
    input.Click(kFileNameX, kFileNameY);
    input.Type(source);
    input.Press(kImportReturnKeysym);
    ASSERT_TRUE(WaitForImportLogCount(h, "as a new user tool?", round)) << ReadDebugLog(h);
    shown = ImportSettledAfter(shown);
    save(shown, (std::string(step) + "-question.png").c_str());
    input.Press(kImportReturnKeysym);
    ASSERT_TRUE(WaitForImportLogCount(h, "Dialog opened: TUserFileNameDlg", round)) << ReadDebugLog(h);
    shown = ImportSettledAfter(shown);
    save(shown, (std::string(step) + "-name-dialog.png").c_str());
    // The proposed name is the file's, with a number once a tool has it;
    // the second round types the taken name itself.
    if (round == 2) {
      input.Click(kNameFieldX, kNameFieldY);
      input.Press('a', kImportControlKeysym);
      input.Type("Lectures");
    }
    input.Press(kImportReturnKeysym);
  };

  importOnce("2", 1);
  ASSERT_TRUE(WaitForLog(h, "into the new user tool Lectures")) << ReadDebugLog(h);
  const fs::path made = FindImportedUnder(h, "Lectures.qvn7");
  ASSERT_FALSE(made.empty()) << "no user tool was made\n" << ReadDebugLog(h);
  EXPECT_EQ(made.parent_path().filename(), "User Tools");
  // Built from the text, not a blank tool: its words are in it.
  const std::string tool = ReadImportedText(made);
  EXPECT_NE(tool.find("Opening words of the first lecture"), std::string::npos);
  EXPECT_NE(tool.find("Second Lecture"), std::string::npos);
  const fs::path library = FindImportedUnder(h, "User Tool Library.apref");
  ASSERT_FALSE(library.empty()) << ReadDebugLog(h);
  EXPECT_NE(ReadImportedText(library).find(R"("folderrec.path":"User Tools\\Lectures.qvn7")"), std::string::npos)
      << ReadImportedText(library);
  shown = ImportSettledAfter(shown);
  save(shown, "3-imported.png");

  // The same name again is refused, and the first tool stays.
  importOnce("4", 2);
  ASSERT_TRUE(WaitForLog(h, "There is already a user tool named")) << ReadDebugLog(h);
  shown = ImportSettledAfter(shown);
  save(shown, "5-name-taken.png");
  input.Press(kImportReturnKeysym);
  EXPECT_EQ(ReadImportedText(made), tool);
  EXPECT_EQ(ImportLogCount(h, "into the new user tool Lectures"), 1u);

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(UserToolImportStart, ATextFileBecomesAUserToolInTheLibrary) {
  if (std::getenv(kImportFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("user-tool-import");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kImportChildTest, kImportFolderVariable, folder));
  for (const char* name : {"1-start.png", "2-name-dialog.png", "3-imported.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

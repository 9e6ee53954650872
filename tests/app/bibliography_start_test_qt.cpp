// The program started for real on a virtual X display: its start-up makes
// the bibliography from the files shipped with it, copied into the data
// folder, and its shut-down releases it.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kBibliographyVariable[] = "QVN_BIBLIOGRAPHY_START";
constexpr char kBibliographyChildTest[] = "BibliographyStart.OnTheDisplay";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(BibliographyStart, OnTheDisplay) {
  const char* folder = std::getenv(kBibliographyVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the bibliography test";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  WriteHomeText(h, 100);
  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Bibliography made:")) << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
  const std::string log = ReadDebugLog(h);
  // The shipped styles file (four templates of the Simple style, as
  // bibliography and footnote) is read from the data folder's copy.
  EXPECT_NE(log.find("Bibliography made: 0 entries, 2 citation styles"), std::string::npos) << log;
  EXPECT_NE(log.find("p450 INITIALIZATION"), std::string::npos);
  EXPECT_NE(log.find("p450 FINALIZATION"), std::string::npos);
  fs::path copy;
  for (const auto& item : fs::recursive_directory_iterator(h))
    if (item.path().filename() == "Citation Styles.txt") copy = item.path();
  ASSERT_FALSE(copy.empty()) << "no copy of the styles file under the home folder";
  EXPECT_EQ(ReadBytes(copy), ReadBytes(GetResourcesFolderPath() + "Citation Styles.txt"));
  std::ofstream(std::string(folder) + "/debug.log") << log;
}

TEST(BibliographyStart, StartUpMakesTheBibliographyFromTheShippedFiles) {
  if (std::getenv(kBibliographyVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  TTempFolder pictures;
  ASSERT_TRUE(RunTestOnDisplay(kBibliographyChildTest, kBibliographyVariable, PicturesFolder(pictures.Path())));
}

// The library cache met by the program started for real on a virtual X
// display: a first start makes the cache file in the preference folder; a
// cache file whose record count the file cannot hold is found damaged at the
// next start, which goes on and quits normally. Each start leaves a picture
// in the build tree's "pictures/library-cache" folder.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCacheFolderVariable[] = "QVN_LIBRARY_CACHE_PICTURES";
constexpr char kCacheChildTest[] = "LibraryCacheStart.StepsOnTheDisplay";
constexpr char kCacheFileName[] = "Module Version Info.cache";

std::string CacheBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(LibraryCacheStart, StepsOnTheDisplay) {
  const char* folder = DisplaySideFolder(kCacheFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only on an X display, started by the library cache test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  const std::string prefs = h + "Quorvandel Preferences/";

  // A fresh home: the start makes the cache file and fills it.
  const pid_t first = SpawnProgram(program, h, std::string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  // The cache is made at the end of the main start-up step.
  ASSERT_TRUE(WaitForLog(h, "TMyProg.BeginProgram END")) << ReadDebugLog(h);
  EXPECT_TRUE(PaintedScreen().save(QString::fromStdString(pictures + "1-first-start.png"), "PNG"));
  EXPECT_EQ(FinishProgram(first), 0) << ReadDebugLog(h);
  // The library's rows (the fixed rows of a fresh home) are filled in and
  // saved at the end: version 2.
  EXPECT_EQ(CacheBytes(prefs + kCacheFileName).substr(0, 4), std::string("\0\0\0\2", 4));
  fs::rename(h + "Quorvandel Logs", h + "First Logs");

  // Version 2 with a count of two billion records in 12 bytes.
  {
    std::ofstream out(prefs + kCacheFileName, std::ios::binary | std::ios::trunc);
    out << std::string("\0\0\0\2\x7F\xFF\xFF\xFF\0\0\0\0", 12);
  }
  const pid_t second = SpawnProgram(program, h, std::string());
  ASSERT_GT(second, 0);
  ASSERT_TRUE(WaitForLog(h, "TProtoProg.DoDefaultStartup END")) << ReadDebugLog(h);
  EXPECT_TRUE(WaitForLog(h, "Library cache: a count of 2147483647 records does not fit the file")) << ReadDebugLog(h);
  EXPECT_TRUE(PaintedScreen().save(QString::fromStdString(pictures + "2-damaged-cache.png"), "PNG"));
  EXPECT_EQ(FinishProgram(second), 0) << ReadDebugLog(h);
}

TEST(LibraryCacheStart, TheCacheFileIsMadeAndADamagedOneDoesNotStopTheProgram) {
  if (const std::string why = WhyNoDisplayRunFrom(kCacheFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("library-cache");
  ASSERT_TRUE(RunTestOnDisplay(kCacheChildTest, kCacheFolderVariable, folder));
  for (const char* name : {"1-first-start.png", "2-damaged-cache.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

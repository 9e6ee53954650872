// The program started for real on a virtual X display with a highlight file
// whose verse list is longer than its entry pointers: the program takes the
// file for damaged when it opens it at start-up (a pane would otherwise look
// a verse's highlights up through a pointer that is not there, and an erase
// there would take the verse out of the list), and the file stays as it was.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/data_folders.h"
#include "highlights/color_hilite.h"
#include "platform/files/file.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDamagedHiliteFolderVariable[] = "QVN_DAMAGED_HILITE_FOLDER";
constexpr char kDamagedHiliteChildTest[] = "DamagedHighlightFileStart.OnTheDisplay";

fs::path FindHighlightFile(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".hlt") return it->path();
  }
  return {};
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void NoSync() {}

// Writes over the file a corpus group of two verses with one entry pointer.
bool WriteTwoVersesOnePointer(const fs::path& path) {
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(path.parent_path().string());
  file->fName = UStrFromNativePath(path.filename().string());
  SetHiliteSyncHook(&NoSync);
  bool error = false;
  {
    TColorHilite hl(u"", file);
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    rec->fHiliteInfo.corpus = 2;
    rec->fTheTexts.Add("KJVB");
    rec->fAbsRefList.InsertAt(1, TRefListInfoRec(1, 1));
    rec->fAbsRefList.InsertAt(2, TRefListInfoRec(1, 2));
    rec->fVersePtrs.Add(1);
    rec->fVerseTimeStamps.Add(12.5);
    rec->fVerseHiliteInfo.SetHilite(1, 0, 5, 1, 1);
    hl.fCorpusInfo.push_back(std::move(rec));
    hl.WriteFile(error);
  }
  SetHiliteSyncHook(nullptr);
  DisposeTFile(file);
  return !error;
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(DamagedHighlightFileStart, OnTheDisplay) {
  const char* folder = std::getenv(kDamagedHiliteFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the damaged highlight file test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();

  // The first start makes the default highlight file.
  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
  const fs::path path = FindHighlightFile(h);
  ASSERT_FALSE(path.empty()) << "no highlight file was made\n" << ReadDebugLog(h);
  ASSERT_TRUE(WriteTwoVersesOnePointer(path));
  const std::string damaged = FileText(path);

  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  const QImage shown = PaintedScreen();
  EXPECT_TRUE(shown.save(QString::fromStdString(pictures + "1-started.png"), "PNG"));
  EXPECT_TRUE(WaitForLog(h, "Highlight file: 2 verses with 1 entry pointers")) << ReadDebugLog(h);
  EXPECT_EQ(FinishProgram(pid), 0);
  EXPECT_EQ(FileText(path), damaged);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(DamagedHighlightFileStart, AVerseListLongerThanItsPointersIsTakenForDamaged) {
  if (std::getenv(kDamagedHiliteFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("damaged-highlight-file");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kDamagedHiliteChildTest, kDamagedHiliteFolderVariable, folder));
}

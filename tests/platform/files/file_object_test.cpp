#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "platform/files/file_test_temp.h"
#include "platform/files/file.h"

namespace {

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

TEST(FileObjectTest, EachThreadKeepsItsOwnPosition) {
  TTempDir dir;
  std::string data = Digits(200);
  dir.Write("a.bin", data);
  TFile* file = MakeTestFile(dir, "a.bin");
  bool error = false;
  OpenTFile(file, error);
  ASSERT_FALSE(error);

  char a[10];
  ASSERT_TRUE(file->PosReadToBuffOK(a, 0, 10, false));
  char b[4];
  std::thread other([&] { EXPECT_TRUE(file->PosReadToBuffOK(b, 100, 4, false)); });
  other.join();
  EXPECT_EQ(std::string(b, 4), data.substr(100, 4));

  char again[5];
  ASSERT_TRUE(file->PosReadToBuffOK(again, -1, 5, false));
  EXPECT_EQ(std::string(again, 5), data.substr(10, 5));
  EXPECT_EQ(file->GetThreadPosition(), 15);
  // The system pointer follows this thread again for callers of the descriptor.
  int fd = file->GetHandle();
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 15);
  DisposeTFile(file);
  EXPECT_EQ(file, nullptr);
}

TEST(FileObjectTest, ShortReadAtEndFailsAndLeavesNoStaleBytes) {
  TTempDir dir;
  dir.Write("a.bin", Digits(50));
  TFile* file = MakeTestFile(dir, "a.bin");
  bool error = false;
  OpenTFile(file, error);
  TFileHookRecorder hooks;
  char buf[100];
  std::memset(buf, 'X', sizeof buf);
  EXPECT_FALSE(file->PosReadToBuffOK(buf, 40, 100, true));
  EXPECT_EQ(std::string(buf, 10), Digits(50).substr(40));
  EXPECT_EQ(std::string(buf + 10, 90), std::string(90, '\0'));
  EXPECT_EQ(file->GetThreadPosition(), 50);
  EXPECT_EQ(GetLastFileError(), kFileEndOfFileErr);
  ASSERT_EQ(hooks.fAlerts.size(), 1u);

  int64_t got = -1;
  EXPECT_TRUE(file->PosReadUpToOK(buf, 45, 100, &got, false));
  EXPECT_EQ(got, 5);
  DisposeTFile(file);
}

TEST(FileObjectTest, PositionsPastFourGigabytes) {
  TTempDir dir;
  dir.Write("big.bin", "");
  TFile* file = MakeTestFile(dir, "big.bin");
  bool error = false;
  OpenTFile(file, error);
  const int64_t far = (int64_t{5} << 30) + 3;  // sparse: no real disk use
  ASSERT_TRUE(file->PosWriteFromBuffOK("tail", far, 4, false));
  EXPECT_EQ(GetTFilePos(file, error), far + 4);
  EXPECT_EQ(GetTFileSize(file, error), far + 4);
  SetTFilePos(file, 2, error, -4);
  char buf[4];
  ASSERT_TRUE(file->PosReadToBuffOK(buf, -1, 4, false));
  EXPECT_EQ(std::string(buf, 4), "tail");
  EXPECT_FALSE(error);
  DisposeTFile(file);
}

TEST(FileObjectTest, PositioningRules) {
  TTempDir dir;
  dir.Write("a.bin", Digits(20));
  TFile* file = MakeTestFile(dir, "a.bin");
  EXPECT_FALSE(file->SetPositionOK(0));  // no handle
  bool error = false;
  OpenTFile(file, error);
  TFileHookRecorder hooks;
  EXPECT_FALSE(file->SetPositionOK(-2));
  ASSERT_EQ(hooks.fLog.size(), 1u);
  EXPECT_NE(hooks.fLog[0].find("negative position"), std::string::npos);

  EXPECT_TRUE(file->SetPositionOK(7));
  EXPECT_TRUE(file->SetPositionOK(-1));
  EXPECT_EQ(file->GetThreadPosition(), 7);
  SetTFilePos(file, 1, error, 3);
  EXPECT_EQ(GetTFilePos(file, error), 10);
  SetTFilePos(file, 2, error, -4);
  EXPECT_EQ(GetTFilePos(file, error), 16);
  SetTFilePos(file, 9, error, 5);
  EXPECT_EQ(GetTFilePos(file, error), 0);
  EXPECT_FALSE(error);
  SetTFilePos(file, 2, error, -21);  // before the start, not "own position"
  EXPECT_TRUE(error);
  EXPECT_EQ(GetTFilePos(file, error), 0);
  DisposeTFile(file);
}

TEST(FileObjectTest, OpenFailuresFollowTheOptionBits) {
  TTempDir dir;
  dir.MkDir("sub");
  TFileHookRecorder hooks;
  TFile* folder = new TFile();
  folder->fIsFolder = true;
  folder->fFolderPath = folder->fName = dir.UPath("sub");

  struct Case {
    TFile* file;
    uint32_t options;
    size_t alerts;
  };
  TFile* missing = MakeTestFile(dir, "missing.bin");
  const Case cases[] = {
      {folder, kOpenShowAlert, 1},
      {folder, 0, 0},
      {folder, kOpenShowAlert | kOpenLogOnly, 0},
      {missing, kOpenShowAlert, 0},
      {missing, 0, 0},
  };
  for (const Case& c : cases) {
    hooks.fAlerts.clear();
    bool error = false;
    OpenFileWithOptions(c.file, c.options, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(hooks.fAlerts.size(), c.alerts);
    EXPECT_FALSE(IsTFileOpen(c.file));
  }
  hooks.fAlerts.clear();
  bool error = false;
  OpenFileWithOptions(folder, kOpenShowAlert, error);
  ASSERT_EQ(hooks.fAlerts.size(), 1u);
  EXPECT_EQ(hooks.fAlerts[0], kFileIsFolderErr);
  DisposeTFile(folder);
  DisposeTFile(missing);
}

TEST(FileObjectTest, ReadOnlyFileOpensForReading) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TTempDir dir;
  dir.Write("ro.bin", "abc");
  chmod(dir.Path("ro.bin").c_str(), 0444);
  TFile* file = MakeTestFile(dir, "ro.bin");
  bool error = false;
  OpenFileWithOptions(file, 0, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(IsTFileOpen(file));
  EXPECT_FALSE(IsTFileWritable(file));
  DisposeTFile(file);
}

TEST(FileObjectTest, BusyProgramFileOpensReadOnly) {
  // A running program cannot be opened for writing, not even by root.
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  ASSERT_GT(n, 0);
  std::string exe(path, static_cast<size_t>(n));
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(exe.substr(0, exe.rfind('/')));
  file->fName = UStrFromNativePath(exe.substr(exe.rfind('/') + 1));
  bool error = false;
  OpenFileWithOptions(file, 0, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(IsTFileOpen(file));
  EXPECT_FALSE(IsTFileWritable(file));
  OpenFileWithOptions(file, 0, error);  // already open: still read-only
  EXPECT_FALSE(IsTFileWritable(file));
  char head[4];
  EXPECT_TRUE(file->PosReadToBuffOK(head, 0, 4, false));
  EXPECT_EQ(std::string(head + 1, 3), "ELF");
  DisposeTFile(file);
}

TEST(FileObjectTest, NilObjectsAreTolerated) {
  TFile* none = nullptr;
  CloseTFile(none, true);
  DisposeTFile(none);
  bool error = false;
  OpenTFile(none, error);
  EXPECT_TRUE(error);
  error = false;
  EXPECT_EQ(GetTFileSize(none, error), -1);
  EXPECT_TRUE(error);
  EXPECT_FALSE(IsTFileOpen(none));
  EXPECT_FALSE(IsTFileNew(none));
  EXPECT_FALSE(IsTFileWritable(none));
  EXPECT_FALSE(SeekTFile(none, 0));
}

TEST(FileObjectTest, SizesOfFilesFoldersAndBundles) {
  TTempDir dir;
  dir.Write("a.bin", Digits(30));
  dir.Write("lib/x.txt", Digits(5));
  dir.Write("lib/deep/y.txt", Digits(7));
  dir.Write("Book.atext/content", Digits(11));
  TFile* file = MakeTestFile(dir, "a.bin");
  bool error = false;
  EXPECT_EQ(GetTFileSize(file, error), 30);
  EXPECT_FALSE(IsTFileOpen(file));  // measured without being left open

  SetFileSize(file, false, error, 12);
  EXPECT_FALSE(error);
  EXPECT_EQ(GetTFileSize(file, error), 12);
  EXPECT_EQ(GetTFilePos(file, error), 12);
  EXPECT_TRUE(IsTFileOpen(file));

  TFile* folder = new TFile();
  folder->fIsFolder = true;
  folder->fFolderPath = folder->fName = dir.UPath("lib");
  EXPECT_EQ(GetTFileSize(folder, error), 12);
  TFile* bundle = MakeTestFile(dir, "Book.atext");
  EXPECT_EQ(GetTFileSize(bundle, error), 11);
  EXPECT_FALSE(error);

  TFile* missing = MakeTestFile(dir, "none");
  EXPECT_EQ(GetTFileSize(missing, error), -1);
  EXPECT_TRUE(error);
  for (TFile* f : {file, folder, bundle, missing}) DisposeTFile(f);
}

TEST(FileObjectTest, CloseKeepsPositionsAndReopenReads) {
  TTempDir dir;
  dir.Write("a.bin", Digits(20));
  TFile* file = MakeTestFile(dir, "a.bin");
  bool error = false;
  OpenTFileReadOnly(file, error);
  char buf[3];
  ASSERT_TRUE(file->PosReadToBuffOK(buf, 5, 3, false));
  CloseTFile(file, true);
  EXPECT_FALSE(IsTFileOpen(file));
  EXPECT_EQ(file->GetThreadPosition(), 8);
  OpenTFileReadOnly(file, error);
  EXPECT_FALSE(file->PosWriteFromBuffOK("zz", 0, 2, false));  // read-only handle
  CloseTFile(file, false);
  OpenTFile(file, error);
  ASSERT_TRUE(file->PosWriteFromBuffOK("zz", 0, 2, false));
  EXPECT_FALSE(error);
  DisposeTFile(file);
  EXPECT_EQ(dir.Read("a.bin").substr(0, 3), "zz2");
}

TEST(FileObjectTest, ForeignThreadFollowsItsOwnPlace) {
  TTempDir dir;
  dir.Write("a.bin", Digits(20));
  TFile* file = MakeTestFile(dir, "a.bin");
  bool error = false;
  OpenTFile(file, error);
  ASSERT_TRUE(file->SetPositionOK(12));
  std::thread other([&] {
    // A thread that never positioned starts at 0, whatever the opener did.
    EXPECT_EQ(file->GetThreadPosition(), 0);
    char c;
    EXPECT_TRUE(file->PosReadToBuffOK(&c, -1, 1, false));
    EXPECT_EQ(c, '0');
  });
  other.join();
  char c;
  EXPECT_TRUE(file->PosReadToBuffOK(&c, -1, 1, false));
  EXPECT_EQ(c, '2');
  DisposeTFile(file);
}

}  // namespace

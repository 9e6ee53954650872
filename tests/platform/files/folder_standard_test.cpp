#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/file_test_temp.h"
#include "foundation/data_folders.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"

namespace {

// Keeps an environment variable for the test's length.
class TEnvScope {
 public:
  TEnvScope(const char* name, const std::string& value) : fName(name) {
    const char* old = std::getenv(name);
    fHad = old != nullptr;
    if (fHad) fOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~TEnvScope() {
    if (fHad) {
      setenv(fName, fOld.c_str(), 1);
    } else {
      unsetenv(fName);
    }
  }

 private:
  const char* fName;
  std::string fOld;
  bool fHad = false;
};

class TOverrideScope {
 public:
  explicit TOverrideScope(const std::string& folder) { SetPathOverride(folder); }
  ~TOverrideScope() { SetPathOverride(""); }
};

TEST(FolderStandardTest, EverythingLiesInsideThePathOverride) {
  TTempDir dir;
  TOverrideScope over(dir.Path("over"));
  struct Case {
    int16_t type;
    std::u16string want;
  };
  const Case cases[] = {{kDocumentsFolderType, dir.UPath("over")},
                        {kSupportFilesFolderType, dir.UPath("over")},
                        {kLocalDataFolderType, dir.UPath("over")},
                        {kTempFolderType, dir.UPath("over/Temp")},
                        {kCachesFolderType, dir.UPath("over/Caches")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TFile* folder = nullptr;
    bool error = true;
    GetDomainTypeFolder(nullptr, false, c.type, folder, error);
    EXPECT_FALSE(error);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->fIsFolder);
    EXPECT_EQ(folder->fFolderPath, c.want);
    DisposeTFile(folder);
  }
  EXPECT_EQ(SharedAppDataFolderPath(), dir.UPath("over"));
}

TEST(FolderStandardTest, SystemFoldersWithoutOverride) {
  TTempDir dir;
  SetPathOverride("");
  TEnvScope data("XDG_DATA_HOME", dir.Path("data"));
  TEnvScope docs("XDG_DOCUMENTS_DIR", dir.Path("docs"));
  TFile* folder = nullptr;
  bool error = false;
  GetDomainTypeFolder(nullptr, false, kCachesFolderType, folder, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(folder, nullptr);
  GetDomainTypeFolder(nullptr, false, 42, folder, error);
  EXPECT_TRUE(error);

  GetDomainTypeFolder(nullptr, false, kLocalDataFolderType, folder, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(folder->fFolderPath, dir.UPath("data/") + DataFolderName());
  EXPECT_TRUE(PathIsFolder(folder->fFolderPath));  // made on first use
  DisposeTFile(folder);

  GetDomainTypeFolder(nullptr, false, kDocumentsFolderType, folder, error);
  EXPECT_EQ(folder->fFolderPath, dir.UPath("docs"));
  DisposeTFile(folder);
  GetDomainTypeFolder(nullptr, false, kSharedDataFolderType, folder, error);
  EXPECT_EQ(folder->fFolderPath, dir.UPath("data"));
  DisposeTFile(folder);
  GetDomainTypeFolder(nullptr, false, kTempFolderType, folder, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(PathIsFolder(folder->fFolderPath));
  DisposeTFile(folder);
}

TEST(FolderStandardTest, CreatedFoldersAreNeverWritableByOthers) {
  TTempDir dir;
  const mode_t old = umask(0);
  EXPECT_TRUE(CreateDirBW(dir.UPath("shared")));
  EXPECT_FALSE(CreateDirBW(dir.UPath("shared")));  // already there: not created now
  EXPECT_FALSE(CreateDirBW(dir.UPath("no/such/parent")));
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(dir.Path("shared").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u);
}

TEST(FolderStandardTest, TempOnTheReferencesFileSystem) {
  TTempDir dir;
  dir.Write("vol/a/b/file.txt", "x");
  TFile* ref = new TFile();
  InitTFile(ref, dir.UPath("vol/a/b/file.txt"));
  std::u16string path;
  ASSERT_TRUE(CreateTempOnSameDrive(ref, dir.UPath("vol") + u"/", path));
  EXPECT_EQ(path, dir.UPath("vol/temp"));
  EXPECT_TRUE(PathIsFolder(path));

  // A "temp" that is a link (someone else's trap) is passed over.
  TTempDir other;
  TTempDir vol2;
  vol2.Write("a/b/file.txt", "x");
  ASSERT_EQ(symlink(other.Path().c_str(), vol2.Path("temp").c_str()), 0);
  InitTFile(ref, vol2.UPath("a/b/file.txt"));
  ASSERT_TRUE(CreateTempOnSameDrive(ref, vol2.UPath() + u"/", path));
  EXPECT_EQ(path, vol2.UPath("a/temp"));
  DisposeTFile(ref);
}

TEST(FolderStandardTest, CleanupProgramIsCopiedWhenMissingOrOlder) {
  TTempDir dir;
  dir.Write("bin/QvnCleanup", "v2");
  const std::u16string source = dir.UPath("bin/QvnCleanup");
  const std::u16string shared = dir.UPath("shared");
  const std::string target = dir.Path("shared/QuorvandelFinalClean/QvnCleanup");
  EXPECT_TRUE(CopyCleanupUtility(source, shared));
  EXPECT_EQ(dir.Read("shared/QuorvandelFinalClean/QvnCleanup"), "v2");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  dir.Write("bin/QvnCleanup", "v3");
  EXPECT_FALSE(CopyCleanupUtility(source, shared));  // same day: kept
  EXPECT_EQ(dir.Read("shared/QuorvandelFinalClean/QvnCleanup"), "v2");

  TFile* copy = new TFile();
  InitTFile(copy, UStrFromNativePath(target));
  ASSERT_TRUE(SetTFileModifyDateOK(copy, 0));  // dated 2001
  EXPECT_TRUE(CopyCleanupUtility(source, shared));
  EXPECT_EQ(dir.Read("shared/QuorvandelFinalClean/QvnCleanup"), "v3");
  DisposeTFile(copy);
  EXPECT_FALSE(CopyCleanupUtility(dir.UPath("bin/missing"), shared));
}

TEST(FolderStandardTest, CleanupProgramIsNotTakenFromTheCurrentFolder) {
  const std::string own = GetProgramFolderPath() + "QvnCleanup";
  if (access(own.c_str(), F_OK) == 0) GTEST_SKIP() << "the program folder has its own copy";
  TTempDir dir;
  dir.Write("QvnCleanup", "planted");
  TOverrideScope over(dir.Path("over"));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  CheckAndMoveCleanupUtility();
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_FALSE(dir.Exists("over/QuorvandelFinalClean/QvnCleanup"));
}

}  // namespace

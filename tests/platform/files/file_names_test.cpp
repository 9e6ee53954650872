#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_test_temp.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"

namespace {

TFile* FolderObject(const std::u16string& path) {
  auto* folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, path);
  return folder;
}

TEST(FileNamesTest, NamesAndExtensions) {
  struct Case {
    const char16_t* name;
    const char16_t* ext;
    const char16_t* noExt;
  };
  const Case cases[] = {
      {u"KJV.atext", u"atext", u"KJV"},  {u"a. b", u"", u"a. b"},  {u"a.b", u"", u"a.b"},
      {u"a.bc", u"bc", u"a"},            {u"trail.", u"", u"trail."}, {u".hidden", u"", u".hidden"},
      {u"x.tar.gz", u"gz", u"x.tar"},    {u"none", u"", u"none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    TFile file;
    file.fName = c.name;
    EXPECT_EQ(GetTFileExt(&file), c.ext);
    EXPECT_EQ(GetTFileNameNoExt(&file), c.noExt);
  }
  EXPECT_EQ(GetTFileName(nullptr), u"");
  EXPECT_EQ(GetTFileNameNoExtMac(nullptr), "");

  TFile* folder = FolderObject(u"/data/Library/");
  EXPECT_EQ(GetTFileName(folder), u"Library");
  DisposeTFile(folder);
}

TEST(FileNamesTest, PathsAndRelativePaths) {
  TFile file;
  file.fFolderPath = u"/data/lib";
  file.fName = u"KJV.atext";
  std::u16string path;
  EXPECT_TRUE(GetTFilePath(&file, path));
  EXPECT_EQ(path, u"/data/lib/KJV.atext");
  file.fName = u"/data/lib";
  GetTFilePath(&file, path);
  EXPECT_EQ(path, u"/data/lib");
  EXPECT_FALSE(GetTFilePath(nullptr, path));
  EXPECT_EQ(path, u"");

  // A folder object made for a named subfolder: paths relative to its parent.
  TTempDir dir;
  TFile* root = FolderObject(dir.UPath());
  TFile* sub = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(CreateFolderInFolderOK(u"Notes", u"Notes", root, err, sub));
  TFile* inner = nullptr;
  ASSERT_TRUE(CreateFileInFolderOK(u"a.txt", sub, err, inner));
  EXPECT_TRUE(GetTFileRelativePath(sub, inner, path));
  EXPECT_EQ(path, u"Notes/a.txt");
  // An object whose base is its own path keeps its whole path.
  EXPECT_TRUE(GetTFileRelativePath(root, inner, path));
  EXPECT_EQ(path, u"/Notes/a.txt");
  TFile* none = nullptr;
  EXPECT_FALSE(GetTFileRelativePath(root, none, path));
  for (TFile* f : {root, sub, inner}) DisposeTFile(f);
}

TEST(FileNamesTest, LegacyColonPaths) {
  EXPECT_EQ(MacPathToWindowsPath(u"Disk/Users:bob:notes.txt"), u"/Users/bob/notes.txt");
  EXPECT_EQ(MacPathToWindowsPath(u"Folder:Sub:Name"), u"Folder/Sub/Name");
  EXPECT_EQ(MacPathToWindowsPathMac("D/a:b"), "/a/b");
}

TEST(FileNamesTest, ExistenceTests) {
  TTempDir dir;
  dir.Write("lib/a.txt", "x");
  dir.MkDir("lib/sub");
  dir.MkDir("empty");
  TFile* lib = FolderObject(dir.UPath("lib"));
  TFile* empty = FolderObject(dir.UPath("empty"));
  TFile* missing = FolderObject(dir.UPath("missing"));

  EXPECT_TRUE(FileExistsInFileSystem(lib));
  EXPECT_FALSE(FileExistsInFileSystem(missing));
  EXPECT_TRUE(FolderIsEmpty(empty));
  EXPECT_FALSE(FolderIsEmpty(lib));
  EXPECT_FALSE(FolderIsEmpty(missing));
  EXPECT_FALSE(FolderIsEmpty(nullptr));

  struct Case {
    const char16_t* name;
    bool item;
    bool file;
  };
  const Case cases[] = {{u"a.txt", true, true},  {u"sub", true, false},
                        {u"nope", false, false}, {u"../lib/a.txt", false, false},
                        {u"sub/../a.txt", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ItemExistsInFolder(c.name, lib), c.item);
    EXPECT_EQ(FileExistsInFolder(c.name, lib), c.file);
  }
  EXPECT_TRUE(ItemExistsInFolder(u"anything", nullptr));
  EXPECT_TRUE(FileExistsInFolderMac("a.txt", lib));

  TFile* file = MakeTestFile(dir, "lib/a.txt");
  InitTFile(file, dir.UPath("lib/a.txt"));
  EXPECT_TRUE(FileExistsInFileSystem(file));
  EXPECT_TRUE(IsTFileInFolder(file, lib));
  EXPECT_FALSE(IsTFileInFolder(file, empty));
  EXPECT_FALSE(IsTFileInFolder(nullptr, lib));
  EXPECT_TRUE(PathIsFolder(dir.UPath("lib")));
  EXPECT_FALSE(PathIsFolder(dir.UPath("lib/a.txt")));
  EXPECT_TRUE(TFilesOnSameVolume(file, lib));
  EXPECT_FALSE(TFilesOnSameVolume(file, missing));
  EXPECT_EQ(TFilePairStubOK(file, lib), -1);
  for (TFile* f : {lib, empty, missing, file}) DisposeTFile(f);
}

TEST(FileNamesTest, NamesFromOutsideStayInTheirFolder) {
  struct Case {
    const char16_t* name;
    bool item;
    bool relative;
  };
  const Case cases[] = {{u"a.txt", true, true},   {u"..", false, false},  {u".", false, true},
                        {u"a/b", false, true},    {u"/etc", false, false}, {u"", false, false},
                        {u"a/../../b", false, false}, {u"..a", true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeItemName(c.name), c.item);
    EXPECT_EQ(IsSafeRelativePath(c.name), c.relative);
  }
  EXPECT_FALSE(IsSafeItemName(std::u16string(u"a\0b", 3)));
}

TEST(FileNamesTest, DrivesAndRoots) {
  EXPECT_TRUE(IsDriveLetterPath(u"C:\\x"));
  EXPECT_FALSE(IsDriveLetterPath(u"1:\\x"));
  EXPECT_FALSE(IsDriveLetterPath(u"C:"));
  std::u16string root;
  GetDriveRootOfPath(u"d:\\Modules\\x", root);
  EXPECT_EQ(root, u"d:\\");
  GetDriveRootOfPath(u"\\\\server\\share\\x", root);
  EXPECT_EQ(root, u"\\\\server\\");
  GetDriveRootOfPath(u"/", root);
  EXPECT_EQ(root, u"/");
}

TEST(FileNamesTest, DatesCountFrom2001) {
  TTempDir dir;
  dir.Write("a.txt", "x");
  TFile* file = MakeTestFile(dir, "a.txt");
  double date = -1;
  EXPECT_TRUE(SetTFileModifyDateOK(file, 0));
  struct stat st;
  ASSERT_EQ(stat(dir.Path("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 978307200);
  EXPECT_TRUE(SetTFileModifyDateOK(file, 123456.5));
  EXPECT_TRUE(GetTFileModifyDateOK(file, date));
  EXPECT_DOUBLE_EQ(date, 123456.5);

  TFile* missing = MakeTestFile(dir, "none.txt");
  EXPECT_TRUE(GetTFileModifyDateOK(missing, date));
  EXPECT_EQ(date, 0);
  TFileHookRecorder hooks;
  EXPECT_FALSE(SetTFileModifyDateOK(missing, 5));
  EXPECT_EQ(hooks.fAlerts.size(), 1u);
  if (GetTFileCreationDateOK(file, date)) {
    EXPECT_GT(date, 0);
  }
  DisposeTFile(file);
  DisposeTFile(missing);
}

}  // namespace

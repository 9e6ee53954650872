#include <gtest/gtest.h>

#include <deque>

#include "platform/files/file_test_temp.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"

namespace {

class FileMakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolder = new TFile();
    fFolder->fIsFolder = true;
    InitTFile(fFolder, fDir.UPath());
  }
  void TearDown() override {
    DisposeTFile(fFolder);
    for (TFile*& f : fMade) DisposeTFile(f);
  }
  TFile*& Slot() {
    fMade.push_back(nullptr);
    return fMade.back();
  }
  TTempDir fDir;
  TFile* fFolder = nullptr;
  std::deque<TFile*> fMade;
};

TEST_F(FileMakeTest, InitSplitsPaths) {
  TFile file;
  InitTFile(&file, u"/data/lib/KJV.qvn1");
  EXPECT_EQ(file.fName, u"KJV.qvn1");
  EXPECT_EQ(file.fFolderPath, u"/data/lib");
  EXPECT_EQ(file.fBaseFolderPath, u"/data/lib");
  EXPECT_EQ(file.fParentPath, u"/data");
  EXPECT_TRUE(file.fSwap);
  InitTFile(&file, u"/top.txt");
  EXPECT_EQ(file.fFolderPath, u"");
  EXPECT_EQ(TFileFullPath(&file), u"/top.txt");

  TFile folder;
  folder.fIsFolder = true;
  InitTFile(&folder, u"/data/lib");
  EXPECT_EQ(folder.fName, u"/data/lib");
  EXPECT_EQ(folder.fFolderPath, u"/data/lib");
  EXPECT_EQ(folder.fParentPath, u"/data");
}

TEST_F(FileMakeTest, NamesInsideFolders) {
  fDir.Write("KJV.atext/data", "x");
  fDir.Write("Notes/a.txt", "x");
  fDir.Write("b.txt", "bb");
  int16_t err = 99;

  TFile*& file = Slot();
  ASSERT_TRUE(CreateFileInFolderOK(u"b.txt", fFolder, err, file));
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(file->fIsFolder);
  EXPECT_EQ(TFileFullPath(file), fDir.UPath("b.txt"));
  EXPECT_EQ(file->fFileType, 1u);

  TFile*& bundle = Slot();
  ASSERT_TRUE(CreateFileInFolderOK(u"KJV.atext", fFolder, err, bundle));
  EXPECT_TRUE(bundle->fIsFolder);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(GetTFileName(bundle), u"KJV.atext");
  EXPECT_EQ(GetTFileNameNoExt(bundle), u"KJV");
  EXPECT_EQ(bundle->fFolderPath, fDir.UPath("KJV.atext") + u"/");

  // A folder named with a trailing "/" that does not exist is not created.
  TFile*& later = Slot();
  ASSERT_TRUE(CreateFileInFolderOK(u"Later/", fFolder, err, later));
  EXPECT_EQ(err, kFileNotFoundErr);
  EXPECT_TRUE(later->fIsFolder);
  EXPECT_FALSE(fDir.Exists("Later"));

  TFile*& full = Slot();
  ASSERT_TRUE(CreateFileInFolderOK(fDir.UPath("Notes/a.txt"), bundle, err, full));
  EXPECT_EQ(TFileFullPath(full), fDir.UPath("Notes/a.txt"));

  TFile*& missing = Slot();
  ASSERT_TRUE(CreateFileInFolderOK(u"gone.txt", fFolder, err, missing));
  EXPECT_EQ(err, kFileNotFoundErr);

  // Legacy "Sub:Name" names point into the subfolder.
  TFile*& legacy = Slot();
  ASSERT_TRUE(CreateFileInFolderMacOK("Notes:a.txt", fFolder, err, legacy));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(TFileFullPath(legacy), fDir.UPath("Notes/a.txt"));
}

TEST_F(FileMakeTest, NamesThatClimbOutAreRefused) {
  int16_t err = 0;
  const char16_t* bad[] = {u"../escape.txt", u"Notes/../../x", u"../up/"};
  for (const char16_t* name : bad) {
    TFile*& file = Slot();
    EXPECT_FALSE(CreateFileInFolderOK(name, fFolder, err, file));
    EXPECT_NE(err, 0);
    EXPECT_EQ(file, nullptr);
  }
  TFile*& sub = Slot();
  EXPECT_FALSE(CreateFolderInFolderOK(u"../made", u"made", fFolder, err, sub));
  TFile*& byPath = Slot();
  EXPECT_FALSE(GetFileInFolderByPathOK(u"../x", fFolder, byPath));
  EXPECT_EQ(byPath, nullptr);
}

TEST_F(FileMakeTest, NameWithoutExtensionTakesItFromDisk) {
  fDir.Write("Genesis.qvn1", "x");
  TFile*& file = Slot();
  int16_t err = 0;
  ASSERT_TRUE(CreateFileFromParentFolderOK(fDir.UPath("Genesis"), fDir.UPath(), false, err, file));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(file->fName, u"Genesis.qvn1");
  EXPECT_EQ(file->fFileType, 11u);
}

TEST_F(FileMakeTest, FoldersCreatedOnDemand) {
  int16_t err = 0;
  TFile*& sub = Slot();
  ASSERT_TRUE(CreateFolderInFolderOK(u"Backups", u"Backups", fFolder, err, sub));
  EXPECT_TRUE(fDir.Exists("Backups"));
  EXPECT_TRUE(IsTFileNew(sub));
  EXPECT_EQ(sub->fFolderPath, fDir.UPath("Backups") + u"/");
  EXPECT_EQ(sub->fParentPath, fDir.UPath() + u"/");
  EXPECT_EQ(sub->fBaseFolderPath, u"Backups");

  TFile*& again = Slot();
  ASSERT_TRUE(CreateFolderInFolderOK(u"Backups", u"Backups", fFolder, err, again));
  EXPECT_FALSE(IsTFileNew(again));

  TFile*& parent = Slot();
  bool failed = false;
  GetParentFolder(sub, parent, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(parent->fFolderPath, fDir.UPath());

  // The parent of a file in a deleted folder cannot be had.
  TFile*& orphan = Slot();
  orphan = new TFile();
  InitTFile(orphan, fDir.UPath("Gone/x.txt"));
  TFile*& none = Slot();
  GetParentFolder(orphan, none, failed);
  EXPECT_TRUE(failed);
}

TEST_F(FileMakeTest, FullPathsAndCopies) {
  fDir.Write("lib/a.txt", "x");
  int16_t err = 0;
  TFile*& folder = Slot();
  ASSERT_TRUE(GetFileFromFullPathOK(fDir.UPath("lib") + u"/", err, folder));
  EXPECT_TRUE(folder->fIsFolder);
  EXPECT_EQ(folder->fFolderPath, fDir.UPath("lib"));

  TFile*& file = Slot();
  ASSERT_TRUE(GetFileInFolderByPathOK(u"a.txt", folder, file));
  TFile*& copy = Slot();
  ASSERT_TRUE(DuplicateTFileOK(file, err, copy));
  EXPECT_EQ(TFileFullPath(copy), TFileFullPath(file));
  TFile*& folderCopy = Slot();
  CopyTFileObject(folder, folderCopy);
  EXPECT_TRUE(folderCopy->fIsFolder);
  EXPECT_EQ(folderCopy->fFolderPath, folder->fFolderPath);

  TFile*& ref = Slot();
  ASSERT_TRUE(CreateFileFromFileRefOK(fDir.UPath("lib/a.txt"), false, err, ref));
  EXPECT_EQ(ref->fName, u"");
  EXPECT_EQ(ref->fFolderPath, fDir.UPath("lib"));

  TFile*& exe = Slot();
  ASSERT_TRUE(CreateExecutableFileOK(exe));
  EXPECT_TRUE(FileExistsInFileSystem(exe));
  TFile*& exeFolder = Slot();
  ASSERT_TRUE(SetQuorvandelExeFolderOK(u"", exeFolder));
  EXPECT_EQ(exeFolder->fFolderPath, exe->fFolderPath);
}

TEST_F(FileMakeTest, NewDataFilesGetTheirTypesExtension) {
  TFile*& file = Slot();
  ASSERT_TRUE(GetNewFileFromRefFileOK(u"Notes", 13, fFolder, kOpenCreate, file));
  EXPECT_TRUE(IsTFileNew(file));
  EXPECT_TRUE(IsTFileOpen(file));
  EXPECT_EQ(file->fName, u"Notes.quorva");
  EXPECT_TRUE(fDir.Exists("Notes.quorva"));

  TFile*& again = Slot();
  ASSERT_TRUE(GetNewFileFromRefFileOK(u"Notes", 13, fFolder, kOpenCreate, again));
  EXPECT_FALSE(IsTFileNew(again));
  EXPECT_TRUE(IsTFileOpen(again));
  EXPECT_EQ(again->fFileType, 13u);

  TFile*& alt = Slot();
  ASSERT_TRUE(GetNewFileFromRefFileOK(u"Old.zazorovo", 15, fFolder, kOpenCreate, alt));
  EXPECT_EQ(alt->fName, u"Old.zazorovo");

  // Without the create option the third argument is the file itself.
  TFile* existing = MakeTestFile(fDir, "Old.zazorovo");
  TFile* same = nullptr;
  ASSERT_TRUE(GetNewFileFromRefFileOK(u"", 15, existing, 0, same));
  EXPECT_EQ(same, existing);
  DisposeTFile(existing);
}

TEST_F(FileMakeTest, FreeNames) {
  fDir.Write("Note.txt", "x");
  fDir.Write("Note1.txt", "x");
  TFile*& file = Slot();
  file = MakeTestFile(fDir, "Note.txt");
  std::u16string result;
  EXPECT_EQ(GetUniqueFileName(u"Note.txt", fFolder, file, result), kFileNotFoundErr);
  EXPECT_EQ(result, u"Note2.txt");
  EXPECT_EQ(file->fName, u"Note2.txt");
  TFile* none = nullptr;
  EXPECT_EQ(GetUniqueFileName(u"x.txt", fFolder, none, result), 0);
  EXPECT_EQ(result, u"x.txt");

  fDir.Write(".1Note.txt", "x");
  TFile*& dotted = Slot();
  dotted = MakeTestFile(fDir, "Note.txt");
  EXPECT_TRUE(GetFreeDotNumberedNameOK(dotted));
  EXPECT_EQ(dotted->fName, u".2Note.txt");

  TFile*& repoint = Slot();
  repoint = MakeTestFile(fDir, "Note.txt");
  EXPECT_EQ(RepointTFileMac(repoint, "Note1.txt"), 0);
  EXPECT_EQ(RepointTFileMac(repoint, "Nope.txt"), kFileNotFoundErr);
  EXPECT_NE(RepointTFileMac(repoint, "../Note.txt"), 0);
  EXPECT_EQ(RepointTFileMac(nullptr, "x"), -1);
}

TEST_F(FileMakeTest, VolumesAndResources) {
  int16_t err = 0;
  TFile*& onVolume = Slot();
  ASSERT_TRUE(GetFileOnNamedVolumeOK("self:status", "proc", err, onVolume));
  EXPECT_EQ(TFileFullPath(onVolume), u"/proc/self/status");
  EXPECT_EQ(err, 0);
  TFile*& outside = Slot();
  EXPECT_FALSE(GetFileOnNamedVolumeOK("..:..:etc:passwd", "proc", err, outside));
  TFile*& noVolume = Slot();
  EXPECT_FALSE(GetFileOnNamedVolumeOK("a:b", "no such volume label", err, noVolume));

  // Looking a name up in the Resources folder makes nothing on disk.
  TFile*& resource = Slot();
  ASSERT_TRUE(GetResourcesFileOK("no-such-resource.txt", "", false, err, resource));
  EXPECT_EQ(err, kFileNotFoundErr);
  EXPECT_EQ(GetTFileName(resource), u"no-such-resource.txt");
}

}  // namespace

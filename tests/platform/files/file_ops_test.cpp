#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "platform/files/file_test_temp.h"
#include "foundation/data_folders.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"

namespace {

class FileOpsTest : public ::testing::Test {
 protected:
  ~FileOpsTest() override {
    for (TFile*& f : fMade) DisposeTFile(f);
  }
  TFile* Raw(const std::string& rel) {
    auto* file = new TFile();
    InitTFile(file, fDir.UPath(rel));
    return file;
  }
  TFile* File(const std::string& rel) {
    fMade.push_back(Raw(rel));
    return fMade.back();
  }
  TFile* Folder(const std::string& rel) {
    fDir.MkDir(rel);
    auto* folder = new TFile();
    folder->fIsFolder = true;
    InitTFile(folder, fDir.UPath(rel));
    fMade.push_back(folder);
    return folder;
  }
  TFile*& Slot(TFile* value) {
    fMade.push_back(value);
    return fMade.back();
  }
  TTempDir fDir;
  std::deque<TFile*> fMade;
};

TEST_F(FileOpsTest, DeletingFilesAndFolders) {
  fDir.Write("open.txt", "x");
  TFile* open = File("open.txt");
  bool error = false;
  OpenTFile(open, error);
  TFileHookRecorder hooks;
  DeleteTFile(open, true, error);
  EXPECT_TRUE(error);
  ASSERT_EQ(hooks.fAlerts.size(), 1u);
  EXPECT_EQ(hooks.fAlerts[0], kFileBusyErr);
  EXPECT_TRUE(fDir.Exists("open.txt"));

  fDir.Write("ro.txt", "x");
  chmod(fDir.Path("ro.txt").c_str(), 0444);
  EXPECT_TRUE(DeleteTFileQuietOK(File("ro.txt")));
  EXPECT_FALSE(fDir.Exists("ro.txt"));
  EXPECT_FALSE(DeleteTFileQuietOK(File("ro.txt")));
  EXPECT_FALSE(DeleteTFileQuietOK(nullptr));

  fDir.Write("tree/a/b/c.txt", "x");
  fDir.Write("tree/d.txt", "x");
  EXPECT_TRUE(DeleteTFileQuietOK(Folder("tree")));
  EXPECT_FALSE(fDir.Exists("tree"));
}

TEST_F(FileOpsTest, DeletingAFolderNeverFollowsItsLinks) {
  fDir.Write("keep/precious.txt", "x");
  fDir.Write("doomed/own.txt", "x");
  ASSERT_EQ(symlink(fDir.Path("keep").c_str(), fDir.Path("doomed/link").c_str()), 0);
  EXPECT_EQ(DeleteFolderAndContent(fDir.UPath("doomed")), 0);
  EXPECT_FALSE(fDir.Exists("doomed"));
  EXPECT_TRUE(fDir.Exists("keep/precious.txt"));

  fDir.Write("lib/Old/x.txt", "x");
  RemoveFolderWithNameInFolder("..", Folder("lib/Old"));  // never the folder above
  EXPECT_TRUE(fDir.Exists("lib/Old/x.txt"));
  RemoveFolderWithNameInFolder("Old", Folder("lib"));
  EXPECT_FALSE(fDir.Exists("lib/Old"));
}

TEST_F(FileOpsTest, MovingUpdatesTheObject) {
  fDir.Write("Mod/data.bin", "m");
  TFile* dest = Folder("Library");
  TFile* folder = Folder("Mod");
  ASSERT_TRUE(MoveFileIntoFolderOK(folder, dest));
  EXPECT_EQ(folder->fFolderPath, fDir.UPath("Library/Mod"));
  EXPECT_EQ(folder->fName, fDir.UPath("Library/Mod"));
  EXPECT_EQ(folder->fParentPath, fDir.UPath("Library"));
  EXPECT_TRUE(fDir.Exists("Library/Mod/data.bin"));

  fDir.Write("a.txt", "new");
  fDir.Write("Library/a.txt", "old");
  TFile* file = File("a.txt");
  EXPECT_FALSE(MoveFileToFolderOK(file, dest, false));  // never replaced unasked
  EXPECT_EQ(fDir.Read("Library/a.txt"), "old");
  EXPECT_TRUE(fDir.Exists("a.txt"));
  ASSERT_TRUE(MoveFileToFolderOK(file, dest, true));
  EXPECT_EQ(fDir.Read("Library/a.txt"), "new");
  EXPECT_EQ(file->fFolderPath, fDir.UPath("Library"));
  EXPECT_EQ(file->fName, u"a.txt");

  EXPECT_FALSE(MoveFileIntoFolderOK(File("missing.txt"), dest));
}

TEST_F(FileOpsTest, KeepNewerAndReplacing) {
  TFile* dest = Folder("dest");
  fDir.Write("n.txt", "moving");
  fDir.Write("dest/n.txt", "existing");
  TFile*& moving = Slot(Raw("n.txt"));
  TFile* existingNow = File("dest/n.txt");
  ASSERT_TRUE(SetTFileModifyDateOK(moving, 1000));
  ASSERT_TRUE(SetTFileModifyDateOK(existingNow, 2000));
  ASSERT_TRUE(MoveTFileKeepNewerOK(moving, dest));
  EXPECT_FALSE(fDir.Exists("n.txt"));
  EXPECT_EQ(fDir.Read("dest/n.txt"), "existing");
  EXPECT_EQ(TFileFullPath(moving), fDir.UPath("dest/n.txt"));

  fDir.Write("m.txt", "moving");
  fDir.Write("dest/m.txt", "existing");
  TFile*& newer = Slot(Raw("m.txt"));
  ASSERT_TRUE(SetTFileModifyDateOK(newer, 3000));
  ASSERT_TRUE(SetTFileModifyDateOK(File("dest/m.txt"), 100));
  ASSERT_TRUE(MoveTFileKeepNewerOK(newer, dest));
  EXPECT_EQ(fDir.Read("dest/m.txt"), "moving");

  fDir.Write("r.txt", "replacing");
  fDir.Write("dest/r.txt", "replaced");
  TFile*& replacing = Slot(Raw("r.txt"));
  ASSERT_TRUE(MoveTFileReplacingOK(replacing, dest));
  EXPECT_EQ(fDir.Read("dest/r.txt"), "replacing");
}

TEST_F(FileOpsTest, Renaming) {
  fDir.Write("a.txt", "a");
  fDir.Write("taken.txt", "t");
  TFile* file = File("a.txt");
  TFile* stale = File("a.txt");
  TFileHookRecorder hooks;
  ASSERT_TRUE(RenameFileOK(file, u"b.txt"));
  EXPECT_EQ(file->fName, u"b.txt");
  EXPECT_EQ(file->fFolderPath, fDir.UPath());
  EXPECT_TRUE(fDir.Exists("b.txt"));
  EXPECT_FALSE(RenameFileOK(stale, u"c.txt"));  // the old name is gone
  EXPECT_FALSE(RenameFileOK(file, u"taken.txt"));
  EXPECT_EQ(fDir.Read("taken.txt"), "t");
  EXPECT_FALSE(RenameFileOK(file, u"../out.txt"));
  EXPECT_FALSE(RenameFileOK(file, u"sub/x.txt"));
  EXPECT_EQ(hooks.fAlerts.size(), 4u);  // every failed rename is told

  TFile* folder = Folder("Old");
  ASSERT_TRUE(RenameFileMacOK(folder, "New"));
  EXPECT_EQ(folder->fFolderPath, fDir.UPath("New"));
  EXPECT_EQ(folder->fName, fDir.UPath("New"));
  EXPECT_TRUE(PathIsFolder(fDir.UPath("New")));
}

TEST_F(FileOpsTest, ExchangingContents) {
  fDir.Write("a.txt", "AAA");
  fDir.Write("b.txt", "BB");
  TFile* a = File("a.txt");
  TFile* b = File("b.txt");
  bool error = false;
  OpenTFile(a, error);
  ASSERT_TRUE(ExchangeFilesOK(a, b));
  EXPECT_FALSE(IsTFileOpen(a));
  EXPECT_EQ(fDir.Read("a.txt"), "BB");
  EXPECT_EQ(fDir.Read("b.txt"), "AAA");

  TFile* c = File("c.txt");
  ASSERT_TRUE(ExchangeFilesOK(a, c));
  EXPECT_FALSE(fDir.Exists("a.txt"));
  EXPECT_EQ(fDir.Read("c.txt"), "BB");
}

// One step of the exchange fails when its number (1-based) is in the set.
std::vector<int> gFailingMoves;
int gMoveCount = 0;
bool RenameUnlessFailing(const std::string& source, const std::string& target, bool) {
  ++gMoveCount;
  for (int n : gFailingMoves) {
    if (n == gMoveCount) return false;
  }
  return rename(source.c_str(), target.c_str()) == 0;
}

TEST_F(FileOpsTest, ExchangeWithoutAtomicSwapNeverLosesTheFirstFile) {
  struct Case {
    std::vector<int> failing;  // moves: 1 a to temp, 2 b to a, 3 temp to b, then the roll-back
    bool ok;
    bool bothBack;  // a.txt and b.txt hold their old contents and nothing else is left
  };
  const Case cases[] = {
      {{}, true, false},
      {{1}, false, true},
      {{2}, false, true},
      {{3}, false, true},
      {{2, 3}, false, false},  // the first file cannot be put back
      {{3, 4}, false, false},  // nor can the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.failing));
    TTempDir dir;
    dir.Write("a.txt", "AAA");
    dir.Write("b.txt", "BB");
    gFailingMoves = c.failing;
    gMoveCount = 0;
    EXPECT_EQ(ExchangeThroughTempOK(dir.Path("a.txt"), dir.Path("b.txt"), &RenameUnlessFailing),
              c.ok);
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      files[name] = dir.Read(name);
    }
    std::multiset<std::string> contents;
    for (const auto& [name, content] : files) contents.insert(content);
    // Both contents survive every failure, each exactly once.
    EXPECT_EQ(contents, (std::multiset<std::string>{"AAA", "BB"}));
    if (c.ok) {
      EXPECT_EQ(files, (std::map<std::string, std::string>{{"a.txt", "BB"}, {"b.txt", "AAA"}}));
    } else if (c.bothBack) {
      EXPECT_EQ(files, (std::map<std::string, std::string>{{"a.txt", "AAA"}, {"b.txt", "BB"}}));
    }
  }
}

TEST_F(FileOpsTest, Copying) {
  fDir.Write("Mod/x.txt", "x");
  fDir.Write("Mod/sub/y.txt", "y");
  fDir.Write("f.txt", "file");
  TFile* dest = Folder("dest");
  ASSERT_TRUE(CopyTFileToFolderOK(Folder("Mod"), dest));
  EXPECT_EQ(fDir.Read("dest/Mod/x.txt"), "x");
  EXPECT_EQ(fDir.Read("dest/Mod/sub/y.txt"), "y");
  EXPECT_TRUE(fDir.Exists("Mod/x.txt"));

  fDir.Write("dest/f.txt", "old");
  ASSERT_TRUE(CopyTFileToFolderOK(File("f.txt"), dest));
  EXPECT_EQ(fDir.Read("dest/f.txt"), "file");
  EXPECT_FALSE(CopyTFileToFolderOK(File("none.txt"), dest));

  ASSERT_TRUE(CopyFolderContentsOK(fDir.UPath("copy"), fDir.UPath("Mod"), false) == false);
  fDir.MkDir("copy");
  ASSERT_TRUE(CopyFolderContentsOK(fDir.UPath("copy"), fDir.UPath("Mod"), true));
  EXPECT_EQ(fDir.Read("copy/" + NativePath(DataFolderName()) + "/sub/y.txt"), "y");
}

TEST_F(FileOpsTest, RecycleMovesToTheTrash) {
  SetPathOverride(fDir.Path("over"));
  fDir.Write("gone.txt", "bye");
  TFile*& file = Slot(Raw("gone.txt"));
  ASSERT_TRUE(RecycleTFileOK(file));
  EXPECT_FALSE(fDir.Exists("gone.txt"));
  EXPECT_EQ(fDir.Read("over/Trash/files/gone.txt"), "bye");
  EXPECT_NE(fDir.Read("over/Trash/info/gone.txt.trashinfo").find("Path=" + fDir.Path("gone.txt")),
            std::string::npos);
  fDir.Write("gone.txt", "again");
  ASSERT_TRUE(RecycleTFileOK(file));
  EXPECT_EQ(fDir.Read("over/Trash/files/gone.txt.1"), "again");
  SetPathOverride("");
}

TEST_F(FileOpsTest, AccessAndReveal) {
  fDir.Write("shared/a.txt", "x");
  chmod(fDir.Path("shared/a.txt").c_str(), 0600);
  chmod(fDir.Path("shared").c_str(), 0777);
  GrantEveryoneAccessToTFile(File("shared/a.txt"));
  GrantEveryoneAccess(fDir.UPath("shared"));
  struct stat st;
  ASSERT_EQ(stat(fDir.Path("shared/a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(stat(fDir.Path("shared").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  static std::u16string shownFolder;
  static std::u16string shownItem;
  TRevealFileProc old = gRevealFileHook;
  gRevealFileHook = [](const std::u16string& folder, const std::u16string& item) {
    shownFolder = folder;
    shownItem = item;
  };
  RevealTFileInExplorer(File("shared/a.txt"));
  gRevealFileHook = old;
  EXPECT_EQ(shownFolder, fDir.UPath("shared"));
  EXPECT_EQ(shownItem, fDir.UPath("shared/a.txt"));
}

TEST(RevealTest, ShowItemsCommandLinesCarryAnEscapedFileURI) {
  const std::string path = "/home/u/My Notes/it's, \"odd\" \xC3\xA9t\xC3\xA9;$(x).txt";
  const std::string uri = "file:///home/u/My%20Notes/it%27s%2C%20%22odd%22%20%C3%A9t%C3%A9%3B%24%28x%29.txt";
  EXPECT_EQ(FileURIOfPath(path), uri);
  EXPECT_EQ(ShowItemsArgv("gdbus", path),
            (std::vector<std::string>{"gdbus", "call", "--session", "--timeout", "5", "--dest",
                                      "org.freedesktop.FileManager1", "--object-path",
                                      "/org/freedesktop/FileManager1", "--method",
                                      "org.freedesktop.FileManager1.ShowItems", "['" + uri + "']",
                                      ""}));
  EXPECT_EQ(ShowItemsArgv("dbus-send", path),
            (std::vector<std::string>{"dbus-send", "--session", "--print-reply",
                                      "--reply-timeout=5000", "--dest=org.freedesktop.FileManager1",
                                      "/org/freedesktop/FileManager1",
                                      "org.freedesktop.FileManager1.ShowItems",
                                      "array:string:" + uri, "string:"}));
}

std::vector<std::vector<std::string>> gRuns;
std::vector<bool> gRunResults;  // by call; missing ones fail
bool RecordRun(const std::vector<std::string>& argv) {
  gRuns.push_back(argv);
  return gRuns.size() <= gRunResults.size() && gRunResults[gRuns.size() - 1];
}

TEST(RevealTest, SelectsTheItemOverDBusElseOpensTheFolder) {
  struct Case {
    const char* name;
    const char16_t* item;
    std::vector<bool> results;
    std::vector<std::string> tools;  // the programs run, in order
  };
  const Case cases[] = {
      {"gdbus answers", u"/f/a.txt", {true}, {"gdbus"}},
      {"only dbus-send answers", u"/f/a.txt", {false, true}, {"gdbus", "dbus-send"}},
      {"no file manager interface", u"/f/a.txt", {false, false, true},
       {"gdbus", "dbus-send", "xdg-open"}},
      {"a folder: nothing to select", u"", {true}, {"xdg-open"}},
  };
  const TRunProgramProc old = gRevealRunHook;
  gRevealRunHook = &RecordRun;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gRuns.clear();
    gRunResults = c.results;
    DefaultReveal(u"/f", c.item);
    std::vector<std::string> tools;
    for (const auto& argv : gRuns) tools.push_back(argv.front());
    EXPECT_EQ(tools, c.tools);
    if (tools.back() == "xdg-open") {
      EXPECT_EQ(gRuns.back(), (std::vector<std::string>{"xdg-open", "/f"}));
    }
  }
  gRevealRunHook = old;
}

}  // namespace

#include "framework/target/support_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "framework/target/desktop_fixture.h"
#include "framework/target/interface_language.h"

namespace {

namespace fs = std::filesystem;

// Makes a file that cannot be removed (immutable for the superuser, in a
// read-only folder for anyone else), or lets it go again; false when neither
// is possible here.
bool SetUnremovable(const std::string& file, bool locked) {
  if (::geteuid() != 0) {
    std::error_code ec;
    fs::permissions(fs::path(file).parent_path(), locked ? fs::perms::owner_read | fs::perms::owner_exec
                                                         : fs::perms::owner_all, ec);
    return !ec;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

class SupportFilesTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    fLists.fTexts[{kSupportFilesNamesList, 1}] = "Quorvandel";
    fLists.fTexts[{gFolderNameList, 1}] = "Modules";
    SetCurrentSupportFilesFolder("");
    fOld = Root() + "old/Quorvandel";
    MakeSupportFolder(fOld);
    SetRegistryStr(kRegSupportFilesLoc, Root() + "old");
    gSupportFilesUI.fChooseFolder = [this](int16_t list, int16_t index, std::string& path) {
      fAsked.emplace_back(list, index);
      path = fChoice;
      return !fChoice.empty();
    };
    gSupportFilesUI.fConfirm = [this](int16_t list, int16_t index) {
      fAsked.emplace_back(list, index);
      return fYes;
    };
    gSupportFilesUI.fAlert = [this](int16_t list, int16_t index, const std::string&) {
      fAlerts.emplace_back(list, index);
    };
  }
  void TearDown() override {
    gSupportFilesUI = TSupportFilesUI{};
    SetStringsResourcesFolder("");
    SetCurrentSupportFilesFolder("");
    DesktopTest::TearDown();
  }
  void MakeSupportFolder(const std::string& folder) {
    WriteFile(folder + "/Modules/Texts/KJV.qvn", "text module");
    WriteFile(folder + "/Preferences.apref", "{}");
  }
  static std::string Stored(const char* name) {
    std::u16string value;
    if (!ReadRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, AnsiToUStr(name), value)) return "<none>";
    return UStrToAnsi(value);
  }
  std::vector<std::pair<int16_t, int16_t>> fAlerts;
  std::vector<std::pair<int16_t, int16_t>> fAsked;
  std::string fOld;
  std::string fChoice;
  bool fYes = true;
};

TEST_F(SupportFilesTest, ChoosingTheCurrentFolderOnlyRewritesItsLocation) {
  SetRegistryStr(kRegSupportFilesLoc, Root() + "old/");
  fChoice = fOld;
  DoSelectModuleLocation();
  EXPECT_EQ(Stored(kRegSupportFilesLoc), Root() + "old");
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
  EXPECT_EQ(CurrentSupportFilesFolder(), fOld);
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{145, 11}}));
  EXPECT_EQ(fAsked.front(), (std::pair<int16_t, int16_t>{400, 172}));
}

TEST_F(SupportFilesTest, MovingIntoAnEmptyFolderCopiesThenRecordsTheOldOne) {
  MakeFolder(Root() + "new place");
  fChoice = Root() + "new place/";
  DoSelectModuleLocation();
  const std::string moved = Root() + "new place/Quorvandel";
  EXPECT_EQ(ReadWholeFile(moved + "/Modules/Texts/KJV.qvn"), "text module");
  EXPECT_EQ(Stored(kRegSupportFilesLoc), Root() + "new place");
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), fOld);
  EXPECT_EQ(CurrentSupportFilesFolder(), moved);
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{145, 11}}));

  // The next shut-down removes the old copy and forgets it.
  EXPECT_TRUE(DeletePendingOldSupportFiles());
  EXPECT_FALSE(Exists(fOld));
  EXPECT_TRUE(Exists(moved + "/Modules/Texts/KJV.qvn"));
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
}

TEST_F(SupportFilesTest, NothingChangesWhenDeclinedOrTheFolderIsNoSupportFolder) {
  MakeFolder(Root() + "other/Quorvandel");  // named like one, no content
  struct Case { std::string choice; bool yes; std::vector<std::pair<int16_t, int16_t>> alerts; };
  const Case cases[] = {
      {Root() + "other", true, {{145, 12}}},
      {Root() + "empty", false, {}},
      {"", true, {}},  // cancelled
  };
  MakeFolder(Root() + "empty");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    fAlerts.clear();
    fChoice = c.choice;
    fYes = c.yes;
    DoSelectModuleLocation();
    EXPECT_EQ(fAlerts, c.alerts);
    EXPECT_EQ(Stored(kRegSupportFilesLoc), Root() + "old");
    EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
    EXPECT_EQ(CurrentSupportFilesFolder(), fOld);
    EXPECT_FALSE(Exists(Root() + "empty/Quorvandel"));
  }
}

TEST_F(SupportFilesTest, OverlappingFoldersAreRefusedBeforeAnythingIsCopied) {
  // New inside old: a folder inside the current support folder.
  SetCurrentSupportFilesFolder(Root() + "store");
  MakeSupportFolder(Root() + "store");
  MakeFolder(Root() + "store/deeper");
  fChoice = Root() + "store/deeper";
  DoSelectModuleLocation();
  EXPECT_FALSE(Exists(Root() + "store/deeper/Quorvandel"));
  // Old inside new: a folder named like the support folder around the current one.
  SetCurrentSupportFilesFolder(Root() + "Quorvandel/inner");
  MakeSupportFolder(Root() + "Quorvandel/inner");
  fChoice = Root() + "Quorvandel";
  DoSelectModuleLocation();
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{145, 12}, {145, 12}}));
  EXPECT_EQ(Stored(kRegSupportFilesLoc), Root() + "old");
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
  // The copy itself refuses them too.
  EXPECT_FALSE(CopySupportFiles(Root() + "store/deeper", Root() + "store", false));
  EXPECT_FALSE(CopySupportFiles(Root(), Root() + "store", false));
  EXPECT_FALSE(CopySupportFiles(Root() + "store", Root() + "store", true));
}

TEST_F(SupportFilesTest, ACopyThatLacksTheContentKeepsTheOldLocation) {
  fs::remove_all(fOld + "/Modules");  // damaged: the copy cannot be verified
  MakeFolder(Root() + "target");
  fChoice = Root() + "target";
  DoSelectModuleLocation();
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{0, 0}}));
  EXPECT_EQ(Stored(kRegSupportFilesLoc), Root() + "old");
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
  EXPECT_TRUE(Exists(fOld + "/Preferences.apref"));
}

TEST_F(SupportFilesTest, ShutDownDeletesOnlyAPlainOldSupportFolder) {
  MakeSupportFolder(Root() + "spare/Quorvandel");
  MakeFolder(Root() + "plain/Quorvandel");
  MakeSupportFolder(Root() + "named/Other");
  fs::create_directory_symlink(Root() + "spare/Quorvandel", Root() + "link");
  MakeSupportFolder(Root() + "viaLink/Quorvandel");
  struct Case { std::string stored; bool removed; };
  const Case cases[] = {
      {fOld, false},                         // the current folder itself
      {Root() + "old", false},               // around the current folder
      {Root() + "plain/Quorvandel", false},  // no content marker
      {Root() + "named/Other", false},       // not named like a support folder
      {Root() + "link", false},              // a link
      {"relative/Quorvandel", false},
      {"/", false},
      {Root() + "spare/x/../Quorvandel", false},  // not a plain path
      {Root() + "spare/Quorvandel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc", AnsiToUStr(c.stored));
    EXPECT_EQ(DeletePendingOldSupportFiles(), c.removed);
    EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
  }
  EXPECT_TRUE(Exists(fOld + "/Modules/Texts/KJV.qvn"));
  EXPECT_TRUE(Exists(Root() + "plain/Quorvandel"));
  EXPECT_TRUE(Exists(Root() + "named/Other/Modules"));
  EXPECT_FALSE(Exists(Root() + "spare/Quorvandel"));
  EXPECT_FALSE(DeletePendingOldSupportFiles());  // nothing recorded

  // A copy that holds the user's files stays.
  MakeSupportFolder(Root() + "again/Quorvandel");
  gDataFolders.fUserFiles = Root() + "again/Quorvandel/My Files";
  WriteRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc",
                       AnsiToUStr(Root() + "again/Quorvandel"));
  EXPECT_FALSE(DeletePendingOldSupportFiles());
  EXPECT_TRUE(Exists(Root() + "again/Quorvandel/Modules"));
  gDataFolders = TDataFolderSet{};
}

TEST_F(SupportFilesTest, AnOldFolderThatCouldNotBeRemovedIsTriedAgainAtTheNextQuit) {
  const std::string spare = Root() + "spare/Quorvandel";
  MakeSupportFolder(spare);
  const std::string stuck = spare + "/Locked/in use";
  WriteFile(stuck, "held");
  if (!SetUnremovable(stuck, true)) GTEST_SKIP() << "no file can be made unremovable here";
  WriteRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc", AnsiToUStr(spare));
  const bool first = DeletePendingOldSupportFiles();
  SetUnremovable(stuck, false);
  EXPECT_FALSE(first);
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), spare) << "still recorded for the next quit";
  EXPECT_TRUE(Exists(spare + "/Modules")) << "the marker goes last";

  EXPECT_TRUE(DeletePendingOldSupportFiles());
  EXPECT_FALSE(Exists(spare));
  EXPECT_EQ(Stored(kRegOldSupportFilesLoc), "<none>");
}

TEST_F(SupportFilesTest, FontUpdateCopiesTheProgramFontsAndRecordsTheRevision) {
  fLists.fTexts[{kSupportFilesNamesList, 16}] = "fonts";
  SetStringsResourcesFolder(Root() + "Resources/");
  const std::string fonts = Root() + "Resources/fonts/";
  WriteFile(fonts + "QuorvandelGreek.ttf", "greek");
  WriteFile(fonts + "Other.ttf", "other");
  fYes = false;
  InstallFontRevision();
  EXPECT_FALSE(Exists(UserFontsFolder() + "QuorvandelGreek.ttf"));
  fYes = true;
  InstallFontRevision();
  EXPECT_EQ(ReadWholeFile(UserFontsFolder() + "QuorvandelGreek.ttf"), "greek");
  EXPECT_FALSE(Exists(UserFontsFolder() + "Other.ttf"));
  EXPECT_EQ(Stored(kRegFontRevInstalled), "0");
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{145, 14}}));
}

}  // namespace

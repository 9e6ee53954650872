#include "app/menus/session_backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/menus/menu_fixture.h"
#include "foundation/text_convert.h"
#include "platform/services/alerts.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

// Agrees with a question by its default button, or refuses with another one.
class TAnsweringSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override {
    fShown.push_back(spec);
    if (fAgree) return spec.fDefaultButton;
    for (const TAlertButtonSpec& b : spec.fButtons) {
      if (b.fPlace != spec.fDefaultButton) return b.fPlace;
    }
    return kAlertNoButton;
  }
  std::vector<TAlertBoxSpec> fShown;
  bool fAgree = false;
};

class SessionBackupsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fStrings.fTexts[{10451, 37}] = "Session Backup %@";
    fStrings.fTexts[{9000, 55}] = "Delete All Backups";
    fStrings.fTexts[{151, 60}] = "Delete all %@ automatic session backups?";
    fFolder = fs::path(fTemp.Path()) / "Backups";
    fs::create_directories(fFolder);
    fFolderPath = AnsiToUStr(fFolder.string() + "/");
    fSavedSink = GetAlertSink();
    SetAlertSink(&fSink);
    gMenuCommandHooks.reopenSessionFile = [](const std::u16string& path) { sReopened = UStrToAnsi(path); };
    sReopened.clear();
    fMenu = MakeMenu(kSessionBackupMenu, {});
  }
  void TearDown() override {
    SetAlertSink(fSavedSink);
    MenuTest::TearDown();
  }
  void Write(const std::string& name) { std::ofstream(fFolder / name) << "session"; }
  std::string Reopened(int32_t item) {
    sReopened.clear();
    ChooseSessionBackup(fMenu, item, fFolderPath);
    return sReopened.empty() ? "" : fs::path(sReopened).filename().string();
  }

  static inline std::string sReopened;
  TTempFolder fTemp;
  TAnsweringSink fSink;
  TAlertSink* fSavedSink = nullptr;
  fs::path fFolder;
  std::u16string fFolderPath;
  TMenu* fMenu = nullptr;
};

TEST_F(SessionBackupsTest, NewestFirstAndEachItemKeepsItsFile) {
  Write("Session Backup 2026_03_01 10_00_00.quorva");
  Write("Session Backup 2026_03_03 10_00_00.quorva");
  Write("Session Backup 2026_03_02 10_00_00.quorva");
  Write("Session Backup notes.txt");        // not a session file
  Write("Startup session.quorva");          // not a backup
  FillSessionBackupMenuFrom(fMenu, fFolderPath);
  ASSERT_EQ(fMenu->CountItems(), 5);  // three backups, separator, delete

  EXPECT_EQ(Reopened(1), "Session Backup 2026_03_03 10_00_00.quorva");
  EXPECT_EQ(Reopened(3), "Session Backup 2026_03_01 10_00_00.quorva");

  // A backup written while the menu is up does not move the items.
  Write("Session Backup 2026_03_04 10_00_00.quorva");
  EXPECT_EQ(Reopened(1), "Session Backup 2026_03_03 10_00_00.quorva");

  // A backup removed since the menu was filled opens nothing.
  fs::remove(fFolder / "Session Backup 2026_03_02 10_00_00.quorva");
  EXPECT_EQ(Reopened(2), "");
}

TEST_F(SessionBackupsTest, DeletingAllAsksFirst) {
  Write("Session Backup 2026_03_01 10_00_00.quorva");
  Write("Session Backup 2026_03_02 10_00_00.quorva");
  Write("Startup session.quorva");
  FillSessionBackupMenuFrom(fMenu, fFolderPath);
  ASSERT_EQ(fMenu->CountItems(), 4);

  fSink.fAgree = false;
  EXPECT_FALSE(ChooseSessionBackup(fMenu, 4, fFolderPath));
  ASSERT_EQ(fSink.fShown.size(), 1u);
  EXPECT_NE(fSink.fShown[0].fText.find(u"all 2 automatic"), std::u16string::npos);
  EXPECT_EQ(ListSessionBackups(fFolderPath).size(), 2u);

  fSink.fAgree = true;
  EXPECT_TRUE(ChooseSessionBackup(fMenu, 3, fFolderPath));  // the separator counts as the delete item too
  EXPECT_TRUE(ListSessionBackups(fFolderPath).empty());
  EXPECT_TRUE(fs::exists(fFolder / "Startup session.quorva"));
  EXPECT_TRUE(sReopened.empty());
}

TEST_F(SessionBackupsTest, WithoutBackupsOnlyTheDeleteItemStays) {
  FillSessionBackupMenuFrom(fMenu, fFolderPath);
  ASSERT_EQ(fMenu->CountItems(), 2);
  std::u16string title;
  GetMenuItemTitle(fMenu, 2, title);
  EXPECT_EQ(title, u"Delete All Backups");
  // Nothing to delete: no question is asked.
  EXPECT_FALSE(ChooseSessionBackup(fMenu, 2, fFolderPath));
  EXPECT_TRUE(fSink.fShown.empty());
}

TEST_F(SessionBackupsTest, TitlesShowTheTimeOrTheNameAsItStands) {
  const std::u16string pattern = u"Session Backup";
  EXPECT_NE(SessionBackupMenuTitle(u"Session Backup 2026_03_01 10_05_00.quorva", pattern),
            u"2026_03_01 10_05_00");
  EXPECT_EQ(SessionBackupMenuTitle(u"Session Backup copy.quorva", pattern), u"copy");
}

}  // namespace

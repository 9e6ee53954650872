// The dated session backups: names, the listing by prefix and the pruning
// that keeps at most fifty after a save.

#include "app/sessions/session_backups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

class SessionBackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::path(fTemp.Path());
    fFolder = new TFile;
    fFolder->fIsFolder = true;
    InitTFile(fFolder, UStrFromNativePath(fDir.string() + "/"));
  }
  void TearDown() override { DisposeTFile(fFolder); }
  // Backups stamped one second apart, named out of order on disk.
  void MakeBackups(int count) {
    for (int i = count - 1; i >= 0; --i) {
      char name[64];
      std::snprintf(name, sizeof name, "Session Backup 2026_12_%02d %02d_00_00.quorva", 1 + i / 24, i % 24);
      std::ofstream(fDir / name) << "s";
    }
  }
  int CountBackups() const { return static_cast<int>(ListSessionBackups(fFolder, u"Session Backup").size()); }

  TTempFolder fTemp;
  fs::path fDir;
  TFile* fFolder = nullptr;
};

TEST_F(SessionBackupsTest, NamesSortByAgeAndShareTheTemplatePrefix) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 4;
  t.tm_hour = 3;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(SessionBackupName(u"Session Backup %@", t), u"Session Backup 2026_12_04 03_05_09");
  EXPECT_EQ(SessionBackupPrefix(u"Session Backup %@"), u"Session Backup");
  EXPECT_EQ(SessionBackupPrefix(u"%@"), u"");

  MakeBackups(3);
  std::ofstream(fDir / "Sicherung 2026_12_01 00_00_00.quorva") << "other language";
  std::ofstream(fDir / "Session Backup notes.txt") << "not a session";
  const auto names = ListSessionBackups(fFolder, u"Session Backup");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.front(), u"Session Backup 2026_12_01 00_00_00.quorva");
  EXPECT_EQ(names.back(), u"Session Backup 2026_12_01 02_00_00.quorva");
  EXPECT_TRUE(ListSessionBackups(fFolder, u"").empty());
}

TEST_F(SessionBackupsTest, PruningLeavesRoomForOneMoreUnderTheLimit) {
  struct Case {
    int present;
    int deleted;
  };
  const Case cases[] = {{60, 11}, {50, 1}, {49, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    for (const auto& entry : fs::directory_iterator(fDir)) fs::remove(entry.path());
    MakeBackups(c.present);
    auto names = ListSessionBackups(fFolder, u"Session Backup");
    EXPECT_EQ(PruneSessionBackups(fFolder, names, kMaxSessionBackups), c.deleted);
    EXPECT_EQ(CountBackups(), c.present - c.deleted);
    EXPECT_EQ(static_cast<int>(names.size()), c.present - c.deleted);
    // The oldest went first.
    if (c.deleted > 0) {
      EXPECT_FALSE(fs::exists(fDir / "Session Backup 2026_12_01 00_00_00.quorva"));
    }
  }
}

TEST_F(SessionBackupsTest, ABackupThatCannotBeDeletedIsPassedOver) {
  MakeBackups(52);
  auto names = ListSessionBackups(fFolder, u"Session Backup");
  // The oldest vanished after the listing: the next ones are still pruned.
  fs::remove(fDir / UStrToMacRoman(names.front()));
  EXPECT_EQ(PruneSessionBackups(fFolder, names, kMaxSessionBackups), 2);
  EXPECT_EQ(CountBackups(), 49);
}

}  // namespace

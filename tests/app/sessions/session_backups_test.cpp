// Writing dated session backups: the names and the pruning that keeps at
// most fifty after a save.

#include "app/sessions/session_backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

class BackupPruningTest : public ::testing::Test {
 protected:
  void SetUp() override { fDir = fs::path(fTemp.Path()); }
  // Backups stamped an hour apart, made newest first on disk.
  void MakeBackups(int count) {
    for (int i = count - 1; i >= 0; --i) {
      char name[64];
      std::snprintf(name, sizeof name, "Session Backup 2026_12_%02d %02d_00_00.quorva", 1 + i / 24, i % 24);
      std::ofstream(fDir / name) << "s";
    }
  }
  // The names on disk, oldest first.
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const auto& e : fs::directory_iterator(fDir)) names.push_back(UStrFromNativePath(e.path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
  }
  std::u16string FolderPath() const { return UStrFromNativePath(fDir.string() + "/"); }

  TTempFolder fTemp;
  fs::path fDir;
};

TEST(SessionBackupNames, DateAndTimeReplaceTheMarkSoNamesSortByAge) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 4;
  t.tm_hour = 3;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(SessionBackupName(u"Session Backup %@", t), u"Session Backup 2026_12_04 03_05_09");
  EXPECT_EQ(SessionBackupName(u"%@ %@", t), u"2026_12_04 03_05_09 %@");  // the first mark only
  std::tm later = t;
  later.tm_hour = 13;
  EXPECT_LT(SessionBackupStamp(t), SessionBackupStamp(later));
}

TEST_F(BackupPruningTest, LeavesRoomForOneMoreUnderTheLimit) {
  struct Case {
    int present;
    int deleted;
  };
  const Case cases[] = {{60, 11}, {50, 1}, {49, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    for (const auto& entry : fs::directory_iterator(fDir)) fs::remove(entry.path());
    MakeBackups(c.present);
    auto names = Names();
    EXPECT_EQ(PruneSessionBackups(FolderPath(), names, kMaxSessionBackups), c.deleted);
    EXPECT_EQ(static_cast<int>(Names().size()), c.present - c.deleted);
    EXPECT_EQ(names, Names());
    // The oldest went first.
    if (c.deleted > 0) {
      EXPECT_FALSE(fs::exists(fDir / "Session Backup 2026_12_01 00_00_00.quorva"));
    }
  }
}

TEST_F(BackupPruningTest, ABackupThatCannotBeDeletedIsPassedOver) {
  MakeBackups(52);
  auto names = Names();
  // The oldest vanished after the listing: the next ones are still pruned.
  fs::remove(fDir / UStrToMacRoman(names.front()));
  EXPECT_EQ(PruneSessionBackups(FolderPath(), names, kMaxSessionBackups), 2);
  EXPECT_EQ(Names().size(), 49u);
}

}  // namespace

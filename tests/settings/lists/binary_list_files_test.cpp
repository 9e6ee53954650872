#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "settings/lists/legacy_bytes.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/settings_test_env.h"
#include "settings/lists/user_groups.h"
#include "settings/records/folder_rec.h"

namespace {

std::vector<uint8_t> ListFileBytes(const std::string& path) {
  const std::string s = ReadWholeFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

void SearchAllSet(TLegacyBytes& b, const std::string& name, const std::vector<std::string>& modules) {
  b.PStr(name, 32).I32(static_cast<int32_t>(modules.size()));
  for (size_t i = 0; i < 50; ++i) b.PStr(i < modules.size() ? modules[i] : "", 32);
}

// A user-groups entry as the file stores it.
void GroupEntry(TLegacyBytes& b, const std::string& name, bool folder, int level) {
  b.PStr(name, 32).Byte(folder).Byte(0).Byte(0).Byte(1).I16(level).I16(0).I16(0).I16(0).Zeros(40);
}

}  // namespace

class BinaryListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Name(13, "Search All Sets");
    env.Name(30, "User Groups");
    env.Name(35, "Recent Modules");
    env.Text(10460, 4, "Set: ");
  }
  TSettingsTestEnv env;
};

TEST_F(BinaryListFilesTest, UserGroupsWithoutSearchAllSetsStartEmpty) {
  TUserGroupsFile groups(env.Folder());
  EXPECT_EQ(ListFileBytes(groups.GetPath()), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(env.Exists("Search All Sets.qvn1"));
}

TEST_F(BinaryListFilesTest, UserGroupsAreFilledFromTheSearchAllSets) {
  TLegacyBytes sets;
  sets.I32(0).I32(2);
  SearchAllSet(sets, "Greek", {"NA28", "LXX", "BYZ"});
  SearchAllSet(sets, "Empty", {});
  sets.WriteTo(env.PathOf("Search All Sets.qvn1"));

  TUserGroupsFile groups(env.Folder());
  TLegacyBytes want;
  want.I32(0).I32(5);
  GroupEntry(want, "Set: Greek", true, 0);
  GroupEntry(want, "NA28", false, 1);
  GroupEntry(want, "LXX", false, 1);
  GroupEntry(want, "BYZ", false, 1);
  GroupEntry(want, "Set: Empty", true, 0);
  EXPECT_EQ(ListFileBytes(groups.GetPath()), want.Bytes());
  EXPECT_FALSE(env.Exists("Search All Sets.qvn1"));
  EXPECT_TRUE(env.Exists("Search All Sets.qvn1.old"));

  bool error = false;
  std::unique_ptr<TRecord> entry = groups.ReadRecord(kUserGroupEntryType, 2, error, true);
  ASSERT_FALSE(error);
  EXPECT_EQ(static_cast<TUserGroupsDefaultRec*>(entry.get())->entryName, "NA28");
}

TEST_F(BinaryListFilesTest, DamagedSearchAllSetsGiveTheReadableGroupsAndStay) {
  TLegacyBytes sets;
  sets.I32(0).I32(3);
  SearchAllSet(sets, "Hebrew", {"BHS"});
  sets.Zeros(100);
  sets.WriteTo(env.PathOf("Search All Sets.qvn1"));

  TUserGroupsFile groups(env.Folder());
  TLegacyBytes want;
  want.I32(0).I32(2);
  GroupEntry(want, "Set: Hebrew", true, 0);
  GroupEntry(want, "BHS", false, 1);
  EXPECT_EQ(ListFileBytes(groups.GetPath()), want.Bytes());
  EXPECT_TRUE(env.Exists("Search All Sets.qvn1"));
}

TEST_F(BinaryListFilesTest, RecentModulesFileStartsWithItsHeaderAndKeepsRecords) {
  TRecentModulesFile file(env.Folder());
  EXPECT_EQ(ListFileBytes(file.GetPath()), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
  TRecentModulesRec rec;
  rec.moduleKind = 2;
  rec.moduleName = "BDAG";
  bool error = false;
  file.WriteRecord(kRecentModuleType, 2, rec, error, false);
  file.WriteInt32(kSettingsNumDataTypesType, 0, 2, error, true);
  ASSERT_FALSE(error);
  const std::vector<uint8_t> bytes = ListFileBytes(file.GetPath());
  ASSERT_EQ(bytes.size(), 8u + 2 * 696);
  EXPECT_EQ(bytes[8 + 696 + 1], 2);
  EXPECT_EQ(std::string(bytes.begin() + 8 + 696 + 9, bytes.begin() + 8 + 696 + 13), "BDAG");
}

#include <gtest/gtest.h>

#include <memory>

#include "framework/services/recent_modules.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/settings_test_env.h"

namespace {

int gRefreshes = 0;
std::string gForgotten;

class RecentModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Name(kRecentModulesFileIndex, "Recent Modules");
    fFile = std::make_unique<TRecentModulesFile>(env.Folder());
    gRecentModules = &fList;
    gRecentModulesFile = fFile.get();
    gRefreshes = 0;
    gForgotten = "(none)";
    gRefreshLibraryListsHook = [](int32_t) { ++gRefreshes; };
    gForgetUserNotesNameHook = [](const std::string& name) { gForgotten = name; };
  }
  void TearDown() override {
    fList.FreeAll();
    gRecentModules = nullptr;
    gRecentModulesFile = nullptr;
    gRefreshLibraryListsHook = nullptr;
    gForgetUserNotesNameHook = nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= fList.Count(); ++i) out.push_back(fList.Get(i)->moduleName);
    return out;
  }
  // The list as the file holds it.
  std::vector<std::string> Stored() {
    TRecentModulesFile file(env.Folder());
    bool error = false;
    const int32_t count = file.ReadInt32(kSettingsNumDataTypesType, 0, error, false);
    TObjectArray records;
    file.ReadRecordArray(kRecentModuleType, records, count, -1, error, true);
    EXPECT_FALSE(error);
    std::vector<std::string> out;
    for (int32_t i = 1; i <= records.Count(); ++i) {
      out.push_back(dynamic_cast<TRecentModulesRec*>(records.Get(i))->moduleName);
    }
    records.FreeAll();
    return out;
  }

  TSettingsTestEnv env;
  std::unique_ptr<TRecentModulesFile> fFile;
  TRecentModulesArray fList;
};

TEST_F(RecentModulesTest, AddingMovesALooseMatchOfTheSameKindToTheFront) {
  AddRecentModule(1, "ESV");
  AddRecentModule(1, "ABC");
  AddRecentModule(2, "BDAG");
  EXPECT_EQ(Names(), (std::vector<std::string>{"BDAG", "ABC", "ESV"}));
  AddRecentModule(1, "abc");  // same module: it moves, keeping its own text
  EXPECT_EQ(Names(), (std::vector<std::string>{"ABC", "BDAG", "ESV"}));
  AddRecentModule(2, "abc");  // another kind: a second entry
  EXPECT_EQ(Names(), (std::vector<std::string>{"abc", "ABC", "BDAG", "ESV"}));
  EXPECT_EQ(Stored(), Names());
  EXPECT_EQ(gRefreshes, 5);

  AddRecentModule(2, "ABC");  // already first: nothing written, nothing refreshed
  EXPECT_EQ(gRefreshes, 5);
}

TEST_F(RecentModulesTest, ListKeepsTheNewestFifteen) {
  for (int i = 1; i <= 17; ++i) AddRecentModule(1, "M" + std::to_string(i));
  ASSERT_EQ(fList.Count(), kMaxRecentModules);
  EXPECT_EQ(fList.Get(1)->moduleName, "M17");
  EXPECT_EQ(fList.Get(15)->moduleName, "M3");
  EXPECT_EQ(Stored().size(), 15u);
  EXPECT_EQ(FindRecentModule(u"M3"), 15);
  EXPECT_EQ(FindRecentModule(u"m3"), 0);  // exact text only
  EXPECT_EQ(FindRecentModule(u"M2"), 0);
}

TEST_F(RecentModulesTest, RemovingNeedsTheExactTextAndForgetsUserNotes) {
  AddRecentModule(1, "ABC");
  AddRecentModule(5, "My Notes");
  RemoveRecentModule(1, "abc", true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"My Notes", "ABC"}));
  EXPECT_EQ(gForgotten, "(none)");
  RemoveRecentModule(5, "My Notes", false);
  EXPECT_EQ(Names(), std::vector<std::string>{"ABC"});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"My Notes", "ABC"}));  // not saved
  EXPECT_EQ(gForgotten, "My Notes");
  RemoveRecentModule(5, "Other Notes", true);  // not listed, still forgotten
  EXPECT_EQ(gForgotten, "Other Notes");
  EXPECT_EQ(Stored(), std::vector<std::string>{"ABC"});

  ClearRecentModules(true);
  EXPECT_EQ(fList.Count(), 0);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace

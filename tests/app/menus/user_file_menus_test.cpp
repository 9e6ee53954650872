#include "app/menus/user_file_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands/menu_command.h"
#include "app/menus/menu_fixture.h"
#include "foundation/text_convert.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderMenuEntriesTest, SharedFoldersAppearOnce) {
  const std::vector<TFolderMenuEntry> want = {
      {u"a", 0, true}, {u"b", 1, true}, {u"x", 2, false}, {u"c", 1, true}, {u"y", 2, false}, {u"z", 0, false},
  };
  EXPECT_EQ(FolderMenuEntries({u"/z", u"a/c/y", u"/a/b/x"}), want);
  // A file named like a folder is still a file.
  const std::vector<TFolderMenuEntry> same = {{u"a", 0, false}, {u"a", 0, true}, {u"b", 1, false}};
  EXPECT_EQ(FolderMenuEntries({u"a", u"a/b"}), same);
}

class UserFileMenusTest : public MenuTest {
 protected:
  void TearDown() override {
    TMenuRefArray* list = ModuleMenuList(2);
    while (list->Count() > 0) {
      TMenu* menu = list->GetMenu(1);
      list->Remove(menu);
      DeleteMenuByNumber(GetMenuNumber(menu));
    }
    MenuTest::TearDown();
  }
  TTempFolder fTemp;
};

TEST_F(UserFileMenusTest, RecentPapersMustStillBeInThePapersFolder) {
  const fs::path papers = fs::path(fTemp.Path()) / "Papers";
  fs::create_directories(papers / "Sermons" / "2026");
  std::ofstream(papers / "Romans.apaper") << "p";
  std::ofstream(papers / "Sermons" / "2026" / "Easter.apaper") << "p";
  std::ofstream(fs::path(fTemp.Path()) / "Moved.apaper") << "p";
  const std::vector<std::u16string> stored = {u"Easter", u"Moved", u"Romans", u"Gone"};
  const std::vector<std::u16string> want = {u"Easter", u"Romans"};
  EXPECT_EQ(ExistingRecentPapers(stored, AnsiToUStr(papers.string())), want);
}

TEST_F(UserFileMenusTest, FolderSubmenusAreNumberedInTheirList) {
  TMenu* menu = MakeMenu(1129, {u"Current"});
  AppendFolderEntries(menu, FolderMenuEntries({u"Greek/Verbs", u"Greek/Nouns/Third", u"Loose"}), 2);
  ASSERT_EQ(menu->CountItems(), 3);  // Current, Greek, Loose
  TMenu* greek = nullptr;
  ASSERT_TRUE(GetItemSubmenu(menu, 2, greek));
  EXPECT_EQ(GetMenuNumber(greek), 10001);
  ASSERT_EQ(greek->CountItems(), 2);  // Nouns, Verbs
  TMenu* nouns = nullptr;
  ASSERT_TRUE(GetItemSubmenu(greek, 1, nouns));
  EXPECT_EQ(GetMenuNumber(nouns), 10002);
  EXPECT_EQ(nouns->CountItems(), 1);
  EXPECT_EQ(ModuleMenuList(2)->Count(), 2);
}

}  // namespace

#include "app/startup/version_info_lists.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "app/menus/lookup_menus.h"
#include "framework/services/recent_modules.h"
#include "framework/target/menu_bar.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/search_ranges.h"

namespace {

class VersionInfoListsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Start from no list: an earlier test may have left one on another folder.
    ReleaseRecentModules();
    int16_t err = 0;
    ASSERT_TRUE(GetFileFromFullPathMacOK(fOverride.Path() + "/", err, fFolder));
  }
  void TearDown() override {
    for (int32_t n : {1114, 1115, 1116, 1117, 1118, 1124, 1128, 1129, 1650, 1651, 2806, 2884, 2983, 3001, 3653,
                      3655, 3700, 3701, 3702, static_cast<int32_t>(kSearchCommandMenu)}) {
      DeleteMenuByNumber(n);
    }
    for (int32_t n = 2900; n <= 2924; ++n) DeleteMenuByNumber(n);
    CoreStringLists() = TCoreStringLists();
    DisposeTFile(fFolder);
    MenuTest::TearDown();
  }
  // The test's own folder: nothing is written beside the program.
  TFile* fFolder = nullptr;
};

TEST_F(VersionInfoListsTest, SearchCommandNamesAndTheirMenu) {
  fStrings.fTexts[{10800, 1}] = "AND";
  fStrings.fTexts[{10800, 7}] = "-";
  fStrings.fTexts[{10800, 8}] = "VERSE";
  fStrings.fTexts[{10800, 21}] = "RANGE";
  fStrings.fTexts[{14306, 1}] = "ch";
  fStrings.fTexts[{14306, 2}] = "chapter";
  fStrings.fTexts[{14306, 3}] = "v";
  fStrings.fTexts[{14306, 4}] = "verse";
  LoadCoreStringLists();
  const TCoreStringLists& lists = CoreStringLists();
  ASSERT_EQ(lists.searchCommands.size(), 23u);
  EXPECT_EQ(lists.searchCommands[0], u"<AND>");
  EXPECT_EQ(lists.searchCommands[6], u"-");  // a divider stays as it is
  EXPECT_EQ(lists.searchCommands[7], u"[VERSE]");
  EXPECT_EQ(lists.referenceWords.at(u"ch"), u"chapter");
  EXPECT_EQ(lists.referenceWords.at(u"v"), u"verse");
  EXPECT_EQ(lists.bookNames.size(), 90u);

  DeleteMenuByNumber(kSearchCommandMenu);
  MakeStartupPopupMenus();
  TMenu* commands = GetMenuByNumber(kSearchCommandMenu);
  ASSERT_NE(commands, nullptr);
  ASSERT_EQ(commands->CountItems(), 21);
  EXPECT_FALSE(IsMenuItemEnabled(commands, 7));
  EXPECT_TRUE(IsMenuItemEnabled(commands, 8));
  std::u16string title;
  GetMenuItemTitle(commands, 21, title);
  EXPECT_EQ(title, u"[RANGE]");
  // A second start-up step adds nothing twice.
  MakeStartupPopupMenus();
  EXPECT_EQ(commands->CountItems(), 21);
  EXPECT_EQ(GetMenuByNumber(3001)->CountItems(), 13);
  EXPECT_NE(GetMenuByNumber(1114), nullptr);
}

TEST_F(VersionInfoListsTest, SyntaxDatabaseNames) {
  struct Case {
    const char* name;
    std::u16string document;
    int32_t hebrew;
    const char* want;
  };
  const Case cases[] = {
      {"OpenText", u"OpenText Diagrams", 0, "OpenText_diagram"},
      {"WIVU", u"WIVU Syntax", 2, "WIVU_2"},
      {"Cascadia", u"Cascadia", 0, "Cascadia"},
      {"Short", u"ms", 0, "Short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SyntaxDatabaseListName(c.name, c.document, u"Diagrams", c.hebrew), c.want);
  }
}

TEST_F(VersionInfoListsTest, RecentModulesComeBackFromTheirFileAndFillTheirMenu) {
  fStrings.fTexts[{10451, kRecentModulesFileIndex}] = "Recent Modules";
  LoadRecentModules(fFolder);  // no file yet: an empty list
  ASSERT_NE(gRecentModules, nullptr);
  EXPECT_EQ(gRecentModules->Count(), 0);
  AddRecentModule(1, "KJV");
  AddRecentModule(2, "BDAG");
  ReleaseRecentModules();

  LoadRecentModules(fFolder);
  ASSERT_EQ(gRecentModules->Count(), 2);
  EXPECT_EQ(gRecentModules->Get(1)->moduleName, "BDAG");
  EXPECT_EQ(gRecentModules->Get(2)->moduleKind, 1);

  fStrings.fTexts[{9000, 45}] = "Clear Menu";
  TMenu* menu = MakeMenu(1114, {u"stale"});
  FillRecentModulesMenu(menu);
  ASSERT_EQ(menu->CountItems(), 4);
  std::u16string title;
  GetMenuItemTitle(menu, 1, title);
  EXPECT_EQ(title, u"BDAG");
  GetMenuItemTitle(menu, 4, title);
  EXPECT_EQ(title, u"Clear Menu");
  ReleaseRecentModules();
}

}  // namespace

namespace {

TEST_F(VersionInfoListsTest, SearchRangesStartWithTheWholeBibleAndGetDefaultsOnce) {
  fStrings.fTexts[{10451, kSearchRangesFileIndex}] = "Search Ranges";
  fStrings.fTexts[{9000, 30}] = "Whole Bible";
  LoadSearchRanges(fFolder);
  const TCoreStringLists& lists = CoreStringLists();
  ASSERT_FALSE(lists.rangeNames.empty());
  EXPECT_EQ(lists.rangeNames[0], u"Whole Bible");
  EXPECT_EQ(lists.rangeNames.size(), lists.rangeDefinitions.size() + 1);
  const size_t first = lists.rangeNames.size();
  // A second start reads what the first one wrote, and no more.
  LoadSearchRanges(fFolder);
  EXPECT_EQ(CoreStringLists().rangeNames.size(), first);
}

}  // namespace

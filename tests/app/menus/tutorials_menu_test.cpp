#include "app/menus/tutorials_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/menus/menu_fixture.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/tutorial_entries.h"
#include "settings/files/general_settings.h"

namespace {

bool gAtlasInstalled = false;

class TutorialsMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    for (int16_t i = 4; i <= 11; ++i) fStrings.fTexts[{1970, i}] = "Heading " + std::to_string(i);
    fShipped = fOverride.Path() + "Resources/Tutorials";
    fOwn = fOverride.Path() + "User/Tutorials";
    std::filesystem::create_directories(fShipped);
    std::filesystem::create_directories(fOwn);
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    gAtlasInstalled = false;
    gTutorialAtlasInstalledHook = [](int32_t) { return gAtlasInstalled; };
    // The version is not read from the test program's file.
    fSavedVersion = gProgramVersionCodeHook;
    gProgramVersionCodeHook = [] { return int32_t{20000}; };
    MakeMenu(231, {});
  }
  void TearDown() override {
    ReleaseTutorialLists();
    ClearModuleSubmenus(2);
    gTutorialAtlasInstalledHook = nullptr;
    gProgramVersionCodeHook = fSavedVersion;
    gDefaultRec = fSavedRec;
    MenuTest::TearDown();
  }
  static void Write(const std::string& folder, const std::string& file, const std::string& name,
                    const std::string& difficulty, const std::string& extra = "") {
    std::ofstream(folder + "/" + file) << R"({"name": ")" << name << R"(", "difficulty": ")" << difficulty
                                       << R"(", "summary": "s", "actions": [{"k": 1}])" << extra << "}";
  }
  void Build() {
    TMenu* menu = GetMenuByNumber(231);
    DeleteAllMenuItems(menu);
    BuildTutorialsMenuFrom(231, 2, fShipped, fOwn);
  }
  static std::vector<std::string> Submenu(int16_t item) {
    TMenu* sub = nullptr;
    if (!GetItemSubmenu(GetMenuByNumber(231), item, sub)) return {"(none)"};
    return MenuTitles(sub);
  }
  std::string fShipped, fOwn;
  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  TProgramVersionCodeHook fSavedVersion = nullptr;
};

TEST_F(TutorialsMenuTest, TutorialsAreListedByDifficultyByTagAndAsRecentlyFinished) {
  Write(fShipped, "a.atutor", "Word Study", "intermediate", R"(, "tags": ["words", "Greek"])");
  Write(fShipped, "b.atutor", "Searching", "easy", R"(, "tags": ["words"])");
  Write(fOwn, "c.atutor", "Maps", "advanced", R"(, "requirements": ["atlas"])");
  std::ofstream(fOwn + "/broken.atutor") << R"({"name": )";
  fRec.fRecentTutorials = std::make_unique<TStrArray>();
  for (const char* name : {"Searching", "Gone Tutorial", "word study"}) fRec.fRecentTutorials->Add(name);
  Build();

  EXPECT_EQ(MenuTitles(GetMenuByNumber(231)),
            (std::vector<std::string>{"Heading 4", "  Heading 5", "  Heading 6", "  Heading 7", "", "Heading 8",
                                      "  Greek", "  words", "", "Heading 11"}));
  EXPECT_EQ(Submenu(2), (std::vector<std::string>{"Searching"}));
  EXPECT_EQ(Submenu(3), (std::vector<std::string>{"Word Study"}));
  EXPECT_TRUE(Submenu(4).empty());  // its requirement is not met
  EXPECT_EQ(Submenu(7), (std::vector<std::string>{"Word Study"}));
  EXPECT_EQ(Submenu(8), (std::vector<std::string>{"Searching", "Word Study"}));
  // Newest first; a finished tutorial whose file went is left out.
  EXPECT_EQ(Submenu(10), (std::vector<std::string>{"Word Study", "Searching"}));
  EXPECT_EQ(fRec.fRecentTutorials->Count(), 3);
  EXPECT_EQ(FindTutorialByName(u"WORD STUDY"), FindTutorialByName(u"Word Study"));
  EXPECT_EQ(FindTutorialByName(u"Maps"), nullptr);  // waiting tutorials are not found

  // A full menu stays as it is; emptied, it shows what changed meanwhile.
  gAtlasInstalled = true;
  std::filesystem::remove(fShipped + "/b.atutor");
  BuildTutorialsMenuFrom(231, 2, fShipped, fOwn);
  EXPECT_EQ(Submenu(2), (std::vector<std::string>{"Searching"}));
  Build();
  EXPECT_TRUE(Submenu(2).empty());
  EXPECT_EQ(Submenu(4), (std::vector<std::string>{"Maps"}));
  EXPECT_EQ(MenuTitles(GetMenuByNumber(231))[6], "  Greek");
}

TEST_F(TutorialsMenuTest, TheToolbarMenuHasNoRecordingItemAndItsOwnSubmenuNumbers) {
  Write(fShipped, "b.atutor", "Searching", "easy");
  MakeMenu(2888, {});
  BuildTutorialsMenuFrom(2888, 3, fShipped, fOwn);
  TMenu* menu = GetMenuByNumber(2888);
  ASSERT_EQ(menu->CountItems(), 6);  // headings and difficulties only: no tags, no recent list
  TMenu* easy = nullptr;
  ASSERT_TRUE(GetItemSubmenu(menu, 2, easy));
  EXPECT_EQ(GetMenuNumber(easy), 15001);
  EXPECT_EQ(MenuTitles(easy), (std::vector<std::string>{"Searching"}));
  ClearModuleSubmenus(3);
}

TEST_F(TutorialsMenuTest, ASortNameEqualToAnOfferedOneGoesFirst) {
  TObjectArray list;
  bool loaded = false, met = false;
  for (const char* sortName : {"Alpha", "beta", "Delta"}) {
    Write(fShipped, "t.atutor", sortName, "easy", std::string(R"(, "sortName": ")") + sortName + "\"");
    list.Add(new TTutorial("t.atutor", fShipped, loaded, met));
  }
  Write(fShipped, "n.atutor", "New", "easy", R"(, "sortName": "BETA")");
  TTutorial tutorial("n.atutor", fShipped, loaded, met);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(InsertTutorialSorted(tutorial, list), 2);
  tutorial.fSortName = u"zeta";
  EXPECT_EQ(InsertTutorialSorted(tutorial, list), 4);
  EXPECT_EQ(InsertTutorialSorted(tutorial, TObjectArray()), 1);
  list.FreeAll();
}

TEST(RecentTutorialsTest, KeepsTenNamesTheNewestLast) {
  TStrArray recent;
  for (int i = 1; i <= 10; ++i) AddRecentTutorialName(recent, "T" + std::to_string(i));
  AddRecentTutorialName(recent, "T3");  // finished again: moves to the newest place
  EXPECT_EQ(recent.Count(), 10);
  EXPECT_EQ(recent.Get(1), "T1");
  EXPECT_EQ(recent.Last(), "T3");
  AddRecentTutorialName(recent, "T11");  // the oldest goes
  EXPECT_EQ(recent.Count(), 10);
  EXPECT_EQ(recent.Get(1), "T2");
  EXPECT_EQ(recent.Last(), "T11");
}

}  // namespace

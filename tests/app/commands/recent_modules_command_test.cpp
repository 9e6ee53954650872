#include "app/commands/recent_modules_command.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "framework/services/recent_modules.h"
#include "settings/lists/recent_modules.h"

namespace {

class RecentModulesMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fSaved = gRecentModules;
    gRecentModules = &fList;
    for (auto [kind, name] : {std::pair<int16_t, const char*>{2, "BDAG"}, {1, "NA28"}}) {
      auto* rec = new TRecentModulesRec();
      rec->moduleKind = kind;
      rec->moduleName = name;
      fList.Add(rec);
    }
    sOpened.clear();
    gOpenRecentModuleProc = [](int16_t kind, const std::string& name) { sOpened = std::to_string(kind) + " " + name; };
  }
  void TearDown() override {
    fList.FreeAll();
    gRecentModules = fSaved;
    gOpenRecentModuleProc = nullptr;
    MenuTest::TearDown();
  }
  static inline std::string sOpened;
  TRecentModulesArray fList;
  TRecentModulesArray* fSaved = nullptr;
};

TEST_F(RecentModulesMenuTest, EntriesOpenByKindAndTheLastItemClears) {
  MakeMenu(1114, {u"BDAG", u"NA28", u"-", u"Clear Menu"});
  TMenu* searchIn = MakeMenu(204, {u"Texts"});
  Choose(1114, 2);
  EXPECT_EQ(sOpened, "1 NA28");
  EXPECT_EQ(fList.Count(), 2);

  sOpened.clear();
  Choose(1114, 4);
  EXPECT_TRUE(sOpened.empty());
  EXPECT_EQ(fList.Count(), 0);
  EXPECT_EQ(searchIn->CountItems(), 0);  // rebuilt when next shown
}

}  // namespace

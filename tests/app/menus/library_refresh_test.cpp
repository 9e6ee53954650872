#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menus/menu_fixture.h"
#include "app/sessions/window_closing.h"

namespace {

std::vector<int32_t> gWindowKinds;
std::vector<int32_t> gZoneKinds;
int gForgotten = 0;

class LibraryRefreshTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gWindowKinds.clear();
    gZoneKinds.clear();
    gForgotten = 0;
    gLibraryRefreshHooks.forgetTextData = [] { ++gForgotten; };
    gLibraryRefreshHooks.refreshLibraryWindow = [](int32_t kind) { gWindowKinds.push_back(kind); };
    gLibraryRefreshHooks.refreshWorkspaceLibraries = [](int32_t kind) { gZoneKinds.push_back(kind); };
  }
  void TearDown() override {
    gLibraryRefreshHooks = TLibraryRefreshHooks();
    MenuTest::TearDown();
  }
};

TEST_F(LibraryRefreshTest, TheRecentModulesMenusFollowOnlyTextAndWholeRefreshes) {
  TMenu* recent = MakeMenu(1114, {u"stale"});
  MakeMenu(1115, {u"stale"});
  fApp.RefreshLibraryLists(4);
  EXPECT_EQ(recent->CountItems(), 1);
  EXPECT_EQ(gForgotten, 0);
  fApp.RefreshLibraryLists(1);
  // Rebuilt from the (empty) recent list: only the clearing item is left.
  EXPECT_EQ(recent->CountItems(), 1);
  std::string first;
  GetMenuItemTextMac(recent, 1, first);
  EXPECT_NE(first, "stale");
  EXPECT_EQ(gForgotten, 1);
  EXPECT_EQ(gWindowKinds, (std::vector<int32_t>{4, 1}));
  EXPECT_EQ(gZoneKinds, (std::vector<int32_t>{4, 1}));
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/services/menu_remapping.h"
#include "platform/menus/menu_test_fixture.h"
#include "platform/text/text_services.h"

namespace {

bool gAmplify = false;

class MenuRemappingTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gAmplify = false;
    gHasAmplifySelectionHook = [] { return gAmplify; };
  }
  void TearDown() override {
    gHasAmplifySelectionHook = nullptr;
    MenuTest::TearDown();
  }
  // A new last item of the parent opens the submenu.
  void Nest(int32_t parent, int32_t child) {
    TMenu* menu = GetMenuByNumber(parent) != nullptr ? GetMenuByNumber(parent) : NewPopupMenu(parent, "");
    AppendMenuItem(menu, u"Group");
    SetItemSubmenu(menu, static_cast<int16_t>(CountMenuItems(menu)), child);
  }

 public:
  struct Choice {
    int16_t menu, item, parent;
    bool amplify;
  };

 protected:
  Choice Map(int16_t menu, int16_t item) {
    Choice c{menu, item, -1, true};
    MapMenuChoice(c.menu, c.item, c.parent, c.amplify);
    return c;
  }
};

void Expect(const char* what, const MenuRemappingTest::Choice& got, int16_t menu, int16_t item, int16_t parent,
            bool amplify) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.menu, menu);
  EXPECT_EQ(got.item, item);
  EXPECT_EQ(got.parent, parent);
  EXPECT_EQ(got.amplify, amplify);
}

TEST_F(MenuRemappingTest, GroupedMenusTranslateToTheirHandlers) {
  Items(2872, 10);
  Items(2873, 10);
  Items(2874, 6);
  Items(2871, 3);
  Items(2905, 2);
  Nest(2882, 2905);
  Items(2912, 2);
  Nest(2880, 2912);
  Items(2930, 2);
  Nest(2918, 2930);
  Nest(2880, 2918);

  Expect("other menus pass", Map(500, 3), 500, 3, 0, false);
  Expect("2871 without selection", Map(2871, 2), 321, 2, 0, false);
  gAmplify = true;
  Expect("2871 with selection", Map(2871, 2), 227, 2, 0, true);
  gAmplify = false;
  Expect("2872 last item", Map(2872, 10), 200, 10, 0, false);
  Expect("2872 n-2", Map(2872, 8), 200, 8, 0, false);
  Expect("2872 n-3 stays", Map(2872, 7), 2872, 7, 0, false);
  Expect("2872 n-4", Map(2872, 6), 150, 11, 0, false);
  Expect("2872 module", Map(2872, 2), 323, 2, 0, false);
  Expect("2873 n-3", Map(2873, 7), 200, 4, 0, false);
  Expect("2873 n-1", Map(2873, 9), 200, 5, 0, false);
  Expect("2873 module", Map(2873, 6), 322, 6, 0, false);
  Expect("2874 last", Map(2874, 6), 135, 20, 0, false);
  Expect("2874 module", Map(2874, 1), 219, 1, 0, false);
  Expect("2882 submenu", Map(2905, 2), 320, 2, 204, false);
  Expect("2880 direct", Map(2912, 1), 219, 1, 134, true);
  Expect("2880 deeper", Map(2930, 1), 2930, 1, 226, true);
  Expect("2883", Map(2883, 4), 209, 4, 0, false);
}

TEST_F(MenuRemappingTest, RecentModuleGroupsFindTheSameItemByText) {
  TMenu* old = NewPopupMenu(2876, "");
  AppendMenuItem(old, u"ESV");
  AppendMenuItem(old, u"KJV");
  TMenu* recent = NewPopupMenu(204, "");
  AppendMenuItem(recent, u"NA28");
  AppendMenuItem(recent, u"KJV");
  AppendMenuItem(recent, u"BHS");
  Expect("found by text", Map(2876, 2), 204, 2, 0, false);
  Expect("missing text takes the last", Map(2876, 1), 204, 3, 0, false);
}

TEST_F(MenuRemappingTest, ColourMenusEndOrStartWithTheirExtras) {
  SetList(kColorMenuExtrasList, {"No Colour", "Other Colour…"});
  fLists.fTexts[{kColorMenuExtrasList, 61}] = "Default";
  TMenu* extras = NewPopupMenu(600, "");
  AppendColorMenuWithExtras(extras);
  const int32_t n = CountMenuItems(extras);
  ASSERT_GE(n, 24);
  EXPECT_EQ(Text(extras, static_cast<int16_t>(n - 1)), u"No Colour");
  EXPECT_EQ(Text(extras, static_cast<int16_t>(n)), u"Other Colour…");
  TMenu* first = NewPopupMenu(601, "");
  AppendColorMenuWithFirstItem(first);
  EXPECT_EQ(Text(first, 1), u"Default");
  EXPECT_EQ(CountMenuItems(first), n - 2);
  TMenu* shortMenu = NewPopupMenu(602, "");
  AppendShortColorMenuWithExtras(shortMenu);
  ASSERT_EQ(CountMenuItems(shortMenu), 11) << "eight colours, a separator, two extras";
  EXPECT_EQ(Text(shortMenu, 10), u"No Colour");
  EXPECT_EQ(Text(shortMenu, 11), u"Other Colour…");
}

}  // namespace

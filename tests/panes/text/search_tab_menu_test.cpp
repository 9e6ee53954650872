// The header-band menu of a search tab and its sub-menus.

#include "panes/text/search_tab_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../core/pane_test_support.h"
#include "panes/document/pane_doc_view.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"

using panetest::PaneDocTest;

namespace {

class TFakeSearchTab : public TSearchTabMenuData {
 public:
  int32_t ItemValue(TProtoPaneDoc*, int16_t item) override { return fValues[item]; }
  void SetItemMaximum(TProtoPaneDoc*, int16_t item, int32_t maximum) override { fMaximum[item] = maximum; }
  std::vector<std::u16string> RangeNames(TProtoPaneDoc*) override { return fNames; }
  bool HasSecondFieldList(TProtoVersion*) override { return fSecondField; }
  bool HasAlternativeList(TProtoVersion*, bool& flag) override {
    flag = fAlternativeFlag;
    return fAlternatives;
  }
  int32_t OptionCount(TProtoPaneDoc*) override { return fOptionCount; }

  std::map<int16_t, int32_t> fValues, fMaximum;
  std::vector<std::u16string> fNames = {u"Whole Bible", u"New Testament"};
  bool fSecondField = false, fAlternatives = false, fAlternativeFlag = false;
  int32_t fOptionCount = 0;
};

std::u16string Title(TMenu* menu, int16_t item) {
  std::u16string text;
  GetMenuItemTitle(menu, item, text);
  return text;
}

class SearchTabMenuTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    gSearchTabMenuData = &fData;
    for (int16_t i : {15, 16, 17, 40, 43}) SetText(kSearchTabHeaderList, i, "header " + std::to_string(i));
    for (int16_t i = 1; i <= 9; ++i) SetText(kSearchOptionsList, i, "option " + std::to_string(i));
    for (int16_t i = 1; i <= 8; ++i) SetText(kSearchDisplayList, i, "display " + std::to_string(i));
    SetText(300, 7, "Edit Ranges");
    NewContextMenu(2400, fMenu, fSubMenus);
  }
  void TearDown() override {
    FreeContextMenu(2400, fMenu, fSubMenus);
    gSearchTabMenuData = nullptr;
    PaneDocTest::TearDown();
  }
  TMenu* Submenu(int16_t item) {
    TMenu* sub = nullptr;
    return GetItemSubmenu(fMenu, item, sub) ? sub : nullptr;
  }

  TFakeSearchTab fData;
  TMenu* fMenu = nullptr;
  TMenuRefArray* fSubMenus = nullptr;
};

TEST_F(SearchTabMenuTest, AFullMenuHangsItsThreeSubmenusAndMarksTheChoices) {
  fData.fValues = {{kSearchCompareItem, 1}, {kSearchRangeMenu, 2}, {kSearchDisplayMenu, 3}};
  BuildSearchTabHeaderMenu(fDoc.get(), fMenu, fSubMenus, false, true);
  ASSERT_EQ(fMenu->CountItems(), 5);
  EXPECT_EQ(Title(fMenu, 1), u"header 15");
  EXPECT_EQ(Title(fMenu, 5), u"header 43");
  EXPECT_TRUE(IsMenuItemChecked(fMenu, 4));
  EXPECT_TRUE(IsMenuItemEnabled(fMenu, 5));
  EXPECT_EQ(fSubMenus->Count(), 3);

  TMenu* ranges = Submenu(1);
  ASSERT_NE(ranges, nullptr);
  EXPECT_EQ(GetMenuNumber(ranges), 501);
  // The names, a separator, a disabled item and the range editor.
  ASSERT_EQ(ranges->CountItems(), 5);
  EXPECT_EQ(Title(ranges, 1), u"Whole Bible");
  EXPECT_TRUE(IsMenuItemChecked(ranges, 2));
  EXPECT_FALSE(IsMenuItemEnabled(ranges, 4));
  EXPECT_EQ(Title(ranges, 5), u"Edit Ranges");
  EXPECT_EQ(fData.fMaximum[3], 5);

  TMenu* options = Submenu(2);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(GetMenuNumber(options), 502);
  EXPECT_EQ(options->CountItems(), 9);
  TMenu* display = Submenu(3);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(GetMenuNumber(display), 503);
  EXPECT_EQ(display->CountItems(), 8);
  EXPECT_TRUE(IsMenuItemChecked(display, 3));
  EXPECT_FALSE(IsMenuItemChecked(display, 1));
}

TEST_F(SearchTabMenuTest, AShortMenuInASinglePaneTabGreysWhatItCannotOffer) {
  fData.fValues = {{kSearchCompareItem, 1}};
  BuildSearchTabHeaderMenu(fDoc.get(), fMenu, fSubMenus, true, false);
  for (int16_t item : {1, 2, 4, 5}) EXPECT_FALSE(IsMenuItemEnabled(fMenu, item)) << item;
  EXPECT_FALSE(IsMenuItemChecked(fMenu, 4));
  EXPECT_EQ(Submenu(1), nullptr);
  EXPECT_NE(Submenu(3), nullptr);
  EXPECT_EQ(fSubMenus->Count(), 1);
}

TEST_F(SearchTabMenuTest, TheOptionsFollowTheModuleListsAndTheOptionModes) {
  struct Case {
    const char* name;
    bool secondField, alternatives, alternativeFlag;
    int32_t optionCount;
    int16_t mode;
    bool enabled3, enabled4, enabled5, enabled89, checked8, checked9;
  };
  const Case cases[] = {
      {"no lists, one option, mode 2", false, false, false, 1, 2, false, false, false, true, true, false},
      {"alternatives, mode 3", true, true, false, 0, 3, true, true, true, true, false, true},
      {"alternative flag set", false, true, true, 1, 0, false, true, false, true, false, false},
      {"two options", false, false, false, 2, 2, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fData.fSecondField = c.secondField;
    fData.fAlternatives = c.alternatives;
    fData.fAlternativeFlag = c.alternativeFlag;
    TMenu* options = NewPopupMenu(502, std::string());
    for (int16_t i = 1; i <= 9; ++i) AppendListMenuItem(options, kSearchOptionsList, i);
    EXPECT_TRUE(SetSearchTabSubmenuItems(fDoc.get(), nullptr, c.optionCount, options, kSearchOptionsMenu, c.mode));
    EXPECT_EQ(IsMenuItemEnabled(options, 3), c.enabled3);
    EXPECT_EQ(IsMenuItemEnabled(options, 4), c.enabled4);
    EXPECT_EQ(IsMenuItemEnabled(options, 5), c.enabled5);
    EXPECT_EQ(IsMenuItemEnabled(options, 8), c.enabled89);
    EXPECT_EQ(IsMenuItemEnabled(options, 9), c.enabled89);
    EXPECT_EQ(IsMenuItemChecked(options, 8), c.checked8);
    EXPECT_EQ(IsMenuItemChecked(options, 9), c.checked9);
    FreeMenu(options);
  }
  TMenu* other = NewPopupMenu(504, std::string());
  EXPECT_FALSE(SetSearchTabSubmenuItems(fDoc.get(), nullptr, 0, other, 6, 0));
  FreeMenu(other);
}

TEST_F(SearchTabMenuTest, InstallingHandsTheMenuToThePaneDocumentView) {
  const TSearchTabHeaderMenuHook saved = gSearchTabHeaderMenuHook;
  InstallSearchTabHeaderMenu();
  EXPECT_EQ(gSearchTabHeaderMenuHook, &BuildSearchTabHeaderMenu);
  gSearchTabHeaderMenuHook = saved;
}

}  // namespace

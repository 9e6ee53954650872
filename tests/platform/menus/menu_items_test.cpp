#include "platform/menus/menu_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/menus/menu_test_fixture.h"
#include "platform/menus/menus.h"

namespace {

class MenuItemsTest : public MenuTest {
 protected:
  static uint32_t State(TMenu* menu, int position) { return menu->fTheHMenu->ItemAt(position - 1)->fState; }
};

TEST_F(MenuItemsTest, HelpMenuItemsOneAndTwoStandAtItsEnd) {
  TMenu* help = Items(kHelpMenuNumber, 21);
  DisableMenuItemByNum(help, 1);
  DisableMenuItemByNum(help, 5);
  for (int p = 1; p <= 21; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(IsMenuItemEnabled(help, static_cast<int16_t>(p)), p != 20 && p != 3);
  }
  EXPECT_EQ(State(help, 20), kMenuItemGrayed | kMenuItemDisabled);
  EnableMenuItemByNum(help, 1);
  EXPECT_TRUE(IsMenuItemEnabled(help, 20));
  // Other menus take the item number as the position.
  TMenu* other = Items(131, 3);
  DisableMenuItemByNum(other, 1);
  EXPECT_FALSE(IsMenuItemEnabled(other, 1));
  EXPECT_FALSE(IsMenuItemEnabledByNumber(131, 1));
  EXPECT_TRUE(IsMenuItemEnabledByNumber(131, 2));
  EXPECT_FALSE(IsMenuItemEnabledByNumber(131, 0));
  EXPECT_FALSE(IsMenuItemEnabledByNumber(131, 9));
  EXPECT_FALSE(IsMenuItemEnabledByNumber(999, 1));
}

TEST_F(MenuItemsTest, GreyingCheckingAndNilMenus) {
  TMenu* menu = Items(132, 3);
  SetMenuItemGrayed(menu, 2, true);
  EXPECT_EQ(State(menu, 2), kMenuItemGrayed);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  SetMenuItemChecked(menu, 2, true);
  EXPECT_EQ(State(menu, 2), kMenuItemGrayed | kMenuItemChecked) << "other state bits stay";
  EXPECT_TRUE(IsMenuItemChecked(menu, 2));
  SetMenuItemGrayed(menu, 2, false);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(IsMenuItemChecked(menu, 2));
  SetMenuItemChecked(menu, 2, false);
  EXPECT_EQ(State(menu, 2), 0u);

  EXPECT_FALSE(IsMenuItemEnabled(nullptr, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 0));
  EXPECT_FALSE(IsMenuItemChecked(nullptr, 1));
  EXPECT_FALSE(IsMenuItemChecked(menu, -1));
  DisableMenuItemByNum(nullptr, 1);
  EnableMenuItemByNum(nullptr, 1);
  SetMenuItemChecked(nullptr, 1, true);
  SetMenuItemChecked(menu, 0, true);
  std::u16string text = u"stale";
  GetMenuItemRawText(nullptr, 1, text);
  EXPECT_EQ(text, u"");
}

TEST_F(MenuItemsTest, StyleMenusFollowTheStyleBits) {
  TMenu* menu = Items(133, 6);
  struct Case {
    uint8_t style;
    std::vector<int> checked;
  };
  const Case cases[] = {{0, {1}}, {5, {2, 4}}, {31, {2, 3, 4, 5, 6}}, {16, {6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CheckStyleMenuItems(c.style, menu);
    for (int p = 1; p <= 6; ++p) {
      bool want = std::find(c.checked.begin(), c.checked.end(), p) != c.checked.end();
      EXPECT_EQ(IsMenuItemChecked(menu, static_cast<int16_t>(p)), want) << p;
    }
  }
  uint8_t style = 5;
  ToggleStyleBitForMenuItem(3, style);
  EXPECT_EQ(style, 7);
  ToggleStyleBitForMenuItem(3, style);
  EXPECT_EQ(style, 5);
  ToggleStyleBitForMenuItem(1, style);
  EXPECT_EQ(style, 0);
}

TEST_F(MenuItemsTest, BitsAndIndexMappings) {
  EXPECT_FALSE(AnyBitSet(128, 128));
  EXPECT_TRUE(AnyBitSet(3, 2));
  EXPECT_FALSE(AnyBitSet(1, 2));
  EXPECT_TRUE(AnyBitSet(0x1C1, 0x141));  // only the low byte counts
  EXPECT_EQ(OrBits(0x101, 2), 3);
  EXPECT_EQ(ItemToMenuIndex(1), 1);
  EXPECT_EQ(ItemToMenuIndex(2), 3);
  EXPECT_EQ(MenuToItemIndex(3), 2);
  EXPECT_EQ(MenuToItemIndex(2), 2);
}

TEST_F(MenuItemsTest, SizesComeFromTheSizeList) {
  SetList(kFontSizesList, {"9", "10", "12", "14", "18"});
  int32_t size = 0;
  GetListedSize(3, size);
  EXPECT_EQ(size, 12);
  struct Case {
    int32_t size;
    int16_t index;
  };
  for (const Case& c : {Case{11, 3}, Case{12, 3}, Case{1, 1}, Case{72, 5}}) {
    SCOPED_TRACE(c.size);
    int16_t index = -1;
    FindListedSizeIndex(c.size, index);
    EXPECT_EQ(index, c.index);
  }
  fLists.fTexts.clear();
  int16_t index = -1;
  FindListedSizeIndex(12, index);
  EXPECT_EQ(index, 0);
}

TEST_F(MenuItemsTest, AmpersandHelpers) {
  struct Case {
    const char16_t* in;
    const char16_t* removed;
    const char16_t* doubled;
    const char16_t* undoubled;
  };
  const Case cases[] = {
      {u"S&ave", u"Save", u"S&&ave", u"S&ave"},
      {u"&&Tom & Jerry", u"&&Tom & Jerry", u"&&&&Tom && Jerry", u"&Tom & Jerry"},
      {u"A&&&B", u"A&&&B", u"A&&&&&&B", u"A&&B"},
      {u"none", u"none", u"none", u"none"},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    std::u16string removed = c.in;
    std::u16string doubled = c.in;
    std::u16string undoubled = c.in;
    RemoveMnemonicAmpersand(removed);
    DoubleAmpersands(doubled);
    UndoubleAmpersands(undoubled);
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(doubled, c.doubled);
    EXPECT_EQ(undoubled, c.undoubled);
  }
}

TEST_F(MenuItemsTest, FindAndDeleteMenusByNumber) {
  TMenu* menu = Items(134, 2);
  EXPECT_EQ(FindMenuByNumber(134), menu);
  EXPECT_EQ(FindMenuItemByTitle(menu, u"Item B"), 2);
  EXPECT_EQ(FindMenuItemByTitle(nullptr, u"Item B"), 0);
  DeleteMenuByNumber(134);
  EXPECT_EQ(FindMenuByNumber(134), nullptr);
  DeleteMenuByNumber(134);
}

// A drop-down list that keeps what it is given.
class TRecordingCombo : public TMenuComboTarget {
 public:
  void ResetContent() override { fTexts.clear(); }
  int32_t AddString(const std::u16string& text) override {
    fTexts.push_back(text);
    return static_cast<int32_t>(fTexts.size()) - 1;
  }
  void SetItemData(int32_t index, TMenuItem* record) override {
    if (static_cast<size_t>(index) >= fData.size()) fData.resize(index + 1);
    fData[index] = record;
  }
  int32_t TextWidth(const std::u16string& text) override { return static_cast<int32_t>(text.size()) * 7; }
  void SetDroppedWidth(int32_t pixels) override { fDroppedWidth = pixels; }
  int32_t ScaleFactor() override { return 192; }
  std::vector<std::u16string> fTexts;
  std::vector<TMenuItem*> fData;
  int32_t fDroppedWidth = 0;
};

TEST_F(MenuItemsTest, DropDownListTakesTheMenusItems) {
  TMenu* menu = NewPopupMenu(135, "");
  AppendMenuItem(menu, u"Tom & Jerry");
  AppendMenuItem(menu, u"Longer title here");
  DisableMenuItemByNum(menu, 2);
  TRecordingCombo combo;
  combo.fTexts.push_back(u"old");
  TBooleanArray disabled;
  disabled.Add(true);
  disabled.Add(true);
  disabled.Add(true);
  FillComboBoxFromMenu(menu, &combo, &disabled);
  EXPECT_EQ(combo.fTexts, (std::vector<std::u16string>{u"Tom & Jerry", u"Longer title here"}));
  ASSERT_EQ(combo.fData.size(), 2u);
  EXPECT_EQ(combo.fData[1], menu->ItemRecord(2));
  EXPECT_EQ(disabled.Count(), 2);
  EXPECT_FALSE(disabled.Get(1));
  EXPECT_TRUE(disabled.Get(2));
  EXPECT_EQ(combo.fDroppedWidth, 17 * 7 * 2);

  FillComboBoxFromMenu(nullptr, &combo, nullptr);
  EXPECT_TRUE(combo.fTexts.empty());
}

}  // namespace

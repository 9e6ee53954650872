#include "highlights/marks/hilite_menus.h"

#include <gtest/gtest.h>

#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_test_fixture.h"
#include "settings/lists/external_websites.h"

namespace {

class HiliteMenusTest : public MenuTest {};

TPendingPopupCommand gLastPending;
void RecordPending(const TPendingPopupCommand& c) { gLastPending = c; }

TEST_F(HiliteMenusTest, ContextMenuChoicesBecomePendingCommands) {
  TMenuRefArray menus;
  for (int32_t n = 1; n <= 4; ++n) menus.Add(NewPopupMenu(500 + n, ""));
  const struct {
    int32_t menu;
    int16_t item;
    TPendingPopupCommand expected;
  } cases[] = {
      {2400, 4, {-18, 0}}, {2400, 5, {-21, 0}}, {2400, 6, {}},   {501, 3, {-9, 3}},
      {502, 1, {-10, 1}},  {503, 7, {-11, 7}},  {504, 1, {}},    {700, 1, {}},
  };
  SetPendingPopupHook(RecordPending);
  for (const auto& c : cases) {
    gLastPending = {};
    EXPECT_EQ(DecodeContextMenuChoice(c.menu, c.item, menus), c.expected) << c.menu << "/" << c.item;
    EXPECT_EQ(gLastPending, c.expected);
  }
  EXPECT_EQ(DecodeFirstPopupChoice(501, 2, menus), (TPendingPopupCommand{-24, 2}));
  EXPECT_EQ(DecodeFirstPopupChoice(502, 2, menus), TPendingPopupCommand{});
  SetPendingPopupHook(nullptr);

  TMenuRefArray two;
  two.Add(NewPopupMenu(501, ""));
  EXPECT_EQ(DecodeContextMenuChoice(503, 1, two), TPendingPopupCommand{}) << "a slot the menu does not have";
}

TEST_F(HiliteMenusTest, ShortListLeavesOutItemsThreeAndFourAndDisablesSeven) {
  SetList(kHiliteListMenuStrings, {"One", "Two", "Three", "Four", "Five", "Six", "Seven"});
  TMenuRefArray menus;
  TMenu* parent = Items(2400, 3);
  TMenu* menu = AddListSubmenu(2, 3, 7, true, menus, parent);
  ASSERT_EQ(menu->CountItems(), 5);
  EXPECT_EQ(Text(menu, 3), u"Five");
  EXPECT_EQ(Text(menu, 5), u"Seven");
  EXPECT_FALSE(IsMenuItemEnabled(menu, 5));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 4));
  EXPECT_EQ(menus.GetMenu(2), menu) << "recorded under its slot";
  EXPECT_EQ(GetMenuNumber(menu), 502);
}

TEST_F(HiliteMenusTest, OnlyEnabledWebsitesAreListed) {
  TDictionaryList sites;
  auto add = [&sites](const std::u16string& name, int enabled) {
    TDictionaryPtr d(new TDictionary());
    SetDictionaryUnicodeString(d.get(), kWebsiteNameKey, name);
    if (enabled >= 0) SetDictionaryBoolean(d.get(), kWebsiteEnabledKey, enabled == 1);
    sites.push_back(std::move(d));
  };
  add(u"Lexicon", -1);
  add(u"Atlas", 0);
  add(u"Papyri", 1);
  sites.push_back(nullptr);
  TMenuRefArray menus;
  TMenu* menu = AddExternalWebsitesSubmenu(1, 1, nullptr, menus, sites);
  ASSERT_EQ(menu->CountItems(), 2);
  EXPECT_EQ(Text(menu, 1), u"Lexicon");
  EXPECT_EQ(Text(menu, 2), u"Papyri");
}

}  // namespace

// The entry's context menus: which items each kind of window shows and
// enables, the search-option submenu, and what each choice asks of the
// application.

#include "documents/entry/entry_menus.h"

#include <gtest/gtest.h>

#include "documents/entry/entry_view.h"
#include "entry_test_support.h"
#include "framework/documents/hybrid.h"
#include "framework/strings_file.h"

using namespace entrytest;

namespace {

std::vector<int16_t> Indexes(const std::vector<TEntryMenuItem>& items) {
  std::vector<int16_t> out;
  for (const TEntryMenuItem& item : items) out.push_back(item.index);
  return out;
}

TEST(EntryMenus, ItemsByKind) {
  std::vector<TEntryMenuItem> items;
  TEntryMenuState state;
  state.kind = kEntryConstruct;
  BuildEntryMenuItems(state, items);
  EXPECT_EQ(Indexes(items), (std::vector<int16_t>{6, 11, 12}));
  EXPECT_FALSE(items[0].enabled);  // copy without a selection

  state.kind = kEntrySearchTab;
  state.hasSelection = true;
  state.entryEmpty = false;
  state.optionMode = 8;
  BuildEntryMenuItems(state, items);
  EXPECT_EQ(Indexes(items), (std::vector<int16_t>{6, 11, 12, 0, 5, 0, 14, 13, 33, 34, 35, 0, 54, 63}));
  EXPECT_TRUE(items[0].enabled);
  EXPECT_EQ(items[7].submenu, kOptionsSubmenu);
  EXPECT_FALSE(items[7].enabled);  // option mode 8
  EXPECT_FALSE(items[10].enabled);  // untagged module: no tag submenu
  EXPECT_TRUE(items[12].enabled);

  state.kind = kEntrySearchAll;
  state.item3Value = 4;
  BuildEntryMenuItems(state, items);
  ASSERT_EQ(items.size(), 14u);
  EXPECT_FALSE(items[4].enabled);   // no ranges
  EXPECT_EQ(items[7].index, 37);
  EXPECT_FALSE(items[7].enabled);   // item 3 above 3
  EXPECT_FALSE(items[12].enabled);  // always off here
  EXPECT_TRUE(items[13].enabled);

  state.kind = kEntryWordStudy;
  BuildEntryMenuItems(state, items);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_FALSE(items[6].enabled);  // no history

  state.kind = kEntryTool;
  state.entryEmpty = true;
  BuildEntryMenuItems(state, items);
  EXPECT_FALSE(items[10].enabled);
  EXPECT_FALSE(items[13].enabled);
}

TEST(EntryMenus, SearchOptionItemsAndCodes) {
  struct Case {
    TSearchOptionState state;
    std::vector<int16_t> items;
    int16_t first;
  };
  const Case cases[] = {
      {{false, false, false, false, 1}, {1}, -7},
      {{false, false, true, false, 1}, {1, 2}, -7},
      {{true, true, false, true, 3}, {8, 4, 5}, -5},
      {{true, false, false, false, 3}, {3, 4}, -6},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> items;
    BuildSearchOptionItems(c.state, items);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(SearchOptionCode(c.state, 1), c.first);
  }
  EXPECT_EQ(SearchOptionCode({true}, 2), -7);
  EXPECT_EQ(SearchOptionCode({false}, 2), -6);
  EXPECT_EQ(SearchOptionCode({}, 3), -8);
}

struct MenuFixture : DocsFixture<> {
  TTestEntryDoc* Make(int16_t kind, const std::u16string& name) { return &Add(kind, name); }
};

TEST(EntryMenus, ChoicesBecomePendingCommands) {
  MenuFixture f;
  TTestEntryDoc* tab = f.Make(kEntrySearchTab, u"Tab");
  struct Case {
    int16_t menu, item, wantMenu, wantItem;
  };
  const Case cases[] = {{kEntryContextMenu, 1, 130, 5},  {kEntryContextMenu, 2, 130, 4},
                        {kEntryContextMenu, 3, 130, 6},  {kEntryContextMenu, 8, -7, 0},
                        {kEntryContextMenu, 13, 138, 9}, {kEntryContextMenu, 14, 138, 10},
                        {kReferenceSubmenu, 4, 203, 4}};
  for (const Case& c : cases) {
    const TPendingCommand command = EntryMenuChoice(tab, c.menu, c.item, u"");
    EXPECT_TRUE(command.set);
    EXPECT_EQ(command.menu, c.wantMenu);
    EXPECT_EQ(command.item, c.wantItem);
  }
  EXPECT_FALSE(EntryMenuChoice(tab, kEntryContextMenu, 5, u"").set);

  // A range runs the entry over all modules in the kind of the language.
  static int16_t ranKind = 0;
  gEntryMenuHooks.runSearchAll = [](TEntryDoc*, const std::u16string&, int16_t kind) { ranKind = kind; };
  tab->fLanguage = 3;
  tab->fUsesModuleLanguage = true;
  EXPECT_FALSE(EntryMenuChoice(tab, kRangesSubmenu, 2, u"+ Gospels").set);
  EXPECT_EQ(ranKind, 3);
  tab->fUsesModuleLanguage = false;
  EntryMenuChoice(tab, kRangesSubmenu, 2, u"Gospels");
  EXPECT_EQ(ranKind, 5);
  gEntryMenuHooks.runSearchAll = nullptr;

  TTestEntryDoc* construct = f.Make(kEntryConstruct, u"Construct");
  TPendingCommand pick = ContentMenuChoice(construct, kRangesSubmenu, 1, u"Tab");
  EXPECT_EQ(pick.menu, -17);
  EXPECT_EQ(pick.text, u"Tab");
  EXPECT_EQ(pick.bytes, " Construct");
  TTestEntryDoc* notes = f.Make(kEntryNotes, u"Notes");
  EXPECT_EQ(ContentMenuChoice(notes, 1, 6, u"").menu, 140);
  EXPECT_EQ(ContentMenuChoice(notes, 1, 4, u"").item, 25);
}

TEST(EntryMenus, ConstructWindowHasNoContentMenuAboveItsContent) {
  MenuFixture f;
  TTestEntryDoc* construct = f.Make(kEntryConstruct, u"K");
  SetModelBounds(construct, Rect{0, 0, 400, 600});
  construct->fEntryHeight = construct->GetEntryHeight();
  TEntryDocView view(nullptr, construct, Rect{0, 0, 400, 600});
  EXPECT_FALSE(view.BuildContextMenu(0, nullptr, Point{10, 50}, nullptr, nullptr));
}

}  // namespace

namespace {

TEST(EntryMenus, EveryTextTheEntryUsesIsShipped) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource strings("MyLocalizable.strings");
  SetStringsResourcesFolder("");
  ASSERT_TRUE(strings.fLoadError.empty()) << strings.fLoadError;
  std::vector<std::pair<int16_t, int16_t>> used = {{8313, 10}, {8313, 11}, {8313, 12}, {8313, 13}, {8313, 14},
                                                   {8313, 15}, {9000, 25}, {9000, 30}, {9000, 50}, {8300, 31},
                                                   {8300, 33}, {7000, 76}, {7003, 9},  {7003, 17}};
  TEntryMenuState state;
  for (int16_t kind : {kEntrySearchTab, kEntryTool, kEntryConstruct, kEntryNotes, kEntrySearchAll}) {
    state.kind = kind;
    std::vector<TEntryMenuItem> items;
    BuildEntryMenuItems(state, items);
    for (const TEntryMenuItem& item : items)
      if (item.index != 0) used.emplace_back(item.list, item.index);
    BuildContentMenuItems(kind, false, items);
    for (const TEntryMenuItem& item : items)
      if (item.index != 0) used.emplace_back(item.list, item.index);
  }
  for (int16_t i = 1; i <= 8; ++i) used.emplace_back(kSearchOptionList, i);
  for (int16_t i = 1; i <= 10; ++i) used.emplace_back(kSearchAllRangeList, i);
  for (const auto& [list, index] : used) {
    std::string text;
    bool found = false;
    strings.FindListString(list, index, text, found);
    EXPECT_TRUE(found) << list << "_" << index;
  }
}

}  // namespace

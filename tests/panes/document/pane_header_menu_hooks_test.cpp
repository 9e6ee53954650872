// The text pane's action menu and interlinear toggle through its hooks.

#include "panes/document/pane_header_menu_hooks.h"

#include <gtest/gtest.h>

#include "modules/tools/helps_version.h"
#include "panes/core/pane_test_support.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/text_pane.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"
#include "settings/lists/interlinear_sets.h"
#include "support/temp_path_override.h"
#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "platform/data/dictionary.h"

namespace {

using panetest::TTestPaneDoc;

class PaneHeaderMenuHooksTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    for (int16_t n = 1; n <= 17; ++n) SetText(9645, n, "action " + std::to_string(n));
    fDoc = std::make_unique<TTestPaneDoc>();
  }
  void TearDown() override {
    fDoc.reset();
    PaneTest::TearDown();
  }
  TProtoPane* AddText() {
    TProtoPane* pane = new TPane(fDoc.get());
    AppendSubModel(fDoc.get(), pane);
    if (fDoc->fCurrentPane == nullptr) fDoc->fCurrentPane = pane;
    return pane;
  }
  std::unique_ptr<TTestPaneDoc> fDoc;
};

TEST_F(PaneHeaderMenuHooksTest, FollowFlagFlipsForOnePaneOrWithAltForAllButInfoPanes) {
  TProtoPane* a = AddText();
  TProtoPane* b = AddText();
  TProtoPane* info = fDoc->Add(kInfoPane);
  for (TProtoPane* p : {a, b, info}) p->fFollowsPosition = true;
  QuorvaEvent plain;
  DoPaneActionChoice(a, 8, plain);
  EXPECT_FALSE(a->fFollowsPosition);
  EXPECT_TRUE(b->fFollowsPosition);
  QuorvaEvent alt;
  alt.alt = true;
  DoPaneActionChoice(b, 8, alt);
  EXPECT_FALSE(b->fFollowsPosition);
  EXPECT_FALSE(a->fFollowsPosition);
  EXPECT_TRUE(info->fFollowsPosition);
  // Item 1 flips the layout flag of a text pane.
  DoPaneActionChoice(a, 1, plain);
  EXPECT_TRUE(dynamic_cast<TPane*>(a)->fLayoutFlag);
}

TEST_F(PaneHeaderMenuHooksTest, LayoutItemTitleAndStateFollowTheDocument) {
  TProtoPane* a = AddText();
  TMenu* menu = NewUntitledPopupMenu();
  FillPaneActionMenu(a, menu);
  ASSERT_EQ(menu->CountItems(), 11);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));  // a single pane
  AddText();
  dynamic_cast<TPane*>(a)->fLayoutFlag = true;
  FillPaneActionMenu(a, menu);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  std::u16string title;
  GetMenuItemTitle(menu, 1, title);
  EXPECT_EQ(title, u"action 12");
  FreeMenu(menu);
}

TEST_F(PaneHeaderMenuHooksTest, TurningRowsOnWithNoneChosenTakesTheDefaults) {
  TProtoPane* a = AddText();
  delete a->fInterlinear;
  a->fInterlinear = new TInterlinearSaveRec();
  TogglePaneInterlinear(a);
  EXPECT_EQ(a->fInterlinear->GetFlag(2), 1);
  EXPECT_EQ(a->fInterlinear->GetFlag(3), 1);
  // Off keeps the rows chosen; on again shows them unchanged.
  a->fInterlinear->SetFlag(3, 0);
  a->fInterlinear->SetFlag(5, 1);
  TogglePaneInterlinear(a);
  EXPECT_EQ(a->fInterlinear->GetFlag(2), 0);
  TogglePaneInterlinear(a);
  EXPECT_EQ(a->fInterlinear->GetFlag(2), 1);
  EXPECT_EQ(a->fInterlinear->GetFlag(3), 0);
  EXPECT_EQ(a->fInterlinear->GetFlag(5), 1);
}

TEST_F(PaneHeaderMenuHooksTest, ANamedSetIsSavedAndACancelledOneLeavesNothing) {
  TTempPathOverride paths;
  TDictionaryList& sets = ProgramSettingsLists().interlinears;
  const size_t before = sets.size();
  TInterlinearSaveRec rec;
  rec.moduleNames->Add("KJV");
  const int32_t cancelled = HoldInterlinearSetForNaming(rec);
  StoreNamedInterlinearSet(nullptr, kNameInterlinearSet, cancelled, true, u"");
  EXPECT_EQ(sets.size(), before);
  // The same answer twice saves once.
  const int32_t named = HoldInterlinearSetForNaming(rec);
  StoreNamedInterlinearSet(nullptr, kNameInterlinearSet, named, false, u"Mine");
  StoreNamedInterlinearSet(nullptr, kNameInterlinearSet, named, false, u"Mine");
  ASSERT_EQ(sets.size(), before + 1);
  std::u16string name;
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(sets.back().get(), kInterlinearSetNameKey, name));
  EXPECT_EQ(name, u"Mine");
  sets.pop_back();
}

TEST_F(PaneHeaderMenuHooksTest, CombinedTextPopupOfATextPane) {
  for (int16_t n = 1; n <= 15; ++n) SetText(9660, n, "combined " + std::to_string(n));
  TProtoPane* a = AddText();
  TMenu* menu = NewUntitledPopupMenu();
  FillCombinedTextMenu(a, menu);
  // Heading, four groups (empty: disabled), separator, saved texts, arrange.
  ASSERT_EQ(menu->CountItems(), 8);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 3));
  std::u16string title;
  GetMenuItemTitle(menu, 8, title);
  EXPECT_EQ(title, u"combined 11");
  FreeMenu(menu);
  // Other panes get no menu.
  TProtoPane* info = fDoc->Add(kInfoPane);
  menu = NewUntitledPopupMenu();
  FillCombinedTextMenu(info, menu);
  EXPECT_EQ(menu->CountItems(), 0);
  FreeMenu(menu);
}

TEST(CombinedTextPopup, SubmenuGroupsNameTheirEntries) {
  struct Case {
    int32_t group;
    bool extras;
    int16_t entry;
  };
  const Case cases[] = {{1, false, 2}, {4, false, 5}, {5, false, 10}, {5, true, 7}, {6, true, 10}, {6, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.extras);
    EXPECT_EQ(CombinedTextMenuEntryOfGroup(c.group, c.extras), c.entry);
  }
}

}  // namespace

namespace {

std::vector<int16_t> gEditedKeys;

TEST_F(PaneHeaderMenuHooksTest, EditSubmenuHandsTheCaretEditsToTheWindow) {
  for (int16_t n = 1; n <= 7; ++n) SetText(9644, n, "edit " + std::to_string(n));
  TProtoPane* a = AddText();
  TMenu* menu = NewUntitledPopupMenu();
  FillPaneEditSubmenu(a, menu);
  // No phrasing table: no phrasing switch; no rows held: nothing to edit.
  ASSERT_EQ(menu->CountItems(), 3);
  for (int16_t n = 1; n <= 3; ++n) EXPECT_FALSE(IsMenuItemEnabled(menu, n)) << n;
  FreeMenu(menu);

  gEditedKeys.clear();
  const TPaneEditAtCaretHook saved = gPaneEditAtCaretHook;
  gPaneEditAtCaretHook = [](TProtoPane*, int16_t key) { gEditedKeys.push_back(key); };
  for (int16_t entry : {1, 2, 3, 4, 0}) DoPaneEditChoice(a, entry);
  gPaneEditAtCaretHook = saved;
  EXPECT_EQ(gEditedKeys, (std::vector<int16_t>{13, 9, 8}));
}

}  // namespace


namespace {

class THookNamedTool : public THelpsVersion {
 public:
  explicit THookNamedTool(const std::string& name) : THelpsVersion(nullptr) { fModuleName = name; }
};

TEST_F(PaneHeaderMenuHooksTest, ToolPaneBesideATextOffersItsReferenceToolsAndClearsItsExtras) {
  for (int16_t n = 11; n <= 15; ++n) SetText(9660, n, "combined " + std::to_string(n));
  const TCombinedCandidatesHook saved = gCombinedCandidatesHook;
  gCombinedCandidatesHook = [](TProtoPane*, int16_t group) {
    return group == 4 ? std::vector<std::string>{"Atlas", "Lexicon"} : std::vector<std::string>{};
  };
  THookNamedTool commentary("Commentary"), lexicon("Lexicon");
  THorizHelpsPane pane(fDoc.get());
  pane.fModule = &commentary;
  TMenu* menu = NewUntitledPopupMenu();
  FillCombinedTextMenu(&pane, menu);
  // Heading, two tools, separator, saved sets, arrange.
  ASSERT_EQ(menu->CountItems(), 6);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 3));

  // A tool shown already is offered disabled; clear and save join the menu.
  pane.fDualModules = new TObjectArray();
  pane.fDualModules->Add(&lexicon);
  FillCombinedTextMenu(&pane, menu);
  ASSERT_EQ(menu->CountItems(), 9);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 3));
  std::u16string title;
  GetMenuItemTitle(menu, 5, title);
  EXPECT_EQ(title, u"combined 13");
  FreeMenu(menu);
  // Clear (the fifth entry from the end) frees the extra tools.
  DoCombinedTextChoice(&pane, 0, 5, u"combined 13");
  EXPECT_EQ(pane.fDualModules, nullptr);
  gCombinedCandidatesHook = saved;
}

}  // namespace

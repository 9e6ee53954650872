// The search tab's own items: where their placement codes put them, how the
// tab describes its rows and buttons, the menus it fills for them, a row's
// kind changed from its kind menu, and the frames around the rows.

#include "search/tab/search_tab_item_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "search_tab_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/search_operators.h"
#include "search/search_context.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_items.h"

using namespace panetest;

namespace {

std::vector<std::string> ItemMenuTexts(const TRowMenu& menu) {
  std::vector<std::string> out;
  for (const TRowMenuEntry& e : menu) out.push_back(e.separator ? "-" : e.text);
  return out;
}

TEST(SearchTabPlacement, EachCodePutsTheItemAgainstItsReference) {
  const Rect reference{10, 100, 30, 200};
  const Rect view{0, 0, 500, 800};
  const Rect control{0, 0, 10, 50};  // 50 wide, 10 high
  struct Case {
    int16_t code, offset, referenceItem;
    int16_t h, v;
  } cases[] = {
      {kPlaceRightCode, 3, 1, 203, 15},      // right, centred, offset across
      {kPlaceChoiceCode, 2, 1, 202, 15},
      {kPlaceAfterGapCode, 0, 1, 204, 15},   // the add button's gap
      {kPlaceLabelCode, -2, 1, 204, 8},      // a label: top edges, offset up or down
      {kPlaceBesideTopCode, 1, 1, 200, 11},  // beside, top edges
      {kPlaceBesideTopCode, 47, 0, 0, 47},   // no reference: the view's corner
      {kPlaceViewCode, 40, 1, 0, 40},        // the view's corner even with a reference
      {kPlaceNextRowCode, -1, 1, 208, 15},   // the next row after a row's gap
      {kPlaceLeftCode, 2, 1, 48, 15},        // left of it
      {kPlaceInsteadCode, 0, 1, 100, 10},    // in its place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " offset " + std::to_string(c.offset));
    TControlItemInfo info;
    SetItemPlacement(info, c.referenceItem, c.code, c.offset);
    const Point at = ComputeControlPlacement(control, view, info.fPlaceItem != 0 ? &reference : nullptr, info);
    EXPECT_EQ(at.h, c.h);
    EXPECT_EQ(at.v, c.v);
  }
}

class SearchTabItemInfoTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    SetIntSetting(kSettingRangeNum, 1, true);
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    SearchTabTest::TearDown();
  }
  std::unique_ptr<TControlItemInfo> Info(int16_t item) { return std::unique_ptr<TControlItemInfo>(fDoc->GetItemInfo(item)); }
  // The menu the tab fills for an item: texts, with "(x)" for a disabled
  // entry and "*" for a checked one.
  std::vector<std::string> Filled(int16_t item) {
    TMenu* menu = NewUntitledPopupMenu();
    fDoc->FillItemMenu(item, menu);
    std::vector<std::string> out;
    for (int16_t n = 1; n <= menu->CountItems(); ++n) {
      std::u16string title;
      GetMenuItemTitle(menu, n, title);
      std::string text = UStrToMacRoman(title);
      if (!IsMenuItemEnabled(menu, n)) text = "(" + text + ")";
      if (IsMenuItemChecked(menu, n)) text += "*";
      out.push_back(text);
    }
    FreeMenu(menu);
    return out;
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
};

TEST_F(SearchTabItemInfoTest, TheRowsItemsFollowOneAnotherByTheirPlacements) {
  for (int n = 0; n < 3; ++n) fDoc->AddOrRemoveCondition(0, true, false, true);
  fDoc->fShownConditionRows = 2;
  struct Case {
    int16_t item;
    const char* name;
    int16_t kind;
    int16_t reference;
  } cases[] = {
      {22, "extraChoicePopup2", kCompactPopup16ItemKind, 42},
      {32, "extraChoiceType2", kCompactPopup16ItemKind, 52},
      {43, "", kStaticTextItemKind, 33},
      {52, "extraChoiceClose2", kIconItemKind, 21},  // after the previous row's choice
      {51, "extraChoiceClose1", kIconItemKind, 0},   // the first row: under the entry
      {kAddRowItem, "addExtraCondition", kIconItemKind, 22},  // after the last row shown in full
      {kOverflowItem, "extraOverflowBtn", kIconPopupItemKind, kAddRowItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto info = Info(c.item);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fName, c.name);
    EXPECT_EQ(info->GetKind(), c.kind);
    EXPECT_EQ(info->fPlaceItem, c.reference);
  }
  EXPECT_EQ(Info(51)->fOffsetV, fDoc->fEntryHeight - 30) << "the row line lies in the entry's extra height";
  // Three rows: the add button is gone and the overflow takes its place.
  const auto overflow = Info(kOverflowItem);
  EXPECT_TRUE(overflow->fInside);
  // The label reads "by" before the third option's choice, "is" otherwise.
  EXPECT_EQ(dynamic_cast<TStaticTextItemInfo*>(Info(43).get())->fTextIndex, 161);
  EXPECT_EQ(dynamic_cast<TStaticTextItemInfo*>(Info(41).get())->fTextIndex, 83);
  // A row's choice popup starts at the row's own choice.
  fDoc->SetConditionChoice(2, 4);
  EXPECT_EQ(dynamic_cast<TPopupMenuItemInfo*>(Info(22).get())->fInitialItem, 4);
}

TEST_F(SearchTabItemInfoTest, TheButtonsBesideTheEntryCarryTheTabsState) {
  fDoc->SetContext(3);
  const auto slider = Info(kContextSliderItem);
  auto* scroll = dynamic_cast<TScrollControlItemInfo*>(slider.get());
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->fValue, 3);
  EXPECT_EQ(scroll->fMax, 8);
  EXPECT_EQ(scroll->fPlaceItem, kTocButtonItem);
  EXPECT_EQ(scroll->fAccessibility.fValueListID, 307);
  EXPECT_EQ(scroll->fAccessibility.fValueIndex, 3);

  const auto toc = Info(kTocButtonItem);
  EXPECT_EQ(toc->fHelpTag.fIndex, 12);
  EXPECT_EQ(toc->fOffsetV, fDoc->fEntryHeight + 7) << "under the entry";
  TObj open;
  fDoc->fTocPopover = &open;
  EXPECT_EQ(Info(kTocButtonItem)->fHelpTag.fIndex, 13) << "while the contents are open";
  fDoc->fTocPopover = nullptr;

  const auto type = Info(kSearchTypePopupItem);
  EXPECT_EQ(type->GetKind(), kCompactPopup15ItemKind);
  EXPECT_EQ(type->fPlaceItem, kHistoryPopupItem);
  const auto analyticsInfo = Info(kAnalyticsItem);
  auto* analytics = dynamic_cast<TBevelPopupInfo*>(analyticsInfo.get());
  ASSERT_NE(analytics, nullptr);
  Rect entry;
  fDoc->GetEntryRect(entry);
  EXPECT_EQ(analytics->fPlaceRect.left, entry.left) << "against the entry";
  EXPECT_EQ(analytics->fWidth, 96);

  SetBoolSetting(kSettingEnableHoverPick, true, true);
  EXPECT_EQ(dynamic_cast<TCheckBoxItemInfo*>(Info(kHoverPickCheckItem).get())->fValue, 1);
  SetBoolSetting(kSettingEnableHoverPick, false, true);
  EXPECT_EQ(dynamic_cast<TCheckBoxItemInfo*>(Info(kHoverPickCheckItem).get())->fValue, 0);
}

TEST_F(SearchTabItemInfoTest, TheSearchTypeAndAnalyticsMenus) {
  // An English text without tags takes flex searches: its flex entry heads the popup.
  fDoc->SetSearchType(kSearchVerses, true, false);
  EXPECT_EQ(Filled(kSearchTypePopupItem), (std::vector<std::string>{"Flex Search", "Words", "Verses*"}));
  fDoc->SetSearchType(kSearchFlex, true, false);
  EXPECT_EQ(ItemMenuTexts(SearchTypeMenu(*fDoc)).front(), "Flex Search");
  EXPECT_TRUE(SearchTypeMenu(*fDoc).front().checked);
  fText->fLang = 2;
  EXPECT_EQ(ItemMenuTexts(SearchTypeMenu(*fDoc)), (std::vector<std::string>{"Words", "Verses"})) << "no flex for Greek";
  fText->fLang = 1;

  const std::vector<std::string> analytics = Filled(kAnalyticsItem);
  ASSERT_EQ(analytics.size(), 17u);
  EXPECT_EQ(analytics[0], "(%@ hits)");
  EXPECT_EQ(analytics[2], "Open an Analysis Window");
  EXPECT_EQ(analytics[4], "(Graphs)") << "group headings are disabled";
  EXPECT_EQ(analytics[5], "  Hits by Book") << "their entries indented";
  EXPECT_EQ(analytics[14], "(Word Lists)");
  // With a result the caption of the hit count heads the menu.
  EXPECT_EQ(ItemMenuTexts(AnalyticsMenu("12 hits")).front(), "12 hits");
  fDoc->fHitCountText = "5 hits";
  EXPECT_EQ(Filled(kAnalyticsItem).front(), "(5 hits)");
}

TEST_F(SearchTabItemInfoTest, ARowsKindChangesFromItsKindMenuThroughTheTabsItemHandling) {
  fDoc->AddOrRemoveCondition(0, true, false, true);
  fDoc->AddOrRemoveCondition(0, true, false, true);
  fDoc->SetConditionChoice(1, 2);
  ASSERT_EQ(fDoc->fRangeChoice, 2);
  // Row 2 sets the option mode: that kind is disabled in row 1's menu.
  EXPECT_EQ(Filled(kRowKindItem + 1),
            (std::vector<std::string>{"Search Range*", "(Search Options)", "Word Matching", "", "Remove This Condition"}));

  HandleSearchTabItem(*fDoc, kRowKindItem + 1, kOptionModeRow);
  EXPECT_EQ(fDoc->fRows.Row(1).kind, kRangeRow) << "a kind another row uses is refused";
  HandleSearchTabItem(*fDoc, kRowKindItem + 1, kThirdOptionRow);
  EXPECT_EQ(fDoc->fRows.Row(1).kind, kThirdOptionRow);
  EXPECT_EQ(fDoc->fRangeChoice, 1) << "no row sets the range any more";
  EXPECT_EQ(fDoc->fThirdOption, fDoc->fRows.Row(1).choice);

  // The overflow's value names the row past those shown and its submenu's entry.
  fDoc->fShownConditionRows = 1;
  HandleSearchTabItem(*fDoc, kOverflowItem, 1 * kOverflowRowStep + 2);
  EXPECT_EQ(fDoc->fRows.Row(2).choice, 2);
  EXPECT_EQ(fDoc->fFieldType, 2);
  HandleSearchTabItem(*fDoc, kRowKindItem + 2, kRemoveRowEntry);
  EXPECT_EQ(fDoc->fRows.Count(), 1);
  EXPECT_EQ(fDoc->fFieldType, 1);
  // A click on a remove button reaches the same handling through the tab.
  fDoc->DoItemHit(kRowCloseItem + 1, QuorvaEvent{});
  EXPECT_EQ(fDoc->fRows.Count(), 0);
  EXPECT_EQ(fDoc->fThirdOption, 1);
}

TEST(ConditionRowFrames, ShownRowsAreOutlinedAndTheAddButtonsJoined) {
  const Rect entry{10, 100, 30, 600};
  const std::vector<TRowItemWidths> widths = {{80, 20, 100}, {80, 20, 100}};
  EXPECT_TRUE(ConditionRowFrames(ArrangeConditionRowItems({}, entry, 900, true), Rect{10, 610, 30, 630}).rows.empty())
      << "no rows, no frames";

  const TConditionRowLayout both = ArrangeConditionRowItems(widths, entry, 900, true);
  const TConditionRowFrames frames = ConditionRowFrames(both, Rect{10, 610, 30, 630});
  ASSERT_EQ(frames.rows.size(), 2u);
  const TRowItemPlaces& row = both.rows[0];
  EXPECT_EQ(frames.rows[0].outline.left, row.close.left - 1);
  EXPECT_EQ(frames.rows[0].outline.right, row.choice.right + 1);
  EXPECT_EQ(frames.rows[0].outline.bottom, row.close.bottom + 3);
  EXPECT_EQ(frames.rows[0].separators.back(), row.label.left - 3);
  EXPECT_EQ(frames.fills.size(), 3u) << "the entry's add button, the row's add button and their join";
  EXPECT_TRUE(ConditionRowFrames(both, Rect{}).fills.empty()) << "without a place for the entry's button";

  // A row waiting in the overflow menu has no frame.
  const TConditionRowLayout narrow = ArrangeConditionRowItems(widths, entry, both.rows[0].choice.right + 2, true);
  ASSERT_EQ(narrow.shownInFull, 1);
  EXPECT_EQ(ConditionRowFrames(narrow, Rect{}).rows.size(), 1u);
}

}  // namespace

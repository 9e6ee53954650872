// What a search tab's condition rows offer and do apart from their widgets:
// the kind, choice and overflow menus, the choices made in them, the first
// choice of a new row and where the rows go on their line.

#include "search/tab/condition_row_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "search_tab_fixture.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_items.h"
#include "search/tab/search_tab_ranges.h"

using namespace panetest;

namespace {

int gEditorOpened = 0;

std::vector<std::string> Texts(const TRowMenu& menu) {
  std::vector<std::string> out;
  for (const TRowMenuEntry& e : menu) out.push_back(e.separator ? "-" : e.text);
  return out;
}

class ConditionRowControlsTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    SetIntSetting(kSettingRangeNum, 1, true);
    gNamedRanges = {{u"Start", u"Genesis 1:1"}, {u"Law", u"Exodus 1:1-4"}};
    InstallSavedRangeHooks();
    gEditorOpened = 0;
    gOpenRangeDialogHook = [](TSearchDoc*, int16_t) { ++gEditorOpened; };
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    gConditionRowHooks = TConditionRowHooks();
    gOpenRangeDialogHook = nullptr;
    gSearchTabHooks = TSearchTabHooks();
    gNamedRanges.clear();
    SetIntSetting(kSettingRangeNum, 1, true);
    SearchTabTest::TearDown();
  }
  // Rows of kinds 1, 2 and 3.
  void ThreeRows() {
    for (int n = 0; n < 3; ++n) AddConditionRow(*fDoc);
    fDoc->fShownConditionRows = 3;
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
};

TEST_F(ConditionRowControlsTest, TheKindMenuChecksTheRowsKindAndDisablesTheKindsOfOtherRows) {
  ThreeRows();
  const TRowMenu menu = ConditionKindMenu(*fDoc, 2);
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[4].text, "Remove This Condition");
  // Entry 4 parts the kinds from the removal.
  EXPECT_TRUE(menu[3].separator);
  const bool enabled[] = {false, true, false, false, true};
  for (size_t n = 0; n < menu.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(menu[n].enabled, enabled[n]);
    EXPECT_EQ(menu[n].checked, n == 1);
  }
  // A kind another row uses is refused; the removal removes.
  EXPECT_FALSE(ChooseConditionKind(*fDoc, 2, kRangeRow));
  EXPECT_EQ(fDoc->fRows.Row(2).kind, kOptionModeRow);
  EXPECT_TRUE(ChooseConditionKind(*fDoc, 2, kRemoveRowEntry));
  EXPECT_EQ(fDoc->fRows.Count(), 2);
  EXPECT_EQ(fDoc->fRows.Row(2).kind, kThirdOptionRow);
}

TEST_F(ConditionRowControlsTest, AChoiceSetsTheTabsValueAndMarksTheEntryForTheNextRun) {
  AddConditionRow(*fDoc);
  AddConditionRow(*fDoc);
  fDoc->fShownConditionRows = 2;
  ASSERT_EQ(fDoc->fRows.Row(2).kind, kOptionModeRow);
  fDoc->SetEntryBytes("god", false);
  ASSERT_TRUE(fDoc->RunEntry(false));
  fDoc->MarkEntryCurrent();

  EXPECT_TRUE(ChooseConditionValue(*fDoc, 2, 6));
  EXPECT_EQ(fDoc->fFieldType, 6) << "the option mode follows the row";
  EXPECT_EQ(fDoc->fUnitKind, 2) << "book units";
  EXPECT_TRUE(fDoc->IsEntryModified()) << "the next Return searches again";
  ASSERT_TRUE(fDoc->RunEntry(false));
  EXPECT_EQ(fDoc->fResultFieldType, 6);

  // Changing the row's kind gives the option mode back and sets the new kind's value.
  EXPECT_TRUE(ChooseConditionKind(*fDoc, 2, kThirdOptionRow));
  EXPECT_EQ(fDoc->fFieldType, 1);
  EXPECT_EQ(fDoc->fThirdOption, 1);
  EXPECT_TRUE(ChooseConditionValue(*fDoc, 2, 3));
  EXPECT_EQ(fDoc->fThirdOption, 3);
  EXPECT_FALSE(ChooseConditionValue(*fDoc, 2, 4)) << "past the menu";
  EXPECT_EQ(fDoc->fThirdOption, 3);
}

TEST_F(ConditionRowControlsTest, TheRangeMenuOffersTheSavedRangesAndItsLastEntryOpensTheEditor) {
  AddConditionRow(*fDoc);
  const TRowMenu menu = ConditionChoiceMenu(*fDoc, kRangeRow, 3);
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"(empty)", "Start", "Law", "-", "Edit Search Ranges\u2026"}));
  EXPECT_TRUE(menu[2].checked);
  EXPECT_TRUE(ChooseConditionValue(*fDoc, 1, 3));
  EXPECT_EQ(fDoc->fRangeChoice, 3);
  // The editor's entry (after the separator) keeps the range.
  EXPECT_FALSE(ChooseConditionValue(*fDoc, 1, 5));
  EXPECT_EQ(gEditorOpened, 1);
  EXPECT_EQ(fDoc->fRangeChoice, 3);
  EXPECT_EQ(fDoc->fRows.Row(1).choice, 3);
}

TEST_F(ConditionRowControlsTest, OptionModesAndThirdOptionsTheTextCannotHaveAreDisabled) {
  // The test text has neither sentence entries nor a sentence table.
  TRowMenu modes = ConditionChoiceMenu(*fDoc, kOptionModeRow, 2);
  ASSERT_EQ(modes.size(), 6u);
  const bool enabled[] = {true, true, false, false, false, true};
  for (size_t n = 0; n < modes.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(modes[n].enabled, enabled[n]);
  }
  EXPECT_TRUE(modes[1].checked);
  // With a sentence mode, only whole words remain as third option.
  fDoc->fFieldType = 3;
  TRowMenu third = ConditionChoiceMenu(*fDoc, kThirdOptionRow, 1);
  ASSERT_EQ(third.size(), 3u);
  EXPECT_TRUE(third[0].enabled);
  EXPECT_FALSE(third[1].enabled);
  EXPECT_FALSE(third[2].enabled);
  fDoc->fFieldType = 1;
  EXPECT_TRUE(ConditionChoiceMenu(*fDoc, kThirdOptionRow, 1)[2].enabled);
}

TEST_F(ConditionRowControlsTest, TheOverflowMenuHoldsTheRowsThatDoNotFitAndActsOnThem) {
  ThreeRows();
  fDoc->fShownConditionRows = 1;
  const TRowMenu menu = ConditionOverflowMenu(*fDoc);
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Search Options", "Word Matching"}));
  ASSERT_EQ(menu[1].submenu.size(), 5u) << "three choices, a separator, the removal";
  EXPECT_TRUE(menu[1].submenu[0].checked);
  EXPECT_EQ(menu[1].submenu[4].text, "Remove This Condition");
  // Offset 1 is row 2 (option mode).
  EXPECT_TRUE(ChooseOverflowEntry(*fDoc, 1, 2));
  EXPECT_EQ(fDoc->fFieldType, 2);
  EXPECT_FALSE(ChooseOverflowEntry(*fDoc, 2, 4)) << "the separator does nothing";
  EXPECT_TRUE(ChooseOverflowEntry(*fDoc, 2, 5));
  EXPECT_EQ(fDoc->fRows.Count(), 2);
  EXPECT_FALSE(ChooseOverflowEntry(*fDoc, 2, 1)) << "no such row any more";
}

TEST_F(ConditionRowControlsTest, ANewRowStartsAtItsKindsChoiceFromTheSettings) {
  struct Case {
    int16_t kind;
    int64_t rangeNum, fieldTypeNum;
    int16_t want;
  } cases[] = {{kRangeRow, 3, 1, 3},       {kRangeRow, 0, 1, 1},      {kOptionModeRow, 1, -4, 4},
               {kOptionModeRow, 1, 7, 1},  {kThirdOptionRow, 3, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.rangeNum) + " " + std::to_string(c.fieldTypeNum));
    SetIntSetting(kSettingRangeNum, c.rangeNum, true);
    SetIntSetting(kSettingFieldTypeNum, c.fieldTypeNum, true);
    EXPECT_EQ(InitialRowChoice(c.kind), c.want);
  }
  SetIntSetting(kSettingRangeNum, 2, true);
  AddConditionRow(*fDoc);
  EXPECT_EQ(fDoc->fRangeChoice, 2) << "the new range row sets the tab's range";
  EXPECT_EQ(ConditionRowItemName(22), "extraChoicePopup2");
  EXPECT_EQ(ConditionRowItemName(32), "extraChoiceType2");
  EXPECT_EQ(ConditionRowItemName(52), "extraChoiceClose2");
}

TEST(ConditionRowLayout, RowsThatEndPastTheLimitWaitInTheOverflowMenu) {
  const Rect entry{10, 100, 30, 600};
  const std::vector<TRowItemWidths> widths = {{80, 20, 100}, {80, 20, 100}, {80, 20, 100}};
  // Each row: 20 + 1 + 80 + 4 + 20 + 2 + 100 = 227 wide, then a gap of 8.
  struct Case {
    int16_t limit;
    int16_t shown;
  } cases[] = {{900, 3}, {798, 3}, {797, 2}, {563, 2}, {562, 1}, {200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    const TConditionRowLayout layout = ArrangeConditionRowItems(widths, entry, c.limit, false);
    EXPECT_EQ(layout.shownInFull, c.shown);
    EXPECT_EQ(layout.overflowShown, c.shown < 3);
    EXPECT_FALSE(layout.addShown);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(layout.rows[static_cast<size_t>(n)].shown, n < c.shown);
  }
  const TConditionRowLayout two = ArrangeConditionRowItems({{80, 20, 100}, {80, 20, 100}}, entry, 900, true);
  EXPECT_EQ(two.rows[0].close.top, 38) << "under the entry";
  EXPECT_EQ(two.rows[1].close.left, 100 + 227 + 8);
  EXPECT_TRUE(two.addShown);
  EXPECT_EQ(two.addButton.left, two.rows[1].choice.right + 4) << "after the last row";
  EXPECT_FALSE(ArrangeConditionRowItems({}, entry, 900, true).addShown) << "the first row comes from the entry";
}

}  // namespace

namespace {

// The buttons at the tab's right: a chain leftwards from the all-horizontal
// button, each box against its options button while checked, and the second
// pass hiding what would run into the slider (the leftmost, compare, first).
TEST(CheckStripTest, ChainsLeftFromTheAllHorizontalButtonAndHidesWhatMeetsTheSlider) {
  struct Case {
    const char* what;
    int16_t edge;
    bool compareChecked, hoverChecked, slideShow;
    bool compare, compareOptions, hover, hoverOptions;
  };
  // Sizes: 95 is 20 wide, 94 16, 93 68, 91 30, 90 15; the slider ends at 100.
  const Case cases[] = {
      {"wide, nothing checked", 600, false, false, false, true, false, true, false},
      {"wide, both checked", 600, true, true, false, true, true, true, true},
      {"room for the hover-pick box only", 100 + 4 + 20 + 68 + 10, false, false, false, false, false, true, false},
      {"the hover-pick options push the box onto the slider", 100 + 4 + 20 + 68 + 10, false, true, false, false,
       false, false, false},
      {"no room at all", 150, true, true, false, false, false, false, false},
      {"slide show: no hover-pick items, compare against 95", 100 + 4 + 20 + 15 + 2, false, true, true, true, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCheckStripInput in;
    in.top = 40;
    in.rightEdge = c.edge;
    in.sliderRight = 100;
    in.compareChecked = c.compareChecked;
    in.compareEnabled = true;
    in.hoverPickChecked = c.hoverChecked;
    in.slideShow = c.slideShow;
    const TCheckStripLayout out = ArrangeCheckStrip(in);
    EXPECT_EQ(out.allHorizontal.right, c.edge - 4);
    EXPECT_EQ(out.compareCheckShown, c.compare);
    EXPECT_EQ(out.compareOptionsShown, c.compareOptions);
    EXPECT_EQ(out.hoverPickCheckShown, c.hover);
    EXPECT_EQ(out.hoverPickOptionsShown, c.hoverOptions);
    // Every item ends where the one to its right starts.
    const Rect& beforeHover = c.hoverChecked ? out.hoverPickOptions : out.allHorizontal;
    EXPECT_EQ(out.hoverPickOptions.right, out.allHorizontal.left);
    EXPECT_EQ(out.hoverPickCheck.right, beforeHover.left);
    EXPECT_EQ(out.hoverPickCheck.top, c.hoverChecked ? 40 : 41);
    EXPECT_EQ(out.compareOptions.right, out.hoverPickCheck.left);
    const int16_t compareRight = c.compareChecked ? out.compareOptions.left
                                 : c.slideShow    ? out.allHorizontal.left
                                                  : out.hoverPickCheck.left;
    EXPECT_EQ(out.compareCheck.right, compareRight);
    EXPECT_EQ(out.compareCheck.top, 40);
  }
}

TEST(CheckStripTest, TheVerseLabelGoesWhenItPassesTheCompareBox) {
  TCheckStripInput in;
  in.top = 40;
  in.rightEdge = 600;
  in.sliderRight = 100;
  const int16_t compareLeft = ArrangeCheckStrip(in).compareCheck.left;
  in.verseLabel = Rect{10, 300, 30, compareLeft};
  EXPECT_TRUE(ArrangeCheckStrip(in).verseLabelShown) << "ending at the box";
  in.verseLabel.right = static_cast<int16_t>(compareLeft + 1);
  EXPECT_FALSE(ArrangeCheckStrip(in).verseLabelShown);
  EXPECT_TRUE(ArrangeCheckStrip(in).compareCheckShown) << "the label goes, the box stays";
}

// The verse label stands right of the context slider, centred on it, and is
// hidden where it would run past the limit (the compare box or the tab edge).
TEST(VerseLabelBesideSliderTest, PlacedAfterTheSliderAndHiddenPastTheLimit) {
  const Rect slider{100, 20, 120, 100};
  const struct {
    Rect label;
    int16_t limit;
    Rect want;
    bool shown;
  } cases[] = {
      {{0, 0, 14, 80}, 400, {102, 106, 116, 186}, true},   // 14 high: 3 down, 1 up
      {{-1, 300, 15, 360}, 400, {101, 106, 117, 166}, true},  // the old place does not matter
      {{0, 0, 14, 80}, 186, {102, 106, 116, 186}, true},   // ends right at the limit
      {{0, 0, 14, 80}, 185, {102, 106, 116, 186}, false},  // one past it
      {{0, 0, 0, 0}, 400, {109, 106, 109, 106}, true},      // an empty label
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label.left << "/" << c.limit);
    bool shown = !c.shown;
    const Rect r = VerseLabelBesideSlider(slider, c.label, c.limit, shown);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "pane_test_support.h"
#include "panes/core/pane_procedures.h"
#include "platform/data/dialog_items.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "../text/unit_group_fixture.h"

using namespace panetest;

namespace {

using ProtoPaneTest = PaneDocTest;

// A scroll item that counts how often it is asked to update its page size.
class TPageCountingControl : public TControl {
 public:
  using TControl::TControl;
  void UpdatePageSize() override { ++fUpdates; }
  int fUpdates = 0;
};

}  // namespace

TEST_F(ProtoPaneTest, EveryLivePaneIsListedUntilItGoes) {
  int32_t before = gPaneList.Count();
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add(kToolPane);
  EXPECT_EQ(gPaneList.Count(), before + 2);
  EXPECT_EQ(gPaneList.Get(before + 2), b);
  EXPECT_EQ(a->GetViewKind(), 2001);
  EXPECT_EQ(b->GetViewKind(), 2002);
  EXPECT_NE(dynamic_cast<TProtoPaneView*>(a->GetView()), nullptr);
  fDoc.reset();
  EXPECT_EQ(gPaneList.Count(), before);
}

TEST_F(ProtoPaneTest, SideBySideSharesGiveWidthsAndTheLastPaneReachesTheBar) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  EXPECT_EQ(a->fFrame.left, 0);
  EXPECT_EQ(a->fFrame.right - a->fFrame.left, 400);
  EXPECT_EQ(b->fFrame.left, 400);
  EXPECT_EQ(b->fFrame.right, 816 - 16);
  // Content top 40, margin 6, less 4; 28 left for the bottom bar.
  EXPECT_EQ(a->fFrame.top, 42);
  EXPECT_EQ(a->fFrame.bottom, 600 - 28);
}

TEST_F(ProtoPaneTest, StackedPanesShareTheirEdgesExactly) {
  fDoc->fStackedPanes = true;
  TProtoPane* panes[3] = {fDoc->Add(), fDoc->Add(), fDoc->Add()};
  panes[0]->fHeightShare = 0.3;
  panes[1]->fHeightShare = 0.3;
  panes[2]->fHeightShare = 0.4;
  fDoc->ArrangePanes();
  EXPECT_EQ(panes[0]->fFrame.bottom, panes[1]->fFrame.top);
  EXPECT_EQ(panes[1]->fFrame.bottom, panes[2]->fFrame.top);
  int32_t avail = 600 - 40 - 30, base = 40 + 1 + 6 - 5;
  EXPECT_EQ(panes[0]->fFrame.top, base);
  EXPECT_EQ(panes[1]->fFrame.top, base + static_cast<int32_t>(std::lround(avail * 0.3)));
  EXPECT_EQ(panes[2]->fFrame.bottom, base + avail);
  EXPECT_EQ(panes[2]->fFrame.right, 800);
}

TEST_F(ProtoPaneTest, AZoomedPaneTakesTheWholeArea) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  fDoc->Add(kTextPane, 0.5);
  fDoc->fZoomed = a;
  fDoc->ArrangePanes();
  EXPECT_EQ(a->fFrame.top, 40);
  EXPECT_EQ(a->fFrame.right, 816 - 15);
  EXPECT_EQ(a->fFrame.bottom, 600 - 28);
}

TEST_F(ProtoPaneTest, TileWeightIsTheLargerGroup) {
  for (int i = 0; i < 5; ++i) fDoc->Add();
  struct Case {
    int16_t split;
    int16_t want;
  };
  for (const Case& c : {Case{4, 3}, Case{2, 4}, Case{0, 5}}) {
    SCOPED_TRACE(c.split);
    fDoc->fSplitIndex = c.split;
    EXPECT_EQ(fDoc->GetTileWeight(), c.want);
  }
}

TEST_F(ProtoPaneTest, ToggleGroupMovesPanesBetweenGroups) {
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  TProtoPane* c = fDoc->Add();
  ASSERT_TRUE(c->ToggleGroup());  // no split yet: the pane opens a second group
  EXPECT_EQ(fDoc->fSplitIndex, 3);
  EXPECT_TRUE(c->fInSecondGroup);
  ASSERT_TRUE(b->ToggleGroup());  // first group, not the last of it
  EXPECT_EQ(fDoc->GetPaneIndex(b), 3);
  EXPECT_EQ(fDoc->fSplitIndex, 2);
  EXPECT_TRUE(b->fInSecondGroup);
  ASSERT_TRUE(c->ToggleGroup());  // back from the second group to its front
  EXPECT_EQ(fDoc->GetPaneIndex(c), 2);
  EXPECT_EQ(fDoc->fSplitIndex, 3);
  EXPECT_FALSE(c->fInSecondGroup);
  ASSERT_TRUE(b->ToggleGroup());  // the only pane of the second group: no split left
  EXPECT_EQ(fDoc->fSplitIndex, 0);
  EXPECT_FALSE(b->fInSecondGroup);
  EXPECT_EQ(a, fDoc->GetPane(1));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ProtoPaneTest, ToggleGroupRefusesToEmptyTheFirstGroup) {
  SetText(7500, 128, "The first group keeps a pane.");
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  ASSERT_TRUE(b->ToggleGroup());
  ASSERT_EQ(fDoc->fSplitIndex, 2);
  EXPECT_FALSE(a->ToggleGroup());
  EXPECT_EQ(fDoc->fSplitIndex, 2);
  EXPECT_FALSE(a->fInSecondGroup);
  EXPECT_EQ(fDoc->GetPane(1), a);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"first group keeps"), std::u16string::npos);

  TTestPaneDoc single;
  TProtoPane* only = single.Add();
  EXPECT_FALSE(only->ToggleGroup());
  EXPECT_EQ(single.fSplitIndex, 0);
}

TEST_F(ProtoPaneTest, DisplayValuesComeFromTheRecord) {
  TProtoPane* pane = fDoc->Add();
  pane->GetDisplayRec()->size = 0;
  EXPECT_EQ(pane->GetTextSize(), 4);
  EXPECT_EQ(pane->GetDisplayRec()->size, 4);
  pane->GetDisplayRec()->hitsstyle = 6;
  uint8_t flag = 0;
  RGBColor color;
  pane->GetHitsColor(flag, color);
  EXPECT_EQ(flag, 1);
  std::string name = "x";
  pane->GetModuleName(name);
  EXPECT_EQ(name, "");
  EXPECT_FALSE(pane->UsesModule(""));
}

TEST_F(ProtoPaneTest, NotesMarginAndHeaderBands) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  Rect margin;
  a->GetNotesMarginRect(margin);
  int32_t width = a->fFrame.right - a->fFrame.left;
  EXPECT_EQ(margin.right, width - 4);
  EXPECT_EQ(margin.left, width - 19);
  EXPECT_EQ(margin.top, 16 + 22);
  Rect header;
  a->GetHeaderRect(header, false);
  EXPECT_EQ(header.top, a->fFrame.top);
  EXPECT_EQ(header.bottom, a->fFrame.top + 30);
  TProtoPane* notes = fDoc->Add(kHorizNotesPane);
  notes->GetNotesMarginRect(margin);
  EXPECT_EQ(margin.right - margin.left, 0);
}

TEST_F(ProtoPaneTest, TheTextItemFillsThePanesContentAreaWithinTheWidthLimit) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  fDoc->Add(kTextPane, 0.5);
  auto* text = new TControl(a->GetView(), kPaneTextItem, kPaneTextItem, Rect{});
  auto* bar = new TPageCountingControl(a->GetView(), 1026, 1026, Rect{});
  fDoc->ArrangePanes();
  // Arranging the controls also brings the scroll items' pages up to date.
  EXPECT_GE(bar->fUpdates, 1);
  const int width = a->fFrame.right - a->fFrame.left;
  Rect r{};
  text->GetBounds(r);
  // Below the header (content margin 6, header inset 22, 8 more), clear of
  // the notes margin on the right, in the pane view's own coordinates.
  EXPECT_EQ(r.top, 6 + 22 + 8);
  EXPECT_EQ(r.left, 16);
  EXPECT_EQ(r.right, width - 19);
  EXPECT_EQ(r.bottom, a->fFrame.bottom - a->fFrame.top);

  // A width limit narrower than the content centres the text in it.
  const TScreenResolutionHook savedHook = gScreenResolutionHook;
  gScreenResolutionHook = [] { return 100; };
  SetBoolSetting(kSettingUseMaxPaneTextWidth, true, true);
  SetDoubleSetting(kSettingPaneTextWidthInches, 2.0, true);
  fDoc->ArrangePanes();
  text->GetBounds(r);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.left, (16 + width - 19 - 200) / 2);
  SetBoolSetting(kSettingUseMaxPaneTextWidth, false, true);
  gScreenResolutionHook = savedHook;
  fDoc->ArrangePanes();
  text->GetBounds(r);
  EXPECT_EQ(r.right, width - 19);
}

TEST_F(ProtoPaneTest, HeaderItemsAreDescribedByThePane) {
  TProtoPane* parallel = fDoc->Add(kParallelPane);
  TProtoPane* text = fDoc->Add(kTextPane);
  text->fInSecondGroup = true;
  auto popupOf = [](TProtoPane* pane) {
    std::unique_ptr<TControlItemInfo> info(pane->GetItemInfo(kPaneModulePopupItem));
    auto* popup = dynamic_cast<TBevelPopupInfo*>(info.get());
    EXPECT_NE(popup, nullptr);
    return popup != nullptr ? std::pair<int, int>{popup->fWidth, popup->fHeight} : std::pair<int, int>{};
  };
  EXPECT_EQ(popupOf(parallel), (std::pair<int, int>{110, 20}));
  EXPECT_EQ(popupOf(text), (std::pair<int, int>{100, 21}));
  fDoc->fStackedPanes = true;
  EXPECT_EQ(popupOf(text), (std::pair<int, int>{100, 18}));
  struct Case {
    int16_t item;
    const char* name;
    int16_t icon;
  };
  const Case buttons[] = {{kPaneCloseItem, "paneCloseBtn", 496},
                          {kPaneClearHighlightItem, "clearHighlightBtn", 1265},
                          {kPaneAddParallelItem, "paneAddParallelBtn", 1054}};
  for (const Case& c : buttons) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TControlItemInfo> info(text->GetItemInfo(c.item));
    auto* icon = dynamic_cast<TIconItemInfo*>(info.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(info->fName, c.name);
    EXPECT_EQ(icon->fIconNum, c.icon);
  }
  std::unique_ptr<TControlItemInfo> textItem(text->GetItemInfo(kPaneTextItem));
  auto* userText = dynamic_cast<TStaticUserTextItemInfo*>(textItem.get());
  ASSERT_NE(userText, nullptr);
  text->GetDisplayRec()->size = 4;
  textItem.reset(text->GetItemInfo(kPaneTextItem));
  userText = dynamic_cast<TStaticUserTextItemInfo*>(textItem.get());
  ASSERT_NE(userText, nullptr);
  EXPECT_EQ(userText->fFontSize, 12);  // step 4 of the ladder
  std::unique_ptr<TControlItemInfo> other(text->GetItemInfo(9));
  EXPECT_EQ(dynamic_cast<TIconItemInfo*>(other.get()), nullptr);
}

TEST_F(ProtoPaneTest, NightModeNoticeCopiesTheFontIntoThePaneText) {
  TProtoPane* pane = fDoc->Add();
  EXPECT_EQ(pane->HandleActionResponse(knNightModeNotify, {}), 0);  // no text: nothing to copy
  pane->fPaneText = new TUserTextGrp();
  pane->GetDisplayRec()->font = "Corvessa";
  pane->GetDisplayRec()->size = 4;
  EXPECT_EQ(pane->HandleActionResponse(knNightModeNotify, {}), 0);
  EXPECT_EQ(pane->fPaneText->fFontName, "Corvessa");
  EXPECT_EQ(pane->fPaneText->fFontSize, 12);
  EXPECT_FALSE(pane->fPaneText->fRightToLeft);
  pane->GetDisplayRec()->font = "Tamberin";
  pane->HandleActionResponse(knNightModeNotify, {});
  EXPECT_TRUE(pane->fPaneText->fRightToLeft);
  pane->SetTextUnitCount(40);
  EXPECT_EQ(pane->fPaneText->fVerseCount, 40);
}

TEST_F(ProtoPaneTest, TheSecondGroupStandsAboveTheBottomBarOfItsWindowKind) {
  struct Case {
    int16_t kind;
    bool textPanes;
    int16_t bar;
  };
  const Case cases[] = {{kEntryTool, false, 28},      {kEntryUserModule, false, 28}, {kEntryParallel, true, 0},
                        {kEntryReference, true, 28}, {kEntryReference, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTestPaneDoc doc(nullptr, c.kind);
    doc.SetViewSize(600, 816);
    doc.fTextPanes = c.textPanes;
    doc.fSplitRatio = 0.5;
    doc.UpdateSecondGroupTop();
    int32_t top = 40 + 26, bottom = 600 - c.bar;
    EXPECT_EQ(doc.GetBottomBarHeight(), c.bar);
    EXPECT_EQ(doc.fSecondGroupTop, top + (bottom - top) / 2);
  }
}

TEST(UnitLineBandTest, OnlyTheLinesOfTheUnitAreCovered) {
  panetexttest::UnitTextFixture f(5, 300, 1);
  f.texts[2] = std::string(30, 'x') + " " + std::string(30, 'y') + " " + std::string(30, 'z');  // three lines
  f.Reload();
  std::vector<BWRect> bands;
  GetUnitLineBands(&f.group, 2, bands);
  ASSERT_EQ(bands.size(), 1u);
  TText* row2 = f.group.Row(2)->Text(1);
  EXPECT_EQ(bands[0].top, row2->fDestRect.top - 1);
  EXPECT_EQ(bands[0].bottom, row2->fDestRect.top + 30 + 2);
  EXPECT_EQ(bands[0].left, row2->fDestRect.left);
  EXPECT_EQ(bands[0].right, row2->fDestRect.right);
  EXPECT_GT(bands[0].top, f.group.Row(1)->Text(1)->fDestRect.top);  // unit 1 is left alone
  GetUnitLineBands(&f.group, 9, bands);
  EXPECT_TRUE(bands.empty());  // not loaded

  // Three units in one row: each covers the lines from its start to the next
  // unit's start line.
  auto* row = new TMultiText(f.group.RowSetup());
  TText* text = row->Text(1);
  text->fRender = &f.render;
  const std::string a = "aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa ";  // 60: lines 1-2
  const std::string b = "bbbb bbbb bbbb bbbb ";                                          // 20: line 2
  const std::string c = "cccc cccc cccc cccc cccc cccc cccc cccc cccc cccc cccc cccc";   // lines 3-4
  text->SetTextString(a + b + c, false);
  row->fIndex->AddPair(0, 0);
  row->fIndex->AddPair(static_cast<int32_t>(a.size()), 0);
  row->fIndex->AddPair(static_cast<int32_t>(a.size() + b.size()), 0);
  row->fFirstVerse = 10;
  row->fVerseCount = 3;
  row->LayoutRow(BWRect{0, 200, 0, 300}, 0);
  f.group.fRows->Add(row);
  const float top = text->fDestRect.top;
  std::vector<BWRect> first, middle, last;
  GetUnitLineBands(&f.group, 10, first);
  GetUnitLineBands(&f.group, 11, middle);
  GetUnitLineBands(&f.group, 12, last);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(middle.size(), 1u);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(first[0].top, top - 1);
  EXPECT_EQ(first[0].bottom, top + 20 + 2);
  EXPECT_EQ(middle[0].top, top + 10 - 1);
  EXPECT_EQ(last[0].top, top + 20 - 1);
  EXPECT_EQ(last[0].bottom, top + 40 + 2);
}

TEST_F(ProtoPaneTest, AScriptWordIsTheWordOfItsRunUnderThePoint) {
  panetexttest::UnitTextFixture f(1, 300, 1);
  f.texts[1] = "alpha logosxyz beta olvan";
  f.Reload();
  TText* text = f.group.Row(1)->Text(1);
  text->SetRangeFont(0, "Corvessa", 6, 11);  // "logos", without the "xyz" after it
  text->SetRangeFont(0, "Olvanis", 20, 25);  // transliteration
  TProtoPane* pane = fDoc->Add();
  pane->fPaneText = &f.group;
  const float v = f.group.RowTop(1) + 5;
  struct Case {
    float h;
    bool found;
    const char* word;
    int16_t fontCode;
  };
  // Five points a character.
  const Case cases[] = {{8 * 5, true, "logos", 2},  // in the Greek run
                        {12 * 5, false, "xyz", 1},  // the same word, past the run
                        {2 * 5, false, "alpha", 1}, // the pane's own font
                        {22 * 5, false, "", 4}};    // transliteration has no word
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    std::string word = "stale";
    int16_t code = 0;
    EXPECT_EQ(pane->GetScriptWordAtPoint(PointF{c.h, v}, word, code), c.found);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(code, c.fontCode);
  }
  std::string word;
  int16_t code = 0;
  EXPECT_FALSE(pane->GetScriptWordAtPoint(PointF{10, 290}, word, code));  // below the rows
  pane->fPaneText = nullptr;  // the fixture owns it
}

// The browsing document: showing the browser in narrow windows, its width
// limits and divider, the search-history popup and its choices, the text
// size step and which searches are literal.

#include <gtest/gtest.h>

#include <cstdint>

#include "documents/entry/search_history.h"
#include "foundation/action_queue.h"
#include "panes/browse/browse_test_support.h"

namespace browsetest {
namespace {

using BrowsingDocument = BrowseTest;

TEST_F(BrowsingDocument, ShowingTheBrowserInANarrowWindowFirstShrinksItThenAlerts) {
  SetText(7500, 73, "The window is too narrow for the browser.");
  struct Case {
    int16_t kind;
    int16_t window;
    int16_t width;
    bool shown;
    int16_t widthAfter;
  };
  const Case cases[] = {
      {kEntryNotes, 600, 120, true, 120},       // 370 fits
      {kEntryNotes, 340, 120, true, 80},        // 370 > 344, 330 fits
      {kEntryNotes, 320, 120, false, 80},       // 330 > 324
      {kEntrySearchAll, 460, 200, true, 200},   // 450 fits
      {kEntrySearchAll, 410, 200, true, 160},   // 410 <= 414
      {kEntrySearchAll, 400, 200, false, 160},  // 410 > 404
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    fAlerts.fShown.clear();
    TTestBrowsingDoc& doc = MakeDoc(c.kind, c.window, false);
    doc.fBrowserWidth = c.width;
    doc.ToggleBrowser(true);
    EXPECT_EQ(doc.fBrowserShown, c.shown);
    EXPECT_EQ(doc.fBrowserWidth, c.widthAfter);
    ASSERT_EQ(fAlerts.fShown.size(), c.shown ? 0u : 1u);
    if (!c.shown) {
      EXPECT_NE(fAlerts.fShown[0].fText.find(u"too narrow"), std::u16string::npos);
    }
  }
}

TEST_F(BrowsingDocument, WidthAndMinimumExtentFollowTheWindowKind) {
  struct Case {
    int16_t kind;
    int16_t window;
    int16_t initial;
  };
  const Case cases[] = {{kEntryNotes, 200, 80}, {kEntryNotes, 350, 105}, {kEntryNotes, 900, 120},
                        {kEntrySearchAll, 300, 160}, {kEntrySearchAll, 600, 180}, {kEntrySearchAll, 900, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    TTestBrowsingDoc& doc = MakeDoc(c.kind, c.window, true);
    doc.InitBrowserWidth();
    EXPECT_EQ(doc.fBrowserWidth, c.initial);
    EXPECT_EQ(doc.GetMinWindowExtent(false), 250 + c.initial);
    EXPECT_EQ(doc.GetMinWindowExtent(true), 250);
    doc.fBrowserWidth = 10;  // a too small stored width still keeps the minimum
    EXPECT_EQ(doc.GetMinWindowExtent(false), 250 + (c.kind == kEntryNotes ? 80 : 160));
    doc.ToggleBrowser(false);
    EXPECT_EQ(doc.GetMinWindowExtent(false), 250);
  }
}

TEST_F(BrowsingDocument, DraggingTheDividerStaysWithinItsLimits) {
  struct Case {
    int16_t kind;
    int16_t to;
    int16_t want;
  };
  // Window 816: the divider keeps 206 from the right edge (610).
  const Case cases[] = {{kEntryNotes, 150, 150}, {kEntryNotes, 20, 80}, {kEntrySearchAll, 20, 160},
                        {kEntrySearchAll, 800, 610}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    TTestBrowsingDoc& doc = MakeDoc(c.kind, 816, true);
    doc.fBrowserWidth = 180;
    auto* view = dynamic_cast<TBrowsingDocView*>(doc.GetView());
    ASSERT_NE(view, nullptr);
    Rect divider;
    view->GetDividerRect(divider);
    QuorvaEvent event;
    int16_t tracking = 0;
    bool autoScrollOff = false;
    const float v = static_cast<float>(divider.top + 20);
    view->MouseDown(PointF{180, v}, event, tracking, autoScrollOff);
    ASSERT_EQ(tracking, kBrowserDividerTracking);
    PointF previous{180, v}, current{static_cast<float>(c.to), v};
    bool handled = false;
    view->MouseTrack(tracking, previous, current, handled);
    EXPECT_EQ(doc.fBrowserWidth, c.want);
    Rect text;
    view->GetTextRect(text);
    EXPECT_EQ(text.left, c.want + 16);
  }
}

TEST_F(BrowsingDocument, TheHistoryPopupListsEntriesAClearingRowAndOptions) {
  SetText(9000, 50, "Recent");
  SetText(9000, 30, "(empty)");
  SetText(9000, 25, "Clear");
  SetText(9000, 51, "Options");
  SetText(9650, 1, "Exact");
  SetText(9650, 2, "Loose");
  using Row = THistoryMenuRow;
  EXPECT_TRUE(HistoryMenuRows({}, true, false, false).empty());
  EXPECT_EQ(HistoryMenuRows({u"love", u""}, false, false, false),
            (std::vector<Row>{{u"Recent", false, false, false},
                              {u"  love", false, true, false},
                              {u"  (empty)", false, true, false},
                              {u"", true, false, false},
                              {u"Clear", false, true, false}}));
  EXPECT_EQ(HistoryMenuRows({}, true, true, false),
            (std::vector<Row>{{u"Options", false, false, false},
                              {u"  Exact", false, true, false},
                              {u"  Loose", false, true, true}}));
  const std::vector<Row> greyed = HistoryMenuRows({u"a"}, false, true, true);
  ASSERT_EQ(greyed.size(), 8u);
  EXPECT_TRUE(greyed[4].separator);
  EXPECT_EQ(greyed[5].text, u"Options");
  EXPECT_FALSE(greyed[6].enabled || greyed[6].checked || greyed[7].enabled || greyed[7].checked);
}

TEST_F(BrowsingDocument, HistoryChoicesRecallClearOrPickAnOption) {
  struct Case {
    int32_t chosen;
    int32_t count;
    EHistoryChoice want;
    bool first;
  };
  // Two entries: heading 1, entries 2-3, separator 4, clear 5, separator 6,
  // options heading 7... options 8 and 9 counted past count + 4.
  const Case cases[] = {{0, 2, EHistoryChoice::kNone, false},   {2, 2, EHistoryChoice::kRecall, false},
                        {3, 2, EHistoryChoice::kRecall, false}, {5, 2, EHistoryChoice::kClear, false},
                        {8, 2, EHistoryChoice::kOption, true},  {9, 2, EHistoryChoice::kOption, false},
                        {2, 0, EHistoryChoice::kOption, true},  {3, 0, EHistoryChoice::kOption, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen * 10 + c.count);
    bool first = false;
    EXPECT_EQ(ClassifyHistoryChoice(c.chosen, c.count, first), c.want);
    EXPECT_EQ(first, c.first);
  }
}

TEST_F(BrowsingDocument, TextSizeStepsStopAtTheirEnds) {
  struct Case {
    bool increase;
    bool wide;
    int16_t from;
    bool changed;
    int16_t to;
  };
  const Case cases[] = {{true, false, 8, true, 9},   {true, false, 9, false, 9}, {true, true, 9, true, 10},
                        {true, true, 19, false, 19}, {false, true, 2, true, 1},  {false, false, 1, false, 1}};
  for (const Case& c : cases) {
    int16_t index = c.from;
    EXPECT_EQ(StepSizeIndex(c.increase, c.wide, index), c.changed) << c.from;
    EXPECT_EQ(index, c.to);
  }
}

TEST_F(BrowsingDocument, OnlySomeSearchKindsAreLiteral) {
  TTestBrowsingDoc& doc = MakeDoc();
  for (bool literal : {false, true}) {
    doc.fLiteral = literal;
    doc.fResearchLiteral = !literal;
    for (int32_t kind = 1; kind <= 8; ++kind) {
      doc.fBrowseKind = kind;
      const bool want = kind == 1 || kind == 6 || kind == 7 ? literal : kind == 3 ? !literal : false;
      EXPECT_EQ(doc.UsesLiteralSearch(), want) << kind;
    }
  }
}

TEST_F(BrowsingDocument, TheToggleButtonAndTheBrowserViewFollowTheFlag) {
  TTestBrowsingDoc& doc = MakeDoc(kEntrySearchAll, 816, true);
  auto* view = dynamic_cast<TBrowsingDocView*>(doc.GetView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->fBrowserView, View());
  Rect browser, text;
  view->GetBrowserRect(browser);
  EXPECT_EQ(browser.right - browser.left, doc.fBrowserWidth);
  QuorvaEvent event;
  doc.DoItemHit(kToggleBrowserItem, event);
  EXPECT_FALSE(doc.fBrowserShown);
  view->GetTextRect(text);
  EXPECT_EQ(text.left, 15);
  doc.DoItemHit(kToggleBrowserItem, event);
  EXPECT_TRUE(doc.fBrowserShown);
  view->GetTextRect(text);
  EXPECT_EQ(text.left, doc.fBrowserWidth + 16);
}

TEST_F(BrowsingDocument, NightModeReachesTheDocumentOnlyWhileItLives) {
  ASSERT_NE(gNightModeAction, nullptr);
  MakeDoc();
  const auto address = reinterpret_cast<uintptr_t>(static_cast<TObj*>(fDoc.get()));
  auto registered = [&] {
    int n = 0;
    for (TObj* target : gNightModeAction->Targets()) n += reinterpret_cast<uintptr_t>(target) == address;
    return n;
  };
  EXPECT_EQ(registered(), 1);
  gNightModeAction->Invoke();  // without a text display nothing moves
  fDoc.reset();
  EXPECT_EQ(registered(), 0);
}

}  // namespace
}  // namespace browsetest

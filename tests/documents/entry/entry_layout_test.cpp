// The entry's geometry: its height by script and kind, the field's
// rectangle, the divider drag's limits, a language change, the quick
// entry's frame and the left item's width.

#include <gtest/gtest.h>

#include "documents/entry/entry_view.h"
#include "entry_test_support.h"
#include "framework/documents/control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"

using namespace entrytest;

namespace {

struct LayoutFixture : DocsFixture<> {
  TTestEntryDoc* Make(int16_t kind, int16_t language) {
    TTestEntryDoc* doc = &Add(kind, u"D");
    doc->fLanguage = language;
    SetModelBounds(doc, Rect{0, 0, 600, 800});
    doc->fEntryHeight = doc->GetEntryHeight();
    return doc;
  }
};

TEST(EntryLayout, HeightFollowsScriptAndKind) {
  struct Case {
    int16_t kind, language, height;
  };
  const Case cases[] = {{kEntrySearchTab, 7, 3 + 43 + 2}, {kEntrySearchTab, 1, 3 + 24 + 2},
                        {kEntryConstruct, 2, 8 + 26 + 2}, {kEntryParallel, 3, 3 + 30 + 46},
                        {kEntryTool, 10, 3 + 28 + 2}};
  LayoutFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.language);
    EXPECT_EQ(f.Make(c.kind, c.language)->GetEntryHeight(), c.height);
  }
}

TEST(EntryLayout, FieldRectangleAndContentTop) {
  LayoutFixture f;
  struct Case {
    int16_t kind;
    Rect want;
  };
  // The left item is absent here, so the field starts 8 past 0.
  const Case cases[] = {{kEntrySearchTab, Rect{3, 8, 23, 746}}, {kEntryTool, Rect{3, 8, 23, 702}},
                        {kEntryNotes, Rect{3, 8, 23, 765}}, {kEntrySearchAll, Rect{3, 8, 23, 745}},
                        {kEntryConstruct, Rect{8, 8, 28, 746}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTestEntryDoc* doc = f.Make(c.kind, 1);
    Rect r;
    doc->GetEntryRect(r);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, 1);
  EXPECT_EQ(doc->GetContentTop(), 29 + 5);
  doc->CalcContentRect();
  EXPECT_EQ(doc->fEntryAreaRect.bottom, 29);
}

TEST(EntryLayout, LanguageChangeKeepsADraggedHeight) {
  LayoutFixture f;
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, 2);
  ASSERT_EQ(doc->fEntryHeight, 31);
  doc->fLanguage = 3;
  doc->AdjustEntryHeightForLanguage(3);
  EXPECT_EQ(doc->fEntryHeight, 35);

  TTestEntryDoc* dragged = f.Make(kEntrySearchTab, 2);
  dragged->fEntryHeight = 80;
  dragged->fLanguage = 3;
  dragged->AdjustEntryHeightForLanguage(3);
  EXPECT_EQ(dragged->fEntryHeight, 80);
}

TEST(EntryLayout, DividerDragStaysBetweenTheDefaultAndTheBottomLimit) {
  LayoutFixture f;
  // A tool window keeps 28 pixels free at the bottom.
  TTestEntryDoc* doc = f.Make(kEntryTool, 1);
  TEntryDocView view(nullptr, doc, Rect{0, 0, 600, 800});
  int16_t kind = 0;
  EXPECT_TRUE(view.HitTestDivider(kind, Point{30, 100}));
  EXPECT_FALSE(view.HitTestDivider(kind, Point{40, 100}));
  EXPECT_FALSE(view.HitTestDivider(kind, Point{30, 790}));  // past the content's right less 15

  view.StartDividerDrag(30);
  view.TrackDividerTo(2000);
  // The drag's own limit: 123 above the repaint area's bottom (600 - 28).
  EXPECT_EQ(doc->fEntryHeight, 600 - 28 - 123);
  view.TrackDividerTo(-500);
  EXPECT_EQ(doc->fEntryHeight, doc->GetEntryHeight());

  // Resizing never passes 130 above the model's bottom.
  doc->ResizeEntryArea(1000, Rect{0, 0, 0, 0});
  EXPECT_EQ(doc->GetEntryBottom(), 600 - 130);

  EXPECT_TRUE(view.Gesture(QuorvaEvent{}, kPanGestureId, 0, 0, 0, 0));
  EXPECT_FALSE(view.Gesture(QuorvaEvent{}, 2, 0, 0, 0, 0));
}

TEST(EntryLayout, QuickEntryFrameAndLeftItemWidth) {
  const Rect wide{10, 100, 30, 700};
  const Rect rtl = QuickEntryFrame(wide, true);
  EXPECT_EQ(rtl.right, 701);
  EXPECT_EQ(rtl.left, 701 - 350);
  EXPECT_EQ(rtl.top, 34);
  EXPECT_EQ(rtl.bottom, 284);
  const Rect ltr = QuickEntryFrame(wide, false);
  EXPECT_EQ(ltr.left, 99);
  EXPECT_EQ(ltr.right, 99 + 350);
  const Rect narrow = QuickEntryFrame(Rect{0, 10, 20, 110}, false);
  EXPECT_EQ(narrow.right - narrow.left, 102);

  EXPECT_EQ(FitLeftItemWidth(400, 300), 100);
  EXPECT_EQ(FitLeftItemWidth(400, 1000), 200);
  EXPECT_EQ(FitLeftItemWidth(80, 1000), 80);
}

TEST(EntryLayout, PopupFlagMarksTheHistoryButtonOrWithoutItTheOptionsButton) {
  LayoutFixture f;
  TTestEntryDoc* doc = f.Make(kEntryTool, 1);
  const Rect options{4, 10, 24, 40};
  const Rect history{4, 700, 24, 730};
  struct Case {
    bool withHistory;
    Point p;
    bool popup;
  };
  const Case cases[] = {
      {true, Point{10, 710}, true},   // on the history button
      {true, Point{10, 20}, false},   // the options button does not count beside it
      {false, Point{10, 20}, true},   // ... but does without it
      {false, Point{300, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.v * 1000 + c.p.h + (c.withHistory ? 1000000 : 0));
    TEntryDocView view(nullptr, doc, Rect{0, 0, 600, 800});
    new TControl(&view, kEntryOptionsItem, 0, options);
    if (c.withHistory) new TControl(&view, kEntryHistoryItem, 0, history);
    TTextViewHit hit;
    hit.popup = !c.popup;  // a stale answer must not survive
    hit.point = c.p;
    view.FindItemAt(hit);
    EXPECT_EQ(hit.popup, c.popup);
  }
}

class TFieldMakingApp : public TTestApplication {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo*) override {
    fMade.push_back(item);
    new TControl(view, item, 0, Rect{0, 0, 20, 100});
  }
  std::vector<int16_t> fMade;
};

class TOpenedEntryDoc : public TEntryDoc {
 public:
  explicit TOpenedEntryDoc(TQuorvaModel* owner) : TEntryDoc(owner, kEntryTool, "Test", 12, 0, false) {}
};

TEST(EntryLayout, AnEntryOpenedInAWindowMakesItsFieldAtOnce) {
  HooksScope hooks;
  textlay::FixedMetricsScope metrics;
  TFakeNativeSystem system;
  TFieldMakingApp app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  auto* window = new TRecordingWindow();
  auto* doc = new TOpenedEntryDoc(window->GetRootModel());
  EXPECT_TRUE(window->AddDocument(doc));
  ASSERT_NE(doc->GetView(), nullptr);
  EXPECT_EQ(app.fMade, std::vector<int16_t>{kEntryFieldItem});
  EXPECT_NE(FindItemControl(doc->GetView(), kEntryFieldItem), nullptr);
  delete window;
  gApplication = saved;
}

}  // namespace

#include "framework/documents/control.h"

#include <gtest/gtest.h>

#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework_fixture.h"
#include "platform/data/dialog_items.h"

namespace {

Rect R(int16_t top, int16_t left, int16_t bottom, int16_t right) { return Rect{top, left, bottom, right}; }

TEST(ControlPlacement, SidesAlignmentsOffsetsAndClamping) {
  const Rect control = R(0, 0, 20, 40);
  const Rect parent = R(0, 0, 300, 400);
  const Rect reference = R(100, 100, 150, 200);
  struct Case {
    const char* what;
    int32_t side, align;
    bool inside;
    int16_t offsetH, offsetV;
    bool useItem;
    int16_t h, v;
  };
  const Case cases[] = {
      {"no side: parent corner plus offsets", kPlaceNone, kPlaceLeft, false, 7, 9, false, 7, 9},
      {"right of the item, 6 apart", kPlaceRight, kPlaceTop, false, 6, 0, true, 206, 100},
      {"below the item", kPlaceBottom, kPlaceLeft, false, 0, 4, true, 100, 154},
      {"above the item: offset moves up", kPlaceTop, kPlaceLeft, false, 0, 4, true, 100, 76},
      {"left of it, right-aligned: side wins, offset subtracted", kPlaceLeft, kPlaceRight, false, 6, 0,
       true, 54, 100},
      {"inside the item's right edge", kPlaceRight, kPlaceTop, true, 3, 0, true, 157, 100},
      {"centred inside the item", kPlaceTop, 0, true, 0, 0, true, 130, 100},
      {"no item or rectangle: inside the parent", kPlaceBottom, kPlaceLeft, false, 0, 0, false, 0, 280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TControlItemInfo info;
    info.fSide = c.side;
    info.fAlign = c.align;
    info.fInside = c.inside;
    info.fOffsetH = c.offsetH;
    info.fOffsetV = c.offsetV;
    info.fPlaceItem = c.useItem ? 3 : 0;
    const Point at = ComputeControlPlacement(control, parent, c.useItem ? &reference : nullptr, info);
    EXPECT_EQ(at.h, c.h);
    EXPECT_EQ(at.v, c.v);
  }
  TControlItemInfo far;
  far.fSide = kPlaceNone;
  far.fOffsetH = 25000;
  far.fOffsetV = -25000;
  const Point clamped = ComputeControlPlacement(control, parent, nullptr, far);
  EXPECT_EQ(clamped.h, 20000);
  EXPECT_EQ(clamped.v, -20000);
  // Centring never goes negative unless the reference itself does.
  TControlItemInfo centred;
  centred.fSide = kPlaceTop;
  centred.fAlign = 0;
  centred.fInside = true;
  centred.fPlaceRect = R(0, 0, 10, 10);
  EXPECT_EQ(ComputeControlPlacement(control, parent, nullptr, centred).h, 0);
  centred.fPlaceRect = R(0, -30, 10, 10);
  EXPECT_EQ(ComputeControlPlacement(control, parent, nullptr, centred).h, -30);
}

using ControlTest = FrameworkTest;

TEST_F(ControlTest, GrowByKeepsTheNamedSide) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Dialog", 71, &doc);
  auto* c = new TControl(doc->GetView(), 4, 4, R(10, 100, 30, 200));
  struct Case {
    int16_t mode;
    Rect want;
  };
  const Case cases[] = {{0, R(10, 100, 30, 200)},
                        {1, R(10, 90, 35, 210)},
                        {2, R(10, 100, 35, 220)},
                        {3, R(10, 80, 35, 200)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    c->SetFrame(R(10, 100, 30, 200));
    c->GrowBy(k.mode, 20, 5);
    Rect r;
    c->GetBounds(r);
    EXPECT_EQ(r.left, k.want.left);
    EXPECT_EQ(r.right, k.want.right);
    EXPECT_EQ(r.bottom, k.want.bottom);
  }
}

// Measures like a button: exact gives the text's width, otherwise the growth
// over the current width (true only when it must grow).
class TMeasuredControl : public TControl {
 public:
  TMeasuredControl(TQuorvaView* parent, int32_t item, const Rect& r, int32_t textWidth)
      : TControl(parent, item, 4, r), fTextWidth(textWidth) {}
  bool GetIdealSize(bool exact, int32_t& width, int32_t& height) override {
    Rect r;
    GetBounds(r);
    width = exact ? fTextWidth : fTextWidth - (r.right - r.left);
    height = exact ? 20 : 0;
    return width > 0;
  }
  int32_t fTextWidth;
};

TEST_F(ControlTest, SizingToTheIdealOnlyGrowsByWhatTheTextNeeds) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Dialog", 71, &doc);
  struct Case {
    const char* what;
    int32_t textWidth;
    int16_t alignment;
    Rect want;
  };
  const Case cases[] = {
      {"too narrow, left side stays", 130, 0, R(10, 100, 30, 230)},
      {"too narrow, right side stays", 130, 2, R(10, 70, 30, 200)},
      {"too narrow, centred", 120, 1, R(10, 90, 30, 210)},
      // A short title leaves the button as laid out, never narrower.
      {"wide enough", 40, 2, R(10, 100, 30, 200)},
  };
  int32_t item = 10;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto* c = new TMeasuredControl(doc->GetView(), ++item, R(10, 100, 30, 200), k.textWidth);
    SizeItemToIdeal(doc->GetView(), item, k.alignment);
    Rect r;
    c->GetBounds(r);
    EXPECT_EQ(r.left, k.want.left);
    EXPECT_EQ(r.right, k.want.right);
    EXPECT_EQ(r.bottom, k.want.bottom);
  }
  // Further items take the first one's own width, centred on their places.
  new TMeasuredControl(doc->GetView(), 21, R(50, 100, 70, 150), 60);
  auto* second = new TMeasuredControl(doc->GetView(), 22, R(50, 200, 70, 240), 10);
  SizeItemsToIdeal(doc->GetView(), 21, 22, 1);
  Rect r;
  second->GetBounds(r);
  EXPECT_EQ(r.right - r.left, 60);
  EXPECT_EQ((r.left + r.right) / 2, 220);
}

TEST_F(ControlTest, OwnerIsTheNearestDocumentOrTheWindowsCurrentOne) {
  TKindDoc* doc = nullptr;
  TRecordingWindow* window = NewWindow(u"Notes", 9, &doc);
  auto* direct = new TControl(doc->GetView(), 1, 1, Rect{});
  EXPECT_EQ(direct->fOwnerDoc, doc);
  auto* nested = new TControl(direct, 2, 2, Rect{});
  EXPECT_EQ(nested->fOwnerDoc, doc);
  // Under the root (a model that is no document): the window's current document.
  auto* onRoot = new TControl(window->GetRootModel()->GetView(), 3, 3, Rect{});
  EXPECT_EQ(onRoot->fOwnerDoc, doc);
  auto* empty = new TRecordingWindow();
  auto* orphan = new TControl(empty->GetRootModel()->GetView(), 4, 4, Rect{});
  EXPECT_EQ(orphan->fOwnerDoc, nullptr);
}

TEST_F(ControlTest, HiddenByDocumentOutlastsTheParentBeingShown) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Map", 10, &doc);
  TQuorvaView* view = doc->GetView();
  auto* c = new TControl(view, 5, 5, R(0, 0, 20, 20));
  ASSERT_TRUE(c->CreateViewWindow());
  c->Show(true);
  EXPECT_TRUE(c->IsWindowVisible());

  SetItemHidden(view, 5, true);
  EXPECT_FALSE(c->IsWindowVisible());
  ShowAllItems(view, false, false);
  ShowAllItems(view, true, false);
  EXPECT_FALSE(c->IsWindowVisible());  // still hidden for the picture
  SetItemHidden(view, 5, false);
  EXPECT_TRUE(c->IsWindowVisible());

  // A control hidden before its parent was hidden stays hidden afterwards.
  c->Show(false);
  ShowAllItems(view, false, false);
  ShowAllItems(view, true, false);
  EXPECT_TRUE(c->IsHidden());
}

TEST_F(ControlTest, ClicksAreRefusedWhileAnAlertIsUpForTheDocument) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Search", 1, &doc);
  auto* c = new TControl(doc->GetView(), 6, 6, R(0, 0, 20, 20));
  ASSERT_TRUE(c->CreateViewWindow());
  c->Show(true);
  EXPECT_TRUE(c->AcceptsClicks());
  EXPECT_TRUE(IsClickableItemAt(doc->GetView(), Point{5, 5}));
  gAlertModel = doc;
  EXPECT_FALSE(c->AcceptsClicks());
  gAlertModel = nullptr;
  c->SetDisabled(true);
  EXPECT_FALSE(c->AcceptsClicks());
  EXPECT_TRUE(IsItemDisabled(doc->GetView(), 6));
}

TEST_F(ControlTest, ValuesNeedTheNativeWindow) {
  TKindDoc* doc = nullptr;
  NewWindow(u"Prefs", 67, &doc);
  auto* c = new TControl(doc->GetView(), 7, 7, R(0, 0, 20, 20));
  c->SetValue(3);
  EXPECT_EQ(c->GetValue(), 0);
  ASSERT_TRUE(c->CreateViewWindow());
  SetItemChecked(doc->GetView(), 7, true);
  EXPECT_EQ(GetItemValue(doc->GetView(), 7), 1);
  ToggleItemValue(doc->GetView(), 7);
  EXPECT_EQ(GetItemValue(doc->GetView(), 7), 0);
  SetItemText(doc->GetView(), 7, "Line\rTwo");
  std::string text;
  GetItemText(doc->GetView(), 7, text);
  EXPECT_EQ(text, "Line\rTwo");
  EXPECT_EQ(static_cast<TFakeNativeWindow*>(c->GetWindowHandle())->fText, u"Line\r\nTwo");
}

}  // namespace

#include "documents/zones/zone_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "zone_layout_fakes.h"

namespace {

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.bottom, want.bottom);
  EXPECT_EQ(got.right, want.right);
}

// Content 1000 wide, 400 high: A at the left, B over C at the right.
struct NestedLayout : ::testing::Test {
  TFakeLayoutZone a{1, 100, 50}, b{1, 120, 60}, c{1, 80, 70};
  TFakeLayoutHost host{R(0, 0, 400, 1000)};
  TZoneManager* root = Inner(false, 1.0f, {MakeZoneLeaf(&a, 0.5f),
                                           Inner(true, 0.5f, {MakeZoneLeaf(&b, 0.5f), MakeZoneLeaf(&c, 0.5f)})});
  ~NestedLayout() override { delete root; }
};

TEST_F(NestedLayout, ZoneRectanglesLeaveDividerGapsAfterTheFirstZoneOfEachAxis) {
  struct Case { TFakeLayoutZone* zone; Rect want; };
  const Case cases[] = {{&a, R(0, 0, 400, 500)}, {&b, R(0, 502, 200, 1000)}, {&c, R(202, 502, 400, 1000)}};
  for (const Case& k : cases) {
    Rect got;
    ASSERT_TRUE(GetZoneLayoutRect(root, host, k.zone, got));
    ExpectRect(got, k.want);
  }
  TFakeLayoutZone stranger{1, 1, 1};
  Rect none;
  EXPECT_FALSE(GetZoneLayoutRect(root, host, &stranger, none));
}

TEST(ZoneLayout, LibraryColumnMovesTheFirstOrdinaryZoneRightOfItsDivider) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 50, 50}, a{1, 10, 10};
  TFakeLayoutHost host{R(0, 0, 300, 1000)};
  std::unique_ptr<TZoneManager> root(Inner(false, 1.0f, {MakeZoneLeaf(&lib, 0.2f), MakeZoneLeaf(&a, 0.8f)}));
  Rect r;
  GetZoneLayoutRect(root.get(), host, &lib, r);
  ExpectRect(r, R(0, 0, 300, 200));
  GetZoneLayoutRect(root.get(), host, &a, r);
  ExpectRect(r, R(0, 202, 300, 1000));
}

TEST(ZoneLayout, ChildSpansRoundHalfAwayFromZero) {
  TZoneManager half;
  half.fShare = 0.5f;
  Rect r = R(7, 0, 9, 0);
  double sum = 0.0;
  LayoutChildSpan(5, 10, &half, r, sum, false);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 13);  // 2.5 rounds up
  LayoutChildSpan(5, 10, &half, r, sum, false);
  EXPECT_EQ(r.left, 13);
  EXPECT_EQ(r.right, 15);
  EXPECT_EQ(r.top, 7);  // the other axis stays as given
}

TEST(ZoneLayout, LayoutMinimumScalesBySharesAndAddsFixedColumns) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 10, 10}, a{1, 300, 40}, b{1, 100, 90}, none{0, 0, 0};
  lib.bounds = R(0, 0, 400, 200);
  struct Case { const char* name; TZoneManager* root; bool vertical; int32_t want; };
  const Case cases[] = {
      {"side by side widths", Inner(false, 1, {MakeZoneLeaf(&a, 0.5f), MakeZoneLeaf(&b, 0.5f)}), false, 600},
      {"side by side heights", Inner(false, 1, {MakeZoneLeaf(&a, 0.5f), MakeZoneLeaf(&b, 0.5f)}), true, 90},
      {"library fixed", Inner(false, 1, {MakeZoneLeaf(&lib, 0.2f), MakeZoneLeaf(&a, 0.8f)}), false, 500},
      {"library across", Inner(false, 1, {MakeZoneLeaf(&lib, 0.2f), MakeZoneLeaf(&a, 0.8f)}), true, 40},
      {"empty zone", Inner(false, 1, {MakeZoneLeaf(&none, 1.0f)}), false, 0},
      // A child left without a share must not divide by zero.
      {"zero share", Inner(false, 1, {MakeZoneLeaf(&a, 0.0f), MakeZoneLeaf(&b, 1.0f)}), false, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<TZoneManager> root(k.root);
    bool fixed = true;
    EXPECT_EQ(GetNodeLayoutMinimum(root.get(), k.vertical, fixed), k.want);
    EXPECT_FALSE(fixed);
    EXPECT_EQ(GetNodeMinExtent(root.get(), k.vertical, false), k.want);
  }
}

TEST(ZoneLayout, DividerMinimumCountsEmptyZonesAndTheLibraryWidth) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 10, 10}, a{1, 300, 40}, none{0, 0, 0};
  lib.bounds = R(0, 0, 400, 200);
  std::unique_ptr<TZoneManager> empty(Inner(true, 1, {MakeZoneLeaf(&none, 1.0f)}));
  EXPECT_EQ(GetNodeDividerMinimum(empty.get(), true), round(512 / 1.0));
  std::unique_ptr<TZoneManager> withLib(Inner(false, 1, {MakeZoneLeaf(&lib, 0.2f), MakeZoneLeaf(&a, 0.6f)}));
  EXPECT_EQ(GetNodeMinExtent(withLib.get(), false, true), 300 / 0.8 + 200);
  std::unique_ptr<TZoneManager> zero(Inner(false, 1, {MakeZoneLeaf(&a, 0.0f), MakeZoneLeaf(&none, 1.0f)}));
  EXPECT_EQ(GetNodeDividerMinimum(zero.get(), false), 512);
}

TEST_F(NestedLayout, FindingALeafAnswersItsNodePositionAndParent) {
  TZoneManager* found = nullptr;
  TZoneManager* parent = nullptr;
  int32_t index = 0;
  ASSERT_TRUE(FindLeafNode(&c, root, found, index, parent));
  EXPECT_EQ(found, root->At(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(parent, root);
  ASSERT_TRUE(FindZoneNode(root, &a, found, index));
  EXPECT_EQ(found, root);
  EXPECT_EQ(index, 1);
}

TEST_F(NestedLayout, ClosingTheOnlySiblingOfANestedZoneCollapsesItsNode) {
  bool collapsed = false;
  TZoneManager* parent = nullptr;
  TLayoutZone* next = nullptr;
  RemoveZoneFromLayout(root, host, &b, collapsed, parent, next);
  EXPECT_TRUE(collapsed);
  ASSERT_EQ(root->CountChildren(), 2);
  EXPECT_TRUE(root->At(2)->IsLeaf());
  EXPECT_EQ(root->At(2)->fZone, &c);
  EXPECT_FLOAT_EQ(root->At(2)->fShare, 0.5f);
  EXPECT_EQ(next, &c);
}

TEST_F(NestedLayout, ClosingTheZoneBesideANestedNodeMakesThatNodeTheRoot) {
  bool collapsed = false;
  TZoneManager* parent = nullptr;
  TLayoutZone* next = nullptr;
  RemoveZoneFromLayout(root, host, &a, collapsed, parent, next);
  EXPECT_TRUE(root->fVertical);
  EXPECT_FLOAT_EQ(root->fShare, 1.0f);
  ASSERT_EQ(root->CountChildren(), 2);
  EXPECT_EQ(next, &c);
}

TEST(ZoneLayout, ClosingOneOfTwoZonesLeavesTheOtherWholeAndTheRootHorizontal) {
  TFakeLayoutZone a{1, 1, 1}, b{1, 1, 1};
  TFakeLayoutHost host{R(0, 0, 100, 100)};
  TZoneManager* root = Inner(true, 1, {MakeZoneLeaf(&a, 0.3f), MakeZoneLeaf(&b, 0.7f)});
  bool collapsed = true;
  TZoneManager* parent = nullptr;
  TLayoutZone* next = nullptr;
  RemoveZoneFromLayout(root, host, &b, collapsed, parent, next);
  EXPECT_FALSE(collapsed);
  EXPECT_FALSE(root->fVertical);
  ASSERT_EQ(root->CountChildren(), 1);
  EXPECT_FLOAT_EQ(root->At(1)->fShare, 1.0f);
  EXPECT_EQ(next, &a);
  // A zone that has no leaf changes nothing.
  RemoveZoneFromLayout(root, host, &b, collapsed, parent, next);
  EXPECT_EQ(root->CountChildren(), 1);
  EXPECT_EQ(next, nullptr);
  delete root;
}

TEST(ZoneLayout, ClosingAZoneRenormalisesTheOthersAroundSpecialZones) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 1, 1}, a{1, 1, 1}, b{1, 1, 1}, c{1, 1, 1};
  TFakeLayoutHost host{R(0, 0, 100, 100)};
  struct Case { const char* name; float libShare, aShare, bShare, cShare, wantA, wantC; };
  const Case cases[] = {{"proportional", 0.2f, 0.2f, 0.3f, 0.3f, 0.32f, 0.48f},
                        // Ordinary zones left with no share split the room evenly.
                        {"no shares left", 0.2f, 0.0f, 0.8f, 0.0f, 0.4f, 0.4f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TZoneManager* root = Inner(false, 1, {MakeZoneLeaf(&lib, k.libShare), MakeZoneLeaf(&a, k.aShare),
                                          MakeZoneLeaf(&b, k.bShare), MakeZoneLeaf(&c, k.cShare)});
    bool collapsed = false;
    TZoneManager* parent = nullptr;
    TLayoutZone* next = nullptr;
    RemoveZoneFromLayout(root, host, &b, collapsed, parent, next);
    ASSERT_EQ(root->CountChildren(), 3);
    EXPECT_FLOAT_EQ(root->At(1)->fShare, k.libShare);
    EXPECT_NEAR(root->At(2)->fShare, k.wantA, 1e-6);
    EXPECT_NEAR(root->At(3)->fShare, k.wantC, 1e-6);
    EXPECT_EQ(next, &c);
    delete root;
  }
}

TEST_F(NestedLayout, DividerBandsAreFoundOuterFirst) {
  struct Case { int v, h; bool hit; TZoneManager* node; int32_t index; bool vertical; };
  const Case cases[] = {{100, 499, true, root, 2, false},          {100, 502, true, root, 2, false},
                        {100, 503, false, nullptr, 0, false},      {200, 700, true, root->At(2), 2, true},
                        {199, 700, true, root->At(2), 2, true},    {203, 700, false, nullptr, 0, false},
                        {200, 500, true, root, 2, false},          {200, 300, false, nullptr, 0, false},
                        {400, 700, false, nullptr, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.v << "," << k.h);
    int32_t index = -1;
    bool vertical = false;
    TZoneManager* node = nullptr;
    Point p{static_cast<int16_t>(k.v), static_cast<int16_t>(k.h)};
    EXPECT_EQ(HitTestLayoutDivider(root, host, p, index, vertical, node), k.hit);
    EXPECT_EQ(node, k.node);
    if (k.hit) {
      EXPECT_EQ(index, k.index);
      EXPECT_EQ(vertical, k.vertical);
    }
  }
}

TEST(ZoneLayout, DividerStepsStopAtTheLimitsWithLookAhead) {
  const Rect limits = R(100, 0, 300, 50);
  struct Case { const char* name; bool vertical; int v, h, last; bool ok; int32_t step; };
  const Case cases[] = {
      {"free move", true, 200, 10, 190, true, 10},
      {"no move", true, 200, 10, 200, true, 0},
      {"outside across", true, 200, 50, 190, false, 0},
      {"snaps to bottom", true, 296, 10, 290, true, 10},
      {"bottom reached", true, 310, 10, 300, false, 0},
      {"snaps to top", true, 104, 10, 110, true, -10},
      {"top reached", true, 90, 10, 100, false, 0},
      {"horizontal free", false, 150, 20, 15, true, 5},
      {"horizontal snaps", false, 150, 49, 46, true, 4},
      {"horizontal outside", false, 300, 20, 15, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int32_t step = 0;
    Point p{static_cast<int16_t>(k.v), static_cast<int16_t>(k.h)};
    EXPECT_EQ(GetDividerDeltaOK(limits, k.last, step, k.vertical, p), k.ok);
    if (k.ok) {
      EXPECT_EQ(step, k.step);
    }
  }
}

TEST_F(NestedLayout, MovingADividerShiftsSharesAndRelaysTheZones) {
  MoveDivider(100, host.GetContentRect(), root->At(1), false, root, host, root->At(2));
  EXPECT_FLOAT_EQ(root->At(1)->fShare, 0.6f);
  EXPECT_FLOAT_EQ(root->At(2)->fShare, 0.4f);
  ExpectRect(a.bounds, R(0, 0, 400, 600));
  ExpectRect(c.bounds, R(202, 602, 400, 1000));
  // A node with no extent has nothing to share out.
  MoveDivider(100, R(0, 0, 400, 0), root->At(1), false, root, host, root->At(2));
  EXPECT_FLOAT_EQ(root->At(1)->fShare, 0.6f);
}

TEST_F(NestedLayout, DividerLimitsKeepBothSidesAtTheirMinimum) {
  ResizeLayout(root, host, root, false);
  const Rect limits = GetDividerLimits(root, host, root->At(2), 2);
  ExpectRect(limits, R(60, 502, 330, 1000));
}

TEST(ZoneLayout, ResizingKeepsTheLibraryColumnAtItsPixelWidth) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 1, 1}, a{1, 1, 1};
  lib.bounds = R(0, 0, 300, 200);
  TFakeLayoutHost host{R(0, 0, 300, 2000)};
  std::unique_ptr<TZoneManager> root(Inner(false, 1, {MakeZoneLeaf(&lib, 0.2f), MakeZoneLeaf(&a, 0.8f)}));
  ResizeLayout(root.get(), host, root.get(), true);
  EXPECT_NEAR(root->At(1)->fShare, 0.1f, 1e-6);
  EXPECT_NEAR(root->At(2)->fShare, 0.9f, 1e-6);
  ExpectRect(lib.bounds, R(0, 0, 300, 200));
  ExpectRect(a.bounds, R(0, 202, 300, 2000));
}

}  // namespace

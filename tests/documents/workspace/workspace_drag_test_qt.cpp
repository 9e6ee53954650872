#include <cmath>

#include "workspace_fixture.h"

namespace {

using WorkspaceDragTest = WorkspaceTest;

// A point given along the root's axis and across it.
Point At(const TZoneManager* root, int32_t along, int32_t across) {
  return root->fVertical ? Point{static_cast<int16_t>(along), static_cast<int16_t>(across)}
                         : Point{static_cast<int16_t>(across), static_cast<int16_t>(along)};
}
int32_t AlongStart(const TZoneManager* root, const Rect& r) { return root->fVertical ? r.top : r.left; }
int32_t AlongEnd(const TZoneManager* root, const Rect& r) { return root->fVertical ? r.bottom : r.right; }
int32_t AcrossStart(const TZoneManager* root, const Rect& r) { return root->fVertical ? r.left : r.top; }
int32_t AcrossEnd(const TZoneManager* root, const Rect& r) { return root->fVertical ? r.right : r.bottom; }
int32_t AlongExtent(const TZoneManager* root, const Rect& r) { return AlongEnd(root, r) - AlongStart(root, r); }
int32_t AcrossExtent(const TZoneManager* root, const Rect& r) { return AcrossEnd(root, r) - AcrossStart(root, r); }

TEST_F(WorkspaceDragTest, ATabDraggedOntoAnotherStripMovesThereAndAnEmptiedZoneCloses) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  TZone* two = ZoneWith(w, {u"C", u"D"});
  auto* b = static_cast<TTabDoc*>(one->GetDocument(2));
  bool bFreed = false;
  b->fOnDestroy = [&](TTabDoc*) { bFreed = true; };

  DragTab(b, w, InsertionPoint(two, 2));
  EXPECT_EQ(Names(two), u"C,B,D");
  EXPECT_EQ(Names(one), u"A");
  EXPECT_TRUE(bFreed) << "the moved original is gone";
  EXPECT_EQ(GetWindowDocument(w), two->GetDocument(2));

  // The only tab of a zone: the emptied zone closes.
  DragTab(static_cast<TTabDoc*>(one->GetDocument(1)), w, InsertionPoint(two, 1));
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(Names(two), u"A,C,B,D");
}

TEST_F(WorkspaceDragTest, WithinItsStripATabMovesToTheCaretAndNextToItselfStays) {
  struct Case {
    int32_t dragged;
    int32_t insertion;
    const char16_t* want;
  };
  const Case cases[] = {
      {2, 4, u"A,C,B,D"},  // the second of four before the fourth
      {2, 2, u"A,B,C,D"},  // right before itself
      {2, 3, u"A,B,C,D"},  // right after itself
      {4, 1, u"D,A,B,C"},
      {1, 5, u"B,C,D,A"},  // after the last tab
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragged * 10 + c.insertion);
    TWorkspace* w = NewWorkspace();
    TZone* zone = ZoneWith(w, {u"A", u"B", u"C", u"D"});
    DragTab(static_cast<TTabDoc*>(zone->GetDocument(c.dragged)), w, InsertionPoint(zone, c.insertion));
    EXPECT_EQ(Names(zone), c.want);
    w->fClosing = true;
    delete w;
  }
}

TEST_F(WorkspaceDragTest, AMoveKeepsItsSourceUnlessTheCopyArrives) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  TZone* two = ZoneWith(w, {u"C"});
  auto* b = static_cast<TTabDoc*>(one->GetDocument(2));
  bool bFreed = false;
  b->fOnDestroy = [&](TTabDoc*) { bFreed = true; };

  // A document that makes no copy of itself stays where it was.
  b->fCopies = false;
  DragTab(b, w, InsertionPoint(two, 1));
  EXPECT_FALSE(bFreed);
  EXPECT_EQ(Names(one), u"A,B");
  EXPECT_EQ(Names(two), u"C");

  // A zone dropped on a strip: each tab that was copied moves, the other
  // stays, and so does its zone.
  DragZone(one, w, InsertionPoint(two, 1));
  EXPECT_FALSE(bFreed);
  EXPECT_EQ(Names(one), u"B");
  EXPECT_EQ(Names(two), u"A,C");
  EXPECT_EQ(CountNormalZones(w), 2);
  b->fOnDestroy = nullptr;
}

TEST_F(WorkspaceDragTest, DragDataNameTheirObjectsByNumberAndAStaleNumberDropsNothing) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  TZone* two = ZoneWith(w, {u"C"});
  auto* b = static_cast<TTabDoc*>(one->GetDocument(2));

  gCurrentDragKind = kTabDrag;
  w->SetActiveZone(one);
  b->AddDragData(0, kTabDrag);
  ASSERT_TRUE(w->MakeDragImage(0, kTabDrag, b, Point{}));
  int32_t size = 0;
  ASSERT_EQ(GetDragDataSize(0, 1, kTabDrag, size), kDragDataOK);
  EXPECT_EQ(size, 4) << "a 32-bit number, not an address";
  uint32_t id = 0;
  GetDragData(0, 1, kTabDrag, &id, size, 0);
  EXPECT_EQ(DraggedDocument(id), b);

  // The document goes before the drop arrives.
  RemoveZoneDocument(one, b);
  EXPECT_EQ(DraggedDocument(id), nullptr);
  w->Drop(0, 1, Screen(w, InsertionPoint(two, 1)));
  EXPECT_EQ(Names(one), u"A");
  EXPECT_EQ(Names(two), u"C");

  // A number that never named anything, and data of the wrong size.
  const uint32_t unknown = 0x7fffff00;
  PutDragData(0, 1, kTabDrag, &unknown, 4);
  w->Drop(0, 1, Screen(w, InsertionPoint(two, 1)));
  const uint64_t wide = 0;
  PutDragData(0, 1, kTabDrag, &wide, 8);
  w->Drop(0, 1, Screen(w, InsertionPoint(two, 1)));
  EXPECT_EQ(Names(two), u"C");
  gCurrentDragKind = 0;
}

TEST_F(WorkspaceDragTest, ADropOnAnotherLinkGroupIsRefused) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  TZone* two = ZoneWith(w, {u"C"});
  TObj search;
  fApp.fLinks[two] = &search;
  DragTab(static_cast<TTabDoc*>(one->GetDocument(1)), w, InsertionPoint(two, 1));
  DragZone(one, w, InsertionPoint(two, 1));
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
  EXPECT_EQ(Names(one), u"A,B");
  EXPECT_EQ(Names(two), u"C");
}

TEST_F(WorkspaceDragTest, AZoneDroppedOnAStripJoinsItInOrderAndOnItsOwnStripStays) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  TZone* two = ZoneWith(w, {u"C", u"D"});
  DragZone(one, w, InsertionPoint(one, 1));
  EXPECT_EQ(CountNormalZones(w), 2);
  EXPECT_EQ(Names(one), u"A,B");

  DragZone(one, w, InsertionPoint(two, 2));
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(Names(two), u"C,A,B,D");
}

TEST_F(WorkspaceDragTest, BandsAreFifteenPercentOfTheContentRoundedToEven) {
  struct Case {
    int16_t width;
    int16_t height;
    int32_t wantH;
    int32_t wantV;
  };
  const Case cases[] = {{1000, 600, 150, 90}, {1003, 600, 150, 90}, {1010, 601, 152, 90}, {1020, 0, 154, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    int32_t h = 0;
    int32_t v = 0;
    GetDropBandThickness(Rect{0, 0, c.height, c.width}, h, v);
    EXPECT_EQ(h, c.wantH);
    EXPECT_EQ(v, c.wantV);
  }
}

TEST_F(WorkspaceDragTest, TheDropTargetIsTheBandUnderThePoint) {
  TWorkspace* w = NewWorkspace();
  ZoneWith(w, {u"A"});
  ZoneWith(w, {u"B"});
  TZoneManager* root = w->fLayoutRoot;
  ASSERT_EQ(root->CountChildren(), 2);
  Rect c;
  w->GetContentRect(c);
  int32_t hb = 0;
  int32_t vb = 0;
  GetDropBandThickness(c, hb, vb);
  const int32_t tAlong = root->fVertical ? vb : hb;
  const int32_t tAcross = root->fVertical ? hb : vb;
  const int32_t midAcross = (AcrossStart(root, c) + AcrossEnd(root, c)) / 2;
  const int32_t edge =
      AlongStart(root, c) + static_cast<int32_t>(std::lround(AlongExtent(root, c) * root->At(1)->fShare));

  // At the layout's outer edge across its axis: the half band wraps it.
  TDropTarget outer = FindDropTarget(root, w, At(root, edge / 2, AcrossStart(root, c) + 1));
  EXPECT_TRUE(outer.fOuter);
  EXPECT_EQ(outer.fNode, root);
  EXPECT_EQ(outer.fIndex, 1);
  EXPECT_EQ(AcrossExtent(root, outer.fRect), tAcross / 2);

  // Between the two zones: a band straddling the edge, inserting at 2.
  TDropTarget between = FindDropTarget(root, w, At(root, edge + 1, midAcross));
  EXPECT_FALSE(between.fOuter);
  EXPECT_EQ(between.fNode, root);
  EXPECT_EQ(between.fIndex, 2);
  EXPECT_EQ(between.fSide, 0);
  EXPECT_EQ(AlongExtent(root, between.fRect), tAlong);
  EXPECT_LT(AlongStart(root, between.fRect), edge);

  // Near a zone's trailing cross edge, inside the wider side band.
  TDropTarget side =
      FindDropTarget(root, w, At(root, (AlongStart(root, c) + edge) / 2, AcrossEnd(root, c) - tAcross / 2 - 2));
  EXPECT_EQ(side.fSide, 2);
  EXPECT_EQ(side.fIndex, 1);
  EXPECT_EQ(AcrossExtent(root, side.fRect), tAcross * 3 / 2);

  // In the middle of a zone there is nothing to drop on.
  TDropTarget none = FindDropTarget(root, w, At(root, (AlongStart(root, c) + edge) / 2, midAcross));
  EXPECT_EQ(none.fNode, nullptr);
}

TEST_F(WorkspaceDragTest, ATabDroppedOnABandGetsANewZone) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  ZoneWith(w, {u"C"});
  TZoneManager* root = w->fLayoutRoot;
  Rect c;
  w->GetContentRect(c);
  int32_t hb = 0;
  int32_t vb = 0;
  GetDropBandThickness(c, hb, vb);
  const int32_t tAcross = root->fVertical ? hb : vb;
  const int32_t edge =
      AlongStart(root, c) + static_cast<int32_t>(std::lround(AlongExtent(root, c) * root->At(1)->fShare));
  const Point p = At(root, (edge + AlongEnd(root, c)) / 2, AcrossEnd(root, c) - tAcross / 2 - 2);

  DragTab(static_cast<TTabDoc*>(one->GetDocument(2)), w, p);
  ASSERT_EQ(CountNormalZones(w), 3);
  EXPECT_EQ(Names(one), u"A");
  EXPECT_EQ(Names(GetWorkspaceZone(w, 3)), u"B");
  EXPECT_EQ(w->GetActiveZone(), GetWorkspaceZone(w, 3));
}

TEST_F(WorkspaceDragTest, AZoneDroppedIntoAnotherWindowMovesItsTabsThere) {
  TWorkspace* from = NewWorkspace();
  TZone* one = ZoneWith(from, {u"A", u"B"});
  TZone* two = ZoneWith(from, {u"C"});
  TZone* three = ZoneWith(from, {u"E"});
  TWorkspace* to = NewWorkspace();
  TZone* target = ZoneWith(to, {u"D"});

  // Onto a strip: the tabs join it in their order.
  DragZone(one, to, InsertionPoint(target, 2));
  EXPECT_EQ(Names(target), u"D,A,B");
  EXPECT_EQ(CountNormalZones(from), 2) << "the zone left its window";

  // Onto the outer band: a new zone of copies under their own names.
  Rect c;
  to->GetContentRect(c);
  const TZoneManager* root = to->fLayoutRoot;
  DragZone(two, to, At(root, (AlongStart(root, c) + AlongEnd(root, c)) / 2, AcrossEnd(root, c) - 2));
  ASSERT_EQ(CountNormalZones(to), 2);
  EXPECT_EQ(Names(GetWorkspaceZone(to, 2)), u"C");
  EXPECT_EQ(CountNormalZones(from), 1);
  EXPECT_EQ(GetWorkspaceZone(from, 1), three);
}

TEST_F(WorkspaceDragTest, WhileATabIsDraggedTheCaretWinsOverTheBand) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B", u"C"});
  TZone* two = ZoneWith(w, {u"D"});
  auto* b = static_cast<TTabDoc*>(one->GetDocument(2));
  gCurrentDragKind = kTabDrag;
  w->SetActiveZone(one);
  b->AddDragData(0, kTabDrag);
  ASSERT_TRUE(w->MakeDragImage(0, kTabDrag, b, Point{}));

  // Next to itself there is no caret.
  TTabDropFeedback own;
  ShowTabDropFeedback(w, own, false, InsertionPoint(one, 3));
  EXPECT_FALSE(own.fDrawnIsCaret);
  EXPECT_FALSE(w->fCaretShown);

  // Over another strip: the caret, centred on the tab's left edge, and the
  // band that was shown goes.
  TTabDropFeedback other;
  ShowTabDropFeedback(w, other, false, InsertionPoint(two, 1));
  ASSERT_TRUE(other.fDraw);
  EXPECT_TRUE(other.fDrawnIsCaret);
  const Rect caret = TabCaretRect(two, 1);
  EXPECT_EQ(other.fDrawRect.left, caret.left);
  EXPECT_LE(caret.right - caret.left, 140);
  EXPECT_EQ(other.fErasedIsSplit, own.fDrawnIsSplit);
  EXPECT_TRUE(w->fCaretShown);
  EXPECT_FALSE(w->fSplitShown);

  // The drag leaves the window: the caret is erased.
  TTabDropFeedback leaving;
  leaving.fLeaving = true;
  ShowTabDropFeedback(w, leaving, false, InsertionPoint(two, 1));
  EXPECT_TRUE(leaving.fErase);
  EXPECT_TRUE(leaving.fErasedIsCaret);
  EXPECT_FALSE(w->fCaretShown);
  gCurrentDragKind = 0;
}

}  // namespace

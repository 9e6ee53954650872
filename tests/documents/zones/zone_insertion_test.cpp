#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "documents/zones/zone_layout.h"
#include "zone_layout_fakes.h"

namespace {

TLayoutDocument Doc(int32_t kind, int32_t minWidth, int32_t minHeight, bool column = true) {
  TLayoutDocument d;
  d.fKind = kind;
  d.fMinWidth = minWidth;
  d.fMinHeight = minHeight;
  d.fColumn = column;
  return d;
}

// A workspace of 1000 by 400 that lays its zones out after every insertion,
// as the window does.
struct Insertion : ::testing::Test {
  TFakeLayoutHost host{R(0, 0, 400, 1000)};
  TZoneManager* root = new TZoneManager();
  std::vector<std::unique_ptr<TFakeLayoutZone>> zones;
  ~Insertion() override { delete root; }

  TFakeLayoutZone* Insert(const TLayoutDocument& d, bool* placed = nullptr) {
    zones.push_back(std::make_unique<TFakeLayoutZone>(d.fKind, d.fMinWidth, d.fMinHeight));
    zones.back()->column = d.fColumn;
    const bool ok = InsertZoneIntoLayout(root, host, zones.back().get(), &d);
    if (placed != nullptr) *placed = ok;
    ResizeLayout(root, host, root, false);
    return zones.back().get();
  }
};

TEST_F(Insertion, ASecondZoneGoesBesideWhenItFitsElseBelow) {
  struct Case { const char* name; int32_t width; bool stacked; };
  const Case cases[] = {{"beside", 200, false}, {"below", 950, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    delete root;
    root = new TZoneManager();
    TFakeLayoutZone* first = Insert(Doc(1, 100, 50));
    TFakeLayoutZone* second = Insert(Doc(1, k.width, 50));
    ASSERT_EQ(root->CountChildren(), 2);
    EXPECT_EQ(root->fVertical, k.stacked);
    EXPECT_EQ(root->At(1)->fZone, first);
    EXPECT_EQ(root->At(2)->fZone, second);
    EXPECT_NEAR(root->At(1)->fShare + root->At(2)->fShare, 1.0, 1e-6);
  }
  EXPECT_NEAR(root->At(1)->fShare, 0.5, 1e-6);  // 50 / (50 + 50)
  bool placed = true;
  Insert(Doc(1, 2000, 2000), &placed);
  EXPECT_FALSE(placed);
  EXPECT_EQ(root->CountChildren(), 2);
}

TEST_F(Insertion, LibraryBecomesTheLeftColumnAndInstantDetailsTheLastColumn) {
  TFakeLayoutZone* a = Insert(Doc(1, 100, 50));
  TFakeLayoutZone* lib = Insert(Doc(kLibraryDocumentKind, 100, 10));
  ASSERT_EQ(root->CountChildren(), 2);
  EXPECT_FALSE(root->fVertical);
  EXPECT_EQ(root->At(1)->fZone, lib);
  EXPECT_FLOAT_EQ(root->At(1)->fShare, 0.2f);  // stored width 200 of 1000, no divider allowance
  EXPECT_FLOAT_EQ(root->At(2)->fShare, 0.8f);
  TFakeLayoutZone* details = Insert(Doc(kInstantDetailsDocumentKind, 100, 10, true));
  TZoneManager* holder = root->At(2);
  ASSERT_EQ(holder->CountChildren(), 2);
  EXPECT_FALSE(holder->fVertical);
  EXPECT_EQ(holder->At(2)->fZone, details);
  EXPECT_NEAR(holder->At(2)->fShare, 252.0 / 800.0, 1e-6);  // stored width 250 plus the divider
  EXPECT_EQ(FirstLeafZone(holder->At(1)), a);
}

TEST_F(Insertion, InstantDetailsAsARowTakeTheirStoredHeight) {
  Insert(Doc(1, 100, 50));
  TFakeLayoutZone* details = Insert(Doc(kInstantDetailsDocumentKind, 100, 10, false));
  ASSERT_EQ(root->CountChildren(), 2);
  EXPECT_TRUE(root->fVertical);
  EXPECT_EQ(root->At(2)->fZone, details);
  EXPECT_NEAR(root->At(2)->fShare, 152.0 / 400.0, 1e-6);
}

TEST_F(Insertion, SharesStayFiniteWhereMinimaOrRoomAreZero) {
  // Splitting a zone when neither part has a minimum halves it.
  TFakeLayoutZone a{1, 0, 0}, b{1, 0, 0}, c{1, 0, 0};
  root->fVertical = false;
  root->InsertChild(MakeZoneLeaf(&a, 0.5f), 1);
  root->InsertChild(MakeZoneLeaf(&b, 0.5f), 2);
  const TLayoutDocument none = Doc(1, 0, 0);
  InsertZoneAt(root, host, root, &c, 2, false, false, true, &none);
  ASSERT_EQ(root->At(2)->CountChildren(), 2);
  EXPECT_FLOAT_EQ(root->At(2)->At(1)->fShare, 0.5f);
  EXPECT_FLOAT_EQ(root->At(2)->At(2)->fShare, 0.5f);

  // A zone that keeps the whole width leaves nothing to divide by.
  delete root;
  root = new TZoneManager();
  TFakeLayoutZone wide{1, 990, 10};
  wide.bounds = R(0, 0, 400, 1000);
  root->InsertChild(MakeZoneLeaf(&wide, 1.0f), 1);
  const TLayoutDocument narrow = Doc(1, 50, 10);
  InsertZoneAt(root, host, root, &c, 1, false, false, false, &narrow);
  for (const TZoneManager* child : root->fChildren) EXPECT_TRUE(std::isfinite(child->fShare));

  // A window with no room yet gives the library half.
  delete root;
  root = new TZoneManager();
  host.content = R(0, 0, 0, 0);
  Insert(Doc(kLibraryDocumentKind, 0, 0));
  for (const TZoneManager* child : root->fChildren) EXPECT_TRUE(std::isfinite(child->fShare));
}

class TActivityHost : public TFakeLayoutHost {
 public:
  using TFakeLayoutHost::TFakeLayoutHost;
  TLayoutZone* GetActiveZone() const override { return active; }
  int32_t CountZones() const override { return count; }
  void ActivateZone(TLayoutZone* zone) override { active = zone; }
  TLayoutZone* active = nullptr;
  int32_t count = 4;
};

TEST(ZoneNeighbours, SelectionSkipsSpecialZonesAndWrapsAround) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 1, 1}, a{1, 1, 1}, b{1, 1, 1}, c{1, 1, 1};
  std::unique_ptr<TZoneManager> root(Inner(
      false, 1, {MakeZoneLeaf(&lib, 0.2f), Inner(true, 0.5f, {MakeZoneLeaf(&a, 0.5f), MakeZoneLeaf(&b, 0.5f)}),
                 MakeZoneLeaf(&c, 0.3f)}));
  TActivityHost host{R(0, 0, 100, 100)};
  struct Case { TLayoutZone* from; bool backwards; TLayoutZone* want; };
  const Case cases[] = {{&a, false, &b}, {&b, false, &c}, {&c, false, &a}, {&a, true, &c}, {&c, true, &b}};
  for (const Case& k : cases) {
    host.active = k.from;
    SelectNeighbourZone(root.get(), host, k.backwards);
    EXPECT_EQ(host.active, k.want);
  }
  host.count = 1;
  host.active = &a;
  SelectNeighbourZone(root.get(), host, false);
  EXPECT_EQ(host.active, &a);
}

TEST(ZoneNeighbours, ClosingAZoneBeforeASpecialOneMovesActivityPastIt) {
  TFakeLayoutZone lib{kLibraryDocumentKind, 1, 1}, a{1, 1, 1}, b{1, 1, 1}, c{1, 1, 1};
  TZoneManager* root = Inner(false, 1, {MakeZoneLeaf(&a, 0.25f), MakeZoneLeaf(&lib, 0.25f), MakeZoneLeaf(&b, 0.25f),
                                        MakeZoneLeaf(&c, 0.25f)});
  TActivityHost host{R(0, 0, 100, 100)};
  host.active = &c;
  host.count = 3;
  bool collapsed = false;
  TZoneManager* parent = nullptr;
  TLayoutZone* next = nullptr;
  RemoveZoneFromLayout(root, host, &a, collapsed, parent, next);
  EXPECT_EQ(next, &lib);
  EXPECT_EQ(host.active, &b);
  delete root;
}

// Plays back pointer positions until the button goes up.
class TScriptedTracker : public TDividerTracker {
 public:
  explicit TScriptedTracker(std::vector<Point> moves) : moves(std::move(moves)) {}
  bool StillDown(Point& point) override {
    if (next >= moves.size()) return false;
    point = moves[next++];
    return true;
  }
  void SetCursor(int32_t cursor) override { cursors.push_back(cursor); }
  void Invalidate(const Rect&) override { ++invalidated; }
  std::vector<Point> moves;
  size_t next = 0;
  std::vector<int32_t> cursors;
  int invalidated = 0;
};

TEST(ZoneDividers, DraggingStopsAtTheDividerMinimumOfTheFarSide) {
  TFakeLayoutZone a{1, 100, 50}, b{1, 120, 60}, c{1, 80, 70};
  TFakeLayoutHost host{R(0, 0, 400, 1000)};
  std::unique_ptr<TZoneManager> root(Inner(
      false, 1.0f, {MakeZoneLeaf(&a, 0.5f), Inner(true, 0.5f, {MakeZoneLeaf(&b, 0.5f), MakeZoneLeaf(&c, 0.5f)})}));
  ResizeLayout(root.get(), host, root.get(), false);
  TScriptedTracker tracker({{200, 600}, {200, 600}, {200, 870}, {200, 900}});
  TrackDividerLoop(root.get(), host, root.get(), 2, Point{200, 500}, tracker);
  // The right side keeps the widest of its zones' minima: 1000 - 120.
  EXPECT_NEAR(root->At(1)->fShare, 0.88, 1e-6);
  EXPECT_EQ(a.bounds.right, 880);
  EXPECT_EQ(tracker.invalidated, 2);
  EXPECT_EQ(tracker.cursors, (std::vector<int32_t>{kCursorSideDivider, kCursorSideDivider, kCursorArrow}));
}

TEST(ZoneLayoutCopy, DuplicatingCopiesSharesAxesAndFindsTheActiveCopy) {
  TFakeLayoutZone a{1, 1, 1}, b{1, 1, 1}, c{1, 1, 1};
  std::unique_ptr<TZoneManager> source(Inner(
      false, 1.0f, {MakeZoneLeaf(&a, 0.3f), Inner(true, 0.7f, {MakeZoneLeaf(&b, 0.4f), MakeZoneLeaf(&c, 0.6f)})}));
  std::vector<std::unique_ptr<TFakeLayoutZone>> made;
  TZoneManager target;
  TLayoutZone* activeCopy = nullptr;
  DuplicateLayout(source.get(), &target, activeCopy, &b, [&](const TLayoutZone& from) {
    made.push_back(std::make_unique<TFakeLayoutZone>(from.GetFirstDocumentKind(), 1, 1));
    return made.back().get();
  });
  ASSERT_EQ(made.size(), 3u);
  ASSERT_EQ(target.CountChildren(), 2);
  EXPECT_TRUE(target.At(2)->fVertical);
  EXPECT_FLOAT_EQ(target.At(2)->At(2)->fShare, 0.6f);
  EXPECT_EQ(activeCopy, made[1].get());
  EXPECT_EQ(target.At(2)->At(1)->fZone, made[1].get());
}

}  // namespace

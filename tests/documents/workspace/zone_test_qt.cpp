#include <vector>

#include <memory>

#include "framework/documents/item_operations.h"
#include "framework/strings_file.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "workspace_fixture.h"

namespace {

using ZoneTest = WorkspaceTest;

TEST_F(ZoneTest, NewDocumentsJoinTheZoneOfTheirKindRightAfterTheFrontDocument) {
  TWorkspace* w = NewWorkspace();
  // Kinds 3 and 4 share a kind bit; kind 2 has another.
  TTabDoc* a = Add(w, nullptr, 3, u"A");
  TTabDoc* b = Add(w, nullptr, 4, u"B");
  TZone* first = GetDocumentZone(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetDocumentZone(b), first);
  EXPECT_EQ(Names(first), u"A,B");

  // The front document is A again: the next one lands right after it.
  w->SelectDocument(a, true, true);
  Add(w, nullptr, 3, u"C");
  EXPECT_EQ(Names(first), u"A,C,B");

  TTabDoc* other = Add(w, nullptr, 2, u"D");
  EXPECT_NE(GetDocumentZone(other), first);
  EXPECT_EQ(CountNormalZones(w), 2);
  EXPECT_EQ(w->GetActiveZone(), GetDocumentZone(other));
  EXPECT_EQ(w->fPreviousZone, first);
  EXPECT_EQ(GetDocumentTabIndex(b), 3);
}

TEST_F(ZoneTest, AtTheZoneLimitADocumentGoesIntoTheWidestZone) {
  SetIntSetting(kSettingMaxNumZones, 2, true);
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A"});
  TZone* two = ZoneWith(w, {u"B"});
  ASSERT_EQ(CountNormalZones(w), 2);
  Rect r1;
  Rect r2;
  ASSERT_TRUE(GetZoneLayoutRect(w->fLayoutRoot, w->Host(), one->Layout(), r1));
  ASSERT_TRUE(GetZoneLayoutRect(w->fLayoutRoot, w->Host(), two->Layout(), r2));
  TZone* widest = (r2.right - r2.left) > (r1.right - r1.left) ? two : one;

  TTabDoc* c = Add(w, nullptr, 5, u"C");
  EXPECT_EQ(CountNormalZones(w), 2) << "no third zone past the limit";
  EXPECT_EQ(GetDocumentZone(c), widest);

  // A document no zone can hold is refused, and the caller keeps it.
  auto* huge = new TTabDoc(w->GetRootModel(), 5, u"Huge");
  huge->fMinWidth = 4000;
  EXPECT_FALSE(w->AddDocument(huge));
  EXPECT_EQ(CountNormalZones(w), 2);
  delete huge;
}

TEST_F(ZoneTest, TieIconsStayWithTheirDocumentsAsTabsMove) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"A", u"B", u"C"});
  zone->SetTieShown(3, true);

  // Inserted at 2: C's icon moves to tab 4, the new tab has none.
  auto* d = new TTabDoc(zone, 5, u"D");
  zone->InsertSubModel(2, d);
  EXPECT_EQ(Names(zone), u"A,D,B,C");
  std::vector<bool> shown;
  for (int32_t k = 1; k <= 4; ++k) shown.push_back(zone->IsTieShown(k));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));

  // Moved to the front: the icon goes with C.
  zone->MoveSubModel(4, 1);
  EXPECT_EQ(Names(zone), u"C,A,D,B");
  EXPECT_TRUE(zone->IsTieShown(1));
  EXPECT_FALSE(zone->IsTieShown(4));

  // A tab before it goes: the icon follows C down.
  zone->MoveSubModel(1, 3);
  EXPECT_EQ(Names(zone), u"A,D,C,B");
  RemoveZoneDocument(zone, d);
  EXPECT_EQ(Names(zone), u"A,C,B");
  EXPECT_TRUE(zone->IsTieShown(2));
  EXPECT_FALSE(zone->IsTieShown(1));
  EXPECT_FALSE(zone->IsTieShown(3));
}

TEST_F(ZoneTest, RemovingATabBringsTheRightTabToTheFront) {
  struct Case {
    int32_t front;
    int32_t removed;
    const char16_t* wantFront;
  };
  const Case cases[] = {
      {1, 1, u"B"},  // the front tab 1: the new tab 1
      {3, 3, u"B"},  // the front tab 3: tab 2
      {3, 1, u"C"},  // a background tab: the same document stays in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front * 10 + c.removed);
    TWorkspace* w = NewWorkspace();
    TZone* zone = ZoneWith(w, {u"A", u"B", u"C"});
    w->SelectDocument(zone->GetDocument(c.front), true, true);
    RemoveZoneDocument(zone, zone->GetDocument(c.removed));
    TDocument* front = nullptr;
    ASSERT_TRUE(GetZoneFrontDocument(zone, front));
    EXPECT_EQ(front->GetName(), c.wantFront);
    EXPECT_EQ(GetWindowDocument(w), front);
    w->fClosing = true;
    delete w;
  }
}

TEST_F(ZoneTest, ADocumentIsNoLongerListedInItsZoneWhileItIsFreed) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"A", u"B", u"C"});
  std::vector<std::u16string> seen;
  auto watch = [&](TTabDoc* d) {
    // What the zone lists while the document goes.
    d->fOnDestroy = [&, zone](TTabDoc* self) {
      seen.push_back(self->GetName() + (zone->IndexOfDocument(self) > 0 ? u" listed" : u" gone"));
    };
  };
  for (int32_t i = 1; i <= 3; ++i) watch(static_cast<TTabDoc*>(zone->GetDocument(i)));

  RemoveZoneDocument(zone, zone->GetDocument(2));
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"B gone"}));

  // Closing the whole zone frees each document the same way.
  ZoneWith(w, {u"Z"});
  seen.clear();
  CloseZone(w, zone, false);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"C gone", u"A gone"}));
  EXPECT_EQ(CountNormalZones(w), 1);
}

TEST_F(ZoneTest, TheLastTabOfTheOnlyZoneKeepsTheZoneAnyOtherClosesIt) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A"});
  TZone* two = ZoneWith(w, {u"B"});
  w->CloseDocument(two->GetDocument(1), false, false);
  ASSERT_EQ(CountNormalZones(w), 1) << "the second zone closed with its last tab";
  EXPECT_EQ(w->GetActiveZone(), one);

  w->CloseDocument(one->GetDocument(1), false, false);
  EXPECT_EQ(CountNormalZones(w), 1) << "the only zone stays, empty";
  EXPECT_EQ(one->CountDocuments(), 0);
  EXPECT_EQ(GetWindowDocument(w), nullptr);

  // An empty zone takes the next document at once.
  TTabDoc* c = Add(w, nullptr, 5, u"C");
  EXPECT_EQ(GetDocumentZone(c), one);

  // The close-zone button with Alt closes every other zone.
  ZoneWith(w, {u"D"});
  ZoneWith(w, {u"E"});
  ASSERT_EQ(CountNormalZones(w), 3);
  QuorvaEvent alt{};
  alt.alt = true;
  one->DoItemHit(kCloseZoneItem, alt);
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(GetWorkspaceZone(w, 1), one);
}

// The close and magnify buttons are placed in their own zone's top row, the
// second zone's too: placed from 0,0 they sat at the window's corner over the
// menus.
TEST_F(ZoneTest, ZoneButtonsArePlacedInTheirZonesTopRow) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A"});
  TZone* two = ZoneWith(w, {u"B"});
  const Rect second = two->GetView()->Bounds();
  ASSERT_TRUE(second.left > 0 || second.top > 0);
  for (TZone* zone : {one, two}) {
    SCOPED_TRACE(zone == one ? "first zone" : "second zone");
    const Rect bounds = zone->GetView()->Bounds();
    std::unique_ptr<TControlItemInfo> close(zone->GetItemInfo(kCloseZoneItem));
    std::unique_ptr<TControlItemInfo> magnify(zone->GetItemInfo(kMagnifyZoneItem));
    ASSERT_TRUE(close != nullptr && magnify != nullptr);
    const Rect& c = close->fPlaceRect;
    EXPECT_GE(c.left, bounds.left);
    EXPECT_LT(c.right, bounds.right);
    EXPECT_GE(c.top, bounds.top);
    EXPECT_LE(c.top, bounds.top + 7);
    EXPECT_EQ(magnify->fPlaceRect.right, c.left);
    EXPECT_EQ(magnify->fPlaceRect.top, c.top);
  }
}

TEST_F(ZoneTest, TheZoneTitleNamesWhatItsDocumentsHaveInCommon) {
  struct Case {
    uint32_t mask;
    int16_t want;
  };
  const Case cases[] = {
      {0x1, 1},         {0x1 | 0x80000, 4},  // two search variants
      {0x200 | 0x20000, 20},                 // a map and a timeline
      {0x20000, 19},    {0x20, 10},          {0x10100, 17},
      {0x4000000, 28},  {0x40000000, 32},    {0x2 | 0x4, 27},
      {0, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(ZoneMixTitleIndex(c.mask), c.want);
  }

  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"Map"}, 10);
  Add(w, zone, 18, u"Timeline");
  TMenuItemFlags tools{};
  EXPECT_EQ(ZoneMixMask(zone, tools), 0x200u | 0x20000u);
}

TEST_F(ZoneTest, MagnifyShowsOnlyTheActiveZoneAndRestoringRefusesATooWideDocument) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A"});
  TZone* two = ZoneWith(w, {u"B"});
  w->SelectDocument(one->GetDocument(1), true, true);
  ToggleMagnify(w, false);
  ASSERT_TRUE(w->fMagnified);
  EXPECT_TRUE(IsSingleZoneMode(w));
  EXPECT_TRUE(two->IsHidden());
  Rect content;
  w->GetContentRect(content);
  Rect r;
  GetModelBounds(one, r);
  EXPECT_EQ(r.left, content.left + kMagnifyMargin);
  EXPECT_EQ(r.bottom, content.bottom - kMagnifyMargin);

  // A document that no longer fits its normal place keeps the zone magnified.
  static_cast<TTabDoc*>(one->GetDocument(1))->fMinWidth = 3000;
  ToggleMagnify(w, false);
  EXPECT_TRUE(w->fMagnified);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  static_cast<TTabDoc*>(one->GetDocument(1))->fMinWidth = 100;
  ToggleMagnify(w, false);
  EXPECT_FALSE(w->fMagnified);
  EXPECT_FALSE(two->IsHidden());
}

TEST_F(ZoneTest, ANewDocumentFindsTheFrontWorkspaceOrGetsOne) {
  auto* first = new TTabDoc(nullptr, 3, u"A");
  TWindow* window = nullptr;
  bool made = false;
  TZone* zone = nullptr;
  FindWindowForNewDocument(first, false, window, made, zone);
  TWorkspace* w = AsWorkspace(window);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(made);
  EXPECT_EQ(GetDocumentZone(first), zone);

  auto* second = new TTabDoc(nullptr, 4, u"B");
  FindWindowForNewDocument(second, false, window, made, zone);
  EXPECT_EQ(window, w) << "the open workspace takes it";
  EXPECT_EQ(Names(zone), u"A,B");

  // Asked for a new workspace, it gets one.
  fApp.fOpenInNewWindow = true;
  auto* third = new TTabDoc(nullptr, 4, u"C");
  FindWindowForNewDocument(third, false, window, made, zone);
  EXPECT_NE(window, w);
  EXPECT_EQ(fApp.fWindows.Count(), 2);
}

TEST_F(ZoneTest, ADuplicatedWorkspaceHasCopiesOfItsZonesAndTabs) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A", u"B"});
  ZoneWith(w, {u"C"});
  w->SelectDocument(one->GetDocument(1), true, true);
  w->DuplicateDocument();
  ASSERT_EQ(fApp.fWindows.Count(), 2);
  TWorkspace* copy = nullptr;
  for (int32_t i = 1; i <= 2; ++i) {
    if (fApp.fWindows.GetWindow(i) != w) copy = AsWorkspace(fApp.fWindows.GetWindow(i));
  }
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(CountNormalZones(copy), 2);
  EXPECT_EQ(Names(GetWorkspaceZone(copy, 1)), u"A,B");
  EXPECT_EQ(Names(GetWorkspaceZone(copy, 2)), u"C");
  EXPECT_EQ(copy->GetActiveZone(), GetWorkspaceZone(copy, 1));
  EXPECT_EQ(Names(one), u"A,B") << "the original keeps its tabs";
}

TEST_F(ZoneTest, DraggingADividerGivesTheFirstZoneMoreRoom) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"A"});
  TZone* two = ZoneWith(w, {u"B"});
  const bool stacked = w->fLayoutRoot->fVertical;
  Rect r1;
  Rect r2;
  GetModelBounds(one, r1);
  GetModelBounds(two, r2);
  const int32_t before = stacked ? r1.bottom - r1.top : r1.right - r1.left;
  // The press lands in the gap between the two zones.
  const float mid = stacked ? (r2.left + r2.right) / 2.0f : (r2.top + r2.bottom) / 2.0f;
  const float gap = stacked ? r2.top - 1.0f : r2.left - 1.0f;
  PointF down = stacked ? PointF{mid, gap} : PointF{gap, mid};
  PointF moved = stacked ? PointF{mid, gap + 40} : PointF{gap + 40, mid};

  auto* view = static_cast<TWorkspaceContentView*>(w->GetContentView());
  QuorvaEvent event{};
  int16_t tracking = 0;
  bool autoScrollOff = false;
  view->MouseDown(down, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kDividerTracking);
  bool handled = false;
  view->MouseTrack(tracking, down, moved, handled);
  view->MouseUp(moved, tracking);
  GetModelBounds(one, r1);
  const int32_t after = stacked ? r1.bottom - r1.top : r1.right - r1.left;
  EXPECT_NEAR(after - before, 40, 1);

  // Magnified, there is no divider to drag.
  w->SelectDocument(one->GetDocument(1), true, true);
  ToggleMagnify(w, true);
  tracking = 0;
  view->MouseDown(moved, event, tracking, autoScrollOff);
  EXPECT_NE(tracking, kDividerTracking);
}

TEST_F(ZoneTest, ClosingAsksEachDocumentAndARefusalKeepsItsTab) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"A", u"B", u"C"});
  static_cast<TTabDoc*>(zone->GetDocument(2))->fClosable = false;
  w->CloseDocument(zone->GetDocument(2), true, false);
  EXPECT_EQ(Names(zone), u"A,B,C");
  EXPECT_FALSE(zone->CanClose());

  // With Alt on a tab's close button, every other tab closes.
  static_cast<TTabDoc*>(zone->GetDocument(2))->fClosable = true;
  QuorvaEvent alt{};
  alt.alt = true;
  zone->DoItemHit(static_cast<int16_t>(kTabCloseBase + 3), alt);
  EXPECT_EQ(Names(zone), u"C");
}

TEST_F(ZoneTest, DuplicateAsTabPutsTheCopyRightAfterTheFrontTab) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"A", u"B"});
  w->SelectDocument(zone->GetDocument(1), true, true);
  w->DuplicateAsTab();
  ASSERT_EQ(Names(zone), u"A,A,B");
  EXPECT_EQ(GetWindowDocument(w), zone->GetDocument(2));
  EXPECT_EQ(zone->GetFrontTab(), 2);
}

TEST_F(ZoneTest, TheLibraryGetsASpecialZoneFirstThatNoOtherDocumentJoins) {
  TWorkspace* w = NewWorkspace();
  TZone* texts = ZoneWith(w, {u"A"});
  TTabDoc* library = Add(w, nullptr, kLibraryDocumentKind, u"Library");
  library->fMinWidth = 150;
  TZone* special = GetDocumentZone(library);
  ASSERT_NE(special, nullptr);
  EXPECT_NE(special, texts);
  EXPECT_TRUE(special->IsSpecial());
  EXPECT_EQ(CountSpecialZones(w), 1);
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(GetWorkspaceLibraryDocument(w), library);
  EXPECT_FALSE(ZoneShowsTabs(special));

  // A document of any kind goes elsewhere, and selecting the library does nothing.
  TTabDoc* other = Add(w, nullptr, 5, u"B");
  EXPECT_NE(GetDocumentZone(other), special);
  w->SelectDocument(library, true, true);
  EXPECT_EQ(GetWindowDocument(w), other);

  // Keys go to the library while it has them.
  w->fLibraryActive = true;
  EXPECT_EQ(w->GetCurrentModel(), library);
  w->SelectDocument(other, true, true);
  EXPECT_FALSE(w->fLibraryActive);

  // With a special zone in the layout there are no outer drop bands.
  Rect c;
  w->GetContentRect(c);
  const TDropTarget t = FindDropTarget(w->fLayoutRoot, w, Point{static_cast<int16_t>(c.top + 1),
                                                                static_cast<int16_t>((c.left + c.right) / 2)});
  EXPECT_FALSE(t.fOuter);
}

TEST_F(ZoneTest, ATabMenuClosesItsOwnTabAndLeavesOtherCommandsForTheApplication) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"A", u"B", u"C"});
  w->SelectDocument(zone->GetDocument(1), true, true);

  // The menu's texts ship with the program.
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  auto strings = std::make_unique<TStrResource>("MyLocalizable.strings");
  ASSERT_TRUE(strings->fLoadError.empty()) << strings->fLoadError;
  gLocalizableStrResource = strings.get();
  TMenu* menu = NewUntitledPopupMenu();
  BuildZoneTabMenu(3, zone, menu, false);
  gLocalizableStrResource = nullptr;
  SetStringsResourcesFolder("");
  EXPECT_EQ(menu->CountItems(), 9);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 4)) << "close others, with three tabs";
  EXPECT_FALSE(IsMenuItemEnabled(menu, 8)) << "no recycle button";
  EXPECT_FALSE(IsMenuItemEnabled(menu, 9)) << "no document submenu";
  FreeMenu(menu);

  // "Close" from the menu of a tab behind the front one closes that tab.
  DoZoneTabMenuChoice(3, zone, 0, 3);
  EXPECT_EQ(Names(zone), u"A,B");
  EXPECT_EQ(GetWindowDocument(w), zone->GetDocument(1));

  struct Case {
    int32_t menuNumber;
    int32_t item;
    int16_t group;
    int16_t code;
  };
  const Case cases[] = {{0, 1, 190, 6}, {0, 6, 129, 5}, {2400, 7, 190, 3}, {0, 8, 190, 5}, {3655, 2, 3653, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    w->SelectDocument(zone->GetDocument(1), true, true);
    fApp.fCommandGroup = fApp.fCommandCode = 0;
    DoZoneTabMenuChoice(2, zone, c.menuNumber, c.item);
    EXPECT_EQ(GetWindowDocument(w), zone->GetDocument(2)) << "the tab comes to the front";
    EXPECT_EQ(fApp.fCommandGroup, c.group);
    EXPECT_EQ(fApp.fCommandCode, c.code);
  }
}

}  // namespace

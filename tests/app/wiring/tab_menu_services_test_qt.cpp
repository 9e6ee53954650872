// The Window > Tabs commands as the menu reaches them: moving between tabs
// and zones, showing one zone alone, and moving a tab or a zone into a
// window of its own, on workspaces of documents that copy themselves.

#include "app/commands/menu_command.h"
#include "app/wiring/tab_menu_services.h"
#include "documents/workspace/workspace_fixture.h"

namespace {

class TabMenuServicesTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    InstallTabMenuServices();
  }
  void TearDown() override {
    RemoveTabMenuServices();
    WorkspaceTest::TearDown();
  }
  static TMenuCommandHooks& Hooks() { return gMenuCommandHooks; }
  static TDocument* Front(TWorkspace* w) { return GetWindowDocument(w); }
  // The workspaces other than the given one.
  std::vector<TWorkspace*> OtherWorkspaces(TWorkspace* w) {
    std::vector<TWorkspace*> others;
    for (int32_t i = 1; i <= fApp.fWindows.GetCount(); ++i) {
      TWorkspace* other = AsWorkspace(fApp.fWindows.GetWindow(i));
      if (other != nullptr && other != w) others.push_back(other);
    }
    return others;
  }
};

TEST_F(TabMenuServicesTest, NextAndPreviousTabWrapAroundTheCurrentZone) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"a", u"b", u"c"});
  TZone* other = ZoneWith(w, {u"x", u"y"});
  w->SelectDocument(zone->GetDocument(3), true, true);
  const struct {
    bool next;
    const char16_t* front;
  } steps[] = {{true, u"a"}, {true, u"b"}, {false, u"a"}, {false, u"c"}};
  for (const auto& step : steps) {
    Hooks().selectAdjacentTab(w, step.next);
    ASSERT_NE(Front(w), nullptr);
    EXPECT_EQ(Front(w)->GetName(), step.front);
    EXPECT_EQ(w->ActiveZone(), zone);
  }
  EXPECT_EQ(other->CountDocuments(), 2);
}

TEST_F(TabMenuServicesTest, NextAndPreviousZoneWrapAndMoveTheZoneShownAlone) {
  TWorkspace* w = NewWorkspace();
  TZone* first = ZoneWith(w, {u"a"});
  TZone* second = ZoneWith(w, {u"b", u"c"});
  TZone* third = ZoneWith(w, {u"d"});
  w->SelectDocument(first->GetDocument(1), true, true);
  Hooks().selectNextZone(w, false);
  EXPECT_EQ(w->ActiveZone(), second);
  EXPECT_EQ(Front(w), second->GetDocument(second->GetFrontTab()));
  Hooks().selectNextZone(w, true);
  Hooks().selectNextZone(w, true);
  EXPECT_EQ(w->ActiveZone(), third);
  Hooks().selectNextZone(w, false);
  EXPECT_EQ(w->ActiveZone(), first);

  // Shown alone, the next zone takes the first one's place.
  Hooks().toggleSingleZone(w);
  ASSERT_TRUE(w->fMagnified);
  EXPECT_FALSE(first->IsHidden());
  EXPECT_TRUE(second->IsHidden());
  Hooks().selectNextZone(w, false);
  EXPECT_EQ(w->ActiveZone(), second);
  EXPECT_FALSE(second->IsHidden());
  EXPECT_TRUE(first->IsHidden());
  Hooks().toggleSingleZone(w);
  EXPECT_FALSE(w->fMagnified);
  for (TZone* zone : {first, second, third}) EXPECT_FALSE(zone->IsHidden());
}

TEST_F(TabMenuServicesTest, AMovedTabLeavesItsZoneForAWindowOfItsOwn) {
  TWorkspace* w = NewWorkspace();
  TZone* zone = ZoneWith(w, {u"a", u"b"});
  w->SelectDocument(zone->GetDocument(2), true, true);
  Hooks().moveTabToNewWindow(w);
  EXPECT_EQ(Names(zone), u"a");
  const std::vector<TWorkspace*> others = OtherWorkspaces(w);
  ASSERT_EQ(others.size(), 1u);
  ASSERT_NE(Front(others[0]), nullptr);
  EXPECT_EQ(Front(others[0])->GetName(), u"b");

  // A tab that cannot be copied stays where it is.
  static_cast<TTabDoc*>(zone->GetDocument(1))->fCopies = false;
  ZoneWith(w, {u"x"});
  w->SelectDocument(zone->GetDocument(1), true, true);
  Hooks().moveTabToNewWindow(w);
  EXPECT_EQ(Names(zone), u"a");
  EXPECT_EQ(OtherWorkspaces(w).size(), 1u);
}

TEST_F(TabMenuServicesTest, AMovedZoneTakesEveryTabOrNone) {
  TWorkspace* w = NewWorkspace();
  TZone* stays = ZoneWith(w, {u"a"});
  TZone* moves = ZoneWith(w, {u"b", u"c", u"d"});
  w->SelectDocument(moves->GetDocument(2), true, true);

  // One tab that cannot be copied keeps the whole zone here.
  static_cast<TTabDoc*>(moves->GetDocument(3))->fCopies = false;
  Hooks().moveZoneToNewWindow(w);
  EXPECT_EQ(CountNormalZones(w), 2);
  EXPECT_EQ(Names(moves), u"b,c,d");
  EXPECT_TRUE(OtherWorkspaces(w).empty());

  static_cast<TTabDoc*>(moves->GetDocument(3))->fCopies = true;
  Hooks().moveZoneToNewWindow(w);
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(Names(GetWorkspaceZone(w, 1)), Names(stays));
  const std::vector<TWorkspace*> others = OtherWorkspaces(w);
  ASSERT_EQ(others.size(), 1u);
  TZone* placed = others[0]->ActiveZone();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Names(placed), u"b,c,d");
  ASSERT_NE(Front(others[0]), nullptr);
  EXPECT_EQ(Front(others[0])->GetName(), u"c");

  // The last ordinary zone of a window does not move.
  Hooks().moveZoneToNewWindow(w);
  EXPECT_EQ(CountNormalZones(w), 1);
  EXPECT_EQ(OtherWorkspaces(w).size(), 1u);
}

}  // namespace

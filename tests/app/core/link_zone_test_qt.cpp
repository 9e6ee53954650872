// Link zones: the zone kind, the link id in two halves, the add-link menu by
// zone kind, what its entries open, and the link carried into a copy.

#include "app/core/link_zone.h"

#include <memory>
#include <string>
#include <vector>

#include "app/core/document_links.h"
#include "app/sessions/app_workspace_fixture.h"
#include "controls/control_factory.h"
#include "controls/tab_strip.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "framework/strings_file.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

namespace {

class LinkZoneTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    SetStringsResourcesFolder("");
    fSavedStrings = gLocalizableStrResource;
    gLocalizableStrResource = fLocal.get();
  }
  void TearDown() override {
    gLocalizableStrResource = fSavedStrings;
    fProg.FreeAllWindows();
    gApplication = &fApp;
    WorkspaceTest::TearDown();
  }
  TLinkZone* NewLinkZone(TWorkspace* w, int32_t kind) {
    auto* zone = dynamic_cast<TLinkZone*>(NewZoneFor(w, kind, nullptr));
    if (zone != nullptr) AppendSubModel(w->GetRootModel(), zone);
    return zone;
  }
  TAppWorkspaceProg fProg;
  std::unique_ptr<TStrResource> fLocal;
  TProtoStrResource* fSavedStrings = nullptr;
};

TEST(AddLinkMenu, EachOwnerOpensItsAnalysesByMenuEntry) {
  struct Case {
    int16_t owner;
    int32_t value;
    bool opens;
    int16_t kind, subkind;
  } cases[] = {
      // Search tabs: graphs of their kind, statistics, concordance, word frequencies.
      {1, 2, true, 1, 2},  {1, 13, true, 1, 13}, {1, 6, true, 2, 0},  {1, 9, true, 3, 0},
      {1, 12, true, 4, 0}, {1, 1, true, 1, 0},   {1, 4, true, 4, 0},  {1, 10, false, 10, 0},
      // Tool searches: a graph of kind 2 and word frequencies.
      {6, 1, true, 1, 2},  {6, 2, true, 4, 0},   {6, 3, false, 0, 0},
      // Research windows: graphs only.
      {15, 1, true, 1, 2}, {15, 2, true, 1, 3},  {15, 3, true, 1, 0}, {15, 4, true, 1, 7}, {15, 5, true, 1, 8},
      {5, 2, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.value));
    int16_t kind = -1, subkind = -1;
    EXPECT_EQ(AddLinkOpenKind(c.owner, c.value, kind, subkind), c.opens);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(subkind, c.subkind);
  }
}

TEST(AddLinkMenu, TheEntriesFollowTheZoneKind) {
  auto indexes = [](int32_t kind) {
    std::vector<int16_t> out;
    for (const TAddLinkEntry& e : AddLinkMenuEntries(kind)) out.push_back(e.index);
    return out;
  };
  EXPECT_EQ(indexes(1002), (std::vector<int16_t>{2, 12}));
  EXPECT_EQ(indexes(1004), (std::vector<int16_t>{2, 3, 0, 7, 8}));
  const std::vector<TAddLinkEntry> tab = AddLinkMenuEntries(1001);
  ASSERT_EQ(tab.size(), 13u);
  for (const TAddLinkEntry& e : tab) {
    SCOPED_TRACE(e.index);
    const bool head = e.index == 1 || e.index == 5 || e.index == 11;
    EXPECT_EQ(e.enabled, !head);
    EXPECT_EQ(e.indented, !head);
  }
}

TEST_F(LinkZoneTest, ALinkZoneCarriesItsSearchsIdInTwoHalvesIntoCopies) {
  TWorkspace* w = NewWorkspace();
  TLinkZone* zone = NewLinkZone(w, 1001);
  ASSERT_NE(zone, nullptr) << "the zone factory makes link zones for link kinds";
  EXPECT_EQ(zone->GetZoneKind(), 1001);
  int32_t first = -1, second = -1;
  zone->GetZoneLink(first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0) << "no link record yet";

  TTabDoc* search = Add(w, nullptr, 1, u"Search");
  auto* record = reinterpret_cast<TStatInfo*>(search);  // only compared, never read
  zone->SetLinkRecord(record, search, 0x00000001FFFFFFFFULL);
  zone->GetZoneLink(first, second);
  EXPECT_EQ(static_cast<uint32_t>(first), 0xFFFFFFFFu) << "low half first";
  EXPECT_EQ(second, 1);

  TLinkZone* copy = NewLinkZone(w, 1001);
  ASSERT_NE(copy, nullptr);
  zone->DuplicateInto(copy, false);
  EXPECT_EQ(copy->fLinkId, zone->fLinkId);
  EXPECT_EQ(copy->fLinkRecord, record);

  // A kind given below 1000 is raised into the link kinds.
  TLinkZone raised(w->GetRootModel(), 2);
  EXPECT_EQ(raised.GetZoneKind(), 1002);
}

TEST_F(LinkZoneTest, TheAddLinkButtonFollowsTheTitleOfTheZonesOnlyDocument) {
  SetBoolSetting(kSettingHideTabAreaForSingleTab, true);
  TWorkspace* w = NewWorkspace();
  TLinkZone* zone = NewLinkZone(w, 1001);
  ASSERT_NE(zone, nullptr);
  TTabDoc* graph = Add(w, zone, 30, u"Graph");
  w->ResizeContent(false);
  ASSERT_NE(zone->GetView(), nullptr);
  ASSERT_FALSE(ZoneShowsTabs(zone));
  std::u16string title;
  zone->GetTitle(title);
  EXPECT_EQ(title, u"Graph") << "without a tab strip the document's name";
  TControl* button = FindItemControl(zone->GetView(), kZoneLinkItem);
  ASSERT_NE(button, nullptr);
  Rect before;
  GetItemBounds(zone->GetView(), kZoneLinkItem, before);
  std::unique_ptr<TControlItemInfo> info(zone->GetItemInfo(kZoneLinkItem));
  EXPECT_EQ(info->fPlaceRect.left, before.left);
  EXPECT_GE(before.left, 50) << "50 past the end of the title";
  // A longer name moves the button on.
  graph->SetName(u"Graph of every hit word of the search");
  Rect after;
  GetItemBounds(zone->GetView(), kZoneLinkItem, after);
  EXPECT_GT(after.left, before.left);
  // With tabs shown the zone is named for its analyses.
  SetBoolSetting(kSettingHideTabAreaForSingleTab, false);
  zone->GetTitle(title);
  EXPECT_EQ(title, u"Analyses");
}

TEST_F(LinkZoneTest, AVerseListSearchCannotOpenAnAnalysis) {
  TWorkspace* w = NewWorkspace();
  TTabDoc* search = Add(w, nullptr, 1, u"Search");  // uses no module language: a verse list
  TLinkZone* zone = NewLinkZone(w, 1001);
  ASSERT_NE(zone, nullptr);
  zone->SetLinkRecord(nullptr, search, 5);
  EXPECT_FALSE(zone->OpenAnalysis(6));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"cannot be made"), std::u16string::npos);
  EXPECT_EQ(zone->CountDocuments(), 0);
  // No owner at all: refused the same way.
  zone->SetLinkRecord(nullptr, nullptr, 0);
  EXPECT_FALSE(zone->OpenAnalysis(2));
  EXPECT_EQ(zone->CountDocuments(), 0);
}

TEST_F(LinkZoneTest, TheAddLinkMenuOfAToolSearchZoneHoldsItsTwoEntries) {
  TWorkspace* w = NewWorkspace();
  TLinkZone* zone = NewLinkZone(w, 1002);
  ASSERT_NE(zone, nullptr);
  TMenu* menu = NewPopupMenu(30911, "Add link");
  ASSERT_NE(menu, nullptr);
  zone->FillItemMenu(kZoneLinkItem, menu);
  std::string graphs, frequencies;
  GetListStringMac(kAddLinkMenuList, 2, graphs);
  GetListStringMac(kAddLinkMenuList, 12, frequencies);
  EXPECT_EQ(menu->CountItems(), 2);
  std::string text;
  GetMenuItemTextMac(menu, 1, text);
  EXPECT_EQ(text, graphs);
  GetMenuItemTextMac(menu, 2, text);
  EXPECT_EQ(text, frequencies);
  EXPECT_FALSE(graphs.empty());
  FreeMenu(menu);
}

// The program's own view classes, where the test workspace prog would make
// plain zone views.
class TLinkViewProg : public TAppWorkspaceProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    return kind > kLinkZoneKindBase && kind < 1100 ? TProtoProg::GetViewClass(kind)
                                                   : TAppWorkspaceProg::GetViewClass(kind);
  }
};

TEST_F(LinkZoneTest, ALinkZonesViewPlacesItsButtonsWhenItLaysOut) {
  TLinkViewProg prog;
  gApplication = &prog;
  TWorkspace* w = NewWorkspace();
  TLinkZone* zone = NewLinkZone(w, 1002);
  ASSERT_NE(zone, nullptr);
  Add(w, zone, 30, u"Graph");
  Add(w, zone, 30, u"Concordance");
  w->ResizeContent(false);
  auto* view = dynamic_cast<TLinkZoneView*>(zone->GetView());
  ASSERT_NE(view, nullptr) << "tool-search link zones share the link zone view";
  ASSERT_TRUE(ZoneShowsTabs(zone));
  // A strip's add-tab button made from the plain zone's description is
  // rebuilt once for the link zone, at its place.
  TQuorvaView* strip = zone->GetTabStrip();
  CreateItemControl(strip, kTabAddItem);
  TControl* plain = FindItemControl(strip, kTabAddItem);
  ASSERT_NE(plain, nullptr);
  Rect plainBounds;
  plain->GetBounds(plainBounds);
  view->ArrangeControls();
  EXPECT_TRUE(zone->fAddTabRebuilt);
  TControl* rebuilt = FindItemControl(strip, kTabAddItem);
  ASSERT_NE(rebuilt, nullptr);
  Rect rebuiltBounds;
  rebuilt->GetBounds(rebuiltBounds);
  EXPECT_EQ(rebuiltBounds.left, plainBounds.left);
  view->ArrangeControls();
  EXPECT_EQ(FindItemControl(strip, kTabAddItem), rebuilt) << "only once";

  // A stale button is put back at its place when the view lays out.
  MoveItemTo(view, kZoneLinkItem, Point{0, 2});
  view->ArrangeControls();
  Rect bounds;
  GetItemBounds(view, kZoneLinkItem, bounds);
  std::unique_ptr<TControlItemInfo> info(zone->GetItemInfo(kZoneLinkItem));
  EXPECT_EQ(bounds.left, info->fPlaceRect.left);
  prog.FreeAllWindows();
  gApplication = &fProg;
}

}  // namespace

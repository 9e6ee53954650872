// A search's link record and the link zones tied to it: the zones are found
// by their record, and a record that goes leaves no zone pointing at it.

#include "search/tab/link_zone_records.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/core/document_links.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "app/core/link_zone.h"
#include "app/sessions/app_workspace_fixture.h"
#include "search/tab/stat_info.h"

namespace {

int gVisited = 0;

// A floating window whose owner the test chooses.
class TOwnedWindow : public TWindow {
 public:
  TOwnedWindow() : TWindow(0, nullptr, false, true, false, false) {}
  ~TOwnedWindow() override { TheApplication()->fFloatingWindows.Remove(this); }
  using TQuorvaWindow::SetOwnerHandle;
};

class LinkZoneRecordsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    gVisited = 0;
  }
  void TearDown() override {
    fProg.FreeAllWindows();
    gApplication = &fApp;
    WorkspaceTest::TearDown();
  }
  TAppWorkspaceProg fProg;
};

TEST_F(LinkZoneRecordsTest, ZonesAreFoundByTheirRecordAndLetGoOfARecordThatGoes) {
  TWorkspace* w = NewWorkspace();
  TTabDoc* search = Add(w, nullptr, 1, u"Search");
  auto* zone = dynamic_cast<TLinkZone*>(NewZoneFor(w, 1001, nullptr));
  ASSERT_NE(zone, nullptr);
  AppendSubModel(w->GetRootModel(), zone);
  auto never = [](uint64_t) { return false; };
  auto record = std::make_unique<TStatInfo>(search, never);
  TStatInfo other(search, never);
  zone->SetLinkRecord(record.get(), search, record->fLinkId);

  ForEachLinkZoneOf(record.get(), [](TLinkZone*) { ++gVisited; });
  EXPECT_EQ(gVisited, 1);
  ForEachLinkZoneOf(&other, [](TLinkZone*) { ++gVisited; });
  EXPECT_EQ(gVisited, 1) << "another search's record has no zone";
  record->NotifySettingsChanged();  // redraws the zone; nothing else changes
  EXPECT_EQ(zone->fLinkRecord, record.get());

  const uint64_t id = record->fLinkId;
  record.reset();
  EXPECT_EQ(zone->fLinkRecord, nullptr) << "no zone keeps a freed record";
  EXPECT_EQ(zone->fLinkId, id) << "the id stays for the saved workspace";
  // Non-search documents are not tied.
  AttachLinkZoneToSearch(search, zone);
  EXPECT_EQ(zone->fLinkRecord, nullptr);
}

TEST_F(LinkZoneRecordsTest, ASearchWhoseZoneSitsInAWorkspaceOwningAWindowMayNotClose) {
  TWorkspace* w = NewWorkspace();
  TTabDoc* search = Add(w, nullptr, 1, u"Search");
  auto* zone = dynamic_cast<TLinkZone*>(NewZoneFor(w, 1001, nullptr));
  ASSERT_NE(zone, nullptr);
  AppendSubModel(w->GetRootModel(), zone);
  auto never = [](uint64_t) { return false; };
  TStatInfo record(search, never);
  TStatInfo unzoned(search, never);
  zone->SetLinkRecord(&record, search, record.fLinkId);

  EXPECT_TRUE(SearchDocOKToClose(&record)) << "the workspace owns no window";
  EXPECT_TRUE(SearchDocOKToClose(nullptr));

  ASSERT_NE(w->GetNativeWindow(), nullptr);
  auto floating = std::make_unique<TOwnedWindow>();
  floating->SetOwnerHandle(w->GetNativeWindow());
  EXPECT_FALSE(SearchDocOKToClose(&record));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_TRUE(SearchDocOKToClose(&unzoned)) << "another search's zones do not hold it";
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST_F(LinkZoneRecordsTest, TheLinkNumberHookIsInstalledWithTheRecords) {
  InstallLinkZoneRecords();
  EXPECT_NE(gLinkAnalysisHooks.linkNumber, nullptr);
  TWorkspace* w = NewWorkspace();
  EXPECT_EQ(gLinkAnalysisHooks.linkNumber(Add(w, nullptr, 1, u"Not a tab")), 0);
  // A search without a link record finds no zone, not one that has no link either.
  TTabDoc* toolSearch = Add(w, nullptr, 6, u"Tool search");
  auto* zone = dynamic_cast<TLinkZone*>(NewZoneFor(w, 1002, nullptr));
  ASSERT_NE(zone, nullptr);
  AppendSubModel(w->GetRootModel(), zone);
  TWindow* window = nullptr;
  TQuorvaHybrid* found = nullptr;
  fProg.FindLinkZone(toolSearch, window, found);
  EXPECT_EQ(found, nullptr);
  RemoveLinkZoneRecords();
  EXPECT_EQ(gLinkAnalysisHooks.linkNumber, nullptr);
  EXPECT_EQ(gLinkAnalysisHooks.attachLinkZone, nullptr);
}

}  // namespace

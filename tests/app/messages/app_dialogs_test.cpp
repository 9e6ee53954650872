// The map and timeline dialogs: their data must be there, the front map is
// the one they edit, and overlays without entries explain themselves.

#include "app/messages/app_dialogs.h"

#include "app/menus/menu_fixture.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

struct Made {
  EMapDialog dialog;
  int16_t overlay;
  TDocument* map;
};
std::vector<Made> gMade;
std::vector<int16_t> gTimelines;
bool gMapReady = true;

class AppDialogsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gMade.clear();
    gTimelines.clear();
    gMapReady = true;
    SetAlertSink(&fAlerts);
    gAppDialogHooks.mapDatabaseReady = [] { return gMapReady; };
    gAppDialogHooks.timelineDatabaseReady = [] { return true; };
    gAppDialogHooks.overlayListCount = [](int16_t kind) { return kind == 3 ? 0 : 5; };
    gAppDialogHooks.makeMapDialog = [](EMapDialog d, int16_t o, TDocument* m) { gMade.push_back({d, o, m}); };
    gAppDialogHooks.makeTimelineDialog = [](int16_t kind, TDocument*) { gTimelines.push_back(kind); };
  }
  void TearDown() override {
    gAppDialogHooks = TAppDialogHooks{};
    SetAlertSink(nullptr);
    MenuTest::TearDown();
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(AppDialogsTest, MapDialogsEditTheFrontMap) {
  TKindDoc* map = nullptr;
  NewWindow(u"Atlas", 10, &map);
  fApp.ShowSiteGroupDialog();
  fApp.ShowMapOverlayDialog(2);
  fApp.ShowMapOverlayDialog(3);  // an empty list: an alert instead
  ASSERT_EQ(gMade.size(), 2u);
  EXPECT_EQ(gMade[0].dialog, kSiteGroupDialog);
  EXPECT_EQ(gMade[0].map, map);
  EXPECT_EQ(gMade[1].overlay, 2);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7010);

  // Another front document: the dialog gets no map; no database: nothing.
  NewWindow(u"Search", 1);
  fApp.ShowRouteDisplayDialog();
  EXPECT_EQ(gMade.back().map, nullptr);
  gMapReady = false;
  fApp.ShowUserLayerDialog();
  EXPECT_EQ(gMade.size(), 3u);
}

TEST_F(AppDialogsTest, TimelineDialogKinds) {
  for (int16_t kind = 0; kind <= 6; ++kind) ShowTimelineDialog(kind, nullptr);
  EXPECT_EQ(gTimelines, (std::vector<int16_t>{1, 2, 4, 5}));
}

}  // namespace

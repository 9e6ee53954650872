#include "app/messages/app_dialogs.h"

#include "app/core/proto_prog.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"

TAppDialogHooks gAppDialogHooks;

namespace {

constexpr int32_t kAboutBoxMemory = 1000000;
constexpr int16_t kMapWindowKind = 10;
constexpr int16_t kOverlayAlertList = 7010;

}  // namespace

void ShowAboutBox(bool fromMenu) {
  TApplication* app = TheApplication();
  if (app != nullptr && !CheckMemoryOK(app, nullptr, kAboutBoxMemory)) return;
  TDocument* box = gAppDialogHooks.makeAboutBox != nullptr ? gAppDialogHooks.makeAboutBox() : nullptr;
  if (box != nullptr && !fromMenu) box->StartTimer(kSplashTimerKind);
}

void ShowMapDialog(EMapDialog dialog, TDocument* map, int16_t overlayKind) {
  if (gAppDialogHooks.mapDatabaseReady == nullptr || !gAppDialogHooks.mapDatabaseReady()) return;
  if (map == nullptr) {
    TApplication* app = TheApplication();
    TDocument* front = app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
    if (front != nullptr && front->GetDocKind() == kMapWindowKind) map = front;
  }
  if (dialog == kMapOverlayDialog && overlayKind >= 2 && overlayKind <= 4) {
    const int32_t entries =
        gAppDialogHooks.overlayListCount != nullptr ? gAppDialogHooks.overlayListCount(overlayKind) : 0;
    if (entries <= 0) {
      // Alerts 18 to 20 name what the overlay would show.
      ShowAlertMac(kOverlayAlertList, static_cast<int16_t>(16 + overlayKind), "");
      return;
    }
  }
  if (gAppDialogHooks.makeMapDialog != nullptr) gAppDialogHooks.makeMapDialog(dialog, overlayKind, map);
}

void ShowTimelineDialog(int16_t kind, TDocument* timeline) {
  if (gAppDialogHooks.timelineDatabaseReady == nullptr || !gAppDialogHooks.timelineDatabaseReady()) return;
  if (kind < 1 || kind == 3 || kind > 5) return;
  if (gAppDialogHooks.makeTimelineDialog != nullptr) gAppDialogHooks.makeTimelineDialog(kind, timeline);
}

void TProtoProg::ShowSiteGroupDialog() { ShowMapDialog(kSiteGroupDialog, nullptr); }
void TProtoProg::ShowCustomSiteDialog() { ShowMapDialog(kCustomSiteDialog, nullptr); }
void TProtoProg::ShowRegionDisplayDialog() { ShowMapDialog(kRegionDisplayDialog, nullptr); }
void TProtoProg::ShowRouteDisplayDialog() { ShowMapDialog(kRouteDisplayDialog, nullptr); }
void TProtoProg::ShowUserLayerDialog() { ShowMapDialog(kUserLayerDialog, nullptr); }
void TProtoProg::ShowMapOverlayDialog(int16_t kind) { ShowMapDialog(kMapOverlayDialog, nullptr, kind); }

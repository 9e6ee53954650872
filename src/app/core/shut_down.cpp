// Quitting: the questions that may still stop it, the start-up session, then
// the release of everything start-up made.

#include <filesystem>

#include "app/core/app_core.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/program_settings_lists.h"
#include "app/my_prog.h"
#include "app/startup/startup_steps.h"
#include "app/startup/version_info_lists.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/window.h"
#include "framework/services/word_forms.h"
#include "framework/target/registry_values.h"
#include "settings/files/general_settings.h"

namespace fs = std::filesystem;

namespace {

bool SheetStopsQuit() { return gAppLayerHooks.frontSheetWindow != nullptr && gAppLayerHooks.frontSheetWindow(); }

// Closes every window without asking: floating ones first.
void CloseAllWindowsWithoutAsking(TMyProg& app) {
  if (gAppLayerHooks.closeAllWindows != nullptr) {
    gAppLayerHooks.closeAllWindows();
  } else {
    for (TWindowList* list : {&app.fFloatingWindows, &app.fWindows}) {
      while (list->GetCount() > 0) {
        TWindow* w = list->GetWindow(1);
        list->Remove(w);
        w->fClosing = true;
        delete w;
      }
    }
  }
  while (app.fClosingWindows.GetCount() > 0) app.fClosingWindows.FreeFirst();
}

}  // namespace

void TMyProg::BeginTerminate(TObj* object) {
  if (object != nullptr && gAppLayerHooks.stopWebTask != nullptr) gAppLayerHooks.stopWebTask(object);
  if (SheetStopsQuit()) return;
  if (gAppLayerHooks.stopSlideShow != nullptr) gAppLayerHooks.stopSlideShow();
  if (gAppLayerHooks.restoreZoomedZones != nullptr) gAppLayerHooks.restoreZoomedZones();
  if (gAppLayerHooks.askAboutUnsavedWork != nullptr && !gAppLayerHooks.askAboutUnsavedWork()) return;
  // From here on the quit goes through: only now may the main window go.
  if (fMainWindow != nullptr) {
    TWindow* retired = fMainWindow;
    fMainWindow = nullptr;
    retired->fIsMainWindow = false;
    if (!fClosingWindows.Contains(retired)) fClosingWindows.Add(retired);
  }
  if (fProgramRunning && GetIntSetting(kSettingDefaultStartupMode) == 3) {
    if (!SaveSessionAt(StartupSessionPath())) WriteDebugLog("The start-up session was not saved");
  }
  if (GetIntSetting(kSettingSyncRegularity) != 1 && GetBoolSetting(kSettingSyncCurrentSession) &&
      gAppLayerHooks.cloudSyncConfigured != nullptr && gAppLayerHooks.cloudSyncConfigured() &&
      gAppLayerHooks.sessionDiffersFromSynced != nullptr && gAppLayerHooks.sessionDiffersFromSynced()) {
    WriteDebugLog("TMyProg.BeginTerminate: kQuorvaSyncShutdown NOT supported yet");
  }
  Terminate();
}

void TMyProg::Terminate() {
  WriteDebugLog("TMyProg.Terminate " + GetThreadName(0));
  SetTerminating(true);
  if (SheetStopsQuit()) return;
  ClearCrashCheck();

  bool detailsFloating = false, hilitePalette = false, paletteDisabled = false;
  if (gAppLayerHooks.floatingWindowState != nullptr) {
    gAppLayerHooks.floatingWindowState(detailsFloating, hilitePalette, paletteDisabled);
  }
  SetBoolSetting(kSettingInstantDetailsIsFloating, detailsFloating, true);
  SetBoolSetting(kSettingHasFloatingHilite, hilitePalette, true);
  if (hilitePalette) SetBoolSetting(kSettingFloatingHiliteWasDisabled, paletteDisabled, true);

  CloseAllWindowsWithoutAsking(*this);

  SetIntSetting(kSettingLastKeyCharFont, fLastKeyCharFont, true);
  delete fKeptPrefsList;
  fKeptPrefsList = nullptr;
  if (gGeneralSettings != nullptr) SaveGeneralSettings(true);

  if (gAppLayerHooks.releaseHigherLists != nullptr) gAppLayerHooks.releaseHigherLists();
  // The windows are closed: no document uses an open module any more.
  ReleaseProgramLibraryLists();
  ReleaseCoreObjectLists();
  ReleaseRecentModules();
  ReleaseWordFormTable();
  ReleaseProgramSettingsLists();
  PutBackSetAsideFiles();
  if (gAppLayerHooks.releaseTagParseManager != nullptr) gAppLayerHooks.releaseTagParseManager();
  if (!SaveAllSettingsCaches()) WriteDebugLog("TMyProg.Terminate: some settings were not saved");
  ReleaseStartupSettingsFiles();
  delete gDefaultRec;
  gDefaultRec = nullptr;

  gAppFinished = true;
  TTargetApplication::Terminate();
}

// The lower layers' services that wait for the application object, the
// application layer's own hooks, and the units' start-up and shut-down lines.

#include <filesystem>

#include "framework/services/recent_modules.h"
#include "app/core/app_core.h"
#include "app/core/idle_turn.h"
#include "app/core/instant_details.h"
#include "app/core/module_caches.h"
#include "app/core/proto_prog.h"
#include "app/menus/menu_hooks_install.h"
#include "app/messages/message_entry.h"
#include "app/messages/notification_panel.h"
#include "app/sessions/session_commands.h"
#include "app/sessions/session_hooks.h"
#include "app/sessions/window_closing.h"
#include "app/startup/safe_mode_dialog.h"
#include "app/startup/safe_mode_dialog_doc.h"
#include "app/startup/startup_steps.h"
#include "app/wiring/lower_layer_services.h"
#include "app/commands/commands_install.h"
#include "app/commands/menu_command.h"
#include "modules/entry/module_entry.h"
#include "modules/utilities/module_codes.h"
#include "modules/wordmaps/thread_callbacks.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/jobs/framework_unit.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

bool gServicesStarted = false;
bool gOwnSafeModeDialog = false;
bool gOwnQuitQuestion = false;
TDocument* (*gPreviousCommandDocumentProc)(TWindow* window) = nullptr;

void InstallAppLayerHooks() {
  InstallMenuHooks();
  InstallSessionCommandHooks();
  InstallDocumentViewHooks();
  InstallNotificationPanel();
  gReleaseModuleCachesHook = [](int32_t mask) { ReleaseModuleCaches(static_cast<uint16_t>(mask)); };
  gPreviousCommandDocumentProc = gCommandDocumentProc;
  gCommandDocumentProc = &GetCommandDocument;
  gContinueStartupHook = [] {
    if (TProtoProg* app = TheProtoProg()) app->DoDefaultStartup(true);
  };
  gContinueTerminateHook = [] {
    if (TProtoProg* app = TheProtoProg()) app->Terminate();
  };
  gRefreshLibraryListsHook = [](int32_t kind) {
    if (TProtoProg* app = TheProtoProg()) app->RefreshLibraryLists(kind);
  };
  // A question set before (a test's) stays.
  gOwnQuitQuestion = gAppLayerHooks.askAboutUnsavedWork == nullptr;
  if (gOwnQuitQuestion) gAppLayerHooks.askAboutUnsavedWork = &AskToSaveBeforeQuitting;
  ModuleEntryStartUp();
  ModuleUtilitiesStartUp();
  InstallLowerLayerServices();
  InstallCoreCommandServices();
  // A maker set before (a test's) stays.
  gOwnSafeModeDialog = gSafeModeDialogMaker == nullptr;
  if (gOwnSafeModeDialog) InstallSafeModeDialog();
}

void RemoveAppLayerHooks() {
  RemoveLowerLayerServices();
  RemoveNotificationPanel();
  ReleaseKeyedText();
  ModuleUtilitiesShutDown();
  ModuleEntryShutDown();
  UninstallMenuHooks();
  gReleaseModuleCachesHook = nullptr;
  gCommandDocumentProc = gPreviousCommandDocumentProc;
  gContinueStartupHook = nullptr;
  gContinueTerminateHook = nullptr;
  gRefreshLibraryListsHook = nullptr;
  if (gOwnQuitQuestion) gAppLayerHooks.askAboutUnsavedWork = nullptr;
  gOwnQuitQuestion = false;
  if (gOwnSafeModeDialog) gSafeModeDialogMaker = nullptr;
  gOwnSafeModeDialog = false;
}

}  // namespace

void StartProgramServices() {
  if (gServicesStarted) return;
  gServicesStarted = true;
  InstallAppLayerHooks();
  if (gProgramServices.start != nullptr) gProgramServices.start();
}

void StopProgramServices() {
  if (!gServicesStarted) return;
  gServicesStarted = false;
  if (gProgramServices.stop != nullptr) gProgramServices.stop();
  RemoveAppLayerHooks();
}

void AppUnitsStartUp() {
  ProgramUnitsStartUp();
  FrameworkUnitStartUp();
  WriteTickDeltaLog("p900 INITIALIZATION");
  WriteTickDeltaLog("p910 INITIALIZATION");
  WriteTickDeltaLog("p999 INITIALIZATION");
}

void AppUnitsShutDown() {
  WriteTickDeltaLog("p910 FINALIZATION");
  WriteTickDeltaLog("p900 FINALIZATION");
  FrameworkUnitShutDown();
  ProgramUnitsShutDown();
}

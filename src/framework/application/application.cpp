#include "framework/application/application.h"

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/modules/obj_cache.h"
#include "framework/records/tutorial_events.h"
#include "framework/strings_file.h"
#include "platform/menus/accel_list.h"
#include "platform/services/alerts.h"
#include "platform/services/clipboard.h"
#include "platform/windows/cursors.h"
#include "platform/windows/drag_store.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "platform/files/folders.h"
#include "platform/fonts/font_cache.h"
#include "platform/images/icon_cache.h"
#include "platform/menus/menus.h"
#include "platform/drawing/palette_colours.h"
#include "platform/services/program_services.h"
#include "platform/drawing/render.h"
#include "platform/text/search_operators.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_registry.h"
#include "settings/files/general_settings.h"

namespace {

constexpr const char* kBuildName = "Quorvandel Zelka";

const char* ProcessorName() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#else
  return "unknown processor";
#endif
}

int32_t ReadRecordedModifiers() { return gModifierState; }

void SetArrowCursor() { SetCursorByID(0); }
TAlertOwner FrontOwnWindow() { return GetFrontOwnWindowHandle(); }
TAlertOwner FrontWorkspaceWindow() { return gFrontWorkspaceWindow; }

void PassMenuChoice(int32_t menuNumber, int32_t position) {
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menuNumber, position);
}

}  // namespace

TApplicationToolkit gApplicationToolkit;
TQuorvaPicCache* gQuorvaPicCache = nullptr;

void ProgramUnitsStartUp() {
  // Crash logs written before the application object exists carry it too.
  gBuildNameHook = &GetBuildDescription;
  PlatformUnitStartUp();
  ForgetClipboardWindow();
  FileTypesStartUp();
}

void ProgramUnitsShutDown() {
  FileTypesShutDown();
  PlatformUnitShutDown();
}

std::string GetBuildDescription() {
  std::string text = kBuildName;
  text += "\r\n";
  text += "App version:\t" + UStrToAnsi(GetProductVersionText()) + "\r\n";
  text += "App build:\t" + UStrToAnsi(GetFileVersionText()) + "\r\n";
  text += UStrToAnsi(GetWindowsVersionText()) + "\r\n";
  text += std::string("Compiled for ") + ProcessorName() + "\r\n";
  return text;
}

void CheckKillContentInstaller() {}

TApplication::TApplication() {
  gBuildNameHook = &GetBuildDescription;
  gModifierStateReader = &ReadRecordedModifiers;
}

TApplication::~TApplication() {
  if (fServicesStarted) {
    BackupSettingsToAutosaved("QuorvandelShutdown");
    FreeAndNil(gQuorvaPicCache);
  }
  StopServices();
  // The windows that outlive the object must not reach it.
  if (gApplication == this) gApplication = nullptr;
}

void TApplication::Init() {
  WriteTickDeltaLog("TApplication.Init BEGIN");
  // Code that runs during the start-up already finds the object.
  gApplication = this;
  gLastRunVersion = -1;
  // Usage minutes count once the start-up has finished.
  SetUsageCountingStarted(false);
  StartServices();
  if (gQuorvaPicCache == nullptr) gQuorvaPicCache = new TQuorvaPicCache();
  // Reports nothing to the user; the log line names the backup file.
  BackupSettingsToAutosaved("QuorvandelLaunch");
  WriteTickDeltaLog("TApplication.Init END");
}

void TApplication::StartServices() {
  if (fServicesStarted) return;
  fServicesStarted = true;
  if (gApplicationToolkit.startUp != nullptr) gApplicationToolkit.startUp();

  // The string lists come before anything that fetches a list text (the icon
  // root's folder name among them). No stored interface language yet: the
  // user's locale decides.
  StartStringResources(std::string());
  LoadOperatorNames();

  InstallFileErrorAlertHook();
  gAlertArrowCursorHook = &SetArrowCursor;
  gFrontOwnWindowHook = &FrontOwnWindow;
  gFrontWorkspaceWindowHook = &FrontWorkspaceWindow;
  InstallContextMenuHooks();
  InstallMenuColorProcs();
  InstallDragDataStore();
  gMenuChoiceProc = &PassMenuChoice;

  UtilityStartUp();
  RegisterClipboardFormats();
  TIconToolkit* icons =
      gApplicationToolkit.iconToolkit != nullptr ? gApplicationToolkit.iconToolkit() : nullptr;
  gIconCache = new TIconCache(icons, IconRootFolder(AnsiToUStr(GetProgramFolderPath())));
  gAccelList = new TAccelList();
  ResetDialogRegistries();
  // Cursors are pictures turned into toolkit cursors, the interface fonts need
  // the font back end: both only when the toolkit is there.
  if (InputSystem() != nullptr) LoadProgramCursors();
  if (GetFontBackend() != nullptr) InitSystemFonts();
  // Where the uninstaller looks for it; a failed copy is no reason to stop.
  CheckAndMoveCleanupUtility();
  WriteTickDeltaLog("TApplication services started");
}

void TApplication::StopServices() {
  if (!fServicesStarted) return;
  fServicesStarted = false;
  gSystemFonts = TSystemFonts();
  FreeProgramCursors();
  ResetDialogRegistries();
  ClearWorkspaceWindows();
  FreeMenuBar();
  FreeAndNil(gAccelList);
  FreeAndNil(gIconCache);
  ForgetClipboardWindow();
  UtilityShutDown();

  gMenuChoiceProc = nullptr;
  gPutDragDataHook = nullptr;
  FreeCurrentDragData();
  gContextMenuHooks.newContextMenu = nullptr;
  gContextMenuHooks.trackPopupMenuAt = nullptr;
  gContextMenuHooks.freeContextMenu = nullptr;
  gFrontWorkspaceWindowHook = nullptr;
  gFrontOwnWindowHook = nullptr;
  gAlertArrowCursorHook = nullptr;
  gFileErrorAlertHook.store(nullptr);

  FreeOperatorNames();
  StopStringResources();
  if (gApplicationToolkit.shutDown != nullptr) gApplicationToolkit.shutDown();
}

void TApplication::DoMenuCommand(int32_t, int32_t) {}

void TApplication::FinishApplicationInit() {}

void TApplication::StartIdleAndFocusMainWindow() {}

void TApplication::RebuildMenus(int16_t) {}

void TApplication::ClearDynamicMenus() {}

void TApplication::FillSessionBackupMenu() {}

void TApplication::AdjustCursor() {
  QuorvaEvent event;
  InitEventRecordWithModifiers(event);
  event.where = fMousePosition;
  TQuorvaWindow* window = nullptr;
  FindWindowObjectAt(window, fMousePosition);
  if (auto* own = dynamic_cast<TWindow*>(window); own != nullptr && own->fClosing) window = nullptr;
  bool handled = false;
  if (window != nullptr) {
    if (TQuorvaView* content = window->GetContentView()) {
      Point p = fMousePosition;
      content->GlobalToLocal(p);
      handled = content->MouseMoved(event, p);
    }
  }
  if (!handled) {
    RefreshInstantDetails();
    StartFade(kInstantDetailsWindowID, true);
  }
}


void TApplication::BeginTerminate() { Terminate(); }

void TApplication::Terminate() {
  fTerminating = true;
  gStopMessageLoop = true;
}

bool TApplication::BeginProgramFinished() const { return true; }

bool TApplication::SafeModeDialogOpen() const { return false; }

std::string TApplication::ClassName() const { return "TApplication"; }

TApplication* TheApplication() { return dynamic_cast<TApplication*>(gApplication); }

// The application object and the order of its start-up steps.

#include <memory>

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "app/startup/safe_mode_dialog.h"
#include "app/startup/startup_steps.h"
#include "foundation/action_queue.h"
#include "foundation/debug_log.h"
#include "foundation/program_entry.h"
#include "foundation/single_instance.h"
#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/target/interface_language.h"
#include "platform/data/style_records.h"
#include "platform/menus/menus.h"
#include "settings/files/general_settings.h"
#include "settings/files/settings_folders.h"

TObj* gSafeModeDialog = nullptr;

namespace {

constexpr int32_t kDailyReadingPopupMenu = 2550;

// The two global object lists start-up makes and shut-down releases.
TObjectArray* gCoreObjectLists[2] = {nullptr, nullptr};

}  // namespace

TEntryApplication* CreateMyProg() { return new TMyProg(); }

void MakeCoreObjectLists() {
  for (TObjectArray*& list : gCoreObjectLists) {
    if (list == nullptr) list = new TObjectArray();
  }
}

void ReleaseCoreObjectLists() {
  for (TObjectArray*& list : gCoreObjectLists) {
    delete list;
    list = nullptr;
  }
}

void TProtoProg::Init() {
  TTargetApplication::Init();
  for (Point& p : fCorePoints) p = Point{0, 0};
  for (std::string& s : fCoreStrings) s.clear();
  fLastKeyCharFont = 0;
  fKeptPrefsList = nullptr;
  fKeptPrefsValue = 0;
  fCommandUText.clear();
  SetIntSetting(kSettingLastKeyCharFont, 0, /*noSave=*/true);
  gSafeModeDialog = nullptr;
  gDefaultStartupDone = false;
  gAppFinished = false;
}

TMyProg::TMyProg() = default;

TMyProg::~TMyProg() {
  StopProgramServices();
  // What this start opened goes with the object (Terminate has released it
  // already after an orderly quit), and its folders are not the next one's.
  ReleaseStartupSettingsFiles();
  SetPrefsRootFolder(u"");
  delete fStyleElem;
  fStyleElem = nullptr;
  delete fTabLinkDocuments;
  fTabLinkDocuments = nullptr;
  delete fReferenceWindows;
  fReferenceWindows = nullptr;
}

void TMyProg::Init() {
  WriteTickDeltaLog("TMyProg.Init BEGIN");
  if (gDefaultRec == nullptr) gDefaultRec = new TDefaultRec();
  // The interface language: the stored one, "en" when none is stored.
  std::string language;
  GetLocalizationLang(language);
  if (language.empty()) language = "en";
  TProtoProg::Init();
  StartProgramServices();
  if (gStartUpAbort) {
    gAppFinished = true;
    WriteTickDeltaLog("TMyProg.Init END");
    return;
  }
  fStyleElem = new TStyleElem();
  fStyleElemFlag = false;
  MakeCoreObjectLists();
  fTabLinkDocuments = new TObjectArray();
  fReferenceWindows = new TObjectArray();
  if (gAppLayerHooks.makeTagParseManager != nullptr) gAppLayerHooks.makeTagParseManager();
  LoadThemeColors();
  fInactive = false;
  if (!gCommandLineArgument.empty()) {
    // Opened by the main window's hand-over receiver once that window exists.
    WriteHandOverFile(gCommandLineArgument);
    PostHandOverMessage();
  }
  if ((gLaunchModifierState.load() & kModifierAlt) != 0) {
    fSafeModeRequested = true;
    WriteDebugLog("Alt key held at launch: safe mode requested");
    gSafeModeDialog = OpenSafeModeDialog();
  }
  if (gSafeModeDialog == nullptr) {
    if (OpenSettingFilesOK()) ContinueInitialization();
  }
  WriteTickDeltaLog("TMyProg.Init END");
}

void TMyProg::ContinueInitialization() {
  WriteTickDeltaLog("TMyProg.ContinueInitialization BEGIN");
  if (GetMenuByNumber(kDailyReadingPopupMenu) == nullptr) NewPopupMenu(kDailyReadingPopupMenu, "");
  if (fLibraryFoldersReady) {
    FinishSettingFilesInit();
  } else if (gAppLayerHooks.startSetupAssistant != nullptr) {
    gAppLayerHooks.startSetupAssistant(0);
  } else {
    // Without the assistant there is nobody to set the folders up later: the
    // main step goes on with what the settings files give.
    WriteDebugLog("No setup assistant: start-up goes on without library folders");
    FinishSettingFilesInit();
  }
  WriteTickDeltaLog("TMyProg.ContinueInitialization END");
}

void TMyProg::FinishApplicationInit() {
  WriteTickDeltaLog("TMyProg.FinishApplicationInit BEGIN");
  // The first turn of the event loop must not run this step a second time.
  fAppInitFinished = true;
  if (gActionQueue != nullptr) gActionQueue->RunQueued(100);
  if (IsProgramStarted()) {
    if (!gDefaultStartupDone) {
      gDefaultStartupDone = true;
      DoDefaultStartup(false);
    }
  } else {
    fDefaultStartupPending = true;
  }
  TTargetApplication::FinishApplicationInit();
  WriteTickDeltaLog("TMyProg.FinishApplicationInit END");
}

bool TMyProg::SafeModeDialogOpen() const { return gSafeModeDialog != nullptr; }

std::string TMyProg::ClassName() const { return "TMyProg"; }

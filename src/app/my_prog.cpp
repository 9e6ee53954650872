#include "app/my_prog.h"

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "foundation/text_sizes_colours.h"

TObj* gSafeModeDialog = nullptr;

TEntryApplication* CreateMyProg() { return new TMyProg(); }

void TMyProg::Init() {
  TProtoProg::Init();
  if ((gLaunchModifierState.load() & kModifierAlt) != 0) {
    fSafeModeRequested = true;
    WriteDebugLog("Alt key held at launch: safe mode requested");
  }
  LoadThemeColors();
  BeginProgram();
}

void TMyProg::FinishApplicationInit() {}

void TMyProg::BeginProgram() {
  if (!gCommandLineArgument.empty()) {
    // Opened by the main window's hand-over receiver once that window exists.
    WriteHandOverFile(gCommandLineArgument);
    PostHandOverMessage();
  }
  fBeginProgramFinished = true;
}

void TMyProg::Terminate() {
  if (!SaveAllSettingsCaches()) WriteDebugLog("TMyProg.Terminate: some settings were not saved");
  TProtoProg::Terminate();
}

bool TMyProg::SafeModeDialogOpen() const { return gSafeModeDialog != nullptr; }

std::string TMyProg::ClassName() const { return "TMyProg"; }

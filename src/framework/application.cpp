#include "framework/application.h"

#include "foundation/crash_log.h"
#include "foundation/debug_log.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/cursors.h"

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

}  // namespace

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

TApplication::~TApplication() = default;

void TApplication::Init() { WriteTickDeltaLog("TApplication.Init"); }

void TApplication::FinishApplicationInit() {}

void TApplication::StartIdleAndFocusMainWindow() {}

void TApplication::RebuildMenus(int16_t) {}

void TApplication::ClearDynamicMenus() {}

void TApplication::FillSessionBackupMenu() {}

void TApplication::AdjustCursor() {}

void TApplication::BeginTerminate() { Terminate(); }

void TApplication::Terminate() { gStopMessageLoop = true; }

bool TApplication::BeginProgramFinished() const { return true; }

bool TApplication::SafeModeDialogOpen() const { return false; }

std::string TApplication::ClassName() const { return "TApplication"; }

TApplication* TheApplication() { return dynamic_cast<TApplication*>(gApplication); }

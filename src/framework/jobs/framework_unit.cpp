#include "framework/jobs/framework_unit.h"

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "platform/services/clipboard.h"

std::atomic<TObj*> gMapDatabase{nullptr};
std::atomic<TObj*> gTimelineDatabase{nullptr};
std::atomic<TDatabaseLoadedHook> gMapDatabaseLoadedHook{nullptr};
std::atomic<TDatabaseLoadedHook> gTimelineDatabaseLoadedHook{nullptr};

namespace {
bool DefaultMapDatabaseLoaded() { return gMapDatabase.load() != nullptr; }
bool DefaultTimelineDatabaseLoaded() { return gTimelineDatabase.load() != nullptr; }
}  // namespace

bool MapDatabaseLoaded() {
  TDatabaseLoadedHook hook = gMapDatabaseLoadedHook.load();
  return hook != nullptr ? hook() : DefaultMapDatabaseLoaded();
}

bool TimelineDatabaseLoaded() {
  TDatabaseLoadedHook hook = gTimelineDatabaseLoadedHook.load();
  return hook != nullptr ? hook() : DefaultTimelineDatabaseLoaded();
}

void FrameworkUnitStartUp() {
  WriteTickDeltaLog("p040 INITIALIZATION");
  // The application's units installed the build description as the build
  // name before this runs (ProgramUnitsStartUp).
  WriteTickDeltaLog(GetBuildName());
  // The lock of the thread managers' list is a plain mutex, ready from the
  // program's start; nothing to make here.
  gMapDatabaseLoadedHook = &DefaultMapDatabaseLoaded;
  gTimelineDatabaseLoadedHook = &DefaultTimelineDatabaseLoaded;
}

void FrameworkUnitShutDown() {
  WriteTickDeltaLog("p040 FINALIZATION");
  gMapDatabaseLoadedHook = nullptr;
  gTimelineDatabaseLoadedHook = nullptr;
}

void CopyBuildDescription() {
  if (!ClearClipboardOK()) return;
  const std::string text = AnsiToMacRoman(GetBuildName());
  TNativeWindow* window = nullptr;
  PutDataOnClipboardOK(window, text.data(), kClipFormatText, static_cast<int32_t>(text.size()));
}

void DebugLogValue(const std::string& message, int64_t value) {
  WriteDebugLog(message + "   " + std::to_string(value));
}

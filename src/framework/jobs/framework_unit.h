#pragma once
// The framework unit's own start-up and shut-down, the build description on
// the clipboard, and numbers in the debug log.

#include <atomic>
#include <cstdint>
#include <string>

class TObj;

// Writes "p040 INITIALIZATION", logs the build description, and sets the
// database hooks to their defaults (atlas and timeline replace them at their
// own start-up). The lock of the thread managers' list needs no making.
void FrameworkUnitStartUp();
// Writes "p040 FINALIZATION" and clears what the start-up installed.
void FrameworkUnitShutDown();

// The build description on the clipboard as 8-bit text; nothing when the
// clipboard cannot be opened.
void CopyBuildDescription();

// One debug-log line: the message, three blanks, the value in decimal.
void DebugLogValue(const std::string& message, int64_t value);

// Whether the atlas's map database and the timeline database are loaded.
// The atlas and timeline units set the objects and may replace the hooks.
extern std::atomic<TObj*> gMapDatabase;
extern std::atomic<TObj*> gTimelineDatabase;
using TDatabaseLoadedHook = bool (*)();
extern std::atomic<TDatabaseLoadedHook> gMapDatabaseLoadedHook;
extern std::atomic<TDatabaseLoadedHook> gTimelineDatabaseLoadedHook;
bool MapDatabaseLoaded();
bool TimelineDatabaseLoaded();

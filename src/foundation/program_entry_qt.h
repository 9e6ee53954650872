#pragma once
// The Qt side of the program entry. No Qt types here: the entry's callers need
// only these functions.

#include <string>

#include "foundation/program_entry.h"

// What the program adds to the entry: the start-up of the units above the
// foundation (right after the foundation's, also when this instance only hands
// over), its application object, the step after the object is released, and the
// units' shut-down (right before the foundation's).
struct TProgramParts {
  void (*fUnitsStartUp)() = nullptr;
  TApplicationFactory fCreateApplication = nullptr;
  void (*fAfterApplicationFreed)() = nullptr;
  void (*fUnitsShutDown)() = nullptr;
};

// The whole program: foundation start-up, single-instance test and hand-over,
// Qt application, start-up, message loop and shut-down. Answers the exit code.
int RunProgram(int argc, char** argv, const TProgramParts& parts);

// Turns of the message loop until the loop stop flag stays set (needs a running
// QCoreApplication). Each turn runs the event loop until the flag is set, then
// shows the error box for a crash log written during the turn.
void RunMessageLoop();
// True when windows can be shown (not the offscreen or minimal platform).
bool HasDisplay();
// Re-reads preference files that another instance changed, when they change.
void WatchSettingsFiles();

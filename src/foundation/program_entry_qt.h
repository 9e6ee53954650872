#pragma once
// The Qt side of the program entry. No Qt types here: the entry's callers need
// only these functions.

#include <string>

#include "foundation/program_entry.h"

// What the program adds to the entry: its application object and the step after
// the object is released.
struct TProgramParts {
  TApplicationFactory fCreateApplication = nullptr;
  void (*fAfterApplicationFreed)() = nullptr;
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

#pragma once
// The program entry: single-instance test and hand-over, creation of the one
// application object, the start-up calls, the message loop with its last-chance
// error handling, and the shut-down order.

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/obj.h"

// What the entry drives of the application object. The application framework's
// TApplication implements it; the application core's TMyProg fills it in.
class TEntryApplication : public TObj {
 public:
  // Called once right after the object is made; may abort start-up
  // (RequestStartUpAbort).
  virtual void Init() = 0;
  // Default start-up when no command-line document was opened during Init.
  virtual void FinishApplicationInit() = 0;
  // Instead of FinishApplicationInit when the command-line document was opened:
  // starts the idle timer and focuses the main window.
  virtual void StartIdleAndFocusMainWindow() = 0;
  // 0 = all menus.
  virtual void RebuildMenus(int16_t menu) = 0;
  virtual void ClearDynamicMenus() = 0;
  virtual void FillSessionBackupMenu() = 0;
  // On a key release while Control is recorded as held.
  virtual void AdjustCursor() = 0;
  // The Quit command: may refuse (unsaved work); when it goes on, the loop stop
  // flag ends the message loop.
  virtual void BeginTerminate() = 0;
  // Set as BeginProgram's last step.
  virtual bool BeginProgramFinished() const = 0;
  // True while the safe-mode dialog is open (the first menu builds wait for it).
  virtual bool SafeModeDialogOpen() const = 0;
};

// The one application object (nullptr before start-up and after shut-down).
extern TEntryApplication* gApplication;
using TApplicationFactory = TEntryApplication* (*)();

// Set by QuitApplication during start-up: the entry skips the rest of it.
extern std::atomic<bool> gStartUpAbort;
void RequestStartUpAbort();
// Set by the application when the command-line argument was opened during Init.
extern std::atomic<bool> gCommandLineDocOpened;
// Modifier keys held when the program started (the safe-mode test): bit 1 Shift,
// 2 Alt, 8 Control.
extern std::atomic<int32_t> gLaunchModifierState;
// The application's recorded modifier state, same bits; the framework installs a
// reader of the platform's record. Without one, key releases never adjust the cursor.
using TModifierStateReader = int32_t (*)();
extern std::atomic<TModifierStateReader> gModifierStateReader;
constexpr int32_t kModifierShift = 1;
constexpr int32_t kModifierAlt = 2;
constexpr int32_t kModifierControl = 8;

// Makes the application object, stores it in gApplication and runs its start-up
// calls: Init; unless aborted, StartIdleAndFocusMainWindow or
// FinishApplicationInit; then, when BeginProgram finished and no safe-mode
// dialog is open, RebuildMenus(0), ClearDynamicMenus, FillSessionBackupMenu.
void StartApplication(TApplicationFactory factory);
// Releases the application object.
void FreeApplication();

// Answer of the error box after an unhandled exception.
enum ECrashBoxAnswer : int32_t { kCrashBoxOK = 1, kCrashBoxIgnore = 2 };
// Shows the error box for the crash log at path; the Qt layer installs it.
// Without one (no display) the answer is OK.
using TCrashBoxHook = ECrashBoxAnswer (*)(const std::string& crashLogPath);
extern std::atomic<TCrashBoxHook> gCrashBoxHook;
// Caption and text of the error box.
extern const char* const kCrashBoxCaption;
extern const char* const kCrashBoxText;

// Runs fn; an exception escaping it goes to the unhandled-exception hook (the
// crash-log writer, which sets the loop stop flag) and is finished there. True
// when fn returned normally.
template <class F>
bool RunGuarded(F&& fn);
void ReportUnhandledException(std::exception_ptr exception);

// After one turn of the message loop: when the last crash log exists, asks the
// error box; Ignore clears the loop stop flag. Answers true when the loop goes on.
bool FinishLoopTurn();

// Signals that ask the program to quit (SIGTERM, SIGINT): the handler only
// writes to a pipe; the main thread reads it and runs the Quit command. A second
// signal while quitting stops the loop at once.
int InstallQuitSignalHandlers();
// Main thread, when the pipe is readable: drains it and quits.
void HandleQuitSignal();
// Restores the default handlers and closes the pipe.
void RemoveQuitSignalHandlers();

template <class F>
bool RunGuarded(F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    // Not swallowed silently: this is the last-chance handler, it writes the crash log.
    ReportUnhandledException(std::current_exception());
    return false;
  }
}

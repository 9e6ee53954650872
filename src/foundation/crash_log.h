#pragma once
// The crash log written when an exception escapes the message loop or a named
// worker thread, and the crash test.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TNamedThread;

// Ends the message loop; the crash-log writer sets it (the application sets it
// when it terminates).
extern std::atomic<bool> gStopMessageLoop;

// Path of the crash log written for the last unhandled exception (empty: none).
std::string GetCrashLogPath();
void SetCrashLogPath(const std::string& path);

// The exception of the crash test.
class EQuorvaDebugException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes "qvn-err-log-yymmdd-hhnn-ss.txt" into "Quorvandel Logs" of the
// documents folder, stores its path and sets gStopMessageLoop. Does nothing
// while gStopMessageLoop is set. Answers false when nothing was written.
bool WriteCrashLog(std::exception_ptr exception, uintptr_t address,
                   const std::vector<uintptr_t>& frames);
// Same signature as the unhandled-exception hook.
void CrashLogHook(std::exception_ptr exception, uintptr_t address,
                  const std::vector<uintptr_t>& frames);
// Makes the crash-log writer the unhandled-exception hook.
void InstallCrashLogHook();

// Starts the named thread "TestRaiseExceptionInThread", which raises an
// EQuorvaDebugException a few calls deep.
std::unique_ptr<TNamedThread> TestRaiseExceptionInThread();

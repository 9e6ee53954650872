#pragma once
// Thread names for logs and crash reports, named worker threads, call-stack
// text, the build name, and the safe defaults of procedure hooks that later
// units fill in.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

// ---- Thread names ----------------------------------------------------------

constexpr int kThreadNameSlots = 32;

// Kernel thread id of the caller (never 0).
using TThreadID = uint64_t;
TThreadID GetCurrentThreadID();

// Gives the calling thread a slot in the name table (the slot it already holds,
// else the first free one). When every slot is taken by another live thread the
// caller gets no slot: its name is kept for itself only and no other thread's
// entry is touched.
void RegisterThreadName(const std::string& name);
// For the caller's own id frees its slot; for another id frees every slot 2..32
// that holds it.
void UnregisterThreadName(TThreadID threadID);
// 0: the caller's text ("System generated thread." when never registered);
// 1..32: that slot's text; above: "Thread index cannot be greater than 32.".
std::string GetThreadName(int index);
// The caller's slot number, 0 when it holds none.
int GetThreadSlot();
// True on the thread that registered in slot 1 ("Main Thread" at start-up).
bool IsMainThread();

// ---- Procedure hooks ---------------------------------------------------------

using TProcedureHook = void (*)();
using TObjectTester = bool (*)(TObj* obj);

// Default of every procedure hook: logs that it was called before being set.
void WarnUninitializedProcedure();
// Default of every object-test hook: logs likewise and answers false.
bool WarnUninitializedObjectTester(TObj* obj);
// False for nil; else runs the tests in order and stops at the first false.
bool AllObjectTestersPass(TObj* obj, const std::vector<TObjectTester>& tests);

// Called by every named thread right after it registered, and right before it
// unregisters (DoQuorvaThreadInit / DoQuorvaThreadDispose once the module
// unit installs them).
extern std::atomic<TProcedureHook> gThreadStartHook;
extern std::atomic<TProcedureHook> gThreadEndHook;

// An exception that escaped a named thread's function or the message loop:
// the exception, the address it is reported at, and the frames of the stack.
using TUnhandledExceptionHook = void (*)(std::exception_ptr exception, uintptr_t address,
                                         const std::vector<uintptr_t>& frames);
// The run time's unhandled-exception hook. Its default writes the exception to
// the debug log and standard error; the crash log installs its writer.
extern std::atomic<TUnhandledExceptionHook> gUnhandledExceptionHook;
void DefaultUnhandledExceptionHook(std::exception_ptr exception, uintptr_t address,
                                   const std::vector<uintptr_t>& frames);
// The message of an exception (what() for std::exception), for logs.
std::string ExceptionMessage(const std::exception_ptr& exception);

// ---- Named threads -----------------------------------------------------------

using TThreadFunction = std::function<int32_t(void* arg)>;

// A worker started by BeginNamedThread. Stopping is cooperative: the worker
// polls NamedThreadStopRequested() (or its own flag) and returns. Destroying
// the handle requests a stop and joins.
class TNamedThread : public TObj {
 public:
  struct TState;
  explicit TNamedThread(std::shared_ptr<TState> state);
  ~TNamedThread() override;

  // Asks the worker to stop; it sees this through NamedThreadStopRequested().
  void RequestStop();
  bool StopRequested() const;
  // Waits for the worker to end (no-op when already joined).
  void Join();
  // Kernel id of the worker; waits until the worker has started.
  TThreadID ThreadID() const;
  // The function's result, 0 when it raised. Valid after Join.
  int32_t Result() const;
  // True when the function ended by an exception.
  bool Failed() const;

 private:
  std::shared_ptr<TState> fState;
};

// Starts a thread that registers name, calls the start hook, runs
// func(arg) (an escaping exception goes to gUnhandledExceptionHook and the
// thread carries on), calls the end hook and unregisters.
std::unique_ptr<TNamedThread> BeginNamedThread(TThreadFunction func, void* arg,
                                               const std::string& name);
// Inside a named thread: true once its handle asked it to stop. False on any
// other thread.
bool NamedThreadStopRequested();

// ---- Call stacks and build name ----------------------------------------------

// Return addresses from the caller upwards; the first `skip` dropped, at most
// `maximum` kept.
std::vector<uintptr_t> CaptureCallStack(int maximum, int skip);
// For each frame: tab, "$", the address as at least 8 upper-case hex digits,
// then the separator. The routine's own frame is never shown.
std::string GetCallStackText(int maximum, int skip, const std::string& separator);
// Same form for addresses already captured.
std::string FormatCallStack(const std::vector<uintptr_t>& frames, const std::string& separator);

using TBuildNameHook = std::string (*)();
// Installed by the application framework with its build description; without
// it, "Quorvandel Zelka for " and the running system and processor.
extern std::atomic<TBuildNameHook> gBuildNameHook;
std::string GetBuildName();

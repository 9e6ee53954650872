#include "foundation/threads.h"

#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "foundation/debug_log.h"
#include "foundation/system_info.h"

// ---- Thread-name table ---------------------------------------------------------

namespace {

struct TThreadSlot {
  TThreadID fID = 0;
  std::string fText;
};

std::string FreeSlotText(int slot) { return "uninitialized thread " + std::to_string(slot); }

// Registration searches and claims a slot under this lock, so two threads never
// end up in the same slot. Readers take it too: slot texts are std::strings.
struct TThreadTable {
  std::mutex fLock;
  TThreadSlot fSlots[kThreadNameSlots + 1];
  uint32_t fSerial = 0;
  TThreadTable() {
    for (int i = 1; i <= kThreadNameSlots; ++i) fSlots[i].fText = FreeSlotText(i);
  }
};

TThreadTable& ThreadTable() {
  static TThreadTable* table = new TThreadTable();  // lives until exit: logs run late
  return *table;
}

thread_local int tSlot = 0;
// A thread registered while the table was full keeps its text here only.
thread_local bool tOverflow = false;
thread_local std::string tOverflowText;
thread_local std::atomic<bool>* tStopFlag = nullptr;

std::string SlotText(int slot, uint32_t serial, TThreadID id, const std::string& name) {
  return std::to_string(slot) + "-" + std::to_string(serial) + "-" + std::to_string(id) + ": " +
         name;
}

// The foundation's first unit initialisation: the loading thread is the main thread.
struct TMainThreadRegistration {
  TMainThreadRegistration() { RegisterThreadName("Main Thread"); }
} gMainThreadRegistration;

}  // namespace

TThreadID GetCurrentThreadID() { return static_cast<TThreadID>(::syscall(SYS_gettid)); }

void RegisterThreadName(const std::string& name) {
  const TThreadID self = GetCurrentThreadID();
  TThreadTable& table = ThreadTable();
  std::lock_guard<std::mutex> guard(table.fLock);
  int chosen = 0;
  for (int i = 1; i <= kThreadNameSlots; ++i) {
    if (table.fSlots[i].fID == self || table.fSlots[i].fID == 0) {
      chosen = i;
      break;
    }
  }
  const uint32_t serial = ++table.fSerial;
  if (chosen == 0) {
    // Full table: overwriting slot 32 would give two live threads one entry
    // (and let either free the other's), so this thread goes without a slot.
    tSlot = 0;
    tOverflow = true;
    tOverflowText = SlotText(0, serial, self, name);
    return;
  }
  if (chosen == 1) {
    // Start-up initialises the table; entries of live threads keep their text.
    for (int i = 1; i <= kThreadNameSlots; ++i) {
      if (table.fSlots[i].fID == 0) table.fSlots[i].fText = FreeSlotText(i);
    }
  }
  table.fSlots[chosen].fID = self;
  table.fSlots[chosen].fText = SlotText(chosen, serial, self, name);
  tSlot = chosen;
  tOverflow = false;
  tOverflowText.clear();
}

void UnregisterThreadName(TThreadID threadID) {
  TThreadTable& table = ThreadTable();
  std::lock_guard<std::mutex> guard(table.fLock);
  if (threadID == GetCurrentThreadID()) {
    if (tSlot > 0 && table.fSlots[tSlot].fID == threadID) {
      table.fSlots[tSlot].fID = 0;
      table.fSlots[tSlot].fText = FreeSlotText(tSlot);
    }
    tSlot = 0;
    tOverflow = false;
    tOverflowText.clear();
    return;
  }
  for (int i = 2; i <= kThreadNameSlots; ++i) {
    if (table.fSlots[i].fID == threadID) {
      table.fSlots[i].fID = 0;
      table.fSlots[i].fText = FreeSlotText(i);
    }
  }
}

std::string GetThreadName(int index) {
  if (index > kThreadNameSlots) return "Thread index cannot be greater than 32.";
  if (index < 0) return "System generated thread.";
  if (index == 0) {
    if (tOverflow) return tOverflowText;
    if (tSlot == 0) return "System generated thread.";
    index = tSlot;
  }
  TThreadTable& table = ThreadTable();
  std::lock_guard<std::mutex> guard(table.fLock);
  return table.fSlots[index].fText;
}

int GetThreadSlot() { return tSlot; }

bool IsMainThread() { return tSlot == 1; }

// ---- Hooks --------------------------------------------------------------------------

void WarnUninitializedProcedure() {
  WriteDebugLog("This procedure variable is not initialized " + GetCallStackText(8, 1, "\r\n"));
}

bool WarnUninitializedObjectTester(TObj*) {
  WriteDebugLog("This TObjectTester variable is not initialized " +
                GetCallStackText(8, 1, "\r\n"));
  return false;
}

bool AllObjectTestersPass(TObj* obj, const std::vector<TObjectTester>& tests) {
  if (obj == nullptr) return false;
  for (TObjectTester test : tests) {
    if (!test(obj)) return false;
  }
  return true;
}

std::atomic<TProcedureHook> gThreadStartHook{&WarnUninitializedProcedure};
std::atomic<TProcedureHook> gThreadEndHook{&WarnUninitializedProcedure};
std::atomic<TUnhandledExceptionHook> gUnhandledExceptionHook{&DefaultUnhandledExceptionHook};
std::atomic<TBuildNameHook> gBuildNameHook{nullptr};

std::string ExceptionMessage(const std::exception_ptr& exception) {
  if (!exception) return "";
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void DefaultUnhandledExceptionHook(std::exception_ptr exception, uintptr_t address,
                                   const std::vector<uintptr_t>& frames) {
  const std::string text = "Unhandled exception in " + GetThreadName(0) + ": " +
                           ExceptionMessage(exception) + "\r\n" + FormatCallStack(frames, "\r\n");
  WriteDebugLog(text);
  std::fprintf(stderr, "%s\n", text.c_str());
}

// ---- Named threads ---------------------------------------------------------------------

struct TNamedThread::TState {
  std::thread fThread;
  std::atomic<bool> fStop{false};
  std::mutex fLock;
  std::condition_variable fStarted;
  TThreadID fID = 0;
  int32_t fResult = 0;
  bool fFailed = false;
};

namespace {

// Kept out of line so a frame walk shows the worker's own frames below it.
[[gnu::noinline]] void NamedThreadEntry(std::shared_ptr<TNamedThread::TState> state,
                                        TThreadFunction func, void* arg, std::string name) {
  // The standard output is process-wide here: every thread already shares the
  // redirected file.
  RegisterThreadName(name);
  {
    std::lock_guard<std::mutex> guard(state->fLock);
    state->fID = GetCurrentThreadID();
  }
  state->fStarted.notify_all();
  tStopFlag = &state->fStop;

  if (TProcedureHook start = gThreadStartHook.load()) start();

  int32_t result = 0;
  bool failed = false;
  try {
    result = func(arg);
  } catch (...) {
    failed = true;
    const std::vector<uintptr_t> frames = CaptureCallStack(16, 0);
    const uintptr_t address = frames.empty() ? 0 : frames.front();
    TUnhandledExceptionHook hook = gUnhandledExceptionHook.load();
    if (hook == nullptr) hook = &DefaultUnhandledExceptionHook;
    try {
      hook(std::current_exception(), address, frames);
    } catch (const std::exception& e) {
      // The crash writer itself failed; the thread still ends in order.
      WriteDebugLog(std::string("Unhandled exception hook failed: ") + e.what());
    }
  }

  if (TProcedureHook end = gThreadEndHook.load()) end();

  tStopFlag = nullptr;
  {
    std::lock_guard<std::mutex> guard(state->fLock);
    state->fResult = result;
    state->fFailed = failed;
  }
  UnregisterThreadName(GetCurrentThreadID());
}

}  // namespace

TNamedThread::TNamedThread(std::shared_ptr<TState> state) : fState(std::move(state)) {}

TNamedThread::~TNamedThread() {
  RequestStop();
  Join();
}

void TNamedThread::RequestStop() { fState->fStop.store(true); }

bool TNamedThread::StopRequested() const { return fState->fStop.load(); }

void TNamedThread::Join() {
  if (!fState->fThread.joinable()) return;
  if (fState->fThread.get_id() == std::this_thread::get_id()) {
    // Released by its own worker: it ends right after, nobody is left to join.
    fState->fThread.detach();
    return;
  }
  fState->fThread.join();
}

TThreadID TNamedThread::ThreadID() const {
  std::unique_lock<std::mutex> lock(fState->fLock);
  fState->fStarted.wait(lock, [this] { return fState->fID != 0; });
  return fState->fID;
}

int32_t TNamedThread::Result() const {
  std::lock_guard<std::mutex> guard(fState->fLock);
  return fState->fResult;
}

bool TNamedThread::Failed() const {
  std::lock_guard<std::mutex> guard(fState->fLock);
  return fState->fFailed;
}

std::unique_ptr<TNamedThread> BeginNamedThread(TThreadFunction func, void* arg,
                                               const std::string& name) {
  auto state = std::make_shared<TNamedThread::TState>();
  // The start record (function, argument, name) moves into the new thread.
  state->fThread = std::thread(&NamedThreadEntry, state, std::move(func), arg, name);
  return std::make_unique<TNamedThread>(std::move(state));
}

bool NamedThreadStopRequested() { return tStopFlag != nullptr && tStopFlag->load(); }

// ---- Call stacks -------------------------------------------------------------------------

[[gnu::noinline]] std::vector<uintptr_t> CaptureCallStack(int maximum, int skip) {
  std::vector<uintptr_t> result;
  if (maximum <= 0) return result;
  if (skip < 0) skip = 0;
  // One more for this routine's own frame.
  const int wanted = maximum + skip + 1;
  std::vector<void*> raw(static_cast<size_t>(wanted));
  const int found = ::backtrace(raw.data(), wanted);
  for (int i = skip + 1; i < found && static_cast<int>(result.size()) < maximum; ++i) {
    if (raw[i] == nullptr) break;
    result.push_back(reinterpret_cast<uintptr_t>(raw[i]));
  }
  return result;
}

std::string FormatCallStack(const std::vector<uintptr_t>& frames, const std::string& separator) {
  std::string text;
  char buf[32];
  for (uintptr_t address : frames) {
    std::snprintf(buf, sizeof buf, "\t$%08llX", static_cast<unsigned long long>(address));
    text += buf;
    text += separator;
  }
  return text;
}

[[gnu::noinline]] std::string GetCallStackText(int maximum, int skip,
                                               const std::string& separator) {
  return FormatCallStack(CaptureCallStack(maximum, skip + 1), separator);
}

std::string GetBuildName() {
  if (TBuildNameHook hook = gBuildNameHook.load()) return hook();
  // Before the framework's description exists (a log opened by "-log").
  return "Quorvandel Zelka for " + GetSystemAndProcessorText();
}

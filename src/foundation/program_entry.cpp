#include "foundation/program_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "foundation/crash_log.h"
#include "foundation/debug_log.h"
#include "foundation/threads.h"

TEntryApplication* gApplication = nullptr;
std::atomic<bool> gStartUpAbort{false};
std::atomic<bool> gCommandLineDocOpened{false};
std::atomic<int32_t> gLaunchModifierState{0};
std::atomic<TModifierStateReader> gModifierStateReader{nullptr};
std::atomic<TCrashBoxHook> gCrashBoxHook{nullptr};

const char* const kCrashBoxCaption = "Quorvandel Error!";
const char* const kCrashBoxText =
    "Quorvandel encountered an error and needs to shut down.\r\n\r\nWe recommend clicking "
    "\"OK\", which allows Quorvandel to shut down. If you click \"Ignore\", Quorvandel will "
    "attempt to ignore the error and continue running, which can result in possible user file "
    "corruption and other unknow results.";

void RequestStartUpAbort() { gStartUpAbort = true; }

void StartApplication(TApplicationFactory factory) {
  gStartUpAbort = false;
  gApplication = factory();
  gApplication->Init();
  if (gStartUpAbort) return;
  if (gCommandLineDocOpened) {
    gApplication->StartIdleAndFocusMainWindow();
  } else {
    gApplication->FinishApplicationInit();
  }
  if (gApplication->BeginProgramFinished() && !gApplication->SafeModeDialogOpen()) {
    gApplication->RebuildMenus(0);
    gApplication->ClearDynamicMenus();
    gApplication->FillSessionBackupMenu();
  }
}

void FreeApplication() {
  TEntryApplication* app = gApplication;
  gApplication = nullptr;
  delete app;
}

void ReportUnhandledException(std::exception_ptr exception) {
  const std::vector<uintptr_t> frames = CaptureCallStack(64, 1);
  const uintptr_t address = frames.empty() ? 0 : frames.front();
  if (TUnhandledExceptionHook hook = gUnhandledExceptionHook.load()) {
    hook(exception, address, frames);
  }
}

bool FinishLoopTurn() {
  const std::string path = GetCrashLogPath();
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    TCrashBoxHook box = gCrashBoxHook.load();
    const ECrashBoxAnswer answer = box != nullptr ? box(path) : kCrashBoxOK;
    WriteDebugLog(std::string("Error box answered ") + (answer == kCrashBoxIgnore ? "Ignore" : "OK"));
    if (answer == kCrashBoxIgnore) gStopMessageLoop = false;
  }
  return !gStopMessageLoop;
}

// ---- Quit signals ------------------------------------------------------------------------

namespace {

int gSignalPipe[2] = {-1, -1};
std::atomic<int> gQuitSignals{0};

void OnQuitSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Only async-signal-safe work here: the main thread does the rest.
  [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int InstallQuitSignalHandlers() {
  if (gSignalPipe[0] >= 0) return gSignalPipe[0];
  if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    WriteDebugLog("Quit signals: no pipe");
    gSignalPipe[0] = gSignalPipe[1] = -1;
    return -1;
  }
  gQuitSignals = 0;
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  return gSignalPipe[0];
}

void HandleQuitSignal() {
  char buffer[32];
  int received = 0;
  while (gSignalPipe[0] >= 0) {
    const ssize_t n = ::read(gSignalPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    received += static_cast<int>(n);
  }
  if (received == 0) return;
  const int before = gQuitSignals.fetch_add(received);
  if (before == 0 && gApplication != nullptr) {
    WriteDebugLog("Quit signal received: quitting");
    gApplication->BeginTerminate();
  }
  if (before > 0 || received > 1 || gApplication == nullptr) {
    // Asked again (or nothing to ask): stop the loop; the shut-down still runs in order.
    WriteDebugLog("Quit signal received again: stopping the message loop");
    gStopMessageLoop = true;
  }
}

void RemoveQuitSignalHandlers() {
  if (gSignalPipe[0] < 0) return;
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  ::close(gSignalPipe[0]);
  ::close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
}

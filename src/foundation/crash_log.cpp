#include "foundation/crash_log.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/system_info.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

std::atomic<bool> gStopMessageLoop{false};

namespace {

constexpr const char* kCrashLineEnd = "\r\n";
constexpr const char* kForumAddress = "https://www.brackwyn.com/forums/";
constexpr const char* kSupportAddress = "support@brackwyn.com";

std::mutex gCrashPathLock;
std::string gCrashLogPath;
// Two threads crashing together write one after the other.
std::mutex gCrashWriteLock;

std::string TwoDigitParts(const char* format, const TDateTimeParts& p, bool longYear) {
  char buf[48];
  std::snprintf(buf, sizeof buf, format, longYear ? p.year : p.year % 100, p.month, p.day, p.hour,
                p.minute, p.second);
  return buf;
}

// "  $XXXXXXXX" and, when the symbol is known, the routine's name.
std::string BacktraceLine(uintptr_t address) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "  $%08llX", static_cast<unsigned long long>(address));
  std::string line = buf;
  Dl_info info{};
  if (address != 0 && ::dladdr(reinterpret_cast<void*>(address), &info) != 0 &&
      info.dli_sname != nullptr) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    line += "  ";
    line += status == 0 && demangled != nullptr ? demangled : info.dli_sname;
    std::free(demangled);
  }
  return line;
}

}  // namespace

std::string GetCrashLogPath() {
  std::lock_guard<std::mutex> guard(gCrashPathLock);
  return gCrashLogPath;
}

void SetCrashLogPath(const std::string& path) {
  std::lock_guard<std::mutex> guard(gCrashPathLock);
  gCrashLogPath = path;
}

bool WriteCrashLog(std::exception_ptr exception, uintptr_t address,
                   const std::vector<uintptr_t>& frames) {
  std::lock_guard<std::mutex> writing(gCrashWriteLock);
  // Only the first crash of a turn is written; the user answers it first.
  if (gStopMessageLoop.load()) return false;

  const TDateTimeParts now = DecodeDateTime(NowLocal());
  const std::string folder = GetDocumentsFolderPath() + "Quorvandel Logs/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path =
      folder + "qvn-err-log-" + TwoDigitParts("%02d%02d%02d-%02d%02d-%02d", now, false) + ".txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    WriteDebugLog("Could not create the crash log " + path);
    return false;
  }

  out << TwoDigitParts("%04d-%02d-%02d %02d:%02d:%02d", now, true) << kCrashLineEnd << kCrashLineEnd;
  out << "Quorvandel has encountered an unhandled exception." << kCrashLineEnd;
  out << "The information in this file may help us fix this problem for a future version."
      << kCrashLineEnd << kCrashLineEnd;
  out << "You can report this error by posting this file on our forums at:" << kCrashLineEnd;
  out << kForumAddress << kCrashLineEnd;
  out << "Or emailing it to " << kSupportAddress << kCrashLineEnd;
  out << "We hope to implement automatic error reporting soon." << kCrashLineEnd << kCrashLineEnd
      << kCrashLineEnd;
  out << LogTextFromUStr(GetProductVersionLine());
  out << LogTextFromUStr(GetWindowsVersionText()) << kCrashLineEnd;
  out << LogTextFromUStr(GetMemoryText());
  out << LogTextFromUStr(GetDiscText()) << kCrashLineEnd;
  out.flush();
  out << "Exception Description:" << "  " << ExceptionMessage(exception) << kCrashLineEnd;
  out.flush();
  out << "Exception Thread: " << "  " << GetThreadName(0) << kCrashLineEnd;
  out.flush();
  out << "Exception Backtrace: " << kCrashLineEnd;
  out << BacktraceLine(address) << kCrashLineEnd;
  for (uintptr_t frame : frames) out << BacktraceLine(frame) << kCrashLineEnd;
  out.flush();
  out.close();
  if (!out) {
    WriteDebugLog("Could not write the crash log " + path);
    return false;
  }

  SetCrashLogPath(path);
  std::fflush(stdout);
  gStopMessageLoop.store(true);
  return true;
}

void CrashLogHook(std::exception_ptr exception, uintptr_t address,
                  const std::vector<uintptr_t>& frames) {
  WriteCrashLog(std::move(exception), address, frames);
}

void InstallCrashLogHook() { gUnhandledExceptionHook.store(&CrashLogHook); }

// ---- Crash test ----------------------------------------------------------------------

namespace {

[[gnu::noinline]] void RaiseTestException(int depth) {
  if (depth > 0) {
    RaiseTestException(depth - 1);
    return;
  }
  throw EQuorvaDebugException("This is a test exception created in " + GetThreadName(0));
}

int32_t CrashTestBody(void*) {
  volatile int steps = 0;
  for (int i = 0; i < 32768; ++i) steps = steps + 1;
  RaiseTestException(4);
  return 0;
}

}  // namespace

std::unique_ptr<TNamedThread> TestRaiseExceptionInThread() {
  return BeginNamedThread(&CrashTestBody, nullptr, "TestRaiseExceptionInThread");
}

#include "foundation/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cfenv>
#include <chrono>
#include <mutex>
#include <cmath>
#include <fstream>
#include <sstream>

#ifndef QVN_VERSION_TEXT
#define QVN_VERSION_TEXT "0.0.0"
#endif

namespace {

std::u16string WidenInfoText(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// "/proc/meminfo" values are in KiB; MemAvailable counts what can be had
// without swapping, which is what "free" means to the user.
bool ReadMemInfo(uint64_t& available, uint64_t& total) {
  std::ifstream in("/proc/meminfo");
  if (!in) return false;
  std::string key;
  uint64_t value = 0;
  std::string unit;
  bool haveAvail = false, haveTotal = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    if (!(ls >> key >> value)) continue;
    if (key == "MemTotal:") {
      total = value * 1024;
      haveTotal = true;
    } else if (key == "MemAvailable:") {
      available = value * 1024;
      haveAvail = true;
    }
  }
  return haveAvail && haveTotal;
}

}  // namespace

int64_t GetAvailableMemoryKB() {
  static std::mutex lock;
  static std::chrono::steady_clock::time_point readAt;
  static int64_t cached = -1;
  static bool read = false;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> guard(lock);
  if (!read || now - readAt >= std::chrono::seconds(1)) {
    uint64_t available = 0, total = 0;
    cached = ReadMemInfo(available, total) ? static_cast<int64_t>(available / 1024) : -1;
    readAt = now;
    read = true;
  }
  return cached;
}

std::u16string GetFileVersionText() {
  // The product version has three parts; the file version adds the build part.
  std::string v = QVN_VERSION_TEXT;
  int parts = 1;
  for (char c : v) parts += c == '.' ? 1 : 0;
  for (; parts < 4; ++parts) v += ".0";
  return WidenInfoText(v);
}

std::u16string GetProductVersionText() { return WidenInfoText(QVN_VERSION_TEXT); }

std::u16string GetProductVersionLine() {
  return u"Quorvandel " + std::u16string(u"Zelka ") + GetProductVersionText() + u" (" +
         GetFileVersionText() + u")" + u"\r\n";
}

std::u16string GetWindowsVersionText() {
  utsname u{};
  if (::uname(&u) != 0) return u"Linux ";
  return WidenInfoText(std::string(u.sysname) + " (" + u.release + ")");
}

std::string GetSystemAndProcessorText() {
  utsname u{};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.machine;
}

std::u16string FormatMemoryText(uint64_t availableBytes, uint64_t totalBytes) {
  constexpr uint64_t kMiB = 1048576;
  return u"RAM: " + WidenInfoText(std::to_string(availableBytes / kMiB)) + u"MB free of " +
         WidenInfoText(std::to_string(totalBytes / kMiB)) + u"MB total" + u"\r\n";
}

std::u16string GetMemoryText() {
  uint64_t available = 0, total = 0;
  if (!ReadMemInfo(available, total)) {
    struct sysinfo si {};
    if (::sysinfo(&si) != 0) return u"";
    available = static_cast<uint64_t>(si.freeram) * si.mem_unit;
    total = static_cast<uint64_t>(si.totalram) * si.mem_unit;
  }
  return FormatMemoryText(available, total);
}

std::u16string FormatDiscText(uint64_t freeBytes, uint64_t totalBytes) {
  // Nearest whole gibibyte, halves to even.
  auto gib = [](uint64_t bytes) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(std::ldexp(static_cast<double>(bytes), -30));
    std::fesetround(saved);
    return static_cast<long long>(r);
  };
  return u"Disc: " + WidenInfoText(std::to_string(gib(freeBytes))) + u"GB free of " +
         WidenInfoText(std::to_string(gib(totalBytes))) + u"GB total" + u"\r\n";
}

std::u16string GetDiscText() {
  struct statvfs st {};
  if (::statvfs(".", &st) != 0) return u"";
  const uint64_t unit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
  return FormatDiscText(static_cast<uint64_t>(st.f_bavail) * unit,
                        static_cast<uint64_t>(st.f_blocks) * unit);
}

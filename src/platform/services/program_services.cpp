#include "platform/services/program_services.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <new>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/single_instance.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/services/device_id.h"
#include "platform/files/file_names.h"
#include "platform/data/registry.h"
#include "platform/text/text_services.h"

extern char** environ;

int32_t gSystemVersionCode = 0;

// The list of 16-bit numbers the pop-up menu controls share.
TIntArray* gPopupMenuNumbers = nullptr;

namespace {

constexpr size_t kComputerNameUnits = 260;
constexpr size_t kRunningPathBytes = 4096;

// Reads the leading decimal number at pos; false when there is none.
bool ReadNumber(const std::string& text, size_t& pos, int32_t& value) {
  const size_t start = pos;
  int64_t v = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && v < 100000) {
    v = v * 10 + (text[pos] - '0');
    ++pos;
  }
  value = static_cast<int32_t>(v);
  return pos > start;
}

}  // namespace

int32_t SystemVersionCodeFromRelease(const std::string& release) {
  size_t pos = 0;
  int32_t major = 0;
  int32_t minor = 0;
  if (!ReadNumber(release, pos, major) || pos >= release.size() || release[pos] != '.') return 0;
  ++pos;
  if (!ReadNumber(release, pos, minor)) return 0;
  return major * 100 + minor;
}

// ---- Program file and system ------------------------------------------------------

bool GetRunningDirectory(std::string& folder) {
  std::vector<char> block(kRunningPathBytes + 1, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", block.data(), kRunningPathBytes);
  if (n <= 0) {
    TraceCallFailure("GetRunningDirectory", "readlink", "strRunDir", static_cast<int32_t>(errno));
    return false;
  }
  const std::string path(block.data(), static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  folder = path.substr(0, slash);
  return true;
}

bool VersionCodeFromText(const std::u16string& fileVersion, int32_t& versionCode, int32_t& build) {
  const std::string text = UStrToAnsi(fileVersion);
  int32_t parts[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (!ReadNumber(text, pos, parts[i]) || parts[i] > 0xFFFF) return false;
    if (i < 2) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
  }
  versionCode = parts[0] * 10 + parts[1];
  build = parts[2];
  return true;
}

void GetVersionCode(int32_t& versionCode, int32_t& build, bool& failed) {
  failed = !VersionCodeFromText(GetFileVersionText(), versionCode, build);
  if (failed) {
    TraceCallFailureU("GetVersionCode", "version text", GetFileVersionText(), 0);
    versionCode = 0;
    build = 0;
  }
}

int32_t GetVersionNumber() {
  int32_t versionCode = 0;
  int32_t build = 0;
  bool failed = false;
  GetVersionCode(versionCode, build, failed);
  return failed ? 0 : versionCode * 100 + build;
}

void GetFileVersionTextMac(std::string& text) { text = UStrToMacRoman(GetFileVersionText()); }

void GetProductVersionTextMac(std::string& text) {
  text = UStrToMacRoman(GetProductVersionText());
}

void GetWindowsVersionTextAnsi(std::string& text) { text = UStrToAnsi(GetWindowsVersionText()); }

bool IsWow64() {
  if (sizeof(void*) >= 8) return false;
  utsname u{};
  if (::uname(&u) != 0) return false;
  const std::string machine = u.machine;
  return machine == "x86_64" || machine == "aarch64";
}

void GetComputerNameText(std::u16string& name) {
  name.clear();
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return;
  std::string text = host;
  // The short name, as the classic desktop's computer name.
  if (const size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);
  name = AnsiToUStr(text);
  if (name.size() > kComputerNameUnits) name.resize(kComputerNameUnits);
}

// ---- Paths -----------------------------------------------------------------------------

bool IsFolderPath(const std::u16string& path) { return !path.empty() && PathIsFolder(path); }

bool IsExistingFile(const std::u16string& path) { return !path.empty() && PathIsFile(path); }

int32_t LastCharPos(char16_t c, const std::u16string& text) {
  for (size_t i = text.size(); i > 0; --i) {
    if (text[i - 1] == c) return static_cast<int32_t>(i);
  }
  return 0;
}

void ExtractFileNameU(const std::u16string& path, std::u16string& name) {
  const int32_t pos = LastCharPos(u'/', path);
  name = pos == 0 ? std::u16string() : path.substr(static_cast<size_t>(pos));
}

void ExtractFolderU(const std::u16string& path, bool stripSeparator, std::u16string& folder) {
  const int32_t pos = LastCharPos(u'/', path);
  if (pos <= 1) {
    folder.clear();
    return;
  }
  folder = path.substr(0, static_cast<size_t>(stripSeparator ? pos - 1 : pos));
}

void ExtractExtensionU(const std::u16string& path, std::u16string& extension) {
  extension.clear();
  const int32_t pos = LastCharPos(u'.', path);
  if (pos == 0) return;
  const std::u16string rest = path.substr(static_cast<size_t>(pos));
  if (rest.size() < 2 || rest[0] == u' ') return;
  extension = rest;
}

void AddTrailingBackslash(const std::u16string& path, std::u16string& result) {
  result = path;
  if (result.empty() || result.back() != u'/') result += u'/';
}

void StripToLastComponent(std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) path.erase(0, slash + 1);
}

void StripToLastComponentU(std::u16string& path) {
  const size_t slash = path.rfind(u'/');
  if (slash != std::u16string::npos) path.erase(0, slash + 1);
}

// ---- Links -------------------------------------------------------------------------------

namespace {

// Children started for links, reaped without waiting on later calls.
std::mutex gChildLock;
std::vector<pid_t> gLinkChildren;

void ReapLinkChildren() {
  std::lock_guard<std::mutex> guard(gChildLock);
  std::erase_if(gLinkChildren, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool OpenWithDesktop(const std::string& url) {
  ReapLinkChildren();
  // The address is one argument of its own; no shell sees it.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int result = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    TraceCallFailure("OpenURLInPreferredBrowser", "xdg-open", url, result);
    return false;
  }
  std::lock_guard<std::mutex> guard(gChildLock);
  gLinkChildren.push_back(pid);
  return true;
}

std::mutex gOpenURLLock;
TOpenURLHook gOpenURLHook = &OpenWithDesktop;

std::string LowerASCII(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Characters that may not stand in an address are sent percent-encoded, as
// browsers do themselves.
std::string EncodeForOpening(const std::string& url) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
        c == '{' || c == '|' || c == '}') {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool IsOpenableURL(const std::u16string& address) {
  for (char16_t c : address) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return false;
  }
  const std::string text = UStrToAnsi(address);
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string scheme = LowerASCII(text.substr(0, colon));
  const std::string rest = text.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
  }
  if (scheme == "mailto") {
    // A mail program may attach the files a link names: such links are not
    // handed on.
    const size_t query = rest.find('?');
    const bool attaches =
        query != std::string::npos && LowerASCII(rest.substr(query)).find("attach") != std::string::npos;
    return !rest.empty() && rest[0] != '?' && !attaches;
  }
  return false;
}

void WaitForLinkOpeners() {
  std::lock_guard<std::mutex> guard(gChildLock);
  for (pid_t pid : gLinkChildren) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  gLinkChildren.clear();
}

void SetOpenURLHook(TOpenURLHook hook) {
  std::lock_guard<std::mutex> guard(gOpenURLLock);
  gOpenURLHook = hook != nullptr ? hook : &OpenWithDesktop;
}

void OpenURLInPreferredBrowser(const std::u16string& address) {
  const std::string text = UStrToAnsi(address);
  if (IsProgramLink(text)) {
    // Opened by this instance like a link handed over by a second start.
    WriteHandOverFile(text);
    PostHandOverMessage();
    return;
  }
  if (!IsOpenableURL(address)) {
    WriteDebugLog("OpenURLInPreferredBrowser refused an address that is not http, https or "
                  "mailto: " + text);
    return;
  }
  TOpenURLHook hook;
  {
    std::lock_guard<std::mutex> guard(gOpenURLLock);
    hook = gOpenURLHook;
  }
  if (!hook(EncodeForOpening(text))) {
    WriteDebugLog("OpenURLInPreferredBrowser could not start the browser for " + text);
  }
}

// ---- Debugger output, memory, blocks ----------------------------------------------------

void DebugOutput(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

void DebugOutputNum(const std::string& text, int64_t number) {
  DebugOutput(text + " " + std::to_string(number));
}

void DebugOutputU(const std::u16string& text) { DebugOutput(UStrToAnsi(text)); }

bool EnoughMemoryFrom(uint32_t amount, uint64_t freeAddressSpaceKiB, uint64_t freePhysicalBytes) {
  return !(freeAddressSpaceKiB < amount && freePhysicalBytes < amount);
}

namespace {

uint64_t ProcessVirtualSizeKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10);
  }
  return 0;
}

}  // namespace

bool EnoughMemory(uint32_t amount, bool /*flag*/) {
  // The address space: the process limit when there is one, else the user half
  // of a 64-bit space (128 TiB) or 3 GiB for a 32-bit program.
  uint64_t spaceKiB = sizeof(void*) >= 8 ? (uint64_t{1} << 37) : (uint64_t{3} << 20);
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    spaceKiB = std::min<uint64_t>(spaceKiB, limit.rlim_cur / 1024);
  }
  const uint64_t used = ProcessVirtualSizeKiB();
  const uint64_t freeSpaceKiB = spaceKiB > used ? spaceKiB - used : 0;
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const uint64_t freePhysical =
      pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
  return EnoughMemoryFrom(amount, freeSpaceKiB, freePhysical);
}

char* BWStrAlloc(int32_t length) {
  if (length < 0) return nullptr;
  return new (std::nothrow) char[static_cast<size_t>(length) + 1]();
}

void BWStrDispose(char* block) { delete[] block; }

// ---- Rectangles ---------------------------------------------------------------------------

Point TopLeft(const Rect& r) { return Point{r.top, r.left}; }

Point BottomRight(const Rect& r) { return Point{r.bottom, r.right}; }

Point RectCenter(const Rect& r) {
  // Summed in 32 bits: the centre of any 16-bit rectangle fits 16 bits.
  return Point{static_cast<int16_t>((int32_t{r.top} + r.bottom) / 2),
               static_cast<int16_t>((int32_t{r.left} + r.right) / 2)};
}

int16_t RectWidth(const Rect& r) { return static_cast<int16_t>(r.right - r.left); }

int16_t RectHeight(const Rect& r) { return static_cast<int16_t>(r.bottom - r.top); }

void RotatedRectBounds(Rect& r, double& cosine, double& sine, double angle) {
  const double radians = angle * M_PI / 180.0;
  cosine = std::cos(radians);
  sine = std::sin(radians);
  const double w = static_cast<double>(r.right) - r.left;
  const double h = static_cast<double>(r.bottom) - r.top;
  auto round16 = [](double v) {
    return static_cast<int16_t>(std::clamp<long>(std::lround(v), INT16_MIN, INT16_MAX));
  };
  if (angle > 0) {
    r.left = round16(-(h * sine));
    r.right = round16(w * cosine);
    r.bottom = 0;
    r.top = round16(-(w * sine + h * cosine));
  } else {
    r.left = 0;
    r.right = round16(w * cosine - h * sine);
    r.top = round16(-(h * cosine));
    r.bottom = round16(-(w * sine));
  }
}

void AppendTitleSuffix(const std::string& text, std::string& result) { result = text + "T"; }

// ---- Start-up and shut-down ---------------------------------------------------------------

namespace {

std::string ReadDeviceIdValue(const std::string& valueName) {
  std::string text;
  ReadRegistryBinaryText(valueName, text);
  return text;
}

void WriteDeviceIdValue(const std::string& valueName, const std::string& text) {
  WriteRegistryBinaryText(valueName, text);
}

}  // namespace

void PlatformUnitStartUp() {
  WriteTickDeltaLog("p010 INITIALIZATION");
  if (gSystemVersionCode == 0) {
    utsname u{};
    if (::uname(&u) == 0) gSystemVersionCode = SystemVersionCodeFromRelease(u.release);
  }
  InstallRegistryHooks();
}

void PlatformUnitShutDown() { WriteTickDeltaLog("p010 FINALIZATION"); }

void UtilityStartUp() {
  InstallRegistryHooks();
  SetDeviceIdStore(TDeviceIdStore{&ReadDeviceIdValue, &WriteDeviceIdValue});
  if (gPopupMenuNumbers == nullptr) gPopupMenuNumbers = new TIntArray();
}

void UtilityShutDown() {
  delete gPopupMenuNumbers;
  gPopupMenuNumbers = nullptr;
  ReapLinkChildren();
}

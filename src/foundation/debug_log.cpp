#include "foundation/debug_log.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "foundation/data_folders.h"
#include "foundation/obj.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

// ---- Date-times ----------------------------------------------------------------

namespace {

constexpr double kMsPerDay = 86400000.0;
// 30 December 1899 counted from 1 January 1970.
constexpr int64_t kDelphiEpochDaysBeforeUnix = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// Milliseconds since 1899-12-30 of a date-time, rounded.
int64_t DateTimeToMs(TDateTime value) { return std::llround(value * kMsPerDay); }

TDateTime UnixMsToDateTime(int64_t unixMs) {
  return static_cast<double>(unixMs) / kMsPerDay + static_cast<double>(kDelphiEpochDaysBeforeUnix);
}

int64_t UnixNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month),
                                     static_cast<unsigned>(day)) +
                       kDelphiEpochDaysBeforeUnix;
  const double ms = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
  return static_cast<double>(days) + ms / kMsPerDay;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  TDateTimeParts parts;
  const int64_t totalMs = DateTimeToMs(value);
  int64_t days = totalMs / static_cast<int64_t>(kMsPerDay);
  int64_t msOfDay = totalMs % static_cast<int64_t>(kMsPerDay);
  if (msOfDay < 0) {
    msOfDay += static_cast<int64_t>(kMsPerDay);
    --days;
  }
  CivilFromDays(days - kDelphiEpochDaysBeforeUnix, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(msOfDay / 3600000);
  parts.minute = static_cast<int>(msOfDay / 60000 % 60);
  parts.second = static_cast<int>(msOfDay / 1000 % 60);
  parts.millisecond = static_cast<int>(msOfDay % 1000);
  // 1899-12-30 was a Saturday.
  parts.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7);
  return parts;
}

TDateTime NowLocal() {
  const int64_t unixMs = UnixNowMs();
  const std::time_t secs = static_cast<std::time_t>(unixMs / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, static_cast<int>(unixMs % 1000));
}

TDateTime LocalToUTC(TDateTime local) {
  const TDateTimeParts p = DecodeDateTime(local);
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  tm.tm_isdst = -1;
  const std::time_t secs = std::mktime(&tm);
  return UnixMsToDateTime(static_cast<int64_t>(secs) * 1000 + p.millisecond);
}

int64_t GetTickCount64ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// ---- Launch time ------------------------------------------------------------------

namespace {

std::atomic<double> gLaunchTime{0.0};
std::atomic<int64_t> gLaunchTick{0};
std::atomic<int64_t> gLastTimedTick{0};

struct TLaunchRecord {
  TLaunchRecord() { RecordLaunchTime(); }
} gLaunchRecord;

}  // namespace

void RecordLaunchTime() {
  gLaunchTime.store(NowLocal());
  const int64_t tick = GetTickCount64ms();
  gLaunchTick.store(tick);
  gLastTimedTick.store(tick);
}

TDateTime GetLaunchTime() { return gLaunchTime.load(); }
int64_t GetLaunchTickCount() { return gLaunchTick.load(); }

// ---- Time stamps ---------------------------------------------------------------

double GetAbsoluteTime() { return UnixTimeToAbsoluteTime(static_cast<double>(UnixNowMs()) / 1000.0); }

double DateTimeToAbsoluteTime(TDateTime value) { return (value - 36892.0) * 86400.0; }

double UnixTimeToAbsoluteTime(double unixSeconds) { return unixSeconds - 978307200.0; }

std::string FormatRFC1123DateUTC(TDateTime utc) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TDateTimeParts p = DecodeDateTime(utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[p.dayOfWeek], p.day,
                kMonths[p.month - 1], p.year, p.hour, p.minute, p.second);
  return buf;
}

std::string FormatRFC1123Date(TDateTime local) { return FormatRFC1123DateUTC(LocalToUTC(local)); }

std::string FormatFileTimeStamp(TDateTime value) {
  const TDateTimeParts p = DecodeDateTime(value);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d-%02d", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return buf;
}

std::string FormatTimeSinceLaunch() {
  double elapsed = NowLocal() - GetLaunchTime();
  if (elapsed < 0) elapsed = 0;
  const TDateTimeParts p = DecodeDateTime(elapsed);
  return TwoDigits(p.hour) + ":" + TwoDigits(p.minute) + ":" + TwoDigits(p.second);
}

// ---- Debug log -------------------------------------------------------------------

namespace {

// One lock for the whole log: a line and its thread tags are written together.
std::mutex& LogLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}
// Never destroyed, like the lock: objects freed while the program exits
// still write lines, after ordinary globals are gone. Both guarded by LogLock.
std::string& LogPath() {
  static std::string* path = new std::string();
  return *path;
}
std::string& LastWriter() {
  static std::string* name = new std::string();
  return *name;
}
std::atomic<bool> gLogOn{false};

constexpr const char* kLineEnd = "\r\n";

std::string OpenTag(const std::string& name) { return "<thread=\"" + name + "\">"; }
std::string CloseTag(const std::string& name) { return "</thread=\"" + name + "\">"; }

// Opened and closed per line so that a crash loses nothing already written.
void WriteLineLocked(const std::string& text) {
  std::ofstream out(LogPath(), std::ios::binary | std::ios::app);
  if (!out) return;
  const std::string name = GetThreadName(0);
  if (name != LastWriter()) {
    out << CloseTag(LastWriter()) << kLineEnd;
    LastWriter() = name;
    out << kLineEnd << OpenTag(name) << kLineEnd;
  }
  out << text << kLineEnd;
}

}  // namespace

void TurnOnOptionalDebugInfo() {
  std::lock_guard<std::mutex> guard(LogLock());
  if (LogPath().empty()) {
    const std::string folder = GetDocumentsFolderPath() + "Quorvandel Logs/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    LogPath() = folder + "Debug-Log-" + FormatFileTimeStamp(GetLaunchTime()) + ".txt";
    gLogOn.store(true);
  }
  const auto sinceLaunch = static_cast<int64_t>((NowLocal() - GetLaunchTime()) * kMsPerDay);
  std::error_code ec;
  if (fs::exists(LogPath(), ec)) {
    WriteLineLocked("TurnOnOptionalDebugInfo called again");
    return;
  }
  LastWriter() = GetThreadName(0);
  std::ofstream out(LogPath(), std::ios::binary | std::ios::trunc);
  if (!out) return;
  // The framework's build description already ends its lines.
  const std::string buildName = GetBuildName();
  out << buildName;
  if (buildName.size() < 2 || buildName.compare(buildName.size() - 2, 2, kLineEnd) != 0) {
    out << kLineEnd;
  }
  out << "Debug Log File" << kLineEnd;
  out << "App launch time: " << FormatFileTimeStamp(GetLaunchTime()) << kLineEnd;
  out << "TurnOnOptionalDebugInfo called " << sinceLaunch << "ms after launch" << kLineEnd;
  out << OpenTag(LastWriter()) << kLineEnd;
}

bool IsDebugLogOn() { return gLogOn.load(); }

std::string GetDebugLogPath() {
  std::lock_guard<std::mutex> guard(LogLock());
  return LogPath();
}

void WriteDebugLog(const std::string& text) {
  if (!gLogOn.load()) return;
  std::lock_guard<std::mutex> guard(LogLock());
  if (LogPath().empty()) return;
  WriteLineLocked(text);
}

void WriteDebugLogU(const std::u16string& text) {
  if (!gLogOn.load()) return;
  WriteDebugLog(LogTextFromUStr(text));
}

void WriteTickDeltaLog(const std::string& text) {
  if (!gLogOn.load()) return;
  std::lock_guard<std::mutex> guard(LogLock());
  if (LogPath().empty()) return;
  const int64_t now = GetTickCount64ms();
  const int64_t delta = now - gLastTimedTick.exchange(now);
  WriteLineLocked("TickDelta = " + std::to_string(delta) + ", " + text);
}

void WriteDebugLogJSON(const nlohmann::json& value) {
  if (!gLogOn.load()) return;
  WriteDebugLog(value.dump(2));
}

void WriteDebugLogObject(const std::string& text, const TObj* obj) {
  if (!gLogOn.load()) return;
  WriteDebugLog("\r" + text + "\r" + LogTextFromUStr(ObjectToUString(obj, u"\t")));
}

void FinishDebugLog() {
  WriteTickDeltaLog(
      "End of Debug Log: If this line is present, Quorvandel was probably not forciably closed "
      "by the operating system.");
  std::lock_guard<std::mutex> guard(LogLock());
  gLogOn.store(false);
  LogPath().clear();
  LastWriter().clear();
}

std::string SwapDebugLogPath(const std::string& path) {
  std::lock_guard<std::mutex> guard(LogLock());
  std::string previous = gLogOn.load() ? LogPath() : std::string();
  LogPath() = path;
  // The new file starts without a closing tag of the old one's writer.
  LastWriter() = GetThreadName(0);
  gLogOn.store(!path.empty());
  return previous;
}

// ---- Standard output file ---------------------------------------------------------

namespace {

std::mutex gStdoutLock;
std::string gStdoutPath;  // guarded by gStdoutLock
bool gStdoutBound = false;

}  // namespace

std::string PickStandardOutputFile(const std::string& folder) {
  const auto now = std::chrono::system_clock::now();
  for (int n = 0; n <= 99999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "quorva-%.5d.tmp", n);
    const std::string path = folder + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      continue;  // age unreadable: leave it alone
    }
    const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
    if (now - modified < std::chrono::hours(24)) continue;
    if (std::remove(path.c_str()) == 0) return path;
  }
  return "";
}

void RedirectStandardOutput() {
  std::lock_guard<std::mutex> guard(gStdoutLock);
  // The standard output is one per process here, so every thread shares the
  // file once it is bound.
  if (gStdoutBound) return;
  gStdoutBound = true;
  const std::string folder = GetTempDir(false);
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = PickStandardOutputFile(folder);
  if (path.empty()) return;
  std::fflush(stdout);
  if (std::freopen(path.c_str(), "w", stdout) != nullptr) gStdoutPath = path;
}

std::string GetStandardOutputPath() {
  std::lock_guard<std::mutex> guard(gStdoutLock);
  return gStdoutPath;
}

void CloseStandardOutput() {
  std::lock_guard<std::mutex> guard(gStdoutLock);
  std::fflush(stdout);
  if (!gStdoutPath.empty()) {
    std::fclose(stdout);
    gStdoutPath.clear();
  }
}

// ---- Silent traces ----------------------------------------------------------------

void TraceLine(const std::string&) {}

void TraceValues(const std::vector<std::string>&, const std::string&) {}

void TraceCallFailure(const std::string& routine, const std::string& systemCall,
                      const std::string& detail, int32_t code) {
  TraceValues({routine, systemCall, detail, std::to_string(code)}, " ");
}

void TraceCallFailureU(const std::string& routine, const std::string& systemCall,
                       const std::u16string& detail, int32_t code) {
  TraceCallFailure(routine, systemCall, LogTextFromUStr(detail), code);
}

void TraceCallFailureW(const std::u16string& routine, const std::u16string& systemCall,
                       const std::u16string& detail, int32_t code) {
  TraceCallFailure(LogTextFromUStr(routine), LogTextFromUStr(systemCall), LogTextFromUStr(detail),
                   code);
}

// ---- Text ------------------------------------------------------------------------

std::string LogTextFromUStr(const std::u16string& text) { return UStrToAnsi(text); }

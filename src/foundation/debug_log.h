#pragma once
// The optional debug log, the standard output file, silent trace operations and
// time stamps.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class TObj;

// ---- Date-times ----------------------------------------------------------------

// Days since 30 December 1899, fraction = time of day.
using TDateTime = double;

struct TDateTimeParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 6;  // 0 = Sunday
};

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond = 0);
TDateTimeParts DecodeDateTime(TDateTime value);
// Current local date-time.
TDateTime NowLocal();
// Local date-time -> UTC date-time through the system's time-zone rules.
TDateTime LocalToUTC(TDateTime local);
// Monotonic milliseconds.
int64_t GetTickCount64ms();

// ---- Launch time ------------------------------------------------------------------

// Recorded first thing at start-up (also at load time, so early users see a value).
void RecordLaunchTime();
TDateTime GetLaunchTime();
int64_t GetLaunchTickCount();

// ---- Time stamps ---------------------------------------------------------------

// Seconds since 1 January 2001 00:00 UTC.
double GetAbsoluteTime();
double DateTimeToAbsoluteTime(TDateTime value);
double UnixTimeToAbsoluteTime(double unixSeconds);
// "ddd, dd mmm yyyy hh:nn:ss GMT" of a local date-time.
std::string FormatRFC1123Date(TDateTime local);
// UTC date-time formatted the same way (no time-zone step).
std::string FormatRFC1123DateUTC(TDateTime utc);
// "yyyymmdd-hhnn-ss".
std::string FormatFileTimeStamp(TDateTime value);
// "hh:nn:ss" since launch.
std::string FormatTimeSinceLaunch();

// ---- Debug log -------------------------------------------------------------------

// Starts the log: "Debug-Log-<launch time>.txt" in "Quorvandel Logs" of the path
// override, else of the documents folder.
void TurnOnOptionalDebugInfo();
bool IsDebugLogOn();
// Path of the log file, empty while off.
std::string GetDebugLogPath();
// One line (UTF-8). Nothing while the log is off.
void WriteDebugLog(const std::string& text);
void WriteDebugLogU(const std::u16string& text);
// "TickDelta = <ms since last timed line>, " + text.
void WriteTickDeltaLog(const std::string& text);
void WriteDebugLogJSON(const nlohmann::json& value);
void WriteDebugLogObject(const std::string& text, const TObj* obj);
// Writes the closing timed line and turns the log off (orderly shut-down).
void FinishDebugLog();
// Points the log at another file (empty: turns it off) and answers the file it
// wrote to before (empty: it was off), so that a caller can put it back.
std::string SwapDebugLogPath(const std::string& path);

// ---- Standard output file ---------------------------------------------------------

// Picks "quorva-NNNNN.tmp" in folder: the first free name; a file younger than a
// day is skipped, an older one deleted and its name taken. Empty when none.
std::string PickStandardOutputFile(const std::string& folder);
// First call binds the standard output to a new file picked in the program's
// temporary folder; later calls reuse it.
void RedirectStandardOutput();
std::string GetStandardOutputPath();
// Flushes and closes the standard output file.
void CloseStandardOutput();

// ---- Silent traces ----------------------------------------------------------------

void TraceLine(const std::string& text);
void TraceValues(const std::vector<std::string>& values, const std::string& separator);
void TraceCallFailure(const std::string& routine, const std::string& systemCall,
                      const std::string& detail, int32_t code);
void TraceCallFailureU(const std::string& routine, const std::string& systemCall,
                       const std::u16string& detail, int32_t code);
void TraceCallFailureW(const std::u16string& routine, const std::u16string& systemCall,
                       const std::u16string& detail, int32_t code);

// UTF-16 -> UTF-8 for log text (malformed units become U+FFFD).
std::string LogTextFromUStr(const std::u16string& text);

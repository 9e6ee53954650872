#include "platform/services/dates.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "foundation/debug_log.h"
#include "foundation/lookup_tables.h"
#include "foundation/text_convert.h"
#include "platform/text/string_lists.h"

namespace {

// Seconds from 1970-01-01 to 2001-01-01 (UTC).
constexpr int64_t kUnixOfTimeValueZero = 978307200;

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

double SystemNow() { return GetAbsoluteTime(); }

std::atomic<double (*)()> gNow{&SystemNow};

// The local calendar fields of a time value by the zone rules in force then.
bool LocalParts(double time, std::tm& parts) {
  if (!std::isfinite(time) || std::fabs(time) > 1e15) return false;
  const time_t unix = static_cast<time_t>(std::floor(time)) + kUnixOfTimeValueZero;
  return localtime_r(&unix, &parts) != nullptr;
}

bool UTCParts(double time, std::tm& parts) {
  if (!std::isfinite(time) || std::fabs(time) > 1e15) return false;
  const time_t unix = static_cast<time_t>(std::floor(time)) + kUnixOfTimeValueZero;
  return gmtime_r(&unix, &parts) != nullptr;
}

std::tm LocalNow() {
  std::tm parts{};
  if (!LocalParts(gNow.load()(), parts)) LocalParts(SystemNow(), parts);
  return parts;
}

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Fields that a system time can hold (the file-time range starts in 1601).
bool ValidFields(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                 int32_t second) {
  return year >= 1601 && year <= 30827 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

// Days since 1970-01-01 of a Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}

// 0 = Sunday.
int32_t WeekdayOf(int64_t days) { return static_cast<int32_t>(((days % 7) + 7 + 4) % 7); }

int64_t AdventDay(int32_t year) {
  const int64_t christmas = DaysFromCivil(year, 12, 25);
  const int32_t weekday = WeekdayOf(christmas);
  return weekday == 0 ? christmas - 28 : christmas - (weekday + 21);
}

int64_t EasterDay(int32_t year) {
  int16_t month = 0, day = 0;
  EasterDate(static_cast<int16_t>(year), month, day);
  return DaysFromCivil(year, month, day);
}

// Unsigned decimal digits only.
bool ParseDigits(const std::string& text, int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (!IsDigitChar(static_cast<uint8_t>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

void SetDatesClock(double (*now)()) { gNow = now != nullptr ? now : &SystemNow; }

bool IsDigitChar(uint8_t ch) { return ch >= '0' && ch <= '9'; }

void ConvertDoubleTimeToString(bool fullStyle, bool withSeconds, std::string& text, double time) {
  std::tm t{};
  if (!LocalParts(time, t)) {
    TraceCallFailure("ConvertDoubleTimeToString", "EnCodeDate or FormatDateTime",
                     std::string("useFullDateStyle : ") + (fullStyle ? "TRUE" : "FALSE"), 0);
    return;
  }
  const int32_t hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  const char* amPm = t.tm_hour < 12 ? "am" : "pm";
  char buffer[96];
  if (fullStyle) {
    std::snprintf(buffer, sizeof buffer, "%s %d, %04d %d:%02d:%02d %s", kMonthNames[t.tm_mon],
                  t.tm_mday, t.tm_year + 1900, hour12, t.tm_min, t.tm_sec, amPm);
  } else if (withSeconds) {
    std::snprintf(buffer, sizeof buffer, "%d/%d/%02d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday,
                  (t.tm_year + 1900) % 100, hour12, t.tm_min, t.tm_sec, amPm);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d/%d/%02d %d:%02d %s", t.tm_mon + 1, t.tm_mday,
                  (t.tm_year + 1900) % 100, hour12, t.tm_min, amPm);
  }
  text = buffer;
}

void ConvertDoubleTimeToUString(bool fullStyle, bool withSeconds, std::u16string& text,
                                double time) {
  // A failed conversion leaves the marker text alone, and so text.
  const std::string marker(1, '\x7F');
  std::string bytes = marker;
  ConvertDoubleTimeToString(fullStyle, withSeconds, bytes, time);
  if (bytes != marker) text = MacRomanToUStr(bytes);
}

void GetTodayDateText(bool dayAndShortMonth, bool userLocale, bool longForm, std::u16string& text) {
  const char16_t* pattern = longForm ? u"MMMM d, yyyy" : dayAndShortMonth ? u"d MMM" : u"MMMM d";
  const std::tm today = LocalNow();
  // The local date at noon, formatted in UTC, so the formatter's own zone
  // cannot move it to another day.
  const int64_t days = DaysFromCivil(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
  const UDate date = (static_cast<double>(days) * 86400.0 + 12 * 3600.0) * 1000.0;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = userLocale ? icu::Locale::getDefault() : icu::Locale("en", "US");
  icu::SimpleDateFormat format(icu::UnicodeString(pattern), locale, status);
  if (U_FAILURE(status)) {
    TraceCallFailure("GetTodayDateText", "SimpleDateFormat", u_errorName(status), status);
    return;
  }
  format.setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString out;
  format.format(date, out);
  text.assign(out.getBuffer(), static_cast<size_t>(out.length()));
}

void GetTimestampText(std::string& text) {
  const std::tm t = LocalNow();
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%Y_%m_%d %H_%M_%S", &t);
  text = buffer;
}

double GetDateFromFilesystemTimestamp(const std::string& text) {
  int32_t fields[6] = {0, 0, 0, 0, 0, 0};
  std::string rest = text;
  if (rest.size() >= 4 && std::all_of(rest.begin(), rest.begin() + 4,
                                      [](char c) { return IsDigitChar(static_cast<uint8_t>(c)); })) {
    ParseDigits(rest.substr(0, 4), fields[0]);
    rest.erase(0, std::min<size_t>(5, rest.size()));
    for (int i = 1; i < 6; ++i) {
      if (rest.size() < 2 || !IsDigitChar(static_cast<uint8_t>(rest[0])) ||
          !IsDigitChar(static_cast<uint8_t>(rest[1]))) {
        break;
      }
      ParseDigits(rest.substr(0, 2), fields[i]);
      rest.erase(0, std::min<size_t>(3, rest.size()));
    }
  }
  if (!ValidFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5])) {
    TraceCallFailure("GetDateFromFilesystemTimestamp", "RightStr or StrToInt", text, 0);
    return 0;
  }
  std::tm local{};
  local.tm_year = fields[0] - 1900;
  local.tm_mon = fields[1] - 1;
  local.tm_mday = fields[2];
  local.tm_hour = fields[3];
  local.tm_min = fields[4];
  local.tm_sec = fields[5];
  local.tm_isdst = -1;  // the rules in force at that date decide
  const time_t unix = mktime(&local);
  return static_cast<double>(static_cast<int64_t>(unix) - kUnixOfTimeValueZero);
}

double GetDateFromFilesystemTimestampU(const std::u16string& text) {
  return GetDateFromFilesystemTimestamp(UStrToAnsi(text));
}

void TimeValueToFileTime(uint64_t& fileTime, double time) {
  if (!std::isfinite(time)) {
    fileTime = 0;
    return;
  }
  const double ticks = std::round(time * 10000000.0) + static_cast<double>(kFileTimeOfTimeValueZero);
  fileTime = ticks <= 0 ? 0 : ticks >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(ticks);
}

double FileTimeToTimeValue(uint32_t high, uint32_t low) {
  const uint64_t fileTime = (static_cast<uint64_t>(high) << 32) | low;
  return static_cast<double>(static_cast<int64_t>(fileTime) - kFileTimeOfTimeValueZero) / 10000000.0;
}

double ParseISOTimestamp(const std::u16string& text) {
  const std::string s = UStrToAnsi(text);
  const char separators[] = {'-', '-', 'T', ':', ':', 'Z'};
  int32_t fields[6] = {0, 0, 0, 0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    const size_t end = s.find(separators[i], at);
    if (end == std::string::npos || !ParseDigits(s.substr(at, end - at), fields[i])) return 0;
    at = end + 1;
  }
  if (!ValidFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5])) return 0;
  const int64_t days = DaysFromCivil(fields[0], fields[1], fields[2]);
  const int64_t unix = days * 86400 + fields[3] * 3600 + fields[4] * 60 + fields[5];
  return static_cast<double>(unix - kUnixOfTimeValueZero);
}

void FormatISOTimestamp(std::u16string& text, double time) {
  std::tm t{};
  if (!UTCParts(time, t)) {
    TraceCallFailure("FormatISOTimestamp", "DecodeDateTime", std::to_string(time), 0);
    return;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  text = AnsiToUStr(buffer);
}

void GetDayOfMonthText(std::string& text) { text = std::to_string(LocalNow().tm_mday); }

void GetDatedListName(std::u16string& text) {
  std::u16string name;
  GetListString(10400, 23, name);
  std::string day;
  GetDayOfMonthText(day);
  text = name + u" " + AnsiToUStr(day);
}

void GetTodayDayName(std::string& text) { text = kDayNames[LocalNow().tm_wday]; }

bool IsBeforeAfternoon() { return LocalNow().tm_hour < 15; }

int32_t GetPartOfDay() {
  const int32_t hour = LocalNow().tm_hour;
  if (hour < 10) return 1;
  if (hour < 15) return 2;
  if (hour < 20) return 3;
  return 4;
}

void AdventSunday(int32_t year, int32_t& month, int32_t& day) {
  int32_t y = 0;
  CivilFromDays(AdventDay(year), y, month, day);
}

void GetChurchYearWeekForDate(int32_t calYear, int32_t calMonth, int32_t calDay, bool laterOffset,
                              bool forwardToSunday, char& yearLetter, std::string& weekText) {
  const int64_t date = DaysFromCivil(calYear, calMonth, calDay);
  const int32_t weekday = WeekdayOf(date);
  int64_t sunday = date;
  if (weekday != 0) sunday = forwardToSunday ? date + (7 - weekday) : date - weekday;
  int32_t year = 0, month = 0, day = 0;
  CivilFromDays(sunday, year, month, day);

  // The church year is named by the calendar year in which it ends.
  int64_t advent = AdventDay(year);
  if (advent > sunday) {
    advent = AdventDay(year - 1);
  } else {
    ++year;
  }

  const int64_t easter = EasterDay(year);
  const int64_t windowStart = easter - (laterOffset ? 6 : 7) * 7;
  const int64_t windowEnd = easter + 9 * 7;
  char season = 0;
  int64_t days;
  if (windowStart < sunday && sunday < windowEnd) {
    days = sunday - easter;
    if (laterOffset) {
      days += 18 * 7;
    } else {
      season = 'E';
    }
  } else {
    days = sunday > advent ? sunday - advent : advent - sunday;
    if (!laterOffset) {
      if (easter > sunday) {
        const int64_t epiphany = DaysFromCivil(year, 1, 6);
        if (sunday <= epiphany) {
          season = 'A';
        } else {
          season = 'O';
          days = sunday - (epiphany + (7 - WeekdayOf(epiphany)));
        }
      } else {
        // The weeks after Pentecost count back from the next Advent, so the
        // Sunday before it is always week 29; a church year of 53 weeks
        // takes one week more off the count from the last Advent.
        season = 'P';
        const int64_t churchYearWeeks = (AdventDay(year) - advent) / 7;
        days -= (churchYearWeeks >= 53 ? 24 : 23) * 7;
      }
    }
  }

  int64_t week = std::llround(static_cast<double>(days) / 7.0) + 1;
  while (week > 52) {
    week -= 52;
    ++year;
  }
  const std::string number = std::to_string(week > 0 ? week : -(week - 1));
  if (season == 0) {
    weekText = number;
  } else if (week > 0) {
    weekText = std::string(1, season) + number;
  } else {
    weekText = number + std::string(1, season);
  }
  static constexpr char kYearLetters[] = {'C', 'A', 'B'};
  yearLetter = kYearLetters[((year % 3) + 3) % 3];
}

void GetChurchYearWeek(bool laterOffset, bool forwardToSunday, char& yearLetter,
                       std::string& weekText) {
  const std::tm today = LocalNow();
  GetChurchYearWeekForDate(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, laterOffset,
                           forwardToSunday, yearLetter, weekText);
}

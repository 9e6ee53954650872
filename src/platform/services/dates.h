#pragma once
// Points in time as seconds since 1 January 2001 00:00 UTC (a double): their
// file times and texts (display, ISO 8601 for the device sync, time stamps in
// backup file names), today's date and day name for the daily reading, and the
// week of the church year with its lectionary year letter.
//
// Local times are worked out with the time-zone rules in force at the date
// itself, so a summer date reads in summer time even in winter.

#include <cstdint>
#include <string>

// A Windows file time (100-ns units since 1601-01-01 UTC) of time value 0.
constexpr int64_t kFileTimeOfTimeValueZero = 126227808000000000LL;

// "mmmmm d, yyyy h:nn:ss am/pm" when full, else "m/d/yy h:nn:ss am/pm" with
// seconds, else "m/d/yy h:nn am/pm" -- in local time. A value that cannot be
// converted is reported and leaves text as it was.
void ConvertDoubleTimeToString(bool fullStyle, bool withSeconds, std::string& text, double time);
void ConvertDoubleTimeToUString(bool fullStyle, bool withSeconds, std::u16string& text,
                                double time);
// Today as "MMMM d, yyyy" (longForm), "d MMM" (dayAndShortMonth) or "MMMM d",
// in the user's locale or in US English.
void GetTodayDateText(bool dayAndShortMonth, bool userLocale, bool longForm, std::u16string& text);
// Now as the backup time stamp "yyyy_MM_dd HH_mm_ss" (local).
void GetTimestampText(std::string& text);
// Reads a backup time stamp (a local time) back; 0 for text that does not give
// a valid date and time.
double GetDateFromFilesystemTimestamp(const std::string& text);
double GetDateFromFilesystemTimestampU(const std::u16string& text);
void TimeValueToFileTime(uint64_t& fileTime, double time);
double FileTimeToTimeValue(uint32_t high, uint32_t low);
// "yyyy-mm-ddThh:nn:ssZ" (UTC); 0 for text that cannot be read.
double ParseISOTimestamp(const std::u16string& text);
void FormatISOTimestamp(std::u16string& text, double time);

// Today's day of the month in decimal.
void GetDayOfMonthText(std::string& text);
// String 23 of list 10400, a blank and today's day of the month.
void GetDatedListName(std::u16string& text);
// "Sunday" ... "Saturday".
void GetTodayDayName(std::string& text);
// The local hour is below 15.
bool IsBeforeAfternoon();
// 1 for hours 0-9, 2 for 10-14, 3 for 15-19, 4 for 20-23.
int32_t GetPartOfDay();

// The church-year week of today's Sunday (or of the next or previous Sunday
// when today is not one): an optional season letter ("A" Advent and Christmas,
// "O" after Epiphany, "E" around Easter, "P" after Pentecost, numbered so that
// the last Sunday before Advent is always P29) and the week number; yearLetter
// is the lectionary year "A", "B" or "C".
void GetChurchYearWeek(bool laterOffset, bool forwardToSunday, char& yearLetter,
                       std::string& weekText);
// The same for a given calendar date.
void GetChurchYearWeekForDate(int32_t year, int32_t month, int32_t day, bool laterOffset,
                              bool forwardToSunday, char& yearLetter, std::string& weekText);
// The first Sunday of Advent of a year: month and day.
void AdventSunday(int32_t year, int32_t& month, int32_t& day);

bool IsDigitChar(uint8_t ch);

// Where "now" comes from (a time value); nil restores the system clock. Tests
// use it to fix the day.
void SetDatesClock(double (*now)());

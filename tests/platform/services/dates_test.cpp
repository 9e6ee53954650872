#include "platform/services/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "foundation/lookup_tables.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int64_t kUnix2001 = 978307200;

std::tm CalendarTime(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

double UTCValue(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  std::tm t = CalendarTime(y, mo, d, h, mi, s);
  return static_cast<double>(timegm(&t) - kUnix2001);
}

double gFixedNow = 0;
double FixedNow() { return gFixedNow; }

// US Eastern rules written out, so the test needs no zone database.
constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";

class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) fOldTZ = tz;
    ::setenv("TZ", kEastern, 1);
    ::tzset();
    SetDatesClock(&FixedNow);
  }
  void TearDown() override {
    SetDatesClock(nullptr);
    if (fOldTZ) {
      ::setenv("TZ", fOldTZ->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Now := a local (Eastern) date and time.
  static void SetLocalNow(int y, int mo, int d, int h, int mi, int s) {
    std::tm t = CalendarTime(y, mo, d, h, mi, s);
    t.tm_isdst = -1;
    gFixedNow = static_cast<double>(mktime(&t) - kUnix2001);
  }
  std::optional<std::string> fOldTZ;
};

TEST_F(DatesTest, FileTimes) {
  uint64_t fileTime = 0;
  TimeValueToFileTime(fileTime, 0);
  EXPECT_EQ(fileTime, 126227808000000000ULL);
  TimeValueToFileTime(fileTime, 1.5);
  EXPECT_EQ(fileTime, 126227808015000000ULL);
  TimeValueToFileTime(fileTime, UTCValue(2026, 3, 1, 22, 5, 9));
  EXPECT_DOUBLE_EQ(FileTimeToTimeValue(static_cast<uint32_t>(fileTime >> 32),
                                       static_cast<uint32_t>(fileTime)),
                   UTCValue(2026, 3, 1, 22, 5, 9));
  EXPECT_DOUBLE_EQ(FileTimeToTimeValue(0, 0), -126227808000000000.0 / 10000000.0);
}

TEST_F(DatesTest, ISOTimestamps) {
  std::u16string text;
  FormatISOTimestamp(text, 0);
  EXPECT_EQ(text, u"2001-01-01T00:00:00Z");
  EXPECT_EQ(ParseISOTimestamp(u"2001-01-01T00:00:00Z"), 0);
  FormatISOTimestamp(text, UTCValue(2026, 7, 4, 13, 30, 5));
  EXPECT_EQ(text, u"2026-07-04T13:30:05Z");  // UTC, whatever the local zone
  EXPECT_EQ(ParseISOTimestamp(text), UTCValue(2026, 7, 4, 13, 30, 5));
  FormatISOTimestamp(text, -1);
  EXPECT_EQ(text, u"2000-12-31T23:59:59Z");

  const char16_t* unreadable[] = {u"", u"garbage", u"2001-13-01T00:00:00Z",
                                  u"2001-02-29T00:00:00Z", u"2001-01-01T00:00:00",
                                  u"2001-01-01 00:00:00Z", u"2001-01-01T24:00:00Z",
                                  u"20x1-01-01T00:00:00Z"};
  for (const char16_t* t : unreadable) {
    SCOPED_TRACE(std::string(t, t + std::char_traits<char16_t>::length(t)));
    EXPECT_EQ(ParseISOTimestamp(t), 0);
  }
}

TEST_F(DatesTest, BackupTimestampsReadBack) {
  SetLocalNow(2026, 3, 1, 17, 5, 9);
  std::string text;
  GetTimestampText(text);
  EXPECT_EQ(text, "2026_03_01 17_05_09");
  EXPECT_EQ(GetDateFromFilesystemTimestamp(text), gFixedNow);
  EXPECT_EQ(GetDateFromFilesystemTimestampU(u"2026_03_01 17_05_09"), gFixedNow);

  // Winter and summer stamps each use the offset in force on their own date.
  EXPECT_EQ(GetDateFromFilesystemTimestamp("2026_01_15 12_00_00"), UTCValue(2026, 1, 15, 17));
  EXPECT_EQ(GetDateFromFilesystemTimestamp("2026_07_15 12_00_00"), UTCValue(2026, 7, 15, 16));
  // Fields may stop early; the rest are 0.
  EXPECT_EQ(GetDateFromFilesystemTimestamp("2026_07_15"), UTCValue(2026, 7, 15, 4));
  // A month that is not two digits leaves month 0: not a date.
  EXPECT_EQ(GetDateFromFilesystemTimestamp("2026_3_01 17_05_09"), 0);
  EXPECT_EQ(GetDateFromFilesystemTimestamp("backup"), 0);
  EXPECT_EQ(GetDateFromFilesystemTimestamp(""), 0);
  EXPECT_EQ(GetDateFromFilesystemTimestamp("2026_02_30 00_00_00"), 0);
}

TEST_F(DatesTest, DisplayTextsUseTheOffsetOfTheirOwnDate) {
  SetLocalNow(2026, 1, 10, 9, 0, 0);  // today is in standard time
  struct Case { double time; bool full; bool seconds; const char* want; };
  const Case cases[] = {
      {UTCValue(2026, 7, 1, 16, 5, 9), false, false, "7/1/26 12:05 pm"},
      {UTCValue(2026, 7, 1, 16, 5, 9), false, true, "7/1/26 12:05:09 pm"},
      {UTCValue(2026, 7, 1, 16, 5, 9), true, false, "July 1, 2026 12:05:09 pm"},
      {UTCValue(2026, 1, 15, 17, 0, 0), false, false, "1/15/26 12:00 pm"},
      {UTCValue(2026, 1, 15, 5, 7, 0), true, true, "January 15, 2026 12:07:00 am"},
      {UTCValue(2009, 11, 30, 23, 59, 0), false, false, "11/30/09 6:59 pm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string text;
    ConvertDoubleTimeToString(c.full, c.seconds, text, c.time);
    EXPECT_EQ(text, c.want);
    std::u16string utext;
    ConvertDoubleTimeToUString(c.full, c.seconds, utext, c.time);
    EXPECT_EQ(utext, std::u16string(c.want, c.want + std::strlen(c.want)));
  }
  std::string text = "unchanged";
  ConvertDoubleTimeToString(true, true, text, std::nan(""));
  EXPECT_EQ(text, "unchanged");
  std::u16string utext = u"unchanged";
  ConvertDoubleTimeToUString(true, true, utext, INFINITY);
  EXPECT_EQ(utext, u"unchanged");
}

TEST_F(DatesTest, TodayTexts) {
  SetLocalNow(2026, 3, 1, 9, 59, 0);
  std::u16string text;
  GetTodayDateText(false, false, true, text);
  EXPECT_EQ(text, u"March 1, 2026");
  GetTodayDateText(true, false, false, text);
  EXPECT_EQ(text, u"1 Mar");
  GetTodayDateText(false, false, false, text);
  EXPECT_EQ(text, u"March 1");
  GetTodayDateText(false, true, true, text);
  EXPECT_FALSE(text.empty());
  std::string s;
  GetTodayDayName(s);
  EXPECT_EQ(s, "Sunday");
  GetDayOfMonthText(s);
  EXPECT_EQ(s, "1");
  SetLocalNow(2026, 3, 4, 23, 59, 0);  // late evening stays the local day
  GetTodayDayName(s);
  EXPECT_EQ(s, "Wednesday");
  GetTodayDateText(false, false, true, text);
  EXPECT_EQ(text, u"March 4, 2026");

  struct Case { int hour, minute; int32_t part; bool beforeAfternoon; };
  const Case cases[] = {{0, 0, 1, true},   {9, 59, 1, true},  {10, 0, 2, true},
                        {14, 59, 2, true}, {15, 0, 3, false}, {19, 59, 3, false},
                        {20, 0, 4, false}, {23, 59, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour * 100 + c.minute);
    SetLocalNow(2026, 7, 1, c.hour, c.minute, 0);
    EXPECT_EQ(GetPartOfDay(), c.part);
    EXPECT_EQ(IsBeforeAfternoon(), c.beforeAfternoon);
  }
  EXPECT_TRUE(IsDigitChar('0'));
  EXPECT_TRUE(IsDigitChar('9'));
  EXPECT_FALSE(IsDigitChar('a'));
  EXPECT_FALSE(IsDigitChar('/'));
}

// The internal list that names dated lists.
class TDatedListNames : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    found = listId == 10400 && index == 23;
    text = found ? "Reading List" : "";
  }
};

TEST_F(DatesTest, DatedListNameEndsWithTodaysDay) {
  TDatedListNames names;
  gInternalStrResource = &names;
  SetLocalNow(2026, 3, 14, 23, 30, 0);
  std::u16string text;
  GetDatedListName(text);
  EXPECT_EQ(text, u"Reading List 14");
  gInternalStrResource = nullptr;
}

TEST(ChurchYearTest, EasterAndAdvent) {
  struct Case { int year; int easterMonth, easterDay; int adventMonth, adventDay; };
  const Case cases[] = {{2019, 4, 21, 12, 1},  {2020, 4, 12, 11, 29}, {2021, 4, 4, 11, 28},
                        {2022, 4, 17, 11, 27}, {2023, 4, 9, 12, 3},   {2024, 3, 31, 12, 1},
                        {2025, 4, 20, 11, 30}, {2026, 4, 5, 11, 29},  {2027, 3, 28, 11, 28},
                        {2038, 4, 25, 11, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    int16_t month = 0, day = 0;
    EasterDate(static_cast<int16_t>(c.year), month, day);
    EXPECT_EQ(month, c.easterMonth);
    EXPECT_EQ(day, c.easterDay);
    int32_t adventMonth = 0, adventDay = 0;
    AdventSunday(c.year, adventMonth, adventDay);
    EXPECT_EQ(adventMonth, c.adventMonth);
    EXPECT_EQ(adventDay, c.adventDay);
  }
}

TEST(ChurchYearTest, WeeksAndYearLetters) {
  struct Case { int y, m, d; bool later, forward; char letter; const char* week; };
  const Case cases[] = {
      // church year 2023 (Advent 2022 to Advent 2023, 53 weeks): year A
      {2023, 1, 15, false, false, 'A', "O2"},
      {2023, 6, 11, false, false, 'A', "P5"},
      {2023, 11, 26, false, false, 'A', "P29"},
      // church year 2024: year B
      {2023, 12, 3, false, false, 'B', "A1"},
      {2023, 12, 10, false, false, 'B', "A2"},
      {2023, 12, 31, false, false, 'B', "A5"},
      {2024, 1, 7, false, false, 'B', "O1"},
      {2024, 1, 14, false, false, 'B', "O2"},
      {2024, 2, 11, false, false, 'B', "O6"},
      {2024, 2, 18, false, false, 'B', "6E"},
      {2024, 3, 24, false, false, 'B', "1E"},
      {2024, 3, 31, false, false, 'B', "E1"},
      {2024, 5, 19, false, false, 'B', "E8"},
      {2024, 5, 26, false, false, 'B', "E9"},
      {2024, 6, 2, false, false, 'B', "P4"},
      {2024, 11, 24, false, false, 'B', "P29"},
      // weekdays go to the previous or the next Sunday
      {2024, 3, 27, false, false, 'B', "1E"},
      {2024, 3, 27, false, true, 'B', "E1"},
      {2024, 11, 30, false, true, 'C', "A1"},
      // church year 2025: year C
      {2024, 12, 1, false, false, 'C', "A1"},
      {2025, 1, 12, false, false, 'C', "O1"},
      {2025, 4, 20, false, false, 'C', "E1"},
      {2025, 11, 23, false, false, 'C', "P29"},
      // the later count has no season letters
      {2024, 3, 31, true, false, 'B', "19"},
      {2024, 2, 18, true, false, 'B', "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) +
                 (c.later ? " later" : "") + (c.forward ? " forward" : ""));
    char letter = 0;
    std::string week;
    GetChurchYearWeekForDate(c.y, c.m, c.d, c.later, c.forward, letter, week);
    EXPECT_EQ(letter, c.letter);
    EXPECT_EQ(week, c.week);
  }
}

TEST_F(DatesTest, ChurchYearWeekOfToday) {
  SetLocalNow(2024, 3, 27, 12, 0, 0);
  char letter = 0;
  std::string week;
  GetChurchYearWeek(false, true, letter, week);
  EXPECT_EQ(letter, 'B');
  EXPECT_EQ(week, "E1");
}

}  // namespace

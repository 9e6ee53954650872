#include "foundation/debug_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "foundation/obj.h"
#include "foundation/system_info.h"
#include "foundation/threads.h"
#include "support/temp_path_override.h"

namespace {

// Splits on CR LF; a trailing line end gives no extra empty line.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Tag(const std::string& name) { return "<thread=\"" + name + "\">"; }
std::string EndTag(const std::string& name) { return "</thread=\"" + name + "\">"; }

}  // namespace

TEST(DebugLogTest, FileLayoutHeaderThreadTagsTimedLinesAndEnd) {
  TTempPathOverride over;
  EXPECT_FALSE(IsDebugLogOn());
  TurnOnOptionalDebugInfo();
  ASSERT_TRUE(IsDebugLogOn());
  const std::string path = GetDebugLogPath();
  EXPECT_EQ(path, over.Path() + "Quorvandel Logs/Debug-Log-" +
                      FormatFileTimeStamp(GetLaunchTime()) + ".txt");

  WriteDebugLog("first line");
  std::string workerName;
  auto worker = BeginNamedThread(
      [&](void*) -> int32_t {
        workerName = GetThreadName(0);
        WriteDebugLog("from the worker");
        return 0;
      },
      nullptr, "Log Writer");
  worker->Join();
  WriteTickDeltaLog("p002 INITIALIZATION");
  FinishDebugLog();
  EXPECT_FALSE(IsDebugLogOn());
  WriteDebugLog("after the end");  // off again: nothing written

  const std::string mainName = GetThreadName(0);
  const std::string text = ReadWholeFile(path);
  // Every line ends in CR LF, and no bare LF appears.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n")), false);

  const std::vector<std::string> lines = CrLfLines(text);
  // The named thread's start and end hooks write their own warning lines
  // while unset, between the worker's tags; only fixed lines are compared.
  std::vector<std::string> want = {
      "Quorvandel Zelka for " + GetSystemAndProcessorText(),
      "Debug Log File",
      "App launch time: " + FormatFileTimeStamp(GetLaunchTime()),
  };
  ASSERT_GE(lines.size(), 8u);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i], want[i]);
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(TurnOnOptionalDebugInfo called \d+ms after launch)")))
      << lines[3];
  EXPECT_EQ(lines[4], Tag(mainName));
  EXPECT_EQ(lines[5], "first line");
  EXPECT_EQ(lines[6], EndTag(mainName));
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], Tag(workerName));

  // The worker's run ends with its closing tag, an empty line and the main tag.
  auto at = std::find(lines.begin(), lines.end(), "from the worker");
  ASSERT_NE(at, lines.end());
  auto back = std::find(at, lines.end(), EndTag(workerName));
  ASSERT_NE(back, lines.end());
  ASSERT_LT(back + 3, lines.end());
  EXPECT_EQ(*(back + 1), "");
  EXPECT_EQ(*(back + 2), Tag(mainName));
  EXPECT_TRUE(std::regex_match(*(back + 3), std::regex(R"(TickDelta = \d+, p002 INITIALIZATION)")))
      << *(back + 3);
  EXPECT_TRUE(std::regex_match(
      lines.back(),
      std::regex(R"(TickDelta = \d+, End of Debug Log: If this line is present, Quorvandel was )"
                 R"(probably not forciably closed by the operating system\.)")))
      << lines.back();
  EXPECT_EQ(text.find("after the end"), std::string::npos);
}

TEST(DebugLogTest, OffLogWritesNothingAndSecondTurnOnIsNoted) {
  TTempPathOverride over;
  WriteDebugLog("nobody hears this");
  WriteTickDeltaLog("nor this");
  WriteDebugLogU(u"nor this");
  EXPECT_FALSE(std::filesystem::exists(over.Path() + "Quorvandel Logs"));

  TurnOnOptionalDebugInfo();
  TurnOnOptionalDebugInfo();
  const std::string text = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(text.find("\r\nTurnOnOptionalDebugInfo called again\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Debug Log File"), text.rfind("Debug Log File"));  // header once
}

TEST(DebugLogTest, UnicodeJsonAndObjectLines) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  WriteDebugLogU(u"Gen\u00e8se \u05d1\u05e8\u05d0\u05e9\u05d9\u05ea \U0001F4D6");
  WriteDebugLogJSON(nlohmann::json{{"a", 1}});
  TObj obj;
  WriteDebugLogObject("an object", &obj);
  WriteDebugLogObject("no object", nullptr);
  const std::string text = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(text.find("Gen\xC3\xA8se \xD7\x91\xD7\xA8\xD7\x90\xD7\xA9\xD7\x99\xD7\xAA \xF0\x9F\x93\x96\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("{\n  \"a\": 1\n}\r\n"), std::string::npos);
  EXPECT_NE(text.find("\ran object\r\t0x"), std::string::npos);
  EXPECT_NE(text.find("\rno object\r\tNIL\r\n"), std::string::npos);
}

namespace {
std::string Description() { return "Quorvandel Zelka\r\nApp version:\t14.0\r\n"; }
}  // namespace

TEST(DebugLogTest, MultiLineBuildDescriptionHeadsTheFile) {
  TTempPathOverride over;
  gBuildNameHook.store(&Description);
  TurnOnOptionalDebugInfo();
  gBuildNameHook.store(nullptr);
  const std::string text = ReadWholeFile(GetDebugLogPath());
  EXPECT_EQ(text.rfind("Quorvandel Zelka\r\nApp version:\t14.0\r\nDebug Log File\r\n", 0), 0u);
}

// Lines of several threads at once: each run of lines sits between the tags of
// the thread that wrote it.
TEST(DebugLogTest, ConcurrentWritersKeepTheirLinesInsideTheirTags) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  const TProcedureHook start = gThreadStartHook.exchange(nullptr);
  const TProcedureHook end = gThreadEndHook.exchange(nullptr);
  std::vector<std::unique_ptr<TNamedThread>> workers;
  for (int w = 0; w < 4; ++w) {
    workers.push_back(BeginNamedThread(
        [](void*) -> int32_t {
          for (int i = 0; i < 50; ++i) WriteDebugLog("line by " + GetThreadName(0));
          return 0;
        },
        nullptr, "W" + std::to_string(w)));
  }
  for (auto& w : workers) w->Join();
  gThreadStartHook.store(start);
  gThreadEndHook.store(end);

  const std::vector<std::string> lines = CrLfLines(ReadWholeFile(GetDebugLogPath()));
  std::string current;
  std::map<std::string, int> counts;
  for (size_t i = 4; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("<thread=\"", 0) == 0) {
      current = l.substr(9, l.size() - 11);
    } else if (l.rfind("</thread=\"", 0) == 0) {
      EXPECT_EQ(l.substr(10, l.size() - 12), current);
    } else if (l.rfind("line by ", 0) == 0) {
      EXPECT_EQ(l.substr(8), current);
      ++counts[current];
    }
  }
  EXPECT_EQ(counts.size(), 4u);
  for (const auto& [name, n] : counts) EXPECT_EQ(n, 50) << name;
}

TEST(StandardOutputFileTest, PicksTheFirstFreeOrStaleName) {
  TTempFolder dir;
  auto name = [&](int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "quorva-%.5d.tmp", n);
    return dir.Path() + buf;
  };
  EXPECT_EQ(PickStandardOutputFile(dir.Path()), name(0));
  for (int n = 0; n < 4; ++n) std::ofstream(name(n)) << "recent";
  EXPECT_EQ(PickStandardOutputFile(dir.Path()), name(4));

  // A file older than a day is deleted and its name reused.
  const std::time_t old = std::time(nullptr) - 2 * 86400;
  utimbuf times{old, old};
  ASSERT_EQ(::utime(name(2).c_str(), &times), 0);
  EXPECT_EQ(PickStandardOutputFile(dir.Path()), name(2));
  EXPECT_FALSE(std::filesystem::exists(name(2)));
}

TEST(TimeStampTest, DateTimesAndFormats) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* stamp;
    const char* rfc;
  };
  const Case cases[] = {
      {2026, 12, 13, 13, 26, 11, "20261213-1326-11", "Sun, 13 Dec 2026 13:26:11 GMT"},
      {2001, 1, 1, 0, 0, 0, "20010101-0000-00", "Mon, 01 Jan 2001 00:00:00 GMT"},
      {2024, 2, 29, 23, 59, 59, "20240229-2359-59", "Thu, 29 Feb 2024 23:59:59 GMT"},
      {1899, 12, 30, 0, 0, 0, "18991230-0000-00", "Sat, 30 Dec 1899 00:00:00 GMT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    const TDateTime v = EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(FormatFileTimeStamp(v), c.stamp);
    EXPECT_EQ(FormatRFC1123DateUTC(v), c.rfc);
    const TDateTimeParts p = DecodeDateTime(v);
    EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, c.y * 10000 + c.mo * 100 + c.d);
  }
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 12, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeDateTime(2001, 1, 1, 0, 0, 0), 36892.0);
  EXPECT_NEAR(DateTimeToAbsoluteTime(EncodeDateTime(2001, 1, 2, 0, 0, 1)), 86401.0, 1e-3);
  EXPECT_DOUBLE_EQ(UnixTimeToAbsoluteTime(978307200.0), 0.0);
  EXPECT_NEAR(GetAbsoluteTime(), static_cast<double>(std::time(nullptr)) - 978307200.0, 2.0);
  EXPECT_TRUE(std::regex_match(FormatTimeSinceLaunch(), std::regex(R"(\d\d:\d\d:\d\d)")));

  // A local time one hour east of UTC.
  const char* savedTZ = std::getenv("TZ");
  const std::string saved = savedTZ != nullptr ? savedTZ : "";
  setenv("TZ", "XXX-1", 1);
  tzset();
  EXPECT_EQ(FormatRFC1123Date(EncodeDateTime(2026, 6, 1, 14, 30, 0)),
            "Mon, 01 Jun 2026 13:30:00 GMT");
  if (savedTZ != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

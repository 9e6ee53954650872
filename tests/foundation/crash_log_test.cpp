#include "foundation/crash_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "foundation/system_info.h"
#include "foundation/threads.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

class CrashLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fHook = gUnhandledExceptionHook.load();
    fStart = gThreadStartHook.exchange(nullptr);
    fEnd = gThreadEndHook.exchange(nullptr);
    gStopMessageLoop.store(false);
    SetCrashLogPath("");
  }
  void TearDown() override {
    gUnhandledExceptionHook.store(fHook);
    gThreadStartHook.store(fStart);
    gThreadEndHook.store(fEnd);
    gStopMessageLoop.store(false);
    SetCrashLogPath("");
  }
  std::vector<std::string> CrashLogs() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fOver.Path() + "Quorvandel Logs", ec)) {
      if (e.path().filename().string().rfind("qvn-err-log-", 0) == 0) {
        found.push_back(e.path().string());
      }
    }
    return found;
  }
  TTempPathOverride fOver;
  TUnhandledExceptionHook fHook = nullptr;
  TProcedureHook fStart = nullptr;
  TProcedureHook fEnd = nullptr;
};

std::vector<std::string> CrashLogLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

TEST_F(CrashLogTest, CrashTestThreadWritesTheLogAndStopsTheLoop) {
  InstallCrashLogHook();
  auto thread = TestRaiseExceptionInThread();
  thread->Join();
  EXPECT_TRUE(thread->Failed());  // the process goes on

  const std::vector<std::string> logs = CrashLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(std::regex_match(fs::path(logs[0]).filename().string(),
                               std::regex(R"(qvn-err-log-\d{6}-\d{4}-\d{2}\.txt)")));
  EXPECT_EQ(GetCrashLogPath(), logs[0]);
  EXPECT_TRUE(gStopMessageLoop.load());

  const std::string text = ReadWholeFile(logs[0]);
  EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n")), false);  // CR LF only
  const std::vector<std::string> lines = CrashLogLines(text);
  ASSERT_GE(lines.size(), 22u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  const std::vector<std::string> fixed = {
      "",
      "Quorvandel has encountered an unhandled exception.",
      "The information in this file may help us fix this problem for a future version.",
      "",
      "You can report this error by posting this file on our forums at:",
  };
  for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(lines[1 + i], fixed[i]);
  EXPECT_EQ(lines[7].rfind("Or emailing it to ", 0), 0u);
  EXPECT_EQ(lines[8], "We hope to implement automatic error reporting soon.");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11].rfind("Quorvandel Zelka ", 0), 0u);
  EXPECT_EQ(lines[12].rfind("Linux (", 0), 0u);
  EXPECT_EQ(lines[13].rfind("RAM: ", 0), 0u);
  EXPECT_EQ(lines[14].rfind("Disc: ", 0), 0u);
  EXPECT_EQ(lines[15], "");
  EXPECT_TRUE(std::regex_match(
      lines[16], std::regex(R"(Exception Description:  This is a test exception created in )"
                            R"(\d+-\d+-\d+: TestRaiseExceptionInThread)")))
      << lines[16];
  EXPECT_TRUE(std::regex_match(
      lines[17], std::regex(R"(Exception Thread:   \d+-\d+-\d+: TestRaiseExceptionInThread)")))
      << lines[17];
  EXPECT_EQ(lines[18], "Exception Backtrace: ");
  for (size_t i = 19; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_search(lines[i], std::regex(R"(^  \$[0-9A-F]{8,16})"))) << lines[i];
  }

  // While the user has not answered the first crash, a second writes nothing.
  fs::remove(logs[0]);
  auto again = TestRaiseExceptionInThread();
  again->Join();
  EXPECT_TRUE(CrashLogs().empty());
  EXPECT_FALSE(WriteCrashLog(std::make_exception_ptr(std::runtime_error("x")), 0, {}));
}

TEST_F(CrashLogTest, UnwritableFolderLeavesTheLoopRunning) {
  // "Quorvandel Logs" is a file, so the folder cannot be made.
  std::ofstream(fOver.Path() + "Quorvandel Logs") << "in the way";
  EXPECT_FALSE(WriteCrashLog(std::make_exception_ptr(std::runtime_error("x")), 0x1234, {}));
  EXPECT_FALSE(gStopMessageLoop.load());
  EXPECT_EQ(GetCrashLogPath(), "");
}

TEST(SystemInfoTest, TextsAndRounding) {
  constexpr uint64_t kMiB = 1048576, kGiB = kMiB * 1024;
  EXPECT_EQ(FormatMemoryText(3 * kMiB + kMiB - 1, 8 * kMiB), u"RAM: 3MB free of 8MB total\r\n");
  struct Case {
    uint64_t bytes;
    const char16_t* gb;
  };
  // Nearest whole GiB, halves to even.
  const Case cases[] = {{kGiB * 5 / 2, u"2"}, {kGiB * 7 / 2, u"4"}, {kGiB * 14 / 10, u"1"},
                        {kGiB * 16 / 10, u"2"}, {0, u"0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDiscText(c.bytes, 100 * kGiB),
              std::u16string(u"Disc: ") + c.gb + u"GB free of 100GB total\r\n");
  }
  EXPECT_EQ(GetProductVersionLine(),
            u"Quorvandel Zelka " + GetProductVersionText() + u" (" + GetFileVersionText() + u")\r\n");
  const std::u16string fileVersion = GetFileVersionText();
  EXPECT_EQ(std::count(fileVersion.begin(), fileVersion.end(), u'.'), 3);
  EXPECT_EQ(GetWindowsVersionText().rfind(u"Linux (", 0), 0u);
  EXPECT_EQ(GetMemoryText().rfind(u"RAM: ", 0), 0u);
  EXPECT_EQ(GetDiscText().rfind(u"Disc: ", 0), 0u);
}

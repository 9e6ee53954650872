#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/temp_path_override.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kBound = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(20);

std::string DebugLogText(const std::string& overrideFolder) {
  std::error_code ec;
  const std::string logs = overrideFolder + "Quorvandel Logs/";
  std::string text;
  for (const auto& e : fs::directory_iterator(logs, ec)) {
    if (e.path().filename().string().rfind("Debug-Log-", 0) == 0) text = ReadWholeFile(e.path().string());
  }
  return text;
}

bool HasCrashLog(const std::string& overrideFolder) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(overrideFolder + "Quorvandel Logs/", ec)) {
    if (e.path().filename().string().rfind("qvn-err-log-", 0) == 0) return true;
  }
  return false;
}

// The program beside this test program, run headless under a path override.
class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fProgram = GetProgramFolderPath() + "QuorvandelZelka";
    if (!fs::exists(fProgram)) GTEST_SKIP() << "program not built: " << fProgram;
    fOverride = fFolder.Path() + "data/";
  }
  void TearDown() override {
    if (fPid > 0) {
      ::kill(fPid, SIGKILL);
      ::waitpid(fPid, nullptr, 0);
    }
  }

  void Spawn() {
    std::vector<std::string> args = {fProgram, "-n", "-log", "-p", fOverride};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&fPid, fProgram.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  }

  // Polls the debug log until it holds the text; false after the bound.
  bool WaitForLogText(const std::string& text) {
    const auto until = Clock::now() + kBound;
    while (Clock::now() < until) {
      if (DebugLogText(fOverride).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(kPoll);
    }
    return false;
  }

  // The exit status, or -1 when the program did not end within the bound.
  int WaitForExit() {
    const auto until = Clock::now() + kBound;
    while (Clock::now() < until) {
      int status = 0;
      const pid_t done = ::waitpid(fPid, &status, WNOHANG);
      if (done == fPid) {
        fPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(kPoll);
    }
    return -1;
  }

  TTempFolder fFolder;
  std::string fProgram;
  std::string fOverride;
  pid_t fPid = -1;
};

TEST_F(ProgramRunTest, QuitSignalShutsDownInOrderAndFinishesTheDebugLog) {
  Spawn();
  ASSERT_TRUE(WaitForLogText("TMyProg.DoIdle first turn")) << DebugLogText(fOverride);
  ASSERT_EQ(::kill(fPid, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(), 0);

  const std::string log = DebugLogText(fOverride);
  const std::string end =
      "End of Debug Log: If this line is present, Quorvandel was probably not forciably closed by "
      "the operating system.\r\n";
  ASSERT_GE(log.size(), end.size());
  EXPECT_EQ(log.substr(log.size() - end.size()), end) << log;

  // Units start in order and stop in the reverse order, all before the log ends.
  const std::vector<std::string> order = {
      "p002 INITIALIZATION",
      "p010 INITIALIZATION",
      "p011 INITIALIZATION",
      "p900 INITIALIZATION",
      "p910 INITIALIZATION",
      "TMyProg.Init BEGIN",
      "TApplication.Init",
      "TApplication services started",
      "TMyProg.OpenSettingFilesOK END: hasError=FALSE",
      "TMyProg.ContinueInitialization BEGIN",
      "TMyProg.FinishSettingFilesInit BEGIN",
      "TMyProg.BeginProgram BEGIN",
      "TMyProg.BeginProgram END",
      "TMyProg.FinishSettingFilesInit END: hasError=FALSE",
      "TMyProg.Init END",
      "TMyProg.FinishApplicationInit BEGIN",
      "TProtoProg.DoDefaultStartup BEGIN",
      "Favourite workspace opened empty: English Study",
      "TProtoProg.DoDefaultStartup END",
      "TMyProg.FinishApplicationInit END",
      "TMyProg.DoIdle first turn",
      "Quit signal received",
      "TMyProg.Terminate",
      "p910 FINALIZATION",
      "p900 FINALIZATION",
      "p011 FINALIZATION",
      "p010 FINALIZATION",
      "End of Debug Log"};
  size_t at = 0;
  for (const std::string& step : order) {
    SCOPED_TRACE(step);
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << log;
    at = found;
  }
  // Nothing went wrong on the way.
  EXPECT_EQ(log.find("not initialized"), std::string::npos) << log;
  EXPECT_FALSE(HasCrashLog(fOverride));
}

}  // namespace

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/crash_log.h"
#include "foundation/program_entry.h"
#include "foundation/program_entry_qt.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "foundation/single_instance_qt.h"
#include "foundation/threads.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

// Runs the event loop until cond holds or the bound passes.
template <class F>
bool ProcessUntil(F cond, int boundMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

std::vector<std::string> CrashLogsIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.path().filename().string().rfind("qvn-err-log-", 0) == 0) found.push_back(e.path().string());
  }
  return found;
}

class MessageLoopTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gCrashBoxHook = nullptr;
    gStopMessageLoop = false;
    SetCrashLogPath("");
  }
  TTempPathOverride fOverride;
};

// An exception in an event handler ends the turn with a crash log and the error box;
// Ignore goes on (the next exception is logged again), OK ends the loop.
TEST_F(MessageLoopTest, HandlerExceptionWritesCrashLogAndAsks) {
  static int asked = 0;
  static std::vector<std::string> paths;
  asked = 0;
  paths.clear();
  gCrashBoxHook = [](const std::string& path) {
    paths.push_back(path);
    if (++asked == 1) {
      QTimer::singleShot(0, [] { RunGuarded([] { throw std::runtime_error("second"); }); });
      return kCrashBoxIgnore;
    }
    return kCrashBoxOK;
  };
  QTimer::singleShot(0, [] { RunGuarded([] { throw std::runtime_error("first"); }); });
  gStopMessageLoop = false;
  RunMessageLoop();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(gStopMessageLoop);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_TRUE(fs::exists(paths[0]));
  EXPECT_TRUE(fs::exists(paths[1]));
  EXPECT_EQ(paths[0].rfind(fOverride.Path(), 0), 0u);  // under the override's logs
}

TEST_F(MessageLoopTest, NamedThreadExceptionStopsTheLoop) {
  static int asked = 0;
  asked = 0;
  gCrashBoxHook = [](const std::string&) {
    ++asked;
    return kCrashBoxOK;
  };
  std::unique_ptr<TNamedThread> worker;
  QTimer::singleShot(0, [&worker] {
    worker = BeginNamedThread([](void*) -> int32_t { throw std::logic_error("worker failed"); },
                              nullptr, "Failing worker");
  });
  gStopMessageLoop = false;
  RunMessageLoop();  // ends through the stop flag the crash-log writer set
  worker->Join();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(CrashLogsIn(fOverride.Path()).size(), 1u);
}

TEST_F(MessageLoopTest, QuitWithoutStopFlagOnlyEndsTheTurn) {
  static int turns = 0;
  turns = 0;
  // Each quit ends a turn; the loop stops only once the flag is set.
  QTimer::singleShot(0, [] {
    ++turns;
    QCoreApplication::quit();
    QTimer::singleShot(0, [] {
      ++turns;
      gStopMessageLoop = true;
    });
  });
  gStopMessageLoop = false;
  RunMessageLoop();
  EXPECT_EQ(turns, 2);
}

TEST(HandOverQt, ServerTakesConnectionsFromTheEventLoop) {
  TTempFolder dir;
  const std::string path = dir.Path() + "h.sock";
  THandOverServer server;
  std::string error;
  ASSERT_TRUE(server.Listen(path, error)) << error;
  AttachHandOverServer(server);

  static std::vector<std::string> opened;
  opened.clear();
  SetHandOverMessageHook([] { opened.push_back(ReadHandOverFile()); });
  bool sent = false;
  std::thread second([&] { sent = SendHandOver(path, "/home/u/Notes.quorva", 3000); });
  EXPECT_TRUE(ProcessUntil([] { return !opened.empty(); }));
  second.join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(opened, std::vector<std::string>{"/home/u/Notes.quorva"});
  SetHandOverMessageHook(nullptr);
  DetachHandOverServer();
}

TEST(SettingsWatchQt, FileChangedByAnotherInstanceIsReRead) {
  TTempPathOverride override;
  WatchSettingsFiles();
  SetIntSetting(kSettingUserRefStyle, 3);
  SetIntSetting(kSettingPrintSpacing, 2);
  {
    // Another instance saves both files.
    TSettingsCache local(SettingsFilePath(slLocal));
    local.SetInt64("userrefstyle", 4);
    ASSERT_TRUE(local.Save());
    TSettingsCache print(SettingsFilePath(slPrint));
    print.SetInt64("printspacing", 3);
    ASSERT_TRUE(print.Save());
  }
  EXPECT_TRUE(ProcessUntil([] {
    return GetIntSetting(kSettingUserRefStyle) == 4 && GetIntSetting(kSettingPrintSpacing) == 3;
  }));
  FreeAllSettingsCaches();
}

}  // namespace

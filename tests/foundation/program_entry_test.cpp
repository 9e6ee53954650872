#include "foundation/program_entry.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/single_instance.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
  static int serial = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("qvn-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void DrainKept() {
  SetHandOverMessageHook(nullptr);
  while (KeptHandOverCount() > 0) ReadHandOverFile();
}

// Serves the server on this thread while a client sends from another.
bool SendWhileServing(THandOverServer& server, const std::string& path, const std::string& text) {
  bool sent = false;
  std::thread client([&] { sent = SendHandOver(path, text, 2000); });
  for (int i = 0; i < 50 && server.AcceptPending() == 0; ++i) {
    pollfd p{server.Handle(), POLLIN, 0};
    ::poll(&p, 1, 100);
  }
  client.join();
  return sent;
}

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = FreshDir("handover");
    fPath = (fDir / "handover.sock").string();
    DrainKept();
  }
  void TearDown() override {
    DrainKept();
    gBringToFrontHook = nullptr;
    gCheckSingleInstance = true;
    fs::remove_all(fDir);
  }
  fs::path fDir;
  std::string fPath;
};

TEST_F(HandOverTest, SecondInstanceHandsItsArgumentOver) {
  THandOverServer running;
  std::string error;
  ASSERT_TRUE(running.Listen(fPath, error)) << error;
  // The socket is this user's alone.
  struct stat st {};
  ASSERT_EQ(::stat(fPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);

  THandOverServer second;
  EXPECT_FALSE(second.Listen(fPath, error));
  EXPECT_TRUE(FindRunningInstance(second, fPath));
  EXPECT_FALSE(second.IsListening());

  static int fronts = 0;
  fronts = 0;
  gBringToFrontHook = [] { ++fronts; };
  const std::string link = "quorva://open?ref=John%203:16 \xC3\xA9\nline two";
  EXPECT_TRUE(SendWhileServing(running, fPath, link));
  EXPECT_EQ(fronts, 1);
  EXPECT_EQ(ReadHandOverFile(), link);

  // No argument: the running instance comes forward, nothing is kept.
  EXPECT_TRUE(SendWhileServing(running, fPath, ""));
  EXPECT_EQ(fronts, 2);
  EXPECT_EQ(KeptHandOverCount(), 0u);

  running.Close();
  EXPECT_FALSE(fs::exists(fPath));
  EXPECT_FALSE(SendHandOver(fPath, "x", 500));
}

TEST_F(HandOverTest, TextsWaitForTheMainWindow) {
  WriteHandOverFile("first.quorva");
  WriteHandOverFile("second.quorva");
  PostHandOverMessage();  // no main window yet: kept
  EXPECT_EQ(KeptHandOverCount(), 2u);

  static std::vector<std::string>* opened = nullptr;
  std::vector<std::string> got;
  opened = &got;
  SetHandOverMessageHook([] {
    const std::string text = ReadHandOverFile();
    if (!text.empty()) opened->push_back(text);
  });
  EXPECT_EQ(got, (std::vector<std::string>{"first.quorva", "second.quorva"}));
  WriteHandOverFile("third.quorva");
  PostHandOverMessage();
  EXPECT_EQ(got.back(), "third.quorva");
  EXPECT_EQ(KeptHandOverCount(), 0u);
}

TEST_F(HandOverTest, StaleSocketIsReplacedAndBadClientsRefused) {
  // A socket file left by an instance that ended without removing it.
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, fPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  }
  ASSERT_TRUE(fs::exists(fPath));
  THandOverServer server;
  std::string error;
  ASSERT_TRUE(server.Listen(fPath, error)) << error;

  // Not the hand-over form, and a length past the limit: both refused, nothing kept.
  for (const std::string& bytes :
       {std::string("HELLO WORLD!"), std::string("QVNH\xFF\xFF\xFF\x7F", 8)}) {
    std::thread client([&] {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::strcpy(addr.sun_path, fPath.c_str());
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), bytes.size());
        char answer = 0;
        [[maybe_unused]] ssize_t r = ::read(fd, &answer, 1);
      }
      ::close(fd);
    });
    pollfd p{server.Handle(), POLLIN, 0};
    ::poll(&p, 1, 2000);
    EXPECT_EQ(server.AcceptPending(), 0);
    client.join();
  }
  EXPECT_EQ(KeptHandOverCount(), 0u);
  EXPECT_FALSE(SendHandOver(fPath, std::string(THandOverServer::kMaxHandOverBytes + 1, 'x'), 500));
}

TEST_F(HandOverTest, DashNStartsAnotherInstance) {
  THandOverServer running;
  std::string error;
  ASSERT_TRUE(running.Listen(fPath, error));
  gCheckSingleInstance = false;
  THandOverServer second;
  EXPECT_FALSE(FindRunningInstance(second, fPath));
  EXPECT_FALSE(second.IsListening());  // the first instance keeps the channel
  EXPECT_TRUE(IsInstanceListening(fPath));

  // Alone with "-n": it leaves the channel free, so the next ordinary start
  // listens itself instead of handing its link to the side instance.
  running.Close();
  THandOverServer alone;
  EXPECT_FALSE(FindRunningInstance(alone, fPath));
  EXPECT_FALSE(alone.IsListening());
  EXPECT_FALSE(IsInstanceListening(fPath));
  gCheckSingleInstance = true;
  THandOverServer next;
  EXPECT_FALSE(FindRunningInstance(next, fPath));
  EXPECT_TRUE(next.IsListening());
}

TEST(HandOverPath, PerUserAndPrivate) {
  const std::string path = HandOverSocketPath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("quorvandel-" + std::to_string(::geteuid())), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(fs::path(path).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

// ---- Start-up order ----------------------------------------------------------------

struct TFakeApp : TEntryApplication {
  static inline std::vector<std::string> calls;
  static inline bool abortInInit = false;
  static inline bool finished = true;
  static inline bool safeMode = false;
  static inline bool openDocInInit = false;

  void Init() override {
    calls.push_back("Init");
    if (abortInInit) RequestStartUpAbort();
    if (openDocInInit) gCommandLineDocOpened = true;
  }
  void FinishApplicationInit() override { calls.push_back("FinishApplicationInit"); }
  void StartIdleAndFocusMainWindow() override { calls.push_back("StartIdle"); }
  void RebuildMenus(int16_t menu) override { calls.push_back("RebuildMenus" + std::to_string(menu)); }
  void ClearDynamicMenus() override { calls.push_back("ClearDynamicMenus"); }
  void FillSessionBackupMenu() override { calls.push_back("FillSessionBackupMenu"); }
  void AdjustCursor() override {}
  void BeginTerminate() override { calls.push_back("BeginTerminate"); }
  bool BeginProgramFinished() const override { return finished; }
  bool SafeModeDialogOpen() const override { return safeMode; }
};

TEntryApplication* MakeFake() { return new TFakeApp; }

TEST(StartApplication, CallsInOrder) {
  using V = std::vector<std::string>;
  const V menus = {"RebuildMenus0", "ClearDynamicMenus", "FillSessionBackupMenu"};
  struct Case {
    const char* name;
    bool abort, finished, safeMode, openDoc;
    V want;
  };
  const Case cases[] = {
      {"plain", false, true, false, false, {"Init", "FinishApplicationInit", menus[0], menus[1], menus[2]}},
      {"aborted", true, true, false, false, {"Init"}},
      {"document opened", false, true, false, true, {"Init", "StartIdle", menus[0], menus[1], menus[2]}},
      {"safe mode dialog", false, true, true, false, {"Init", "FinishApplicationInit"}},
      {"BeginProgram unfinished", false, false, false, false, {"Init", "FinishApplicationInit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeApp::calls.clear();
    TFakeApp::abortInInit = c.abort;
    TFakeApp::finished = c.finished;
    TFakeApp::safeMode = c.safeMode;
    TFakeApp::openDocInInit = c.openDoc;
    gCommandLineDocOpened = false;
    StartApplication(&MakeFake);
    EXPECT_EQ(TFakeApp::calls, c.want);
    ASSERT_NE(gApplication, nullptr);
    FreeApplication();
    EXPECT_EQ(gApplication, nullptr);
  }
  gCommandLineDocOpened = false;
  gStartUpAbort = false;
}

TEST(QuitSignals, FirstAsksToQuitSecondStopsTheLoop) {
  gStopMessageLoop = false;
  TFakeApp::calls.clear();
  gApplication = new TFakeApp;
  ASSERT_GE(InstallQuitSignalHandlers(), 0);
  std::raise(SIGTERM);
  HandleQuitSignal();
  EXPECT_EQ(TFakeApp::calls, std::vector<std::string>{"BeginTerminate"});
  EXPECT_FALSE(gStopMessageLoop);  // the fake refuses to quit, like unsaved work would
  std::raise(SIGINT);
  HandleQuitSignal();
  EXPECT_TRUE(gStopMessageLoop);
  EXPECT_EQ(TFakeApp::calls.size(), 1u);
  HandleQuitSignal();  // nothing pending: nothing happens
  RemoveQuitSignalHandlers();
  FreeApplication();
  gStopMessageLoop = false;
}

// ---- Last-chance errors ------------------------------------------------------------------

TEST(LastChance, GuardReportsAndErrorBoxDecides) {
  static std::string reported;
  const TUnhandledExceptionHook saved = gUnhandledExceptionHook.load();
  gUnhandledExceptionHook = [](std::exception_ptr e, uintptr_t, const std::vector<uintptr_t>& frames) {
    reported = ExceptionMessage(e);
    EXPECT_FALSE(frames.empty());
  };
  EXPECT_TRUE(RunGuarded([] {}));
  EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("boom"); }));
  EXPECT_NE(reported.find("boom"), std::string::npos);
  gUnhandledExceptionHook = saved;

  const fs::path dir = FreshDir("crashbox");
  const fs::path log = dir / "qvn-err-log.txt";
  std::ofstream(log) << "crash";
  static ECrashBoxAnswer answer = kCrashBoxIgnore;
  static int asked = 0;
  gCrashBoxHook = [](const std::string&) {
    ++asked;
    return answer;
  };
  struct Case {
    std::string path;
    ECrashBoxAnswer answer;
    bool goesOn;
    int asked;
  };
  const Case cases[] = {{log.string(), kCrashBoxIgnore, true, 1},
                        {log.string(), kCrashBoxOK, false, 1},
                        {(dir / "missing.txt").string(), kCrashBoxIgnore, false, 0},
                        {"", kCrashBoxIgnore, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    asked = 0;
    answer = c.answer;
    gStopMessageLoop = true;  // the crash-log writer set it
    SetCrashLogPath(c.path);
    EXPECT_EQ(FinishLoopTurn(), c.goesOn);
    EXPECT_EQ(asked, c.asked);
  }
  gCrashBoxHook = nullptr;
  SetCrashLogPath("");
  gStopMessageLoop = false;
  fs::remove_all(dir);
}

}  // namespace

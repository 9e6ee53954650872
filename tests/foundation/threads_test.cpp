#include "foundation/threads.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <condition_variable>
#include <latch>
#include <mutex>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "foundation/debug_log.h"
#include "support/temp_path_override.h"

namespace {

// Restores the named-thread hooks a test replaced.
class ThreadHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStart = gThreadStartHook.load();
    fEnd = gThreadEndHook.load();
    fUnhandled = gUnhandledExceptionHook.load();
  }
  void TearDown() override {
    gThreadStartHook.store(fStart);
    gThreadEndHook.store(fEnd);
    gUnhandledExceptionHook.store(fUnhandled);
  }
  TProcedureHook fStart = nullptr;
  TProcedureHook fEnd = nullptr;
  TUnhandledExceptionHook fUnhandled = nullptr;
};

std::mutex gSeenLock;
std::vector<std::string> gSeen;

void RecordStart() {
  std::lock_guard<std::mutex> guard(gSeenLock);
  gSeen.push_back("start " + GetThreadName(0));
}
void RecordEnd() {
  std::lock_guard<std::mutex> guard(gSeenLock);
  gSeen.push_back("end " + GetThreadName(0));
}

std::string gUnhandledMessage;
std::string gUnhandledThread;
size_t gUnhandledFrames = 0;
void RecordUnhandled(std::exception_ptr e, uintptr_t, const std::vector<uintptr_t>& frames) {
  gUnhandledMessage = ExceptionMessage(e);
  gUnhandledThread = GetThreadName(0);
  gUnhandledFrames = frames.size();
}

}  // namespace

TEST(ThreadNamesTest, MainAndUnregisteredThreadsAndIndexLimits) {
  // The loading thread registered itself as the main thread.
  EXPECT_TRUE(IsMainThread());
  EXPECT_EQ(GetThreadSlot(), 1);
  EXPECT_TRUE(std::regex_match(GetThreadName(0), std::regex(R"(1-\d+-\d+: Main Thread)")))
      << GetThreadName(0);
  EXPECT_EQ(GetThreadName(1), GetThreadName(0));
  EXPECT_EQ(GetThreadName(33), "Thread index cannot be greater than 32.");

  std::string plainName;
  bool plainIsMain = true;
  std::thread plain([&] {
    plainName = GetThreadName(0);
    plainIsMain = IsMainThread();
  });
  plain.join();
  EXPECT_EQ(plainName, "System generated thread.");
  EXPECT_FALSE(plainIsMain);
}

TEST(ThreadNamesTest, RegisterReRegisterAndUnregister) {
  std::string first, second, slotText, afterUnregister, ownAfter;
  int firstSlot = 0, secondSlot = 0;
  TThreadID id = 0;
  std::thread worker([&] {
    id = GetCurrentThreadID();
    RegisterThreadName("Worker");
    firstSlot = GetThreadSlot();
    first = GetThreadName(0);
    RegisterThreadName("Worker again");
    secondSlot = GetThreadSlot();
    second = GetThreadName(0);
    slotText = GetThreadName(secondSlot);
    UnregisterThreadName(GetCurrentThreadID());
    afterUnregister = GetThreadName(secondSlot);
    ownAfter = GetThreadName(0);
  });
  worker.join();

  ASSERT_GT(firstSlot, 1);
  EXPECT_EQ(secondSlot, firstSlot);  // same slot, new serial number
  std::smatch m1, m2;
  const std::regex form(R"((\d+)-(\d+)-(\d+): (.*))");
  ASSERT_TRUE(std::regex_match(first, m1, form)) << first;
  ASSERT_TRUE(std::regex_match(second, m2, form)) << second;
  EXPECT_EQ(std::stoi(m1[1]), firstSlot);
  EXPECT_EQ(std::stoull(m1[3]), id);
  EXPECT_EQ(m1[4], "Worker");
  EXPECT_EQ(m2[4], "Worker again");
  EXPECT_GT(std::stoul(m2[2]), std::stoul(m1[2]));
  EXPECT_EQ(slotText, second);
  EXPECT_EQ(afterUnregister, "uninitialized thread " + std::to_string(firstSlot));
  EXPECT_EQ(ownAfter, "System generated thread.");
}

TEST(ThreadNamesTest, UnregisteringAnotherThreadNeverFreesTheMainSlot) {
  const std::string mainText = GetThreadName(1);
  const TThreadID mainID = GetCurrentThreadID();
  std::thread other([&] { UnregisterThreadName(mainID); });
  other.join();
  EXPECT_EQ(GetThreadName(1), mainText);
  EXPECT_TRUE(IsMainThread());
}

// Many threads registering at once: each live thread has its own slot, and
// once the table is full the rest get none instead of sharing slot 32.
TEST(ThreadNamesTest, ConcurrentRegistrationNeverSharesASlot) {
  constexpr int kThreads = 40;
  std::latch registered(kThreads);
  std::latch release(1);
  std::mutex lock;
  std::vector<int> slots;
  std::vector<std::string> ownNames;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      const std::string name = "T" + std::to_string(i);
      RegisterThreadName(name);
      {
        std::lock_guard<std::mutex> guard(lock);
        slots.push_back(GetThreadSlot());
        ownNames.push_back(GetThreadName(0));
      }
      registered.count_down();
      release.wait();
      // An overflow thread unregistering must not free anyone else's slot.
      UnregisterThreadName(GetCurrentThreadID());
    });
  }
  registered.wait();

  std::set<int> taken;
  int withoutSlot = 0;
  for (int s : slots) {
    if (s == 0) {
      ++withoutSlot;
      continue;
    }
    EXPECT_TRUE(taken.insert(s).second) << "slot " << s << " shared";
    EXPECT_GT(s, 1);
  }
  EXPECT_GE(withoutSlot, kThreads - (kThreadNameSlots - 1));
  // Every thread still knows its own name.
  for (const std::string& n : ownNames) {
    EXPECT_TRUE(std::regex_match(n, std::regex(R"(\d+-\d+-\d+: T\d+)"))) << n;
  }
  // The table shows each slotted thread under its own name.
  std::set<std::string> tableNames;
  for (int s : taken) tableNames.insert(GetThreadName(s));
  EXPECT_EQ(tableNames.size(), taken.size());

  release.count_down();
  for (std::thread& t : threads) t.join();
  for (int s : taken) EXPECT_EQ(GetThreadName(s), "uninitialized thread " + std::to_string(s));
  EXPECT_TRUE(IsMainThread());
}

TEST_F(ThreadHooksTest, NamedThreadRunsBetweenItsHooksAndUnregisters) {
  gSeen.clear();
  gThreadStartHook.store(&RecordStart);
  gThreadEndHook.store(&RecordEnd);
  std::string inside;
  int slot = 0;
  int answer = 42;
  auto thread = BeginNamedThread(
      [&](void* arg) -> int32_t {
        inside = GetThreadName(0);
        slot = GetThreadSlot();
        return *static_cast<int*>(arg);
      },
      &answer, "Indexer");
  thread->Join();
  EXPECT_EQ(thread->Result(), 42);
  EXPECT_FALSE(thread->Failed());
  EXPECT_TRUE(std::regex_match(inside, std::regex(R"(\d+-\d+-\d+: Indexer)"))) << inside;
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0], "start " + inside);
  EXPECT_EQ(gSeen[1], "end " + inside);
  EXPECT_EQ(GetThreadName(slot), "uninitialized thread " + std::to_string(slot));
}

TEST_F(ThreadHooksTest, ExceptionInNamedThreadReachesTheHookAndTheThreadEndsInOrder) {
  gSeen.clear();
  gThreadEndHook.store(&RecordEnd);
  gThreadStartHook.store(&RecordStart);
  gUnhandledExceptionHook.store(&RecordUnhandled);
  gUnhandledMessage.clear();
  int slot = 0;
  auto thread = BeginNamedThread(
      [&](void*) -> int32_t {
        slot = GetThreadSlot();
        throw std::runtime_error("worker failed");
      },
      nullptr, "Failing worker");
  thread->Join();
  EXPECT_TRUE(thread->Failed());
  EXPECT_EQ(thread->Result(), 0);
  EXPECT_EQ(gUnhandledMessage, "worker failed");
  EXPECT_NE(gUnhandledThread.find("Failing worker"), std::string::npos);
  EXPECT_GT(gUnhandledFrames, 0u);
  ASSERT_EQ(gSeen.size(), 2u);  // the end hook still ran
  EXPECT_EQ(GetThreadName(slot), "uninitialized thread " + std::to_string(slot));
}

TEST_F(ThreadHooksTest, WorkerStopsCooperativelyWhenItsHandleGoes) {
  gThreadStartHook.store(nullptr);
  gThreadEndHook.store(nullptr);
  std::atomic<int> turns{0};
  std::atomic<bool> finished{false};
  std::mutex lock;
  std::condition_variable started;
  bool running = false;
  {
    auto thread = BeginNamedThread(
        [&](void*) -> int32_t {
          {
            std::lock_guard<std::mutex> guard(lock);
            running = true;
          }
          started.notify_all();
          while (!NamedThreadStopRequested()) {
            turns.fetch_add(1);
            std::this_thread::yield();
          }
          finished.store(true);
          return 7;
        },
        nullptr, "Poller");
    std::unique_lock<std::mutex> wait(lock);
    ASSERT_TRUE(started.wait_for(wait, std::chrono::seconds(10), [&] { return running; }));
    EXPECT_NE(thread->ThreadID(), GetCurrentThreadID());
    EXPECT_FALSE(thread->StopRequested());
  }  // the handle asks for the stop and joins
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(NamedThreadStopRequested());  // not a named thread
}

TEST(CallStackTest, FramesAndText) {
  EXPECT_TRUE(CaptureCallStack(0, 0).empty());
  EXPECT_EQ(GetCallStackText(0, 0, "\r\n"), "");
  const std::vector<uintptr_t> frames = CaptureCallStack(3, 0);
  ASSERT_FALSE(frames.empty());
  EXPECT_LE(frames.size(), 3u);
  const std::string text = GetCallStackText(3, 0, "\r\n");
  EXPECT_TRUE(std::regex_match(text, std::regex(R"((\t\$[0-9A-F]{8,16}\r\n){1,3})"))) << text;
  EXPECT_EQ(FormatCallStack({0x1A2B, 0xDEADBEEF}, "|"), "\t$00001A2B|\t$DEADBEEF|");
}

namespace {
bool PassTest(TObj*) { return true; }
bool FailTest(TObj*) { return false; }
int gCalls = 0;
bool CountingPass(TObj*) {
  ++gCalls;
  return true;
}
std::string CustomBuildName() { return "Build X\r\nApp version:\t1"; }
}  // namespace

TEST(HookDefaultsTest, ObjectTestersBuildNameAndWarnings) {
  TObj obj;
  struct Case {
    TObj* obj;
    std::vector<TObjectTester> tests;
    bool want;
    int calls;
  };
  const Case cases[] = {
      {nullptr, {&CountingPass}, false, 0},
      {&obj, {}, true, 0},
      {&obj, {&CountingPass, &PassTest}, true, 1},
      {&obj, {&FailTest, &CountingPass}, false, 0},  // stops at the first false
      {&obj, {&CountingPass, &WarnUninitializedObjectTester}, false, 1},
  };
  for (const Case& c : cases) {
    gCalls = 0;
    EXPECT_EQ(AllObjectTestersPass(c.obj, c.tests), c.want);
    EXPECT_EQ(gCalls, c.calls);
  }

  // Without the framework's description: the system and processor it runs on.
  utsname system{};
  ASSERT_EQ(::uname(&system), 0);
  EXPECT_EQ(GetBuildName(), std::string("Quorvandel Zelka for ") + system.sysname + " " + system.machine);
  gBuildNameHook.store(&CustomBuildName);
  EXPECT_EQ(GetBuildName(), "Build X\r\nApp version:\t1");
  gBuildNameHook.store(nullptr);

  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  WarnUninitializedProcedure();
  EXPECT_FALSE(WarnUninitializedObjectTester(&obj));
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("This procedure variable is not initialized \t$"), std::string::npos);
  EXPECT_NE(log.find("This TObjectTester variable is not initialized \t$"), std::string::npos);
}

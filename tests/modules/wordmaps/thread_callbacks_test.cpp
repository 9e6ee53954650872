#include "modules/wordmaps/thread_callbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/threads.h"
#include "framework/modules/proto_module.h"

namespace {

std::mutex gFreedLock;
std::vector<std::thread::id>* gFreedOn = nullptr;

class TThreadModule : public TProtoModule {
 public:
  TThreadModule() : fMadeOn(std::this_thread::get_id()) {}
  ~TThreadModule() override {
    std::lock_guard<std::mutex> lock(gFreedLock);
    if (gFreedOn != nullptr) gFreedOn->push_back(fMadeOn == std::this_thread::get_id() ? fMadeOn : std::thread::id());
  }
  std::thread::id fMadeOn;
};

// Each worker opens its own copy and the end callback frees it on that same
// thread; a worker that opened none frees nothing.
TEST(ModuleThreadCallbacksTest, EachThreadFreesItsOwnModule) {
  std::vector<std::thread::id> freed;
  gFreedOn = &freed;
  TProcedureHook savedStart = gThreadStartHook, savedEnd = gThreadEndHook;
  ModuleUtilitiesStartUp();
  std::vector<std::thread::id> workers(3);
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&, i] {
      workers[i] = std::this_thread::get_id();
      gThreadStartHook.load()();
      EXPECT_EQ(GetThreadInterlinearModule(), nullptr);
      if (i < 2) SetThreadInterlinearModule(new TThreadModule());
      gThreadEndHook.load()();
      EXPECT_EQ(GetThreadInterlinearModule(), nullptr);
    });
  }
  for (auto& t : threads) t.join();
  std::sort(freed.begin(), freed.end());
  std::vector<std::thread::id> expected{workers[0], workers[1]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(freed, expected);  // a default id would mean a free on another thread

  SetThreadInterlinearModule(new TThreadModule());
  ModuleUtilitiesShutDown();
  EXPECT_EQ(GetThreadInterlinearModule(), nullptr);
  EXPECT_EQ(freed.size(), 3u);
  gFreedOn = nullptr;
  gThreadStartHook = savedStart;
  gThreadEndHook = savedEnd;
}

}  // namespace

#include "framework/jobs/thread_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "foundation/action_queue.h"
#include "framework/documents/hybrid.h"
#include "framework/modules/proto_module.h"

namespace {

// A one-shot signal between the test and a job, waited on with a bound.
class TSignal {
 public:
  void Raise() {
    std::lock_guard<std::mutex> guard(fLock);
    fRaised = true;
    fCond.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(fLock);
    return fCond.wait_for(lock, std::chrono::seconds(20), [this] { return fRaised; });
  }

 private:
  std::mutex fLock;
  std::condition_variable fCond;
  bool fRaised = false;
};

// Spins (yielding) until the test's condition holds, for at most 20 s.
template <class Pred>
bool WaitFor(Pred pred) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

struct TJobOutcome {
  bool fStopSeenAtFree = false;
  bool fRecordFreed = false;
};

class TTestJob : public TThreadData {
 public:
  explicit TTestJob(TJobOutcome* outcome) : fOutcome(outcome) {}
  ~TTestJob() override {
    fOutcome->fStopSeenAtFree = IsStopRequested();
    fOutcome->fRecordFreed = true;
  }
  TJobOutcome* fOutcome;
  TSignal fStarted;
  TSignal fGo;
  std::atomic<TProtoThreadManager*> fFoundManager{nullptr};
  std::atomic<bool> fWorkerDone{false};
  std::atomic<int> fLoops{0};
  int32_t fResult = 0;
};

class TCountingManager : public TProtoThreadManager {
 public:
  void CheckProgress() override { ++fChecks; }
  int fChecks = 0;
};

class TCountedThreadModule : public TProtoModule {
 public:
  explicit TCountedThreadModule(int* deaths) : fDeaths(deaths) {}
  ~TCountedThreadModule() override { ++*fDeaths; }
  int* fDeaths;
};

// Reports progress, waits for the test, then ends.
void ReportingJob(TThreadData* data) {
  auto* job = static_cast<TTestJob*>(data);
  job->fFoundManager = FindCurrentThreadManager();
  job->SetProgress(0.5f);
  job->fStarted.Raise();
  job->fGo.Wait();
  job->fResult = 42;
  job->SetProgress(-1.0f);
  job->fWorkerDone = true;
}

// Works until asked to stop, then writes its record once more and ends.
void StoppableJob(TThreadData* data) {
  auto* job = static_cast<TTestJob*>(data);
  job->fStarted.Raise();
  while (!job->IsStopRequested()) {
    ++job->fLoops;
    std::this_thread::yield();
  }
  job->fResult = -7;  // written after the stop: the record must still be there
  job->SetProgress(-1.0f);
  job->fWorkerDone = true;
}

class ThreadJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateThreadManagerList();
    fSavedQueue = gActionQueue;
    gActionQueue = &fQueue;
  }
  void TearDown() override {
    gActionQueue = fSavedQueue;
    FreeThreadManagerList();
  }
  TActionQueue fQueue;
  TActionQueue* fSavedQueue = nullptr;
};

TEST_F(ThreadJobs, WorkerReportsProgressAndItsEndReachesTheMainThreadOnce) {
  TJobOutcome outcome;
  auto* manager = new TCountingManager();
  auto* job = new TTestJob(&outcome);
  manager->SetThreadData(job);
  EXPECT_EQ(job->fManager, manager);
  EXPECT_EQ(LiveThreadManagerCount(), 1);

  StartNamedThread(&ReportingJob, job, "Test job", manager);
  ASSERT_TRUE(job->fStarted.Wait());
  EXPECT_EQ(job->fFoundManager.load(), manager);
  EXPECT_FLOAT_EQ(job->GetProgress(), 0.5f);
  EXPECT_NE(manager->fThreadID.load(), 0u);
  EXPECT_FALSE(manager->IsFinished());
  EXPECT_EQ(FindCurrentThreadManager(), nullptr);  // the main thread has none

  job->fGo.Raise();
  ASSERT_TRUE(WaitFor([&] { return job->fWorkerDone.load(); }));
  EXPECT_TRUE(manager->IsFinished());
  EXPECT_EQ(manager->fThreadID.load(), 0u);  // the worker let go of the job
  EXPECT_TRUE(manager->HasThread());         // but is still joined by the manager

  // The end report asked the main thread to poll the manager.
  EXPECT_EQ(manager->fChecks, 0);
  fQueue.RunQueued(10);
  EXPECT_EQ(manager->fChecks, 1);
  EXPECT_EQ(job->fResult, 42);

  delete manager;
  EXPECT_TRUE(outcome.fRecordFreed);
  EXPECT_FALSE(outcome.fStopSeenAtFree);  // an ended job is not asked to stop
  EXPECT_EQ(LiveThreadManagerCount(), 0);
}

TEST_F(ThreadJobs, FreeingARunningJobStopsItCooperativelyAndJoins) {
  TJobOutcome outcome;
  auto* manager = new TProtoThreadManager();
  auto* job = new TTestJob(&outcome);
  manager->SetThreadData(job);
  std::atomic<bool>* done = &job->fWorkerDone;
  StartNamedThread(&StoppableJob, job, "Endless job", manager);
  ASSERT_TRUE(job->fStarted.Wait());
  ASSERT_TRUE(WaitFor([&] { return job->fLoops.load() > 0; }));

  delete manager;  // must not return while the worker still writes the record
  EXPECT_TRUE(outcome.fRecordFreed);
  EXPECT_TRUE(outcome.fStopSeenAtFree);
  (void)done;  // freed with the record; the worker finished before that
}

TEST_F(ThreadJobs, ACallerMayWaitForTheResult) {
  TJobOutcome outcome;
  TProtoThreadManager manager;
  auto* job = new TTestJob(&outcome);
  manager.SetThreadData(job);
  job->fGo.Raise();  // the job runs straight through
  StartNamedThread(&ReportingJob, job, "Quick job", &manager);
  manager.WaitForEnd();
  EXPECT_TRUE(manager.IsFinished());
  EXPECT_EQ(job->fResult, 42);
  manager.WaitForEnd();  // again: nothing left to wait for
}

TEST_F(ThreadJobs, ProgressValuesAndTheEndReportedFromTheMainThread) {
  TJobOutcome outcome;
  TProtoThreadManager manager;
  auto* job = new TTestJob(&outcome);
  manager.SetThreadData(job);
  manager.fThreadID = 12345;  // a worker that is not the caller

  job->SetProgress(std::nanf(""));  // NaN is not an end
  EXPECT_FALSE(manager.IsFinished());
  job->SetProgress(0.25f);
  EXPECT_FALSE(manager.IsFinished());
  job->SetProgress(-1.0f);  // the main thread records the end...
  EXPECT_TRUE(manager.IsFinished());
  EXPECT_EQ(manager.fThreadID.load(), 12345u);  // ...but does not touch the worker's id
  EXPECT_EQ(fQueue.Count(), 0);

  TThreadData orphan;  // without a manager only the value is kept
  orphan.SetProgress(-2.0f);
  EXPECT_FLOAT_EQ(orphan.GetProgress(), -2.0f);
  manager.fThreadID = 0;
}

TEST_F(ThreadJobs, FinishedManagersAreNotFoundWhileOthersRun) {
  TJobOutcome outcome1, outcome2;
  auto* running = new TProtoThreadManager();
  auto* runningJob = new TTestJob(&outcome1);
  running->SetThreadData(runningJob);
  StartNamedThread(&StoppableJob, runningJob, "Running job", running);
  ASSERT_TRUE(runningJob->fStarted.Wait());

  // A worker whose manager has finished finds nothing, though another is live.
  auto* finished = new TProtoThreadManager();
  auto* finishedJob = new TTestJob(&outcome2);
  finished->SetThreadData(finishedJob);
  std::atomic<TProtoThreadManager*> found{finished};
  StartNamedThread(
      [](TThreadData* data) {
        auto* job = static_cast<TTestJob*>(data);
        job->fManager->fFinished = true;
        job->fFoundManager = FindCurrentThreadManager();
        job->fWorkerDone = true;
      },
      finishedJob, "Finished job", finished);
  ASSERT_TRUE(WaitFor([&] { return finishedJob->fWorkerDone.load(); }));
  EXPECT_EQ(finishedJob->fFoundManager.load(), nullptr);
  EXPECT_EQ(LiveThreadManagerCount(), 2);
  delete finished;
  delete running;
  EXPECT_EQ(LiveThreadManagerCount(), 0);
  (void)found;

  // Without the list nothing is registered or found.
  FreeThreadManagerList();
  TProtoThreadManager unlisted;
  EXPECT_EQ(LiveThreadManagerCount(), 0);
  CreateThreadManagerList();
}

struct TModuleJob : TTestJob {
  using TTestJob::TTestJob;
  int* fDeaths = nullptr;
  std::atomic<int> fAccepted{0};
};

TEST_F(ThreadJobs, WorkerModulesStayWithTheWorkerAndGoWithTheManager) {
  int deaths = 0;
  TJobOutcome outcome;
  auto* manager = new TProtoThreadManager();
  auto* job = new TModuleJob(&outcome);
  job->fDeaths = &deaths;
  manager->SetThreadData(job);
  StartNamedThread(
      [](TThreadData* data) {
        auto* job = static_cast<TModuleJob*>(data);
        TProtoThreadManager* own = FindCurrentThreadManager();
        job->fAccepted += AddToThreadCache(own, kUserNotesModuleKind, new TCountedThreadModule(job->fDeaths));
        job->fAccepted += AddToThreadCache(own, 1, new TCountedThreadModule(job->fDeaths));
        job->fAccepted += AddToThreadCache(own, 2, new TCountedThreadModule(job->fDeaths));
        job->SetProgress(-1.0f);
        job->fWorkerDone = true;
      },
      job, "Module job", manager);
  ASSERT_TRUE(WaitFor([&] { return job->fWorkerDone.load(); }));
  EXPECT_EQ(job->fAccepted.load(), 3);
  ASSERT_NE(manager->fNotesCache, nullptr);
  ASSERT_NE(manager->fModuleCache, nullptr);
  EXPECT_EQ(manager->fNotesCache->Count(), 1);
  EXPECT_EQ(manager->fModuleCache->Count(), 2);

  // Another thread may not hand a module to the worker's manager.
  TProtoModule* foreign = new TCountedThreadModule(&deaths);
  EXPECT_FALSE(AddToThreadCache(manager, 1, foreign));
  EXPECT_EQ(manager->fModuleCache->Count(), 2);
  ReleaseModule(foreign);
  EXPECT_EQ(deaths, 1);

  delete manager;
  EXPECT_EQ(deaths, 4);
}

// A model waiting for a job; it hears when the job's modules go.
class TClientModel : public TQuorvaHybrid {
 public:
  TClientModel() : TQuorvaHybrid(static_cast<TQuorvaModel*>(nullptr)) {}
  void ReloadModules() override { ++fReloads; }
  int fReloads = 0;
};

TEST_F(ThreadJobs, ClientReloadsItsModulesAndAFailingJobStillEnds) {
  TUnhandledExceptionHook savedHook = gUnhandledExceptionHook.load();
  gUnhandledExceptionHook = [](std::exception_ptr, uintptr_t, const std::vector<uintptr_t>&) {};

  TJobOutcome outcome;
  TClientModel client;
  auto* manager = new TProtoThreadManager();
  auto* job = new TTestJob(&outcome);
  job->fClient = &client;
  manager->SetThreadData(job);
  StartNamedThread([](TThreadData*) { throw std::runtime_error("disk gone"); }, job, "Failing job",
                   manager);
  ASSERT_TRUE(WaitFor([&] { return manager->IsFinished(); }));
  EXPECT_LT(job->GetProgress(), 0.0f);
  EXPECT_EQ(client.fReloads, 0);
  delete manager;
  EXPECT_EQ(client.fReloads, 1);

  gUnhandledExceptionHook = savedHook;
}

TEST_F(ThreadJobs, APollThatFreesItsManagerAndAReentrantPoll) {
  struct TSelfFreeing : TProtoThreadManager {
    void CheckProgress() override {
      ++*fChecks;
      PollProgress();  // re-entry is dropped
      delete this;
    }
    int* fChecks = nullptr;
  };
  int checks = 0;
  auto* manager = new TSelfFreeing();
  manager->fChecks = &checks;
  manager->PollProgress();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(LiveThreadManagerCount(), 0);
}

}  // namespace

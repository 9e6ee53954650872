// Sub-searches on real worker threads, waited for by a scripted main thread
// whose clock advances as it pumps: when the progress dialog opens, how a
// cancel reaches the job, and how every kind of end is told apart.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/text/string_resource.h"
#include "search/search_context.h"
#include "search/subsearch/sub_search_job.h"
#include "support/shipped_string_lists.h"

namespace {

// What the worker of a test does, and the switch the scripted clock throws.
struct TScript {
  std::mutex lock;
  std::condition_variable wake;
  bool released = false;
  bool cancelSeen = false;
  ESubSearchEnd endAs = ESubSearchEnd::kDone;
  bool throwAtEnd = false;
  bool returnSilently = false;
  bool done = false;
  bool started = false;

  void MarkDone() {
    {
      std::lock_guard<std::mutex> guard(lock);
      done = true;
    }
    wake.notify_all();
  }
  // The clock stands still until the worker has done its part.
  void WaitDone() {
    std::unique_lock<std::mutex> guard(lock);
    wake.wait_for(guard, std::chrono::seconds(20), [&] { return done; });
  }
  void WaitStarted() {
    std::unique_lock<std::mutex> guard(lock);
    wake.wait_for(guard, std::chrono::seconds(20), [&] { return started; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(lock);
      released = true;
    }
    wake.notify_all();
  }
};
TScript* gScript = nullptr;

// Waits (bounded) for the clock's release or for a stop, then ends as scripted.
void ScriptedJob(TSubSearchJob* job) {
  job->SetProgress(0.25f);
  {
    std::unique_lock<std::mutex> guard(gScript->lock);
    gScript->started = true;
    gScript->wake.notify_all();
    gScript->wake.wait_for(guard, std::chrono::seconds(20),
                           [&] { return gScript->released || job->IsStopRequested(); });
    gScript->cancelSeen = job->IsStopRequested();
  }
  if (gScript->cancelSeen) {
    job->Finish(ESubSearchEnd::kCancelled);
  } else if (!gScript->throwAtEnd && !gScript->returnSilently) {
    job->Finish(gScript->endAs, gScript->endAs == ESubSearchEnd::kFailed ? 26 : 0, "Other");
  }
  gScript->MarkDone();
  if (gScript->throwAtEnd && !gScript->cancelSeen) throw std::runtime_error("the other module went away");
}

class TScriptedWait : public TSubSearchWaitUI {
 public:
  uint32_t Ticks() override { return fClock; }
  void PumpFor(uint32_t ticks) override {
    ++fPumps;
    gScript->WaitStarted();
    fClock += ticks;
    if (fReleaseAt != 0 && fClock >= fReleaseAt) {
      gScript->Release();
      gScript->WaitDone();
    }
  }
  void OpenProgress() override {
    ++fOpened;
    fOpenedAt = fClock;
  }
  bool ShowProgress(int32_t done) override {
    fLastDone = done;
    if (!fCancelInDialog) return true;
    // The user's cancel; the worker waits on the script, so wake it to see the stop.
    gScript->wake.notify_all();
    return false;
  }
  void CloseProgress() override { ++fClosed; }

  uint32_t fClock = 1000;
  uint32_t fReleaseAt = 0;
  bool fCancelInDialog = false;
  int fPumps = 0, fOpened = 0, fClosed = 0;
  uint32_t fOpenedAt = 0;
  int32_t fLastDone = -1;
};

class SubSearchJobTest : public ::testing::Test {
 protected:
  void SetUp() override { gScript = &fScript; }
  void TearDown() override { gScript = nullptr; }
  ESubSearchEnd Run() {
    return RunSubSearchJob(ScriptedJob, new TSubSearchJob, "GetIntertextRefList Other", fRun, fUI, fErrorIndex,
                           fInsert);
  }
  TScript fScript;
  TScriptedWait fUI;
  TSearchRun fRun;
  int16_t fErrorIndex = -1;
  std::string fInsert;
};

TEST_F(SubSearchJobTest, AShortJobShowsNoDialogAndALongOneShowsItsProgress) {
  fUI.fReleaseAt = 1000 + 85;
  EXPECT_EQ(Run(), ESubSearchEnd::kDone);
  EXPECT_EQ(fUI.fOpened, 0);
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);

  TScript second;
  gScript = &second;
  TScriptedWait longer;
  longer.fReleaseAt = 1000 + 300;
  TSearchRun run;
  EXPECT_EQ(RunSubSearchJob(ScriptedJob, new TSubSearchJob, "x", run, longer, fErrorIndex, fInsert),
            ESubSearchEnd::kDone);
  EXPECT_EQ(longer.fOpened, 1);
  EXPECT_GT(longer.fOpenedAt, 1000u + kSubSearchDialogDelay);
  EXPECT_LE(longer.fOpenedAt, 1000u + kSubSearchDialogDelay + kSubSearchPollTicks);
  EXPECT_EQ(longer.fLastDone, 25);
  EXPECT_EQ(longer.fClosed, 1);
  gScript = &fScript;
}

TEST_F(SubSearchJobTest, CancelInTheDialogReachesTheJobAndEndsTheRunSilently) {
  fUI.fCancelInDialog = true;
  fRun.fReportErrors = false;
  EXPECT_EQ(Run(), ESubSearchEnd::kCancelled);
  EXPECT_TRUE(fScript.cancelSeen);
  EXPECT_EQ(fUI.fOpened, 1);
  EXPECT_EQ(fUI.fClosed, 1);
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kCancelled);
  // Waiting never turns the run's alerts back on.
  EXPECT_FALSE(fRun.fReportErrors);
}

TEST_F(SubSearchJobTest, AFailingThrowingOrSilentWorkerIsAFailureNeverAResult) {
  struct Case {
    const char* name;
    ESubSearchEnd endAs;
    bool throws, silent;
    int16_t wantError;
  };
  const Case cases[] = {
      {"reports failure", ESubSearchEnd::kFailed, false, false, 26},
      {"throws", ESubSearchEnd::kDone, true, false, 0},
      {"returns without ending", ESubSearchEnd::kDone, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScript script;
    script.endAs = c.endAs;
    script.throwAtEnd = c.throws;
    script.returnSilently = c.silent;
    gScript = &script;
    TScriptedWait ui;
    ui.fReleaseAt = 1000 + 10;
    TSearchRun run;
    EXPECT_EQ(RunSubSearchJob(ScriptedJob, new TSubSearchJob, "x", run, ui, fErrorIndex, fInsert),
              ESubSearchEnd::kFailed);
    EXPECT_EQ(run.fFailure, ESearchFailure::kSearchError);
    EXPECT_EQ(fErrorIndex, c.wantError);
  }
  gScript = &fScript;
}

class SubSearchMessageTest : public ShippedStringListsTest {};

TEST_F(SubSearchMessageTest, TheProgressDialogOfALongJobHasItsMessage) {
  std::string text;
  bool found = false;
  sLocal->FindListString(400, kSubSearchProgressMessage, text, found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(text.empty());
}

}  // namespace

// The GUI wait of a sub-search keeps the main thread's events flowing while a
// real worker runs, and a quick job ends without a progress dialog.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>

#include "search/search_context.h"
#include "search/subsearch/sub_search_wait_qt.h"

namespace {

std::atomic<bool> gEventSeen{false};

void JobUntilEventSeen(TSubSearchJob* job) {
  // Bounded: the main thread's queued event releases it well before.
  for (int i = 0; i < 200000000 && !gEventSeen.load() && !job->IsStopRequested(); ++i) {
  }
  job->Finish(gEventSeen.load() ? ESubSearchEnd::kDone : ESubSearchEnd::kFailed);
}

TEST(SubSearchWaitQtTest, TheMainThreadHandlesEventsWhileItWaits) {
  gEventSeen = false;
  QTimer::singleShot(0, [] { gEventSeen = true; });
  std::unique_ptr<TSubSearchWaitUI> ui = NewGuiSubSearchWait();
  TSearchRun run;
  int16_t error = 0;
  std::string insert;
  EXPECT_EQ(RunSubSearchJob(JobUntilEventSeen, new TSubSearchJob, "x", run, *ui, error, insert),
            ESubSearchEnd::kDone);
  EXPECT_TRUE(gEventSeen.load());
  EXPECT_EQ(run.fFailure, ESearchFailure::kNone);
}

}  // namespace

namespace {

void JobUntilStopped(TSubSearchJob* job) {
  // Bounded: the closed owner's stop arrives well before.
  for (int i = 0; i < 400000000 && !job->IsStopRequested(); ++i) {
  }
  job->Finish(job->IsStopRequested() ? ESubSearchEnd::kCancelled : ESubSearchEnd::kDone);
}

TEST(SubSearchWaitQtTest, ATabClosedDuringTheWaitStopsTheJobAndGetsNoResult) {
  auto* owner = new QObject;
  QTimer::singleShot(0, [owner] { delete owner; });
  std::unique_ptr<TSubSearchWaitUI> ui = NewGuiSubSearchWait(owner);
  TSearchRun run;
  int16_t error = 0;
  std::string insert;
  bool collected = false;
  EXPECT_EQ(RunSubSearchJob(JobUntilStopped, new TSubSearchJob, "x", run, *ui, error, insert,
                            [&](TSubSearchJob*) { collected = true; }),
            ESubSearchEnd::kCancelled);
  EXPECT_EQ(run.fFailure, ESearchFailure::kCancelled);
  EXPECT_TRUE(collected);  // the job is still collected and freed by the waiter
}

}  // namespace

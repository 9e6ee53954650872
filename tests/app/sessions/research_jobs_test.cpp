// The research windows' job list: a job is out of the list before it is freed.

#include "app/sessions/research_jobs.h"

#include <gtest/gtest.h>

#include <atomic>

#include "foundation/action_queue.h"
#include "framework/jobs/thread_jobs.h"

namespace {

// Remembers, as it is freed, whether the list still knew it.
class TListedJob : public TProtoThreadManager {
 public:
  explicit TListedJob(bool* listedAtFree) : fListedAtFree(listedAtFree) {}
  ~TListedJob() override {
    // The job freed is always the newest one.
    *fListedAtFree = LastResearchJob() == this;
    fFreed = true;
  }
  bool* fListedAtFree;
  static inline bool fFreed = false;
};

struct TResultData : public TThreadData {
  std::atomic<int> fResult{0};
};

void DeliveringJob(TThreadData* data) {
  static_cast<TResultData*>(data)->fResult.store(7);
  data->SetProgress(-1.0f);
}

class ResearchJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedQueue = gActionQueue;
    gActionQueue = nullptr;
  }
  void TearDown() override {
    while (TProtoThreadManager* job = LastResearchJob()) {
      RemoveResearchJob(job);
      delete job;
    }
    gActionQueue = fSavedQueue;
  }
  TActionQueue* fSavedQueue = nullptr;
};

TEST_F(ResearchJobs, TheNewestJobDeliversLeavesTheListAndIsFreed) {
  bool olderListed = false;
  bool newerListed = true;
  auto* older = new TListedJob(&olderListed);
  auto* newer = new TListedJob(&newerListed);
  auto* data = new TResultData();
  newer->SetThreadData(data);
  AddResearchJob(older);
  AddResearchJob(newer);
  AddResearchJob(newer);  // listed once only
  ASSERT_EQ(CountResearchJobs(), 2);
  StartNamedThread(&DeliveringJob, data, "Research job", newer);

  TListedJob::fFreed = false;
  FinishLastResearchJob();
  EXPECT_TRUE(TListedJob::fFreed);
  EXPECT_FALSE(newerListed);  // the list let go of it before it went
  EXPECT_EQ(CountResearchJobs(), 1);
  EXPECT_EQ(LastResearchJob(), older);

  EXPECT_TRUE(RemoveResearchJob(older));
  EXPECT_FALSE(RemoveResearchJob(older));
  delete older;
  FinishLastResearchJob();  // an empty list is left alone
  EXPECT_EQ(CountResearchJobs(), 0);
}

}  // namespace

#include "panes/graphic/info_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "panes/graphic/info_rows.h"

namespace {

// A module stand-in that notes the thread it is freed on.
std::atomic<TThreadID> gFreedOn{0};
class TFakeModule : public TObj {
 public:
  ~TFakeModule() override { gFreedOn.store(GetCurrentThreadID()); }
};

// The job double: fills each section it refreshes with rows named after the
// job's verse from a table of row counts, checking the cancel flag between
// rows. A job for verse 0 keeps running until it is cancelled.
std::map<int16_t, int32_t> gRowsPerSection;
std::atomic<TThreadID> gJobThread{0};
std::atomic<bool> gHoldStarted{false};

// Verse 1 stands for a read that does not look at the cancel flag until the
// test opens the gate (at most 20 s).
std::atomic<bool> gGateOpen{false};
std::atomic<bool> gDeafStarted{false};
std::atomic<bool> gUnderManager{false};

bool TableJob(TInfoPaneThreadData& job, TInfoWorkerContext& context) {
  gJobThread.store(GetCurrentThreadID());
  TProtoThreadManager* manager = FindCurrentThreadManager();
  gUnderManager.store(manager != nullptr && manager->ClassName() == "TThreadManagerInfoPane");
  if (job.fVerse == 1) {
    gDeafStarted.store(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!gGateOpen.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  if (context.moduleCache->GetCount() == 0) context.moduleCache->Add(new TFakeModule());
  if (job.fVerse == 0) {
    gHoldStarted.store(true);
    while (!job.Cancelled()) std::this_thread::yield();
    return false;
  }
  for (const auto& [section, count] : gRowsPerSection) {
    if (!job.Refreshes(section)) continue;
    for (int32_t i = 0; i < count; ++i) {
      if (job.Cancelled()) return false;
      auto* row = new TCrossRefRec(job.fOwnerPane);
      row->fLevel = 1;
      row->fRefText = "v" + std::to_string(job.fVerse) + "." + std::to_string(i);
      job.AddRow(section, row);
    }
  }
  job.fTitleLabel = InfoTitleToUnicode("Verse " + std::to_string(job.fVerse));
  job.fModulesInUse = {"KJV"};
  job.fCurrentIndex = job.fVerse;
  return true;
}

// What the pane took, per section: the reference texts.
struct TTaken {
  int32_t takes = 0;
  std::array<std::vector<std::string>, kInfoSectionCount> sections;
  std::u16string title;
  std::vector<std::string> modules;
  int32_t current = 0;
};
TTaken gTaken;

void Take(TGraphicPane*, TInfoPaneThreadData& job) {
  ++gTaken.takes;
  for (int16_t s = 1; s <= kInfoSectionCount; ++s) {
    if (!job.Refreshes(s)) continue;
    gTaken.sections[s - 1].clear();
    for (TInfoDataRec* row : job.fSections[s - 1])
      gTaken.sections[s - 1].push_back(static_cast<TCrossRefRec*>(row)->fRefText);
  }
  gTaken.title = job.fTitleLabel;
  gTaken.modules = job.fModulesInUse;
  gTaken.current = job.fCurrentIndex;
}

class InfoWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInfoJobProcedure(&TableJob);
    gTaken = {};
    gRowsPerSection = {{1, 2}, {7, 3}};
    gHoldStarted.store(false);
    gFreedOn.store(0);
    gGateOpen.store(false);
    gDeafStarted.store(false);
    gUnderManager.store(false);
  }
  void TearDown() override { SetInfoJobProcedure(nullptr); }
  static void Finish(TInfoPaneWorker& worker) {
    while (!worker.CheckProgress()) std::this_thread::yield();
  }
  static void StartHeld(TInfoPaneWorker& worker) {
    worker.Start(new TInfoPaneThreadData(nullptr, 0));
    while (!gHoldStarted.load()) std::this_thread::yield();
  }
};

TEST_F(InfoWorkerTest, QuickSecondJobCancelsTheFirstAndOnlyItsRowsAppear) {
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
  StartHeld(worker);  // the first verse change is still reading
  auto* second = new TInfoPaneThreadData(nullptr, 0);
  second->fVerse = 12;
  worker.Start(second);  // tells the first to stop and does not wait for it
  Finish(worker);
  EXPECT_EQ(gTaken.takes, 1);
  EXPECT_EQ(gTaken.sections[0], (std::vector<std::string>{"v12.0", "v12.1"}));
  EXPECT_EQ(gTaken.sections[6].size(), 3u);
  EXPECT_EQ(gTaken.title, u"Verse 12");
  EXPECT_EQ(gTaken.modules, std::vector<std::string>{"KJV"});
  EXPECT_EQ(gTaken.current, 12);
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(worker.CheckProgress());
}

TEST_F(InfoWorkerTest, OneSectionJobReplacesOnlyThatSection) {
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
  auto* all = new TInfoPaneThreadData(nullptr, 0);
  all->fVerse = 5;
  worker.Start(all);
  Finish(worker);
  auto* one = new TInfoPaneThreadData(nullptr, 7);
  one->fVerse = 6;
  worker.Start(one);
  Finish(worker);
  EXPECT_EQ(gTaken.takes, 2);
  EXPECT_EQ(gTaken.sections[0], (std::vector<std::string>{"v5.0", "v5.1"}));
  EXPECT_EQ(gTaken.sections[6], (std::vector<std::string>{"v6.0", "v6.1", "v6.2"}));
  // Both jobs ran on the pane's one worker thread.
  EXPECT_EQ(worker.JobsRun(), 2);
  EXPECT_NE(gJobThread.load(), GetCurrentThreadID());
}

TEST_F(InfoWorkerTest, AJobRefusesRowsForSectionsItDoesNotRefresh) {
  TInfoPaneThreadData job(nullptr, 3);
  EXPECT_TRUE(job.AddRow(3, new TWordListRec(nullptr)));
  EXPECT_FALSE(job.AddRow(4, new TWordListRec(nullptr)));
  EXPECT_FALSE(job.AddRow(0, new TWordListRec(nullptr)));
  EXPECT_FALSE(job.AddRow(12, new TWordListRec(nullptr)));
  EXPECT_EQ(job.fSections[2].size(), 1u);
}

TEST_F(InfoWorkerTest, ClosingDuringAJobWaitsTakesNothingAndFreesTheCacheOnTheWorker) {
  TThreadID worker_thread = 0;
  {
    TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
    StartHeld(worker);
    worker_thread = gJobThread.load();
  }
  EXPECT_EQ(gTaken.takes, 0);
  EXPECT_NE(gFreedOn.load(), 0u);
  EXPECT_EQ(gFreedOn.load(), worker_thread);
}

TEST_F(InfoWorkerTest, CancelDropsTheResultsAndLeavesTheWorkerIdle) {
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
  StartHeld(worker);
  worker.Cancel();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(worker.CheckProgress());
  worker.Cancel();  // nothing runs: nothing to do
  EXPECT_EQ(gTaken.takes, 0);
}

TEST_F(InfoWorkerTest, StartingAJobNeverWaitsForTheOneBefore) {
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
  auto* deaf = new TInfoPaneThreadData(nullptr, 0);
  deaf->fVerse = 1;
  worker.Start(deaf);
  while (!gDeafStarted.load()) std::this_thread::yield();
  auto* second = new TInfoPaneThreadData(nullptr, 0);
  second->fVerse = 12;
  worker.Start(second);
  // Back here while the first still reads: nothing was waited for.
  EXPECT_FALSE(gGateOpen.load());
  EXPECT_FALSE(worker.IsIdle());
  EXPECT_FALSE(worker.CheckProgress());
  gGateOpen.store(true);
  Finish(worker);
  EXPECT_EQ(gTaken.takes, 1);
  EXPECT_EQ(gTaken.sections[0], (std::vector<std::string>{"v12.0", "v12.1"}));
  EXPECT_TRUE(gUnderManager.load());  // modules opened by the job go to the worker's own lists
}

TEST_F(InfoWorkerTest, AOneSectionJobAfterAnUnfinishedFullJobRefreshesEverything) {
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Info", &Take);
  StartHeld(worker);
  auto* one = new TInfoPaneThreadData(nullptr, 7);
  one->fVerse = 6;
  worker.Start(one);
  Finish(worker);
  EXPECT_EQ(gTaken.sections[0], (std::vector<std::string>{"v6.0", "v6.1"}));
  EXPECT_EQ(gTaken.sections[6].size(), 3u);
}

TEST(InfoTitleTest, ConvertsUtf8AndKeepsOtherBytes) {
  const struct {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"John 3:16", u"John 3:16"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xF0\x9F\x93\x96", u"\U0001F4D6"},
      {"caf\xE9", u"caf\u00E9"},       // a lone Latin-1 byte
      {"\xE2\x82", u"\u00E2\u0082"},  // cut-off sequence
      {"\xC0\xAF", u"\u00C0\u00AF"},  // overlong form
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(InfoTitleToUnicode(c.in), c.out) << c.in;
}

}  // namespace

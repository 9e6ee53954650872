// Progress windows: when the bar is updated and what Cancel answers, the
// sheet's bar that never moves back, and the thread manager that feeds a
// window from the job's progress and ends with the job.

#include "documents/dialog_kinds/progress_dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "documents/core/target_document.h"
#include "platform/windows/view.h"

namespace {

// A clock the test moves and a bar that records its values.
class TTestProgressDlg : public TProgressDlg {
 public:
  TTestProgressDlg() : TProgressDlg(kProgressDitl, false) {}
  void Close() override { ++fCloses; }
  uint32_t Now() override { return fNow; }
  void SetBarValue(int32_t value) override { fBar.push_back(value); }
  void InvalidateModel() override { ++fInvals; }
  uint32_t fNow = 100;
  std::vector<int32_t> fBar;
  int fInvals = 0;
  int fCloses = 0;
};

class TTestProgressSheet : public TProgressSheetDialog {
 public:
  explicit TTestProgressSheet(TDocument* owner) : TProgressSheetDialog(owner, 0, false, false) {}
  void Close() override { ++fCloses; }
  uint32_t Now() override { return fNow; }
  int32_t BarValue() override { return fBar; }
  void SetBarValue(int32_t value) override {
    fBar = value;
    ++fSets;
  }
  void InvalidateModel() override {}
  void FlushRender() override { ++fFlushes; }
  uint32_t fNow = 100;
  int32_t fBar = 0;
  int fSets = 0;
  int fFlushes = 0;
  int fCloses = 0;
};

class TOwnerDoc : public TTargetDocument {
 public:
  TOwnerDoc() : TTargetDocument(nullptr, 1) {}
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knProgressCancelled) ++fCancelNotes;
    return TTargetDocument::HandleActionResponse(kind, args);
  }
  int fCancelNotes = 0;
};

}  // namespace

TEST(ProgressDialog, UpdatesWhenDueOrForcedAndCancelAnswersOnlyThen) {
  TTestProgressDlg dlg;
  dlg.fLastUpdateTick = 100;
  // Not due yet: true, the bar untouched.
  EXPECT_TRUE(dlg.ShowProgressOK(5, 10, false));
  EXPECT_TRUE(dlg.fBar.empty());
  dlg.fNow = 121;
  EXPECT_TRUE(dlg.ShowProgressOK(5, 10, false));
  EXPECT_EQ(dlg.fBar, (std::vector<int32_t>{50}));
  EXPECT_EQ(dlg.fLastUpdateTick, 121);

  dlg.DoItemHit(kProgressCancelItem, QuorvaEvent{});
  EXPECT_TRUE(dlg.fUserCancelled);
  EXPECT_EQ(dlg.fCloses, 0);  // Cancel leaves the window open
  // Within 20 ticks of the last update the call is not due: true even now.
  dlg.fNow = 130;
  EXPECT_TRUE(dlg.ShowProgressOK(6, 10, false));
  // A forced call reports the cancel, leaves the bar and the tick alone.
  EXPECT_FALSE(dlg.ShowProgressOK(7, 10, true));
  EXPECT_FALSE(dlg.ShowProgressOK(3, 0, true));
  EXPECT_EQ(dlg.fBar.size(), 1u);
  EXPECT_EQ(dlg.fLastUpdateTick, 121);
}

TEST(ProgressDialog, BarValuesOfLargeAndEmptyTotals) {
  TTestProgressDlg dlg;
  dlg.ShowProgressOK(3, 0, true);
  dlg.ShowProgressOK(3, -5, true);
  EXPECT_TRUE(dlg.fBar.empty());
  // Counts past 21 million would overflow a 32-bit product.
  dlg.ShowProgressOK(30000000, 60000000, true);
  dlg.ShowProgressOK(2, 3, true);
  EXPECT_EQ(dlg.fBar, (std::vector<int32_t>{50, 66}));
  bool handled = false;
  dlg.DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_FALSE(dlg.ShowProgressOK(1, 2, true));
}

TEST(ProgressSheet, IgnoresDoneOutsideTheTotalAndNeverMovesBack) {
  TTestProgressSheet sheet(nullptr);
  sheet.fLastUpdateTick = 100;
  EXPECT_TRUE(sheet.ShowProgressOK(12, 10, true));
  EXPECT_TRUE(sheet.ShowProgressOK(-1, 10, true));
  EXPECT_EQ(sheet.fSets, 0);
  EXPECT_TRUE(sheet.ShowProgressOK(4, 10, true));
  EXPECT_EQ(sheet.fBar, 40);

  struct Step {
    int32_t done, total, want;
  };
  const Step steps[] = {{3, 10, 40}, {0, 10, 0}, {2, 3, 67}, {1, 2, 67}, {11, 10, 67}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.done);
    EXPECT_TRUE(sheet.AdvanceProgressOK(s.done, s.total));
    EXPECT_EQ(sheet.fBar, s.want);
  }
  // Only a call a second after the last flush repaints.
  EXPECT_EQ(sheet.fFlushes, 0);
  sheet.fNow = 161;
  sheet.AdvanceProgressOK(1, 1);
  EXPECT_EQ(sheet.fFlushes, 1);
  EXPECT_EQ(sheet.fBar, 100);
}

TEST(ProgressSheet, CancelTellsTheOwnerOncePerPressAndStaysOpen) {
  TOwnerDoc owner;
  TTestProgressSheet sheet(&owner);
  sheet.DoItemHit(kProgressCancelItem, QuorvaEvent{});
  sheet.DoItemHit(kProgressCancelItem, QuorvaEvent{});
  EXPECT_EQ(owner.fCancelNotes, 2);
  EXPECT_EQ(sheet.fCloses, 0);
  EXPECT_FALSE(sheet.ShowProgressOK(1, 2, true));
  EXPECT_FALSE(sheet.AdvanceProgressOK(1, 2));
  // The cancel command answers handled without telling the owner.
  TTestProgressSheet other(&owner);
  EXPECT_TRUE(other.DoMenuCommand(50));
  EXPECT_TRUE(other.fUserCancelled);
  EXPECT_EQ(owner.fCancelNotes, 2);
}

namespace {

// A manager whose windows are the test's own; the windows outlive it.
class TTestManager : public TThreadManagerProgressBar {
 public:
  TTestManager(TTestProgressDlg* dlg, TTestProgressSheet* sheet, bool* destroyed)
      : fDlg(dlg), fSheet(sheet), fDestroyed(destroyed) {
    SetThreadData(new TThreadData());
  }
  ~TTestManager() override { *fDestroyed = true; }
  TProgressDlg* MakeDialog(int16_t) override {
    ++fMade;
    return fDlg;
  }
  TProgressSheetDialog* MakeSheet(TDocument*, int16_t) override {
    ++fMade;
    return fSheet;
  }
  TTestProgressDlg* fDlg;
  TTestProgressSheet* fSheet;
  bool* fDestroyed;
  int fMade = 0;
};

}  // namespace

TEST(ProgressThreadManager, FeedsTheWindowAndPassesCancelToTheJob) {
  TTestProgressDlg dlg;
  TTestProgressSheet sheet(nullptr);
  bool destroyed = false;
  auto* manager = new TTestManager(&dlg, &sheet, &destroyed);
  manager->ShowProgressWindow(7, nullptr);
  manager->ShowProgressWindow(7, nullptr);
  TOwnerDoc owner;
  manager->ShowProgressWindow(7, &owner);
  EXPECT_EQ(manager->fMade, 1);
  EXPECT_EQ(manager->fProgressDialog, &dlg);
  EXPECT_EQ(manager->fProgressSheet, nullptr);

  manager->fThreadData->fProgress = 0.425f;
  manager->CheckProgress();
  EXPECT_EQ(dlg.fBar, (std::vector<int32_t>{43}));
  EXPECT_FALSE(manager->fThreadData->IsStopRequested());
  dlg.fUserCancelled = true;
  manager->CheckProgress();
  EXPECT_TRUE(manager->fThreadData->IsStopRequested());
  EXPECT_FALSE(destroyed);
  delete manager;
  EXPECT_EQ(dlg.fCloses, 1);
}

TEST(ProgressThreadManager, EndedOrBrokenProgressFreesTheManagerAndClosesItsWindow) {
  const float ends[] = {-1.0f, std::numeric_limits<float>::quiet_NaN()};
  for (float end : ends) {
    SCOPED_TRACE(end);
    TTestProgressDlg dlg;
    TOwnerDoc owner;
    TTestProgressSheet sheet(&owner);
    bool destroyed = false;
    auto* manager = new TTestManager(&dlg, &sheet, &destroyed);
    manager->ShowProgressWindow(7, &owner);
    EXPECT_EQ(manager->fProgressSheet, &sheet);
    manager->fThreadData->fProgress = end;
    manager->CheckProgress();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(sheet.fCloses, 1);
    EXPECT_EQ(dlg.fCloses, 0);
  }
}

TEST(ProgressThreadManager, JobWithoutWindowIsNeverCancelled) {
  bool destroyed = false;
  auto* manager = new TTestManager(nullptr, nullptr, &destroyed);
  manager->fThreadData->SetStopRequested(true);
  manager->fThreadData->fProgress = 0.5f;
  manager->CheckProgress();
  EXPECT_FALSE(manager->fThreadData->IsStopRequested());
  delete manager;
  EXPECT_TRUE(destroyed);
}

namespace {

class TStartManager : public TThreadManagerProgressBar {
 public:
  TStartManager(TTestProgressDlg* dlg, TTestProgressSheet* sheet) : fDlg(dlg), fSheet(sheet) {}
  TProgressDlg* MakeDialog(int16_t index) override {
    fMessages.push_back(index);
    return fDlg;
  }
  TProgressSheetDialog* MakeSheet(TDocument*, int16_t index) override {
    fMessages.push_back(-index);
    return fSheet;
  }
  TTestProgressDlg* fDlg;
  TTestProgressSheet* fSheet;
  std::vector<int16_t> fMessages;
};

std::atomic<int> gJobRuns{0};
std::vector<int32_t> gPollIntervals;
void CountingJob(TThreadData* data) {
  ++gJobRuns;
  data->SetProgress(0.5f);
}
intptr_t RecordPolling(TProtoThreadManager*, int32_t interval) {
  gPollIntervals.push_back(interval);
  return 77;
}

}  // namespace

TEST(StartThreadWithProgress, ShowsTheJobsMessageWhereItBelongsAndRunsTheJob) {
  struct Case {
    int32_t message;
    bool owner;
    std::vector<int16_t> shown;
  };
  gProgressPollTimerHook = RecordPolling;
  gPollIntervals.clear();
  gJobRuns = 0;
  for (const Case& c : {Case{12, true, {-12}}, Case{12, false, {12}}, Case{0, true, {}}}) {
    SCOPED_TRACE(c.message);
    TTestProgressDlg dlg;
    TOwnerDoc owner;
    TTestProgressSheet sheet(&owner);
    auto* data = new TThreadData();
    data->fProgressKind = c.message;
    auto* manager = new TStartManager(&dlg, &sheet);
    EXPECT_EQ(StartThreadWithProgress(CountingJob, 100, data, c.owner ? &owner : nullptr, "Progress job", manager),
              manager);
    EXPECT_EQ(manager->fMessages, c.shown);
    EXPECT_EQ(manager->fThreadData, data);
    EXPECT_EQ(manager->fTimerID, 77);
    manager->WaitForEnd();
    delete manager;
  }
  gProgressPollTimerHook = nullptr;
  EXPECT_EQ(gJobRuns.load(), 3);
  EXPECT_EQ(gPollIntervals, (std::vector<int32_t>{100, 100, 100}));
}
